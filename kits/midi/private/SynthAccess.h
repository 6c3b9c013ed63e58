#ifndef KIT_SYNTH_ACCESS_H
#define KIT_SYNTH_ACCESS_H

#include <cmath>
#include <vector>

#include <MidiSynth.h>
#include <SynthEngine.h>

namespace kit {

// Hearing a synthesizer without a sound device, for tests and benchmarks:
// after UseSoundDevice(false), what Listen returns is what the device
// would have played, and the music advances only as far as it is heard.
class SynthAccess {
public:
	static SynthEngine* EngineOf(BMidiSynth* synth) { return synth->fEngine; }

	// The next `seconds` of sound, interleaved stereo.
	static std::vector<int16> Listen(SynthEngine* engine, double seconds)
	{
		size_t frames = (size_t)std::lround(seconds * SynthEngine::kSampleRate);
		std::vector<int16> samples(frames * SynthEngine::kChannelCount);
		engine->Render(samples.data(), frames);
		return samples;
	}

	static std::vector<int16> Listen(BMidiSynth* synth, double seconds)
	{
		return Listen(synth->fEngine, seconds);
	}
};

// The root mean square of samples, as a share of full scale (0 to 1).
inline double
RmsLevel(const int16* samples, size_t count)
{
	if (count == 0)
		return 0;
	double sum = 0;
	for (size_t i = 0; i < count; i++)
		sum += (double)samples[i] * samples[i];
	return std::sqrt(sum / count) / 32768.0;
}

inline double
RmsLevel(const std::vector<int16>& samples)
{
	return RmsLevel(samples.data(), samples.size());
}

// True when every sample is zero: nothing at all is heard.
inline bool
IsSilent(const std::vector<int16>& samples)
{
	for (int16 sample : samples) {
		if (sample != 0)
			return false;
	}
	return true;
}

}	// namespace kit

#endif
