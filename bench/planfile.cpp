// Saving and opening a plan of an N x N grid of rooms: milliseconds per save or open and the
// bytes moved per second, and in the same run a plain read/write copy of the same file, with the
// save's and the open's time as a multiple of the copy's.
//
// A save is crash-safe: its temporary file is synced before it is renamed over the plan, and the
// folder after. Those syncs wait for the disk, which no amount of work saved can shorten, so the
// whole save is held against a copy made as safely (a new file synced, renamed over the target,
// the folder synced), and also reported without the time of its syncs against the plain copy.
// The record stream alone is measured in a loop of its own, without syncs: whatever comes right
// after a sync waits on the disk's work for it, which would be charged to the stream.
//
// The zeroing of the records' fixed heads, which the stream does for every record, is timed beside
// the memset it stands in for.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "geometry/devtrans.h"
#include "geometry/pictio.h"
#include "gridplan.h"
#include "plan/curvewall.h"
#include "plan/room.h"
#include "plan/vertex.h"
#include "plan/wall.h"
#include "shell/globals.h"
#include "shell/planfile.h"
#include "shell/recordzero.h"

namespace {

// The plan is saved in a folder of its own, as plans are kept: the save looks through its folder
// for what dead saves left, and a shared temporary folder holds many files of other programs.
struct gridFile {
  plan p{200, 60, 20, 20};
  std::filesystem::path dir;
  std::string path;
  gridFile(int n) {
    masterPlan* saved = cPlan;
    cPlan = &p;
    p.setMin();
    gridBench::buildGrid(p, n);
    p.updateRooms(1);
    dir = std::filesystem::temp_directory_path() / ("vandotes-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "GRID.PL1").string();
    savePlanFile(p, path, 0, false);
    cPlan = saved;
  }
  ~gridFile() {
    cPlan = &p;
    p.clear();
    cPlan = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::size_t size() const { return std::filesystem::file_size(path); }
};

// The file read whole and written to another in blocks of 64 KB, or of `block` bytes: the least a
// save or open could take. The caller removes the target first, untimed, for a copy into a new
// file, as a save writes a new file too; a copy over the last one (`over`) is cut short and written
// again, which some file systems push to the disk early, and freeing the old blocks is in its
// time, as it is in a save's rename. `synced`: the copy is made as a save makes its file, under a
// temporary name synced and renamed over the target, the folder synced.
void copyFile(const std::string& from, const std::string& to, bool synced = false, std::size_t block = 65536) {
  static std::vector<char> buffer;
  if (buffer.size() < block) buffer.resize(block);
  const std::string target = synced ? to + ".tmp" : to;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  for (ssize_t n; in >= 0 && out >= 0 && (n = ::read(in, buffer.data(), block)) > 0;)
    if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) break;
  if (synced && out >= 0) ::fsync(out);
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  if (!synced) return;
  ::rename(target.c_str(), to.c_str());
  const std::string dir = std::filesystem::path(to).parent_path().string();
  const int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

using benchClock = std::chrono::steady_clock;
double since(benchClock::time_point t) { return std::chrono::duration<double, std::milli>(benchClock::now() - t).count(); }

// Medians of the iterations: the disk and the other programs on a shared machine make single
// runs of the syncs and copies vary several times over.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void BM_SaveGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  masterPlan* saved = cPlan;
  cPlan = &g.p;
  const std::string copy = g.path + ".copy", fresh = g.path + ".fresh", safeCopy = g.path + ".safecopy";
  std::vector<double> save, unsynced, syncs, copying, safeCopying, overCopying;
  for (auto _ : state) {
    auto t0 = benchClock::now();
    benchmark::DoNotOptimize(savePlanFile(g.p, g.path, 0, false));
    save.push_back(since(t0));
    syncs.push_back(lastSaveSyncMillis());
    unsynced.push_back(save.back() - syncs.back());
    ::unlink(fresh.c_str());
    t0 = benchClock::now();
    copyFile(g.path, fresh);
    copying.push_back(since(t0));
    ::unlink((safeCopy + ".tmp").c_str());
    t0 = benchClock::now();
    copyFile(g.path, safeCopy, true);
    safeCopying.push_back(since(t0));
    t0 = benchClock::now();
    copyFile(g.path, copy);
    overCopying.push_back(since(t0));
  }
  for (const std::string& f : {copy, fresh, safeCopy}) std::filesystem::remove(f);
  const double sv = median(save), un = median(unsynced), cp = median(copying), sc = median(safeCopying),
               oc = median(overCopying);
  state.counters["ms/save"] = sv;
  state.counters["ms/save syncs"] = median(syncs);
  state.counters["ms/save-syncs"] = un;
  state.counters["ms/copy"] = cp;
  state.counters["ms/synced copy"] = sc;
  state.counters["ms/copy over"] = oc;
  state.counters["save/synced copy"] = sv / sc;
  state.counters["(save-syncs)/copy"] = un / cp;
  state.counters["save/copy"] = sv / cp;
  state.counters["save/copy over"] = sv / oc;
  cPlan = saved;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
  state.counters["rooms"] = g.p.roomList.numNodes();
}

// The record stream of a plan alone, without the temporary name, the syncs and the rename around
// it, against the plain copy in the same loop: into a new file, as a save writes its temporary
// file and as the copy writes, and again over the file of the last round, as the copy over it
// does. The copy is made in 64 KB blocks and again in blocks of the size the stream writes in
// (`copy big`), so that the stream's larger writes are held against a copy that makes them too.
void streamAgainstCopy(benchmark::State& state, plan& p, const std::string& path) {
  const std::string bare = path + ".stream", fresh = path + ".fresh", big = path + ".big";
  std::vector<double> stream, streamOver, copying, copyingBig, overCopying;
  const auto streamTo = [&](const std::string& to) {
    const auto start = benchClock::now();
    pictIO io;
    if (io.open(to.c_str(), 4, 0) >= 0) {
      benchmark::DoNotOptimize(p.planSave(io, 0));
      io.close();
    }
    return since(start);
  };
  const auto copyTo = [&](const std::string& to, std::size_t block) {
    const auto start = benchClock::now();
    copyFile(path, to, false, block);
    return since(start);
  };
  for (auto _ : state) {
    ::unlink(bare.c_str());
    stream.push_back(streamTo(bare));
    ::unlink(fresh.c_str());
    copying.push_back(copyTo(fresh, 65536));
    ::unlink(big.c_str());
    copyingBig.push_back(copyTo(big, pictIO::kWriteBlock));
    streamOver.push_back(streamTo(bare));
    overCopying.push_back(copyTo(fresh, 65536));
  }
  for (const std::string& f : {bare, fresh, big}) std::filesystem::remove(f);
  const double st = median(stream), cp = median(copying), cb = median(copyingBig), so = median(streamOver),
               oc = median(overCopying);
  state.counters["ms/stream"] = st;
  state.counters["ms/copy"] = cp;
  state.counters["ms/copy big"] = cb;
  state.counters["stream/copy"] = st / cp;
  state.counters["stream/copy big"] = st / cb;
  state.counters["ms/stream over"] = so;
  state.counters["ms/copy over"] = oc;
  state.counters["stream over/copy over"] = so / oc;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

// The plan drawn wall by wall, its walls, rooms and list nodes spread through their pools.
void BM_StreamGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  masterPlan* saved = cPlan;
  cPlan = &g.p;
  streamAgainstCopy(state, g.p, g.path);
  cPlan = saved;
}

// The same plan as opened from its file: an opened plan has its walls, rooms and list nodes laid
// out in the order a save walks them. The gap between the two streams is what the layout of the
// plan in memory costs a save.
void BM_SaveOpenedGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(g.path, &view, nullptr, 0);
  if (!q) {
    state.SkipWithError("the plan could not be opened");
    return;
  }
  masterPlan* saved = cPlan;
  cPlan = q;
  streamAgainstCopy(state, *q, g.path);
  delete q;
  cPlan = saved;
}

void BM_OpenGrid(benchmark::State& state) {
  gridFile g(static_cast<int>(state.range(0)));
  const std::string copy = g.path + ".copy";
  std::vector<double> open, copying;
  for (auto _ : state) {
    devTrans view(300, 400, 300, 400);
    auto t0 = benchClock::now();
    plan* q = readPlanFile(g.path, &view, nullptr, 0);
    benchmark::DoNotOptimize(q);
    open.push_back(since(t0));
    state.PauseTiming();
    masterPlan* saved = cPlan;
    cPlan = q;
    delete q;
    cPlan = saved;
    state.ResumeTiming();
    ::unlink(copy.c_str());
    t0 = benchClock::now();
    copyFile(g.path, copy);
    copying.push_back(since(t0));
  }
  std::filesystem::remove(copy);
  state.counters["ms/open"] = median(open);
  state.counters["ms/copy"] = median(copying);
  state.counters["open/copy"] = median(open) / median(copying);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
}

// The fixed heads of the records a save composes, a block's worth laid one after another as in
// the stream's buffer, zeroed as the save zeroes them and by memset in the same loop. The block
// starts at a different byte each round, as records do.
template <std::size_t Head>
void BM_ZeroRecordHeads(benchmark::State& state) {
  constexpr std::size_t kRecords = 65536 / Head, kRounds = 16;
  std::vector<unsigned char> block(kRecords * Head + 8);
  std::vector<double> fixed, plain;
  std::size_t round = 0;
  const auto zeroAll = [&](auto&& zero) {
    unsigned char* at = block.data() + round++ % 8;
    benchmark::DoNotOptimize(at);
    const auto start = benchClock::now();
    for (std::size_t k = 0; k < kRounds; ++k)
      for (std::size_t r = 0; r < kRecords; ++r) {
        zero(at + r * Head);
        benchmark::ClobberMemory();
      }
    return since(start);
  };
  for (auto _ : state) {
    fixed.push_back(zeroAll([](unsigned char* p) { zeroFixed<Head>(p); }));
    plain.push_back(zeroAll([](unsigned char* p) { std::memset(p, 0, Head); }));
  }
  const double f = median(fixed), m = median(plain), heads = static_cast<double>(kRounds * kRecords);
  state.counters["ns/head zeroFixed"] = f * 1e6 / heads;
  state.counters["ns/head memset"] = m * 1e6 / heads;
  state.counters["zeroFixed/memset"] = f / m;
}

}  // namespace

BENCHMARK(BM_SaveGrid)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamGrid)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOpenedGrid)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGrid)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroRecordHeads<4 + vertex::imageSize>);
BENCHMARK(BM_ZeroRecordHeads<4 + wall::imageSize>);
BENCHMARK(BM_ZeroRecordHeads<4 + curveWall::imageSize>);
BENCHMARK(BM_ZeroRecordHeads<4 + room::imageSize>);
