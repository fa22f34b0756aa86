// A full plan repaint: an N x N grid of rooms with a dimension line along every row, drawn into a
// 1600 x 1200 window image, and in the same run the same frame with the dimension lines hidden.
// Counters: ms per frame of each, their ratio, and the heap allocations of each repeated frame.
// The dimension numbers' own cost is measured too, by blitting the frame's glyphs again from the
// strip they come from: the frame less that is the frame without dimension text.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "geometry/fontclass.h"
#include "platform/gdirecord.h"

#include "geometry/devtrans.h"
#include "gridplan.h"
#include "plan/dimenline.h"
#include "plan/room.h"
#include "platform/gdiimage.h"
#include "shell/globals.h"
#include "shell/windarray.h"

// Every allocation of the program counted, so a frame's can be read off.
namespace {
long allocations = 0;
}
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return ++allocations, std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return ++allocations, std::malloc(n ? n : 1); }

namespace {

void BM_DrawWholePlan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  plan p(2000, 60, 2000, 20);
  windArray win[kWindowSlots];
  const gridBench::keptWindow kept;  // made last, so the globals are back before the plan goes
  gridBench::gridInWindow(p, win, n);
  const double side = n * gridBench::kRoom;
  for (int j = 0; j < n; ++j) {
    const double y = (j + 0.5) * gridBench::kRoom;
    new dimenLine(location(-10.0, y), location(side + 10, y), p.manualReach, 1, 0);
  }
  QImage img(1600, 1200, QImage::Format_RGB32);
  HDC dc = plat::createImageDC(&img);
  devTrans view(1600, 1200, side + 100, side + 100);
  view.translate(20, 1180);
  gridBench::showIn(win, p, &view, 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x80 | 0x100 | 0x200);
  RECT rc{0, 0, 1600, 1200};
  int stage = 0;
  const unsigned all = win[0].displayed, noDimensions = all & ~dimenShowFlag(1);
  using clock = std::chrono::steady_clock;
  double with = 0, without = 0;
  long allocsWith = 0, allocsWithout = 0, frames = 0;
  // One frame of each first, so what a first frame makes once (fonts, glyph strips) is not counted.
  plat::GdiRecorder rec;
  plat::attachRecorder(dc, &rec);
  p.drawPlan(dc, rc, stage, 0);
  plat::attachRecorder(dc, nullptr);
  const std::vector<plat::GdiCall> glyphs = rec.named("BitBlt");
  HDC strip = fontclass::cacheEntry(0).stripDC;
  win[0].displayed = noDimensions;
  p.drawPlan(dc, rc, stage, 0);
  double text = 0;
  for (auto _ : state) {
    win[0].displayed = all;
    img.fill(0xFFFFFFFFu);
    long a0 = allocations;
    auto t0 = clock::now();
    p.drawPlan(dc, rc, stage, 0);
    auto t1 = clock::now();
    allocsWith += allocations - a0;
    win[0].displayed = noDimensions;
    img.fill(0xFFFFFFFFu);
    a0 = allocations;
    auto t2 = clock::now();
    p.drawPlan(dc, rc, stage, 0);
    auto t3 = clock::now();
    allocsWithout += allocations - a0;
    auto t4 = clock::now();
    if (strip)
      for (const plat::GdiCall& g : glyphs)
        BitBlt(dc, g.args[0], g.args[1], g.args[2], g.args[3], strip, g.args[4], g.args[5], g.args[6]);
    text += std::chrono::duration<double, std::milli>(clock::now() - t4).count();
    with += std::chrono::duration<double, std::milli>(t1 - t0).count();
    without += std::chrono::duration<double, std::milli>(t3 - t2).count();
    ++frames;
  }
  win[0].displayed = all;
  state.counters["ms/frame"] = with / frames;
  state.counters["ms/frame no dimensions"] = without / frames;
  state.counters["frame/no dimensions"] = with / without;
  state.counters["ms/frame of dimension text"] = text / frames;
  state.counters["frame/frame less text"] = with / (with - text);
  state.counters["allocs/frame"] = static_cast<double>(allocsWith) / frames;
  state.counters["allocs/frame no dimensions"] = static_cast<double>(allocsWithout) / frames;
  state.counters["marks"] = static_cast<double>(static_cast<dimenLine*>(p.dimenList.at(0))->numMarks);
  DeleteDC(dc);
  p.clear();
}
BENCHMARK(BM_DrawWholePlan)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
