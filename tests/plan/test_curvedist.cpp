// Distances between a curved wall and lines or points: where a line crosses the arcs, how far a
// wall line lies from the curve, and what these do to a new wall drawn at a curve and to a wall
// moved toward one.
#include <gtest/gtest.h>

#include <cmath>

#include "curvelines.h"
#include "plan/curvewall.h"
#include "plan/editwall.h"
#include "toolfixture.h"

namespace {

pvector line(double x0, double y0, double x1, double y1) {
  vector d(location(x0, y0), location(x1, y1), 0);
  return pvector(location(x0, y0), location(x1, y1), angleX::closeAngle(&d, 0.0001));
}

// The half circle of radius 5 about (5, 0), from (10, 0) over (5, 5) to (0, 0).
parc halfCircle() {
  parc a;
  a.endLine[0] = endLine(10, 0, 0, 1);
  a.endLine[1] = endLine(0, 0, 0, 1);
  EXPECT_EQ(a.setup(), 1);
  return a;
}

}  // namespace

TEST(CurveDistance, CrossingsBeforeAndAfterTheStartOfALine) {
  const parc a = halfCircle();
  struct {
    double x0, y0, x1, y1, tol;
    int code;
    double before, after;
  } cases[] = {
      {-20, 3, 30, 3, 0.0, 2, -32766.0, 21.0},           // through both arcs, the first on arc 1
      {-20, 3, 30, 3, 5.5, 1, -32766.0, 21.0},           // that crossing lies within 5.5 of end 1
      {5, 2, 30, 2, 0.0, 2, -std::sqrt(21.0), std::sqrt(21.0)},  // from inside the curve
      {-20, 10, 30, 10, 0.0, 3, -32766.0, 32766.0},      // above it
      {3, -20, 3, 30, 0.0, 2, -32766.0, 20 + std::sqrt(21.0)},  // the crossing behind end 1 is no arc's
  };
  for (const auto& c : cases) {
    double d[2];
    EXPECT_EQ(a.distToCross(line(c.x0, c.y0, c.x1, c.y1), d, c.tol), c.code) << c.x0 << "," << c.y0;
    EXPECT_NEAR(d[0], c.before, 1e-9) << c.x0 << "," << c.y0;
    EXPECT_NEAR(d[1], c.after, 1e-9) << c.x0 << "," << c.y0;
  }
}

TEST(CurveDistance, AWallLineMeasuresTheArcOrTheEndsOnEachSide) {
  planFixture f;
  f.p.snapDist = 5.5;
  const parc a = halfCircle();
  struct {
    double x0, y0, x1, y1;
    double left, right;
    int leftBy, rightBy;
  } cases[] = {
      {-20, 10, 30, 10, -32766.0, 5.0, -1, 2},   // over the top of the arc, which lies on the right
      {20, -20, 20, 20, -10.0, 32766.0, 2, -1},  // beside the curve's widest point, on the left
      {20, 10, 20, 40, -32766.0, 32766.0, -1, -1},  // beyond it: nothing in reach
  };
  for (const auto& c : cases) {
    double d[2];
    whichEnd by[2] = {static_cast<whichEnd>(-1), static_cast<whichEnd>(-1)};
    a.distToPvect(line(c.x0, c.y0, c.x1, c.y1), d, by);
    EXPECT_NEAR(d[0], c.left, 1e-9) << c.x0 << "," << c.y0;
    EXPECT_NEAR(d[1], c.right, 1e-9) << c.x0 << "," << c.y0;
    if (c.leftBy >= 0) EXPECT_EQ(by[0], c.leftBy);
    if (c.rightBy >= 0) EXPECT_EQ(by[1], c.rightBy);
  }
}

TEST(CurveDistance, APointIsMeasuredFromTheArcOfItsHalf) {
  const parc a = halfCircle();
  whichEnd arc = startEnd;
  EXPECT_NEAR(a.DistToLoc(location(12, 0), arc), 2.0, 1e-9);
  EXPECT_EQ(arc, 0);
  EXPECT_NEAR(a.DistToLoc(location(2, 1), arc), std::hypot(3.0, 1.0) - 5, 1e-9);
  EXPECT_EQ(arc, 1);
}

TEST(CurveDistance, AStraightWallDrawnAcrossACurveStopsAtIt) {
  planFixture f;
  f.p.snapDist = 5.5;
  // A half circle of radius 50 about (50, 0) whose top is (50, 50).
  ASSERT_NE(FormCurveWall(endLine(100, 0, 0, 1), endLine(0, 0, 0, 1)), nullptr);
  wall* in = f.stroke(50, 150, 50, 20);
  ASSERT_NE(in, nullptr);
  EXPECT_NEAR(in->getLoc(endEnd).y, 50, 1e-6) << "drawn toward the curve, the wall ends on it";
  wall* out = f.stroke(30, -20, 30, 100);
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(out->getLoc(endEnd).y, std::sqrt(2500.0 - 400.0), 1e-6) << "from inside, it ends where it leaves";
  EXPECT_EQ(f.faults(false), "");
}

namespace {
struct CurveLimits : ::testing::Test, toolFixture {
  editWall* tool = nullptr;
  ~CurveLimits() override {
    if (tool) cHeapDelete(tool);
  }
  editWall* setUpMove(double x, double y) {
    location q(x, y);
    tool = editWall::startEdit(q, 359);
    if (!tool) return nullptr;
    EXPECT_EQ(tool->moveSetup(), 0);
    tool->moveLimits();
    return tool;
  }
};
}  // namespace

TEST_F(CurveLimits, AWallMovedTowardACurveStopsAtItsArc) {
  // The wall from (0, 0) to (100, 0); a half circle of radius 20 about (50, 60) bulging south.
  stroke(0, 0, 100, 0, 4);
  ASSERT_NE(FormCurveWall(endLine(30, 60, 0, -1), endLine(70, 60, 0, -1)), nullptr);
  editWall* t = setUpMove(50, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->limit[0], 40.0, 1e-6) << "north, the arc comes within 40";
  EXPECT_EQ(t->blocker[0]->which(), cc::curveWall);
  EXPECT_EQ(t->limit[1], editWall::kUnlimited);
}

TEST_F(CurveLimits, ACurveHangingFromAnEndStopsTheWallAtItsOtherEnd) {
  // A wall from (0, 0) to (100, 0) and a curve from its end (100, 0) bulging east to (100, 60).
  stroke(0, 0, 100, 0, 4);
  curveWall* c = FormCurveWall(endLine(100, 0, 1, 0), endLine(100, 60, 1, 0));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->vert(0)->wallsHere.numNodes(), 2);
  editWall* t = setUpMove(50, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->limit[0], 60.0, 1e-6);
  EXPECT_EQ(t->blocker[0], c);
}
