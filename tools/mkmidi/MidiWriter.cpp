/*
 * Collects events per track and turns them into the bytes of a Standard MIDI File. AddTrack comes
 * first and returns the index that the other calls need. Those calls encode their message at once
 * and store it with its absolute tick, so events may be added in any order of time. Bytes then
 * sorts each track and writes the ticks as differences, leaving the stored events unchanged.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <stdexcept>

namespace {

void
PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
	// Writes the lowest bytes of the value, highest first, and drops anything above them. 500000
	// in three bytes becomes 07 a1 20.
	for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
		out.push_back((uint8_t)(value >> shift));
}

// Delta times are variable-length quantities: seven bits per byte, most
// significant first, the high bit set on every byte but the last.
void
PutVariableLength(std::vector<uint8_t>& out, uint32_t value)
{
	// Five groups of seven bits hold any 32-bit value. The loop body runs at least once, so zero
	// still gives one byte. 200 splits into 0x48 and 1 and is written as 81 48.
	uint8_t groups[5];
	int count = 0;
	do {
		groups[count++] = value & 0x7f;
		value >>= 7;
	} while (value != 0);
	while (count > 1)
		out.push_back(groups[--count] | 0x80);
	out.push_back(groups[0]);
}

std::vector<uint8_t>
Meta(uint8_t type, std::vector<uint8_t> payload)
{
	std::vector<uint8_t> data = {0xff, type};
	PutVariableLength(data, (uint32_t)payload.size());
	data.insert(data.end(), payload.begin(), payload.end());
	return data;
}

}	// namespace

// The value must stay below 0x8000, because a set top bit in the header means SMPTE timing
// instead.
MidiWriter::MidiWriter(uint16_t ticksPerQuarter)
	:
	fTicksPerQuarter(ticksPerQuarter)
{
}

int
MidiWriter::AddTrack(const std::string& name)
{
	fTracks.emplace_back();
	int track = (int)fTracks.size() - 1;
	// As the track's first event, the name stays ahead of other settings at tick 0 through the
	// stable sort.
	_Add(track, 0, kSetting, Meta(0x03, std::vector<uint8_t>(name.begin(), name.end())));
	return track;
}

void
MidiWriter::Tempo(int track, uint32_t tick, uint32_t microsecondsPerQuarter)
{
	std::vector<uint8_t> payload;
	// The format gives the tempo three bytes; 500000 means 120 quarters per minute.
	PutBigEndian(payload, microsecondsPerQuarter, 3);
	_Add(track, tick, kSetting, Meta(0x51, payload));
}

void
MidiWriter::TimeSignature(int track, uint32_t tick, uint8_t beats, uint8_t beatNoteLog2)
{
	// 24 clocks per metronome click, 8 thirty-seconds per quarter.
	_Add(track, tick, kSetting, Meta(0x58, {beats, beatNoteLog2, 24, 8}));
}

void
MidiWriter::Program(int track, uint32_t tick, uint8_t channel, uint8_t program)
{
	// The channel fills the low four bits of the status byte and must be 0 to 15, or it would
	// alter the kind of message.
	_Add(track, tick, kSetting, {(uint8_t)(0xc0 | channel), program});
}

void
MidiWriter::Controller(int track, uint32_t tick, uint8_t channel, uint8_t controller,
	uint8_t value)
{
	_Add(track, tick, kSetting, {(uint8_t)(0xb0 | channel), controller, value});
}

void
MidiWriter::Note(int track, uint32_t tick, uint32_t length, uint8_t channel, uint8_t key,
	uint8_t velocity)
{
	_Add(track, tick, kStrike, {(uint8_t)(0x90 | channel), key, velocity});
	// The release is an event of its own, so tick + length must not exceed the end given to Bytes.
	_Add(track, tick + length, kRelease, {(uint8_t)(0x80 | channel), key, 0});
}

std::vector<uint8_t>
MidiWriter::Bytes(uint32_t endTick) const
{
	std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
	PutBigEndian(file, 6, 4);
	PutBigEndian(file, 1, 2);
	PutBigEndian(file, (uint32_t)fTracks.size(), 2);
	PutBigEndian(file, fTicksPerQuarter, 2);

	for (const std::vector<Event>& track : fTracks) {
		std::vector<const Event*> events;
		for (const Event& event : track)
			events.push_back(&event);
		// Sorting pointers keeps this method const and avoids copying the data. At equal ticks the
		// Order value decides, then the order of adding.
		std::stable_sort(events.begin(), events.end(), [](const Event* a, const Event* b) {
			return a->tick != b->tick ? a->tick < b->tick : a->order < b->order;
		});

		std::vector<uint8_t> body;
		uint32_t now = 0;
		for (const Event* event : events) {
			if (event->tick > endTick)
				throw std::runtime_error("an event lies after the end of the tune");
			// Ticks 0, 480, 480 give the differences 0, 480, 0. The check above and the sort keep
			// these subtractions from wrapping.
			PutVariableLength(body, event->tick - now);
			body.insert(body.end(), event->data.begin(), event->data.end());
			now = event->tick;
		}
		PutVariableLength(body, endTick - now);
		std::vector<uint8_t> end = Meta(0x2f, {});
		body.insert(body.end(), end.begin(), end.end());

		file.insert(file.end(), {'M', 'T', 'r', 'k'});
		// The chunk length precedes the data, which is why the body is built completely first.
		PutBigEndian(file, (uint32_t)body.size(), 4);
		file.insert(file.end(), body.begin(), body.end());
	}
	return file;
}

void
MidiWriter::_Add(int track, uint32_t tick, Order order, std::vector<uint8_t> data)
{
	// An index that AddTrack did not return makes at() throw instead of writing out of bounds.
	fTracks.at(track).push_back(Event{tick, order, std::move(data)});
}
