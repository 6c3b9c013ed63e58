// Writes the about window's tune as a standard MIDI file: mkmidi <output>.
#include <cstdio>
#include <exception>
#include <fstream>

#include "StarTune.h"

int
main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: %s <output.mid>\n", argv[0]);
		return 2;
	}
	try {
		// The tune is built before the output is opened, so a failure in building it leaves an
		// existing file untouched.
		std::vector<uint8_t> file = StarTune::Build();
		std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
		out.write((const char*)file.data(), (std::streamsize)file.size());
		// Closing flushes buffered bytes, so the test below also catches a write that fails only
		// then.
		out.close();
		if (!out) {
			std::fprintf(stderr, "mkmidi: cannot write %s\n", argv[1]);
			return 1;
		}
	} catch (const std::exception& error) {
		std::fprintf(stderr, "mkmidi: %s\n", error.what());
		return 1;
	}
	return 0;
}
