#ifndef BENCH_CLOCK_H
#define BENCH_CLOCK_H

#include <algorithm>
#include <chrono>
#include <vector>

// The best of `rounds` runs of `work`, in milliseconds: the figure least
// disturbed by the rest of the machine.
template<typename Work>
double
BestMilliseconds(int rounds, Work work)
{
	std::vector<double> times;
	for (int i = 0; i < rounds; i++) {
		auto start = std::chrono::steady_clock::now();
		work();
		auto end = std::chrono::steady_clock::now();
		times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
	}
	return *std::min_element(times.begin(), times.end());
}

#endif
