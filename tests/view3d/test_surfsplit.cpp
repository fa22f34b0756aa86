// One surface into device coordinates, and one surface cut along the plane of another.
#include <gtest/gtest.h>

#include <cmath>

#include "scene3d.h"

namespace {

using scene3dTest::kSubPixel;
using scene3dTest::modelArea;
using scene3dTest::scene3d;

// The 10 x 10 square on the floor, counter-clockwise seen from above.
surface* floorSquare(scene3d& t) {
  return t.add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
}

// A wall in the plane x = at facing +x, from y -5 to 15 and z -5 to 5 unless told.
surface* wallAt(scene3d& t, float at, float y0 = -5, float y1 = 15, float z0 = -5, float z1 = 5) {
  return t.add({{at, y0, z0}, {at, y1, z0}, {at, y1, z1}, {at, y0, z1}});
}

TEST(SurfSplit, ASurfaceTakesItsViewsDeviceCoordinatesInSubPixelsAndItsStamp) {
  scene3d t(30.0f, 0.0f);
  surface* s = floorSquare(t);
  transSurface(s);
  EXPECT_NE(s->devStamp, 0);
  EXPECT_EQ(s->devStamp, t.view.stamp);
  for (int i = 0; i < 4; ++i) {
    float depth = 0;
    const location p = t.view.toDev(s->modelVerts()[i], depth);
    EXPECT_NEAR(s->devVerts()[i].x, p.x * kSubPixel, 1.0);
    EXPECT_NEAR(s->devVerts()[i].y, p.y * kSubPixel, 1.0);
    EXPECT_NEAR(s->devVerts()[i].z, depth * kSubPixel, 1.0);
  }
  // Seen from above the floor faces the viewer, and its bounds are those of its vertices.
  EXPECT_GT(s->devNormal[2], 16000);
  EXPECT_LE(s->devMin[0], s->devMax[0]);
}

TEST(SurfSplit, TheCrossingsOfAPlaneComeFrontSideFirst) {
  scene3d t;
  surface* s = floorSquare(t);
  surface* w = wallAt(t, 4);
  int16 e[2];
  float f[2];
  ASSERT_EQ(getSplitLocs(s, w, e, f), 2);
  EXPECT_EQ(e[0], 0);
  EXPECT_NEAR(f[0], 0.4f, 1e-5);
  EXPECT_EQ(e[1], 2);
  EXPECT_NEAR(f[1], 0.6f, 1e-5);
  // The same square starting at the far corner meets the plane first on the way back: the two
  // are exchanged so that the first still enters the front.
  surface* r = t.add({{10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}});
  ASSERT_EQ(getSplitLocs(r, w, e, f), 2);
  EXPECT_EQ(e[0], 2);
  EXPECT_NEAR(f[0], 0.4f, 1e-5);
  EXPECT_EQ(e[1], 0);
  // A plane through one corner only, or one that misses, does not cut.
  EXPECT_EQ(getSplitLocs(s, wallAt(t, 10), e, f), 1);
  EXPECT_EQ(getSplitLocs(s, wallAt(t, 12), e, f), 0);
  surface *a, *b;
  EXPECT_EQ(splitSurface(s, wallAt(t, 10), 0, a, b, kSplitCrossing), 0);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}

TEST(SurfSplit, TwoPiecesMakeUpTheSurfaceAndCarryItsData) {
  scene3d t;
  surface* s = floorSquare(t);
  s->partCode = 50;
  s->subIndex = 3;
  s->colorByte = 17;
  s->edgeBits = 0x000F | 0x6000;
  surface* w = wallAt(t, 4);
  t.load();
  const int16 firstNo = t.scene.nextPieceNo;
  surface *a, *b;
  ASSERT_EQ(splitSurface(s, w, 0, a, b, kSplitCrossing), 1);
  EXPECT_NEAR(modelArea(a) + modelArea(b), 100.0, 1e-3);
  EXPECT_NEAR(modelArea(a), 60.0, 1e-3);  // the front of the wall's plane comes first
  EXPECT_NEAR(surfArea(a) + surfArea(b), surfArea(s), 2.0 * kSubPixel);
  for (const surface* p : {a, b}) {
    EXPECT_EQ(p->surfFlags, kSurfSplitPiece);
    EXPECT_EQ(p->ownerNo, s->listIndex);
    EXPECT_EQ(p->partCode, 50);
    EXPECT_EQ(p->subIndex, 3);
    EXPECT_EQ(p->colorByte, 17);
    EXPECT_EQ(p->devNormal[2], s->devNormal[2]);
    EXPECT_EQ(p->planeConst, s->planeConst);
    EXPECT_EQ(p->edgeBits & 0xF000, 0x6000);
    EXPECT_EQ(p->devStamp, t.view.stamp);
    EXPECT_EQ(p->vertexCount, 4);
  }
  EXPECT_EQ(a->listIndex, firstNo);
  EXPECT_EQ(b->listIndex, firstNo + 1);
  // The kept edges stay drawn, the cut is not: the last edge of each piece runs along it.
  EXPECT_EQ(a->edgeBits & 0x0FFF, 0x7);
  EXPECT_EQ(b->edgeBits & 0x0FFF, 0x7);
  freeSurf(a);
  freeSurf(b);
}

TEST(SurfSplit, ACutThatPassesNearAVertexGoesThroughIt) {
  scene3d t;
  surface* s = floorSquare(t);
  t.load();
  surface *a, *b;
  ASSERT_EQ(splitSurface(s, wallAt(t, 9.98f), 0, a, b, kSplitCrossing), 1);
  ASSERT_EQ(a->vertexCount, 3);
  EXPECT_FLOAT_EQ(a->modelVerts()[0].x, 10.0f);
  EXPECT_FLOAT_EQ(a->modelVerts()[0].y, 0.0f);
  EXPECT_EQ(b->vertexCount, 4);
  EXPECT_NEAR(modelArea(a) + modelArea(b), 100.0, 1e-3);
  freeSurf(a);
  freeSurf(b);
}

TEST(SurfSplit, AMutualCutDrawsTheLineWhereTheTwoPolygonsMeet) {
  scene3d t;
  surface* s = floorSquare(t);
  s->edgeBits = 0;  // only the inserted stretch can be drawn
  surface* w = wallAt(t, 4, 3, 7);
  t.load();
  surface *a, *b;
  ASSERT_EQ(splitSurface(s, w, 1, a, b, kSplitCrossing), 1);
  for (const surface* p : {a, b}) {
    int drawn = 0;
    for (int e = 0; e < p->vertexCount; ++e) {
      if (!(p->edgeBits & (1u << e))) continue;
      ++drawn;
      const location3& u = p->modelVerts()[e];
      const location3& v = p->modelVerts()[(e + 1) % p->vertexCount];
      EXPECT_NEAR(u.x, 4.0f, 1e-4);
      EXPECT_NEAR(v.x, 4.0f, 1e-4);
      EXPECT_NEAR(std::min(u.y, v.y), 3.0f, 1e-4);
      EXPECT_NEAR(std::max(u.y, v.y), 7.0f, 1e-4);
    }
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(p->vertexCount, 6);
  }
  EXPECT_NEAR(modelArea(a) + modelArea(b), 100.0, 1e-3);
  freeSurf(a);
  freeSurf(b);
}

TEST(SurfSplit, TuningMarksPiecesAndDropsSlivers) {
  scene3d t;
  surface* s = floorSquare(t);
  t.load();
  surface *a, *b;
  debugVal[12] = 1;
  ASSERT_EQ(splitSurface(s, wallAt(t, 4), 0, a, b, kSplitCrossing), 1);
  EXPECT_EQ(a->colorByte, 1);
  EXPECT_EQ(b->colorByte, 1);
  freeSurf(a);
  freeSurf(b);
  debugVal[12] = 0;
  // A piece a tenth of an inch wide is a sliver at limit 16; one six inches wide is not.
  debugVal[6] = 16;
  EXPECT_EQ(splitSurface(s, wallAt(t, 9.9f), 0, a, b, kSplitCrossing), 0);
  EXPECT_EQ(a, nullptr);
  ASSERT_EQ(splitSurface(s, wallAt(t, 4), 0, a, b, kSplitCrossing), 1);
  freeSurf(a);
  freeSurf(b);
  // Pieces that break a cycle are never dropped as slivers, nor are clip pieces, whose device
  // coordinates the clipping computes.
  ASSERT_EQ(splitSurface(s, wallAt(t, 9.9f), 0, a, b, kSplitCycle), 1);
  freeSurf(a);
  freeSurf(b);
  ASSERT_EQ(splitSurface(s, wallAt(t, 9.9f), 0, a, b, kSplitClip), 1);
  EXPECT_EQ(a->surfFlags, kSurfClipPiece);
  EXPECT_EQ(a->devStamp, 0);
  freeSurf(a);
  freeSurf(b);
}

TEST(SurfSplit, AreaAndPerimeterOfTheDevicePolygon) {
  scene3d t;
  surface* s = floorSquare(t);
  surface* d = t.add({{0, 0, 0}, {10, 0, 0}, {5, 5, 0}});
  transSurface(s);
  transSurface(d);
  EXPECT_DOUBLE_EQ(std::fabs(surfArea(s)), 160.0 * 160.0);
  EXPECT_DOUBLE_EQ(surfPerimeter(s), 4 * 160.0);
  // A diagonal edge of 80 by 80 counts 80 + 80 - 80 x 80 / 160.
  EXPECT_DOUBLE_EQ(surfPerimeter(d), 160.0 + 2 * 120.0);
}

}  // namespace
