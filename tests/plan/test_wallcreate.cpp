// Drawing walls stroke by stroke: ends, tees, crossings, merges, flush faces, stubs and breaks keep the wall network whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "items/opening.h"
#include "items/service.h"
#include "planfixture.h"

namespace {

struct strokeSpec {
  double x1, y1, x2, y2;
  double thick = 6;
  int flags = 0;
};

struct scenario {
  std::string name;
  std::vector<strokeSpec> strokes;
  int walls;
  int vertices;
  std::function<void(planFixture&)> more;
};

wall* wallAt(plan& p, double x, double y) {
  location q(x, y);
  return p.findWall(q, bTrue);
}

int wallsAt(plan& p, double x, double y) {
  for (vertex* v : planCheck::vertices(p))
    if (std::fabs(v->x - x) + std::fabs(v->y - y) < 0.001) return v->wallsHere.numNodes();
  return 0;
}

}  // namespace

TEST(WallCreation, DrawingScenarios) {
  const std::vector<scenario> table = {
      {"free wall", {{0, 0, 120, 0}}, 1, 2, nullptr},
      {"L corner snapped onto the end",
       {{0, 0, 120, 0}, {120, 4, 120, 100}},
       2, 3,
       [](planFixture& f) {
         EXPECT_EQ(wallsAt(f.p, 120, 0), 2);
       }},
      {"end within the snap distance of a corner vertex ends exactly on it",
       {{0, 0, 120, 0}, {120, 0, 120, 100}, {123, -2.6, 200, -79.6}},
       3, 4,
       [](planFixture& f) {
         EXPECT_EQ(wallsAt(f.p, 120, 0), 3);
         wall* c = wallAt(f.p, 160, -39);
         ASSERT_NE(c, nullptr);
         EXPECT_DOUBLE_EQ(c->pGetx(), 120);
         EXPECT_DOUBLE_EQ(c->pGety(), 0);
       }},
      {"drawing back along a wall from its end shortens it",
       {{0, 0, 120, 0}, {120, 0, 120, 100}, {120, 100, 120, 40}},
       2, 3,
       [](planFixture& f) {
         // Drawing back along the second wall shortens it; no wall is made.
         wall* b = wallAt(f.p, 120, 20);
         ASSERT_NE(b, nullptr);
         EXPECT_NEAR(b->vGetlength(), 40, 1e-9);
       }},
      {"T into the middle of a wall",
       {{0, 0, 200, 0}, {100, 3, 100, 120}},
       2, 4,
       [](planFixture& f) {
         wall* a = wallAt(f.p, 50, 0);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->numVerts(), 3);
         EXPECT_DOUBLE_EQ(a->vert(2)->x, 100);
         EXPECT_DOUBLE_EQ(a->vert(2)->y, 0);
       }},
      {"crossing several walls stops at the first",
       {{0, 0, 0, 200}, {100, 0, 100, 200}, {200, 0, 200, 200}, {50, 100, 300, 100}},
       4, 8,
       [](planFixture& f) {
         wall* d = wallAt(f.p, 70, 100);
         ASSERT_NE(d, nullptr);
         EXPECT_DOUBLE_EQ(d->eGetx(), 100);
         EXPECT_EQ(wallsAt(f.p, 100, 100), 2);
         EXPECT_EQ(wallsAt(f.p, 200, 100), 0);
       }},
      {"collinear continuation merged under the old number",
       {{0, 0, 100, 0}, {100, 0, 200, 0}},
       1, 2,
       [](planFixture& f) {
         wall* a = wallAt(f.p, 150, 0);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->wallNo, 0);
         EXPECT_DOUBLE_EQ(a->vGetlength(), 200);
       }},
      {"4-inch wall continuing a 6-inch wall is flush on the free side",
       {{100, 0, 100, 100}, {0, 0, 100, 0}, {100, 0, 200, 0, 4}},
       3, 4,
       [](planFixture& f) {
         wall* a = wallAt(f.p, 50, 0);
         wall* b = wallAt(f.p, 150, 0);
         ASSERT_NE(b, nullptr);
         EXPECT_NE(a, b);
         EXPECT_EQ(b->refOffset, 32);
         EXPECT_DOUBLE_EQ(b->halfthick(1), a->halfthick(1));
       }},
      {"short free stub removed", {{0, 0, 15, 0}}, 0, 0, nullptr},
      {"short wall joined at both ends stays",
       {{0, 0, 0, 100}, {12, 0, 12, 100}, {0, 50, 12, 50}},
       3, 6, nullptr},
      {"free end near the new wall's line pulled onto it",
       {{50, 3, 50, 100}, {0, 0, 100, 0}},
       2, 4,
       [](planFixture& f) {
         wall* e = wallAt(f.p, 50, 60);
         ASSERT_NE(e, nullptr);
         EXPECT_DOUBLE_EQ(e->pGety(), 0);
         EXPECT_EQ(wallsAt(f.p, 50, 0), 2);
       }},
      {"closed room",
       {{0, 0, 200, 0}, {200, 0, 200, 150}, {200, 150, 0, 150}, {0, 150, 0, 0}},
       4, 4,
       [](planFixture& f) {
         for (vertex* v : planCheck::vertices(f.p)) EXPECT_EQ(v->wallsHere.numNodes(), 2);
       }},
      {"drawing back over nearly a whole wall deletes it", {{0, 0, 100, 0}, {100, 0, 3, 0}}, 0, 0, nullptr},
      {"wall along an existing wall is not made", {{0, 0, 200, 0}, {20, 2, 180, 2}}, 1, 2, nullptr},
  };
  for (const scenario& s : table) {
    SCOPED_TRACE(s.name);
    planFixture f;
    for (std::size_t i = 0; i < s.strokes.size(); ++i) {
      const strokeSpec& k = s.strokes[i];
      f.stroke(k.x1, k.y1, k.x2, k.y2, k.thick, k.flags);
      EXPECT_EQ(f.faults(), "") << "after stroke " << i;
    }
    EXPECT_EQ(f.wallCount(), s.walls);
    EXPECT_EQ(f.p.vertCount, s.vertices);
    if (s.more) s.more(f);
  }
}

TEST(WallCreation, WallsOfArbitraryDirectionsAreNotTakenForCollinear) {
  // Two directions without a standard code are compared by their actual directions: walls a few
  // degrees apart stay two walls.
  planFixture f;
  wall* a = FormNewWall(nullptr, location(0.0, 0.0), location(100.0, 10.0), 0, 3, f.p.snapDist, 0, nullptr);
  ASSERT_NE(a, nullptr);
  wall* b = FormNewWall(nullptr, location(100.0, 10.0), location(200.0, 30.0), 0, 3, f.p.snapDist, 0, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(f.wallCount(), 2);
  EXPECT_EQ(a->vert(1), b->vert(0));
  EXPECT_EQ(f.faults(), "");
  // A truly collinear continuation without a code still merges.
  planFixture g;
  wall* c = FormNewWall(nullptr, location(0.0, 0.0), location(100.0, 10.0), 0, 3, g.p.snapDist, 0, nullptr);
  wall* d = FormNewWall(nullptr, location(100.0, 10.0), location(200.0, 20.0), 0, 3, g.p.snapDist, 0, nullptr);
  EXPECT_EQ(c, d);
  EXPECT_EQ(g.wallCount(), 1);
}

TEST(WallCreation, ExtendingToACrossingLeavesANonCollinearNeighbourAlone) {
  planFixture f;
  wall* a = new wall(pvector(location(0.0, 0.0), location(100.0, 10.0), 0), nullptr, nullptr, 6);
  wall* b = new wall(pvector(location(100.0, 10.0), location(200.0, 30.0), 0), a->vert(1), nullptr, 6);
  pvector line(location(150.0, -50.0), location(150.0, 50.0), 2);
  vertex* v = a->extendToCross(line);
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(a->eGetx(), 150, 1e-9);
  EXPECT_NEAR(b->eGetx(), 200, 1e-9);
  EXPECT_NEAR(b->eGety(), 30, 1e-9);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallCreation, TooManyWallsAtOneEndMakeNoWall) {
  planFixture f;
  // Eleven short walls fanning out from near one point.
  for (int i = 0; i < 11; ++i) {
    const double y = i * 0.4;
    new wall(pvector(location(0.0, y), location(-60.0, y + 30 + i), 0), nullptr, nullptr, 1);
  }
  const int before = f.wallCount();
  EXPECT_EQ(f.stroke(0, 2, 100, 2), nullptr);
  EXPECT_TRUE(f.shown(10501));
  EXPECT_EQ(f.wallCount(), before);
}

TEST(WallCreation, GridOfRoomsDrawnEdgeByEdge) {
  // Row lines are drawn room edge by room edge and merge into one wall each; cross walls tee in.
  // The outer columns continue straight past the rows that tee into them and merge as well; the
  // inner ones meet a row at every edge and stay one wall per edge.
  planFixture f;
  const int n = 3;
  const double s = 144;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i) {
      f.stroke(i * s, j * s, (i + 1) * s, j * s);
      ASSERT_EQ(f.faults(), "") << "row " << j << " edge " << i;
    }
  EXPECT_EQ(f.wallCount(), n + 1);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      f.stroke(i * s, j * s, i * s, (j + 1) * s);
      ASSERT_EQ(f.faults(), "") << "column " << i << " edge " << j;
    }
  EXPECT_EQ(f.wallCount(), (n + 1) + 2 + (n - 1) * n);
  EXPECT_EQ(f.p.vertCount, (n + 1) * (n + 1));
}

TEST(WallCreation, ShortFreeStretchPastATeeIsCutBack) {
  // The free end of a wall pulled onto the new wall's line becomes a tee point; the new wall's
  // own free end 10 inches past it is shorter than the minimum and goes back to the tee.
  planFixture f;
  f.stroke(100, 53, 100, 150);
  wall* n = f.stroke(0, 50, 110, 50);
  ASSERT_NE(n, nullptr);
  EXPECT_DOUBLE_EQ(n->eGetx(), 100);
  EXPECT_EQ(n->numVerts(), 2);
  EXPECT_EQ(n->vert(1)->wallsHere.numNodes(), 2);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallCreation, LimitsKeepAnEndFromVerticesBesideTheLine) {
  // A corner 4 inches to the left of the drawn line is taken with a left limit of 10 inches and
  // passed by with one of 2 inches.
  for (double left : {10.0, 2.0}) {
    planFixture f;
    f.stroke(0, 0, 100, 0);
    f.stroke(100, 0, 100, -80);
    double limits[2] = {left, 10.0};
    const location a(104, 3), b(104, 100);
    wall* w = FormNewWall(nullptr, a, b, 2, 3, f.p.snapDist, 0, limits);
    ASSERT_NE(w, nullptr) << left;
    const bool onCorner = std::fabs(w->pGetx() - 100) + std::fabs(w->pGety()) < 1e-9;
    EXPECT_EQ(onCorner, left > 4) << left;
    // Started on the parallel wall's end vertex beside the line, the new wall is not merged into
    // that wall, whose far vertex would then lie off the wall.
    EXPECT_EQ(f.wallCount(), 3) << left;
    EXPECT_EQ(f.faults(), "") << left;
  }
}
