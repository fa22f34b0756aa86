// Curved walls beside walls that change: a curve at the end of a moved wall follows it and joins
// it again, a curve that cannot follow goes with nothing left dangling, and a straight wall that
// moves a curve's shared end takes away only the curve that no longer fits.
#include <gtest/gtest.h>

#include <cmath>

#include "curvelines.h"
#include "plan/curvewall.h"
#include "plan/editwall.h"
#include "toolfixture.h"

namespace {

struct CurveMove : ::testing::Test, toolFixture {
  CurveMove() { p.snapDist = 5.5; }
  // Three sides of a 200 by 100 rectangle, closed on the north by a half circle of radius 100.
  curveWall* bay() {
    stroke(0, 100, 0, 0, 4);
    stroke(0, 0, 200, 0, 4);
    stroke(200, 0, 200, 100, 4);
    curveWall* c = FormCurveWall(endLine(200, 100, 0, 1), endLine(0, 100, 0, 1));
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(faults(false), "");
    return c;
  }
  int curves() {
    int n = 0;
    for (pnode* k = p.wallList.get(); k; k = k->next) n += k->item->which() == cc::curveWall;
    return n;
  }
};

}  // namespace

TEST_F(CurveMove, ACurveAtTheEndOfAMovedWallFollowsAndJoinsItAgain) {
  curveWall* c = bay();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(dragMiddle(200, 50, 24, 0));
  EXPECT_EQ(faults(false), "") << records();
  ASSERT_EQ(curves(), 1);
  wall* side = wallAt(224, 50);
  ASSERT_NE(side, nullptr);
  EXPECT_NEAR(c->arc.endLine[0].location::x, 224, 1e-6);
  EXPECT_NEAR(c->arc.endLine[1].location::x, 0, 1e-6) << "the far end stays where it was";
  EXPECT_EQ(c->vert(1)->wallsHere.numNodes(), 2) << "and keeps its wall";
  const int at = side->vertList.position(c->vert(0));
  EXPECT_TRUE(at == 0 || at == 1) << "the curve's end is the moved wall's end";
  EXPECT_EQ(c->vert(0)->wallsHere.numNodes(), 2);
  EXPECT_NEAR(c->vGetlength(), 224, 1e-6);
}

TEST_F(CurveMove, AMoveThatLeavesTheCurveNoFittingArcsTakesOnlyTheCurve) {
  // A small bay: radii 8 + 8 on a wall end; moving the wall 4 inches toward the other end leaves
  // a chord of 12, under the 13 the snap distance needs.
  stroke(0, 0, 0, -60, 4);
  stroke(16, 0, 16, -60, 4);
  ASSERT_NE(FormCurveWall(endLine(16, 0, 0, 1), endLine(0, 0, 0, 1)), nullptr);
  ASSERT_EQ(faults(false), "");
  ASSERT_TRUE(dragMiddle(16, -30, -4, 0));
  EXPECT_EQ(faults(false), "") << records();
  EXPECT_EQ(curves(), 0);
  EXPECT_NE(wallAt(12, -30), nullptr) << "the wall moved";
}

TEST_F(CurveMove, AStraightWallThatShiftsASharedEndTakesOnlyTheCurveThatNoLongerFits) {
  // A small half circle (chord 13.6) and a large one (chord 100) share the end (0, 0).
  curveWall* small = FormCurveWall(endLine(13.6, 0, 0, 1), endLine(0, 0, 0, 1));
  curveWall* large = FormCurveWall(endLine(-100, 0, 0, -1), endLine(0, 0, 0, -1));
  ASSERT_TRUE(small && large);
  ASSERT_EQ(large->vert(1), small->vert(1));
  // A wall ending 3 inches east of the shared end draws both curves' ends to its end.
  ASSERT_NE(stroke(3, -50, 3, 0, 4), nullptr);
  EXPECT_EQ(curves(), 1);
  ASSERT_GE(p.wallList.position(large), 0) << "the large curve stays";
  EXPECT_NEAR(large->arc.endLine[1].location::x, 3, 1e-6);
  EXPECT_EQ(faults(false), "");
}

TEST_F(CurveMove, WallsRebuiltByAMoveKeepTheRailingStyle) {
  // A railing tees into the wall from the south; the wall moves north and the railing follows.
  stroke(0, 0, 100, 0, 4);
  wall* rail = stroke(50, 0, 50, -60, 2, 0x44);
  ASSERT_NE(rail, nullptr);
  rail->railStyle = 0x0B;
  ASSERT_TRUE(dragMiddle(80, 0, 0, 24));
  EXPECT_EQ(faults(false), "") << records();
  for (pnode* k = p.wallList.get(); k; k = k->next) {
    wall* w = static_cast<wall*>(k->item);
    if (w->wallFlags & 0x40) EXPECT_EQ(w->railStyle, 0x0B) << records();
  }
}
