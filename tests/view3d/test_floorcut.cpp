// Cutting a room outline into convex pieces: cleaning of joints and spikes, the cut at a
// re-entrant corner, pieces that cover the outline exactly, at every standard direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/anglex.h"
#include "view3d/floor3d.h"

namespace {

using ring = std::vector<location>;

// The outline through points in order (the room on the right: clockwise with y north), each
// edge carrying the standard-angle code of its direction when it has one.
std::vector<pvector> outlineOf(const ring& pts) {
  std::vector<pvector> e;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const location& a = pts[i];
    const location& b = pts[(i + 1) % pts.size()];
    vector d(a, b, 0);
    e.emplace_back(a, b, angleX::closeAngle(&d, 0.0001));
  }
  return e;
}

// Points turned about the origin by the angle of a standard code.
ring turned(const ring& pts, int code) {
  const double c = angleX::unitX(code), s = angleX::unitY(code);
  ring out;
  for (const location& p : pts) out.emplace_back(p.x * c - p.y * s, p.x * s + p.y * c);
  return out;
}

// Shoelace area of a piece through its edges' start points; positive for the clockwise rings.
double areaOf(const pvector* e, int n) {
  double a = 0;
  for (int i = 0; i < n; ++i) {
    const location p = e[i].getLoc(startEnd), q = e[(i + 1) % n].getLoc(startEnd);
    a += p.x * q.y - q.x * p.y;
  }
  return -a / 2;
}

double areaOf(const ring& r) {
  const std::vector<pvector> e = outlineOf(r);
  return areaOf(e.data(), static_cast<int>(e.size()));
}

// Whether the piece turns right (or runs straight) at every corner, by its true geometry.
bool convex(const pvector* e, int n) {
  for (int i = 0; i < n; ++i) {
    const location a = e[i].getLoc(startEnd), b = e[(i + 1) % n].getLoc(startEnd), c = e[(i + 2) % n].getLoc(startEnd);
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cross > 1e-6 * (1 + std::fabs(b.x) + std::fabs(b.y))) return false;
  }
  return true;
}

// Whether each edge ends where the next one starts.
bool closed(const pvector* e, int n) {
  for (int i = 0; i < n; ++i) {
    const location end = e[i].getLoc(endEnd), next = e[(i + 1) % n].getLoc(startEnd);
    if (end.RoughDist(next) > 1e-6) return false;
  }
  return true;
}

struct cut {
  std::vector<std::vector<pvector>> pieces;
  double area = 0;
};

cut pieces(const ring& pts) {
  const std::vector<pvector> e = outlineOf(pts);
  cut out;
  floorPieces(e.data(), static_cast<int>(e.size()), [&](const pvector* p, int n) {
    out.pieces.emplace_back(p, p + n);
    out.area += areaOf(p, n);
  });
  return out;
}

// An L: 240 x 120 along the bottom, the left 120 x 120 rising to 240.
const ring kL = {{0, 0}, {0, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 0}};

}  // namespace

TEST(FloorCut, RectangleIsOnePieceWithItsCorners) {
  const cut c = pieces({{0, 0}, {0, 120}, {200, 120}, {200, 0}});
  ASSERT_EQ(c.pieces.size(), 1u);
  EXPECT_EQ(c.pieces[0].size(), 4u);
  EXPECT_DOUBLE_EQ(c.area, 200.0 * 120.0);
}

TEST(FloorCut, LShapeGivesTwoConvexPiecesSharingTheCutAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    const ring r = turned(kL, code);
    const cut c = pieces(r);
    ASSERT_EQ(c.pieces.size(), 2u) << "code " << code;
    for (const auto& p : c.pieces) {
      EXPECT_EQ(p.size(), 4u) << "code " << code;
      EXPECT_TRUE(convex(p.data(), int(p.size()))) << "code " << code;
      EXPECT_TRUE(closed(p.data(), int(p.size()))) << "code " << code;
    }
    EXPECT_NEAR(c.area, areaOf(r), 1e-6 * areaOf(r)) << "code " << code;
    EXPECT_NEAR(c.area, 3 * 120.0 * 120.0, 0.01) << "code " << code;
  }
}

TEST(FloorCut, TheExtensionOfTheEdgeIntoTheInnerCornerCrossesToTheOppositeWall) {
  const std::vector<pvector> e = outlineOf(kL);
  int reflex = 0, hit = 0;
  location at;
  extendEdge(e.data(), int(e.size()), reflex, hit, at);
  EXPECT_EQ(reflex, 2) << "the edge down from (120, 240) ends at the inner corner";
  EXPECT_EQ(hit, 5) << "its extension meets the bottom wall";
  EXPECT_NEAR(at.x, 120, 1e-9);
  EXPECT_NEAR(at.y, 0, 1e-9);
}

TEST(FloorCut, ShapesWithSeveralInnerCornersCoverTheirAreaExactly) {
  const ring shapes[] = {
      // T
      {{0, 0}, {0, 120}, {-120, 120}, {-120, 240}, {240, 240}, {240, 120}, {120, 120}, {120, 0}},
      // U
      {{0, 0}, {0, 240}, {80, 240}, {80, 80}, {160, 80}, {160, 240}, {240, 240}, {240, 0}},
      // a stepped ring with a slanted wall
      {{0, 0}, {0, 100}, {50, 150}, {50, 200}, {200, 200}, {200, 60}, {120, 60}, {120, 0}},
  };
  for (const ring& s : shapes) {
    for (int k = 0; k < 24; k += 5) {
      const ring r = turned(s, angleX::angOrder[k]);
      const cut c = pieces(r);
      EXPECT_GE(c.pieces.size(), 2u);
      for (const auto& p : c.pieces) {
        EXPECT_TRUE(convex(p.data(), int(p.size())));
        EXPECT_TRUE(closed(p.data(), int(p.size())));
      }
      EXPECT_NEAR(c.area, areaOf(r), 1e-6 * areaOf(r));
    }
  }
}

TEST(FloorCut, CollinearEdgesBecomeOneBeforeAnyCut) {
  // The bottom wall broken by a tee at x = 80: two entries in a row along one line.
  const cut c = pieces({{0, 0}, {0, 120}, {200, 120}, {200, 0}, {80, 0}});
  ASSERT_EQ(c.pieces.size(), 1u);
  EXPECT_EQ(c.pieces[0].size(), 4u);
}

TEST(FloorCut, ASpikeWithoutWidthGoesAndOneWithWidthBecomesTheDifference) {
  // A stub wall from the middle of the bottom wall into the room and straight back.
  {
    const cut c = pieces({{0, 0}, {0, 120}, {200, 120}, {200, 0}, {100, 0}, {100, 40}, {100, 0}});
    ASSERT_EQ(c.pieces.size(), 1u);
    EXPECT_EQ(c.pieces[0].size(), 4u);
    EXPECT_DOUBLE_EQ(c.area, 200.0 * 120);
  }
  // Up 39.5 and down 40: the two become one edge of 0.5 running down, and the step it leaves
  // in the bottom wall is cut like any inner corner.
  const ring r = {{0.0, -0.5}, {0, 120}, {200, 120}, {200, 0}, {100, 0}, {100.0, 39.5}, {100.0, -0.5}};
  std::vector<pvector> e = outlineOf(r);
  int n = int(e.size());
  pvector* a = nullptr;
  pvector* b = nullptr;
  int na = 0, nb = 0;
  splitFloor(e.data(), n, a, na, b, nb);
  freeFloorPiece(a);
  freeFloorPiece(b);
  ASSERT_EQ(n, 6) << "the stub's two edges became one";
  EXPECT_NEAR(e[4].vGetlength(), 0.5, 1e-9);
  EXPECT_EQ(angleX::getAngle(static_cast<const vector&>(e[4])), 270) << "the joined edge's code runs its own way";
  const cut c = pieces(r);
  for (const auto& p : c.pieces) EXPECT_TRUE(convex(p.data(), int(p.size())));
  EXPECT_NEAR(c.area, areaOf(r), 1e-6);
}

TEST(FloorCut, CuttingStopsAtTheDeepestLevelAndTheRestIsEmittedWhole) {
  // A wall with 40 bumps outward: each cut takes off one bump and leaves the rest concave, one
  // stack level deeper.
  ring r = {{0, 0}, {0, 100}};
  for (int i = 0; i < 40; ++i) {
    r.emplace_back(20 * i + 10, 100);
    r.emplace_back(20 * i + 10, 110);
    r.emplace_back(20 * i + 20, 110);
    r.emplace_back(20 * i + 20, 100);
  }
  r.emplace_back(810, 100);
  r.emplace_back(810, 0);
  const cut c = pieces(r);
  ASSERT_EQ(c.pieces.size(), 27u) << "26 bumps cut off, then the rest whole";
  int concave = 0;
  for (const auto& p : c.pieces) concave += convex(p.data(), int(p.size())) ? 0 : 1;
  EXPECT_EQ(concave, 1);
  EXPECT_NEAR(c.area, 810.0 * 100 + 40 * 100.0, 1e-6);
}

TEST(FloorCut, RandomSteppedRoomsAreCutIntoConvexPiecesThatCoverThemAtEveryDirection) {
  // Rooms of columns 10 wide whose floor and ceiling lines step up and down at random; equal
  // neighbouring heights leave collinear joints to be cleaned away.
  unsigned seed = 12345;
  auto rnd = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int trial = 0; trial < 300; ++trial) {
    const int cols = 2 + rnd(12);
    std::vector<int> lo(cols), hi(cols);
    for (int i = 0; i < cols; ++i) lo[i] = rnd(4) * 10, hi[i] = 40 + rnd(5) * 10;
    ring r;
    for (int i = 0; i < cols; ++i) r.emplace_back(i * 10.0, double(hi[i])), r.emplace_back((i + 1) * 10.0, double(hi[i]));
    for (int i = cols - 1; i >= 0; --i) r.emplace_back((i + 1) * 10.0, double(lo[i])), r.emplace_back(i * 10.0, double(lo[i]));
    // Repeated points (where neighbouring heights agree) are no edges.
    ring clean;
    for (const location& p : r)
      if (clean.empty() || clean.back().RoughDist(p) > 1e-9) clean.push_back(p);
    while (clean.size() > 1 && clean.front().RoughDist(clean.back()) < 1e-9) clean.pop_back();
    // Start at the bottom left, going up, so the ring runs with the room on its right.
    std::rotate(clean.begin(), clean.end() - 1, clean.end());
    const int code = angleX::angOrder[trial % 24];
    const ring t = turned(clean, code);
    const cut c = pieces(t);
    ASSERT_FALSE(c.pieces.empty()) << "trial " << trial;
    for (const auto& p : c.pieces) {
      EXPECT_TRUE(convex(p.data(), int(p.size()))) << "trial " << trial << " code " << code;
      EXPECT_TRUE(closed(p.data(), int(p.size()))) << "trial " << trial << " code " << code;
    }
    EXPECT_NEAR(c.area, areaOf(t), 1e-6 * areaOf(t)) << "trial " << trial << " code " << code;
  }
}
