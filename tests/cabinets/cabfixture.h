#pragma once
// A current plan with cabinets placed in its cabinet list and fitted against walls and each
// other, and the cabinet invariants to check after each step.
#include <cmath>
#include <string>

#include "../plan/planfixture.h"
#include "cabinets/cabinet.h"
#include "cablink.h"
#include "geometry/heapcheck.h"

struct cabFixture : planFixture {
  // A cabinet of type t, w inches wide, its back's middle at (x, y), its front facing deg degrees.
  cabinet* cab(double x, double y, double deg, int w, int t = 0, double depth = 24) {
    const double r = deg * M_PI / 180;
    vector v(std::cos(r), std::sin(r), 0);
    const int code = angleX::closeAngle(&v, 0.0001);
    const int tops[4] = {36, 84, 84, 70};
    cabinet* c = cHeapNew(new cabinet(location(x, y), w, static_cast<int>(depth), tops[t & 3]), 33);
    static_cast<vector&>(*c) = vector(v.x, v.y, depth, code);
    c->type = static_cast<cabType>(t);
    if (t == 2) c->bottomHeight = 864;
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    c->defaultFront();
    c->labelPosition();
    return c;
  }
  static void link(cabinet* a, int sa, lobject* b, int sb) { linkCabs(a, sa, b, sb); }
  std::string cabFaults() { return cabinetFaults(p); }
};
