/*
 * Helpers that storage tests use to fix up the environment, make predictable icons, read
 * attributes straight from the host, and run other programs. RunProgram and StartProgram both
 * launch through Spawn; the first waits for the program itself, while the second leaves the caller
 * to hand the process id to StopProgram, which also reaps it. Failures to start are thrown as
 * exceptions.
 */
#include "StorageTestSupport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <Bitmap.h>

extern char** environ;

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
	:
	fName(name)
{
	const char* previous = getenv(name);
	// Kept apart from fPrevious so that a variable set to empty text is restored as empty, not
	// unset.
	fHadPrevious = previous != NULL;
	// The old value is copied before setenv() runs, since that call may invalidate the pointer
	// from getenv().
	if (previous != NULL)
		fPrevious = previous;
	// A NULL value removes the variable for the object's lifetime.
	if (value != NULL)
		setenv(name, value, 1);
	else
		unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
	if (fHadPrevious)
		setenv(fName.c_str(), fPrevious.c_str(), 1);
	else
		unsetenv(fName.c_str());
}

std::unique_ptr<BBitmap>
MakeIcon(int32 size, uint8 seed)
{
	// BRect edges are inclusive, so 16 pixels span 0 to 15.
	auto icon = std::make_unique<BBitmap>(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	uint8* bits = (uint8*)icon->Bits();
	for (int32 y = 0; y < size; y++) {
		// Rows start at multiples of BytesPerRow(), which may exceed the width. With size 16 and
		// seed 250, pixel 5 of row 0 holds 255 % 255 = 0.
		for (int32 x = 0; x < size; x++)
			bits[y * icon->BytesPerRow() + x] = (uint8)((seed + y * size + x) % 255);
	}
	return icon;
}

std::vector<uint8>
IconPixels(const BBitmap& icon)
{
	int32 width = icon.Bounds().IntegerWidth() + 1;
	int32 height = icon.Bounds().IntegerHeight() + 1;
	std::vector<uint8> pixels;
	const uint8* bits = (const uint8*)icon.Bits();
	// Copies only the visible width of each row, so padding bytes never reach a comparison.
	for (int32 y = 0; y < height; y++)
		pixels.insert(pixels.end(), bits + y * icon.BytesPerRow(),
			bits + y * icon.BytesPerRow() + width);
	return pixels;
}

std::vector<uint8>
RawAttribute(const std::string& hostPath, const std::string& name, bool* found)
{
	// Larger than the 64 KiB Linux allows for one attribute value, so a single call is enough.
	std::vector<uint8> value(70000);
	ssize_t size = getxattr(hostPath.c_str(), name.c_str(), value.data(), value.size());
	if (found != NULL)
		*found = size >= 0;
	value.resize(size >= 0 ? (size_t)size : 0);
	return value;
}

void
InstallHelper(const std::string& hostPath)
{
	namespace fs = std::filesystem;
	fs::create_directories(fs::path(hostPath).parent_path());
	fs::copy_file(STORAGE_TEST_HELPER, hostPath, fs::copy_options::overwrite_existing);
	fs::permissions(hostPath, fs::perms(0755));
}

namespace {

pid_t
Spawn(const std::vector<std::string>& arguments, int outputFd)
{
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	// posix_spawn() needs a NULL after the last argument.
	argv.push_back(NULL);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// The duplicate on standard output stays open across exec, although the pipe's own descriptors
	// are close-on-exec.
	if (outputFd >= 0)
		posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
	pid_t pid;
	int error = posix_spawn(&pid, argv[0], &actions, NULL, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (error != 0)
		throw std::runtime_error("cannot start " + arguments[0]);
	return pid;
}

}	// namespace

int
RunProgram(const std::vector<std::string>& arguments, std::string* output)
{
	int pipeFds[2];
	if (pipe2(pipeFds, O_CLOEXEC) != 0)
		throw std::runtime_error("no pipe");
	pid_t pid = Spawn(arguments, pipeFds[1]);
	// The parent must drop its write end, or read() below would never see end of file.
	close(pipeFds[1]);
	output->clear();
	char buffer[256];
	ssize_t count;
	// Output is drained before waiting; a child that fills the pipe would otherwise block and
	// never exit.
	while ((count = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
		output->append(buffer, (size_t)count);
	close(pipeFds[0]);
	int status;
	while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
		;
	// A program ended by a signal has no exit status and gives -1.
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t
StartProgram(const std::vector<std::string>& arguments)
{
	return Spawn(arguments, -1);
}

void
StopProgram(pid_t pid)
{
	// Waiting after the signal reaps the child, so no zombie stays behind.
	kill(pid, SIGTERM);
	int status;
	while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
		;
}
