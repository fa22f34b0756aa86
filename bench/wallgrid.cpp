// Building a plan of an N x N grid of rooms stroke by stroke, as the wall tool does; time per stroke.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(BM_GridOfRooms)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

