// Which way the trim of a window faces: on either face of the wall the stool's top is seen from
// above and the casing's front from the room, for a single window and for the one casing round
// a bay. The model's faces wind so that their normal points away from the one who sees them.
#include <gtest/gtest.h>

#include "build3dfixture.h"
#include "unitroom.h"
#include "geometry/anglex.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/wall.h"
#include "view3d/bay3d.h"
#include "view3d/trim3d.h"

namespace {

double normalZ(const surface* t) {
  const location3 a = vertexOf(t, 0), b = vertexOf(t, 1), c = vertexOf(t, 2);
  return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// The horizontal trim quads at height z: the stool's top.
std::vector<const surface*> levelAt(build3DFixture& f, float z) {
  std::vector<const surface*> out;
  for (const surface* t : f.all()) {
    if (t->partCode != 40 || vertexCountOf(t) != 4) continue;
    bool level = true;
    for (int i = 0; i < 4; ++i) level = level && std::fabs(vertexOf(t, i).z - z) < 1e-3;
    if (level) out.push_back(t);
  }
  return out;
}

}  // namespace

TEST(TrimFacing, AWindowsStoolIsSeenFromAboveOnEitherFace) {
  for (int k = 0; k < 24; k += 6) {
    const int code = angleX::angOrder[k];
    for (int face = 0; face < 2; ++face) {
      SCOPED_TRACE(code * 10 + face);
      build3DFixture f;
      wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
      nwindow* win = build3DFixture::window(w, 100, 30, 36, 80);
      fixTrimWidth(&gtrimTab, win, &f.model);
      makeTrim(static_cast<whichSide>(face), &gtrimTab, win, 1);
      const auto top = levelAt(f, 36);
      ASSERT_FALSE(top.empty());
      for (const surface* t : top) EXPECT_LT(normalZ(t), 0) << "its top looks up";
    }
  }
}

TEST(TrimFacing, TheStoolRoundABayIsSeenFromAbove) {
  for (int k = 0; k < 24; k += 6) {
    const int code = angleX::angOrder[k];
    SCOPED_TRACE(code);
    build3DFixture f;
    wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
    auto* bay = static_cast<bayWindow*>(unitIn(w, 0));
    fixTrimWidth(&gtrimTab, bay, &f.model);
    ASSERT_TRUE(bayCasingJoined(bay, rightSide, &gtrimTab));
    createBaySurf(bay, rightSide);
    const auto top = levelAt(f, 20);
    EXPECT_EQ(top.size(), 3u) << "the two sides and the front";
    for (const surface* t : top) EXPECT_LT(normalZ(t), 0) << "its top looks up";
  }
}

namespace {

// +1 when the surface's normal points towards the point, -1 away from it.
int towards(const surface* t, const location& p) {
  const location3 a = vertexOf(t, 0), b = vertexOf(t, 1), c = vertexOf(t, 2);
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz;
  double cx = 0, cy = 0;
  const int n = vertexCountOf(t);
  for (int i = 0; i < n; ++i) cx += vertexOf(t, i).x / n, cy += vertexOf(t, i).y / n;
  return nx * (p.x - cx) + ny * (p.y - cy) > 0 ? 1 : -1;
}

}  // namespace

TEST(TrimFacing, ABaysAndABowsOwnWallsAreSeenFromInsideAndOut) {
  // A point inside the unit: in the room for its inner face, so those faces look away from it; on
  // the unit's own face one stands outside, and those faces look towards it.
  for (int kind = 0; kind < 2; ++kind)
    for (int k = 0; k < 24; k += 8) {
      const int code = angleX::angOrder[k];
      for (int face = 0; face < 2; ++face) {
        SCOPED_TRACE(kind * 1000 + code * 10 + face);
        build3DFixture f;
        wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
        opening* unit = unitIn(w, kind);
        fixTrimWidth(&gtrimTab, unit, &f.model);
        if (kind == 0) createBaySurf(static_cast<bayWindow*>(unit), static_cast<whichSide>(face));
        else createBowSurf(static_cast<bowWindow*>(unit), static_cast<whichSide>(face));
        // Half the unit's depth out from the wall's line, at its middle.
        const location mid = w->locAlong(unit->pos, startEnd);
        const vector out = w->unitVectLeft();
        const location inside(mid.x + out.x * 6, mid.y + out.y * 6);
        int n = 0;
        for (const surface* t : f.all()) {
          if (t->partCode != 50 && t->partCode != 43 && t->partCode != 44) continue;
          ++n;
          EXPECT_EQ(towards(t, inside), face == 0 ? 1 : -1) << "code " << int(t->partCode);
        }
        EXPECT_GT(n, 3);
      }
    }
}
