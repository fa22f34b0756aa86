// The curved-wall command in a plan window: two strokes make a curved wall and leave no band on
// the screen.
#include "shellfixture.h"

#include "plan/curvewall.h"
#include "plan/editcurve.h"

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

namespace {

using CurveEdit = shellFixture;

TEST_F(CurveEdit, DraggingAnEndThroughAPlaceWhereNoArcsFitKeepsTheCurve) {
  command(361);
  stroke(0, 300, 0, 300, 80);
  stroke(0, 100, 0, 100, 80);
  ASSERT_EQ(walls(0), 1);
  curveWall* c = static_cast<curveWall*>(planOf(0)->wallList.get()->item);
  command(359);
  HWND w = wA[0].hWnd;
  // Select the curve at its end 0, 3 inches along the curve from it.
  press(w, dev(0, 300, 3));
  release(w, dev(0, 300, 3));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->which(), cc::editCurve);
  // Drag the handle: first to where the end would point back across the chord, then out to 340.
  const POINT at = dev(0, 300, 0);
  SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  press(w, at);
  move(w, dev(0, 90, 0));
  EXPECT_EQ(walls(0), 1) << "no arcs fit there, the curve stays";
  move(w, dev(0, 340, 0));
  release(w, dev(0, 340, 0));
  plat::pumpMessages();
  ASSERT_EQ(walls(0), 1);
  // The end moved as the mouse did from the press that selected the curve, 3 inches up.
  EXPECT_NEAR(c->arc.endLine[0].location::x, 340, 1.0);
  EXPECT_NEAR(c->arc.endLine[0].location::y, -3, 1.0);
  EXPECT_NEAR(c->arc.endLine[1].location::x, 100, 1.0) << "the other end stays";
  EXPECT_NEAR(c->vert(0)->x, 340, 1.0) << "the vertex follows the end";
}

}  // namespace
