/*
 * Loads small songs into a SynthEngine, starts them, pulls the resulting samples through Listen
 * and judges them by level, by silence or against a second engine playing the same tune. Where
 * song position matters, CurrentTick is read between pulls. Stereo samples come interleaved, so a
 * frame is two int16 values. The last test calls FindSoundFont directly, without an engine, and
 * like the failed-load test it steers the choice of SoundFont through an environment variable.
 */
#include <SynthEngine.h>

#include <string>
#include <vector>

#include <SoundFonts.h>
#include <SynthAccess.h>

#include <gtest/gtest.h>

#include "ScopedVariable.h"
#include "SmallMidiFiles.h"
#include "StarTune.h"
#include "TempBootRoot.h"

using kit::IsSilent;
using kit::RmsLevel;
using kit::SynthAccess;
using kit::SynthEngine;

namespace {

// Well below any music and well above rounding noise: about -40 dBFS.
constexpr double kAudible = 0.01;

std::vector<int16>
Listen(SynthEngine& engine, double seconds)
{
	return SynthAccess::Listen(&engine, seconds);
}

// The ASSERT macros return from this helper only, so after a failure here the calling test still
// runs on.
void
StartStar(SynthEngine& engine)
{
	ASSERT_EQ(B_OK, engine.Load(StarTune::Build()));
	ASSERT_EQ(B_OK, engine.Start());
}

TEST(SynthEngineTest, TuneIsAudibleFromItsFirstSeconds)
{
	SynthEngine engine;
	EXPECT_FALSE(engine.IsPlaying());
	// Listening before any song is loaded must work too, and give silence.
	EXPECT_TRUE(IsSilent(Listen(engine, 0.1)));
	StartStar(engine);
	EXPECT_TRUE(engine.IsPlaying());

	EXPECT_GT(RmsLevel(Listen(engine, 0.5)), kAudible);
	EXPECT_GT(RmsLevel(Listen(engine, 1.5)), kAudible);
}

// The same tune on two engines sounds the same, so one is the measure of
// what the other does to it.
TEST(SynthEngineTest, FadeLowersTheTuneToSilenceInOneSecond)
{
	SynthEngine faded;
	SynthEngine reference;
	StartStar(faded);
	StartStar(reference);
	// Both engines must agree before the fade; otherwise the comparison below would measure their
	// difference and not the gain.
	ASSERT_EQ(Listen(reference, 2), Listen(faded, 2));

	faded.Fade();
	std::vector<int16> during = Listen(faded, 1);
	std::vector<int16> full = Listen(reference, 1);
	const size_t frames = SynthEngine::kFadeFrames;
	ASSERT_EQ(2 * frames, during.size());
	for (size_t i = 0; i < during.size(); i++) {
		// The integer division gives both samples of a frame the same gain. At i equal to frames,
		// half of the samples are past, i / 2 is frames / 2 and the gain is 0.5.
		double gain = 1.0 - (double)(i / 2) / frames;
		ASSERT_NEAR(full[i] * gain, during[i], 1.5) << "at frame " << i / 2;
	}
	// Over the first tenth the gain is still above 0.9. An audible level here shows that the match
	// above was not just silence compared with silence.
	EXPECT_GT(RmsLevel(during.data(), during.size() / 10), kAudible);

	EXPECT_FALSE(faded.IsPlaying());
	EXPECT_TRUE(IsSilent(Listen(faded, 0.5)));
	// The reference still sounds, so the silence of the other engine comes from the fade and not
	// from the end of the tune.
	EXPECT_GT(RmsLevel(Listen(reference, 0.5)), kAudible);
}

TEST(SynthEngineTest, StopSilencesAtOnceAndStartBeginsAgain)
{
	SynthEngine engine;
	StartStar(engine);
	Listen(engine, 1);
	int32 afterOneSecond = engine.CurrentTick();
	EXPECT_GT(afterOneSecond, 0);
	// Moves well past the first second, so that a Start which resumed would end on a much later
	// tick than afterOneSecond.
	Listen(engine, 2);

	engine.Stop();
	EXPECT_FALSE(engine.IsPlaying());
	EXPECT_TRUE(IsSilent(Listen(engine, 0.5)));
	// A fade asked of a stopped engine must not set it playing again.
	engine.Fade();
	EXPECT_FALSE(engine.IsPlaying());

	ASSERT_EQ(B_OK, engine.Start());
	EXPECT_GT(RmsLevel(Listen(engine, 1)), kAudible);
	// The player counts ticks in steps of the synthesizer's 64-frame blocks.
	EXPECT_NEAR(afterOneSecond, engine.CurrentTick(), 2);
}

// The volume is set before Load and Start, so it also has to survive both. At 0.5 a reference
// sample of 1000 must come out within 1 of 500; at 0.0 each sample must lie within 1 of zero.
TEST(SynthEngineTest, VolumeScalesTheSound)
{
	for (double volume : {0.5, 0.0}) {
		SCOPED_TRACE(volume);
		SynthEngine quieter;
		SynthEngine reference;
		quieter.SetVolume(volume);
		EXPECT_EQ(volume, quieter.Volume());
		StartStar(quieter);
		StartStar(reference);

		std::vector<int16> scaled = Listen(quieter, 2);
		std::vector<int16> full = Listen(reference, 2);
		for (size_t i = 0; i < full.size(); i++)
			ASSERT_NEAR(full[i] * volume, scaled[i], 1.0) << "at sample " << i;
	}
}

// FluidSynth starts a looping song again within the same call as often as
// it ends, so a song of no length must not loop; one of a second does.
TEST(SynthEngineTest, ShortSongsLoopOnlyWhenTheyLastLongEnough)
{
	struct Case {
		const char* what;
		std::vector<uint8> song;
		bool loops;
	};
	// The first two songs have all their events at tick 0. In the third, the delta time 0x87 0x40
	// is 7 * 128 + 64 = 960 ticks, two quarter notes at 480 ticks each, which last one second at
	// the MIDI default of 120 quarter notes a minute.
	const Case cases[] = {
		{"no length", File(0, 480, {Join({{0x00, 0xc0, 0x08, 0x00}, kEnd})}), false},
		{"a note with no length",
			File(0, 480, {Join({{0x00, 0x90, 0x3c, 0x60, 0x00, 0x80, 0x3c, 0x00, 0x00}, kEnd})}),
			false},
		{"a second of nothing", File(0, 480, {Join({{0x87, 0x40}, kEnd})}), true},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		SynthEngine engine;
		ASSERT_EQ(B_OK, engine.Load(test.song));
		engine.SetLooping(true);
		ASSERT_EQ(B_OK, engine.Start());
		int restarts = 0;
		int32 lastTick = 0;
		// Eighty steps of 0.1 seconds make eight seconds, enough for a song of one second to start
		// again at least the six times asked for below.
		for (int step = 0; step < 80; step++) {
			Listen(engine, 0.1);
			int32 tick = engine.CurrentTick();
			// A tick lower than the last one means the song began again; the check for playing
			// keeps a position that drops at the end of the song from counting.
			if (tick < lastTick && engine.IsPlaying())
				restarts++;
			lastTick = tick;
		}
		if (test.loops) {
			EXPECT_GE(restarts, 6);
			EXPECT_TRUE(engine.IsPlaying());
		} else {
			EXPECT_EQ(0, restarts);
			EXPECT_FALSE(engine.IsPlaying());
		}
	}
}

// A failed load leaves nothing loaded: the tune loaded before is gone,
// Start refuses, and nothing is heard.
TEST(SynthEngineTest, SongsAndSoundFontsThatCannotBeLoaded)
{
	TempBootRoot root;
	root.WriteFile("fake.sf2", "RIFF, but no SoundFont after it");
	const std::string fakeFont = root.HostPath("fake.sf2");
	const std::vector<uint8> star = StarTune::Build();
	const std::string text = "just some text, not music\n";
	// The file checks themselves are MidiFileScanTest's.

	struct Case {
		const char* what;
		std::vector<uint8> song;
		const char* soundFont;	// NULL: the one the machine has
		status_t expected;
	};
	const Case cases[] = {
		{"text", std::vector<uint8>(text.begin(), text.end()), NULL, B_BAD_MIDI_DATA},
		{"no end of track", File(0, 480, {{0x00, 0x90, 0x3c, 0x60}}), NULL, B_BAD_MIDI_DATA},
		{"missing SoundFont", star, "/nonexistent/GM.sf2", B_BAD_INSTRUMENT},
		{"SoundFont that is none", star, fakeFont.c_str(), B_BAD_INSTRUMENT},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		SynthEngine engine;
		// With a bad song a tune is already playing when Load fails, which shows that it is
		// dropped. The font cases skip this, so the engine's first load meets the bad SoundFont.
		if (test.soundFont == NULL)
			StartStar(engine);
		ScopedVariable font(kit::kSoundFontVariable, test.soundFont);

		EXPECT_EQ(test.expected, engine.Load(test.song));
		EXPECT_FALSE(engine.IsPlaying());
		EXPECT_EQ(B_NO_SONG_PRESENT, engine.Start());
		EXPECT_TRUE(IsSilent(Listen(engine, 1)));
	}
}

TEST(SynthEngineTest, SoundFontNamedByTheEnvironmentIsUsedOrNothingIs)
{
	TempBootRoot root;
	// The content is plain text and the path is still accepted below: FindSoundFont does not judge
	// what the file holds.
	root.WriteFile("mine.sf2", "a file of one's own");
	const std::string mine = root.HostPath("mine.sf2");
	std::string packaged;
	{
		ScopedVariable unset(kit::kSoundFontVariable, NULL);
		ASSERT_EQ(B_OK, kit::FindSoundFont(&packaged));
	}

	struct Case {
		const char* value;
		status_t expected;
		std::string found;
	};
	// A path that cannot be used is an error with nothing found, not a reason to fall back on the
	// packaged font.
	const Case cases[] = {
		{mine.c_str(), B_OK, mine},
		{"/nonexistent/GM.sf2", B_BAD_INSTRUMENT, ""},
		{root.Host().c_str(), B_BAD_INSTRUMENT, ""},	// a folder
		{"", B_OK, packaged},	// set but empty counts as not set
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.value);
		ScopedVariable font(kit::kSoundFontVariable, test.value);
		std::string found;
		EXPECT_EQ(test.expected, kit::FindSoundFont(&found));
		EXPECT_EQ(test.found, found);
	}
}

}	// namespace
