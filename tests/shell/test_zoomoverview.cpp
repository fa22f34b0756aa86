// A zoom box drawn in the small overview window zooms the plan window it serves, not itself.
#include "shell/globals.h"
#include "shellfixture.h"

namespace {

using ZoomOverview = shellFixture;

TEST_F(ZoomOverview, aBoxInTheOverviewZoomsTheServedWindowAndClearsTheLink) {
  if (cG->hwndZoom) SendMessage(cG->hwndZoom, WM_LBUTTONDOWN, MK_LBUTTON, 0);  // the splash goes
  plat::pumpMessages();
  stroke(0, 0, 0, 240, 0);
  HWND plan = wA[0].hWnd;
  command(408);
  HWND zoom = cG->hwndZoom;
  ASSERT_TRUE(zoom);
  const int z = wANumber(zoom);
  ASSERT_GE(z, 0);
  const double overviewScale = wA[z].conv->devOvrLog();
  command(401);
  // As the overview's activation does when the plan window is the active one.
  overZoom = 0;
  const POINT a = dev(z, 0, 0), b = dev(z, 120, 40);
  SendMessage(zoom, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  SendMessage(zoom, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  SendMessage(zoom, WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  plat::pumpMessages();
  EXPECT_EQ(overZoom, -1);
  EXPECT_DOUBLE_EQ(wA[z].conv->devOvrLog(), overviewScale) << "the overview keeps its view";
  RECT c;
  GetClientRect(plan, &c);
  // The plan window now shows the box's 120 inches across (to within the pixels of the box).
  EXPECT_NEAR(c.right / wA[0].conv->devOvrLog(), 120.0, 120.0 * 4 / (b.x - a.x) + 1.0);
  const POINT centre = dev(0, 60, 20);
  EXPECT_NEAR(centre.x, c.right / 2.0, 4);
  EXPECT_EQ(activeChild(), plan);
  EXPECT_TRUE(wA[0].conv->saved) << "the zoom can be undone in the plan window";
}

}  // namespace
