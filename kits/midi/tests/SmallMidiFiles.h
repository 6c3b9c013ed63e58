#ifndef TEST_SMALL_MIDI_FILES_H
#define TEST_SMALL_MIDI_FILES_H

// Standard MIDI files built byte by byte, small enough to show one point.

#include <initializer_list>
#include <vector>

#include <SupportDefs.h>

using Bytes = std::vector<uint8>;

inline void
Append(Bytes& out, uint32 value, int count)
{
	for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
		out.push_back((uint8)(value >> shift));
}

inline Bytes
Chunk(const char* id, const Bytes& body)
{
	Bytes chunk(id, id + 4);
	Append(chunk, (uint32)body.size(), 4);
	chunk.insert(chunk.end(), body.begin(), body.end());
	return chunk;
}

inline Bytes
Track(const Bytes& body)
{
	return Chunk("MTrk", body);
}

// A whole file: the header, naming `trackCount` tracks, then the chunks.
inline Bytes
FileOfChunks(uint16 format, uint16 division, uint16 trackCount,
	std::initializer_list<Bytes> chunks)
{
	Bytes header;
	Append(header, format, 2);
	Append(header, trackCount, 2);
	Append(header, division, 2);
	Bytes file = Chunk("MThd", header);
	for (const Bytes& chunk : chunks)
		file.insert(file.end(), chunk.begin(), chunk.end());
	return file;
}

// A whole file of tracks with these bodies.
inline Bytes
File(uint16 format, uint16 division, std::initializer_list<Bytes> bodies)
{
	Bytes file = FileOfChunks(format, division, (uint16)bodies.size(), {});
	for (const Bytes& body : bodies) {
		Bytes track = Track(body);
		file.insert(file.end(), track.begin(), track.end());
	}
	return file;
}

inline const Bytes kEnd = {0xff, 0x2f, 0x00};

inline Bytes
Join(std::initializer_list<Bytes> parts)
{
	Bytes joined;
	for (const Bytes& part : parts)
		joined.insert(joined.end(), part.begin(), part.end());
	return joined;
}

#endif
