// Plane geometry: side-of-line tests with and without the snap tolerance, line crossings and their
// parallel threshold, nearness along a segment, circle chords and the rectangle tests.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/geometry.h"

namespace {

// snapdist is the current plan's; each test sets its own and leaves the old one behind.
class PlaneGeometry : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = snapdist; }
  void TearDown() override { snapdist = saved_; }
  double saved_ = 0.0;
};

pvector along(double x0, double y0, double x1, double y1, int code = 0) {
  return pvector(location(x0, y0), location(x1, y1), code);
}

pvector atDeg(double deg, double len = 10.0) {
  const double r = deg * std::numbers::pi / 180.0;
  return pvector(location(0.0, 0.0), vector(std::cos(r), std::sin(r), len, 0));
}

}  // namespace

TEST_F(PlaneGeometry, PointSidesWithAndWithoutTolerance) {
  const pvector east = along(0, 0, 100, 0, 1);  // left is north
  struct Row {
    double snap, y;
    int side, xside;
  };
  const Row rows[] = {
      {1.0, 0.5, 4, 0},  {1.0, 1.5, 0, 0},  {1.0, -0.5, 4, 1}, {1.0, -1.5, 1, 1}, {1.0, 1.0, 4, 0},
      {1.0, 0.0, 4, 0},  {0.0, 0.0, 4, 0},  {0.0, 1e-9, 0, 0}, {0.0, -1e-9, 1, 1},
  };
  for (const Row& r : rows) {
    snapdist = r.snap;
    const location p(50.0, r.y);
    EXPECT_EQ(p.sideOf(east), r.side) << r.snap << " " << r.y;
    EXPECT_EQ(p.XsideOf(east), r.xside) << r.snap << " " << r.y;
  }
}

TEST_F(PlaneGeometry, SegmentSidesTakeTheFarEnd) {
  const pvector north = along(5, -50, 5, 50, 2);  // right is east
  struct Row {
    double x0, x1, snap;
    int side;
  };
  const Row rows[] = {
      {0, 10, 1.0, 5},     // the far end (equal: the end) on the right, the near end 5 left
      {10, 0, 1.0, 5},
      {6, 10, 1.0, 1},     // wholly right
      {0, 4, 1.0, 0},      // wholly left
      {5, 10, 1.0, 1},     // touches the line
      {4.5, 10, 1.0, 1},   // crosses by less than snapdist
      {4.0, 10, 1.0, 5},   // crosses by snapdist
      {5.5, 0, 1.0, 0},
      {6.0, 0, 1.0, 5},
      {5, 5, 1.0, 4},      // both ends on the line
      {4.5, 10, 0.0, 5},
      {5.5, 4.5, 1.0, 0},  // ends equally far on both sides within snapdist: the end decides
  };
  for (const Row& r : rows) {
    snapdist = r.snap;
    EXPECT_EQ(along(r.x0, 3, r.x1, 7).sideOf(north), r.side) << r.x0 << " " << r.x1 << " " << r.snap;
  }
}

TEST_F(PlaneGeometry, CrossOfAxisLinesIsExact) {
  int parallel = 7;
  const pvector h = along(0.1, 0.3, 10.7, 0.3, 1);
  const pvector v = along(3.3, 9.1, 3.3, -5.0, -2);
  location q = h.cross(v, parallel);
  EXPECT_EQ(parallel, 0);
  EXPECT_EQ(q.x, 3.3);
  EXPECT_EQ(q.y, 0.3);
  q = v.cross(h, parallel);
  EXPECT_EQ(q.x, 3.3);
  EXPECT_EQ(q.y, 0.3);
}

TEST_F(PlaneGeometry, CrossOfSlantedLines) {
  int parallel = 7;
  // y = x from the origin and the horizontal y = 4 from (10, 4) westward, uncoded
  const location q = along(0, 0, 1, 1).cross(along(10, 4, 9, 4), parallel);
  EXPECT_EQ(parallel, 0);
  EXPECT_NEAR(q.x, 4.0, 1e-12);
  EXPECT_NEAR(q.y, 4.0, 1e-12);
  // behind the start of this line
  const location b = along(0, 0, 1, 1).cross(along(-3, 5, -3, 6), parallel);
  EXPECT_NEAR(b.x, -3.0, 1e-12);
  EXPECT_NEAR(b.y, -3.0, 1e-12);
}

TEST_F(PlaneGeometry, CrossParallelThreshold) {
  struct Row {
    double deg;
    int parallel;
  };
  for (const Row& r : {Row{0.0, 1}, Row{0.5, 1}, Row{0.57, 1}, Row{0.58, 0}, Row{1.0, 0}, Row{180.0, 1}, Row{179.5, 1},
                       Row{179.0, 0}}) {
    int parallel = 7;
    const pvector o(location(0.0, 5.0), atDeg(r.deg));
    const location q = atDeg(0).cross(o, parallel);
    EXPECT_EQ(parallel, r.parallel) << r.deg;
    if (r.parallel) {
      EXPECT_EQ(q.x, -100.0);
      EXPECT_EQ(q.y, -100.0);
    }
  }
}

TEST_F(PlaneGeometry, ExtendToCrossMovesTheNearerEnd) {
  pvector w = along(0, 0, 10, 0, 1);
  int parallel = 7;
  EXPECT_EQ(w.extendToCross(along(14, -5, 14, 5, 2), parallel), endEnd);
  EXPECT_EQ(parallel, 0);
  EXPECT_DOUBLE_EQ(w.eGetx(), 14.0);
  EXPECT_DOUBLE_EQ(w.location::x, 0.0);
  EXPECT_EQ(w.angle, 1);

  EXPECT_EQ(w.extendToCross(along(3, -5, 3, 5, 2)), startEnd);  // shortens from the start
  EXPECT_DOUBLE_EQ(w.location::x, 3.0);
  EXPECT_DOUBLE_EQ(w.eGetx(), 14.0);

  pvector s = along(0, 0, 10, 10, 4);  // a slanted wall meeting a horizontal one
  EXPECT_EQ(s.extendToCross(along(-5, 12, 5, 12, 1)), endEnd);
  EXPECT_NEAR(s.eGetx(), 12.0, 1e-9);
  EXPECT_NEAR(s.eGety(), 12.0, 1e-9);
  EXPECT_EQ(s.angle, 4);
}

TEST_F(PlaneGeometry, ExtendToCrossLeavesParallelLinesAlone) {
  pvector w = along(0, 0, 10, 0, 1);
  int parallel = 0;
  w.extendToCross(along(0, 5, 10, 5, -1), parallel);
  EXPECT_EQ(parallel, 1);
  EXPECT_EQ(w.location::x, 0.0);
  EXPECT_EQ(w.location::y, 0.0);
  EXPECT_EQ(w.length, 10.0);
  EXPECT_EQ(w.angle, 1);
  pvector n = atDeg(0);
  n.extendToCross(pvector(location(0.0, 2.0), atDeg(0.3)), parallel);
  EXPECT_EQ(parallel, 1);
  EXPECT_EQ(n.length, 10.0);
}

TEST_F(PlaneGeometry, CloseToLocZones) {
  struct Row {
    double len, a, snap;
    int zone;
  };
  const Row rows[] = {
      {100, 1, 1, 0},    {100, 50, 1, 2},   {100, 99.5, 1, 1}, {100, 110, 1, 3}, {100, -10, 1, 3},
      {100, -1, 1, 0},   {100, 2.0, 1, 0},  {100, 2.05, 1, 2}, {100, 97.95, 1, 2}, {100, 98.0, 1, 1},
      {100, 101, 1, 1},  {100, 102.5, 1, 3}, {100, -2.5, 1, 3},
      // a short segment: near both ends, an end only when three times nearer it
      {3, 0.5, 1, 0},    {3, 1.0, 1, 2},    {3, 1.4, 1, 2},   {3, 2.5, 1, 1},    {3, 2.0, 1, 2},
      {3, -0.5, 1, 0},   {3, 3.5, 1, 1},
      {100, 5, 5.5, 0},  {100, 7, 5.5, 2},
  };
  for (const Row& r : rows) {
    snapdist = r.snap;
    const pvector p(location(10.0, 10.0), vector(0.6, 0.8, r.len, 0));
    const location q = p.locAlong(r.a, startEnd);
    EXPECT_EQ(p.CloseToLoc(location(q.x + 0.8 * 3, q.y - 0.6 * 3)), r.zone) << r.len << " " << r.a << " " << r.snap;
  }
}

TEST_F(PlaneGeometry, LocInPvectUsesTheMainAxis) {
  const pvector flat = along(10, 0, 0, 3);   // mostly along x
  const pvector steep = along(0, 0, 2, -8);  // mostly along y
  EXPECT_EQ(flat.locInPvect(location(0.0, 100.0)), 1);
  EXPECT_EQ(flat.locInPvect(location(10.0, -100.0)), 1);
  EXPECT_EQ(flat.locInPvect(location(10.001, 0.0)), 0);
  EXPECT_EQ(steep.locInPvect(location(50.0, -8.0)), 1);
  EXPECT_EQ(steep.locInPvect(location(1.0, 0.5)), 0);
}

TEST_F(PlaneGeometry, CircleIntCutsAChord) {
  const pvector p = along(0, 0, 10, 0, 1);
  const pvector c = p.circleInt(location(5.0, 3.0), 5.0);
  EXPECT_NEAR(c.location::x, 1.0, 1e-12);
  EXPECT_NEAR(c.location::y, 0.0, 1e-12);
  EXPECT_NEAR(c.length, 8.0, 1e-12);
  EXPECT_EQ(c.angle, 1);
  EXPECT_EQ(c.vector::x, 1.0);

  for (double r : {3.0, 2.0}) {  // tangent, and a miss
    const pvector t = p.circleInt(location(5.0, 3.0), r);
    EXPECT_EQ(t.length, 0.0) << r;
    EXPECT_EQ(t.angle, 0) << r;
    EXPECT_EQ(t.vector::x, 0.0) << r;
    EXPECT_EQ(t.location::x, 0.0) << r;
  }
}

TEST_F(PlaneGeometry, PvSetFRectGrowsToHoldBothEnds) {
  struct Row {
    pvector p;
    tagFRECT expect;  // left, top, right, bottom
  };
  const Row rows[] = {
      {along(-5, 2, 15, 2, 1), {-5, 4, 15, 0}},    // beyond both the left and the right edge
      {along(15, 2, -5, 2, -1), {-5, 4, 15, 0}},
      {along(3, -6, 3, 9, 2), {0, 9, 10, -6}},
      {along(3, 9, 3, -6, -2), {0, 9, 10, -6}},
      {along(12, -1, -2, 7), {-2, 7, 12, -1}},
      {along(1, 1, 2, 2, 4), {0, 4, 10, 0}},       // inside: unchanged
  };
  for (const Row& r : rows) {
    tagFRECT f{0, 4, 10, 0};
    r.p.pvSetFRect(f);
    EXPECT_EQ(f.left, r.expect.left);
    EXPECT_EQ(f.top, r.expect.top);
    EXPECT_EQ(f.right, r.expect.right);
    EXPECT_EQ(f.bottom, r.expect.bottom);
  }
}

TEST_F(PlaneGeometry, BoxEdgesRunClockwiseAroundTheInside) {
  pvector e[4];
  frectToPvect(e, tagFRECT{0, 10, 20, 0});
  const int codes[] = {1, -2, -1, 2};
  const double sx[] = {0, 20, 20, 0}, sy[] = {10, 10, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(e[i].angle, codes[i]) << i;
    EXPECT_EQ(e[i].location::x, sx[i]) << i;
    EXPECT_EQ(e[i].location::y, sy[i]) << i;
    EXPECT_EQ(e[i].eGetx(), sx[(i + 1) % 4]) << i;
    EXPECT_EQ(e[i].eGety(), sy[(i + 1) % 4]) << i;
  }
  struct Row {
    double x, y;
    int in;
  };
  for (const Row& r : {Row{5, 5, 1}, Row{0, 5, 1}, Row{20, 10, 1}, Row{10, 0, 1}, Row{-0.01, 5, 0}, Row{5, 10.01, 0},
                       Row{20.01, 5, 0}, Row{5, -0.01, 0}})
    EXPECT_EQ(isInBox(e, location(r.x, r.y)), r.in) << r.x << "," << r.y;
}

TEST_F(PlaneGeometry, BoxOfNoWidthStillBoundsBothWays) {
  pvector e[4];
  frectToPvect(e, tagFRECT{5, 10, 5, 0});
  EXPECT_EQ(isInBox(e, location(5.0, 5.0)), 1);
  EXPECT_EQ(isInBox(e, location(5.0, 50.0)), 0);
  EXPECT_EQ(isInBox(e, location(5.0, -50.0)), 0);
  EXPECT_EQ(isInBox(e, location(5.1, 5.0)), 0);
}
