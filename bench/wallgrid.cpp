// Building a plan of an N x N grid of rooms stroke by stroke, as the wall tool does; time per stroke,
// and in one run the time per stroke of the 40 x 40 grid as a multiple of the 5 x 5 grid's.
#include <benchmark/benchmark.h>

#include <chrono>

#include "gridplan.h"
#include "shell/globals.h"

namespace {

using gridBench::buildGrid;

void BM_GridOfRooms(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long strokes = 0;
  for (auto _ : state) {
    plan p(200, 60, 20, 20);
    masterPlan* saved = cPlan;
    cPlan = &p;
    p.setMin();
    strokes += buildGrid(p, n);
    benchmark::DoNotOptimize(p.wallList.get());
    state.counters["walls"] = p.wallList.numNodes();
    state.PauseTiming();
    p.clear();
    cPlan = saved;
    state.ResumeTiming();
  }
  state.counters["stroke"] = benchmark::Counter(static_cast<double>(strokes),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Microseconds per stroke of building an n x n grid once.
double strokeTime(int n) {
  plan p(200, 60, 20, 20);
  masterPlan* saved = cPlan;
  cPlan = &p;
  p.setMin();
  const auto t0 = std::chrono::steady_clock::now();
  const int strokes = buildGrid(p, n);
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  p.clear();
  cPlan = saved;
  return us / strokes;
}

void BM_StrokeGrowth(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) small += strokeTime(5) / 20;
    large += strokeTime(40);
  }
  state.counters["us/stroke 5x5"] = small / state.iterations();
  state.counters["us/stroke 40x40"] = large / state.iterations();
  state.counters["40x40/5x5"] = large / small;
}

}  // namespace

BENCHMARK(BM_StrokeGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridOfRooms)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

