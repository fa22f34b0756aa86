#pragma once
// The select tool on a drawing, driven as the shell drives it: a figure picked, a handle pressed,
// dragged in four steps and released.
#include <cmath>

#include "CADN/modclass.h"
#include "geometry/heapcheck.h"
#include "cadfixture.h"

struct modCase : cadFixture {
  int16 savedState = picture::mState, savedPoly = picture::mPoly, savedRangle = picture::mRangle;
  double savedJump = picture::mConJump;
  modCase() {
    picture::mConJump = 0.0;
    picture::mGrid[0] = 16;  // one inch
    picture::gSnapType = 0;
  }
  ~modCase() {
    picture::mState = savedState;
    picture::mPoly = savedPoly;
    picture::mRangle = savedRangle;
    picture::mConJump = savedJump;
  }
  LPARAM at(double x, double y) {
    const location d = view.toDev(location(x, y));
    return MAKELPARAM(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
  }
  // Presses handle h of the figure under sel at press, drags through to, releases; whether the
  // press was taken.
  bool drag(const location& sel, int h, const location& press, const location& to) {
    modClass* t = modClass::nextCadItem(win, sel, nullptr, pic);
    EXPECT_NE(t, nullptr);
    if (!t) return false;
    t->currHandle = static_cast<int16>(h);
    const bool took = t->initEdit(win, 0, at(press.x, press.y)) != nullptr;
    if (took) {
      for (int i = 1; i <= 4; ++i)
        t->execEdit(win, at(press.x + (to.x - press.x) * i / 4, press.y + (to.y - press.y) * i / 4));
      t->finishEdit(win);
    }
    cHeapDelete(t);
    return took;
  }
  // Presses handle h of the figure under sel where the handle is drawn and drags it by (dx, dy).
  bool dragHandle(const location& sel, int h, double dx, double dy) {
    modClass* t = modClass::nextCadItem(win, sel, nullptr, pic);
    EXPECT_NE(t, nullptr);
    if (!t) return false;
    EXPECT_LT(h, t->numHandles);
    const location press = view.toLog(location(t->handles[h].x, t->handles[h].y));
    cHeapDelete(t);
    return drag(sel, h, press, location(press.x + dx, press.y + dy));
  }
  // A closed four-sided polyline whose bottom side (0,0)-(10,0) has neighbours leaving it at
  // 45 degrees inward.
  polyLine* trapezoid() {
    polyLine* P = chain({addLine(0, 0, 10, 0), addLine(10, 0, 5.4, 4.6), addLine(5.4, 4.6, 4.6, 4.6),
                         addLine(4.6, 4.6, 0, 0)});
    if (!P->isClosed()) P->setClosed(true);
    return P;
  }
};

