// Drawing plan lines through the dual-mode line primitive into a 1600 x 1200 window image; lines per second.
#include <benchmark/benchmark.h>

#include <QImage>
#include <vector>

#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "platform/gdiimage.h"
#include "shell/globals.h"

namespace {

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
  for (int i = 0; i < 20000; ++i) pts.emplace_back(std::rand() % 12000 / 10.0, std::rand() % 12000 / 10.0);
  long lines = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) drawLine(dc, pts[2 * i], pts[2 * i + 1]);
    lines += 10000;
    benchmark::ClobberMemory();
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  conv = nullptr;
  DeleteDC(dc);
}
BENCHMARK(BM_DrawPlanLines)->Unit(benchmark::kMillisecond);

}  // namespace
