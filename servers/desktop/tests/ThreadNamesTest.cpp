/*
 * Checks that thread names are known across processes: find_thread sees the threads of a
 * TestClientProcess, and spawn_unique_thread refuses a name held there. Threads of this process
 * run WaitForRelease, which ends when sRelease is set. The flag is shared by the tests, so each
 * clears it before spawning and sets it before waiting.
 */
#include "DesktopTest.h"

#include <OS.h>

#include "TestClientProcess.h"

#include <atomic>

namespace {

std::atomic<bool> sRelease;

int32
WaitForRelease(void*)
{
	while (!sRelease)
		snooze(1000);
	return 0;
}

}	// namespace

typedef DesktopTest ThreadNamesTest;

TEST_F(ThreadNamesTest, ANameHeldInOneProcessIsSeenInAnother)
{
	TestClientProcess other;
	thread_id theirs = std::stoi(other.Ask("hold Load Theme"));
	ASSERT_GT(theirs, 0);

	EXPECT_EQ(theirs, find_thread("Load Theme"));
	// Names are compared with case.
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("load theme"));
	sRelease = false;
	EXPECT_EQ(B_NAME_IN_USE, spawn_unique_thread(WaitForRelease, "Load Theme", 30, NULL));

	EXPECT_EQ("ok", other.Ask("release Load Theme"));
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("Load Theme"));

	// Now this process holds it, and the other one is refused.
	thread_id ours = spawn_unique_thread(WaitForRelease, "Load Theme", 30, NULL);
	ASSERT_GT(ours, 0);
	// Thread ids mean the same in both processes, so they can be compared as text.
	EXPECT_EQ(std::to_string(ours), other.Ask("find Load Theme"));
	EXPECT_EQ(std::to_string(B_NAME_IN_USE), other.Ask("hold-unique Load Theme"));
	// A plain spawn is not refused; the first holder is still the one found.
	EXPECT_GT(std::stoi(other.Ask("hold Load Theme")), 0);
	EXPECT_EQ(ours, find_thread("Load Theme"));

	sRelease = true;
	status_t result;
	EXPECT_EQ(B_OK, wait_for_thread(ours, &result));
	// The client's plain thread still carries the name, so only our id must be gone from the
	// answer.
	EXPECT_NE(std::to_string(ours), other.Ask("find Load Theme"));
	EXPECT_EQ("ok", other.Ask("release Load Theme"));
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("Load Theme"));
}

TEST_F(ThreadNamesTest, ADeadProcessReleasesItsNames)
{
	TestClientProcess doomed;
	ASSERT_GT(std::stoi(doomed.Ask("hold-unique Load Theme")), 0);
	ASSERT_GT(find_thread("Load Theme"), 0);
	doomed.Kill();
	// The names of a killed process need not be free at once, hence the polling.
	EXPECT_TRUE(WaitFor([] { return find_thread("Load Theme") == B_NAME_NOT_FOUND; }));

	sRelease = false;
	thread_id thread = spawn_unique_thread(WaitForRelease, "Load Theme", 30, NULL);
	EXPECT_GT(thread, 0);
	sRelease = true;
	status_t result;
	wait_for_thread(thread, &result);
}

TEST_F(ThreadNamesTest, RenamedThreadsAreFoundByTheirNewName)
{
	sRelease = false;
	thread_id thread = spawn_thread(WaitForRelease, "first name", 10, NULL);
	ASSERT_GT(thread, 0);
	// spawn_thread leaves the thread suspended; it has to run to see sRelease and end.
	resume_thread(thread);
	TestClientProcess other;
	EXPECT_EQ(std::to_string(thread), other.Ask("find first name"));
	ASSERT_EQ(B_OK, rename_thread(thread, "second name"));
	EXPECT_EQ(std::to_string(B_NAME_NOT_FOUND), other.Ask("find first name"));
	EXPECT_EQ(std::to_string(thread), other.Ask("find second name"));
	sRelease = true;
	status_t result;
	wait_for_thread(thread, &result);
}
