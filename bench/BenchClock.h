#ifndef BENCH_CLOCK_H
#define BENCH_CLOCK_H

#include <algorithm>
#include <chrono>
#include <vector>

// How long one run of `work` takes, in milliseconds.
template<typename Work>
double
Milliseconds(Work work)
{
	auto start = std::chrono::steady_clock::now();
	work();
	auto end = std::chrono::steady_clock::now();
	return std::chrono::duration<double, std::milli>(end - start).count();
}

// The times of `rounds` runs of `work`, in milliseconds, fastest first.
template<typename Work>
std::vector<double>
SortedMilliseconds(int rounds, Work work)
{
	std::vector<double> times;
	for (int i = 0; i < rounds; i++)
		times.push_back(Milliseconds(work));
	std::sort(times.begin(), times.end());
	return times;
}

// The median of `rounds` runs of `work`, in milliseconds.
template<typename Work>
double
MedianMilliseconds(int rounds, Work work)
{
	std::vector<double> times = SortedMilliseconds(rounds, work);
	return times[times.size() / 2];
}

// The best of `rounds` runs of `work`, in milliseconds: the figure least
// disturbed by the rest of the machine.
template<typename Work>
double
BestMilliseconds(int rounds, Work work)
{
	return SortedMilliseconds(rounds, work).front();
}

#endif
