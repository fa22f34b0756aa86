#pragma once
// A current plan with walls and cabinets, for the placement tool, the front editor and the
// cabinet dialogs.
#include <cmath>
#include <vector>

#include "../plan/planfixture.h"
#include "CADN/fixtheader.h"
#include "cabinets/cabfront.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "plan/planalloc.h"

struct cabToolFixture : planFixture {
  cabToolFixture() {
    if (!p.cabDefaults) p.cabDefaults = new cabDefaultBlock;
    p.setCabDefaults();
    dlgPanelGap = 16;
  }
  ~cabToolFixture() {
    if (holdForDelete) cHeapDelete(holdForDelete);
    holdForDelete = nullptr;
  }

  // A cabinet in the plan's list with its back midpoint at (x, y), its depth pointing at deg degrees.
  cabinet* cab(double x, double y, int width, int depth, int height, double deg = 270, int type = 0) {
    cabinet* c = cHeapNew(new cabinet(location(x, y), width, depth, height), 9001);
    const double r = deg * M_PI / 180;
    vector d(std::cos(r), std::sin(r), 0);
    d.setAngle(angleX::closeAngle(&d, 0.0001));
    d.length = depth;
    static_cast<vector&>(*c) = d;
    c->type = static_cast<int16>(type);
    if (type == 2) c->bottomHeight = 864;
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    c->defaultFront();
    return c;
  }
  // Sets the front from the top down as {kind, top} pairs.
  static void front(cabinet* c, const std::vector<std::pair<int, int>>& items) {
    int n = 0;
    for (auto& [kind, top] : items)
      if (n < 7) c->front[n++] = frontEdit::make(kind, top);
    frontEdit::setCount(c, n);
  }
  static std::vector<std::pair<int, int>> items(cabinet* c) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < frontEdit::count(c); ++i) v.push_back({frontEdit::kindOf(c->front[i]), frontEdit::topOf(c->front[i])});
    return v;
  }
  static fixtHeader* item(int type, double width, double depth, double height, unsigned flags = 0) {
    auto* f = cHeapNew(new fixtHeader, 9002);
    f->type = static_cast<BYTE>(type);
    f->width = static_cast<float>(width);
    f->depth = static_cast<float>(depth);
    f->height = static_cast<float>(height);
    f->flags = static_cast<uint16>(flags | 0x1E0);
    return f;
  }
  int cabCount() { return p.cabList.numNodes(); }
  cabinet* cabAt(int i) {
    int k = 0;
    for (int s = 0; s <= p.cabList.lastSlot(); ++s)
      if (auto* c = static_cast<cabinet*>(p.cabList.at(s)))
        if (k++ == i) return c;
    return nullptr;
  }
};

inline LPARAM at(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }
