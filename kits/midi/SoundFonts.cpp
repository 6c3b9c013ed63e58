#include <SoundFonts.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

const char* const kSoundFontVariable = "DRAVELL_SOUNDFONT";

namespace {

// The small TimGM6mb (6 MB, loaded in about 30 ms) comes first: every
// synthesizer loads its own copy, and FluidR3 is 148 MB.
const char* const kPackagedFonts[] = {
	"/usr/share/sounds/sf2/TimGM6mb.sf2",
	"/usr/share/sounds/sf2/default-GM.sf2",
	"/usr/share/sounds/sf2/FluidR3_GM.sf2",
	"/usr/share/soundfonts/default.sf2",
	"/usr/share/soundfonts/FluidR3_GM.sf2",
};

bool
IsReadableFile(const char* path)
{
	struct stat info;
	return stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, R_OK) == 0;
}

}	// namespace

status_t
FindSoundFont(std::string* path)
{
	const char* chosen = std::getenv(kSoundFontVariable);
	if (chosen != NULL && chosen[0] != '\0') {
		if (!IsReadableFile(chosen))
			return B_BAD_INSTRUMENT;
		*path = chosen;
		return B_OK;
	}
	for (const char* candidate : kPackagedFonts) {
		if (IsReadableFile(candidate)) {
			*path = candidate;
			return B_OK;
		}
	}
	return B_BAD_INSTRUMENT;
}

}	// namespace kit
