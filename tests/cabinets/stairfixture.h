#pragma once
// A current plan with staircases built as the flight tool builds them.
#include <cmath>

#include "../plan/planfixture.h"
#include "cabinets/stairs.h"
#include "geometry/devtrans.h"

// A new flight of p from (x, y) running len inches at deg degrees, in a staircase of its own;
// null when the plan has no free staircase number.
inline stairSection* newFlight(plan& p, double x, double y, double deg, double len, double width = 36,
                               bool down = false) {
  stairSection* f = new stairSection();
  const double r = deg * M_PI / 180;
  vector d(std::cos(r), std::sin(r), 0);
  const location a(x, y), b(x + d.x * len, y + d.y * len);
  vector v(a, b, 0);
  const int code = angleX::closeAngle(&v, 0.0001);
  static_cast<pvector&>(*f) = pvector(a, b, code);
  f->width = width;
  f->drawnDown = down ? 1 : 0;
  if (!putInNewStaircase(f, &p)) {
    delete f;
    return nullptr;
  }
  return f;
}

struct stairFixture : planFixture {
  stairFixture() { p.roomDefaults.ceilingHeight = 96 * 16; }

  // A new flight from (x, y) running len inches at deg degrees, in a staircase of its own.
  stairSection* flight(double x, double y, double deg, double len, double width = 36, bool down = false) {
    return newFlight(p, x, y, deg, len, width, down);
  }
  int stairCount() { return p.stairList.numNodes(); }
  std::string stairFaultsNow() { return stairFaults(p); }
};

// The same, shown in a 400 x 400 pixel view of plan x 0..100, y -100..0: four pixels an inch.
struct viewedStairs : stairFixture {
  genTrans* savedConv = conv;
  double savedAspect = genTrans::statAspect;
  devTrans view;
  viewedStairs() {
    genTrans::statAspect = -1.0;
    view = devTrans(400, 400, 100, 100);
    conv = &view;
  }
  ~viewedStairs() {
    conv = savedConv;
    genTrans::statAspect = savedAspect;
  }
};
