/*
 * Draws four walls end to end as a closed 240 by 180 rectangle in slot 0, updates the rooms, then
 * sends command 418 and activates the kind 3 window it finds. Tests then read that window's
 * transform and send scroll messages to a dialog.
 */
#pragma once
// The overview of a one-room plan made the current window, for the View Angle dialog's tests.
#include <utility>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/windarray.h"
#include "../shell/shellfixture.h"

struct ViewAngle : shellFixture {
  plan* p = nullptr;
  int slot = -1;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
    for (auto [a, b] : {std::pair{location(0, 0), location(240, 0)}, {location(240, 0), location(240, 180)},
                        {location(240, 180), location(0, 180)}, {location(0, 180), location(0, 0)}}) {
      planCurrent();
      vector d(a, b, 0);
      FormNewWall(nullptr, a, b, angleX::closeAngle(&d, 0.0001), 3.0, p->snapDist, 0, nullptr);
    }
    planCurrent();
    p->updateRooms(1);
    command(418);
    plat::pumpMessages();
    // Slot 0 holds the plan, so the search starts at 1; with several matches the highest slot
    // wins, and with none slot stays -1 and the assertion fails.
    for (int i = 1; i < kWindowSlots; ++i)
      if (wA[i].hWnd && wA[i].kind == 3) slot = i;
    ASSERT_GT(slot, 0);
    activateSlot(slot);
  }
  void planCurrent() {
    activateSlot(0);
  }
  devTrans3* view() const { return dynamic_cast<devTrans3*>(wA[slot].conv); }
  float width() const {
    float w = 0;
    view()->reverseInto(w);
    return w;
  }
  // Packs lParam the 16-bit way: position in the low word, the scroll bar's handle word in the
  // high.
  static void scroll(HWND d, int bar, WPARAM code, int pos = 0) {
    const UINT msg = bar == 110 ? WM_HSCROLL : WM_VSCROLL;
    SendMessage(d, msg, code, MAKELPARAM(pos, plat::handleWord(GetDlgItem(d, bar))));
  }
};
