// Automatic outlets: a room needs a door, rooms that take no outlets keep their items, free walls
// get outlets spaced from the ones already there, and high outlets on free walls are cleared.
#include <gtest/gtest.h>

#include <algorithm>

#include "../plan/planfixture.h"
#include "../plan/walldoor.h"
#include "cabinets/cabinet.h"
#include "geometry/heapcheck.h"
#include "items/editroom.h"
#include "plan/room.h"

namespace {

struct roomCase : planFixture {
  wall* bottom = nullptr;
  // A 240 x 180 room of 6-inch walls; the left wall gets a door when asked.
  room* build(bool withDoor, int type = room::noName) {
    bottom = stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    wall* top = stroke(240, 180, 0, 180);
    wall* left = stroke(0, 180, 0, 0);
    (void)top;
    if (withDoor) wallDoor(90, 32, leftSide, left, 335);
    p.updateRooms(1);
    location in(120.0, 90.0);
    boolean created = bFalse;
    room* r = p.setInSide(in, created, 1);
    if (r) r->roomType = static_cast<BYTE>(type);
    return r;
  }
  int outletsOn(wall* w) {
    int n = 0;
    for (pnode* q = w->servList.get(); q; q = q->next) n += static_cast<service*>(q->item)->getType() == 1;
    return n;
  }
  void place() {
    location in(120.0, 90.0);
    placeOutletsAt(in);
  }
};

struct EditRoomTest : ::testing::Test, roomCase {};

TEST_F(EditRoomTest, AClickOutsideEveryRoomIsReportedAndPlacesNothing) {
  ASSERT_NE(build(true), nullptr);
  location out(500.0, 500.0);
  placeOutletsAt(out);
  EXPECT_TRUE(shown(30011));
  EXPECT_EQ(outletsOn(bottom), 0);
  place();
  EXPECT_GT(outletsOn(bottom), 0) << "the room itself still takes its outlets";
}

TEST_F(EditRoomTest, ARoomWithoutADoorGetsNothingAndKeepsItsItems) {
  ASSERT_NE(build(false), nullptr);
  auto* high = new service(1, bottom, 100, rightSide, 48);
  (void)high;
  const int face = bottom->servList.numNodes();
  place();
  EXPECT_TRUE(shown(32001));
  EXPECT_EQ(bottom->servList.numNodes(), face);
}

TEST_F(EditRoomTest, AClosetReportsItsClassBeforeAnythingIsCleared) {
  room* r = build(true, 21);  // a closet
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->roomClass(), 3);
  // Inside the room on both faces, so whichever face the room lies on holds one.
  new service(1, bottom, 100, rightSide, 48);
  new service(1, bottom, 100, leftSide, 48);
  place();
  EXPECT_TRUE(shown(32003));
  EXPECT_EQ(bottom->servList.numNodes(), 2);
  EXPECT_EQ(checkRings(&p), "");
}

TEST_F(EditRoomTest, FreeWallsGetSpacedOutletsAndHighOutletsOnThemAreCleared) {
  ASSERT_NE(build(true), nullptr);
  service* hi0 = new service(1, bottom, 100, rightSide, 48);
  service* hi1 = new service(1, bottom, 100, leftSide, 48);
  (void)hi0;
  (void)hi1;
  place();
  EXPECT_FALSE(shown(32001));
  EXPECT_FALSE(shown(32003));
  int total = 0, high = 0;
  alistScan ws(p.wallArray);
  while (lobject* o = ws.next()) {
    wall* w = static_cast<wall*>(o);
    total += outletsOn(w);
    for (pnode* q = w->servList.get(); q; q = q->next) high += static_cast<service*>(q->item)->height == 48;
  }
  EXPECT_EQ(high, 1) << "the outlet on the room's face is cleared, the one outside stays";
  // About 800 inches of free wall at a spacing of at most 144.
  EXPECT_GE(total, 5);
  EXPECT_LE(total, 8);
  EXPECT_EQ(checkRings(&p), "");
  // Every new outlet is 12 high and stands on the room's faces, clear of the door.
  alistScan ws2(p.wallArray);
  while (lobject* o = ws2.next())
    for (pnode* q = static_cast<wall*>(o)->servList.get(); q; q = q->next) {
      service* s = static_cast<service*>(q->item);
      if (s->height == 48) continue;
      EXPECT_EQ(s->height, 12);
    }
}

TEST_F(EditRoomTest, NewOutletsAreSpacedFromAnExistingOneAndKeptEighteenInchesFromTheStretchEnds) {
  room* r = build(true);
  ASSERT_NE(r, nullptr);
  editRoom* er = r->wallRuns();
  ASSERT_NE(er, nullptr);
  // One free stretch of 240 inches on the bottom wall's face, with a low outlet at 100.
  roomentry* e = nullptr;
  for (int i = 0; i < r->numEntries; ++i)
    if (r->entries[i].entryWall == bottom) e = &r->entries[i];
  ASSERT_NE(e, nullptr);
  const whichSide face = static_cast<whichSide>(1 - (e->side ? 1 : 0));
  er->runs[0] = wlStruct{0.0f, 0.0f, 240.0f, bottom, e, 0};
  er->runCount = 1;
  service* old = new service(1, bottom, e->getAlong(100), face, 12);
  er->items[0] = servEntry{100.0f, 1, old};
  er->itemCount = 1;
  ASSERT_EQ(er->outletPlace(), 1);
  cHeapDelete(er);
  std::vector<double> got;
  for (pnode* q = bottom->servList.get(); q; q = q->next) {
    service* s = static_cast<service*>(q->item);
    if (s != old && s->side == face) got.push_back(s->along);
  }
  std::vector<double> want = {e->getAlong(18), e->getAlong(206)};
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0], want[0], 0.01);
  EXPECT_NEAR(got[1], want[1], 0.01);
  EXPECT_EQ(checkRings(&p), "");
}

TEST(EditRoom, CabinetRunsComeFromTheCabinetsFittedToTheFace) {
  struct Case {
    bool fitted, endOn;
    double off;     // the back's distance from the wall's face
    double length;  // of the cabinet run along the face; 0 for none
  };
  const Case cases[] = {
      {true, false, 0, 96},   // fitted with its back to the wall: its width
      {true, true, 0, 24},    // fitted end-on: its depth
      {false, false, 2, 0},   // standing free two inches off the wall: no counter there
  };
  for (const Case& c : cases) {
    roomCase t;
    room* r = t.build(true);
    ASSERT_NE(r, nullptr);
    roomentry* e = nullptr;
    for (int i = 0; i < r->numEntries; ++i)
      if (r->entries[i].entryWall == t.bottom) e = &r->entries[i];
    ASSERT_NE(e, nullptr);
    const int face = 1 - (e->side ? 1 : 0);
    const double y = t.bottom->halfthick(face) + c.off;
    cabinet* cab = new cabinet(location(120.0, c.endOn ? y + 15 : y), c.endOn ? 30 : 96, 24, 36);
    static_cast<vector&>(*cab) = c.endOn ? vector(1.0, 0.0, 24.0, 1) : vector(0.0, 1.0, 24.0, 2);
    cab->listIndex = static_cast<int16>(t.p.cabList.pAdd(cab));
    if (c.fitted) {
      const int side = c.endOn ? 1 : 2;
      cab->connect[side] = t.bottom;
      cab->connectSide[side] = static_cast<whichSide>(face);
      t.bottom->addCab(cab, face);
    }
    editRoom* er = r->wallRuns();
    ASSERT_NE(er, nullptr);
    double got = 0;
    for (int i = 0; i < er->runCount; ++i)
      if (er->runs[i].object == cab) got = er->runs[i].end - er->runs[i].start;
    cHeapDelete(er);
    EXPECT_NEAR(got, c.length, 1e-4) << "fitted " << c.fitted << " end-on " << c.endOn;
  }
}

TEST_F(EditRoomTest, ACounterGetsOutletsAtCounterHeightSpacedAlongIt) {
  room* r = build(true);
  ASSERT_NE(r, nullptr);
  editRoom* er = r->wallRuns();
  ASSERT_NE(er, nullptr);
  roomentry* e = nullptr;
  for (int i = 0; i < r->numEntries; ++i)
    if (r->entries[i].entryWall == bottom) e = &r->entries[i];
  ASSERT_NE(e, nullptr);
  cabinet counter;
  counter.type = 0;
  counter.width = 96;
  counter.vector::x = 0;
  counter.vector::y = 1;
  counter.length = 24;
  er->runs[0] = wlStruct{0.0f, 10.0f, 106.0f, &counter, e, 0};
  er->runCount = 1;
  er->itemCount = 0;
  er->cabOutPlace(0);
  cHeapDelete(er);
  std::vector<double> got;
  const whichSide face = static_cast<whichSide>(1 - (e->side ? 1 : 0));
  for (pnode* q = bottom->servList.get(); q; q = q->next) {
    service* s = static_cast<service*>(q->item);
    EXPECT_EQ(s->height, 42);
    EXPECT_EQ(s->side, face);
    got.push_back(s->along);
  }
  std::vector<double> want = {e->getAlong(10 + 24), e->getAlong(10 + 72)};
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0], want[0], 0.01);
  EXPECT_NEAR(got[1], want[1], 0.01);
}

}  // namespace
