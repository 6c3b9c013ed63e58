/*
 * Runs LoadTheme on a uniquely named thread and keeps the ids of the threads it started.
 * StartThemeApplication hands the path to the thread, records its id and joins the earlier ones;
 * WaitForThemeApplications joins what is left at the end. sThreadsLock guards only the list, and
 * the waiting happens outside it.
 */
#include "ThemeApplyThread.h"

#include <LoadTheme.h>

#include <Alert.h>
#include <OS.h>

#include <mutex>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

std::mutex sThreadsLock;
// The application threads this process started; joined before a new one
// is recorded (the old ones have ended by then) and when the process ends.
std::vector<thread_id> sThreads;

int32
ApplyTheme(void* data)
{
	std::string* path = static_cast<std::string*>(data);
	int32 result = LoadTheme(const_cast<char*>(path->c_str()));
	delete path;
	return result;
}

void
Join(std::vector<thread_id> threads)
{
	for (thread_id thread : threads)
		wait_for_thread(thread, NULL);
}

}	// namespace

status_t
StartThemeApplication(const char* themePath)
{
	std::string* path = new std::string(themePath != NULL ? themePath : "");
	thread_id thread = spawn_unique_thread(ApplyTheme, kLoadThemeThreadName, kLoadThemePriority,
		path);
	// No thread took over the path, so it is still freed here.
	if (thread < 0) {
		delete path;
		return thread;
	}
	std::vector<thread_id> ended;
	{
		std::lock_guard<std::mutex> lock(sThreadsLock);
		ended.swap(sThreads);
		sThreads.push_back(thread);
	}
	Join(ended);
	return B_OK;
}

void
ShowThemeApplicationRunning()
{
	BAlert* alert = new BAlert("", "Calm down my friend !!!\nDravell is already applying a Theme",
		"Ok, I am calm now ;)", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
	printf("Thread deja active \n");
	fflush(stdout);
}

void
WaitForThemeApplications()
{
	std::vector<thread_id> running;
	{
		std::lock_guard<std::mutex> lock(sThreadsLock);
		// Emptying the list means that a recorded thread is joined only once.
		running.swap(sThreads);
	}
	Join(running);
}
