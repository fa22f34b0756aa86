// The view commands of the Window menu as a user meets them: Fill Window fills and centres the
// plan, Undo Zoom does nothing without a zoom to take back, a Ctrl-drag pans in any mode.
#include "shellfixture.h"

namespace {

using ViewCommands = shellFixture;

bool menuEnabled(int command) {
  const UINT s = GetMenuState(GetMenu(cG->hwndFrame), static_cast<UINT>(command), MF_BYCOMMAND);
  return s != 0xFFFFFFFFu && !(s & (MF_GRAYED | MF_DISABLED));
}

TEST_F(ViewCommands, FillWindowFillsAndCentresThePlan) {
  // Away from the plan's origin, which the plan's box must not take in.
  stroke(0, 120, 60, 360, 60);
  stroke(0, 360, 60, 360, 180);
  ASSERT_EQ(walls(0), 2);
  RECT c;
  GetClientRect(wA[0].hWnd, &c);
  command(404);
  const POINT a = dev(0, 120, 60), b = dev(0, 360, 180);
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  EXPECT_GT(right - left, c.right * 8 / 10) << "the plan fills the window's width";
  EXPECT_NEAR((left + right) / 2.0, c.right / 2.0, 4) << "centred across";
  EXPECT_NEAR((top + bottom) / 2.0, c.bottom / 2.0, 4) << "centred down";
}

TEST_F(ViewCommands, UndoZoomTakesBackTheZoomBoxAndNothingElse) {
  stroke(0, 120, 60, 360, 60);
  EXPECT_TRUE(menuEnabled(402));
  command(403);  // Move Out keeps no view to return to
  const POINT out = dev(0, 360, 60);
  command(402);
  EXPECT_EQ(dev(0, 360, 60), out) << "nothing to take back";
}

TEST_F(ViewCommands, ACtrlDragPansTheViewInTheWallModeAndDrawsNoWall) {
  stroke(0, 0, 0, 100, 0);
  ASSERT_EQ(walls(0), 1);
  HWND w = wA[0].hWnd;
  const POINT before = dev(0, 0, 0);
  const POINT from{100, 100}, to{150, 120};
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(from.x, from.y));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(125, 110));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(to.x, to.y));
  SendMessage(w, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(to.x, to.y));
  plat::pumpMessages();
  const POINT after = dev(0, 0, 0);
  EXPECT_EQ(after.x - before.x, 50) << "the plan follows the drag";
  EXPECT_EQ(after.y - before.y, 20);
  EXPECT_EQ(walls(0), 1) << "no wall drawn";
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(cState, 360) << "the mode stays";
  EXPECT_GT(darkPixelsAlong(w, dev(0, 0, 0), dev(0, 100, 0)), 15) << "repainted where the plan now is";
}

}  // namespace
