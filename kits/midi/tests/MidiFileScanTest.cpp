/*
 * Feeds ScanMidiFile songs built byte by byte in memory. One table pairs valid files with their
 * exact duration in microseconds; the other lists malformed files that must each give
 * B_BAD_MIDI_DATA. The row's name goes into the trace, so a failure tells which one broke.
 */
#include <MidiFileScan.h>

#include <vector>

#include <gtest/gtest.h>

#include "SmallMidiFiles.h"
#include "StarTune.h"

namespace {

TEST(MidiFileScanTest, MeasuresThroughTempoChangesAndTimeCode)
{
	struct Case {
		const char* what;
		Bytes file;
		bigtime_t duration;
	};
	// The note off waits 0x83 0x60, that is 3 * 128 + 96 = 480 ticks.
	const Bytes note = {0x00, 0x90, 0x3c, 0x60, 0x83, 0x60, 0x80, 0x3c, 0x00};	// 480 ticks
	// The tempo changes stand in the first track but time the second: 480 ticks at 500000, then
	// 480 at 250000. In 0xe728 the high byte is -25 and the low one 40, so 1000 ticks a second;
	// 0x8b 0x5c is 1500 ticks.
	const Case cases[] = {
		{"the about window's tune", StarTune::Build(),
			(bigtime_t)(StarTune::LengthInSeconds() * 1000000)},
		{"default tempo, a note", File(0, 480, {Join({note, {0x00}, kEnd})}), 500000},
		{"only the end, late", File(0, 480, {Join({{0x87, 0x40}, kEnd})}), 1000000},
		{"nothing at all", File(0, 480, {Join({{0x00}, kEnd})}), 0},
		{"tempo halved after a quarter",
			File(1, 480, {Join({{0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20},
				{0x83, 0x60, 0xff, 0x51, 0x03, 0x03, 0xd0, 0x90}, {0x00}, kEnd}),
				Join({note, {0x83, 0x60}, kEnd})}),
			500000 + 250000},
		{"running status", File(0, 96, {Join({{0x00, 0x90, 0x3c, 0x60, 0x60, 0x3c, 0x00,
			0x00, 0xc0, 0x05, 0x60, 0x06}, {0x00}, kEnd})}), 1000000},
		{"system exclusive", File(0, 480, {Join({{0x00, 0xf0, 0x03, 0x7e, 0x09, 0xf7}, note,
			{0x00}, kEnd})}), 500000},
		{"time code, 25 frames of 40 ticks", File(0, 0xe728, {Join({{0x8b, 0x5c}, kEnd})}),
			1500000},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		kit::MidiFileInfo info;
		// A refused file leaves duration unset, so the test stops here rather than compare it.
		ASSERT_EQ(B_OK, kit::ScanMidiFile(test.file, &info));
		EXPECT_EQ(test.duration, info.duration);
	}
}

TEST(MidiFileScanTest, RefusesWhatIsNotAWholeFile)
{
	const Bytes good = File(0, 480, {Join({{0x00, 0x90, 0x3c, 0x60, 0x60, 0x80, 0x3c,
		0x00, 0x00}, kEnd})});
	Bytes cut = good;
	// The track's length field still counts the two bytes taken off.
	cut.resize(cut.size() - 2);
	struct Case {
		const char* what;
		Bytes file;
	};
	// The last row's 0xe9 is -23, not an accepted frame rate.
	const Case cases[] = {
		{"no bytes", {}},
		{"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
		{"header cut short", Bytes(good.begin(), good.begin() + 10)},
		{"track cut short", cut},
		{"no tracks", File(0, 480, {})},
		{"another chunk first", FileOfChunks(0, 480, 1, {Chunk("XTRA", {1, 2, 3}),
			Track(Join({{0x00}, kEnd}))})},
		{"another chunk between tracks", FileOfChunks(1, 480, 2, {Track(Join({{0x00}, kEnd})),
			Chunk("XTRA", {1, 2, 3}), Track(Join({{0x00}, kEnd}))})},
		{"fewer tracks than named", FileOfChunks(1, 480, 2, {Track(Join({{0x00}, kEnd}))})},
		{"format 3", File(3, 480, {Join({{0x00}, kEnd})})},
		{"division zero", File(0, 0, {Join({{0x00}, kEnd})})},
		{"no end of track", File(0, 480, {{0x00, 0x90, 0x3c, 0x60}})},
		{"running status before any status", File(0, 480, {Join({{0x00, 0x3c, 0x60, 0x00}, kEnd})})},
		{"system message in a file", File(0, 480, {Join({{0x00, 0xf2, 0x00, 0x00, 0x00}, kEnd})})},
		{"meta event longer than its track", File(0, 480, {{0x00, 0xff, 0x01, 0x40, 'a'}})},
		{"delta time of five bytes", File(0, 480, {Join({{0x81, 0x81, 0x81, 0x81, 0x01}, kEnd})})},
		{"tempo zero", File(0, 480, {Join({{0x00, 0xff, 0x51, 0x03, 0, 0, 0, 0x00}, kEnd})})},
		{"time code of 23 frames", File(0, 0xe928, {Join({{0x00}, kEnd})})},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		kit::MidiFileInfo info;
		EXPECT_EQ(B_BAD_MIDI_DATA, kit::ScanMidiFile(test.file, &info));
	}
	// The whole file passes, so its shortened copies fail for what was cut off.
	kit::MidiFileInfo info;
	EXPECT_EQ(B_OK, kit::ScanMidiFile(good, &info));
}

}	// namespace
