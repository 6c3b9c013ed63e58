#ifndef BENCH_ECHO_BASELINE_H
#define BENCH_ECHO_BASELINE_H

#include <string>
#include <vector>

// What the round-trip benchmarks share: a clock, the report line, and the
// floor every message round trip between two processes stands on, a bare
// echo over a Unix stream socket.
namespace bench {

double NowMicroseconds();

// Sorts the times and prints their median and 99th percentile.
void PrintRoundTrips(const char* what, std::vector<double>& times);

// Round trips of `frame` to a forked child that echoes it back, after
// `warmUp` untimed ones. Call it before the process starts any thread.
std::vector<double> BareEcho(const std::string& frame, int warmUp, int roundTrips);
// The same, printed as the bare echo of a frame of that size.
void PrintBareEcho(const std::string& frame, int warmUp, int roundTrips);

}	// namespace bench

#endif
