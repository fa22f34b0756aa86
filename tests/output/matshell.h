#pragma once
// The materials window in the real shell: walls drawn straight into the first plan window's plan,
// that window made active, and the slot of the materials window once it is open.
#include "../shell/shellfixture.h"

template <class Base>
struct matShell : Base {
  using Base::Base;
  static plan* pl() { return Base::planOf(0); }
  static void wall(double x0, double y0, double x1, double y1) {
    makeSlotCurrent(&wA[0]);
    const location a(x0, y0), b(x1, y1);
    vector d(a, b, 0);
    FormNewWall(nullptr, a, b, angleX::closeAngle(&d, 0.0001), 3.0, pl()->snapDist, 0, nullptr);
  }
  // A room of four walls, 20 by 12 feet, its lower left corner at x.
  static void box(double x = 0) {
    wall(x, 0, x + 240, 0);
    wall(x + 240, 0, x + 240, 144);
    wall(x + 240, 144, x, 144);
    wall(x, 144, x, 0);
  }
  static void activatePlan() {
    makeSlotCurrent(&wA[0]);
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[0].hWnd), 0);
    plat::pumpMessages();
  }
  static int sheetSlot() {
    for (int i = 0; i < kWindowSlots; ++i)
      if (wA[i].hWnd && wA[i].kind == 4) return i;
    return -1;
  }
};
