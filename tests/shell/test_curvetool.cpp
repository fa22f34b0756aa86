// The curved-wall command in a plan window: two strokes make a curved wall and leave no band on
// the screen.
#include "shellfixture.h"

#include "plan/curvewall.h"

namespace {

using CurveTool = shellFixture;

TEST_F(CurveTool, TwoStrokesDrawACurvedWallAndLeaveNoBand) {
  command(361);
  HWND w = wA[0].hWnd;
  plat::pumpMessages();
  const QImage before = plat::backingImage(w)->copy();
  stroke(0, 300, 0, 300, 80);
  EXPECT_EQ(walls(0), 0) << "the first stroke makes nothing";
  ASSERT_NE(eState, nullptr) << "the tool waits for the second stroke";
  stroke(0, 100, 0, 100, 80);
  ASSERT_EQ(walls(0), 1);
  lobject* o = planOf(0)->wallList.get()->item;
  ASSERT_EQ(o->which(), cc::curveWall);
  const curveWall* c = static_cast<curveWall*>(o);
  EXPECT_NEAR(c->arc.radius[0], 100, 1.0);
  EXPECT_EQ(eState, nullptr);
  // Repainting the window changes nothing: what the tool drew is what the plan draws.
  plat::pumpMessages();
  const QImage drawn = plat::backingImage(w)->copy();
  InvalidateRect(w, nullptr, TRUE);
  plat::pumpMessages();
  const QImage* again = plat::backingImage(w);
  int differ = 0, inked = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      differ += drawn.pixel(x, y) != again->pixel(x, y);
      inked += before.pixel(x, y) != again->pixel(x, y);
    }
  EXPECT_EQ(differ, 0) << "no band left behind";
  EXPECT_GT(inked, 100) << "the curve is drawn";
}

}  // namespace
