#ifndef KIT_AUDIO_OUTPUT_H
#define KIT_AUDIO_OUTPUT_H

#include <SupportDefs.h>

namespace kit {

class SynthEngine;

// The machine's sound device, fed from one engine on the device's own
// thread. Where there is no device the music is silent: the first failure
// is reported in one line and no later attempt is made in this process.
class AudioOutput {
public:
	// A running output, or NULL when there is no device or devices are
	// not used (UseSoundDevice).
	static AudioOutput* Open(SynthEngine* engine);
	// Stops the device's thread before it returns.
	~AudioOutput();

	AudioOutput(const AudioOutput&) = delete;
	AudioOutput& operator=(const AudioOutput&) = delete;

private:
	AudioOutput(uint32 device);

	static void _Feed(void* engine, uint8* stream, int length);

	uint32 fDevice;
};

// Whether synthesizers started from now on open the sound device (the
// default). Without it they advance only as far as SynthEngine::Render is
// asked for frames, which is how tests hear them.
void UseSoundDevice(bool use);
bool UsesSoundDevice();

}	// namespace kit

#endif
