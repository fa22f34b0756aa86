// Room queries: the room at a point, entries along walls, inside corners, distances across,
// and the cabinets that stand against a room's faces.
#include <gtest/gtest.h>

#include <cmath>

#include "cabinets/cabinet.h"
#include "items/service.h"
#include "plan/room.h"
#include "plan/roomfind.h"
#include "plan/roomquery.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Both endpoints are compared in either order, so a caller need not know which way the wall was
// drawn. The four coordinate differences are summed, and the sum must stay under 0.01. Returns
// null when no wall lies there.
wall* wallAlong(plan& p, double x0, double y0, double x1, double y1) {
  for (int n = 0; n <= p.wallArray.lastSlot(); ++n) {
    wall* w = static_cast<wall*>(p.wallArray.at(n));
    // A slot can be empty, and lastSlot() is itself an index to look at, hence the <= in the loop.
    if (!w) continue;
    const location a = w->getLoc(startEnd), b = w->getLoc(endEnd);
    const bool same = std::fabs(a.x - x0) + std::fabs(a.y - y0) + std::fabs(b.x - x1) + std::fabs(b.y - y1) < 0.01;
    const bool rev = std::fabs(a.x - x1) + std::fabs(a.y - y1) + std::fabs(b.x - x0) + std::fabs(b.y - y0) < 0.01;
    if (same || rev) return w;
  }
  return nullptr;
}

// The pointer leads into the room's own entries array, so the caller must not delete it. If a wall
// has more than one entry in the room, the first is returned; null means the wall does not bound
// the room.
roomentry* entryOn(room* r, wall* w) {
  for (int i = 0; i < r->numEntries; ++i)
    if (r->entries[i].entryWall == w) return &r->entries[i];
  return nullptr;
}

// A cabinet whose side 0 runs along face f from d inches after the face's start, len inches long.
cabinet* cabAlong(const pvector& f, double d, double len) {
  cabinet* c = new cabinet;
  const location a = f.locAlong(d, startEnd);
  const vector l = f.unitVectLeft();
  c->width = 24;
  // Steps half of the 24-inch width off the face, against its left-hand unit vector, which brings
  // side 0 onto the face itself.
  c->setlocation(location(a.x - l.x * 12, a.y - l.y * 12));
  c->setvector(vector(f.vector::x, f.vector::y, len, f.getAngle()));
  return c;
}

}  // namespace

// No updateRooms call comes first, so the first setInSide has to trace the room itself.
TEST(RoomQuery, SetInSideReturnsTheRoomThereOrTracesOne) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  location at(60, 60);
  boolean created = bFalse;
  room* r = f.p.setInSide(at, created, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(created, bTrue);
  EXPECT_EQ(f.p.roomList.at(r->listIndex), r);
  // With no wall between (60, 60) and (200, 30) both points share one room. The flag is still true
  // from the first call, so the check below also proves that setInSide clears it.
  location again(200, 30);
  EXPECT_EQ(f.p.setInSide(again, created, 1), r);
  EXPECT_EQ(created, bFalse) << "a face already in a valid room is not traced again";
  EXPECT_EQ(roomCheck::check(f.p), "");
}

// The stub runs outward from the middle of the south wall, so the room inside stays whole while
// the wall gains a vertex at x = 120.
TEST(RoomQuery, PointAtATeeStepsOneInchAlong) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.stroke(120, 0, 120, -60);
  f.p.updateRooms(1);
  // The foot of (120, 10) on the south wall is the tee of a wall outside; the point moves 1 inch
  // along the face in its walking direction.
  wall* south = wallAlong(f.p, 0, 0, 240, 0);
  ASSERT_NE(south, nullptr);
  // Two ends and the tee between them.
  ASSERT_EQ(south->numVerts(), 3);
  location at(120, 10);
  boolean created = bFalse;
  room* r = f.p.setInSide(at, created, 0);
  ASSERT_NE(r, nullptr);
  // The point is passed by reference and is itself moved, to x = 119 or 121 depending on the
  // walking direction, hence the absolute value.
  EXPECT_DOUBLE_EQ(std::fabs(at.x - 120), 1.0);
  EXPECT_EQ(r, roomAt(f.p, at.x, 60));
}

// The cross wall meets the south wall at 120, so the inner face has two stretches, 0 to 120 and
// 120 to 240, each with its own room.
TEST(RoomQuery, GetRoomEntryNeedsTheDistanceStrictlyInside) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.stroke(120, 0, 120, 120);
  f.p.updateRooms(1);
  wall* south = wallAlong(f.p, 0, 0, 240, 0);
  ASSERT_NE(south, nullptr);
  // The sign of the distance to a point inside the building picks the face that looks inward,
  // whichever way the wall was drawn.
  const whichEnd inside = south->DistToLoc(location(60.0, 60.0)) > 0 ? startEnd : endEnd;
  const double len = south->vGetlength();
  // The ends and the tee belong to no stretch, so 0, 120 and the full length find nothing, while
  // 120.5 is already in the second stretch.
  struct { double along; bool found; } cases[] = {{0, false}, {60, true}, {120, false}, {120.5, true}, {len, false}};
  for (const auto& c : cases) {
    roomentry* e = south->getRoomEntry(inside, c.along);
    EXPECT_EQ(e != nullptr, c.found) << "at " << c.along;
  }
  roomentry* a = south->getRoomEntry(inside, 10);
  roomentry* b = south->getRoomEntry(inside, 200);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->ownerRoom, b->ownerRoom);
}

TEST(RoomQuery, IsInRoomCountsFacesNotTheBoundingBox) {
  planFixture f;
  // An L-shaped room: its bounding box takes in the corner it lacks.
  f.stroke(0, 0, 240, 0);
  f.stroke(240, 0, 240, 120);
  f.stroke(240, 120, 120, 120);
  f.stroke(120, 120, 120, 240);
  f.stroke(120, 240, 0, 240);
  f.stroke(0, 240, 0, 0);
  f.p.updateRooms(1);
  room* r = roomAt(f.p, 60, 60);
  ASSERT_NE(r, nullptr);
  // The point (200, 200) is the telling case: it lies in the 240 by 240 bounding box but in the
  // missing corner. The last point is outside the box as well.
  struct { double x, y; int in; } cases[] = {{60, 60, 1}, {60, 200, 1}, {200, 60, 1}, {200, 200, 0}, {240, 240, 0}, {300, 60, 0}};
  for (const auto& c : cases) {
    location p(c.x, c.y);
    EXPECT_EQ(r->isInRoom(p, nullptr, 0), c.in) << c.x << ", " << c.y;
  }
}

TEST(RoomQuery, InsideCornersAndDistanceAcross) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.p.updateRooms(1);
  room* r = roomAt(f.p, 60, 60);
  wall* south = wallAlong(f.p, 0, 0, 240, 0);
  roomentry* e = entryOn(r, south);
  ASSERT_NE(e, nullptr);
  const pvector face = e->roomEpV();
  // The wall lines are 240 apart and each end wall takes 3 inches, half its thickness, so 240 - 3
  // - 3 = 234.
  EXPECT_NEAR(face.vGetlength(), 234, 1e-9) << "from inside corner to inside corner";
  EXPECT_NEAR(std::fabs(face.DistToLoc(location(0.0, 0.0))), 3, 1e-9);
  // Measured between the inner faces: 120 - 3 - 3 = 114. The absolute value leaves the sign of the
  // result open.
  EXPECT_NEAR(std::fabs(r->distAcrossRoom(south, 60)), 114, 1e-9);
  // A triangle has no face facing another.
  planFixture g;
  g.stroke(0, 0, 240, 0);
  g.stroke(240, 0, 0, 240);
  g.stroke(0, 240, 0, 0);
  g.p.updateRooms(1);
  room* t = roomAt(g.p, 40, 40);
  ASSERT_NE(t, nullptr);
  // The value 32766 stands for no distance found and must not be used as a length.
  EXPECT_EQ(t->distAcrossRoom(wallAlong(g.p, 0, 0, 240, 0), 60), 32766);
}

// A positive offset moves a line with direction (x, y) towards (y, -x). In the first case the line
// along x drops to y = -1 and the line along y moves to x = 1, so they cross at (1, -1).
TEST(RoomQuery, GetCornerCrossesTheOffsetLines) {
  struct { vector a, b; double offA, offB; double x, y; } cases[] = {
      {vector(1.0, 0.0, 1.0, 1), vector(0.0, 1.0, 1.0, 2), 1, 1, 1, -1},
      {vector(1.0, 0.0, 1.0, 1), vector(0.0, 1.0, 1.0, 2), -3, 2, 2, 3},
      {vector(1.0, 0.0, 1.0, 1), vector(1.0, 0.0, 1.0, 1), 2, 5, 0, -2},  // parallel: offset of the first line
  };
  for (const auto& c : cases) {
    const location p = getCorner(location(0.0, 0.0), c.a, c.offA, c.b, c.offB);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
}

TEST(RoomQuery, CloseSideAndAttachNeedHalfASideAlongTheFace) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.p.updateRooms(1);
  room* r = roomAt(f.p, 60, 60);
  wall* south = wallAlong(f.p, 0, 0, 240, 0);
  roomentry* e = entryOn(r, south);
  const pvector face = e->roomEpV();
  double dist = 0.5, span[2];
  cabinet* turned = cabAlong(face, 20, 24);
  turned->setvector(vector(std::sqrt(0.5), std::sqrt(0.5), 24.0, 0));
  // Sides are numbered 0 to 3, so 4 is the answer for none.
  EXPECT_EQ(turned->closeSide(face, dist, span), 4) << "a cabinet at 45 degrees has no side along the face";
  // It starts 10 inches before the face's end and runs 14 past it; 10 is less than half of 24, so
  // attachCabs leaves it unconnected.
  cabinet* half = cabAlong(face, face.vGetlength() - 10, 24);   // 10 of 24 inches on the face
  cabinet* full = cabAlong(face, 30, 24);
  for (cabinet* c : {turned, half, full}) r->cabinets.pAddStart(c);
  r->attachCabs();
  EXPECT_EQ(half->connect[0], nullptr);
  EXPECT_EQ(full->connect[0], south);
  EXPECT_EQ(full->connectSide[0], otherSide(e->side));
  // The link is kept at both ends: the cabinet names its wall and side, and the wall lists the
  // cabinet under that side, index 1 for the right and 0 for the left.
  EXPECT_GE(south->cabs[otherSide(e->side) == rightSide ? 1 : 0].position(full), 0);
  // clearList drops the pointers without freeing the cabinets, which the test deletes itself.
  // Emptying the list first keeps the room from holding pointers to deleted cabinets.
  r->cabinets.clearList();
  delete turned;
  delete half;
  delete full;
}

TEST(RoomQuery, EndCoverDropsARunCoveredByABaseCabinet) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.p.updateRooms(1);
  room* r = roomAt(f.p, 60, 60);
  wall* south = wallAlong(f.p, 0, 0, 240, 0);
  roomentry* e = entryOn(r, south);
  const pvector face = e->roomEpV();
  // The cabinet covers 2 to 26 along the face. Of a run from 0 to 30 only 2 and 4 inches stay
  // free, and the run goes; of one from 0 to 60 the part from 26 on is kept.
  cabinet* c = cabAlong(face, 2, 24);
  r->cabinets.pAddStart(c);
  struct { float s, e; int left; float ns, ne; } cases[] = {
      {0, 30, 0, 0, 0},      // covered: removed
      {0, 60, 1, 26, 60},    // cabinet at the run's start: the run starts after it
  };
  for (const auto& k : cases) {
    wlStruct runs[1];
    runs[0].start = k.s;
    runs[0].end = k.e;
    runs[0].object = south;
    runs[0].entry = e;
    int n = 1;
    // The count is passed by reference and falls to 0 when the run is removed, so runs[0] is read
    // only if n is still set.
    r->endCover(runs, 0, n);
    ASSERT_EQ(n, k.left) << k.s << ".." << k.e;
    if (n) {
      EXPECT_FLOAT_EQ(runs[0].start, k.ns);
      EXPECT_FLOAT_EQ(runs[0].end, k.ne);
    }
  }
  r->cabinets.clearList();
  delete c;
}

TEST(RoomQuery, ServiceListTakesItemsOnTheInnerFacesAndFreeItemsInside) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.stroke(120, 0, 120, 120);
  f.p.updateRooms(1);
  room* r = roomAt(f.p, 60, 60);
  wall* south = wallAlong(f.p, 0, 0, 240, 0);
  roomentry* e = entryOn(r, south);
  ASSERT_NE(e, nullptr);
  // A service names the wall face it sits on by 0 or 1, and the face towards the room is the
  // opposite of the entry's side.
  const int inner = otherSide(e->side);
  auto onWall = [&](int side, float pos) {
    service* s = new service;
    s->side = static_cast<int16>(side);
    s->along = pos;
    s->servAdd(south);
    return s;
  };
  service* in = onWall(inner, 60);
  service* outside = onWall(1 - inner, 60);
  // The same face as the first item, but at 180, past the cross wall at 120.
  service* nextRoom = onWall(inner, 180);
  service* loose = new service;
  // For an item on no wall, along and offset act as plan coordinates: (50, 50) is in this room and
  // (200, 50) in the next.
  loose->along = 50.0f;
  loose->offset = 50.0f;
  f.p.servList.pAddEnd(loose);
  service* looseOut = new service;
  looseOut->along = 200.0f;
  looseOut->offset = 50.0f;
  f.p.servList.pAddEnd(looseOut);
  // This local hides the helper function box for the rest of the test, so walls have to be drawn
  // before it.
  tagFRECT box;
  r->setFRect(box);
  plist found;
  r->setServiceList(box, found);
  // position() gives an index, negative when the item is not in the list.
  EXPECT_GE(found.position(in), 0);
  EXPECT_LT(found.position(outside), 0) << "the face away from the room";
  EXPECT_LT(found.position(nextRoom), 0) << "beyond the room's stretch of the wall";
  EXPECT_GE(found.position(loose), 0);
  EXPECT_LT(found.position(looseOut), 0);
  found.clearList();
  for (service* s : {in, outside, nextRoom, loose, looseOut}) delete s;
}

// The two lookups answer differently for one point: inOutsideRoom gives an entry of the outline
// around the whole building, inRoom an entry of the room that holds the point. The first two
// points lie on either side of the cross wall, yet both are inside the outline.
TEST(RoomQuery, InOutsideRoomTellsInsideTheOutline) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.stroke(120, 0, 120, 120);
  f.p.updateRooms(1);
  struct { double x, y; bool inside; } cases[] = {{60, 60, true}, {200, 100, true}, {60, -30, false}, {300, 60, false}};
  for (const auto& c : cases) {
    location p(c.x, c.y);
    roomentry* e = f.p.inOutsideRoom(p, 1000);
    EXPECT_EQ(e != nullptr, c.inside) << c.x << ", " << c.y;
    if (e) {
      EXPECT_TRUE(e->ownerRoom->isOutline());
    }
    roomentry* here = f.p.inRoom(p);
    if (c.inside) {
      ASSERT_NE(here, nullptr);
      EXPECT_FALSE(here->ownerRoom->isOutline());
    }
  }
}
