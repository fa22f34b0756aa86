// Saving and opening a plan of an N x N grid of rooms: milliseconds per save or open and the
// bytes moved per second, and in the same run a plain read/write copy of the same file, with the
// save's and the open's time as a multiple of the copy's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "geometry/devtrans.h"
#include "geometry/pictio.h"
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

// The file read whole and written to another in 64 KB blocks: the least a save or open could take.
void copyFile(const std::string& from, const std::string& to) {
  static std::vector<char> block(65536);
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  for (ssize_t n; in >= 0 && out >= 0 && (n = ::read(in, block.data(), block.size())) > 0;)
    if (::write(out, block.data(), static_cast<std::size_t>(n)) != n) break;
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
}

using benchClock = std::chrono::steady_clock;
double since(benchClock::time_point t) { return std::chrono::duration<double, std::milli>(benchClock::now() - t).count(); }

void BM_SaveGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  masterPlan* saved = cPlan;
  cPlan = &g.p;
  const std::string copy = g.path + ".copy", bare = g.path + ".stream";
  double save = 0, copying = 0, stream = 0;
  for (auto _ : state) {
    auto t0 = benchClock::now();
    benchmark::DoNotOptimize(savePlanFile(g.p, g.path, 0, false));
    save += since(t0);
    // The record stream alone, without the temporary name, the syncs and the rename around it.
    t0 = benchClock::now();
    {
      pictIO io;
      if (io.open(bare.c_str(), 4, 0) >= 0) {
        benchmark::DoNotOptimize(g.p.planSave(io, 0));
        io.close();
      }
    }
    stream += since(t0);
    t0 = benchClock::now();
    copyFile(g.path, copy);
    copying += since(t0);
  }
  std::filesystem::remove(copy);
  std::filesystem::remove(bare);
  state.counters["ms/save"] = save / state.iterations();
  state.counters["ms/stream"] = stream / state.iterations();
  state.counters["stream/copy"] = stream / copying;
  state.counters["ms/copy"] = copying / state.iterations();
  state.counters["save/copy"] = save / copying;
  cPlan = saved;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
  state.counters["rooms"] = g.p.roomList.numNodes();
}

void BM_OpenGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  const std::string copy = g.path + ".copy";
  double open = 0, copying = 0;
  for (auto _ : state) {
    devTrans view(300, 400, 300, 400);
    auto t0 = benchClock::now();
    plan* q = readPlanFile(g.path, &view, nullptr, 0);
    benchmark::DoNotOptimize(q);
    open += since(t0);
    state.PauseTiming();
    masterPlan* saved = cPlan;
    cPlan = q;
    delete q;
    cPlan = saved;
    state.ResumeTiming();
    t0 = benchClock::now();
    copyFile(g.path, copy);
    copying += since(t0);
  }
  std::filesystem::remove(copy);
  state.counters["ms/open"] = open / state.iterations();
  state.counters["ms/copy"] = copying / state.iterations();
  state.counters["open/copy"] = open / copying;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
}

}  // namespace

BENCHMARK(BM_SaveGrid)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGrid)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

