#ifndef KIT_MIDI_FILE_SCAN_H
#define KIT_MIDI_FILE_SCAN_H

#include <vector>

#include <SupportDefs.h>

namespace kit {

struct MidiFileInfo {
	// From the start to the last track's end, through the tempo changes.
	bigtime_t duration;
};

// Walks a standard MIDI file event by event, as FluidSynth's player reads
// it, and measures it. B_BAD_MIDI_DATA unless the header is followed by as
// many track chunks as it names, each inside the bytes and a list of whole
// events ending with its end-of-track event; a tempo of zero is refused
// too. The synthesizer is only given files that pass.
status_t ScanMidiFile(const std::vector<uint8>& bytes, MidiFileInfo* info);

}	// namespace kit

#endif
