// Vertices and walls: shared vertices kept both ways, tee points in order, the vertex count, and the record images.
#include <gtest/gtest.h>

#include "cabinets/cabinet.h"
#include "items/opening.h"
#include "planfixture.h"
#include "platform/bytes.h"

namespace {

// These tests build small plans out of straight walls and check the bookkeeping that ties walls,
// vertices, openings and cabinets together. A planFixture comes first in each test, because a wall
// enters the fixture's plan as it is constructed. A null vertex argument makes the wall create its
// own vertex at that end, while an existing one is shared. Tests then join, delete, copy or split
// walls, and most end with faults(), which is empty when the network is consistent.
wall* makeWall(double x1, double y1, double x2, double y2, vertex* a = nullptr, vertex* b = nullptr,
               double thick = 6) {
  return new wall(pvector(location(x1, y1), location(x2, y2), 0), a, b, thick);
}

}  // namespace

TEST(Walls, MakingAWallMakesOrSharesItsVertices) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0);
  EXPECT_EQ(f.p.vertCount, 2);
  EXPECT_EQ(a->wallNo, 0);
  // Thickness is given in inches and stored in sixteenths: 6 * 16 = 96.
  EXPECT_EQ(a->thick, 96);
  EXPECT_EQ(a->regen, 1);
  EXPECT_EQ(a->railStyle, gRailBits);
  // Passing a's end vertex means only the far vertex is new, so the count goes from 2 to 3, not 4.
  wall* b = makeWall(100, 0, 100, 80, a->vert(1), nullptr);
  EXPECT_EQ(f.p.vertCount, 3);
  EXPECT_EQ(b->wallNo, 1);
  EXPECT_EQ(a->vert(1)->wallsHere.numNodes(), 2);
  EXPECT_EQ(f.faults(), "");
}

TEST(Walls, WallNumbersReuseHoles) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0);
  makeWall(0, 50, 100, 50);
  delete a;
  wall* c = makeWall(0, 90, 100, 90);
  // The second wall still holds number 1, so the new wall gets the freed 0 rather than 2.
  EXPECT_EQ(c->wallNo, 0);
  EXPECT_EQ(f.faults(), "");
}

TEST(Walls, RemovingWallsDeletesTheVerticesNothingElseUses) {
  // A lone wall's vertices go; two walls continuing through a vertex keep it; a tee point that
  // would serve a single wall goes.
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0);
  wall* b = makeWall(100, 0, 200, 0, a->vert(1), nullptr);
  EXPECT_EQ(f.p.vertCount, 3);
  vertex* shared = a->vert(1);
  delete b;
  EXPECT_EQ(f.p.vertCount, 2);
  EXPECT_EQ(a->vert(1), shared);
  EXPECT_EQ(f.faults(), "");

  wall* t = makeWall(50, 0, 50, 60);
  vertex* foot = t->vert(0);
  // Standing on the line of a is not enough: foot belongs only to t until vertAdd lists it in a as
  // well.
  a->vertAdd(foot);
  EXPECT_EQ(a->numVerts(), 3);
  // Both of t's vertices go: its far end has no other wall, and foot would be left with a alone.
  // The count drops from 4 to 2.
  delete t;
  EXPECT_EQ(a->numVerts(), 2);
  EXPECT_EQ(f.p.vertCount, 2);
  delete a;
  EXPECT_EQ(f.p.vertCount, 0);
}

TEST(Walls, TeePointsStayInOrderAlongTheWall) {
  planFixture f;
  wall* a = makeWall(0, 0, 200, 0);
  wall* t1 = makeWall(150, 0, 150, 50);
  wall* t2 = makeWall(50, 0, 50, 50);
  wall* t3 = makeWall(50, 0, 50, -50);
  a->vertAdd(t1->vert(0));
  a->vertAdd(t2->vert(0));
  // Positions 0 and 1 are the wall's ends, so tee points start at 2. Added as 150 then 50, they
  // are listed as 50, 150.
  EXPECT_EQ(a->vert(2), t2->vert(0));
  EXPECT_EQ(a->vert(3), t1->vert(0));
  // The same distance goes after the tee point that is there.
  a->vertAdd(t3->vert(0));
  // t3 has its own vertex at 50, which lands behind t2's and pushes the one at 150 to position 4.
  EXPECT_EQ(a->vert(3), t3->vert(0));
  // Twice: refused with internal error 13501, nothing changes.
  a->vertAdd(t3->vert(0));
  EXPECT_TRUE(f.shown(13501));
  EXPECT_EQ(a->numVerts(), 5);
  EXPECT_EQ(t3->vert(0)->wallsHere.numNodes(), 2);
}

TEST(Walls, ScanOverAVertexSkipsTheGivenWall) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0);
  int pos = -1;
  XwallScan s(a, a->vert(0));
  EXPECT_EQ(s.next(pos), nullptr);
  wall* b = makeWall(0, 0, 0, 100, a->vert(0), nullptr);
  XwallScan s2(a, a->vert(0));
  EXPECT_EQ(s2.next(pos), b);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(s2.next(pos), nullptr);
}

TEST(Walls, CopyOfAReversedWallSwapsTheSidesOfOutsideOpenings) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0);
  opening* outside = new opening(30, 20, 1);
  opening* inner = new opening(70, 20, 4);
  a->openAdd(outside);
  a->openAdd(inner);
  // The ends are saved before the copy gives the wall its new line, since copy needs the old ones.
  location oldEnds[2] = {a->getLoc(startEnd), a->getLoc(endEnd)};
  wall src(pvector(location(100, 0), location(0, 0), -1), nullptr, nullptr, 6);
  a->remove();
  f.p.wallList.pRem(a);
  a->copy(src, oldEnds);
  f.p.wallList.pRem(&src);  // the editing tool's working copy is no wall of the plan
  f.p.wallArray.pRemNo(src.wallNo);
  EXPECT_EQ(outside->side, 0);
  EXPECT_EQ(inner->side, 4);
  // Positions count from the wall's start, which is now the other end: 100 - 30 = 70, and 100 - 70
  // = 30.
  EXPECT_DOUBLE_EQ(outside->pos, 70);
  EXPECT_DOUBLE_EQ(inner->pos, 30);
  EXPECT_EQ(a->getAngle(), -1);
  EXPECT_EQ(f.faults(false), "");
}

TEST(Walls, RecordImagesHaveTheirSizesAndOffsets) {
  planFixture f;
  wall* a = makeWall(10, 20, 110, 20, nullptr, nullptr, 4.5);
  a->refOffset = -8;
  a->wallFlags = wfRailing;
  a->railStyle = 3;
  a->setAngle(1);
  const std::vector<std::uint8_t> img = a->image();
  ASSERT_EQ(img.size(), 100u);
  plat::ByteReader r(img);
  double sx = 0, sy = 0, dx = 0, len = 0;
  // The number starts at -1 because the expected value is 0, which an unread variable starting at
  // 0 would match.
  int16 code = 0, thick = 0, ref = 0, flags = 0, no = -1;
  r.getF64(2, sx);
  r.getF64(10, sy);
  r.getF64(20, dx);
  r.getF64(36, len);
  r.getI16(44, code);
  r.getI16(46, thick);
  r.getI16(54, ref);
  r.getI16(68, flags);
  r.getI16(78, no);
  EXPECT_DOUBLE_EQ(sx, 10);
  EXPECT_DOUBLE_EQ(sy, 20);
  EXPECT_DOUBLE_EQ(dx, 1);
  EXPECT_DOUBLE_EQ(len, 100);
  EXPECT_EQ(code, 1);
  // 4.5 inches in sixteenths: 4.5 * 16 = 72.
  EXPECT_EQ(thick, 72);
  EXPECT_EQ(ref, -8);
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(img[96], wfRailing);
  EXPECT_EQ(img[98], 3);

  const std::vector<std::uint8_t> vimg = a->vert(1)->image();
  ASSERT_EQ(vimg.size(), 24u);
  plat::ByteReader vr(vimg);
  double vx = 0;
  vr.getF64(2, vx);
  EXPECT_DOUBLE_EQ(vx, 110);
  EXPECT_EQ(subWall::imageSize, 70u);
}

TEST(Walls, SplitPieceTakesTheCabinetsOnItsSide) {
  planFixture f;
  wall* a = makeWall(0, 0, 200, 0);
  cabinet* left = new cabinet();
  cabinet* right = new cabinet();
  cabinet* across = new cabinet();
  struct { cabinet* c; double x0, x1; } cabs[] = {{left, 20, 50}, {right, 150, 180}, {across, 90, 130}};
  for (auto& c : cabs) {
    c.c->setlocation((c.x0 + c.x1) / 2, -3.0);
    c.c->setvector(vector(0, -1, 24, -2));
    c.c->width = static_cast<int16>(c.x1 - c.x0);
    // The link has two directions, the cabinet naming its wall and side and the wall listing the
    // cabinet, and a split must keep both in step.
    c.c->connect[2] = a;
    c.c->connectSide[2] = rightSide;
    a->addCab(c.c, 1);
  }
  location at(100, 0);
  // The cut at 100 leaves a with 0 to 100 and gives b 100 to 200. The middles at 35, 165 and 110
  // decide which piece each cabinet goes to.
  wall* b = f.p.wallBreak(nullptr, at, a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->cabs[1].position(left), 0);
  EXPECT_GE(b->cabs[1].position(right), 0);
  // The cabinet across the cut stays with the piece that holds its middle, instead of being lost.
  EXPECT_GE(b->cabs[1].position(across), 0);
  EXPECT_EQ(across->connect[2], b);
  EXPECT_EQ(f.faults(), "");
  delete left;
  delete right;
  delete across;
}
