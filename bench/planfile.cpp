// Saving and opening a plan of a 40 x 40 grid of rooms: milliseconds per save or open and the
// bytes moved per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "geometry/devtrans.h"
#include "gridplan.h"
#include "plan/room.h"
#include "shell/globals.h"
#include "shell/planfile.h"

namespace {

struct gridFile {
  plan p{200, 60, 20, 20};
  std::string path;
  gridFile(int n) {
    masterPlan* saved = cPlan;
    cPlan = &p;
    p.setMin();
    gridBench::buildGrid(p, n);
    p.updateRooms(1);
    path = (std::filesystem::temp_directory_path() / ("vandotes-bench-" + std::to_string(::getpid()) + ".PL1")).string();
    savePlanFile(p, path, 0, false);
    cPlan = saved;
  }
  ~gridFile() {
    cPlan = &p;
    p.clear();
    cPlan = nullptr;
    std::filesystem::remove(path);
  }
  std::size_t size() const { return std::filesystem::file_size(path); }
};

void BM_SaveGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  masterPlan* saved = cPlan;
  cPlan = &g.p;
  for (auto _ : state) benchmark::DoNotOptimize(savePlanFile(g.p, g.path, 0, false));
  cPlan = saved;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
  state.counters["rooms"] = g.p.roomList.numNodes();
}

void BM_OpenGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    devTrans view(300, 400, 300, 400);
    plan* q = readPlanFile(g.path, &view, nullptr, 0);
    benchmark::DoNotOptimize(q);
    state.PauseTiming();
    masterPlan* saved = cPlan;
    cPlan = q;
    delete q;
    cPlan = saved;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
}

}  // namespace

BENCHMARK(BM_SaveGrid)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGrid)->Arg(40)->Unit(benchmark::kMillisecond);

