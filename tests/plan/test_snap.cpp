// Snapping drawn walls to the plan grid, and finding walls near a point.
#include <gtest/gtest.h>

#include <cmath>

#include "planfixture.h"

namespace {

wall* makeWall(double x1, double y1, double x2, double y2, int flags = 0) {
  wall* w = new wall(pvector(location(x1, y1), location(x2, y2), 0), nullptr, nullptr, 6);
  w->wallFlags = static_cast<BYTE>(flags);
  return w;
}

}  // namespace

TEST(PlanSnap, LengthSnapsAlongTheStandardRay) {
  planFixture f;
  const double r = 10.4 / std::sqrt(2.0);
  location a(0, 0), b(r, r);
  f.p.snapLoc(a, b, 4);  // 45 degrees
  // 10 inches along the table's 45-degree direction (its cosine has nine decimals).
  EXPECT_DOUBLE_EQ(b.x, 10 * 0.707106781);
  EXPECT_DOUBLE_EQ(b.y, 10 * 0.707106781);
  f.p.snapUnit = 0;
  location c(r, r);
  f.p.snapLoc(a, c, 4);
  EXPECT_DOUBLE_EQ(c.x, r);
}

TEST(PlanSnap, FinalPositionPutsTheFaceOnTheGrid) {
  planFixture f;
  location a(0.4, 3.3), b(100.4, 3.3);
  f.p.snapFinal(a, b, 1, 4.0);
  EXPECT_NEAR(a.y, 3.0, 1e-9);  // the face, 2 inches off the line, on a whole inch
  EXPECT_NEAR(a.x, 0.0, 1e-9);
  EXPECT_NEAR(b.x, 100.0, 1e-9);
  EXPECT_NEAR(b.y, 3.0, 1e-9);
}

TEST(PlanSnap, DraggedOffsetKeepsTheFaceOnWholeInches) {
  planFixture f;
  pvector line(location(0.0, 0.3), location(100.0, 0.3), 1);
  f.p.snapSetup(line, 4.0);
  for (double off : {0.0, 0.45, 1.7, -2.2, 5.49}) {
    double o = off;
    f.p.snapCorrect(o);
    const double face = 0.3 - o + 2.0;  // the line moved right by o; its left face 2 inches up
    EXPECT_NEAR(face - std::round(face), 0.0, 1e-9) << off;
    EXPECT_LE(std::fabs(o - off), 0.5 + 1e-9);
  }
}

TEST(PlanSnap, FindWallPrefersAMiddleHitOverAnEndHit) {
  planFixture f;
  wall* middle = makeWall(0, 0, 100, 0);
  makeWall(50, 0, 50, -80);
  location p(50.5, 1.0);
  EXPECT_EQ(f.p.findWall(p, bFalse), middle);
  // Among end hits the last in the wall array wins.
  planFixture g;
  makeWall(0, 0, 100, 0);
  wall* second = makeWall(100, 0, 100, 100);
  location q(100, 1);
  EXPECT_EQ(g.p.findWall(q, bFalse), second);
}

TEST(PlanSnap, FindWallPassesHiddenWallsUnlessAsked) {
  planFixture f;
  wall* inv = makeWall(0, 0, 100, 0, wfInvisible);
  location p(50, 1);
  EXPECT_EQ(f.p.findWall(p, bFalse), nullptr);
  EXPECT_EQ(f.p.findWall(p, bTrue), inv);
}

TEST(PlanSnap, ClosestWallNeedsTheFootWithinTheWall) {
  planFixture f;
  makeWall(0, 0, 100, 0);
  wall* far = makeWall(0, 30, 200, 30);
  double d = 0;
  location p(150, 2);
  EXPECT_EQ(f.p.closestWall(p, d, 0), far);
  EXPECT_DOUBLE_EQ(d, 28);  // right of the eastward line is south
  location none(500, 500);
  EXPECT_EQ(f.p.closestWall(none, d, 0), nullptr);
  EXPECT_DOUBLE_EQ(d, 32766);
}

TEST(PlanSnap, FindWall2FindsBeamsOnlyWithANegativeReachAndKeepsOrderOnTies) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0);
  wall* beam = makeWall(0, 10, 100, 10, wfBeam);
  wall* walls[2];
  double dists[2], alongs[2];
  location p(40, 5);
  ASSERT_EQ(plan::findWall2(p, walls, dists, alongs, 8), 1);
  EXPECT_EQ(walls[0], a);
  ASSERT_EQ(plan::findWall2(p, walls, dists, alongs, -8), 2);
  EXPECT_EQ(walls[0], a);  // equally near: array order
  EXPECT_EQ(walls[1], beam);
  EXPECT_DOUBLE_EQ(alongs[0], 40);
  location q(40, 7);
  ASSERT_EQ(plan::findWall2(q, walls, dists, alongs, -8), 2);
  EXPECT_EQ(walls[0], beam);
}
