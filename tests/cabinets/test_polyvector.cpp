// Polygon shapes: an edge dragged sideways with its neighbours following, the limits where an
// edge would vanish, steps closed at the end of a drag, shrunken edges removed, the inside test,
// area and centre, mirroring, snapping onto wall faces and picking by point.
#include <gtest/gtest.h>

#include <cmath>

#include "boxfixture.h"

namespace {

struct Poly : ::testing::Test, boxFixture {};

void expectAt(const location& got, double x, double y) {
  EXPECT_NEAR(got.x, x, 1e-9);
  EXPECT_NEAR(got.y, y, 1e-9);
}

// Square edges: 0 the left side going up, 1 the top going right, 2 the right side going down,
// 3 the bottom going left.
TEST_F(Poly, AnEdgeDraggedOutwardMovesAndItsNeighboursLengthen) {
  polyVector* g = square(0, 0, 36);
  ASSERT_EQ(polyFaults(*g), "");
  g->moveSide(2, 10, 0);
  EXPECT_EQ(polyFaults(*g), "");
  EXPECT_NEAR(g->edge(2)->location::x, 46, 1e-9);
  EXPECT_NEAR(g->edge(1)->length, 46, 1e-9);
  EXPECT_NEAR(g->edge(3)->length, 46, 1e-9);
  g->moveSide(2, 0, 1);
  EXPECT_EQ(polyFaults(*g, 1.0), "");
  EXPECT_EQ(g->numEdges(), 4);
}

TEST_F(Poly, AnEdgeDraggedInwardStopsAtItsNeighboursFarEnds) {
  polyVector* g = square(0, 0, 36);
  g->moveSide(2, -50, 0);
  EXPECT_NEAR(g->edge(2)->location::x, 0, 1e-9) << "moved 36, no further";
  EXPECT_NEAR(g->edge(1)->length, 0, 1e-9);
  EXPECT_EQ(polyFaults(*g), "");
  g->moveSide(2, 0, 1);
  EXPECT_LE(g->edgesLongerThan(1.0), 2) << "collapsed: the polygon tool deletes it";
}

TEST_F(Poly, OutwardMovesNeverStopAtThePerpendicularNeighboursFarEnds) {
  polyVector* g = square(0, 0, 36);
  g->moveSide(1, 100, 0);
  EXPECT_NEAR(g->edge(1)->location::y, 136, 1e-9);
  g->moveSide(1, 0, 1);
  EXPECT_EQ(polyFaults(*g, 1.0), "");
}

TEST_F(Poly, AMoveStopsWhereTheEdgeWouldCrossAFarPartOfTheRing) {
  // A notch reaching in from the top with a tongue of the ring inside it: edge 6 runs up the
  // notch's right side at x = 70; the tongue's end (edge 2) stands at x = 40, the tongue's
  // underside (edge 3) at y = 40. The neighbours' far ends would let edge 6 go to x = 10.
  polyVector* g = poly({{0, 0}, {0, 60}, {40, 60}, {40, 40}, {10, 40}, {10, 20}, {70, 20}, {70, 60}, {100, 60}, {100, 0}});
  ASSERT_EQ(polyFaults(*g), "");
  double lim[2];
  g->getMoveLimits(6, lim);
  ASSERT_NEAR(lim[0], -60, 1e-9) << "local limits alone let it through the tongue";
  struct Case {
    int edge;
    double move, allowed;  // positive to the edge's left
  };
  const Case cases[] = {{6, 50, 30}, {6, 20, 20}, {6, -10, -10}, {6, 30, 30}, {2, -25, -25}};
  for (const Case& c : cases) EXPECT_NEAR(g->clearMove(c.edge, c.move), c.allowed, 1e-6) << c.edge << " by " << c.move;
}

TEST_F(Poly, MoveLimitsAreTheDistancesToTheNeighboursFarEnds) {
  polyVector* g = square(0, 0, 36);
  double lim[2];
  g->getMoveLimits(2, lim);
  EXPECT_DOUBLE_EQ(lim[0], -32766.0);
  EXPECT_NEAR(lim[1], 36, 1e-9);
  // A trapezoid: the top edge may come down until its slanting neighbours meet.
  polyVector* t = poly({{0, 0}, {10, 10}, {30, 10}, {40, 0}});
  t->getMoveLimits(1, lim);
  EXPECT_NEAR(lim[1], 10, 1e-9) << "inward: the neighbours' far ends";
  EXPECT_NEAR(lim[0], -10, 1e-9) << "outward: where the slanting neighbours' lines cross";
  t->getMoveLimits(3, lim);  // the bottom: the neighbours' far ends, their crossing farther in
  EXPECT_NEAR(lim[1], 10, 1e-9);
  EXPECT_DOUBLE_EQ(lim[0], -32766.0);
}

TEST_F(Poly, AStepIsLeftOpenDuringTheDragAndClosedAtItsEnd) {
  // The top of this outline is two edges in line; the second is dragged up by 5.
  polyVector* g = poly({{0, 0}, {0, 20}, {10, 20}, {30, 20}, {30, 0}});
  ASSERT_EQ(polyFaults(*g), "");
  g->moveSide(2, 3, 0);
  g->moveSide(2, 2, 0);
  EXPECT_NE(polyFaults(*g).find("gap after edge 1"), std::string::npos) << "open at the step";
  expectAt(g->edge(1)->getLoc(endEnd), 10, 20);
  expectAt(g->edge(2)->getLoc(startEnd), 10, 25);
  g->moveSide(2, 0, 1);
  EXPECT_EQ(polyFaults(*g, 1.0), "");
  ASSERT_EQ(g->numEdges(), 6);
  const pvEdge* link = g->edge(2);
  expectAt(link->getLoc(startEnd), 10, 20);
  expectAt(link->getLoc(endEnd), 10, 25);
  EXPECT_EQ(link->getAngle(), 2) << "perpendicular to the dragged edge";
  location c;
  EXPECT_NEAR(g->getArea(c), 30 * 20 + 20 * 5, 1e-9);
}

TEST_F(Poly, AStepDraggedInwardGetsALinkRunningTheOtherWay) {
  polyVector* g = poly({{0, 0}, {0, 20}, {10, 20}, {30, 20}, {30, 0}});
  g->moveSide(2, -4, 0);
  g->moveSide(2, 0, 1);
  EXPECT_EQ(polyFaults(*g, 1.0), "");
  ASSERT_EQ(g->numEdges(), 6);
  expectAt(g->edge(2)->getLoc(endEnd), 10, 16);
  EXPECT_EQ(g->edge(2)->getAngle(), -2);
}

TEST_F(Poly, TheFinalMoveRemovesAShrunkenNeighbourAndAddsNoLinkWithinATenth) {
  // Edge 2 is 0.05 inch long between the two halves of the top.
  polyVector* g = poly({{0, 0}, {0, 20}, {20, 20}, {20.0, 19.95}, {40.0, 19.95}, {40, 0}});
  g->moveSide(3, 0, 1);
  EXPECT_EQ(polyFaults(*g, 0.1), "");
  ASSERT_EQ(g->numEdges(), 5);
  expectAt(g->edge(2)->getLoc(startEnd), 20, 20);
  expectAt(g->edge(2)->getLoc(endEnd), 40, 20);
  expectAt(g->edge(3)->getLoc(startEnd), 40, 20);
  // Two edges in line: a drag of 0.05 leaves the corner within a tenth, so no link is added.
  polyVector* h = poly({{0, 0}, {0, 20}, {10, 20}, {30, 20}, {30, 0}});
  h->moveSide(2, 0.05, 0);
  h->moveSide(2, 0, 1);
  EXPECT_EQ(h->numEdges(), 5);
  EXPECT_EQ(polyFaults(*h), "");
}

TEST_F(Poly, AnEdgeWhoseNeighboursMeetIsRemoved) {
  // A triangle on a square: dragging the short top edge up to the apex of its slanting neighbours.
  polyVector* g = poly({{0, 0}, {0, 20}, {10, 30}, {12, 30}, {22, 20}, {22, 0}});
  double lim[2];
  g->getMoveLimits(2, lim);
  EXPECT_NEAR(lim[0], -1, 1e-9) << "the slanting edges' lines cross one inch above";
  g->moveSide(2, 5, 0);
  g->moveSide(2, 0, 1);
  EXPECT_EQ(polyFaults(*g, 0.1), "");
  EXPECT_EQ(g->numEdges(), 5);
  expectAt(g->edge(1)->getLoc(endEnd), 11, 31);
}

TEST_F(Poly, ASlotDraggedShutLeavesNoEdgesLyingOnEachOther) {
  // A slot 10 wide cut into the top; its left wall is dragged across onto its right wall.
  polyVector* g = poly({{0, 0}, {0, 30}, {10, 30}, {10, 10}, {20, 10}, {20, 30}, {30, 30}, {30, 0}});
  g->moveSide(2, 15, 0);
  EXPECT_NEAR(g->edge(2)->location::x, 20, 1e-9) << "stopped at the slot's far corner";
  g->moveSide(2, 0, 1);
  EXPECT_EQ(polyFaults(*g, 1.0), "");
  EXPECT_EQ(g->numEdges(), 5);
  location c;
  EXPECT_NEAR(g->getArea(c), 900, 1e-9);
  expectAt(g->edge(1)->getLoc(endEnd), 20, 30);
  expectAt(g->edge(2)->getLoc(startEnd), 20, 30);
}

TEST_F(Poly, InsideTest) {
  polyVector* g = square(0, 0, 36);
  EXPECT_EQ(g->locInPoly(location(18.0, 18.0)), 1);
  EXPECT_EQ(g->locInPoly(location(50.0, 18.0)), 0);
  EXPECT_EQ(g->locInPoly(location(18.0, 40.0)), 0);
  polyVector* l = poly({{0, 0}, {0, 40}, {40, 40}, {40, 30}, {10, 30}, {10, 0}});  // an L
  EXPECT_EQ(l->locInPoly(location(5.0, 10.0)), 1);
  EXPECT_EQ(l->locInPoly(location(25.0, 10.0)), 0);
  EXPECT_EQ(l->locInPoly(location(25.0, 35.0)), 1);
  g->closed = 0;
  EXPECT_EQ(g->locInPoly(location(18.0, 18.0)), 0) << "an open polygon has no inside";
}

TEST_F(Poly, AreaAndCentre) {
  location c;
  EXPECT_NEAR(square(0, 0, 12)->getArea(c), 144, 1e-9);
  expectAt(c, 6, 6);
  EXPECT_NEAR(poly({{0, 0}, {0, 3}, {3, 0}})->getArea(c), 4.5, 1e-9);
  expectAt(c, 1, 1);  // a triangle's centroid
  EXPECT_NEAR(poly({{0, 0}, {0, 40}, {40, 40}, {40, 30}, {10, 30}, {10, 0}})->getArea(c), 700, 1e-9);
  EXPECT_LT(square(5, 5, 0.5)->getArea(c), 1);
  expectAt(c, 0, 0);
}

TEST_F(Poly, MirroringKeepsTheRingInItsOrientation) {
  polyVector* g = poly({{0, 0}, {0, 40}, {40, 40}, {40, 30}, {10, 30}, {10, 0}});
  g->edge(1)->wallNo = 2;
  g->edge(1)->wallFrom = 0;
  g->edge(1)->wallTo = 160;  // the first 10 inches from (0, 40)
  g->reflect(pvector(location(0, 0), vector(0, 1, 1, 2)));
  EXPECT_EQ(polyFaults(*g), "");
  location c;
  EXPECT_NEAR(g->getArea(c), 700, 1e-9);
  EXPECT_EQ(g->locInPoly(location(-5.0, 10.0)), 1);
  for (int i = 0; i < g->numEdges(); ++i)
    if (g->edge(i)->wallNo == 2) {
      EXPECT_EQ(g->edge(i)->wallFrom, 640 - 160);
      EXPECT_EQ(g->edge(i)->wallTo, 640);
      expectAt(g->edge(i)->getLoc(endEnd), 0, 40);
    }
}

TEST_F(Poly, AWholeSnapPutsTheFirstFacingEdgeOnItsWall) {
  wall* w = stroke(-50, 39.5, 100, 39.5);
  ASSERT_TRUE(w);
  polyVector* g = square(0, 0, 36);
  int found[40];
  g->snapTo(-1, found);
  EXPECT_NEAR(g->edge(1)->location::y, 36.5, 1e-9);
  EXPECT_EQ(g->edge(1)->wallNo, w->wallNo);
  EXPECT_EQ(found[1], w->wallNo);
  EXPECT_EQ(g->edge(1)->wallFrom, 0);
  EXPECT_EQ(g->edge(1)->wallTo, 36 * 16);
  for (int i : {0, 2, 3}) EXPECT_EQ(g->edge(i)->wallNo, -1) << i;
  EXPECT_EQ(polyFaults(*g), "");
}

TEST_F(Poly, AWholeSnapInACornerSlidesOntoTheSecondWallToo) {
  wall* top = stroke(-50, 40, 100, 40, 4.0);
  wall* right = stroke(40, -50, 40, 100, 4.0);
  ASSERT_TRUE(top && right);
  polyVector* g = square(0, 0, 36);
  g->snapTo(-1, nullptr);
  EXPECT_NEAR(g->edge(1)->location::y, 38, 1e-9);
  EXPECT_NEAR(g->edge(2)->location::x, 38, 1e-9);
  EXPECT_EQ(g->edge(1)->wallNo, top->wallNo);
  EXPECT_EQ(g->edge(2)->wallNo, right->wallNo);
}

TEST_F(Poly, ASnapOfOneEdgeMovesOnlyThatEdge) {
  wall* w = stroke(39, -50, 39, 100, 4.0);  // face at x = 37
  ASSERT_TRUE(w);
  polyVector* g = square(0, 0, 36);
  g->snapTo(2, nullptr);
  EXPECT_NEAR(g->edge(2)->location::x, 37, 1e-9);
  EXPECT_NEAR(g->edge(0)->location::x, 0, 1e-9);
  EXPECT_EQ(g->edge(2)->wallNo, w->wallNo);
  EXPECT_EQ(polyFaults(*g), "");
}

TEST_F(Poly, SnapEdgesMovesEdgesOntoLinesOfTheirDirection) {
  polyVector* g = square(0, 0, 36);
  const pvector lines[2] = {pvector(location(40.0, 50.0), vector(0, -1, 100, -2)),   // along edge 2, 4 out
                            pvector(location(-50.0, 37.0), vector(-1, 0, 10, -1))};  // too short
  g->snapEdges(5, lines, 2);
  EXPECT_NEAR(g->edge(2)->location::x, 40, 1e-9);
  EXPECT_NEAR(g->edge(1)->location::y, 36, 1e-9);
  EXPECT_EQ(polyFaults(*g), "");
}

TEST_F(Poly, FindPolyPicksTheNearestEdge) {
  location at(36.0, 10.0);
  int edge = -1, end = -1;
  EXPECT_EQ(p.findPoly(at, 3.0, edge, end), nullptr) << "no polygons";
  polyVector* g = square(0, 0, 36);
  location near(38.0, 10.0), far(40.0, 10.0), corner(-1.0, 2.0);
  EXPECT_EQ(p.findPoly(near, 3.0, edge, end), g);
  EXPECT_EQ(edge, 2);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(p.findPoly(far, 3.0, edge, end), nullptr);
  EXPECT_EQ(p.findPoly(corner, 3.0, edge, end), g);
  EXPECT_EQ(edge, 0);
  EXPECT_EQ(end, 1) << "within 4 inches of the first corner";
}

TEST_F(Poly, APolygonDestroyedLeavesTheStairPartsAndFreesItsEdges) {
  polyVector* g = square(0, 0, 36);
  ASSERT_EQ(p.stairParts.numNodes(), 1);
  cHeapDelete(g);
  EXPECT_EQ(p.stairParts.numNodes(), 0);
}

}  // namespace
