/*
 * Checks load_image() together with the thread calls that resume, wait for and kill its programs.
 * Each test writes small shell scripts into a temporary boot root and judges them by their exit
 * status or by the file they leave there.
 */
#include <OS.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempBootRoot.h"

namespace {

// A program in the boot root that records its arguments and environment.
void
WriteProgram(const TempBootRoot& root, const char* path, const std::string& body)
{
	root.WriteFile(path, "#!/bin/sh\n" + body + "\n");
	chmod(root.HostPath(path).c_str(), 0755);
}

// Writes each argument on a line of its own, then the two variables; an unset FOO shows as "FOO=".
const char* const kRecorder
	= "printf '%s\\n' \"$@\" \"FOO=$FOO\" \"BOOT_ROOT=$BOOT_ROOT\" > \"$BOOT_ROOT/out\"";

}	// namespace

TEST(LoadImageTest, RunsTheProgramWithItsArgumentsOnlyOnceResumed)
{
	TempBootRoot root;
	WriteProgram(root, "/boot/bin/record", std::string(kRecorder) + "\nexit 7");
	// If a shell expanded the last argument, it would create a file x; the test checks that it
	// arrives unchanged.
	const char* argv[] = { "/boot/bin/record", "two words", "$(touch x); 'quoted'" };
	thread_id program = load_image(3, argv, NULL);
	ASSERT_GT(program, 0);
	// Gives a program that wrongly started early 50 ms to leave its output file.
	snooze(50000);
	EXPECT_FALSE(root.Exists("/boot/out"));

	ASSERT_EQ(B_OK, resume_thread(program));
	EXPECT_EQ(B_BAD_THREAD_STATE, resume_thread(program));
	status_t result = -1;
	ASSERT_EQ(B_OK, wait_for_thread(program, &result));
	EXPECT_EQ(7, result);
	EXPECT_EQ("two words\n$(touch x); 'quoted'\nFOO=\nBOOT_ROOT=" + root.Host() + "\n",
		root.ReadFile("/boot/out"));
	EXPECT_FALSE(root.Exists("/boot/x"));
	// The first wait collected the program, so its id is no longer known.
	EXPECT_EQ(B_BAD_THREAD_ID, wait_for_thread(program, &result));
}

TEST(LoadImageTest, TakesTheEnvironmentGivenAndAddsTheBootRoot)
{
	TempBootRoot root;
	WriteProgram(root, "/boot/bin/record", kRecorder);
	const char* argv[] = { "/boot/bin/record" };
	// This list replaces the process's environment and has no BOOT_ROOT, so the one in the output
	// must have been added.
	const char* environment[] = { "FOO=bar", "PATH=/usr/bin:/bin", NULL };
	thread_id program = load_image(1, argv, environment);
	ASSERT_GT(program, 0);
	// Waiting for a program that was not resumed starts it.
	status_t result = -1;
	ASSERT_EQ(B_OK, wait_for_thread(program, &result));
	EXPECT_EQ(0, result);
	EXPECT_EQ("FOO=bar\nBOOT_ROOT=" + root.Host() + "\n", root.ReadFile("/boot/out"));
}

TEST(LoadImageTest, GivesTheProgramsEnd)
{
	TempBootRoot root;
	const std::pair<const char*, status_t> cases[] = {
		{ "exit 0", 0 },
		{ "exit 3", 3 },
		{ "kill -KILL $$", B_INTERRUPTED },
	};
	// The script is rewritten for each case; the last one kills its own shell, so it ends by a
	// signal and has no exit code.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		WriteProgram(root, "/boot/bin/end", c.first);
		const char* argv[] = { "/boot/bin/end" };
		thread_id program = load_image(1, argv, NULL);
		ASSERT_GT(program, 0);
		resume_thread(program);
		status_t result = -1;
		ASSERT_EQ(B_OK, wait_for_thread(program, &result));
		EXPECT_EQ(c.second, result);
	}
}

TEST(LoadImageTest, RefusesWhatItCannotRun)
{
	TempBootRoot root;
	// Written without the chmod() that WriteProgram() does, hence the refusal for lack of
	// permission.
	root.WriteFile("/boot/bin/plain", "not a program\n");
	const char* missing[] = { "/boot/bin/missing" };
	const char* folder[] = { "/boot/bin" };
	const char* plain[] = { "/boot/bin/plain" };
	const char* empty[] = { "" };
	EXPECT_EQ(B_ENTRY_NOT_FOUND, load_image(1, missing, NULL));
	EXPECT_EQ(B_NOT_AN_EXECUTABLE, load_image(1, folder, NULL));
	EXPECT_EQ(B_PERMISSION_DENIED, load_image(1, plain, NULL));
	EXPECT_EQ(B_BAD_VALUE, load_image(1, empty, NULL));
	EXPECT_EQ(B_BAD_VALUE, load_image(0, missing, NULL));
}

TEST(LoadImageTest, AProgramNotYetResumedCanBeKilled)
{
	TempBootRoot root;
	WriteProgram(root, "/boot/bin/record", kRecorder);
	const char* argv[] = { "/boot/bin/record" };
	thread_id program = load_image(1, argv, NULL);
	ASSERT_GT(program, 0);
	EXPECT_EQ(B_OK, kill_thread(program));
	status_t result = -1;
	// A killed program still has a result to collect, and the missing output file shows that its
	// body never ran.
	ASSERT_EQ(B_OK, wait_for_thread(program, &result));
	EXPECT_EQ(B_INTERRUPTED, result);
	EXPECT_FALSE(root.Exists("/boot/out"));
}
