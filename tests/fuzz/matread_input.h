#pragma once
// Feeds bytes to the materials file reader as the materials file of a plan, then uses the list
// as the materials window and the export do; shared by the fuzz target and the replay of its
// corpus in the output tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "geometry/heapcheck.h"
#include "output/materiallist.h"

// The material records read (counts of 0 and less included), -1 when the file was refused.
// Aborts when a refused file left records behind, or when the list read does not read back
// from the file it saves as.
inline int readMatBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string plan = "/tmp/vandotes-matread-" + std::to_string(::getpid()) + ".PL1";
  static const std::string file = matFileName(plan);
  if (!putFuzzBytes(file, data, size)) return 0;
  auto* list = cHeapNew(new materialList, 21);
  int got = -1;
  if (list->matRead(plan)) {
    got = 0;
    int withCount = 0;
    for (int c = 0; c < kMatCategories; ++c)
      for (int i = 0; const matRecord* r = list->record(c, i); ++i) {
        ++got;
        if (r->count > 0) ++withCount;
      }
    (void)list->exportText();
    // A build adds to what was read: one more of the first material with a count.
    for (int c = 0; c < kMatCategories; ++c) {
      const matRecord* r = list->record(c, 0);
      if (!r || r->count <= 0) continue;
      int before = 0;
      const matRecord copy = *r;
      list->matLookup(copy, c, before, 1);
      break;
    }
    // What the list saves reads back with every record that has a count.
    const std::vector<std::uint8_t> saved = list->fileImage();
    if (!putFuzzBytes(file, saved.data(), saved.size())) __builtin_trap();
    auto* again = cHeapNew(new materialList, 21);
    if (!again->matRead(plan)) __builtin_trap();
    int back = 0;
    for (int c = 0; c < kMatCategories; ++c)
      for (int i = 0; const matRecord* r = again->record(c, i); ++i)
        if (r->count > 0) ++back;
    if (back < withCount) __builtin_trap();
    cHeapDelete(again);
  } else {
    for (const auto& c : list->categories)
      if (c.capacity != 0 || c.records) __builtin_trap();
  }
  cHeapDelete(list);
  std::remove(file.c_str());
  return got;
}
