#ifndef TEST_CLIENT_PROCESS_H
#define TEST_CLIENT_PROCESS_H

#include <sys/types.h>

#include <string>

// The test client program (TestClient.cpp) in a process of its own,
// driven one command line at a time.
class TestClientProcess {
public:
	TestClientProcess();
	~TestClientProcess();

	TestClientProcess(const TestClientProcess&) = delete;
	TestClientProcess& operator=(const TestClientProcess&) = delete;

	// Sends one command and returns the answer line ("" when the client
	// has gone).
	std::string Ask(const std::string& command);
	// Ends the client at once, as a crash would, and waits for it.
	void Kill();

	pid_t Pid() const { return fPid; }

private:
	pid_t fPid;
	int fInput;
	int fOutput;
	std::string fPending;
};

#endif
