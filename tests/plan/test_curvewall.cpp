// Curved walls: the arcs fitted to two end lines, the refusals, the joins of their ends to the
// plan's walls, and the wall made by the two strokes of the curved-wall tool.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/alist.h"
#include "curvelines.h"
#include "plan/curvewall.h"
#include "plan/room.h"
#include "planfixture.h"

namespace {

struct curveFixture : planFixture {
  curveFixture() { p.snapDist = 5.5; }
};

}  // namespace

TEST(CurveArcs, TwoParallelStrokesGiveAHalfCircle) {
  parc a;
  a.endLine[0] = endLine(10, 0, 0, 1);
  a.endLine[1] = endLine(0, 0, 0, 1);
  ASSERT_EQ(a.setup(), 1);
  EXPECT_NEAR(a.junction.x, 5, 1e-9);
  EXPECT_NEAR(a.junction.y, 5, 1e-9);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(a.centre[i].x, 5, 1e-9);
    EXPECT_NEAR(a.centre[i].y, 0, 1e-9);
    EXPECT_NEAR(a.radius[i], 5, 1e-9);
  }
}

TEST(CurveArcs, EndLinesTheWrongWayRoundChangePlacesAndTurningsPastTheChordFitNothing) {
  parc a;
  a.endLine[0] = endLine(0, 0, 0, 1);
  a.endLine[1] = endLine(10, 0, 0, 1);
  EXPECT_EQ(a.setup(), 2);
  EXPECT_NEAR(a.endLine[0].location::x, 10, 1e-9) << "the end lines changed places";
  EXPECT_NEAR(a.radius[0], 5, 1e-9);
  // An end line along the chord or one on each side of it: no arcs.
  struct { double d0[2], d1[2]; } none[] = {{{1, 0}, {0, 1}}, {{0, 1}, {0, -1}}, {{-1, 0.001}, {0, 1}}};
  for (const auto& c : none) {
    parc b;
    b.endLine[0] = endLine(10, 0, c.d0[0], c.d0[1]);
    b.endLine[1] = endLine(0, 0, c.d1[0], c.d1[1]);
    EXPECT_EQ(b.setup(), 0) << c.d0[0] << "," << c.d0[1] << " " << c.d1[0] << "," << c.d1[1];
  }
}

TEST(CurveArcs, TheArcsMeetTangentlyAtTheJunction) {
  parc a;
  a.endLine[0] = endLine(100, 0, 0.3, 1);
  a.endLine[1] = endLine(0, 20, -0.2, 1);
  ASSERT_EQ(a.setup(), 1);
  // The centres and the junction lie on one line: the two arcs share their tangent there.
  const vector u(a.centre[0], a.junction, 0), v(a.centre[1], a.junction, 0);
  EXPECT_NEAR(std::fabs(u.unitVector().sinewith(v.unitVector())), 0, 1e-9);
  // Each end point lies on its arc, and the arc leaves it along the end line.
  for (int i = 0; i < 2; ++i) {
    const location P = a.endLine[i].getLoc(startEnd);
    EXPECT_NEAR(P.DistToLoc(a.centre[i]), a.radius[i], 1e-6);
    const vector r(a.centre[i], P, 0);
    EXPECT_NEAR(r.unitVector().coswith(a.endLine[i].unitVector()), 0, 1e-9);
  }
}

TEST(CurveWall, RadiiSummingToUnderTwiceTheSnapAndTwoAreRefused) {
  curveFixture f;
  // Half circles of radius 6.4 (sum 12.8 < 13) and 6.6 (sum 13.2).
  EXPECT_EQ(FormCurveWall(endLine(12.8, 0, 0, 1), endLine(0, 0, 0, 1)), nullptr);
  EXPECT_EQ(f.wallCount(), 0) << "a refused curve leaves nothing behind";
  curveWall* c = FormCurveWall(endLine(113.2, 0, 0, 1), endLine(100, 0, 0, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->which(), cc::curveWall);
  EXPECT_EQ(c->numVerts(), 2);
  EXPECT_NEAR(c->arc.radius[0] + c->arc.radius[1], 13.2, 1e-9);
  EXPECT_NEAR(c->vGetlength(), 13.2, 1e-9) << "the wall's line is the chord";
  EXPECT_EQ(f.faults(false), "");
}

TEST(CurveWall, AnEndJoinsAWallsEndInPreferenceToANearerMiddle) {
  curveFixture f;
  // Wall a ends at (0, 0); wall b runs past (0, -3) in its middle, nearer the stroke's start.
  wall* a = f.stroke(-100, 4, 0, 4);
  wall* b = f.stroke(-50, -1, 50, -1);
  ASSERT_TRUE(a && b);
  curveWall* c = FormCurveWall(endLine(0, 0, 0, 1), endLine(-60, 0, 0, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->vert(0), a->vert(1)) << "the end of a wins over b's nearer middle";
  EXPECT_EQ(f.faults(false), "");
}

TEST(CurveWall, AnEndInTheMiddleOfAStraightWallBecomesItsTeePoint) {
  curveFixture f;
  wall* w = f.stroke(-100, 0, 100, 0);
  curveWall* c = FormCurveWall(endLine(60, 2, 0, 1), endLine(-60, 2, 0, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(w->numVerts(), 4);
  EXPECT_NEAR(c->vert(0)->y, 0, 1e-9) << "the vertex moved to its foot on the wall";
  EXPECT_EQ(c->vert(0)->wallsHere.numNodes(), 2);
  EXPECT_EQ(f.faults(false), "");
}

TEST(CurveWall, AnOffCentreWallShiftsTheEndLineByWholeInches) {
  curveFixture f;
  // Straight walls pointing north, their reference lines 0.5 and 2 inches off centre.
  struct { int16 ref; int want; } cases[] = {{16, 0}, {64, 2}, {-64, -2}};
  for (const auto& k : cases) {
    curveFixture g;
    wall* w = g.stroke(0, -100, 0, 0);
    ASSERT_NE(w, nullptr);
    w->refOffset = k.ref;
    curveWall* c = FormCurveWall(endLine(0, 0, 0, 1), endLine(-80, 0, 0, 1));
    ASSERT_NE(c, nullptr) << k.ref;
    EXPECT_EQ(c->endOffset[0], k.want) << k.ref;
    EXPECT_NEAR(c->arc.endLine[0].location::x, k.want, 1e-9) << "the right normal of a northward line is east";
  }
}

TEST(CurveWall, ASnapThatLeavesNoFittingArcsGivesNoWall) {
  curveFixture f;
  // Alone, radii 7 + 7 fit; joined to the wall's end 1.5 inches closer they sum to 12.5.
  wall* w = f.stroke(12.5, -50, 12.5, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(FormCurveWall(endLine(14, 0, 0, 1), endLine(0, 0, 0, 1)), nullptr);
  EXPECT_EQ(f.wallCount(), 1);
  EXPECT_EQ(w->vert(1)->wallsHere.numNodes(), 1) << "the wall's end is free again";
  EXPECT_EQ(f.faults(false), "");
}

TEST(CurveWall, ARoomBoundedByAHalfCircleBayHasTheAreaOfItsArcs) {
  curveFixture f;
  f.stroke(0, 100, 0, 0);
  f.stroke(0, 0, 200, 0);
  f.stroke(200, 0, 200, 100);
  curveWall* c = FormCurveWall(endLine(200, 100, 0, 1), endLine(0, 100, 0, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->vert(0)->wallsHere.numNodes(), 2);
  EXPECT_EQ(c->vert(1)->wallsHere.numNodes(), 2);
  EXPECT_NEAR(c->yDx() - c->chordYDx(), -M_PI * 100 * 100 / 2, 1e-6) << "walked from end 0 the bulge is on the left";
  f.p.makeAllRooms(nullptr);
  double best = 0;
  alistScan s(f.p.roomList);
  while (lobject* o = s.next()) {
    room* r = static_cast<room*>(o);
    r->setArea();
    if (std::fabs(r->area) > std::fabs(best) && r->area > 0) best = r->area;
  }
  const double want = 200 * 100 + M_PI * 100 * 100 / 2;
  EXPECT_NEAR(best, want, want * 0.005);
}

TEST(CurveWall, AStraightWallDrawnToACurvesEndsJoinsThem) {
  curveFixture f;
  curveWall* c = FormCurveWall(endLine(100, 0, 0, 1), endLine(0, 0, 0, 1));
  ASSERT_NE(c, nullptr);
  wall* w = f.stroke(100, -100, 100, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(c->vert(0), w->vert(1)) << "the curve's end joined the new wall's end";
  EXPECT_EQ(w->vert(1)->wallsHere.numNodes(), 2);
  // A wall along the chord takes both ends as tee points.
  wall* across = f.stroke(-100, 0, -20, 0);
  ASSERT_NE(across, nullptr);
  EXPECT_EQ(f.faults(false), "");
  wall* through = f.stroke(-10, 0, 90, 0);
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(c->vert(1)->wallsHere.numNodes(), 2);
  EXPECT_EQ(f.faults(false), "");
}
