// Printing an N x N grid of rooms fitted to a page into a PDF file through a printer context, and
// in the same run the same lines drawn by QPainter as one MoveTo/LineTo path into a QPdfWriter of
// the same page. Counters: ms and bytes of each, and the print's time and size as multiples of the
// painter's (the print should stay within 2x the time and 3x the bytes).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <chrono>
#include <filesystem>
#include <string>

#include "geometry/devtrans.h"
#include "gridplan.h"
#include "platform/gdirecord.h"
#include "platform/printer.h"
#include "shell/globals.h"
#include "shell/windarray.h"

namespace {

constexpr double kPageW = 8.0, kPageH = 10.5;
constexpr int kDpi = 300;

std::size_t fileBytes(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::size_t>(n);
}

void BM_PrintPlanToPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  plan p(2000, 60, 2000, 20);
  windArray win[kWindowSlots];
  const gridBench::keptWindow kept;  // made last, so the globals are back before the plan goes
  gridBench::gridInWindow(p, win, n);
  const double side = n * gridBench::kRoom;
  const int pw = static_cast<int>(kPageW * kDpi), ph = static_cast<int>(kPageH * kDpi);
  // The plan fitted to the page.
  devTrans view(pw, ph, side + 100, side + 100);
  view.translate(pw / 2.0 - view.devOvrLog() * side / 2, ph / 2.0 + view.devOvrLog() * side / 2);
  gridBench::showIn(win, p, &view, 0x1 | 0x4 | 0x20 | 0x80 | 0x100 | 0x200);
  RECT page{0, 0, pw, ph};
  int stage = 0;

  const std::string dir = std::filesystem::temp_directory_path().string();
  const std::string ours = dir + "/bench_print_ours.pdf", theirs = dir + "/bench_print_painter.pdf";
  plat::PrinterDevice d;
  d.name = "Bench PDF";
  d.driver = "PDF";
  d.port = ours;
  d.dpi = kDpi;
  d.widthInches = kPageW;
  d.heightInches = kPageH;
  plat::setTestPrinters(std::vector<plat::PrinterDevice>{d});

  // The lines the plan draws, as device points, for the painter.
  plat::GdiRecorder rec;
  {
    HDC r = plat::createRecordingDC(&rec, pw, ph, DT_RASPRINTER);
    p.drawPlan(r, page, stage, 1);
    DeleteDC(r);
  }
  QPainterPath path;
  for (const plat::GdiCall& c : rec.calls) {
    if (c.op == "MoveTo") path.moveTo(c.args[0] + 0.5, c.args[1] + 0.5);
    if (c.op == "LineTo") path.lineTo(c.args[0] + 0.5, c.args[1] + 0.5);
  }

  auto printOnce = [&]() {
    HDC dc = CreateDC("PDF", "Bench PDF", ours.c_str(), nullptr);
    Escape(dc, STARTDOC, 5, "bench", nullptr);
    p.drawPlan(dc, page, stage, 1);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(dc);
  };
  auto paintOnce = [&]() {
    QPdfWriter w(QString::fromStdString(theirs));
    w.setResolution(kDpi);
    w.setPageSize(QPageSize(QSizeF(kPageW, kPageH), QPageSize::Inch));
    w.setPageMargins(QMarginsF());
    QPainter q(&w);
    q.setPen(QPen(Qt::black, 1));
    q.drawPath(path);
  };
  printOnce();
  paintOnce();

  using clock = std::chrono::steady_clock;
  double tOurs = 0, tTheirs = 0;
  long rounds = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    printOnce();
    auto t1 = clock::now();
    paintOnce();
    auto t2 = clock::now();
    tOurs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    tTheirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++rounds;
  }
  const double bOurs = static_cast<double>(fileBytes(ours)), bTheirs = static_cast<double>(fileBytes(theirs));
  state.counters["print_ms"] = tOurs / rounds;
  state.counters["painter_ms"] = tTheirs / rounds;
  state.counters["time_ratio"] = tOurs / tTheirs;
  state.counters["print_kB"] = bOurs / 1024;
  state.counters["painter_kB"] = bTheirs / 1024;
  state.counters["bytes_ratio"] = bTheirs > 0 ? bOurs / bTheirs : 0;
  state.counters["lines"] = static_cast<double>(rec.named("LineTo").size());
  plat::setTestPrinters(std::nullopt);
  QFile::remove(QString::fromStdString(ours));
  QFile::remove(QString::fromStdString(theirs));
}
BENCHMARK(BM_PrintPlanToPdf)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
