// A cabinet's neighbourhood: free room to the walls, the facing cabinet on each side, corner
// partners.
#include <gtest/gtest.h>

#include <cmath>

#include "cabfixture.h"
#include "plan/curvewall.h"

namespace {

// The arrays in found are indexed by the searching cabinet's own side: 0 left end, 1 right end, 2
// back, 3 front. side tells which side of the neighbour faces it.
struct CabNear : ::testing::Test, cabFixture {
  struct found {
    cabinet* nb[4];
    double dist[4];
    whichSide side[4];
  };
  // A which of 4 asks for the four sides, a smaller number for that side alone. ex merely refers
  // to the cabinets and is emptied before it goes out of scope.
  found near(cabinet* c, int which = 4, std::initializer_list<cabinet*> excluded = {}) {
    found f{};
    plist ex;
    for (cabinet* k : excluded) ex.pAddEnd(k);
    c->closestCabs(f.nb, f.dist, f.side, ex, which);
    ex.clearList();
    return f;
  }
};

// The sides, their corners and their outward directions for a cabinet facing down the page.
TEST_F(CabNear, SidesRunWithTheOutsideOnTheirLeft) {
  cabinet* c = cab(0, 0, 270, 24);
  const struct {
    int side;
    location a, b;
  } want[] = {{0, {12, 0}, {12, -24}}, {1, {-12, -24}, {-12, 0}}, {2, {-12, 0}, {12, 0}}, {3, {12, -24}, {-12, -24}}};
  for (const auto& k : want) {
    const pvector s = c->getSide(k.side);
    EXPECT_NEAR(s.location::x, k.a.x, 1e-9) << k.side;
    EXPECT_NEAR(s.location::y, k.a.y, 1e-9) << k.side;
    EXPECT_NEAR(s.eGetx(), k.b.x, 1e-9) << k.side;
    EXPECT_NEAR(s.eGety(), k.b.y, 1e-9) << k.side;
    const location mid = c->centre();
    // DistToLoc is positive to the right of a line's direction. Side 0 runs down from (12, 0) to
    // (12, -24), which puts the centre (0, -12) on its right.
    EXPECT_GT(s.DistToLoc(mid), 0) << "the body lies to the right of side " << k.side;
    const vector out = c->throughSide(k.side);
    EXPECT_LT(s.DistToLoc(location(s.location::x + out.x, s.location::y + out.y)), 0) << k.side;
  }
  // The right end and the front shrink to 10. The end still finishes at the back, so it now starts
  // at y = -10.
  c->cornerSize = 10;
  EXPECT_NEAR(c->getSide(1).length, 10, 1e-9);
  EXPECT_NEAR(c->getSide(3).length, 10, 1e-9);
  EXPECT_NEAR(c->getSide(1).location::y, -10, 1e-9);
}

TEST_F(CabNear, EqualCabinetsSideBySideFindEachOtherAtTheirTouchingEnds) {
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* b = cab(24, 0, 270, 24);
  const found fa = near(a), fb = near(b);
  EXPECT_EQ(fa.nb[0], b);
  EXPECT_EQ(fa.side[0], rightSide);
  EXPECT_NEAR(fa.dist[0], 0, 1e-9);
  EXPECT_EQ(fa.nb[1], nullptr);
  EXPECT_EQ(fa.nb[2], nullptr);
  EXPECT_EQ(fa.nb[3], nullptr);
  EXPECT_EQ(fb.nb[1], a);
  EXPECT_EQ(fb.side[1], leftSide);
  // Six inches apart.
  b->setlocation(30, 0);
  EXPECT_NEAR(near(a).dist[0], 6, 1e-9);
  EXPECT_EQ(near(a, 1).nb[0], nullptr) << "asked for the right end only";
}

TEST_F(CabNear, HeightsAndTypesKeepCabinetsApart) {
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* upper = cab(24, 0, 270, 24, 2, 12);
  EXPECT_EQ(near(a).nb[0], nullptr) << "a wall cabinet beside a base cabinet is no neighbour";
  cabinet* w1 = cab(0, -100, 270, 24, 2, 12);
  cabinet* w2 = cab(24, -100, 270, 24, 2, 12);
  EXPECT_EQ(near(w1).nb[0], w2);
  w2->setHeight(1600, 1400);
  EXPECT_EQ(near(w1).nb[0], nullptr) << "wall cabinets at heights that do not overlap";
  (void)upper;
}

// deep begins at x = 11.5, half an inch inside a's end at 12, hence -0.5: a slight overlap still
// counts as a neighbour if the sides share enough length. In the last case y -23.5 to -47.5 meets
// a's 0 to -24 over half an inch, which is too little.
TEST_F(CabNear, OverlapsCountOnlyWellInsideTheOtherSide) {
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* deep = cab(23.5, 2, 270, 24, 0, 28);  // reaches 2 inches past both ends of a's side
  found f = near(a);
  EXPECT_EQ(f.nb[0], deep);
  EXPECT_NEAR(f.dist[0], -0.5, 1e-9);
  deep->setlocation(23.5, 0);
  deep->setCDepth(24);
  f = near(a);
  EXPECT_EQ(f.nb[0], deep) << "flush cabinets of one depth that overlap face each other";
  EXPECT_NEAR(f.dist[0], -0.5, 1e-9);
  deep->setlocation(23.5, -23.5);
  EXPECT_EQ(near(a).nb[0], nullptr) << "their facing sides share only half an inch";
}

TEST_F(CabNear, ExclusionHoldsOnlyForTheSameDirection) {
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* same = cab(24, 0, 270, 24);
  EXPECT_EQ(near(a, 4, {same}).nb[0], nullptr);
  // The first neighbour is removed so that it cannot take the place of the turned one, which faces
  // another way and is found although it is on the excluded list.
  cHeapDelete(same);
  cabinet* turned = cab(12, -12, 0, 24);  // its back against a's left end
  const found f = near(a, 4, {turned});
  EXPECT_EQ(f.nb[0], turned);
  EXPECT_EQ(f.side[0], side2);
  EXPECT_NEAR(f.dist[0], 0, 1e-9);
}

TEST_F(CabNear, FreeRoomToTheWallsLessTheirHalfThickness) {
  stroke(-100, 5, 100, 5);       // face 2 inches behind the back
  stroke(60, -10, 60, -40);      // 45 inches to the left end's face
  stroke(-100, -64, 100, -64);   // 37 inches in front
  cabinet* a = cab(0, 0, 270, 24);
  wall* walls[4];
  double d[4];
  // The half thickness of 3 comes off the way to a wall: 60 - 3 - 12 = 45 at the left end, 64 - 3
  // - 24 = 37 in front. A side without a wall gives null and 32766.
  a->moveBox(walls, d);
  EXPECT_NEAR(d[2], 2, 1e-9);
  EXPECT_NEAR(d[0], 45, 1e-9);
  EXPECT_NEAR(d[3], 37, 1e-9);
  EXPECT_EQ(walls[1], nullptr);
  EXPECT_EQ(d[1], 32766);
}

TEST_F(CabNear, ABoxAt45DegreesToAWallLosesTheHalfThicknessOverCos45) {
  stroke(30, 10, 64, -24);  // x + y = 40, 6 thick
  pvector axis(location(0, 0), vector(0, -1, 24, -2));
  wall* walls[4];
  double d[4];
  moveBox(&axis, 24, walls, d);
  ASSERT_NE(walls[0], nullptr);
  // The wall's centre line is nearest to the box at its back edge, y = 0, where x = 40. Half the
  // thickness measured across is 3 / 0.7071 = 4.24 and half the box 12, leaving about 23.76.
  EXPECT_NEAR(d[0], 40 - 3 / std::sqrt(0.5) - 12, 1e-6);
}

TEST_F(CabNear, GetCabDistTakesTheNearerOfWallAndCabinet) {
  wall* back = stroke(-100, 3, 100, 3);
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* b = cab(30, 0, 270, 24);
  stroke(50, -2, 50, -40);
  lobject* nb[4];
  double d[4];
  whichSide s[4];
  plist ex;
  a->getCabDist(nb, d, s, ex);
  EXPECT_EQ(nb[2], back);
  EXPECT_EQ(s[2], rightSide) << "the face on the cabinet's side of the wall";
  EXPECT_NEAR(d[2], 0, 1e-9);
  EXPECT_EQ(nb[0], b);
  EXPECT_NEAR(d[0], 6, 1e-9);
  // getCabDist puts the cabinet itself on the exclusion list, so the test empties the list before
  // using it again.
  EXPECT_GE(ex.position(a), 0);
  ex.clearList();
  b->setlocation(48, 0);  // 24 to the cabinet, 35 to the wall's face: the cabinet is nearer
  a->getCabDist(nb, d, s, ex);
  EXPECT_EQ(nb[0], b);
  ex.clearList();
  cHeapDelete(b);
  a->getCabDist(nb, d, s, ex);
  ASSERT_NE(nb[0], nullptr);
  EXPECT_EQ(nb[0]->which(), cc::wall);
  EXPECT_NEAR(d[0], 50 - 3 - 12, 1e-9);
  ex.clearList();
}

// The wall runs towards +x, so index 0 is its upper face at y = 6 and index 1 its lower face at y
// = 0. The upper cabinet's back is at y = 10, 4 inches off; the lower one touches.
TEST_F(CabNear, AWallFindsTheCabinetsAlongEachFace) {
  wall* w = stroke(-100, 3, 100, 3);
  cabinet* below = cab(0, 0, 270, 24);
  cabinet* above = cab(40, 10, 90, 24);
  cabinet* n[2];
  double d[2];
  whichSide s[2];
  plist ex;
  w->closestCabs(n, d, s, ex);
  EXPECT_EQ(n[1], below);
  EXPECT_NEAR(d[1], 0, 1e-9);
  EXPECT_EQ(s[1], side2);
  EXPECT_EQ(n[0], above);
  EXPECT_NEAR(d[0], 4, 1e-9);
  ex.pAddEnd(below);
  w->closestCabs(n, d, s, ex);
  EXPECT_EQ(n[1], nullptr);
  ex.clearList();
}

// The outer front corner of a is (12, -24). c has its front on x = 12 and spans y -24 to -48, so
// the corners coincide. Centred on -45 its corner is 9 inches away, too far; on -40 it is 4, near
// enough. Seen from c, the partner is at the other end, index 1.
TEST_F(CabNear, CabinetsMeetingAtTheirOuterFrontCornersArePartners) {
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* c = cab(36, -36, 180, 24);
  cabinet* p[2];
  double along[2], across[2];
  a->cornerCabs(p, along, across);
  EXPECT_EQ(p[0], c);
  EXPECT_EQ(p[1], nullptr);
  EXPECT_NEAR(along[0], 0, 1e-9);
  EXPECT_NEAR(across[0], 0, 1e-9);
  c->cornerCabs(p, along, across);
  EXPECT_EQ(p[1], a);
  c->setlocation(36, -45);  // 9 inches away along its front
  a->cornerCabs(p, along, across);
  EXPECT_EQ(p[0], nullptr);
  c->setlocation(36, -40);
  a->cornerCabs(p, along, across);
  EXPECT_EQ(p[0], c);
  EXPECT_NEAR(across[0], 4, 1e-9);
  c->type = 2;
  a->cornerCabs(p, along, across);
  EXPECT_EQ(p[0], nullptr) << "only a cabinet of the same type";
}

}  // namespace

namespace {

struct CabNearWalls : ::testing::Test, cabFixture {};

// A wall all but at right angles to the examined line, at no standard angle: its half thickness
// over a cosine near 0 would make the free room hugely negative; it is taken as perpendicular.
TEST_F(CabNearWalls, AWallAlmostAtRightAnglesTakesNothingOff) {
  const double t = 0.3 * M_PI / 180;  // 0.3 degrees off the depth direction
  wall* w = stroke(0, -30, 50 * std::sin(t), -30 - 50 * std::cos(t));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->getAngle(), 0);
  pvector axis(location(0, 0), vector(0, -1, 20, -2));
  wall* walls[4];
  double d[4];
  // The box's front is at y = -20 and the wall starts at -30, hence 10. Dividing 3 by the sine of
  // 0.3 degrees would take off about 573 inches.
  moveBox(&axis, 24, walls, d);
  ASSERT_EQ(walls[3], w);
  EXPECT_NEAR(d[3], 10, 1e-6) << "the front's free room reaches the wall's end";
}

}  // namespace

namespace {

TEST_F(CabNearWalls, FreeRoomRunsToTheCurveOfACurvedWall) {
  vector up(0, 1, 0);
  const int code = angleX::closeAngle(&up, 0.0001);
  curveWall* c = FormCurveWall(pvector(location(60, -100), location(60, -99), code),
                               pvector(location(-60, -100), location(-60, -99), code));
  ASSERT_NE(c, nullptr);
  // The curve's nearest point to a box facing it, within the box's width.
  const std::vector<location> pts = c->facePoints(0);
  double nearest = 1e9, farthest = -1e9;
  for (const location& q : pts)
    if (std::fabs(q.x) <= 12) nearest = std::min(nearest, std::fabs(q.y)), farthest = std::max(farthest, std::fabs(q.y));
  // A straight wall between the two ends would lie at 100. Without a clear bend, a distance
  // measured to the chord would pass the test as well.
  ASSERT_GT(std::fabs(farthest - 100), 1) << "the curve bends away from its chord";
  pvector axis(location(0, 0), vector(0, -1, 20, -2));
  wall* walls[4];
  double d[4];
  moveBox(&axis, 24, walls, d);
  ASSERT_EQ(walls[3], c);
  // The box is 20 deep. nearest comes from separate points on the curve, so the result is compared
  // to within half an inch.
  EXPECT_NEAR(d[3], nearest - 20 - c->halfthick(0), 0.5);
}

}  // namespace
