// A wall face with a door, put together from wall lines: the strips beside the door, the panel
// above it and the lining faces inside the opening, on walls of every standard direction.
#include <gtest/gtest.h>

#include <cmath>

#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "plan/wall.h"
#include "view3d/trim3d.h"

namespace {

// The point of face 0 of w at a distance along it.
location onFace0(const wall* w, double along) {
  const location p = w->locAlong(along, startEnd);
  const vector left = w->unitVectLeft();
  return location(p.x + left.x * w->halfthick(0), p.y + left.y * w->halfthick(0));
}

double alongOf(const wall* w, const location3& p) {
  return (p.x - w->location::x) * w->vector::x + (p.y - w->location::y) * w->vector::y;
}

double acrossOf(const wall* w, const location3& p) {
  return -(p.x - w->location::x) * w->vector::y + (p.y - w->location::y) * w->vector::x;
}

}  // namespace

TEST(WallWithDoor, PanelAboveTheDoorAndLiningInsideTheOpeningAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    build3DFixture f;
    wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
    ASSERT_NE(w, nullptr);
    door* d = build3DFixture::doorIn(w, 100, 32);
    wallLines s[wallLines::maxPoints], j0[wallLines::maxPoints], j1[wallLines::maxPoints], e[wallLines::maxPoints];
    int ns = 0, n0 = 0, n1 = 0, ne = 0;
    getWallLocLine(onFace0(w, 0), nullptr, leftSide, s, ns);
    getWallLocLine(onFace0(w, 84), d, leftSide, j0, n0);
    getWallLocLine(onFace0(w, 116), d, leftSide, j1, n1);
    getWallLocLine(onFace0(w, 200), nullptr, leftSide, e, ne);
    ASSERT_NE(createWallSurf(s, ns, j0, n0, startEnd), nullptr);
    surface* above = openingSurfaces(d, j0, j1, startEnd, 50);
    ASSERT_NE(createWallSurf(j1, n1, e, ne, startEnd), nullptr);
    fixTrimWidth(&gtrimTab, d, &f.model);
    fixCaseThickness(&gcaseTab, d, &f.model);
    makeTrim(leftSide, &gcaseTab, d, 1);
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), 6u) << "code " << code << ": two strips, the panel above, two jambs and the head";

    // The strips: the jamb edge is drawn from the floor up to the head, not above it.
    EXPECT_EQ(heightsOf(m[0]), (std::vector<float>{96, 96, 80, 0, 0}));
    EXPECT_EQ(m[0]->edgeBits & 0x1F, 0x01 | 0x04 | 0x08 | 0x10);
    // The panel above the door spans the opening from the head to the ceiling.
    ASSERT_EQ(above, m[1]);
    EXPECT_EQ(heightsOf(above), (std::vector<float>{96, 96, 80, 80}));
    EXPECT_NEAR(alongOf(w, vertexOf(above, 0)), 84, 1e-3);
    EXPECT_NEAR(alongOf(w, vertexOf(above, 1)), 116, 1e-3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(m[i]->partCode, 50);
      EXPECT_EQ(m[i]->edgeBits & 0xE000, 0x6000) << "faces of side 0";
    }
    // The lining: inside the opening, across the whole wall, from the floor to the head.
    for (int i = 3; i < 6; ++i) {
      EXPECT_EQ(m[i]->partCode, 40);
      EXPECT_EQ(m[i]->subIndex, 2);
      double lo = 1e9, hi = -1e9, zlo = 1e9, zhi = -1e9;
      for (int v = 0; v < vertexCountOf(m[i]); ++v) {
        const location3 p = vertexOf(m[i], v);
        const double a = alongOf(w, p);
        EXPECT_GE(a, 84 - 1e-3) << "code " << code;
        EXPECT_LE(a, 116 + 1e-3) << "code " << code;
        lo = std::min(lo, acrossOf(w, p)), hi = std::max(hi, acrossOf(w, p));
        zlo = std::min<double>(zlo, p.z), zhi = std::max<double>(zhi, p.z);
      }
      EXPECT_NEAR(lo, -3, 1e-3);
      EXPECT_NEAR(hi, 3, 1e-3);
      EXPECT_NEAR(zhi, 80, 1e-3);
      EXPECT_NEAR(zlo, i < 5 ? 0 : 80, 1e-3) << (i < 5 ? "a jamb" : "the head");
    }
  }
}
