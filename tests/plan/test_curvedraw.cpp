// How a curved wall draws: its faces as arcs that break where its openings stand, a cap at a
// free end, and the radius dimensions of its temporary picture, which a second drawing erases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curvelines.h"
#include "plan/curvewall.h"
#include "platform/gdirecord.h"
#include "toolfixture.h"
#include "walldoor.h"

namespace {

struct arcCall {
  double radius, from, to;  // device pixels; degrees counter-clockwise as seen
};

struct CurveDraw : ::testing::Test, toolFixture {
  CurveDraw() {
    p.snapDist = 5.5;
    g.wallThickness = 4.0;
  }
  // A half circle of radius 50 about (70, 0), from (120, 0) over (70, 50) to (20, 0).
  curveWall* half() { return FormCurveWall(endLine(120, 0, 0, 1), endLine(20, 0, 0, 1)); }
  // The calls that drawing c in the window makes, with the window's display flags shown.
  plat::GdiRecorder drawn(curveWall* c, unsigned shown) {
    slots[0].displayed = shown;
    plat::GdiRecorder rec;
    HDC dc = GetDC(win);
    plat::attachRecorder(dc, &rec);
    c->draw(dc);
    plat::attachRecorder(dc, nullptr);
    ReleaseDC(win, dc);
    return rec;
  }
  // The arcs that drawing c makes, by their radius, start and end.
  std::vector<arcCall> arcs(curveWall* c) {
    const plat::GdiRecorder rec = drawn(c, 0);
    std::vector<arcCall> out;
    for (const plat::GdiCall& k : rec.named("Arc")) {
      const double cx = (k.args[0] + k.args[2] - 1) / 2.0, cy = (k.args[1] + k.args[3] - 1) / 2.0;
      auto deg = [&](int x, int y) {
        double a = std::atan2(-(y - cy), x - cx) * 180 / M_PI;
        return a < -1 ? a + 360 : a;
      };
      out.push_back({(k.args[2] - k.args[0]) / 2.0, deg(k.args[4], k.args[5]), deg(k.args[6], k.args[7])});
    }
    return out;
  }
};

}  // namespace

TEST_F(CurveDraw, EachFaceIsDrawnAsArcsFromEndToEnd) {
  curveWall* c = half();
  ASSERT_NE(c, nullptr);
  const std::vector<arcCall> a = arcs(c);
  // Two faces, each of arc 0 up to the junction at the top and arc 1 after it.
  ASSERT_EQ(a.size(), 4u);
  for (const arcCall& k : a) {
    EXPECT_TRUE(std::fabs(k.radius - 96) < 1.5 || std::fabs(k.radius - 104) < 1.5) << k.radius;
    EXPECT_TRUE(std::fabs(k.from) < 2 || std::fabs(k.from - 90) < 2) << k.from;
    EXPECT_TRUE(std::fabs(k.to - 90) < 2 || std::fabs(k.to - 180) < 2) << k.to;
  }
}

TEST_F(CurveDraw, AnOpeningBreaksBothFacesOverItsWidthAlongTheArc) {
  curveWall* c = half();
  ASSERT_NE(c, nullptr);
  // A quarter of the way along the chord stands a quarter of the way along the curve: at 45
  // degrees, and 30 inches wide along the arc of radius 50 it spans 34.4 degrees.
  wallDoor(25, 30, rightSide, c, 0);
  const std::vector<arcCall> a = arcs(c);
  ASSERT_EQ(a.size(), 6u);
  const double gap = 15.0 / 50 * 180 / M_PI;
  int before = 0, after = 0;
  for (const arcCall& k : a) {
    before += std::fabs(k.from) < 2 && std::fabs(k.to - (45 - gap)) < 2;
    after += std::fabs(k.from - (45 + gap)) < 2 && std::fabs(k.to - 90) < 2;
  }
  EXPECT_EQ(before, 2) << "each face stops at the near jamb";
  EXPECT_EQ(after, 2) << "and goes on from the far jamb to the junction";
}

TEST_F(CurveDraw, TheRadiusDimensionsShowWithExteriorDimensionsAndTheirPictureErasesItself) {
  curveWall* c = half();
  ASSERT_NE(c, nullptr);
  const auto lines = [&](unsigned shown) { return drawn(c, shown).named("LineTo").size(); };
  // The free ends have caps; exterior dimensions add the radius line, the centre's cross and the
  // ticks at both ends (one arc only: the two centres are one).
  const std::size_t plain = lines(0), dimensioned = lines(0x2);
  EXPECT_EQ(plain, 2u);
  EXPECT_GE(dimensioned, plain + 1 + 2 + 2);
  slots[0].displayed = 0;
  const std::vector<COLORREF> was = image();
  c->tdraw(win, 0);
  EXPECT_NE(image(), was) << "the picture is drawn";
  c->tdraw(win, 1);
  EXPECT_EQ(image(), was) << "and erased without a trace";
}

TEST_F(CurveDraw, AStraightWallThatACurveContinuesEndsSquareAtTheJoin) {
  // A wall north to (20, 0) that the half circle continues: its faces meet the curve's faces.
  wall* w = stroke(20, -60, 20, 0, 4);
  ASSERT_NE(w, nullptr);
  curveWall* c = half();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->vert(1), w->vert(1));
  location ends[4];
  w->regen = 1;
  ASSERT_EQ(w->lineEndLocs(ends), 0);
  EXPECT_NEAR(ends[2].y, 0, 1e-9);
  EXPECT_NEAR(ends[3].y, 0, 1e-9);
  EXPECT_NEAR(std::fabs(ends[2].x - ends[3].x), 4, 1e-9);
}

TEST_F(CurveDraw, AWallThatACurveLeavesAlongsideStopsItsFaceWhereTheCurveCrossesIt) {
  // A wall north from (0, 0) and a half circle of radius 50 that leaves (0, 0) northward too,
  // bending west: the curve's outside face (radius 52) crosses the wall's west face (x = -2)
  // 20 inches north of the join.
  wall* w = stroke(0, 0, 0, 100, 4);
  ASSERT_NE(w, nullptr);
  curveWall* c = FormCurveWall(endLine(0, 0, 0, 1), endLine(-100, 0, 0, 1));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->vert(0), w->vert(0));
  location ends[4];
  w->regen = 1;
  ASSERT_EQ(w->lineEndLocs(ends), 0);
  EXPECT_NEAR(ends[0].x, -2, 1e-9);
  EXPECT_NEAR(ends[0].y, 20, 1e-9);
  EXPECT_NEAR(ends[1].y, 0, 1e-9) << "the other face ends square";
}
