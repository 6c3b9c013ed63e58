// Writes the sample messages, flattened, one file each, into the folder
// given: the seeds of the Unflatten fuzzer.

#include <cstdio>
#include <fstream>
#include <string>

#include "SampleMessages.h"

int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s folder\n", argv[0]);
		return 2;
	}
	for (const auto& [name, message] : SeedMessages()) {
		std::vector<char> flat = Flattened(message);
		std::string path = std::string(argv[1]) + "/" + name;
		std::ofstream file(path, std::ios::binary | std::ios::trunc);
		file.write(flat.data(), (std::streamsize)flat.size());
		if (flat.empty() || !file.good()) {
			fprintf(stderr, "%s: could not write %s\n", argv[0], path.c_str());
			return 1;
		}
	}
	return 0;
}
