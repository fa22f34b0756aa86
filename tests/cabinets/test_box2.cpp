// Box shapes: their sides, side and whole moves, the wall faces they snap to, picking by point,
// the snap grid for parallel lines, and their images inside stair records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "boxfixture.h"
#include "plan/subwall.h"

namespace {

// Both coordinates are checked without stopping the test, so a misplaced point reports x and y
// together.
void expectAt(const location& got, double x, double y) {
  EXPECT_NEAR(got.x, x, 1e-9);
  EXPECT_NEAR(got.y, y, 1e-9);
}

// The centre line runs from (0, 0) to (40, 0) and the width is 10, so the long sides lie at y = 5
// and y = -5. Taken in the order 0, 3, 1, 2, the sides go clockwise round the box, each starting
// where the last one ends. Side 7 must give the same line as side 3.
TEST(BoxSides, RunWithTheOutsideOnTheirLeft) {
  box2 b;
  static_cast<pvector&>(b) = pvector(location(0, 0), vector(1, 0, 40, 1));
  b.width = 10;
  const struct {
    int side;
    double x0, y0, x1, y1;
  } cases[] = {{0, 0, 5, 40, 5}, {1, 40, -5, 0, -5}, {2, 0, -5, 0, 5}, {3, 40, 5, 40, -5}, {7, 40, 5, 40, -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    const pvector s = b.getSide(c.side);
    expectAt(s.getLoc(startEnd), c.x0, c.y0);
    expectAt(s.getLoc(endEnd), c.x1, c.y1);
    // DistToLoc is signed and positive to the right of the line, so the box's middle must come out
    // positive from each side.
    EXPECT_GT(s.DistToLoc(location(20, 0)), 0) << "the inside lies to the right";
    EXPECT_NE(s.getAngle(), 0);
  }
}

// A long side that moves changes the width and shifts the centre line by half as much: side 0
// moved by 4 gives width 14 and a centre line at y = 2, so side 1 stays at 2 - 7 = -5. An end that
// moves changes the length, and only side 2 shifts the start point. A negative distance pulls the
// side inward.
TEST(BoxSides, MoveOutwardOneAtATimeAndTheShapeMovesWhole) {
  const struct {
    int side;
    double d, x, y, len, width;
  } cases[] = {{0, 4, 0, 2, 40, 14}, {1, 4, 0, -2, 40, 14}, {2, 3, -3, 0, 43, 10}, {3, -5, 0, 0, 35, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    box2 b;
    static_cast<pvector&>(b) = pvector(location(0, 0), vector(1, 0, 40, 1));
    b.width = 10;
    // Sides pair up as 0 with 1 and 2 with 3, so flipping the lowest bit gives the opposite side,
    // which has to stay in place.
    const pvector opposite = b.getSide(c.side ^ 1);
    b.moveSide(c.side, c.d, 0);
    expectAt(b.getLoc(startEnd), c.x, c.y);
    EXPECT_NEAR(b.length, c.len, 1e-9);
    EXPECT_NEAR(b.width, c.width, 1e-9);
    const pvector now = b.getSide(c.side ^ 1);
    expectAt(now.getLoc(startEnd), opposite.location::x, opposite.location::y);
  }
  // This box points up, so outward from side 2 is down and outward from side 0 is towards negative
  // x. A whole move changes the start point only.
  box2 b;
  static_cast<pvector&>(b) = pvector(location(0, 0), vector(0, 1, 40, 2));
  b.width = 10;
  b.moveBox(static_cast<whichSide>(2), 5);
  expectAt(b.getLoc(startEnd), 0, -5);
  b.moveBox(static_cast<whichSide>(0), 2);
  expectAt(b.getLoc(startEnd), -2, -5);
  EXPECT_NEAR(b.length, 40, 1e-12);
}

// Mirrored in the y axis, the box points towards negative x, and its left is now below the centre
// line. The upper side thus changes from side 0 to side 1, and its wall number must go with it.
TEST(BoxSides, MirroringSwapsTheLongSidesWalls) {
  box2 b;
  static_cast<pvector&>(b) = pvector(location(10, 5), vector(1, 0, 40, 1));
  b.sideWall[0] = 3;
  b.sideWall[1] = 7;
  b.reflect(pvector(location(0, 0), vector(0, 1, 1, 2)));
  expectAt(b.getLoc(startEnd), -10, 5);
  EXPECT_NEAR(b.vector::x, -1, 1e-12);
  EXPECT_EQ(b.sideWall[0], 7);
  EXPECT_EQ(b.sideWall[1], 3);
}

struct BoxSnap : ::testing::Test, boxFixture {
  // Two 6-inch walls whose faces leave a 36-inch gap between y = -18 and y = 18.
  void gap() {
    // The wall lines stand 3 inches, half the thickness, behind the faces at 18 and -18.
    stroke(-200, 21, 200, 21);
    stroke(-200, -21, 200, -21);
  }
};

// The sides start at y = 19 and y = -17, so one shift of 1 inch down puts both on their faces.
// Passing -1 to snapTo moves the whole box; a side number, as in the drag test below, moves that
// side alone.
TEST_F(BoxSnap, ABoxOffCentreInAGapEndsOnBothFaces) {
  gap();
  box2* b = box(0, 1, 1, 60, 36);
  b->snapTo(-1, nullptr);
  EXPECT_NEAR(b->location::y, 0, 1e-9);
  EXPECT_NEAR(b->getSide(0).location::y, 18, 1e-9);
  EXPECT_NEAR(b->getSide(1).location::y, -18, 1e-9);
  EXPECT_GE(b->sideWall[0], 0);
  EXPECT_GE(b->sideWall[1], 0);
  EXPECT_EQ(b->sideWall[2], -1);
  EXPECT_EQ(b->sideWall[3], -1);
}

// The sides start at 19.5 and -17.5, which is 1.5 inches past one face and 0.5 short of the other.
// No shift can satisfy both, so the box moves down 0.5 and side 0 is left without a wall.
TEST_F(BoxSnap, ABoxTooWideForTheGapGoesToTheNearerFaceOnly) {
  gap();
  box2* b = box(0, 1, 1, 60, 37);
  b->snapTo(-1, nullptr);
  EXPECT_NEAR(b->getSide(1).location::y, -18, 1e-9) << "the smaller gap (0.5) is kept";
  EXPECT_NEAR(b->getSide(0).location::y, 19, 1e-9);
  EXPECT_EQ(b->sideWall[0], -1);
  EXPECT_GE(b->sideWall[1], 0);
}

TEST_F(BoxSnap, ADraggedSideGoesOntoItsFaceAndTheSidesOffTheirFacesLoseThem) {
  gap();
  box2* b = box(0, 0, 1, 60, 34);  // 1 inch from each face
  b->snapTo(0, nullptr);
  EXPECT_NEAR(b->getSide(0).location::y, 18, 1e-9);
  EXPECT_NEAR(b->getSide(1).location::y, -17, 1e-9) << "the other side stays";
  EXPECT_NEAR(b->width, 35, 1e-9);
  EXPECT_GE(b->sideWall[0], 0);
  EXPECT_EQ(b->sideWall[1], -1) << "1 inch off its face";
}

TEST_F(BoxSnap, WallsThatDoNotFaceASideWithinReachAreNotSnappedTo) {
  const struct {
    const char* what;
    double x0, x1, y;
    int flags;
  } cases[] = {{"beyond the far end", 60, 200, 12, 0},
               {"before the start", -200, 0, 12, 0},
               {"line 5 inches out", -200, 200, 15, 0},
               {"railing", -200, 200, 12, wfRailing},
               {"room definition", -200, 200, 12, wfInvisible}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the plan keeps the wall of one case from catching the box of the next.
    p.clear();
    p.setMin();
    stroke(c.x0, c.y, c.x1, c.y, 6.0, c.flags);
    box2* b = box(0, 0, 1, 60, 20);
    b->snapTo(-1, nullptr);
    EXPECT_EQ(b->sideWall[0], -1);
    EXPECT_NEAR(b->location::y, 0, 1e-12) << "the shape does not move";
  }
}

// The wall covers x from 20 to 200 and the side 0 to 60, so they share 20 to 60, given in
// sixteenths of an inch as 320 to 960. The gap is the 2 inches to the wall's line less the 3-inch
// half thickness; -1 means that the face lies inside the box.
TEST_F(BoxSnap, TheStretchOfASideIsClippedToTheSide) {
  wall* w = stroke(20, 12, 200, 12);
  ASSERT_TRUE(w);
  box2* b = box(0, 0, 1, 60, 20);
  // The array has no starting values, so snapCalc itself must write -1 for a side that finds no
  // wall.
  int walls[4];
  double gaps[4] = {};
  int stretch[4][2] = {};
  b->snapCalc(0, walls, gaps, stretch);
  EXPECT_EQ(walls[0], w->wallNo);
  EXPECT_NEAR(gaps[0], 2 - 3, 1e-9);
  EXPECT_EQ(stretch[0][0], 20 * 16);
  EXPECT_EQ(stretch[0][1], 60 * 16);
  EXPECT_EQ(walls[1], -1);
}

// The wall runs towards negative x, so its left face is the one turned to the box, and the
// thickness on that side is what comes off the 2 inches to its line.
TEST_F(BoxSnap, AWallRunningAgainstTheSideOffersItsLeftFace) {
  wall* w = stroke(200, 12, -200, 12, 8.0);
  ASSERT_TRUE(w);
  box2* b = box(0, 0, 1, 60, 20);
  int walls[4];
  double gaps[4] = {};
  int stretch[4][2] = {};
  b->snapCalc(0, walls, gaps, stretch);
  EXPECT_EQ(walls[0], w->wallNo);
  EXPECT_NEAR(gaps[0], 2 - w->halfthick(0), 1e-9);
}

// Distance is measured to the outline from either side of it: (30, 15) is 5 inches from the side
// at y = 10 and (65, 3) is 5 inches from the end at x = 60. Lying inside the box gives a point no
// preference.
TEST_F(BoxSnap, FindBoxPicksTheOutlineWithinSixInches) {
  location far(30, 17);
  EXPECT_EQ(p.findBox(far), nullptr) << "no stair parts";
  box2* b = box(0, 0, 1, 60, 20);
  location five(30, 15), seven(30, 17), end(65, 3), inside(30, 2);
  EXPECT_EQ(p.findBox(five), b);
  EXPECT_EQ(p.findBox(seven), nullptr);
  EXPECT_EQ(p.findBox(end), b);
  EXPECT_EQ(p.findBox(inside), nullptr) << "8 inches from the nearest side";
  box2* c = box(0, 20, 1, 60, 20);  // shares the side at y = 10
  location shared(30, 10);
  EXPECT_EQ(p.findBox(shared), c) << "a later shape wins a tie";
}

TEST_F(BoxSnap, ABoxDestroyedLeavesTheStairParts) {
  box2* b = box(0, 0, 1, 60, 20);
  ASSERT_EQ(p.stairParts.numNodes(), 1);
  // Nothing takes the box off the list beforehand, so its destruction has to do so, or the plan
  // would keep a pointer to freed memory.
  cHeapDelete(b);
  EXPECT_EQ(p.stairParts.numNodes(), 0);
}

// The offset is changed in place. The unit is in sixteenths of an inch: 16 snaps to whole inches,
// 8 to halves, and 0 leaves the offset alone.
TEST_F(BoxSnap, SnapPvectorPutsTheParallelLineOnTheGrid) {
  const pvector throughOrigin(location(0, 0), vector(1, 0, 10, 1));
  double off = 2.3;
  p.snapUnit = 0;
  snapPvector(throughOrigin, off);
  EXPECT_DOUBLE_EQ(off, 2.3);
  p.snapUnit = 16;
  snapPvector(throughOrigin, off);
  EXPECT_NEAR(off, 2.0, 1e-12);
  const pvector shifted(location(5.0, 0.25), vector(0, 1, 10, 2));
  for (double start : {0.3, -7.6, 11.49}) {
    double o = start;
    snapPvector(shifted, o);
    // The grid is counted from the plan's origin, not from the reference line, so the snapped
    // line's distance from the origin must be whole. With the reference at x = 5, an offset of
    // -7.6 becomes -8.
    const double d = shifted.DistToLoc(location(0, 0)) - o;
    EXPECT_NEAR(d, std::round(d), 1e-9) << start;
    EXPECT_LE(std::fabs(o - start), 0.5 + 1e-9);
  }
  p.snapUnit = 8;  // half inches
  double half = 1.3;
  snapPvector(throughOrigin, half);
  EXPECT_NEAR(half, 1.5, 1e-12);
}

TEST(BoxImage, FieldsStandWhereTheRecordsPutThem) {
  box2 b;
  static_cast<pvector&>(b) = pvector(location(12.5, -3.0), vector(0, 1, 40, 2));
  b.width = 36;
  b.closed = 1;
  b.topHeight = 120;
  b.baseHeight = 8;
  b.spare = -1.0f;
  b.sideWall[2] = 9;
  plat::ByteWriter w(box2::imageSize);
  b.putImage(w, 0);
  plat::ByteReader r(w.data());
  double width = 0;
  int16_t closed = 0, top = 0, base = 0, sw2 = 0;
  float spare = 0;
  // Reading at fixed offsets, before getImage is tried, catches a field that putImage and getImage
  // had both moved alike.
  ASSERT_TRUE(r.getF64(50, width) && r.getI16(58, closed) && r.getI16(60, top) && r.getI16(62, base) &&
              r.getF32(64, spare) && r.getI16(72, sw2));
  EXPECT_EQ(width, 36);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(top, 120);
  EXPECT_EQ(base, 8);
  EXPECT_EQ(spare, -1.0f);
  EXPECT_EQ(sw2, 9);
  box2 back;
  ASSERT_TRUE(back.getImage(r, 0));
  EXPECT_EQ(back.width, 36);
  EXPECT_EQ(back.location::x, 12.5);
  EXPECT_EQ(back.getAngle(), 2);
  EXPECT_EQ(back.sideWall[2], 9);
  EXPECT_EQ(back.sideWall[0], -1);
}

// Each case spoils one value of an otherwise good image. Finite values are refused too when they
// are out of range, such as a start at 5e7.
TEST(BoxImage, ADamagedImageIsRefusedAndLeavesTheShapeAsItWas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::size_t off;
    double value;
  } cases[] = {{"NaN start", 2, nan},       {"far start", 10, 5e7},  {"no direction", 20, 0.0},
               {"NaN length", 36, nan},     {"negative length", 36, -4}, {"huge width", 50, 1e8},
               {"negative width", 50, -1}, {"NaN width", 50, nan}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box2 b;
    static_cast<pvector&>(b) = pvector(location(0, 0), vector(1, 0, 40, 1));
    b.width = 10;
    plat::ByteWriter w(box2::imageSize);
    b.putImage(w, 0);
    if (c.off == 20) w.putF64(28, 0.0);  // both direction components gone
    w.putF64(c.off, c.value);
    plat::ByteReader r(w.data());
    box2 into;
    // The image holds width 10, so a width still at 3 shows that a refused image has not been
    // partly copied in.
    into.width = 3;
    EXPECT_FALSE(into.getImage(r, 0));
    EXPECT_EQ(into.width, 3);
  }
  plat::ByteWriter w(box2::imageSize);
  box2().putImage(w, 0);
  w.putI16(44, 99);  // no such angle code
  plat::ByteReader r(w.data());
  box2 into;
  EXPECT_FALSE(into.getImage(r, 0));
  std::vector<std::uint8_t> shortImage(box2::imageSize - 1, 0);
  plat::ByteReader rs(shortImage);
  EXPECT_FALSE(into.getImage(rs, 0));
}

// The edge's image starts 4 bytes into its record, so offsets here are those of the record: the
// wall number at 52 is at 48 in the image.
TEST(EdgeImage, FieldsStandWhereTheEdgeRecordPutsThem) {
  pvEdge e(pvector(location(1, 2), vector(-1, 0, 30, -1)), 0x200);
  e.wallNo = 4;
  e.wallFrom = 16;
  e.wallTo = 320;
  plat::ByteWriter w(pvEdge::recordSize);
  e.putImage(w, 4);
  plat::ByteReader r(w.data());
  int16_t wn = 0, fl = 0, wf = 0, wt = 0;
  ASSERT_TRUE(r.getI16(52, wn) && r.getI16(54, fl) && r.getI16(56, wf) && r.getI16(58, wt));
  EXPECT_EQ(wn, 4);
  EXPECT_EQ(fl, 0x200);
  EXPECT_EQ(wf, 16);
  EXPECT_EQ(wt, 320);
  EXPECT_EQ(pvEdge::imageSize + 4, pvEdge::recordSize);
  pvEdge back;
  ASSERT_TRUE(back.getImage(r, 4));
  EXPECT_EQ(back.flags, 0x200);
  EXPECT_EQ(back.length, 30);
  w.putI16(52, -7);
  plat::ByteReader r2(w.data());
  ASSERT_TRUE(back.getImage(r2, 4));
  EXPECT_EQ(back.wallNo, -1) << "a wall number below -1 means none";
  // The length stands at 36 within the image. Unlike a bad wall number, which is replaced by -1,
  // an infinite length makes the whole image refused.
  w.putF64(4 + 36, std::numeric_limits<double>::infinity());
  plat::ByteReader r3(w.data());
  EXPECT_FALSE(back.getImage(r3, 4));
}

}  // namespace
