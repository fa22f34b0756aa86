#pragma once
// Staircases put together part by part at exact places, a model to build them into and the
// outline of both sides held as the staircase driver holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../cabinets/stairfixture.h"
#include "geometry/heapcheck.h"
#include "modelcheck.h"
#include "modelview.h"
#include "view3d/plan3d.h"
#include "view3d/stair3d.h"

struct stair3DFixture : stairFixture {
  plan3D model{&p, 1};
  stairCase* s = nullptr;

  stair3DFixture() { buildPlan3D = &model; }
  ~stair3DFixture() {
    dropOutline();
    model.setup();
    EXPECT_EQ(modelCheck::check(model), "");
    buildPlan3D = nullptr;
  }

  stairCase* staircase() {
    if (!s) {
      s = cHeapNew(new stairCase(), 79);
      s->pAdd(&p);
    }
    return s;
  }
  // A flight from a to b (bottom to top).
  stairSection* addFlight(const location& a, const location& b, double width = 36) {
    auto* f = cHeapNew(new stairSection(), 77);
    vector v(a, b, 0);
    static_cast<pvector&>(*f) = pvector(a, b, angleX::closeAngle(&v, 0.0001));
    f->width = width;
    staircase()->parts.pAdd(f);
    f->stair = s;
    s->setHeights();
    return f;
  }
  // A landing through the ring of corners, which runs with the outside on the left of every
  // edge; edge i runs from corner i to corner i + 1.
  landing* addLanding(const std::vector<location>& ring, int lo, int hi) {
    std::vector<pvector> e;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const location& a = ring[i];
      const location& b = ring[(i + 1) % ring.size()];
      vector v(a, b, 0);
      e.emplace_back(a, b, angleX::closeAngle(&v, 0.0001));
    }
    auto* l = cHeapNew(new landing(e.data(), static_cast<int>(e.size()), lo, hi), 74);
    staircase()->parts.pAdd(l);
    l->stair = s;
    s->setHeights();
    return l;
  }

  // The outline of both sides, as the driver makes it before the parts are built.
  void holdOutline() {
    dropOutline();
    for (int k = 0; k < 2; ++k) {
      int n = 0;
      wholeSide[k] = s->getStairEdges(static_cast<whichSide>(k), n);
      wholeCount[k] = static_cast<int16>(n);
    }
  }
  void dropOutline() {
    for (auto& w : wholeSide) {
      cHeapDeleteArray(w);
      w = nullptr;
    }
  }

  std::vector<surface*> all() { return surfacesOf(model); }
  std::vector<surface*> withPart(int code) {
    std::vector<surface*> out;
    for (surface* x : all())
      if (x->partCode == code) out.push_back(x);
    return out;
  }
};

// A plan point turned by deg degrees about the origin, then moved by (dx, dy).
inline location turned(double x, double y, double deg, double dx = 0, double dy = 0) {
  const double r = deg * M_PI / 180, c = std::cos(r), sn = std::sin(r);
  return location(x * c - y * sn + dx, x * sn + y * c + dy);
}
