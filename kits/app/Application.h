#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <atomic>
#include <string>

#include <AppDefs.h>
#include <Entry.h>
#include <Looper.h>
#include <Messenger.h>
#include <Roster.h>

class BMessageRunner;

// The application: one per process, `be_app`. Its message loop runs on
// the thread that calls Run(), usually the main thread.
//
// The constructor records the signature's application hint (the
// executable, as installing a program does) and registers the application
// with the desktop server, with the launch flags the executable carries
// (B_MULTIPLE_LAUNCH when it carries none). When the flags forbid a second
// instance and one runs already, the command line is handed to it as
// B_ARGV_RECEIVED and this instance ends: the process exits in the
// constructor, or, when the status form of the constructor is used, the
// status is B_ALREADY_RUNNING and Run() returns at once. Without a desktop
// server the application runs on its own after one line on the standard
// error stream.
//
// Run() first delivers B_ARGV_RECEIVED (when the command line has
// arguments) and B_READY_TO_RUN, ahead of anything posted before it.
// Pulses are off until SetPulseRate() is given a rate.
class BApplication : public BLooper {
public:
	BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	virtual ~BApplication();

	status_t InitCheck() const;

	// Runs the message loop until the application quits; returns the
	// thread it ran on.
	virtual thread_id Run();
	// From the application's thread, Run() returns after the current
	// message; from another thread, Quit() asks it to and returns.
	virtual void Quit();
	// Asks every window to quit (through the interface kit) and returns
	// true when all did.
	virtual bool QuitRequested();

	virtual void Pulse();
	virtual void ReadyToRun();
	virtual void ArgvReceived(int32 argc, char** argv);
	virtual void RefsReceived(BMessage* message);
	virtual void AboutRequested();
	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// 0 stops the pulses.
	void SetPulseRate(bigtime_t rate);

	// The application's own entry: its executable's ref is named by a
	// "/boot/..." path when it lies in the boot root.
	status_t GetAppInfo(app_info* info) const;
	// True until ReadyToRun() has returned.
	bool IsLaunching() const;

private:
	BApplication(const BApplication&) = delete;
	BApplication& operator=(const BApplication&) = delete;

	void _Init(const char* signature, status_t* error);
	status_t _Register();

	status_t fInitStatus;
	std::string fSignature;
	std::string fExecutable;
	entry_ref fRef;
	uint32 fFlags;
	bool fRegistered;
	std::atomic<bool> fReadyToRunDone;
	BMessageRunner* fPulseRunner;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;

#endif
