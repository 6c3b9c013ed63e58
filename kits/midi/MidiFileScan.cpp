#include <MidiFileScan.h>

#include <algorithm>

namespace kit {

namespace {

constexpr uint32 kDefaultTempo = 500000;	// microseconds a quarter: 120 a minute

struct TempoChange {
	uint64 tick;
	uint32 microsecondsPerQuarter;
};

// A bounded reader over the bytes; every read fails past the end.
class Reader {
public:
	Reader(const uint8* data, size_t size) : fData(data), fSize(size), fPosition(0) {}

	bool AtEnd() const { return fPosition >= fSize; }
	size_t Left() const { return fSize - fPosition; }

	bool Byte(uint8* value)
	{
		if (fPosition >= fSize)
			return false;
		*value = fData[fPosition++];
		return true;
	}

	bool BigEndian(int count, uint32* value)
	{
		if (Left() < (size_t)count)
			return false;
		*value = 0;
		for (int i = 0; i < count; i++)
			*value = *value << 8 | fData[fPosition++];
		return true;
	}

	// At most four bytes, seven bits each, the high bit on all but the last.
	bool VariableLength(uint32* value)
	{
		*value = 0;
		for (int i = 0; i < 4; i++) {
			uint8 byte;
			if (!Byte(&byte))
				return false;
			*value = *value << 7 | (byte & 0x7f);
			if ((byte & 0x80) == 0)
				return true;
		}
		return false;
	}

	bool Skip(size_t count)
	{
		if (Left() < count)
			return false;
		fPosition += count;
		return true;
	}

	const uint8* Here() const { return fData + fPosition; }

private:
	const uint8* fData;
	size_t fSize;
	size_t fPosition;
};

// One track chunk's events; returns the tick of its end-of-track event.
bool
ScanTrack(Reader track, std::vector<TempoChange>* tempos, uint64* endTick)
{
	uint64 tick = 0;
	uint8 runningStatus = 0;
	while (true) {
		uint32 delta;
		uint8 status;
		if (!track.VariableLength(&delta) || !track.Byte(&status))
			return false;
		tick += delta;

		if (status < 0x80) {
			// Running status: this byte is the first data byte.
			if (runningStatus == 0)
				return false;
			uint8 type = runningStatus & 0xf0;
			if (type != 0xc0 && type != 0xd0 && !track.Skip(1))
				return false;
			continue;
		}
		if (status < 0xf0) {
			runningStatus = status;
			uint8 type = status & 0xf0;
			if (!track.Skip(type == 0xc0 || type == 0xd0 ? 1 : 2))
				return false;
			continue;
		}

		// Meta events and system exclusive messages carry their length;
		// other system messages have no place in a file.
		runningStatus = 0;
		uint8 metaType = 0;
		if (status == 0xff) {
			if (!track.Byte(&metaType))
				return false;
		} else if (status != 0xf0 && status != 0xf7)
			return false;
		uint32 length;
		if (!track.VariableLength(&length) || track.Left() < length)
			return false;
		if (status == 0xff && metaType == 0x2f) {
			*endTick = tick;
			return true;
		}
		if (status == 0xff && metaType == 0x51) {
			const uint8* value = track.Here();
			uint32 tempo = length == 3 ? (uint32)value[0] << 16 | value[1] << 8 | value[2] : 0;
			if (tempo == 0)
				return false;
			tempos->push_back({tick, tempo});
		}
		track.Skip(length);
	}
}

}	// namespace

status_t
ScanMidiFile(const std::vector<uint8>& bytes, MidiFileInfo* info)
{
	Reader file(bytes.data(), bytes.size());
	uint32 id, headerLength, format, tracks, division;
	if (!file.BigEndian(4, &id) || id != 'MThd' || !file.BigEndian(4, &headerLength)
		|| headerLength < 6 || !file.BigEndian(2, &format) || !file.BigEndian(2, &tracks)
		|| !file.BigEndian(2, &division) || !file.Skip(headerLength - 6))
		return B_BAD_MIDI_DATA;
	if (format > 2 || tracks == 0 || division == 0)
		return B_BAD_MIDI_DATA;

	// FluidSynth fails on a chunk of another kind in a track's place, and
	// a player that fails to load its song while looping tries again for
	// ever: such files are refused.
	std::vector<TempoChange> tempos;
	uint64 lastTick = 0;
	for (uint32 track = 0; track < tracks; track++) {
		uint32 length;
		if (!file.BigEndian(4, &id) || id != 'MTrk' || !file.BigEndian(4, &length)
			|| file.Left() < length)
			return B_BAD_MIDI_DATA;
		uint64 endTick;
		if (!ScanTrack(Reader(file.Here(), length), &tempos, &endTick))
			return B_BAD_MIDI_DATA;
		lastTick = std::max(lastTick, endTick);
		file.Skip(length);
	}

	double microseconds;
	if ((division & 0x8000) != 0) {
		// Time code: frames a second (29 is 29.97) times ticks a frame.
		int framesPerSecond = -(int8)(division >> 8);
		uint32 ticksPerFrame = division & 0xff;
		if (ticksPerFrame == 0 || (framesPerSecond != 24 && framesPerSecond != 25
				&& framesPerSecond != 29 && framesPerSecond != 30))
			return B_BAD_MIDI_DATA;
		double rate = (framesPerSecond == 29 ? 29.97 : framesPerSecond) * ticksPerFrame;
		microseconds = lastTick * 1e6 / rate;
	} else {
		std::stable_sort(tempos.begin(), tempos.end(),
			[](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
		microseconds = 0;
		uint64 tick = 0;
		uint32 tempo = kDefaultTempo;
		for (const TempoChange& change : tempos) {
			if (change.tick >= lastTick)
				break;
			microseconds += (double)(change.tick - tick) * tempo / division;
			tick = change.tick;
			tempo = change.microsecondsPerQuarter;
		}
		microseconds += (double)(lastTick - tick) * tempo / division;
	}
	info->duration = (bigtime_t)std::min(microseconds, 9.0e18);
	return B_OK;
}

}	// namespace kit
