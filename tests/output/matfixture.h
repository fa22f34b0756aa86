#pragma once
// A current plan that owns a materials list, and the list's lines as text to compare with
// figures worked out by hand.
#include <algorithm>
#include <string>
#include <vector>

#include "../plan/planfixture.h"
#include "geometry/heapcheck.h"
#include "output/materiallist.h"

struct matFixture : planFixture {
  materialList* list = nullptr;

  matFixture() {
    list = cHeapNew(new materialList, 21);
    list->owner = &p;
    p.matList = list;
  }

  // One line per record with a count: "category|size|item|count|unit", sorted.
  std::vector<std::string> lines(int only = -1) const {
    std::vector<std::string> out;
    for (int c = 0; c < kMatCategories; ++c) {
      if (only >= 0 && c != only) continue;
      for (int i = 0;; ++i) {
        const matRecord* r = list->record(c, i);
        if (!r) break;
        if (r->count <= 0) continue;
        std::string u;
        if (r->unit[0] > 2) u += r->unit[0];
        if (r->unit[0] == unitInches) u = "in*";
        if (r->unit[0] == unitCubicFeet) u = "cf*";
        if (r->unit[0] > 2 && r->unit[1]) u += r->unit[1];
        out.push_back(std::to_string(c) + "|" + r->sizeText + "|" + r->itemText + "|" + std::to_string(r->count) +
                      "|" + u);
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // The count of the record of this category and size text (and item text when given); 0 when none.
  int count(int c, const std::string& size, const std::string& item = std::string()) const {
    for (int i = 0;; ++i) {
      const matRecord* r = list->record(c, i);
      if (!r) return 0;
      if (r->count > 0 && size == r->sizeText && (item.empty() || item == r->itemText)) return r->count;
    }
  }
};
