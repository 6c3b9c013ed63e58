/*
 * Sets an application up, registers it and runs its message loop on the thread that calls Run().
 * Both constructors go through _Init(), which checks the signature, publishes be_app, takes the
 * fixed application token and then calls _Register(). The resulting fInitStatus gates Run() and
 * GetAppInfo(). Run() queues the start messages and enters the loop, from which DispatchMessage()
 * turns the application's own messages into hook calls; Quit() only raises a flag and wakes that
 * loop.
 */
#include <Application.h>

#include <Message.h>
#include <MessageRunner.h>
#include <MimeType.h>

#include <AppAccess.h>
#include <ApplicationHooks.h>
#include <TokenDirectory.h>
#include <Executable.h>
#include <LooperLock.h>
#include <RemoteDelivery.h>
#include <RosterClient.h>
#include <Sending.h>
#include <Status.h>

#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using kit::HandlerAccess;

BApplication* be_app = NULL;
BMessenger be_app_messenger;

namespace {

std::atomic<kit::QuitWindowsHook> sQuitWindows(NULL);

// How long a second instance tries to hand its command line over.
const bigtime_t kHandOverTimeout = 5000000;

}	// namespace

namespace kit {

void
SetQuitWindowsHook(QuitWindowsHook hook)
{
	sQuitWindows = hook;
}

}	// namespace kit

BApplication::BApplication(const char* signature)
	:
	BLooper("application")
{
	_Init(signature, NULL);
}

BApplication::BApplication(const char* signature, status_t* error)
	:
	BLooper("application")
{
	_Init(signature, error);
}

void
BApplication::_Init(const char* signature, status_t* error)
{
	// These are set before the checks because a refused object is still destroyed, and the
	// destructor reads fPulseRunner and fRegistered.
	fInitStatus = B_OK;
	fFlags = B_MULTIPLE_LAUNCH;
	fRegistered = false;
	fReadyToRunDone = false;
	fPulseRunner = NULL;

	if (be_app != NULL) {
		fprintf(stderr, "BApplication: this process has an application already\n");
		fInitStatus = B_NOT_ALLOWED;
	} else if (signature == NULL || !BMimeType::IsValid(signature)
		|| strncasecmp(signature, "application/", 12) != 0) {
		fprintf(stderr, "BApplication: \"%s\" is not an application signature\n",
			signature != NULL ? signature : "");
		fInitStatus = B_BAD_VALUE;
	}
	if (fInitStatus != B_OK) {
		if (error != NULL)
			*error = fInitStatus;
		return;
	}

	fSignature = signature;
	be_app = this;
	// Other processes address the application without asking for its token.
	kit::TokenDirectory::Default().MoveHandler(HandlerAccess::Token(this), kit::kApplicationToken);
	// MoveHandler() needed the old token, read from the handler, so the handler's own copy changes
	// only afterwards.
	HandlerAccess::SetToken(this, kit::kApplicationToken);
	be_app_messenger = BMessenger(NULL, this);

	fExecutable = kit::OwnExecutable();
	// Without a ref the flags stay at B_MULTIPLE_LAUNCH and no hint is recorded.
	if (kit::RefForHostPath(fExecutable, &fRef) == B_OK) {
		fFlags = kit::LaunchFlagsOf(fExecutable);
		// As installing the program would: the signature leads to this
		// executable.
		BMimeType(signature).SetAppHint(&fRef);
	}

	// The only failure that can come back is B_ALREADY_RUNNING; _Register() turns the others into
	// B_OK.
	fInitStatus = _Register();
	if (fInitStatus == B_ALREADY_RUNNING && error == NULL)
		exit(0);
	if (error != NULL)
		*error = fInitStatus;
}

status_t
BApplication::_Register()
{
	// Messages from other applications may follow the registration at once.
	kit::StartRemoteDelivery();
	team_id running = -1;
	status_t status = kit::RegisterApp(fSignature.c_str(), fExecutable, fFlags, &running);
	// Known to this process's roster at least, unless refused.
	fRegistered = status != B_ALREADY_RUNNING;
	switch (status) {
		case B_OK:
			return B_OK;
		case B_NO_INIT:
			fprintf(stderr, "%s: no desktop server for this boot root; running on its own\n",
				fSignature.c_str());
			return B_OK;
		case B_ALREADY_RUNNING:
			// The result is ignored: this instance gives way whether or not the other one takes
			// the command line within the five seconds.
			kit::SendTo(kit::MessengerAccess::Make(running, kit::kApplicationToken,
					kit::kPreferredHandlerToken),
				kit::ArgvMessage(kit::OwnArguments()), kit::SendOptions(), kHandOverTimeout);
			return B_ALREADY_RUNNING;
		default:
			fprintf(stderr, "%s: the desktop server refused the application (%s); running on "
				"its own\n", fSignature.c_str(), kit::StatusText(status));
			return B_OK;
	}
}

BApplication::~BApplication()
{
	delete fPulseRunner;
	if (fRegistered)
		kit::UnregisterApp();
	// An object refused because another exists never became be_app, so deleting it leaves the
	// first one's globals alone.
	if (be_app == this) {
		be_app = NULL;
		be_app_messenger = BMessenger();
	}
}

status_t
BApplication::InitCheck() const
{
	return fInitStatus;
}

thread_id
BApplication::Run()
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fRunCalled)
		return B_NOT_ALLOWED;
	fRunCalled = true;
	fThread = find_thread(NULL);

	// The last argument of _Post() puts a message at the front of the queue, so the two are posted
	// in reverse. A queue holding X becomes ready, X and then argv, ready, X. A command line of
	// one entry, the program's name, sends no argv message.
	BMessage ready(B_READY_TO_RUN);
	_Post(&ready, HandlerAccess::Token(this), NULL, true);
	std::vector<std::string> arguments = kit::OwnArguments();
	if (arguments.size() > 1) {
		BMessage argv = kit::ArgvMessage(arguments);
		_Post(&argv, HandlerAccess::Token(this), NULL, true);
	}

	// The lock the application was made with.
	if (fLock->IsHeldByCaller())
		fLock->Release();
	_Loop();
	fLock->Release();
	return fThread;
}

void
BApplication::Quit()
{
	// The application object belongs to whoever made it: quitting only
	// ends the loop.
	fQuitting = true;
	// A loop asleep with an empty queue would not notice the flag until the next message.
	WakeUp();
}

bool
BApplication::QuitRequested()
{
	// Loaded once, so that the pointer tested is the pointer called even if another thread
	// replaces the hook in between.
	kit::QuitWindowsHook quitWindows = sQuitWindows.load();
	return quitWindows == NULL || quitWindows();
}

void
BApplication::Pulse()
{
}

void
BApplication::ReadyToRun()
{
}

void
BApplication::ArgvReceived(int32 argc, char** argv)
{
}

void
BApplication::RefsReceived(BMessage* message)
{
}

void
BApplication::AboutRequested()
{
}

void
BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void
BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_ARGV_RECEIVED: {
			// The pointers lead into the message's own strings, so an ArgvReceived() that keeps an
			// argument must copy it.
			std::vector<char*> argv;
			const char* argument;
			for (int32 i = 0; message->FindString("argv", i, &argument) == B_OK; i++)
				argv.push_back(const_cast<char*>(argument));
			// Counted before the terminating NULL goes in: two arguments give argc 2 and an array
			// of three.
			int32 argc = (int32)argv.size();
			argv.push_back(NULL);
			ArgvReceived(argc, argv.data());
			break;
		}
		case B_READY_TO_RUN:
			// The flag is set after the hook returns, so IsLaunching() is still true inside
			// ReadyToRun(), and a repeated message does not call it again.
			if (!fReadyToRunDone) {
				ReadyToRun();
				fReadyToRunDone = true;
			}
			break;
		case B_REFS_RECEIVED:
			RefsReceived(message);
			break;
		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;
		case B_PULSE:
			Pulse();
			break;
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}

void
BApplication::SetPulseRate(bigtime_t rate)
{
	// The old runner goes first, so a new rate replaces the pulses instead of adding to them; a
	// negative rate stops them as 0 does.
	delete fPulseRunner;
	fPulseRunner = NULL;
	if (rate > 0) {
		BMessage pulse(B_PULSE);
		fPulseRunner = new BMessageRunner(BMessenger(this), &pulse, rate);
	}
}

status_t
BApplication::GetAppInfo(app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	// Until Run() has recorded its thread, the team's number stands in.
	info->thread = fThread >= 0 ? (thread_id)fThread : current_team();
	info->team = current_team();
	info->port = kit::kApplicationToken;
	info->flags = fFlags;
	info->ref = fRef;
	// strncpy() writes no terminator when the signature fills the space, hence the explicit one.
	strncpy(info->signature, fSignature.c_str(), B_MIME_TYPE_LENGTH - 1);
	info->signature[B_MIME_TYPE_LENGTH - 1] = '\0';
	return B_OK;
}

bool
BApplication::IsLaunching() const
{
	return !fReadyToRunDone;
}
