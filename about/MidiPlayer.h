#ifndef MIDI_PLAYER_H
#define MIDI_PLAYER_H

#include <atomic>

#include <MidiSynthFile.h>
#include <OS.h>
#include <Path.h>

#include "SoundPlayer.h"

// Plays one MIDI file in a loop on a thread of its own ("Play Music") until
// QuitRequested, then fades it out. The object must outlive its thread.
class MidiPlayer : public SoundPlayer {
public:
	MidiPlayer(BPath path);
	virtual void Play();
	virtual ~MidiPlayer();

	// Asks the play thread to fade out and end; returns at once. The thread
	// notices within about a second.
	void QuitRequested();
	BPath getMediaPath();

	static int32 playThread(void* player);

	// Set once, by the window's thread; read by the play thread.
	std::atomic<bool> stopRequested;
	BPath mediaPath;
	thread_id playThreadId;
	// Used by the play thread only.
	BMidiSynthFile synth;
};

#endif
