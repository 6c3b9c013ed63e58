/*
 * Lets the tool tests start a program and collect its exit status and error output, and write the
 * PNG and plain files it reads.
 */
#include "ToolRun.h"

#include "TempBootRoot.h"

#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

extern char** environ;

// arguments[0] must be a path, as posix_spawn does not search PATH. status stays -1 if the program
// is killed by a signal.
ToolResult
RunTool(const std::vector<std::string>& arguments)
{
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(NULL);

	int pipeEnds[2];
	if (pipe(pipeEnds) != 0)
		throw std::runtime_error("pipe");
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
	posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
	pid_t pid;
	int spawned = posix_spawn(&pid, argv[0], &actions, NULL, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	// The parent's copy of the write end has to go, or read would never see the end of the pipe
	// and the loop would hang.
	close(pipeEnds[1]);
	if (spawned != 0) {
		close(pipeEnds[0]);
		throw std::runtime_error("cannot run " + arguments[0]);
	}
	ToolResult result{-1, std::string()};
	char buffer[4096];
	ssize_t count;
	while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
		result.errors.append(buffer, (size_t)count);
	close(pipeEnds[0]);
	int status;
	// Waiting comes after the reading: a child that filled the pipe would otherwise block for
	// ever.
	waitpid(pid, &status, 0);
	if (WIFEXITED(status))
		result.status = WEXITSTATUS(status);
	return result;
}

std::string
ToolPath(const char* name)
{
	return BuildDir() + "/bin/" + name;
}

void
WriteTestPng(const std::string& path, int width, int height,
	const std::vector<unsigned char>& rgba)
{
	png_image image = {};
	image.version = PNG_IMAGE_VERSION;
	image.width = (png_uint_32)width;
	image.height = (png_uint_32)height;
	image.format = PNG_FORMAT_RGBA;
	if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, NULL))
		throw std::runtime_error("cannot write " + path);
}

void
WriteHostFile(const std::string& path, const std::string& content)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << content;
}
