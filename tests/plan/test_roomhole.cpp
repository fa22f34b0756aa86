// A room inside a room: a free-standing box of walls inside a larger box. The ring around the
// inner box is a hole of the outer room, not an outline of the building.
#include <gtest/gtest.h>

#include "networkcheck.h"
#include "roomcheck.h"

namespace {

struct RoomHole : ::testing::Test {
  planFixture f;
  // A 240-inch box with a 60-inch box in its middle, walls 6 inches thick, rooms traced.
  void SetUp() override {
    roomPlan::box(f, 0, 0, 240, 240);
    roomPlan::box(f, 90, 90, 150, 150);
    f.p.updateRooms(1);
  }
  int outlines() {
    int n = 0;
    for (room* r : roomPlan::rooms(f.p)) n += r->valid && r->isOutline();
    return n;
  }
};

TEST_F(RoomHole, TheOuterRoomExcludesTheInnerBox) {
  room* outer = roomPlan::roomAt(f.p, 30, 30);
  room* inner = roomPlan::roomAt(f.p, 120, 120);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, inner);
  // To the outer faces of the exterior walls, less the inner ring on its walls' lines.
  EXPECT_NEAR(outer->area, 246.0 * 246.0 - 60.0 * 60.0, 1e-6);
  // The inner box's walls are no exterior walls: its room keeps the area on their lines.
  EXPECT_NEAR(inner->area, 60.0 * 60.0, 1e-6);
  EXPECT_EQ(outlines(), 1);
  EXPECT_EQ(roomCheck::check(f.p), "");
  EXPECT_EQ(networkCheck::faces(f.p), "");
}

TEST_F(RoomHole, PointsBesideTheInnerBoxAndTheLabelPointLieInTheOuterRoom) {
  room* outer = roomPlan::roomAt(f.p, 30, 30);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(roomPlan::roomAt(f.p, 84, 120), outer);
  EXPECT_EQ(roomPlan::roomAt(f.p, 156, 120), outer);
  // The middle of the ring lies in the inner box; the label point is on the outer room's floor.
  const location l = outer->labelLoc;
  EXPECT_FALSE(l.x > 87 && l.x < 153 && l.y > 87 && l.y < 153) << l.x << "," << l.y;
  EXPECT_EQ(roomPlan::roomAt(f.p, l.x, l.y), outer);
}

TEST_F(RoomHole, NamesAndAreasSurviveTracingAgain) {
  room* outer = roomPlan::roomAt(f.p, 30, 30);
  room* inner = roomPlan::roomAt(f.p, 120, 120);
  outer->setType(0, 8);
  inner->setType(0, 21);
  const double outerArea = outer->area, innerArea = inner->area;
  for (wall* w : planCheck::walls(f.p)) w->invalidateRoom();
  f.p.updateRooms(0);
  room* o2 = roomPlan::roomAt(f.p, 30, 30);
  room* i2 = roomPlan::roomAt(f.p, 120, 120);
  ASSERT_NE(o2, nullptr);
  ASSERT_NE(i2, nullptr);
  EXPECT_EQ(o2->roomType, 8);
  EXPECT_EQ(i2->roomType, 21);
  EXPECT_NEAR(o2->area, outerArea, 1e-6);
  EXPECT_NEAR(i2->area, innerArea, 1e-6);
  EXPECT_EQ(outlines(), 1);
  EXPECT_EQ(networkCheck::faces(f.p), "");
}

TEST_F(RoomHole, AHoleReadBackFromAFileDoesNotTakeTheInnerRoomsName) {
  room* inner = roomPlan::roomAt(f.p, 120, 120);
  inner->setType(0, 21);
  // A room read from a file keeps its type, area and label point but not that it was a hole.
  for (room* r : roomPlan::rooms(f.p)) r->hole = 0;
  for (wall* w : planCheck::walls(f.p)) w->invalidateRoom();
  f.p.updateRooms(0);
  room* i2 = roomPlan::roomAt(f.p, 120, 120);
  ASSERT_NE(i2, nullptr);
  EXPECT_EQ(i2->roomType, 21);
  EXPECT_EQ(outlines(), 1);
  EXPECT_EQ(networkCheck::faces(f.p), "");
}

TEST_F(RoomHole, WithoutTheOuterBoxTheInnerRingIsAnOutlineAgain) {
  std::vector<wall*> outerWalls;
  for (wall* w : planCheck::walls(f.p))
    if (w->pGetx() < 80 || w->pGetx() > 160 || w->pGety() < 80 || w->pGety() > 160) outerWalls.push_back(w);
  ASSERT_EQ(outerWalls.size(), 4u);
  for (wall* w : outerWalls) cHeapDelete(w);
  f.p.updateRooms(1);
  EXPECT_EQ(outlines(), 1);
  room* inner = roomPlan::roomAt(f.p, 120, 120);
  ASSERT_NE(inner, nullptr);
  EXPECT_NEAR(inner->area, 66.0 * 66.0, 1e-6);
}

}  // namespace
