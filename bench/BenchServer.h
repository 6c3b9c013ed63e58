#ifndef BENCH_SERVER_H
#define BENCH_SERVER_H

#include <sys/types.h>

#include <string>

namespace bench {

// A desktop server (bin/desktop_server of the build folder) on a boot root
// of its own in a temporary folder, which BOOT_ROOT names from Start() on.
// Start() waits for the server's socket without opening the client link, so
// that the process may still fork. The object ends the server and removes
// the folder.
class BenchServer {
public:
	BenchServer() = default;
	~BenchServer();

	BenchServer(const BenchServer&) = delete;
	BenchServer& operator=(const BenchServer&) = delete;

	// False (after a line on standard error) when it does not come up.
	bool Start();

private:
	std::string fRoot;
	pid_t fPid = -1;
};

}	// namespace bench

#endif
