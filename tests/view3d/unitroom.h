#pragma once
// A square room whose bottom wall holds a bay or a bow standing out of it, for the tests of the
// mouldings that run round the unit.
#include <cmath>
#include <vector>

#include "build3dfixture.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "view3d/mould3d.h"

// A 120-inch square room of 6-inch walls turned by deg about the origin; its bottom wall (from
// (0, 0) to (120, 0) unturned) holds the unit, which stands out to the outside (the wall's right).
struct unitRoom : build3DFixture {
  std::vector<wall*> walls;
  double c = 1, s = 0;
  room* r = nullptr;
  explicit unitRoom(double deg) {
    c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
    const double P[5][2] = {{0, 0}, {120, 0}, {120, 120}, {0, 120}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      const location a = turned(P[i][0], P[i][1]), b = turned(P[i + 1][0], P[i + 1][1]);
      walls.push_back(stroke(a.x, a.y, b.x, b.y));
    }
  }
  void findRoom() {
    p.makeAllRooms(nullptr);
    for (int i = 0; i <= p.roomList.lastSlot(); ++i) {
      auto* x = static_cast<room*>(p.roomList.at(i));
      if (!x) continue;
      x->setArea();
      if (x->area > 0 && !x->hole) r = x;
    }
    ASSERT_NE(r, nullptr);
    // Only the moulding under test.
    r->params.baseWidth = 0;
    r->params.chairRailWidth = 0;
    r->params.crownWidth = 0;
  }
  location turned(double x, double y) const { return location(x * c - y * s, x * s + y * c); }
  location3 turned3(double x, double y, double z) const { return location3(turned(x, y), static_cast<float>(z)); }
  location3 unturned(const location3& q) const {
    return location3(static_cast<float>(q.x * c + q.y * s), static_cast<float>(-q.x * s + q.y * c), q.z);
  }
  std::vector<surface*> mouldings() {
    std::vector<surface*> out;
    for (surface* t : all())
      if (t->partCode == kMouldPartCode) out.push_back(t);
    return out;
  }
};

inline bayWindow* bayIn(wall* w, int unitTop, int winSill, int winTop) {
  auto* bay = new bayWindow(60, 48, rightSide, w);
  bay->top = static_cast<int16>(unitTop), bay->bottom = 20;
  for (nwindow& win : bay->bayWinds) win.top = static_cast<int16>(winTop), win.bottom = static_cast<int16>(winSill);
  w->openAdd(bay);
  return bay;
}

inline bowWindow* bowIn(wall* w, int winSill, int winTop) {
  auto* bow = new bowWindow(60, 80, rightSide, w, 5);
  bow->top = 96, bow->bottom = 20;
  bow->bowWind.top = static_cast<int16>(winTop), bow->bowWind.bottom = static_cast<int16>(winSill);
  w->openAdd(bow);
  return bow;
}

// A bay (kind 0) or a bow of five sections (kind 1) standing out to the left of a straight wall,
// its windows and itself from sill 20 to head 80.
inline opening* unitIn(wall* w, int kind) {
  opening* unit = nullptr;
  if (kind == 0) {
    auto* bay = new bayWindow(100, 60, leftSide, w);
    for (nwindow& win : bay->bayWinds) win.top = 80, win.bottom = 20;
    unit = bay;
  } else {
    auto* bow = new bowWindow(100, 80, leftSide, w, 5);
    bow->bowWind.top = 80, bow->bowWind.bottom = 20;
    unit = bow;
  }
  unit->top = 80, unit->bottom = 20;
  w->openAdd(unit);
  return unit;
}
