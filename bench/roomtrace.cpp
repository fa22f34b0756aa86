// Tracing every room of an N x N grid of rooms, and tracing again after one wall changed; time per wall.
#include <benchmark/benchmark.h>

#include <cmath>

#include "gridplan.h"
#include "plan/room.h"
#include "shell/globals.h"

namespace {

using gridBench::buildGrid;
using gridBench::kRoom;

void dropRooms(plan& p) {
  alistScan s(p.roomList);
  while (lobject* o = s.next()) delete static_cast<room*>(o);
}

struct gridPlan {
  plan p{200, 60, 20, 20};
  masterPlan* saved = cPlan;
  int stretches = 0;
  explicit gridPlan(int n) {
    cPlan = &p;
    p.setMin();
    stretches = buildGrid(p, n);
  }
  ~gridPlan() {
    p.clear();
    cPlan = saved;
  }
};

void perWall(benchmark::State& state, int stretches) {
  state.counters["wall"] = benchmark::Counter(static_cast<double>(stretches),
                                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TraceAllRooms(benchmark::State& state) {
  gridPlan g(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    g.p.makeAllRooms(nullptr);
    benchmark::DoNotOptimize(g.p.roomList.numNodes());
    state.PauseTiming();
    dropRooms(g.p);
    state.ResumeTiming();
  }
  perWall(state, g.stretches);
}

// One wall in the middle of the grid changes: its rooms are invalid and are found again.
void BM_RetraceAfterOneChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  gridPlan g(n);
  g.p.updateRooms(1);
  wall* mid = nullptr;
  for (int k = 0; k <= g.p.wallArray.lastSlot() && !mid; ++k) {
    wall* w = static_cast<wall*>(g.p.wallArray.at(k));
    if (w && w->getAngle() == 2 && std::abs(w->location::x - (n / 2) * kRoom) < 1) mid = w;
  }
  for (auto _ : state) {
    mid->invalidateRoom();
    g.p.updateRooms(0);
  }
  perWall(state, g.stretches);
}

}  // namespace

BENCHMARK(BM_TraceAllRooms)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetraceAfterOneChange)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

