// Building a plan of an N x N grid of rooms stroke by stroke, as the wall tool does; time per stroke.
#include <benchmark/benchmark.h>

#include "geometry/geometry.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "shell/globals.h"

namespace {

constexpr double kRoom = 144.0;  // a 12-foot room

// Row lines room edge by room edge (each continuing the last), then the cross walls teeing in.
int buildGrid(plan& p, int n) {
  int strokes = 0;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i, ++strokes)
      FormNewWall(nullptr, location(i * kRoom, j * kRoom), location((i + 1) * kRoom, j * kRoom), 1, 3, p.snapDist, 0,
                  nullptr);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j, ++strokes)
      FormNewWall(nullptr, location(i * kRoom, j * kRoom), location(i * kRoom, (j + 1) * kRoom), 2, 3, p.snapDist, 0,
                  nullptr);
  return strokes;
}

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
    state.PauseTiming();
    p.clear();
    cPlan = saved;
    state.ResumeTiming();
  }
  state.counters["stroke"] = benchmark::Counter(static_cast<double>(strokes),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_GridOfRooms)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
