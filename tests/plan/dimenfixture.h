#pragma once
// A fixture plan shown in plan window slots, for dimension lines.
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
#include "plan/dimenline.h"
#include "plan/planalloc.h"
#include "planfixture.h"
#include "shell/globals.h"
#include "shell/windarray.h"

struct dimenFixture : planFixture {
  windArray slots[kWindowSlots];
  windArray* savedA = wA;
  windArray* savedP = wAp;

  dimenFixture() {
    wA = slots;
    wAp = &slots[0];
    slots[0].mPlan = &p;
    slots[0].kind = 1;
    slots[0].displayed = 0x1 | 0x2;
  }
  ~dimenFixture() {
    p.dimenList.deleteList();
    wA = savedA;
    wAp = savedP;
  }

  static int code(double dx, double dy) {
    vector v(dx, dy, 0);
    return angleX::closeAngle(&v, 0.0001);
  }
  // A wall as it stands, not snapped or joined to others, so that walls close together stay apart.
  wall* plain(double x0, double y0, double x1, double y1, double thick = 1.0) {
    const location a(x0, y0), b(x1, y1);
    return cHeapNew(new wall(pvector(a, b, code(x1 - x0, y1 - y0)), nullptr, nullptr, thick), 56);
  }
  wall* vwall(double x, double y0 = 0.0, double y1 = 100.0) { return plain(x, y0, x, y1); }
  dimenLine* manual(double x0, double y0, double x1, double y1, int mode = 0) {
    dimenLine* l = new dimenLine(location(x0, y0), location(x1, y1), p.manualReach, code(x1 - x0, y1 - y0), mode);
    if (l->numMarks < 2) {
      delete l;
      return nullptr;
    }
    return l;
  }
  int lines() { return p.dimenList.numNodes(); }
  // A cabinet from x0 to x1 at y, its back against side 0 of wall w.
  cabinet* cabinetAgainst(wall* w, double x0, double x1, double y) {
    auto* c = new cabinet;
    static_cast<pvector&>(*c) = pvector(location((x0 + x1) / 2, y), vector(0, 1, 24, 2));
    c->width = static_cast<int16>(x1 - x0);
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    c->connect[2] = w;
    c->connectSide[2] = leftSide;
    w->addCab(c, 0);
    return c;
  }
};
