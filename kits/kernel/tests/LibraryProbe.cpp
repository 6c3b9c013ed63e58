// Does one thing and tells which of the large libraries that the kits open
// only when needed (OSMesa, FluidSynth, SDL) are loaded then:
//   library_probe MODE    prints the loaded ones, one name a line
// MODE is
//   none    nothing: the kits are only loaded
//   gl      a GL context made
//   synth   the about window's tune loaded into a synthesizer, without a
//           sound device
//   sound   the tune started on SDL's dummy sound device
#include <Entry.h>
#include <MidiSynthFile.h>

#include <AudioOutput.h>
#include <GLContext.h>

#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

const char* const kLibraries[] = { "libOSMesa.so", "libfluidsynth.so", "libSDL2-2.0.so" };

int
NoteLoaded(dl_phdr_info* info, size_t, void* loaded)
{
	const char* slash = strrchr(info->dlpi_name, '/');
	const char* name = slash != NULL ? slash + 1 : info->dlpi_name;
	for (size_t i = 0; i < sizeof(kLibraries) / sizeof(kLibraries[0]); i++) {
		if (strncmp(name, kLibraries[i], strlen(kLibraries[i])) == 0)
			((bool*)loaded)[i] = true;
	}
	return 0;
}

bool
PlayTune(bool sound)
{
	kit::UseSoundDevice(sound);
	if (sound)
		setenv("SDL_AUDIODRIVER", "dummy", 1);
	const char* build = getenv("DRAVELL_BUILD_DIR");
	std::string path = std::string(build != NULL ? build : ".") + "/Dravell/star.mid";
	entry_ref ref;
	BMidiSynthFile synth;
	if (get_ref_for_path(path.c_str(), &ref) != B_OK || synth.LoadFile(&ref) != B_OK)
		return false;
	return !sound || synth.Start() == B_OK;
}

}	// namespace

int
main(int argc, char** argv)
{
	const char* mode = argc > 1 ? argv[1] : "";
	bool done = true;
	if (strcmp(mode, "gl") == 0) {
		kit::GLContext context;
		done = context.Init(0, 8, 8) == B_OK;
	} else if (strcmp(mode, "synth") == 0 || strcmp(mode, "sound") == 0)
		done = PlayTune(strcmp(mode, "sound") == 0);
	else if (strcmp(mode, "none") != 0) {
		fprintf(stderr, "library_probe: unknown mode \"%s\"\n", mode);
		return 2;
	}
	if (!done) {
		fprintf(stderr, "library_probe: %s failed\n", mode);
		return 1;
	}
	bool loaded[sizeof(kLibraries) / sizeof(kLibraries[0])] = {};
	dl_iterate_phdr(NoteLoaded, loaded);
	for (size_t i = 0; i < sizeof(kLibraries) / sizeof(kLibraries[0]); i++) {
		if (loaded[i])
			printf("%s\n", kLibraries[i]);
	}
	return 0;
}
