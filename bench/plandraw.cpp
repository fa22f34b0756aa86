// A full plan repaint: a 40 x 40 grid of rooms with a dimension line along every row, drawn into a 1600 x 1200 window image; ms per frame.
#include <benchmark/benchmark.h>

#include <QImage>

#include "geometry/devtrans.h"
#include "gridplan.h"
#include "plan/dimenline.h"
#include "plan/room.h"
#include "platform/gdiimage.h"
#include "shell/globals.h"
#include "shell/windarray.h"

namespace {

void BM_DrawWholePlan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  plan p(2000, 60, 2000, 20);
  masterPlan* savedPlan = cPlan;
  windArray* savedA = wA;
  windArray* savedP = wAp;
  genTrans* savedConv = conv;
  windArray win[kWindowSlots];
  wA = win;
  wAp = &win[0];
  cPlan = &p;
  p.setMin();
  gridBench::buildGrid(p, n);
  p.updateRooms(1);
  const double side = n * gridBench::kRoom;
  for (int j = 0; j < n; ++j) {
    const double y = (j + 0.5) * gridBench::kRoom;
    new dimenLine(location(-10.0, y), location(side + 10, y), p.manualReach, 1, 0);
  }
  QImage img(1600, 1200, QImage::Format_RGB32);
  HDC dc = plat::createImageDC(&img);
  devTrans view(1600, 1200, side + 100, side + 100);
  view.translate(20, 1180);
  conv = &view;
  win[0].conv = &view;
  win[0].mPlan = &p;
  win[0].kind = 1;
  win[0].displayed = 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x80 | 0x100 | 0x200;
  std::copy(std::begin(p.kindColors), std::end(p.kindColors), win[0].colorIndex);
  RECT rc{0, 0, 1600, 1200};
  int stage = 0;
  for (auto _ : state) {
    img.fill(0xFFFFFFFFu);
    p.drawPlan(dc, rc, stage, 0);
  }
  state.counters["marks"] = static_cast<double>(static_cast<dimenLine*>(p.dimenList.at(0))->numMarks);
  DeleteDC(dc);
  p.clear();
  conv = savedConv;
  wA = savedA;
  wAp = savedP;
  cPlan = savedPlan;
}
BENCHMARK(BM_DrawWholePlan)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
