/*
 * Plays real files through BMidiSynthFile with the sound device switched off. Time passes only as
 * Listen renders frames, so the tests step through a tune without waiting for it, and read the
 * engine's tick between steps. One test follows a tune to its end or restart, the other checks
 * what a failed load leaves behind.
 */
#include <MidiSynthFile.h>

#include <string>
#include <vector>

#include <Entry.h>

#include <AudioOutput.h>
#include <SynthAccess.h>
#include <SynthEngine.h>

#include <gtest/gtest.h>

#include "StarTune.h"
#include "TempBootRoot.h"

using kit::IsSilent;
using kit::RmsLevel;
using kit::SynthAccess;

namespace {

// An RMS share of full scale: about 328 of 32768.
constexpr double kAudible = 0.01;

std::string
StarPath()
{
	return BuildDir() + "/Dravell/star.mid";
}

class MidiSynthFileTest : public testing::Test {
protected:
	// Must come before Start, which would otherwise open the device and let its thread take frames
	// too.
	void SetUp() override { kit::UseSoundDevice(false); }

	status_t Load(BMidiSynthFile& synth, const std::string& path)
	{
		entry_ref ref;
		status_t status = get_ref_for_path(path.c_str(), &ref);
		if (status != B_OK)
			return status;
		return synth.LoadFile(&ref);
	}
};

// The tune the build writes: with looping it restarts exactly one tune
// length after its start and goes on; without, it ends and its last notes
// die away.
TEST_F(MidiSynthFileTest, GeneratedTuneRestartsAtItsLength)
{
	const double length = StarTune::LengthInSeconds();
	const double step = 0.05;
	for (bool looping : {true, false}) {
		SCOPED_TRACE(looping ? "looping" : "once");
		BMidiSynthFile synth;
		EXPECT_TRUE(synth.IsFinished());
		ASSERT_EQ(B_OK, Load(synth, StarPath()));
		synth.EnableLooping(looping);
		ASSERT_EQ(B_OK, synth.Start());
		EXPECT_FALSE(synth.IsFinished());
		EXPECT_GT(RmsLevel(SynthAccess::Listen(&synth, 1)), kAudible);

		kit::SynthEngine* engine = SynthAccess::EngineOf(&synth);
		EXPECT_EQ((bigtime_t)(length * 1000000), engine->Duration());
		double restartedAt = -1;
		int32 lastTick = 0;
		std::vector<int16> sound;
		// One second was heard above; the 8 seconds past the end let the last notes ring out.
		for (double heard = 1 + step; heard < length + 8; heard += step) {
			sound = SynthAccess::Listen(&synth, step);
			// A stopped engine reports tick 0, which would pass for a restart.
			if (synth.IsFinished())
				continue;
			int32 tick = engine->CurrentTick();
			if (tick < lastTick && restartedAt < 0)
				restartedAt = heard;
			lastTick = tick;
			if (restartedAt > 0 && heard < restartedAt + 1) {
				EXPECT_GT(RmsLevel(sound), kAudible / 2) << "at " << heard << " s";
			}
		}

		if (looping) {
			// A restart shows only after the step it falls in, so up to 0.05 s late; 0.1 s is
			// allowed.
			EXPECT_NEAR(length, restartedAt, 2 * step);
			EXPECT_FALSE(synth.IsFinished());
			EXPECT_GT(RmsLevel(sound), kAudible);
		} else {
			EXPECT_LT(restartedAt, 0);
			EXPECT_TRUE(synth.IsFinished());
			EXPECT_TRUE(IsSilent(sound));
		}
	}
}

// A file that cannot be loaded leaves nothing loaded: the tune loaded
// before is gone, Start refuses, nothing is heard, and Fade has nothing to
// do.
TEST_F(MidiSynthFileTest, FilesThatCannotBeLoaded)
{
	TempBootRoot root;
	root.WriteFile("/boot/text.mid", "just some text, not music\n");
	// The file inside makes folder.mid a directory.
	root.WriteFile("/boot/folder.mid/inside", "");

	struct Case {
		const char* path;
		status_t expected;
	};
	const Case cases[] = {
		{"/boot/nothing.mid", B_ENTRY_NOT_FOUND},
		{"/boot/text.mid", B_BAD_MIDI_DATA},
		{"/boot/folder.mid", B_IS_A_DIRECTORY},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.path);
		BMidiSynthFile synth;
		ASSERT_EQ(B_OK, Load(synth, StarPath()));
		// The old tune is playing, so the failed load has to stop it as well as unload it.
		ASSERT_EQ(B_OK, synth.Start());

		EXPECT_EQ(test.expected, Load(synth, test.path));
		EXPECT_TRUE(synth.IsFinished());
		EXPECT_EQ(B_NO_SONG_PRESENT, synth.Start());
		EXPECT_TRUE(IsSilent(SynthAccess::Listen(&synth, 1)));
		synth.Fade();
		EXPECT_TRUE(synth.IsFinished());
	}
	EXPECT_EQ(B_BAD_VALUE, BMidiSynthFile().LoadFile(NULL));
}

}	// namespace
