// The synthesizer on arbitrary bytes as a MIDI file: a load either refuses
// them or takes them, and playing what it took never crashes or hangs.

#include <SynthEngine.h>

#include <cstdlib>
#include <vector>

namespace {

// One engine for every input: the SoundFont loads once.
kit::SynthEngine&
Engine()
{
	static kit::SynthEngine* engine = new kit::SynthEngine;
	return *engine;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	kit::SynthEngine& engine = Engine();
	status_t status = engine.Load(std::vector<uint8>(data, data + size));
	if (status == B_BAD_INSTRUMENT)
		abort();	// no SoundFont on this machine: nothing would be tested
	if (status != B_OK)
		return 0;

	engine.SetLooping(true);
	if (engine.Start() != B_OK)
		abort();
	// A tenth of a second, in the device's slices.
	int16 frames[1024 * kit::SynthEngine::kChannelCount];
	for (int i = 0; i < 4; i++)
		engine.Render(frames, 1024);
	engine.Fade();
	engine.Render(frames, 1024);
	return 0;
}
