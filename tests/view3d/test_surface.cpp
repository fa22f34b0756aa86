// The surface record: its size accounting, its normal, plane and bounds, side tests and the
// making of a surface in a model, reversed or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "view3d/plan3d.h"
#include "heapguard.h"

namespace {

surface* devPoly(std::vector<devVert> pts, int code = 50) {
  surface* s = newSurf(static_cast<int>(pts.size()), false);
  s->partCode = static_cast<BYTE>(code);
  for (std::size_t i = 0; i < pts.size(); ++i) s->devVerts()[i] = pts[i];
  surfaceSetup(s);
  return s;
}

TEST(Surface, NewRecordStartsEmptyAndIsAccountedAsItsHeapBlock) {
  withHeap heap;
  struct {
    int n;
    bool nb;
    std::size_t block;
  } cases[] = {{3, false, 48 + 54 + 2 + 4}, {4, false, 48 + 72 + 4}, {4, true, 48 + 80 + 4}, {7, true, 48 + 140 + 4}};
  for (const auto& c : cases) {
    surface* s = newSurf(c.n, c.nb);
    ASSERT_NE(s, nullptr);
    if (c.nb) s->surfFlags |= kSurfNeighbours;
    EXPECT_EQ(cHeap->sizeOf(s), c.block) << c.n;
    EXPECT_EQ(s->vertexCount, c.n);
    EXPECT_EQ(s->colorByte, 255);
    EXPECT_EQ(s->edgeBits, 0);
    EXPECT_EQ(s->devStamp, 0);
    EXPECT_EQ(s->cullBits, 0);
    if (c.nb) {
      for (int i = 0; i < c.n; ++i) EXPECT_EQ(s->neighbours()[i], -1);
    } else {
      EXPECT_EQ(s->neighbours(), nullptr);
    }
    lastError = 0;
    memSurfCheck(s);
    EXPECT_EQ(lastError, 0);
    freeSurf(s);
    EXPECT_FALSE(cHeap->registered(s));
  }
  EXPECT_EQ(newSurf(0, false), nullptr);
}

TEST(Surface, SizeCheckCatchesARecordThatDoesNotMatchItsBlock) {
  withHeap heap;
  surface* s = newSurf(5, true);  // neighbours asked for, flag never set
  lastError = 0;
  memSurfCheck(s);
  EXPECT_EQ(lastError, 11116);
  s->surfFlags |= kSurfNeighbours;
  lastError = 0;
  memSurfCheck(s);
  EXPECT_EQ(lastError, 0);
  s->vertexCount = 6;
  memSurfCheck(s);
  EXPECT_EQ(lastError, 11116);
  s->vertexCount = 5;
  freeSurf(s);
}

TEST(Surface, NormalIsScaledIntoRangeAndCollinearPointsGiveStraightUp) {
  struct {
    std::vector<devVert> pts;
    int nx, ny, nz;
  } cases[] = {
      // A unit square facing the viewer: sums (0, 0, 2), multiplied by 16000.
      {{{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}}, 0, 0, 32000},
      // A large square: z sum 2 * 1000 * 1000, divided down into 16384 .. 32767.
      {{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, 0, 0, 2000000 / (2000000 >> 14)},
      // Collinear: every sum is zero.
      {{{0, 0, 0}, {10, 10, 10}, {20, 20, 20}}, 0, 0, 32000},
      // All one point.
      {{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}, 0, 0, 32000},
  };
  for (const auto& c : cases) {
    surface* s = devPoly(c.pts);
    EXPECT_EQ(s->devNormal[0], c.nx);
    EXPECT_EQ(s->devNormal[1], c.ny);
    EXPECT_EQ(s->devNormal[2], c.nz);
    const int m = std::max({std::abs(s->devNormal[0]), std::abs(s->devNormal[1]), std::abs(s->devNormal[2])});
    EXPECT_GE(m, 16000);
    EXPECT_LE(m, 32767);
    freeSurf(s);
  }
}

TEST(Surface, WallFacesUseFourVerticesFloorsAndCeilingsAll) {
  // The first four make a square in z = 0; the fifth lifts the polygon's last part, which only
  // a normal over every vertex sees.
  const std::vector<devVert> pts = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {-50, 50, 400}};
  surface* wallFace = devPoly(pts, 50);
  EXPECT_EQ(wallFace->devNormal[0], 0);
  EXPECT_EQ(wallFace->devNormal[1], 0);
  EXPECT_GT(wallFace->devNormal[2], 16000);
  for (int code : {60, 61}) {
    surface* floor = devPoly(pts, code);
    EXPECT_TRUE(floor->devNormal[0] != 0 || floor->devNormal[1] != 0) << code;
    freeSurf(floor);
  }
  // A split piece keeps the normal it was given.
  wallFace->surfFlags |= kSurfSplitPiece;
  wallFace->devNormal[0] = 123;
  wallFace->devNormal[2] = 0;
  surfaceSetup(wallFace);
  EXPECT_EQ(wallFace->devNormal[0], 123);
  EXPECT_EQ(wallFace->planeConst, 0);
  freeSurf(wallFace);
}

TEST(Surface, SetupGivesPlaneAndDeviceBounds) {
  surface* s = devPoly({{10, -20, 30}, {40, -20, 30}, {40, 5, 30}});
  EXPECT_EQ(s->planeConst, s->devNormal[2] * 30);
  EXPECT_EQ(s->devMin[0], 10);
  EXPECT_EQ(s->devMax[0], 40);
  EXPECT_EQ(s->devMin[1], -20);
  EXPECT_EQ(s->devMax[1], 5);
  EXPECT_EQ(s->devMin[2], 30);
  EXPECT_EQ(s->devMax[2], 30);
  freeSurf(s);
}

TEST(Surface, SideOfSurfaceGivesTheFartherSideAndNegatesForABackFacingPlane) {
  surface* t = devPoly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});  // normal (0, 0, 32000)
  EXPECT_EQ(sideOfSurface(devVert{3, 3, 2}, t), 64000);
  struct {
    std::vector<devVert> pts;
    int far, near;
  } cases[] = {
      {{{0, 0, 1}, {1, 0, 3}, {0, 1, -2}}, 96000, -64000},
      {{{0, 0, -3}, {1, 0, 1}, {0, 1, 2}}, -96000, 64000},
      {{{0, 0, -2}, {1, 0, 2}, {0, 1, 0}}, 64000, -64000},  // equal magnitudes: the larger value
  };
  for (const auto& c : cases) {
    surface* s = devPoly(c.pts);
    int32 nearest = 0;
    EXPECT_EQ(sideOfSurface(s, t, nearest), c.far);
    EXPECT_EQ(nearest, c.near);
    freeSurf(s);
  }
  // A plane whose normal points away: both values negated, the larger still returned on a tie.
  surface* back = devPoly({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
  ASSERT_LT(back->devNormal[2], 0);
  surface* s = devPoly({{0, 0, 1}, {1, 0, 3}, {0, 1, -2}});
  int32 nearest = 0;
  EXPECT_EQ(sideOfSurface(s, back, nearest), 96000);
  EXPECT_EQ(nearest, -64000);
  freeSurf(s);
  s = devPoly({{0, 0, -2}, {1, 0, 2}, {0, 1, 0}});
  EXPECT_EQ(sideOfSurface(s, back, nearest), 64000);
  EXPECT_EQ(nearest, -64000);
  freeSurf(s);
  freeSurf(back);
  freeSurf(t);
}

TEST(Surface, ModelNormalAndBoundsComeFromTheModelVertices) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  const location3 v[4] = {{0, 0, 0}, {0, 0, 96}, {-120.99f, 0, 96}, {-120.99f, 0, 0}};
  const int16 e[4] = {1, 1, 1, 1};
  surface* s = plan3D::makeGenSurf(&m, v, e, 4, 0);
  ASSERT_NE(s, nullptr);
  const vector3 n = getNormal(s).unitVector();
  EXPECT_NEAR(n.x, 0, 1e-6);
  EXPECT_NEAR(std::fabs(n.y), 1, 1e-6);
  EXPECT_EQ(s->logMin[0], -967) << "eighths truncated toward zero";
  EXPECT_EQ(s->logMax[0], 0);
  EXPECT_EQ(s->logMax[2], 768);
  EXPECT_EQ(s->logMin[1], 0);
}

TEST(Surface, ReversedPolygonKeepsEachEdgesDrawnFlag) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  const location3 v[5] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 15, 0}, {0, 10, 0}};
  const int16 flags[5] = {1, 0, 1, 1, 0};  // edge k joins v[k] and v[k+1], the last one closes
  surface* fwd = plan3D::makeGenSurf(&m, v, flags, 5, 0);
  surface* rev = plan3D::makeGenSurf(&m, v, flags, 5, 1);
  ASSERT_TRUE(fwd && rev);
  EXPECT_EQ(fwd->edgeBits, 0b01101);
  auto same = [](const location3& a, const location3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // Every edge of the reversed polygon is drawn exactly when the edge between the same two
  // points was drawn in the given order.
  for (int i = 0; i < 5; ++i) {
    const location3& a = rev->modelVerts()[i];
    const location3& b = rev->modelVerts()[(i + 1) % 5];
    int given = -1;
    for (int k = 0; k < 5; ++k) {
      const location3& c = v[k];
      const location3& d = v[(k + 1) % 5];
      if ((same(a, c) && same(b, d)) || (same(a, d) && same(b, c))) given = k;
    }
    ASSERT_GE(given, 0);
    EXPECT_EQ((rev->edgeBits >> i) & 1, flags[given] ? 1 : 0) << "edge " << i;
  }
  EXPECT_EQ(fwd->listIndex, 0);
  EXPECT_EQ(rev->listIndex, 1);
  EXPECT_EQ(m.at(1), rev);
}

// Bits 13 to 15 of the edge bits mark wall faces: a polygon of many edges, drawn all round, in
// either order, carries draw bits for its first 13 edges and no marker.
TEST(Surface, DrawBitsStopShortOfTheWallFaceMarks) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  for (int n : {12, 13, 14, 16, 20})
    for (int reverse : {0, 1}) {
      std::vector<location3> v;
      for (int i = 0; i < n; ++i)
        v.push_back(location3(float(50 * std::cos(2 * M_PI * i / n)), float(50 * std::sin(2 * M_PI * i / n)), 0));
      const std::vector<int16> drawn(n, 1);
      surface* s = plan3D::makeGenSurf(&m, v.data(), drawn.data(), n, reverse);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->edgeBits & (kEdgeWallFace | kEdgeWallSide0 | kEdgeWallSide1), 0) << n << " edges, reverse " << reverse;
      EXPECT_EQ(s->edgeBits, (1u << std::min(n, 13)) - 1) << n << " edges, reverse " << reverse;
    }
}

TEST(Surface, AFullModelRefusesTheRecordAndFreesIt) {
  withHeap heap;
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  // Fill the list to its limit without making records: any non-null pointer will do.
  static char marker;
  surface* fake = reinterpret_cast<surface*>(&marker);
  while (m.pAdd(fake) >= 0) {
  }
  const location3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const int16 e[3] = {1, 1, 1};
  const int16 before = heap.h.nextFree();
  EXPECT_EQ(plan3D::makeGenSurf(&m, v, e, 3, 0), nullptr);
  EXPECT_EQ(heap.h.nextFree(), before) << "the refused record was freed";
  m.clearList();
}

}  // namespace
