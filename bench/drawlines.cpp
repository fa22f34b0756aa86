// The same 10,000 plan lines into a 1600 x 1200 window image three ways in one run: through the
// program's drawLine, through QPainter (one-pixel pen, no antialiasing) and through a plain
// stepping loop into a raw buffer. Counters: lines per second of each and the program's time as a
// multiple of the other two (below 1 is faster).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "platform/gdiimage.h"
#include "shell/globals.h"

namespace {

constexpr int kLines = 10000;

// The textbook loop: no clipping (every line lies in the image), a store per pixel.
void plainLine(std::uint32_t* bits, int stride, int x0, int y0, int x1, int y1, std::uint32_t c) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  for (int i = std::max(dx, dy); i > 0; --i) {
    bits[y0 * stride + x0] = c;
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x0 += sx;
    if (e2 < dx) err += dx, y0 += sy;
  }
}

void BM_DrawPlanLines(benchmark::State& state) {
  QImage img(1600, 1200, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  HDC dc = plat::createImageDC(&img);
  // A 100-foot square plan filling the window; lines of every direction and length in it.
  devTrans view(1600, 1200, 1200, 1200);
  view.translate(200, 1200);
  conv = &view;
  std::vector<location> pts;
  std::srand(7);
  for (int i = 0; i < 2 * kLines; ++i) pts.emplace_back(std::rand() % 12000 / 10.0, std::rand() % 12000 / 10.0);
  // The device ends drawLine arrives at, for the other two.
  std::vector<tagRECT> dev(kLines);
  for (int i = 0; i < kLines; ++i) noJags(pts[2 * i], pts[2 * i + 1], dev[i]);

  using clock = std::chrono::steady_clock;
  double ours = 0, painter = 0, plain = 0;
  long lines = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    for (int i = 0; i < kLines; ++i) drawLine(dc, pts[2 * i], pts[2 * i + 1]);
    benchmark::ClobberMemory();
    auto t1 = clock::now();
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(Qt::black, 0));
      for (const tagRECT& r : dev) p.drawLine(r.left, r.top, r.right, r.bottom);
    }
    benchmark::ClobberMemory();
    auto t2 = clock::now();
    auto* bits = reinterpret_cast<std::uint32_t*>(img.bits());
    const int stride = img.bytesPerLine() / 4;
    for (const tagRECT& r : dev) plainLine(bits, stride, r.left, r.top, r.right, r.bottom, 0xFF000000u);
    benchmark::ClobberMemory();
    auto t3 = clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    painter += std::chrono::duration<double>(t2 - t1).count();
    plain += std::chrono::duration<double>(t3 - t2).count();
    lines += kLines;
  }
  state.counters["drawLine lines/s"] = lines / ours;
  state.counters["QPainter lines/s"] = lines / painter;
  state.counters["loop lines/s"] = lines / plain;
  state.counters["drawLine/loop"] = ours / plain;
  state.counters["drawLine/QPainter"] = ours / painter;
  conv = nullptr;
  DeleteDC(dc);
}
BENCHMARK(BM_DrawPlanLines)->Unit(benchmark::kMillisecond);

}  // namespace
