#ifndef DRAVELL_PROCESS_H
#define DRAVELL_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

// One run of the installed Dravell (/boot/apps/Dravell/Dravell of
// $BOOT_ROOT) with the given arguments; what it writes goes to files the
// test reads. Ended (SIGTERM, then SIGKILL) with the object if it still
// runs.
class DravellProcess {
public:
	explicit DravellProcess(const std::vector<std::string>& arguments = {});
	~DravellProcess();

	DravellProcess(const DravellProcess&) = delete;
	DravellProcess& operator=(const DravellProcess&) = delete;

	bool Started() const { return fPid > 0 || fExited; }
	bool Running();
	// Waits some seconds for the program to end by itself; its exit status
	// (as waitpid gives it), -1 when it goes on running.
	int Wait();
	void Stop();

	std::string Output() const;
	std::string Errors() const;

private:
	pid_t fPid;
	bool fExited;
	int fStatus;
	std::string fOutputPath;
	std::string fErrorsPath;
};

#endif
