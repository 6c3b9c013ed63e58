#ifndef MKMIDI_STAR_TUNE_H
#define MKMIDI_STAR_TUNE_H

#include <cstdint>
#include <vector>

// The about window's tune: sixteen bars of 4/4 at 120 beats a minute, a
// celesta melody over harp, warm pad and bass. Its last bar rests on the
// dominant, so the loop back to the first bar sounds like a continuation.
namespace StarTune {

constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;
constexpr int kBeatsPerMinute = 120;
constexpr uint16_t kTicksPerQuarter = 480;

constexpr double
LengthInSeconds()
{
	return kBars * kBeatsPerBar * 60.0 / kBeatsPerMinute;
}

// The standard MIDI file of the tune.
std::vector<uint8_t> Build();

}	// namespace StarTune

#endif
