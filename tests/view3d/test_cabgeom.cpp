// The shared plan geometry of cabinet builds: ring corners, their order and the ring heights.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/anglex.h"
#include "view3d/cabgeom.h"

namespace {

// A cabinet at `at` facing `deg` degrees (the direction from its back to its front).
void aim(cabinet& c, const location& at, double deg, double depth) {
  const double r = deg * M_PI / 180;
  vector v(std::cos(r), std::sin(r), 0);
  const int code = angleX::closeAngle(&v, 0.0001);
  c.setlocation(at);
  static_cast<vector&>(c) = vector(v.x, v.y, depth, code);
}

struct CabGeom : ::testing::Test {
  double savedThick = counterThick;
  CabGeom() { counterThick = 1.5; }
  ~CabGeom() override { counterThick = savedThick; }
};

void expectAt(const location3& p, double x, double y, double z, int k) {
  EXPECT_NEAR(p.x, x, 1e-4) << "point " << k;
  EXPECT_NEAR(p.y, y, 1e-4) << "point " << k;
  EXPECT_NEAR(p.z, z, 1e-4) << "point " << k;
}

TEST_F(CabGeom, PlainBaseCabinetRingsRunEndBackEndFrontAtTheirHeights) {
  cabinet c(location(100, 50), 24, 24, 36);  // faces -y: its front at y = 26
  cabStruct cs;
  cabSetRings(c, cs);
  ASSERT_EQ(cabRingCount(c), 4);
  const double xy[5][2] = {{88, 26}, {88, 50}, {112, 50}, {112, 26}, {88, 26}};
  for (int k = 0; k <= 4; ++k) {
    expectAt(cs.toeBottom[k], xy[k][0], xy[k][1], 0, k);
    expectAt(cs.toeTop[k], xy[k][0], xy[k][1], 4, k);
    expectAt(cs.boxBottom[k], xy[k][0], xy[k][1], 4, k);
    expectAt(cs.boxTop[k], xy[k][0], xy[k][1], 34.5, k);
    expectAt(cs.counterBottom[k], xy[k][0], xy[k][1], 34.5, k);
    expectAt(cs.counterTop[k], xy[k][0], xy[k][1], 36, k);
  }
  // Each side starts at the ring point the builders take it from.
  for (int k = 0; k < 4; ++k) {
    const location s = cs.sides[cabSideAt(k)].getLoc(startEnd);
    EXPECT_NEAR(s.x, xy[k][0], 1e-9);
    EXPECT_NEAR(s.y, xy[k][1], 1e-9);
  }
  // An empty record: every corner edge drawn, nothing clipped, no neighbour.
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(cs.cornerEdges[k], 7);
    EXPECT_EQ(cs.topClip[k], 10000.0f);
    EXPECT_EQ(cs.bottomClip[k], -10000.0f);
  }
  EXPECT_EQ(cs.coverRange[3][1], -1000.0);
  EXPECT_EQ(cs.workCount, 0);
}

TEST_F(CabGeom, BoxHeightsFollowTheCabinetKind) {
  struct Case {
    int type, bottom, top;  // whole inches
    double boxBottom, boxTop, counterTop;
  };
  const Case cases[] = {
      {0, 0, 36, 4, 34.5, 36},      // base: the counter takes its thickness off the box
      {1, 0, 84, 4, 84, 84},        // full height: the box stands on the toe kick
      {1, 2, 84, 4, 84, 84},        // raised less than the toe kick: still on it
      {2, 54, 84, 54, 84, 84},      // wall cabinet
      {3, 60, 72, 60, 71.25, 72},   // shelf and rod: a 3/4 inch board
  };
  for (const Case& t : cases) {
    cabinet c(location(0, 0), 30, 24, t.top);
    c.type = static_cast<cabType>(t.type);
    c.bottomHeight = static_cast<int16>(t.bottom * 16);
    const cabHeights h = cabRingHeights(c);
    EXPECT_DOUBLE_EQ(h.toeBottom, 0) << "type " << t.type;
    EXPECT_DOUBLE_EQ(h.toeTop, 4) << "type " << t.type;
    EXPECT_DOUBLE_EQ(h.boxBottom, t.boxBottom) << "type " << t.type;
    EXPECT_DOUBLE_EQ(h.boxTop, t.boxTop) << "type " << t.type;
    EXPECT_DOUBLE_EQ(h.counterBottom, t.boxTop) << "type " << t.type;
    EXPECT_DOUBLE_EQ(h.counterTop, t.counterTop) << "type " << t.type;
  }
}

TEST_F(CabGeom, CornerLegCabinetRingIsAnLAndAWallOneClosesDiagonally) {
  cabinet c(location(0, 0), 36, 36, 36);
  aim(c, location(0, 0), 0, 36);  // faces +x; side 0 on +y
  c.cornerSize = 24;
  cabStruct cs;
  cabSetRings(c, cs);
  ASSERT_EQ(cabRingCount(c), 6);
  const double xy[7][2] = {{24, -18}, {0, -18}, {0, 18}, {36, 18}, {36, -6}, {24, -6}, {24, -18}};
  for (int k = 0; k <= 6; ++k) expectAt(cs.boxTop[k], xy[k][0], xy[k][1], 34.5, k);
  EXPECT_EQ(cabSideAt(4), 4);
  EXPECT_EQ(cabSideAt(5), 5);

  c.type = 2;
  c.bottomHeight = 54 * 16;
  c.topHeight = 84 * 16;
  cabStruct w;
  cabSetRings(c, w);
  ASSERT_EQ(cabRingCount(c), 5);
  for (int k = 0; k < 5; ++k) expectAt(w.boxBottom[k], xy[k][0], xy[k][1], 54, k);
  expectAt(w.boxBottom[5], 24, -18, 54, 5);  // from point 4 straight back to point 0
  expectAt(w.counterTop[5], 24, -18, 84, 5);
}

// Ring point k in the cabinet's own frame: along its depth and to its left, from the back middle.
void local(const cabinet& c, const location3& p, double& along, double& left) {
  const location o = c.getLoc(startEnd);
  const vector u = c.unitVector(), l = c.unitVectLeft();
  along = (p.x - o.x) * u.x + (p.y - o.y) * u.y;
  left = (p.x - o.x) * l.x + (p.y - o.y) * l.y;
}

TEST_F(CabGeom, RingsTurnWithTheCabinetAtAllStandardDirections) {
  const double plain[5][2] = {{24, -15}, {0, -15}, {0, 15}, {24, 15}, {24, -15}};
  const double leg[7][2] = {{12, -15}, {0, -15}, {0, 15}, {24, 15}, {24, 3}, {12, 3}, {12, -15}};
  for (int dir = 0; dir < 24; ++dir) {
    for (int corner = 0; corner < 2; ++corner) {
      cabinet c(location(0, 0), 30, 24, 36);
      aim(c, location(200, -75), dir * 15.0, 24);
      c.cornerSize = corner ? 12 : 0;
      cabStruct cs;
      cabSetRings(c, cs);
      const int n = cabRingCount(c);
      ASSERT_EQ(n, corner ? 6 : 4);
      for (int k = 0; k <= n; ++k) {
        double a, l;
        local(c, cs.toeTop[k], a, l);
        const double* want = corner ? leg[k] : plain[k];
        EXPECT_NEAR(a, want[0], 1e-3) << "dir " << dir << " point " << k;
        EXPECT_NEAR(l, want[1], 1e-3) << "dir " << dir << " point " << k;
        EXPECT_EQ(cs.toeTop[k].z, 4.0f);
      }
      for (int s = 0; s < 4; ++s) {
        const location a = cs.sides[s].getLoc(startEnd), b = c.getSide(s).getLoc(startEnd);
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
      }
    }
  }
}

TEST_F(CabGeom, OddSizesGiveFiniteClosedRings) {
  struct Case {
    int width, depth, leg, type, bottom, top;  // bottom and top in sixteenths
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},          {0, 24, 12, 0, 0, 576},       {10, 10, 255, 0, 0, 576},
      {240, 240, 255, 2, 0, 32767}, {1, 240, 1, 3, -32768, -32768}, {24, 24, 0, 1, 32767, -100},
  };
  for (const Case& t : cases) {
    cabinet c(location(-1e4, 1e4), t.width, t.depth, 0);
    aim(c, location(-1e4, 1e4), 105, t.depth);
    c.cornerSize = static_cast<BYTE>(t.leg);
    c.type = static_cast<cabType>(t.type);
    c.bottomHeight = static_cast<int16>(t.bottom);
    c.topHeight = static_cast<int16>(t.top);
    cabStruct cs;
    cabSetRings(c, cs);
    const int n = cabRingCount(c);
    ASSERT_GE(n, 4);
    ASSERT_LE(n, cabMaxRing);
    for (const location3* ring : {cs.toeBottom, cs.toeTop, cs.boxBottom, cs.boxTop, cs.counterBottom, cs.counterTop}) {
      for (int k = 0; k <= n; ++k) {
        EXPECT_TRUE(std::isfinite(ring[k].x) && std::isfinite(ring[k].y) && std::isfinite(ring[k].z));
      }
      EXPECT_EQ(ring[n].x, ring[0].x);
      EXPECT_EQ(ring[n].y, ring[0].y);
    }
    EXPECT_EQ(cs.cornerEdges[n], cs.cornerEdges[0]);
  }
  // Corner numbers outside the ring wrap onto it.
  cabinet c(location(0, 0), 24, 24, 36);
  const location a = cabRingPoint(c, -1), b = cabRingPoint(c, 3), d = cabRingPoint(c, 9), e = cabRingPoint(c, 1);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(d.y, e.y);
  EXPECT_EQ(cabSideAt(-1), 5);
}

}  // namespace
