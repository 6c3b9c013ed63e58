/*
 * Polls the windows of this process from a second thread until a visible BAlert turns up or the
 * time is over. The thread fills the public fields and then ends, so callers read them after
 * Seen().
 */
#include "AlertAnswerer.h"

#include <Alert.h>
#include <Button.h>
#include <Messenger.h>
#include <TextView.h>

#include <WindowList.h>

AlertAnswerer::AlertAnswerer(int32 button, bigtime_t timeout)
	:
	fThread(&AlertAnswerer::_Run, this, button, timeout)
{
}

AlertAnswerer::~AlertAnswerer()
{
	if (fThread.joinable())
		fThread.join();
}

bool
AlertAnswerer::Seen()
{
	// Joining puts the thread's writes before the caller's reads; a second call finds nothing to
	// join and returns the same answer.
	if (fThread.joinable())
		fThread.join();
	return fSeen;
}

void
AlertAnswerer::_Run(int32 button, bigtime_t timeout)
{
	bigtime_t deadline = system_time() + timeout;
	while (system_time() < deadline) {
		for (const BMessenger& messenger : kit::WindowList::Windows()) {
			// An alert being made is locked by its maker until it shows.
			if (messenger.LockTargetWithTimeout(20000) != B_OK)
				continue;
			// The looper is locked from here on, so every way out of this round has to unlock it.
			BLooper* looper = NULL;
			messenger.Target(&looper);
			BAlert* alert = dynamic_cast<BAlert*>(looper);
			if (alert == NULL || alert->IsHidden()) {
				looper->Unlock();
				continue;
			}
			title = alert->Title();
			text = alert->TextView()->Text();
			for (int32 i = 0; BButton* each = alert->ButtonAt(i); i++)
				buttons.push_back(each->Label());
			type = alert->Type();
			if (BButton* pressed = alert->ButtonAt(button))
				pressed->Invoke();
			looper->Unlock();
			fSeen = true;
			return;
		}
		snooze(5000);
	}
}
