// Room materials: mouldings by width, wall board by the height of the walls, a garage's 1-hour
// board where it meets a room of its own class, and bath board behind a tub.
#include <gtest/gtest.h>

#include <cmath>

#include "cabinets/cabinet.h"
#include "CADN/fixtheader.h"
#include "matfixture.h"
#include "plan/room.h"

namespace {

// Two rooms side by side in a 480 by 144 outline of 6-inch walls, split at x = 240.
struct TwoRooms : ::testing::Test, matFixture {
  TwoRooms() {
    stroke(0, 0, 480, 0);
    stroke(480, 0, 480, 144);
    stroke(480, 144, 0, 144);
    stroke(0, 144, 0, 0);
    stroke(240, 0, 240, 144);
    p.makeAllRooms(nullptr);
  }
  room* at(double x) {
    location l(x, 72.0);
    alistScan s(p.roomList);
    while (lobject* o = s.next()) {
      room* r = static_cast<room*>(o);
      if (r->roomType != 0 && r->isInRoom(l, nullptr, 1)) return r;
    }
    return nullptr;
  }
  void load(room* r) {
    matBuildingScope building(list);
    r->loadMatData();
  }
};

TEST_F(TwoRooms, AGarageNextToASlabGetsOneHourBoardOnTheSharedWallAndNoFloor) {
  room* g = at(120);
  room* s = at(360);
  ASSERT_TRUE(g && s && g != s);
  g->roomType = 26;  // garage
  s->roomType = 27;  // slab, the same class
  load(g);
  // Faces 240, 144, 240 outside: runs 5 + 3 + 5; the shared 144 is fire-rated: 3 runs.
  const int R = 13, F = 3;
  EXPECT_EQ(count(catWallBoard, "4x8'-1/2\"", "wall board"),
            static_cast<int>((R * 4 + 3) / 4 + std::fabs(g->area) / 4608 + 1));
  EXPECT_EQ(count(catWallBoard, "4x8'-5/8\"", "1hr wall board"), (F * 4 + 3) / 4);
  EXPECT_TRUE(lines(catFlooring).empty());
  EXPECT_TRUE(lines(catIntTrim).empty());  // no mouldings in a garage
}

TEST_F(TwoRooms, MouldingWidthsAndTallWalls) {
  room* r = at(120);
  r->roomType = 8;  // living
  r->params.baseWidth = 80;       // 5 inches: listed as 1x6
  r->params.crownWidth = 40;      // 1x3
  r->params.ceilingHeight = 1760;  // 110 inches: 5 quarter sheets per 4-foot run
  load(r);
  const int P = 240 + 144 + 240 + 144;
  EXPECT_EQ(count(catIntTrim, "1x6-16ft+", "base moulding"), P);
  EXPECT_EQ(count(catIntTrim, "1x3-16ft+", "crown moulding"), P);
  EXPECT_EQ(count(catIntTrim, "", "chair rail"), 0);
  const int R = 5 + 3 + 5 + 3;
  EXPECT_EQ(count(catWallBoard, "4x8'-1/2\"", "wall board"),
            static_cast<int>((R * 5 + 3) / 4 + std::fabs(r->area) / 4608 + 1));
}

TEST_F(TwoRooms, ABathTubTakesWaterproofBoardFromTheRuns) {
  room* r = at(120);
  r->roomType = 13;  // bath
  cabinet* c = cHeapNew(new cabinet(location(60, 140), 60, 30, 20), 33);
  c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
  c->fixture = new fixtHeader;
  c->fixture->type = 5;
  load(r);
  // (2 x 60 + 30 + 44) / 48 = 4 runs of 4 quarter sheets: 4 sheets; the other runs 16 - 4.
  EXPECT_EQ(count(catWallBoard, "4x8'-1/2\"", "wp wall board"), 4);
  EXPECT_EQ(count(catWallBoard, "4x8'-1/2\"", "wall board"),
            static_cast<int>((12 * 4 + 3) / 4 + std::fabs(r->area) / 4608 + 1));
  EXPECT_EQ(r->cabinets.numNodes(), 0);
}

}  // namespace
