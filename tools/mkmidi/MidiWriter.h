#ifndef MKMIDI_MIDI_WRITER_H
#define MKMIDI_MIDI_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Collects timed events per track and writes them as a standard MIDI file of
// format 1. Every track ends at the same tick, so a player that loops the
// file restarts it exactly one tune length after its start.
class MidiWriter {
public:
	explicit MidiWriter(uint16_t ticksPerQuarter);

	uint16_t TicksPerQuarter() const { return fTicksPerQuarter; }

	// Returns the new track's index.
	int AddTrack(const std::string& name);

	void Tempo(int track, uint32_t tick, uint32_t microsecondsPerQuarter);
	void TimeSignature(int track, uint32_t tick, uint8_t beats, uint8_t beatNoteLog2);
	void Program(int track, uint32_t tick, uint8_t channel, uint8_t program);
	void Controller(int track, uint32_t tick, uint8_t channel, uint8_t controller,
		uint8_t value);
	void Note(int track, uint32_t tick, uint32_t length, uint8_t channel, uint8_t key,
		uint8_t velocity);

	// The whole file; each track's end-of-track event sits at `endTick`.
	std::vector<uint8_t> Bytes(uint32_t endTick) const;

private:
	// At one tick, releases come before settings and settings before new
	// notes, so a repeated key is not cut and a note starts with its program.
	enum Order { kRelease = 0, kSetting = 1, kStrike = 2 };

	struct Event {
		uint32_t tick;
		Order order;
		std::vector<uint8_t> data;
	};

	void _Add(int track, uint32_t tick, Order order, std::vector<uint8_t> data);

	uint16_t fTicksPerQuarter;
	std::vector<std::vector<Event>> fTracks;
};

#endif
