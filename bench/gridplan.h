#pragma once
// An N x N grid of 12-foot rooms drawn stroke by stroke as the wall tool does, and one door and
// one window for each room.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/geometry.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "shell/globals.h"
#include "shell/windarray.h"

namespace gridBench {

constexpr double kRoom = 144.0;  // a 12-foot room

// Row lines room edge by room edge (each continuing the last), then the cross walls teeing in;
// each line becomes one long wall with tee points. Returns the number of strokes.
inline int buildGrid(plan& p, int n) {
  int strokes = 0;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i, ++strokes)
      FormNewWall(nullptr, location(i * kRoom, j * kRoom), location((i + 1) * kRoom, j * kRoom), 1, 3, p.snapDist, 0,
                  nullptr);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j, ++strokes)
      FormNewWall(nullptr, location(i * kRoom, j * kRoom), location(i * kRoom, (j + 1) * kRoom), 2, 3, p.snapDist, 0,
                  nullptr);
  return strokes;
}

// The current-window globals, given back when the benchmark that made its own window ends.
struct keptWindow {
  masterPlan* plan = cPlan;
  windArray* windows = wA;
  windArray* current = wAp;
  genTrans* view = conv;
  ~keptWindow() {
    conv = view;
    wA = windows;
    wAp = current;
    cPlan = plan;
  }
};

// The grid of n x n rooms in plan p, the current plan of the first of the window slots win.
inline void gridInWindow(plan& p, windArray* win, int n) {
  wA = win;
  wAp = &win[0];
  cPlan = &p;
  p.setMin();
  buildGrid(p, n);
  p.updateRooms(1);
}

// The first window shows plan p through view with the display bits given, in the plan's colours.
inline void showIn(windArray* win, plan& p, genTrans* view, unsigned displayed) {
  conv = view;
  win[0].conv = view;
  win[0].mPlan = &p;
  win[0].kind = 1;
  win[0].displayed = displayed;
  std::copy(std::begin(p.kindColors), std::end(p.kindColors), win[0].colorIndex);
}

// A door in the middle of each room's south wall and a window in the middle of its west wall.
inline void addOpenings(plan& p, int n) {
  auto along = [](const wall* w, const location& at) { return std::hypot(at.x - w->pGetx(), at.y - w->pGety()); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const location south((i + 0.5) * kRoom, j * kRoom), west(i * kRoom, (j + 0.5) * kRoom);
      location at = south;
      if (wall* w = p.findWall(at, bTrue)) w->openAdd(new door(along(w, south), 32, rightSide, w, 335));
      at = west;
      if (wall* w = p.findWall(at, bTrue)) w->openAdd(new nwindow(along(w, west), 36, rightSide, w));
    }
}

}  // namespace gridBench
