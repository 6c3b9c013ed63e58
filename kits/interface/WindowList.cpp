/*
 * Lists the application's windows from the end of construction to the start of destruction. Modal
 * windows mark their entry as blocking while shown, and input handling asks IsBlocked() about the
 * others. At quit, QuitAll() works through a copy of the messengers, because a window being
 * deleted calls Remove(), which needs the same lock.
 */
#include <WindowList.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include <AppAccess.h>
#include <ApplicationHooks.h>
#include <TokenDirectory.h>

#include <algorithm>
#include <mutex>

namespace kit {

namespace {

struct Entry {
	BWindow* window;
	BMessenger messenger;
	bool blocking;
};

std::mutex sLock;
std::vector<Entry> sWindows;
std::once_flag sHookInstalled;

bool
QuitWindows()
{
	return WindowList::QuitAll();
}

// Asks one window; true when it quit (or was gone already).
bool
QuitOne(const BMessenger& messenger)
{
	thread_id thread = TokenDirectory::Default().LooperThread(MessengerAccess::Port(messenger));
	if (thread < 0) {
		// Never shown, so no thread answers (and none can delete it): asked
		// here, by the lock's holder.
		BLooper* looper = NULL;
		messenger.Target(&looper);
		BWindow* window = dynamic_cast<BWindow*>(looper);
		if (window == NULL || !window->Lock())
			return true;
		if (!window->QuitRequested()) {
			window->Unlock();
			return false;
		}
		// The lock is still held, as Quit() expects, and the window is gone afterwards.
		window->Quit();
		return true;
	}
	BMessage reply;
	if (messenger.SendMessage(B_QUIT_REQUESTED, &reply) != B_OK)
		return true;
	// Starts as true, so a reply without the field counts as consent.
	bool result = true;
	if (reply.what == B_REPLY && reply.FindBool("result", &result) == B_OK && !result)
		return false;
	// Its thread deletes it; the application does not end under it.
	wait_for_thread(thread, NULL);
	return true;
}

}	// namespace

void
WindowList::Add(BWindow* window)
{
	std::call_once(sHookInstalled, [] { SetQuitWindowsHook(QuitWindows); });
	std::lock_guard<std::mutex> guard(sLock);
	sWindows.push_back({ window, BMessenger(window), false });
}

void
WindowList::Remove(BWindow* window)
{
	std::lock_guard<std::mutex> guard(sLock);
	sWindows.erase(std::remove_if(sWindows.begin(), sWindows.end(),
		[window](const Entry& entry) { return entry.window == window; }), sWindows.end());
}

void
WindowList::SetBlocking(BWindow* window, bool blocking)
{
	std::lock_guard<std::mutex> guard(sLock);
	for (Entry& entry : sWindows) {
		if (entry.window == window)
			entry.blocking = blocking;
	}
}

bool
WindowList::IsBlocked(const BWindow* window)
{
	std::lock_guard<std::mutex> guard(sLock);
	// A window's own entry is passed over, so it never blocks itself.
	return std::any_of(sWindows.begin(), sWindows.end(),
		[window](const Entry& entry) { return entry.blocking && entry.window != window; });
}

std::vector<BMessenger>
WindowList::Windows()
{
	std::lock_guard<std::mutex> guard(sLock);
	std::vector<BMessenger> windows;
	for (const Entry& entry : sWindows)
		windows.push_back(entry.messenger);
	return windows;
}

bool
WindowList::QuitAll()
{
	// Stops at the first refusal: if the second of three windows refuses, the first has already
	// quit and the third is not asked.
	for (const BMessenger& messenger : Windows()) {
		if (!QuitOne(messenger))
			return false;
	}
	return true;
}

}	// namespace kit
