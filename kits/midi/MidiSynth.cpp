#include <MidiSynth.h>

#include <AudioOutput.h>
#include <SynthEngine.h>

BMidiSynth::BMidiSynth()
	:
	fEngine(new kit::SynthEngine),
	fOutput(NULL)
{
}

BMidiSynth::~BMidiSynth()
{
	// The device's thread reads the engine until the output is gone.
	_CloseOutput();
	delete fEngine;
}

void
BMidiSynth::SetVolume(double volume)
{
	fEngine->SetVolume(volume);
}

double
BMidiSynth::Volume() const
{
	return fEngine->Volume();
}

void
BMidiSynth::_OpenOutput()
{
	if (fOutput == NULL)
		fOutput = kit::AudioOutput::Open(fEngine);
}

void
BMidiSynth::_CloseOutput()
{
	delete fOutput;
	fOutput = NULL;
}
