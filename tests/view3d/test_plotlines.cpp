// Hidden-line output of an ordered scene: the visible parts of the drawn edges, nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "geometry/messages.h"
#include "platform/gdirecord.h"
#include "scene3d.h"
#include "view3d/hiddenline.h"

namespace {

using scene3dTest::scene3d;

// The six faces of the cube [0, 40]^3, each counter-clockwise seen from outside.
void cube(scene3d& t, float s = 40) {
  const location3 c[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0},
                          {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) t.add({c[f[0]], c[f[1]], c[f[2]], c[f[3]]});
}

struct segment {
  double x1, y1, x2, y2;
};

bool sameSegment(const plotLines& l, const segment& e, double tol) {
  auto near = [tol](double a, double b, double c, double d) {
    return std::fabs(a - c) <= tol && std::fabs(b - d) <= tol;
  };
  return (near(l.x1, l.y1, e.x1, e.y1) && near(l.x2, l.y2, e.x2, e.y2)) ||
         (near(l.x1, l.y1, e.x2, e.y2) && near(l.x2, l.y2, e.x1, e.y1));
}

// The edges of the cube's faces that turn toward the viewer, in device units.
std::vector<segment> visibleCubeEdges(scene3d& t) {
  std::vector<segment> edges;
  for (int i = 0; i <= t.model().lastIndex(); ++i) {
    const surface* s = t.model().at(i);
    if (s->devNormal[2] <= 0) continue;
    for (int e = 0; e < 4; ++e) {
      const devVert& a = s->devVerts()[e];
      const devVert& b = s->devVerts()[(e + 1) % 4];
      segment g{double(a.x), double(a.y), double(b.x), double(b.y)};
      bool known = false;
      for (const segment& h : edges)
        known = known || sameSegment(plotLines{int16(g.x1), int16(g.y1), int16(g.x2), int16(g.y2)}, h, 0);
      if (!known) edges.push_back(g);
    }
  }
  return edges;
}

void expectExactlyTheVisibleEdges(scene3d& t) {
  const std::vector<segment> expected = visibleCubeEdges(t);
  ASSERT_EQ(expected.size(), 9u);  // seen from a general direction a cube shows 9 edges
  const std::vector<plotLines> lines = getPlotterLines(t.scene);
  for (const plotLines& l : lines) {
    bool matches = false;
    for (const segment& e : expected) matches = matches || sameSegment(l, e, 2);
    EXPECT_TRUE(matches) << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
  }
  for (const segment& e : expected) {
    bool found = false;
    for (const plotLines& l : lines) found = found || sameSegment(l, e, 2);
    EXPECT_TRUE(found) << e.x1 << "," << e.y1 << " - " << e.x2 << "," << e.y2;
  }
}

TEST(PlotLines, ACubeSeenAtAnAngleGivesExactlyItsVisibleEdges) {
  scene3d t(30.0f, 55.0f);
  cube(t);
  t.load();
  ASSERT_EQ(t.order(), 1);
  expectExactlyTheVisibleEdges(t);
}

TEST(PlotLines, TheBackFacesOfACubeKeptInTheListAddNoLines) {
  scene3d t(-40.0f, 65.0f);
  cube(t);
  debugVal[12] = -32767;  // no back face leaves the list: nearer faces must hide their edges
  t.load();
  ASSERT_EQ(t.order(), 1);
  ASSERT_EQ(t.drawn().size(), 6u);
  expectExactlyTheVisibleEdges(t);
}

TEST(PlotLines, AWallBehindACabinetFrontLosesTheHiddenPartOfItsEdges) {
  scene3d t;  // looking down: the front is the nearer
  t.add({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, 50);   // wall face
  t.add({{20, -10, 10}, {60, -10, 10}, {60, 20, 10}, {20, 20, 10}}, 32);  // over its bottom edge
  t.load();
  ASSERT_EQ(t.order(), 1);
  const std::vector<plotLines> lines = getPlotterLines(t.scene);
  // The wall's bottom edge (y 0) shows from x 0 to 20 and from 60 to 100 only.
  std::vector<plotLines> bottom;
  for (const plotLines& l : lines)
    if (l.y1 == 0 && l.y2 == 0) bottom.push_back(l);
  ASSERT_EQ(bottom.size(), 2u);
  int shown = 0;
  for (const plotLines& l : bottom) {
    shown += std::abs(l.x2 - l.x1);
    EXPECT_TRUE(std::max(l.x1, l.x2) <= 20 * 16 + 1 || std::min(l.x1, l.x2) >= 60 * 16 - 1);
  }
  EXPECT_NEAR(shown, 60 * 16, 2);
  // 4 edges of the front, the wall's top and sides, the two parts of its bottom.
  EXPECT_EQ(lines.size(), 4u + 3u + 2u);
}

TEST(PlotLines, OutlineOnlyPolygonsNeitherGiveNorHideLines) {
  scene3d t;
  t.add({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, 50);
  surface* glass = t.add({{20, -10, 10}, {60, -10, 10}, {60, 20, 10}, {20, 20, 10}}, 35);
  glass->colorByte = 254;
  t.load();
  ASSERT_EQ(t.order(), 1);
  EXPECT_EQ(getPlotterLines(t.scene).size(), 4u);  // the wall's four edges, whole
}

TEST(PlotLines, ABigViewIsCutShortAtTheLimit) {
  scene3d t;
  for (int i = 0; i < 5000; ++i) {
    const float x = float(i % 100) * 3, y = float(i / 100) * 3;
    t.add({{x, y, 0}, {x + 2, y, 0}, {x + 2, y + 2, 0}, {x, y + 2, 0}});
  }
  t.load();
  lastError = 0;
  const std::vector<plotLines> lines = getPlotterLines(t.scene);
  EXPECT_LE(lines.size(), std::size_t(kMaxPlotLines));
  EXPECT_GT(lines.size(), std::size_t(kMaxPlotLines) - 4);
  EXPECT_EQ(lastError, 773);
}

TEST(PlotLines, TwoPolygonsThatCrossShowTheLineWhereTheyMeet) {
  scene3d t(20.0f, 60.0f);
  t.add({{0, 0, 0}, {40, 0, 20}, {40, 30, 20}, {0, 30, 0}});
  t.add({{0, 5, 20}, {40, 5, 0}, {40, 25, 0}, {0, 25, 20}});
  t.load();
  ASSERT_EQ(t.order(), 1);
  // The planes z = x / 2 and z = 20 - x / 2 meet at x 20, z 10, here from y 5 to 25.
  float depth;
  const location p = t.view.toDev(location3(20, 5, 10), depth);
  const location q = t.view.toDev(location3(20, 25, 10), depth);
  const segment meet{p.x * 16, p.y * 16, q.x * 16, q.y * 16};
  const std::vector<plotLines> lines = getPlotterLines(t.scene);
  int found = 0;
  for (const plotLines& l : lines) found += sameSegment(l, meet, 3);
  EXPECT_EQ(found, 1);
}

TEST(PlotLines, LinesAreDrawnInPixelsOrScaledAndMovedForALayout) {
  scene3d t;
  const plotLines lines[] = {{160, 320, 480, 32}, {-16, 0, 0, 16}};
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  drawPlotterLines(dc, lines, 2);
  drawPlotterLines2(dc, lines, 1, t.view, 0.5, 100, 200);
  DeleteDC(dc);
  const std::vector<plat::GdiCall> moves = rec.named("MoveTo"), ends = rec.named("LineTo");
  ASSERT_EQ(moves.size(), 3u);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(moves[0].args[0], 10);
  EXPECT_EQ(moves[0].args[1], 20);
  EXPECT_EQ(ends[0].args[0], 30);
  EXPECT_EQ(ends[0].args[1], 2);
  EXPECT_EQ(moves[1].args[0], -1);
  EXPECT_EQ(ends[1].args[1], 1);
  // Half scale over 16 sub-pixels: a thirty-second of a unit, from (100, 200).
  EXPECT_EQ(moves[2].args[0], 105);
  EXPECT_EQ(moves[2].args[1], 210);
  EXPECT_EQ(ends[2].args[0], 115);
  EXPECT_EQ(ends[2].args[1], 201);
}

}  // namespace
