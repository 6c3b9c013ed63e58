#ifndef STORAGE_TEST_SUPPORT_H
#define STORAGE_TEST_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include <SupportDefs.h>

class BBitmap;

// Sets an environment variable for the lifetime of the object.
class ScopedEnvironment {
public:
	ScopedEnvironment(const char* name, const char* value);
	~ScopedEnvironment();

private:
	std::string fName;
	std::string fPrevious;
	bool fHadPrevious;
};

// A B_CMAP8 icon of `size` pixels square whose pixel i holds (seed + i) % 255.
std::unique_ptr<BBitmap> MakeIcon(int32 size, uint8 seed);
// The icon's pixels, row after row.
std::vector<uint8> IconPixels(const BBitmap& icon);

// An extended attribute of a host file as the host keeps it; empty with
// `found` false when there is none.
std::vector<uint8> RawAttribute(const std::string& hostPath, const std::string& name,
	bool* found = NULL);

// Copies the test helper program to a host path, executable.
void InstallHelper(const std::string& hostPath);
// Runs a program to its end; returns its exit status and its output.
int RunProgram(const std::vector<std::string>& arguments, std::string* output);
// Starts a program and returns its process id.
pid_t StartProgram(const std::vector<std::string>& arguments);
// Stops a program started with StartProgram.
void StopProgram(pid_t pid);

#endif
