#include "StarTune.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MidiWriter.h"

namespace StarTune {

namespace {

// One chord per bar: its root and whether it is minor.
struct Chord {
	const char* root;
	bool minor;
};

const Chord kChords[kBars] = {
	{"C", false}, {"G", false}, {"A", true}, {"F", false},
	{"C", false}, {"G", false}, {"F", false}, {"G", false},
	{"A", true}, {"E", true}, {"F", false}, {"C", false},
	{"D", true}, {"G", false}, {"F", false}, {"G", false},
};

// The melody, one line per bar: a note with its octave (C4 is middle C) or
// "r" for a rest, then its length in eighths.
const char* const kMelody =
	"E5:2 G5:2 C6:3 B5:1 "
	"D6:2 B5:2 G5:4 "
	"A5:2 C6:2 E6:3 D6:1 "
	"C6:2 A5:2 F5:4 "
	"G5:1 A5:1 G5:1 E5:1 G5:2 C6:2 "
	"B5:2 D6:2 G6:3 F6:1 "
	"E6:2 D6:1 C6:1 A5:2 C6:2 "
	"B5:3 A5:1 G5:4 "
	"E6:2 C6:2 A5:2 C6:2 "
	"B5:2 G5:2 E5:2 G5:2 "
	"A5:2 C6:2 F6:3 E6:1 "
	"E6:2 D6:1 C6:1 G5:4 "
	"F5:2 A5:2 D6:3 C6:1 "
	"B5:2 D6:2 G6:4 "
	"A6:2 G6:1 F6:1 E6:2 C6:2 "
	"D6:3 B5:1 G5:2 r:2";

// General MIDI programs (counted from 0) and channels of the four parts.
enum Part { kMelodyPart, kHarpPart, kPadPart, kBassPart, kPartCount };

struct Voice {
	const char* name;
	uint8_t program;
	uint8_t volume;
	uint8_t pan;
	uint8_t reverb;
};

const Voice kVoices[kPartCount] = {
	{"Celesta", 8, 112, 64, 72},
	{"Harp", 46, 84, 40, 64},
	{"Warm pad", 89, 72, 88, 64},
	{"Bass", 33, 96, 64, 40},
};

constexpr uint32_t kEighth = kTicksPerQuarter / 2;
constexpr uint32_t kBar = kTicksPerQuarter * kBeatsPerBar;

int
PitchClass(const std::string& name)
{
	static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};	// A B C D E F G
	int letter = std::toupper((unsigned char)name.at(0)) - 'A';
	if (letter < 0 || letter > 6)
		throw std::runtime_error("not a note: " + name);
	int pitch = kNatural[letter];
	for (size_t i = 1; i < name.size(); i++) {
		if (name[i] == '#')
			pitch++;
		else if (name[i] == 'b')
			pitch--;
	}
	return (pitch + 12) % 12;
}

// "C#5" -> 73: MIDI keys with middle C (C4) at 60.
uint8_t
Key(const std::string& note)
{
	size_t digit = note.find_first_of("0123456789");
	if (digit == std::string::npos)
		throw std::runtime_error("a note without octave: " + note);
	int octave = std::atoi(note.c_str() + digit);
	return (uint8_t)(12 * (octave + 1) + PitchClass(note.substr(0, digit)));
}

// The chord's three tones, each placed in the octave from G3 up, which
// keeps neighbouring chords close together.
std::vector<uint8_t>
PadVoicing(const Chord& chord)
{
	int root = PitchClass(chord.root);
	int tones[3] = {root, root + (chord.minor ? 3 : 4), root + 7};
	std::vector<uint8_t> keys;
	for (int tone : tones) {
		int key = 55 + ((tone % 12) - 55 % 12 + 12) % 12;
		keys.push_back((uint8_t)key);
	}
	std::sort(keys.begin(), keys.end());
	return keys;
}

void
WriteMelody(MidiWriter& writer, int track)
{
	std::istringstream tokens(kMelody);
	std::string token;
	uint32_t tick = 0;
	while (tokens >> token) {
		size_t colon = token.find(':');
		if (colon == std::string::npos)
			throw std::runtime_error("a note without length: " + token);
		uint32_t length = (uint32_t)std::atoi(token.c_str() + colon + 1) * kEighth;
		std::string note = token.substr(0, colon);
		if (note != "r") {
			// The first note of a bar is struck a little harder.
			uint8_t velocity = tick % kBar == 0 ? 104 : 92;
			writer.Note(track, tick, length - kEighth / 8, kMelodyPart, Key(note), velocity);
		}
		tick += length;
	}
	if (tick != kBars * kBar)
		throw std::runtime_error("the melody does not fill the bars");
}

void
WriteAccompaniment(MidiWriter& writer, int harp, int pad, int bass)
{
	// The harp climbs through the chord and back down in eighths.
	static const int kArpeggio[8] = {0, 1, 2, 3, 4, 3, 2, 1};
	for (int bar = 0; bar < kBars; bar++) {
		uint32_t start = bar * kBar;
		std::vector<uint8_t> chord = PadVoicing(kChords[bar]);

		for (uint8_t key : chord)
			writer.Note(pad, start, kBar, kPadPart, key, 64);

		uint8_t tones[5] = {chord[0], chord[1], chord[2], (uint8_t)(chord[0] + 12),
			(uint8_t)(chord[1] + 12)};
		// Each note rings into the next one, but not over the bar line.
		for (int step = 0; step < 8; step++) {
			writer.Note(harp, start + step * kEighth, step < 7 ? 2 * kEighth : kEighth, kHarpPart,
				tones[kArpeggio[step]], step == 0 ? 72 : 58);
		}

		// Root, root, fifth, octave: a dotted quarter, an eighth, two quarters.
		uint8_t root = (uint8_t)(36 + PitchClass(kChords[bar].root));
		const struct { uint32_t at, length; uint8_t key; } kBassLine[4] = {
			{0, 3 * kEighth, root},
			{3 * kEighth, kEighth, root},
			{4 * kEighth, 2 * kEighth, (uint8_t)(root + 7)},
			{6 * kEighth, 2 * kEighth, (uint8_t)(root + 12)},
		};
		for (const auto& note : kBassLine) {
			writer.Note(bass, start + note.at, note.length - kEighth / 4, kBassPart,
				note.key, note.at == 0 ? 100 : 86);
		}
	}
}

}	// namespace

std::vector<uint8_t>
Build()
{
	MidiWriter writer(kTicksPerQuarter);
	int conductor = writer.AddTrack("Star");
	writer.Tempo(conductor, 0, 60000000 / kBeatsPerMinute);
	writer.TimeSignature(conductor, 0, kBeatsPerBar, 2);

	int tracks[kPartCount];
	for (int part = 0; part < kPartCount; part++) {
		const Voice& voice = kVoices[part];
		uint8_t channel = (uint8_t)part;
		tracks[part] = writer.AddTrack(voice.name);
		writer.Program(tracks[part], 0, channel, voice.program);
		writer.Controller(tracks[part], 0, channel, 7, voice.volume);
		writer.Controller(tracks[part], 0, channel, 10, voice.pan);
		writer.Controller(tracks[part], 0, channel, 91, voice.reverb);
	}

	WriteMelody(writer, tracks[kMelodyPart]);
	WriteAccompaniment(writer, tracks[kHarpPart], tracks[kPadPart], tracks[kBassPart]);
	return writer.Bytes(kBars * kBar);
}

}	// namespace StarTune
