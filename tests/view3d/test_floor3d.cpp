// Floors and ceilings of traced rooms: one polygon of each per convex piece on the wall centre
// lines, labelled with the room, left out by the room's class and its show-ceiling setting.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/roomcheck.h"
#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "modelcheck.h"
#include "view3d/floor3d.h"

namespace {

// The traced rooms of the plan that are not the outline of the house.
std::vector<room*> innerRooms(plan& p) {
  // Rooms exist only once the plan has been traced, so this comes before the list is read.
  p.makeAllRooms(nullptr);
  std::vector<room*> out;
  for (room* r : roomPlan::rooms(p)) {
    // The filter on the next line reads the area, and the L-shaped test compares against it, so it
    // is worked out here first.
    r->setArea();
    if (r->area > 0 && !r->hole) out.push_back(r);
  }
  return out;
}

// Plan area of a surface, by its vertices' x and y.
double planArea(const surface* s) {
  double a = 0;
  const int n = vertexCountOf(s);
  // Shoelace sum; the modulo closes the ring from the last vertex to the first. A 120 x 120 square
  // gives terms adding to 28800 either way round, halved to 14400. Dropping the sign lets a floor
  // and a ceiling, which run in opposite directions, measure the same.
  for (int i = 0; i < n; ++i) {
    const location3 p = vertexOf(s, i), q = vertexOf(s, (i + 1) % n);
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::fabs(a) / 2;
}

// The first corner that really bends sets the turning direction and each later bend must match it,
// so polygons of either winding pass.
bool convexPolygon(const surface* s) {
  const int n = vertexCountOf(s);
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const location3 a = vertexOf(s, i), b = vertexOf(s, (i + 1) % n), c = vertexOf(s, (i + 2) % n);
    const double cross = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
    // A joint that is straight up to rounding could give either sign, so it takes no part in the
    // comparison.
    if (std::fabs(cross) < 1e-3) continue;
    const int sg = cross > 0 ? 1 : -1;
    if (sign && sg != sign) return false;
    sign = sg;
  }
  return true;
}

// Floor height first, then ceiling height, as the z values expected below show.
double heights[2] = {0, 96};

}  // namespace

TEST(Floor3D, ARectangularRoomGivesOneFloorAndOneCeilingOnTheCentreLineCorners) {
  build3DFixture f;
  roomPlan::box(f, 0, 0, 120, 120);
  const std::vector<room*> rs = innerRooms(f.p);
  // The list must hold exactly one room before its first entry is used.
  ASSERT_EQ(rs.size(), 1u);
  room* r = rs[0];
  makeFloor3D(r, &f.model, heights);
  EXPECT_EQ(buildPlan3D, &f.model);
  const std::vector<surface*> s = f.all();
  // The floor is expected first and the ceiling second; the two lines below index by that order.
  ASSERT_EQ(s.size(), 2u);
  const surface* floor = s[0];
  const surface* ceiling = s[1];
  EXPECT_EQ(floor->partCode, 60);
  EXPECT_EQ(ceiling->partCode, 61);
  for (const surface* t : s) {
    ASSERT_EQ(vertexCountOf(t), 4);
    // Only the low eight bits of the room's list index are compared, so index 256 would be
    // expected as 0.
    EXPECT_EQ(t->ownerNo, r->listIndex & 0xFF);
    EXPECT_EQ(t->subIndex, r->listIndex & 0xFF);
    EXPECT_EQ(t->edgeBits & 0x1FFF, 0) << "floors draw no edges";
    EXPECT_NEAR(planArea(t), 120.0 * 120, 1e-3);
    for (int i = 0; i < 4; ++i) {
      const location3 p = vertexOf(t, i);
      // Each vertex must sit exactly on a corner of the centre lines. Together with the full area
      // checked above, this means four vertices use all four corners.
      EXPECT_TRUE((p.x == 0 || p.x == 120) && (p.y == 0 || p.y == 120)) << p.x << ", " << p.y;
    }
  }
  EXPECT_EQ(heightsOf(floor), (std::vector<float>(4, 0.0f)));
  EXPECT_EQ(heightsOf(ceiling), (std::vector<float>(4, 96.0f)));
  // The ceiling runs the other way round, so that it faces down.
  EXPECT_FLOAT_EQ(vertexOf(ceiling, 0).x, vertexOf(floor, 3).x);
  EXPECT_FLOAT_EQ(vertexOf(ceiling, 0).y, vertexOf(floor, 3).y);
}

TEST(Floor3D, AnLShapedRoomSplitsIntoConvexPiecesCoveringItsAreaAtEveryDirection) {
  // Clockwise, with a single inner corner at (120, 120), so one cut is enough and two pieces are
  // expected. The area is 240 x 240 less 120 x 120, or 43200.
  const location L[6] = {{0, 0}, {0, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 0}};
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    const double c = angleX::unitX(code), s = angleX::unitY(code);
    build3DFixture f;
    for (int i = 0; i < 6; ++i) {
      const location& a = L[i];
      const location& b = L[(i + 1) % 6];
      // Both ends go through the same rotation, so each stroke ends exactly where the next one
      // starts and the outline stays closed.
      f.stroke(a.x * c - a.y * s, a.x * s + a.y * c, b.x * c - b.y * s, b.x * s + b.y * c);
    }
    const std::vector<room*> rs = innerRooms(f.p);
    ASSERT_EQ(rs.size(), 1u) << "code " << code;
    makeFloor3D(rs[0], &f.model, heights);
    double floors = 0;
    int nFloor = 0, nCeiling = 0;
    for (const surface* t : f.all()) {
      EXPECT_TRUE(convexPolygon(t)) << "code " << code;
      if (t->partCode == 60) ++nFloor, floors += planArea(t);
      if (t->partCode == 61) ++nCeiling;
      // A floor is seen from the room above it, a ceiling from the room below it.
      const location3 v = vertexOf(t, 0);
      // Height 48 lies midway between floor and ceiling, so a surface wound the wrong way would
      // turn its back to this point.
      EXPECT_TRUE(modelCheck::seenFrom(t, location3(v.x, v.y, 48))) << "code " << code << " part " << int(t->partCode);
    }
    EXPECT_EQ(nFloor, 2) << "code " << code;
    EXPECT_EQ(nCeiling, 2) << "code " << code;
    EXPECT_NEAR(floors, rs[0]->area, 1e-6 * rs[0]->area) << "code " << code;
  }
}

TEST(Floor3D, TheRoomsClassAndShowCeilingSettingLeaveOutFloorOrCeiling) {
  // A ceilingShown of 0 keeps the ceiling and 255 drops it. Type 7 drops only the floor, while
  // type 0 drops both even with ceilingShown at 0.
  const struct {
    int type;
    BYTE ceilingShown;
    int floors, ceilings;
  } cases[] = {{255, 0, 1, 1}, {7, 0, 0, 1}, {255, 255, 1, 0}, {7, 255, 0, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    build3DFixture f;
    roomPlan::box(f, 0, 0, 120, 120);
    const std::vector<room*> rs = innerRooms(f.p);
    ASSERT_EQ(rs.size(), 1u);
    rs[0]->roomType = static_cast<BYTE>(c.type);
    rs[0]->params.ceilingShown = c.ceilingShown;
    makeFloor3D(rs[0], &f.model, heights);
    int floors = 0, ceilings = 0;
    // Every surface that is not part 60 counts as a ceiling, so a stray part would upset that
    // count.
    for (const surface* t : f.all()) (t->partCode == 60 ? floors : ceilings)++;
    EXPECT_EQ(floors, c.floors) << "type " << c.type << " shown " << int(c.ceilingShown);
    EXPECT_EQ(ceilings, c.ceilings) << "type " << c.type << " shown " << int(c.ceilingShown);
  }
}

TEST(Floor3D, ARoomWithoutARingThatIsNotThePlansBuildsNothing) {
  build3DFixture f;
  roomPlan::box(f, 0, 0, 120, 120);
  const std::vector<room*> rs = innerRooms(f.p);
  ASSERT_EQ(rs.size(), 1u);
  // A room that belongs to no plan and has no ring builds nothing and is not touched.
  room loose;
  makeFloor3D(&loose, &f.model, heights);
  // The box was traced but never passed to makeFloor3D, so a surface here could only come from the
  // loose room.
  EXPECT_TRUE(f.all().empty());
}

TEST(Floor3D, APieceOfMoreThan64CornersIsReportedAndNotBuilt) {
  build3DFixture f;
  room r;
  std::vector<pvector> e;
  for (int i = 0; i < 65; ++i) {
    // Negative angles run the ring clockwise, and each edge starts at the angle where the previous
    // one ended.
    const double a0 = -i * 2 * 3.14159265358979 / 65, a1 = -(i + 1) * 2 * 3.14159265358979 / 65;
    e.emplace_back(location(100 * std::cos(a0), 100 * std::sin(a0)), location(100 * std::cos(a1), 100 * std::sin(a1)), 0);
  }
  pv2DToSurf(&r, e.data(), 65, heights);
  EXPECT_TRUE(f.shown(232));
  EXPECT_TRUE(f.all().empty());
  // The same edges without the last one: 64 is still accepted and gives one floor and one ceiling.
  pv2DToSurf(&r, e.data(), 64, heights);
  EXPECT_EQ(f.all().size(), 2u);
}
