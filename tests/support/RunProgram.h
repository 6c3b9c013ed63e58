#ifndef TEST_RUN_PROGRAM_H
#define TEST_RUN_PROGRAM_H

#include <sys/types.h>

#include <string>
#include <vector>

struct RunResult {
	int exitCode;	// -1 when the program could not run or was killed
	std::string output;
	std::string errors;
};

// Runs a program (argv[0] is its host path) with this process's environment
// and collects what it writes.
RunResult RunProgram(const std::vector<std::string>& argv);

// Starts a program (argv[0] is its host path) with this process's
// environment, its standard error appended to the file at `logPath` and,
// with `quiet`, its standard output thrown away. Its process id, -1 when it
// could not start.
pid_t StartProgram(const std::vector<std::string>& argv, const std::string& logPath, bool quiet);

#endif
