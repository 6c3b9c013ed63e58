#ifndef _MIDI_SYNTH_FILE_H
#define _MIDI_SYNTH_FILE_H

#include <MidiSynth.h>

struct entry_ref;

// The synthesizer playing a standard MIDI file.
class BMidiSynthFile : public BMidiSynth {
public:
	BMidiSynthFile();
	virtual ~BMidiSynthFile();

	// Reads the whole file and makes the instruments ready. Whatever was
	// loaded before is unloaded, also when this fails: B_ENTRY_NOT_FOUND or
	// another file error, B_BAD_MIDI_DATA for a file that is not a standard
	// MIDI file, B_BAD_INSTRUMENT when no SoundFont can be loaded.
	status_t LoadFile(const entry_ref* midiFileRef);
	void UnloadFile();

	// Plays the loaded file from its beginning; B_NO_SONG_PRESENT without
	// one. Where there is no sound device the music is silent.
	virtual status_t Start();
	virtual void Stop();
	// Fades the music to silence over about a second, then stops; returns
	// when it is silent.
	void Fade();

	// True once the file has played to its end (never while it loops), or
	// has been stopped or faded out, or before it starts.
	bool IsFinished() const;
	// Whether the file starts again at its end.
	void EnableLooping(bool loop);
};

#endif
