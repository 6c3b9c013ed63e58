/*
 * Checks the life of a thread from spawn through resume to wait, and how its name is found and
 * claimed meanwhile. Threads that must stay alive poll an atomic flag until the test releases
 * them.
 */
#include <OS.h>

#include <atomic>

#include <gtest/gtest.h>

namespace {

std::atomic<int> sRuns(0);

int32
Count(void* data)
{
	sRuns++;
	// The data pointer carries a plain number, so the result shows that both argument and return
	// value get through.
	return (int32)(intptr_t)data;
}

int32
WaitForRelease(void* data)
{
	auto* release = (std::atomic<bool>*)data;
	while (!release->load())
		snooze(1000);
	return 7;
}

}	// namespace

TEST(ThreadTest, SpawnedThreadWaitsForResume)
{
	sRuns = 0;
	thread_id thread = spawn_thread(Count, "counter", B_NORMAL_PRIORITY, (void*)42);
	ASSERT_GT(thread, 0);
	// Allows 20 ms for a thread that wrongly ran before its resume to be counted.
	snooze(20000);
	EXPECT_EQ(0, sRuns.load());
	EXPECT_EQ(B_OK, resume_thread(thread));
	status_t result = 0;
	EXPECT_EQ(B_OK, wait_for_thread(thread, &result));
	EXPECT_EQ(42, result);
	EXPECT_EQ(1, sRuns.load());
	EXPECT_EQ(B_BAD_THREAD_ID, resume_thread(thread));
}

TEST(ThreadTest, FindThreadByNameUntilItEnds)
{
	std::atomic<bool> release(false);
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("Load Theme"));
	thread_id thread = spawn_thread(WaitForRelease, "Load Theme", 30, &release);
	ASSERT_GT(thread, 0);
	resume_thread(thread);
	EXPECT_EQ(thread, find_thread("Load Theme"));
	// Names are compared with regard to case.
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("load theme"));
	release = true;
	status_t result;
	wait_for_thread(thread, &result);
	EXPECT_EQ(7, result);
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("Load Theme"));
	EXPECT_GT(find_thread(NULL), 0);
}

TEST(ThreadTest, UniqueSpawnRefusesANameInUse)
{
	std::atomic<bool> release(false);
	thread_id first = spawn_unique_thread(WaitForRelease, "Load Theme", 30, &release);
	ASSERT_GT(first, 0);
	// The first thread is held by `release`, so its name is certain to be taken here.
	EXPECT_EQ(B_NAME_IN_USE, spawn_unique_thread(WaitForRelease, "Load Theme", 30, &release));
	release = true;
	wait_for_thread(first, NULL);
	thread_id second = spawn_unique_thread(Count, "Load Theme", 30, NULL);
	EXPECT_GT(second, 0);
	wait_for_thread(second, NULL);
}
