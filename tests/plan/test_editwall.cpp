// The wall editing tool: selecting by distance from the ends, sideways moves with neighbours and tees following, move limits, and a refused move that leaves the plan as it was.
#include <gtest/gtest.h>

#include "cabinets/cabinet.h"
#include "plan/editwall.h"
#include "toolfixture.h"

namespace {

struct WallMove : ::testing::Test, toolFixture {
  // Selects the wall under (x, y) and drags its middle handle by (dx, dy) inches.
  editWall* select(double x, double y) {
    location q(x, y);
    editWall* t = editWall::startEdit(q, 359);
    if (t) {
      t->armed = 1;
      eState = t;
    }
    return t;
  }
  bool moveBy(double x, double y, double dx, double dy) { return dragMiddle(x, y, dx, dy); }
  // A room 120 by 96 with a wall that tees into its top from below.
  void house() {
    stroke(0, 0, 120, 0, 4);
    stroke(120, 0, 120, 96, 4);
    stroke(120, 96, 0, 96, 4);
    stroke(0, 96, 0, 0, 4);
    stroke(60, 0, 60, 96, 4);
    ASSERT_EQ(faults(), "");
  }
};

TEST_F(WallMove, SelectionNeedsAQuarterOrAFootFromTheEnds) {
  stroke(0, 20, 100, 20, 4);
  stroke(0, 80, 40, 80, 4);
  const struct {
    double x, y;
    bool selects;
  } cases[] = {{10, 20, false}, {12, 20, true}, {88, 20, true}, {90, 20, false}, {10, 80, true}, {9.9, 80, false}};
  for (const auto& c : cases) {
    location q(c.x, c.y);
    editWall* t = editWall::startEdit(q, 360);
    EXPECT_EQ(t != nullptr, c.selects) << c.x << "," << c.y;
    if (t) {
      EXPECT_EQ(t->numHandles, 3);
      EXPECT_EQ(t->which(), 55);
      cHeapDelete(t);
    }
  }
}

TEST_F(WallMove, NeighboursAndTeesFollowAMove) {
  house();
  ASSERT_TRUE(moveBy(90, 96, 0, 24));
  EXPECT_EQ(faults(), "") << records();
  wall* top = wallAt(90, 120);
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top->location::y, 120, 1e-6);
  EXPECT_NEAR(top->eGety(), 120, 1e-6);
  EXPECT_EQ(wallAt(90, 96), nullptr);
  // The side walls and the tee reach the moved wall.
  for (double x : {0.0, 60.0, 120.0}) {
    wall* w = wallAt(x, 110);
    ASSERT_NE(w, nullptr) << x << "\n" << records();
    EXPECT_NEAR(std::max(w->location::y, w->eGety()), 120, 1e-6) << x << "\n" << records();
    EXPECT_NEAR(std::min(w->location::y, w->eGety()), 0, 1e-6) << x;
  }
  EXPECT_GT(p.updateRooms(1), -1);
  EXPECT_EQ(faults(), "");
}

TEST_F(WallMove, AMoveDownShortensTheNeighbours) {
  house();
  ASSERT_TRUE(moveBy(90, 96, 0, -24));
  EXPECT_EQ(faults(), "");
  for (double x : {0.0, 60.0, 120.0}) {
    wall* w = wallAt(x, 40);
    ASSERT_NE(w, nullptr) << x;
    EXPECT_NEAR(std::max(w->location::y, w->eGety()), 72, 1e-6) << x;
  }
}

TEST_F(WallMove, AParallelWallStopsTheMoveShortOfIt) {
  const struct {
    double thickness, stop;
  } cases[] = {{4, 28}, {8, 24}};
  for (const auto& c : cases) {
    p.clear();
    g.wallThickness = c.thickness;
    stroke(0, 0, 100, 0, 4);
    stroke(10, 40, 90, 40, 4);
    ASSERT_TRUE(moveBy(50, 0, 0, 36));
    wall* w = wallAt(50, c.stop);
    ASSERT_NE(w, nullptr) << c.thickness;
    EXPECT_NEAR(w->location::y, c.stop, 1e-6) << c.thickness;
    EXPECT_EQ(faults(), "");
  }
}

TEST_F(WallMove, ATinyMoveChangesNothing) {
  house();
  // No grid, and the wall follows the mouse an eighth as fast: one pixel up is 1/16 inch.
  p.snapUnit = 0;
  p.moveSpeed = 8;
  const std::string before = records();
  ASSERT_TRUE(moveBy(90, 96, 0, 0.5));
  EXPECT_EQ(records(), before);
}

}  // namespace

namespace {

TEST_F(WallMove, ARefusedMoveLeavesThePlanAsItWas) {
  // The moved wall would run along the short parallel wall beside it, which the plan refuses.
  stroke(0, 0, 100, 0, 4);
  stroke(20, 11, 80, 11, 4);
  const std::string before = records();
  ASSERT_EQ(wallCount(), 2);
  wall* const picked = wallAt(50, 0);
  ASSERT_TRUE(moveBy(50, 0, 0, 1));
  EXPECT_EQ(records(), before);
  // The very wall comes back, with whatever it carries, not a copy of its line.
  EXPECT_EQ(wallAt(50, 0), picked);
  EXPECT_TRUE(shown(14103));
  EXPECT_EQ(faults(), "");
  // The wall is still there to be selected and moved the other way.
  ASSERT_TRUE(moveBy(50, 0, 0, -10));
  EXPECT_NE(wallAt(50, -10), nullptr) << records();
  EXPECT_EQ(faults(), "");
}

TEST_F(WallMove, TheJoinTolerancesFollowThePlanOfEachRelease) {
  // First a move in a plan with a fine snap distance ...
  p.snapDist = p.baseSnapDist = 1.0;
  stroke(0, 0, 100, 0, 4);
  ASSERT_TRUE(moveBy(50, 0, 0, 10));
  // ... then one in a plan with the usual 5.5: the moved wall's end lands 3 inches from a wall
  // and joins it with this plan's tolerance.
  p.clear();
  p.setMin();
  stroke(0, 0, 100, 0, 4);
  stroke(103, 10, 103, 60, 4);
  ASSERT_TRUE(moveBy(50, 0, 0, 20));
  wall* moved = wallAt(50, 20);
  ASSERT_NE(moved, nullptr) << records();
  EXPECT_NEAR(std::max(moved->location::x, moved->eGetx()), 103, 1e-6) << records();
  EXPECT_EQ(faults(), "");
}

}  // namespace

namespace {

TEST_F(WallMove, CabinetsOnTheWallMoveWithIt) {
  wall* w = stroke(0, 0, 100, 0, 4);
  ASSERT_NE(w, nullptr);
  cabinet* c = cHeapNew(new cabinet(), 33);
  c->setlocation(60.0, -2.0);
  c->setvector(vector(0.0, -1.0, 24.0, -2));
  c->width = 24;
  c->connect[2] = w;
  c->connectSide[2] = rightSide;
  w->addCab(c, 1);
  ASSERT_TRUE(moveBy(50, 0, 0, -10));
  wall* moved = wallAt(50, -10);
  ASSERT_NE(moved, nullptr) << records();
  EXPECT_NEAR(c->location::y, -12.0, 1e-6);
  EXPECT_NEAR(c->location::x, 60.0, 1e-6);
  EXPECT_EQ(c->connect[2], moved);
  EXPECT_GE(moved->cabs[1].position(c), 0);
  cHeapDelete(c);
}

}  // namespace

namespace {

// Many moves of random walls by random amounts in a small house: the wall network stays whole.
TEST_F(WallMove, RandomMovesKeepTheWallNetworkWhole) {
  house();
  stroke(0, 48, 60, 48, 4);
  ASSERT_EQ(faults(), "");
  unsigned seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  int changed = 0;
  for (int i = 0; i < 60; ++i) {
    const int count = wallCount();
    ASSERT_GT(count, 0);
    wall* w = static_cast<wall*>(p.wallList.at(next(count)));
    const location mid = w->locAlong(w->vGetlength() / 2, startEnd);
    const vector left = w->unitVectLeft();
    const double d = next(61) - 30;
    const std::string before = records();
    moveBy(mid.x, mid.y, left.vGetx() * d, left.vGety() * d);
    ASSERT_EQ(faults(), "") << "move " << i << " by " << d << "\n" << before << "->\n" << records();
    changed += records() != before;
  }
  EXPECT_GT(changed, 20);
}

}  // namespace

namespace {

TEST_F(WallMove, TheMoveSpeedSlowsTheWallAndADigitRestoresItWithoutAJump) {
  house();
  p.moveSpeed = 4;
  editWall* t = select(90, 96);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(editPress(win, 0, at(60, 96)), t);
  editMove(win, at(60, 136));
  EXPECT_NEAR(t->move.vGetlength(), 10, 1e-6);
  editDigit(1);
  editMove(win, at(60, 136));
  EXPECT_NEAR(t->move.vGetlength(), 10, 1e-6);
  editMove(win, at(60, 144));
  EXPECT_NEAR(t->move.vGetlength(), 18, 1e-6);
  editRelease(win);
  EXPECT_NE(wallAt(90, 114), nullptr) << records();
  EXPECT_EQ(faults(), "");
}

}  // namespace
