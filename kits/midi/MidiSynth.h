#ifndef _MIDI_SYNTH_H
#define _MIDI_SYNTH_H

#include <Midi.h>

namespace kit {
class AudioOutput;
class SynthAccess;
class SynthEngine;
}

// The software synthesizer: General MIDI instruments from a SoundFont,
// heard through the machine's sound device.
class BMidiSynth : public BMidi {
public:
	BMidiSynth();
	virtual ~BMidiSynth();

	// 1.0 is the normal level; 0 is silence.
	void SetVolume(double volume);
	double Volume() const;

protected:
	kit::SynthEngine* fEngine;

	// Starts feeding the sound device (if there is one and it is not fed
	// yet), and stops it again.
	void _OpenOutput();
	void _CloseOutput();
	bool _HasOutput() const { return fOutput != NULL; }

private:
	friend class kit::SynthAccess;

	kit::AudioOutput* fOutput;
};

#endif
