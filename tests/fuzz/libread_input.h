#pragma once
// Feeds bytes to the symbol library reader as a library file and walks every level, entry and
// item it lists; the same bytes also go to the reader of library items stored in plans. Shared
// by the fuzz target and the replay of its corpus in the CAD tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "geometry/heapcheck.h"

inline int walkLibLevel(readGroup* g, int level, int& budget) {
  int items = 0;
  bool isItems = false;
  for (int e = 0; e < g->count[level] && budget > 0; ++e, --budget) {
    char text[23];
    long at = 0;
    g->getEntry(level, e, at, text);
    if (level + 1 >= readGroup::kLevels) continue;
    const int n = g->setupNextLevel(level, e, isItems);
    if (isItems) {
      for (int i = 0; i < n; ++i) {
        if (fixtHeader* f = g->storeFixt(level + 1, i, 0)) {
          ++items;
          char pos[11];
          g->getPosition(pos);
          long at2 = 0;
          readLib(g->stream, pos, at2);
          double x0, y0, x1, y1;
          f->drawingBounds(x0, y0, x1, y1);
          f->changeBothDimen();
          cHeapDelete(f);
        }
      }
    } else if (n > 0) {
      items += walkLibLevel(g, level + 1, budget);
    }
  }
  return items;
}

// The items read, or -1 when the bytes are not a library.
inline int readLibBytes(const std::uint8_t* data, std::size_t size) {
  if (size <= 2048)
    if (fixtHeader* f = fixtHeader::fromRecord(data, static_cast<int>(size))) cHeapDelete(f);
  static const std::string file = "/tmp/vandotes-libread-" + std::to_string(::getpid()) + ".LBA";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  readGroup* g = readGroup::create(file.c_str());
  int got = -1;
  if (g) {
    int budget = 2000;
    got = walkLibLevel(g, 0, budget);
    cHeapDelete(g);
  }
  std::remove(file.c_str());
  return got;
}
