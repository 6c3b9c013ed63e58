#include <MidiSynthFile.h>

#include <string>

#include <Entry.h>
#include <OS.h>

#include <AudioOutput.h>
#include <SynthAccess.h>
#include <SynthEngine.h>

#include <gtest/gtest.h>

#include "ScopedVariable.h"
#include "TempBootRoot.h"

namespace {

// SDL's dummy driver takes the sound in real time and throws it away, as a
// sound card would play it; an unknown driver stands for a machine without
// sound. Once a device could not be opened, no later synthesizer of the
// process tries again: it plays silently.
TEST(SoundDeviceTest, DeviceIsFedInRealTimeAndItsAbsenceIsSilence)
{
	kit::UseSoundDevice(true);
	std::string path = BuildDir() + "/Dravell/star.mid";
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));

	struct Case {
		const char* driver;
		bool advances;
	};
	const Case cases[] = {
		{"dummy", true},
		{"no-such-driver", false},
		{"dummy", false},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.driver);
		ScopedVariable driver("SDL_AUDIODRIVER", test.driver);
		BMidiSynthFile synth;
		ASSERT_EQ(B_OK, synth.LoadFile(&ref));
		synth.EnableLooping(true);
		ASSERT_EQ(B_OK, synth.Start());
		snooze(300000);
		kit::SynthEngine* engine = kit::SynthAccess::EngineOf(&synth);
		if (test.advances)
			EXPECT_GT(engine->CurrentTick(), 0);
		else
			EXPECT_EQ(0, engine->CurrentTick());

		// Fade returns once the music is silent.
		synth.Fade();
		EXPECT_TRUE(synth.IsFinished());
	}
}

}	// namespace
