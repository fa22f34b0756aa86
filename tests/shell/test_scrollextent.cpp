// Scrolling goes on as far as the plan reaches: a scroll that ran out of the view's extent widens
// it to the plan's items and tries again.
#include "shellfixture.h"

namespace {

using ScrollExtent = shellFixture;

TEST_F(ScrollExtent, PageDownGoesOnWhileThePlanReachesFurther) {
  stroke(0, 0, 0, 0, -1500);  // a long wall reaching far below the window
  ASSERT_EQ(walls(0), 1);
  HWND w = wA[0].hWnd;
  int moves = 0;
  for (int i = 0; i < 6; ++i) {
    const POINT before = dev(0, 0, -1500);
    SendMessage(w, WM_VSCROLL, SB_PAGEDOWN, 0);
    plat::pumpMessages();
    if (dev(0, 0, -1500).y < before.y) ++moves;
  }
  EXPECT_EQ(moves, 6) << "every page down moves on towards the wall's far end";
}

}  // namespace
