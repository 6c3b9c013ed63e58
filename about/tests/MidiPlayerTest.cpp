#include "MidiPlayer.h"

#include <chrono>
#include <string>
#include <vector>

#include <AudioOutput.h>
#include <SoundFonts.h>
#include <SynthAccess.h>

#include <gtest/gtest.h>

#include "ScopedVariable.h"
#include "TempBootRoot.h"

using kit::IsSilent;
using kit::RmsLevel;
using kit::SynthAccess;

namespace {

constexpr double kAudible = 0.01;

using Clock = std::chrono::steady_clock;

bool
ThreadRuns(thread_id thread)
{
	thread_info info;
	return get_thread_info(thread, &info) == B_OK;
}

// Waits for the thread to end, for at most `limit` seconds; returns how
// long it took, or a negative value if it still runs.
double
SecondsUntilEnd(thread_id thread, double limit)
{
	Clock::time_point start = Clock::now();
	while (ThreadRuns(thread)) {
		if (Clock::now() - start > std::chrono::duration<double>(limit))
			return -1;
		snooze(5000);
	}
	status_t result = -1;
	wait_for_thread(thread, &result);
	EXPECT_EQ(0, result);
	return std::chrono::duration<double>(Clock::now() - start).count();
}

// Waits until the play thread has loaded and started the tune. Without a
// sound device nothing renders the fade, so a started tune stays started
// until the test listens.
bool
WaitUntilPlaying(MidiPlayer& player, double limit)
{
	Clock::time_point start = Clock::now();
	while (player.synth.IsFinished()) {
		if (Clock::now() - start > std::chrono::duration<double>(limit))
			return false;
		snooze(5000);
	}
	return true;
}

class MidiPlayerTest : public testing::Test {
protected:
	void SetUp() override { kit::UseSoundDevice(false); }

	BPath StarPath() { return BPath((BuildDir() + "/Dravell/star.mid").c_str()); }
};

TEST_F(MidiPlayerTest, PlayStartsThePlayMusicThread)
{
	MidiPlayer player(StarPath());
	EXPECT_FALSE(player.stopRequested);
	EXPECT_STREQ(StarPath().Path(), player.getMediaPath().Path());

	player.Play();
	ASSERT_GT(player.playThreadId, 0);
	thread_info info;
	ASSERT_EQ(B_OK, get_thread_info(player.playThreadId, &info));
	EXPECT_STREQ("Play Music", info.name);
	EXPECT_EQ(B_NORMAL_PRIORITY, info.priority);

	ASSERT_TRUE(WaitUntilPlaying(player, 30));
	EXPECT_GT(RmsLevel(SynthAccess::Listen(&player.synth, 1)), kAudible);
	player.QuitRequested();
	EXPECT_GE(SecondsUntilEnd(player.playThreadId, 5), 0);
}

// A stop asked for before the thread reaches its loop: the thread still
// loads and starts the tune, then fades it out without sleeping first.
// Loading takes as long as the machine makes it; from the start of the
// tune on, the thread must end well within the second it would sleep.
TEST_F(MidiPlayerTest, StopBeforeTheLoopFadesAtOnce)
{
	MidiPlayer player(StarPath());
	player.QuitRequested();
	EXPECT_TRUE(player.stopRequested);
	player.Play();

	ASSERT_TRUE(WaitUntilPlaying(player, 30));
	double seconds = SecondsUntilEnd(player.playThreadId, 5);
	ASSERT_GE(seconds, 0);
	EXPECT_LT(seconds, 0.9) << "the thread slept before it faded";

	// The fade goes on as the sound is heard.
	EXPECT_FALSE(player.synth.IsFinished());
	EXPECT_GT(RmsLevel(SynthAccess::Listen(&player.synth, 0.1)), kAudible);
	SynthAccess::Listen(&player.synth, 0.9);
	EXPECT_TRUE(player.synth.IsFinished());
	EXPECT_TRUE(IsSilent(SynthAccess::Listen(&player.synth, 0.5)));
}

// A stop asked for while the thread sleeps counts when the sleep ends.
TEST_F(MidiPlayerTest, StopDuringTheSleepEndsWithinASecond)
{
	MidiPlayer player(StarPath());
	player.Play();
	ASSERT_TRUE(WaitUntilPlaying(player, 30));
	snooze(100000);
	ASSERT_TRUE(ThreadRuns(player.playThreadId));

	player.QuitRequested();
	double seconds = SecondsUntilEnd(player.playThreadId, 3);
	EXPECT_GE(seconds, 0) << "the thread did not end";

	SynthAccess::Listen(&player.synth, 1);
	EXPECT_TRUE(player.synth.IsFinished());
}

// A file that is not there, or no SoundFont: nothing is heard, and the
// thread still waits for the stop request and then ends in order.
TEST_F(MidiPlayerTest, UnloadableMusicIsSilenceAndAnOrderlyEnd)
{
	TempBootRoot root;
	struct Case {
		const char* what;
		BPath file;
		const char* soundFont;	// NULL: the one the machine has
	};
	const Case cases[] = {
		{"missing file", BPath("/boot/apps/Dravell/star.mid"), NULL},
		{"missing SoundFont", StarPath(), "/nonexistent/GM.sf2"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		ScopedVariable font(kit::kSoundFontVariable, test.soundFont);
		MidiPlayer player(test.file);
		player.Play();
		snooze(200000);
		EXPECT_TRUE(ThreadRuns(player.playThreadId));
		EXPECT_TRUE(player.synth.IsFinished());
		EXPECT_TRUE(IsSilent(SynthAccess::Listen(&player.synth, 1)));

		player.QuitRequested();
		EXPECT_GE(SecondsUntilEnd(player.playThreadId, 3), 0) << "the thread did not end";
		EXPECT_TRUE(IsSilent(SynthAccess::Listen(&player.synth, 0.5)));
	}
}

}	// namespace
