// Which way the room mouldings face: chair rails and crowns along plain walls, the mouldings
// carried round bays and bows, and the one casing round a bay or a bow are all drawn from the
// room. The model's faces wind so that their normal points away from the one who sees them,
// into the solid.
#include <gtest/gtest.h>

#include <cmath>

#include "build3dfixture.h"
#include "unitroom.h"
#include "geometry/anglex.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "view3d/bay3d.h"
#include "view3d/mould3d.h"
#include "view3d/trim3d.h"

namespace {

location3 centreOf(const surface* t) {
  double x = 0, y = 0, z = 0;
  const int n = vertexCountOf(t);
  for (int i = 0; i < n; ++i) x += vertexOf(t, i).x, y += vertexOf(t, i).y, z += vertexOf(t, i).z;
  return location3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

// Seen by someone somewhere among the eyes.
bool seenFromAny(const surface* t, const std::vector<location3>& eyes) {
  for (const location3& e : eyes)
    if (modelCheck::seenFrom(t, e)) return true;
  return false;
}

}  // namespace

TEST(MouldFacing, ChairRailAndCrownFaceOutOfTheirSolidAgainstTheWallAtEveryDirection) {
  for (int large = 0; large < 2; ++large)
    for (int k = 0; k < 24; ++k) {
      SCOPED_TRACE(large * 1000 + k * 15);
      unitRoom f(k * 15);
      f.findRoom();
      f.r->params.baseWidth = static_cast<BYTE>(large ? 88 : 40);
      f.r->params.chairRailWidth = static_cast<BYTE>(large ? 64 : 40);
      f.r->params.crownWidth = static_cast<BYTE>(large ? 64 : 40);
      f.r->params.chairRailHeight = 36 * 16;
      f.r->params.crownHeight = 92 * 16;
      f.r->makeMoulding();
      const auto m = f.mouldings();
      int chair = 0, crown = 0;
      for (const surface* t : m) {
        // The moulding's solid lies between its faces and the wall it runs along: a point far
        // behind that wall, at the moulding's middle height, is on the inner side of every face.
        const location3 u = f.unturned(centreOf(t));
        double top = -1e9, low = 1e9;
        for (int i = 0; i < vertexCountOf(t); ++i) top = std::max<double>(top, vertexOf(t, i).z), low = std::min<double>(low, vertexOf(t, i).z);
        const double mid = top < 10 ? 2.5 : top < 40 ? 34.5 : 90.5;
        if (top >= 10 && top < 40) ++chair;
        if (top >= 40) ++crown;
        const double d[4] = {u.y - 3, 117 - u.x, 117 - u.y, u.x - 3};
        const int nearest = static_cast<int>(std::min_element(d, d + 4) - d);
        const double behind[4][2] = {{u.x, -1000}, {1000, u.y}, {u.x, 1000}, {-1000, u.y}};
        EXPECT_TRUE(modelCheck::facesOutOf(t, f.turned3(behind[nearest][0], behind[nearest][1], mid)))
            << "a face from " << low << " to " << top << " along wall " << nearest;
      }
      EXPECT_GT(chair, 0);
      EXPECT_GT(crown, 0);
    }
}

TEST(MouldFacing, MouldingsRoundABayOrABowAreSeenFromTheRoom) {
  // Base and crown run round the unit; the chair rail stops at the windows of its sides.
  for (int kind = 0; kind < 2; ++kind)
    for (int k = 0; k < 24; k += 5) {
      SCOPED_TRACE(kind * 1000 + k * 15);
      unitRoom f(k * 15);
      if (kind == 0) bayIn(f.walls[0], 96, 30, 80);
      else bowIn(f.walls[0], 30, 80);
      f.findRoom();
      f.r->params.baseWidth = 88;
      f.r->params.chairRailWidth = 64;
      f.r->params.crownWidth = 64;
      f.r->params.chairRailHeight = 36 * 16;
      f.r->params.crownHeight = 92 * 16;
      f.r->makeMoulding();
      // Someone in the middle of the room, at the floor, at eye height or under the ceiling.
      std::vector<location3> eyes;
      for (double z : {1.0, 48.0, 95.0}) eyes.push_back(f.turned3(60, 60, z));
      int inUnit = 0;
      for (const surface* t : f.mouldings()) {
        const location3 u = f.unturned(centreOf(t));
        if (u.y < 2) ++inUnit;
        EXPECT_TRUE(seenFromAny(t, eyes)) << "a face at " << u.x << ", " << u.y << ", " << u.z;
      }
      EXPECT_GT(inUnit, 0) << "mouldings run round the unit";
    }
}

TEST(MouldFacing, TheOneCasingRoundABayOrABowIsSeenFromTheRoom) {
  for (int kind = 0; kind < 2; ++kind)
    for (int k = 0; k < 24; k += 3) {
      const int code = angleX::angOrder[k];
      SCOPED_TRACE(kind * 1000 + code);
      build3DFixture f;
      wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
      opening* unit = unitIn(w, kind);
      fixTrimWidth(&gtrimTab, unit, &f.model);
      // The unit stands out to the wall's left; the room lies to its right.
      if (kind == 0) {
        ASSERT_TRUE(bayCasingJoined(static_cast<bayWindow*>(unit), rightSide, &gtrimTab));
        createBaySurf(static_cast<bayWindow*>(unit), rightSide);
      } else {
        createBowSurf(static_cast<bowWindow*>(unit), rightSide);
      }
      const location mid = w->locAlong(unit->pos, startEnd);
      const vector out = w->unitVectLeft(), in = w->unitVectRight(), along = w->unitVector();
      // Eyes inside the unit and out in the room, before it and off to either side of it.
      std::vector<location3> eyes;
      for (double z : {5.0, 50.0, 95.0}) {
        eyes.push_back(location3(location(mid.x + out.x * 6, mid.y + out.y * 6), static_cast<float>(z)));
        for (double a : {-80.0, 0.0, 80.0})
          eyes.push_back(location3(location(mid.x + in.x * 40 + along.x * a, mid.y + in.y * 40 + along.y * a),
                                   static_cast<float>(z)));
      }
      // Outside, beyond the unit's front.
      std::vector<location3> outside;
      for (double z : {5.0, 50.0, 95.0})
        outside.push_back(location3(location(mid.x + out.x * 200, mid.y + out.y * 200), static_cast<float>(z)));
      int n = 0, fronts = 0;
      for (const surface* t : f.all()) {
        if (t->partCode != 40) continue;
        ++n;
        EXPECT_TRUE(seenFromAny(t, eyes)) << "casing face " << n;
        // The faces that look straight out of the unit into the room: never seen from outside.
        const vector3 nn = getNormal(t);
        if (std::fabs(nn.z) < 0.1 && !seenFromAny(t, outside)) ++fronts;
      }
      EXPECT_GT(n, 20);
      EXPECT_GT(fronts, 4);
    }
}
