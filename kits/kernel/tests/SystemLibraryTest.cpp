#include <gtest/gtest.h>

#include "RunProgram.h"
#include "TempBootRoot.h"

namespace {

enum Loaded { kNo, kYes, kEither };

}	// namespace

// Programs load OSMesa, FluidSynth and SDL only when they use them.
// FluidSynth may bring SDL along for a sound driver of its own.
TEST(SystemLibraryTest, LargeLibrariesAreLoadedOnlyByTheirFirstUse)
{
	const char* const kNames[] = { "libOSMesa.so\n", "libfluidsynth.so\n", "libSDL2-2.0.so\n" };
	struct Case {
		const char* mode;
		Loaded loaded[3];
	} cases[] = {
		{ "none", { kNo, kNo, kNo } },
		{ "gl", { kYes, kNo, kNo } },
		{ "synth", { kNo, kYes, kEither } },
		{ "sound", { kNo, kYes, kYes } },
	};
	for (const Case& c : cases) {
		RunResult result = RunProgram({ BuildDir() + "/tests/library_probe", c.mode });
		EXPECT_EQ(0, result.exitCode) << c.mode << ": " << result.errors;
		for (int i = 0; i < 3; i++) {
			bool found = result.output.find(kNames[i]) != std::string::npos;
			if (c.loaded[i] != kEither) {
				EXPECT_EQ(c.loaded[i] == kYes, found) << c.mode << ": " << kNames[i];
			}
		}
	}
}
