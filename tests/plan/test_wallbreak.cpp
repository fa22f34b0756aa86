// Breaking a wall in two at a point: the pieces share the break vertex and keep the wall's kind, railing, openings and items.
#include <gtest/gtest.h>

#include "items/opening.h"
#include "items/service.h"
#include "planfixture.h"
#include "shell/windarray.h"

namespace {

// Puts an item on the wall at a distance from its start; the distance is set before the item is
// attached.
service* addService(wall* w, float pos) {
  service* s = new service;
  s->along = pos;
  s->servAdd(w);
  return s;
}

}  // namespace

TEST(WallBreak, SplitsTheWallFoundAtThePoint) {
  planFixture f;
  f.stroke(0, 0, 200, 0);
  location p(80, 1);
  // With no wall given, the break looks for one near the point, here one inch off the line. The
  // old wall keeps the first 80 inches and the returned one runs on from there.
  wall* b = f.p.wallBreak(nullptr, p, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(f.wallCount(), 2);
  EXPECT_EQ(f.p.vertCount, 3);
  wall* a = static_cast<wall*>(f.p.wallArray.at(0));
  EXPECT_DOUBLE_EQ(a->vGetlength(), 80);
  EXPECT_DOUBLE_EQ(b->vGetlength(), 120);
  EXPECT_EQ(a->vert(1), b->vert(0));
  EXPECT_EQ(b->wallNo, 1);
  EXPECT_EQ(f.faults(), "");
  // 40 inches from the wall nothing is found, so nothing is broken.
  location nowhere(80, 40);
  EXPECT_EQ(f.p.wallBreak(nullptr, nowhere, nullptr), nullptr);
}

TEST(WallBreak, BreaksAtATeePointWithinTwiceTheSnapDistance) {
  planFixture f;
  f.stroke(0, 0, 200, 0);
  f.stroke(100, 0, 100, 100);
  wall* a = static_cast<wall*>(f.p.wallArray.at(0));
  location p(109, 0);
  wall* b = f.p.wallBreak(nullptr, p, a);
  ASSERT_NE(b, nullptr);
  // The point is 9 inches past the tee, so the break moves to the tee's vertex at 100. No vertex
  // is added: the count stays 4, and three walls now meet there.
  EXPECT_DOUBLE_EQ(b->pGetx(), 100);
  EXPECT_EQ(b->vert(0)->wallsHere.numNodes(), 3);
  EXPECT_EQ(f.p.vertCount, 4);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallBreak, PiecesKeepTheKindAndTheRailingStyleOfTheWall) {
  planFixture f;
  wall* a = f.stroke(0, 0, 200, 0, 2, wfRailing);
  ASSERT_NE(a, nullptr);
  a->railStyle = 5;
  gRailBits = 1;
  location p(60, 0);
  wall* b = f.p.wallBreak(nullptr, p, a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->wallFlags, wfRailing);
  EXPECT_EQ(b->railStyle, 5);
  // The thickness carries over as well as the flags and style.
  EXPECT_EQ(b->thick, a->thick);
}

TEST(WallBreak, OpeningsAndElectricalItemsGoWithTheirPiece) {
  planFixture f;
  wall* a = f.stroke(0, 0, 200, 0);
  ASSERT_NE(a, nullptr);
  opening* early = new opening(30, 20, 4);
  opening* late = new opening(150, 30, 1);
  a->openAdd(early);
  a->openAdd(late);
  service* before = addService(a, 40);
  service* nearBefore = addService(a, 78);
  service* nearAfter = addService(a, 82);
  service* after = addService(a, 170);
  location p(80, 0);
  wall* b = f.p.wallBreak(nullptr, p, a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(early->owner, a);
  EXPECT_EQ(late->owner, b);
  // Positions on the new piece count from the break: 150 - 80 = 70 for the opening, and likewise
  // 170 becomes 90 and 82 becomes 2. What lies before 80 keeps its position.
  EXPECT_DOUBLE_EQ(late->pos, 70);
  EXPECT_EQ(before->wall, a);
  EXPECT_EQ(after->wall, b);
  EXPECT_FLOAT_EQ(after->along, 90);
  // Items beside the cut are kept on the piece they stand on, not deleted.
  EXPECT_EQ(nearBefore->wall, a);
  EXPECT_FLOAT_EQ(nearBefore->along, 78);
  EXPECT_EQ(nearAfter->wall, b);
  EXPECT_FLOAT_EQ(nearAfter->along, 2);
  EXPECT_EQ(a->servList.numNodes() + b->servList.numNodes(), 4);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallBreak, HiddenWallsBreakOnlyWhereTheWindowShowsThem) {
  planFixture f;
  windArray slot;
  windArray* saved = wAp;
  wAp = &slot;
  f.stroke(0, 0, 200, 0, 6, wfInvisible);
  location p(80, 0);
  EXPECT_EQ(f.p.wallBreak(nullptr, p, nullptr), nullptr);
  // Bit 0x400 makes the window show hidden walls, and the same call then breaks the wall.
  slot.displayed = 0x400;
  EXPECT_NE(f.p.wallBreak(nullptr, p, nullptr), nullptr);
  EXPECT_EQ(f.wallCount(), 2);
  // `slot` is local, so the global must stop pointing at it before the test returns. The checks
  // above are EXPECTs, which let a failing test still get here.
  wAp = saved;
}
