#pragma once
// Feeds bytes to the drawing reader as the drawing file of a print layout, whose boxes hold the
// views put on the page, then follows a zoom of the layout and saves the drawing again; shared by
// the fuzz target and the replay of its corpus in the output tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CADN/picture.h"
#include "fuzzsupport.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "output/metaexport.h"
#include "output/printlayout.h"

// The figures read (the drawing is deleted again), -1 when the file was refused as damaged.
// Aborts when a refused drawing kept figures, or when the drawing read does not read back from
// the file it saves.
inline int readLayoutBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string layout = "/tmp/vandotes-layoutread-" + std::to_string(::getpid()) + ".LA1";
  static const std::string file = picture::cadFileName(layout);
  installOutputTools();
  if (!putFuzzBytes(file, data, size)) return 0;
  bool damaged = false;
  picture* p = picture::cadRead(layout.c_str(), 0, &damaged);
  if (damaged && p->figures.numNodes() != 0) __builtin_trap();
  const int got = damaged ? -1 : p->figures.numNodes();
  if (!damaged) {
    // The layout window zoomed in: every box keeps its printed scale.
    devTrans zoomed(300, 400, 300, 400);
    zoomed.setScale(2, 2);
    alistScan s(p->figures);
    while (lobject* f = s.next()) {
      if (static_cast<cadObjectC*>(f)->which() != cc::layoutBox) continue;
      auto* b = static_cast<layoutBox*>(f);
      b->keepPrintedScale(&zoomed);
      (void)b->shows3D();
    }
    if (picture::cadWrite(p, layout.c_str(), 0x100, false) != 0) __builtin_trap();
    bool again = false;
    picture* q = picture::cadRead(layout.c_str(), 0, &again);
    if (again) __builtin_trap();
    delete q;
  }
  delete p;
  std::remove(file.c_str());
  return got;
}
