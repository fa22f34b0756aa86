#pragma once
// A current plan with box and polygon shapes made as the box tool makes them, and walls to snap to.
#include <vector>

#include "../plan/planfixture.h"
#include "cabinets/box2.h"
#include "geometry/heapcheck.h"

struct boxFixture : planFixture {
  // A plain box shape in the plan's stair parts: centre line from (x, y) along the code.
  box2* box(double x, double y, int code, double len, double width) {
    box2* b = cHeapNew(new box2(), 85);
    vector u(code);
    u.length = len;
    static_cast<pvector&>(*b) = pvector(location(x, y), u);
    b->width = width;
    p.stairParts.pAdd(b);
    return b;
  }
  // A closed polygon through the corners in order (clockwise, so that the outside lies to the
  // left of every edge), in the plan's stair parts.
  polyVector* poly(const std::vector<location>& pts, bool inPlan = true) {
    std::vector<pvector> lines;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const location a = pts[i], b = pts[(i + 1) % pts.size()];
      vector d(a, b, 0);
      const int code = angleX::closeAngle(&d, 0.0001);
      lines.emplace_back(a, b, code);
      if (code) lines.back().setAngle(code);
    }
    auto* g = cHeapNew(new polyVector(lines.data(), static_cast<int>(lines.size()), 1), 86);
    if (inPlan) p.stairParts.pAdd(g);
    return g;
  }
  // The s by s square with its lower left corner at (x, y).
  polyVector* square(double x, double y, double s) {
    return poly({{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}});
  }
};
