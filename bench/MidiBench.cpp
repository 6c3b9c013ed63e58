// What the about window's music costs: the CPU time to synthesize one
// second of the tune, and the time to make a synthesizer ready, SoundFont
// included.
#include <vector>

#include <SynthAccess.h>
#include <SynthEngine.h>

#include <benchmark/benchmark.h>

#include "StarTune.h"

using kit::SynthEngine;

namespace {

void
RenderOneSecond(benchmark::State& state)
{
	SynthEngine engine;
	if (engine.Load(StarTune::Build()) != B_OK) {
		state.SkipWithError("no SoundFont");
		return;
	}
	engine.SetLooping(true);
	engine.Start();
	std::vector<int16> buffer(SynthEngine::kSampleRate * SynthEngine::kChannelCount);
	for (auto _ : state) {
		engine.Render(buffer.data(), SynthEngine::kSampleRate);
		benchmark::DoNotOptimize(buffer.data());
	}
}
// Each iteration is one second of sound: its CPU time in milliseconds, over
// ten, is the share of one core in percent.
BENCHMARK(RenderOneSecond)->Unit(benchmark::kMillisecond)->MinTime(3);

void
LoadWithSoundFont(benchmark::State& state)
{
	std::vector<uint8> song = StarTune::Build();
	for (auto _ : state) {
		SynthEngine engine;
		if (engine.Load(song) != B_OK) {
			state.SkipWithError("no SoundFont");
			return;
		}
	}
}
BENCHMARK(LoadWithSoundFont)->Unit(benchmark::kMillisecond);

}	// namespace

BENCHMARK_MAIN();
