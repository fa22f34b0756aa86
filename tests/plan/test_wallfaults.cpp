// Faults of the wall network met by strokes of the wall tool: a refused stroke changes nothing,
// wall ends stay on their lines and their vertices, and walls off the standard directions are
// compared by their actual directions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "items/opening.h"
#include "plan/planalloc.h"
#include "plan/wallsnapshot.h"
#include "planfixture.h"

namespace {

// The walls and vertices as they stand, to compare a plan before and after.
std::string layout(plan& p) {
  std::ostringstream o;
  o.precision(10);
  for (pnode* n = p.wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    o << w->wallNo << ':' << w->pGetx() << ',' << w->pGety() << ' ' << w->eGetx() << ',' << w->eGety() << " a"
      << w->getAngle() << " t" << w->thick << " r" << w->refOffset << " v";
    for (pnode* v = w->vertList.get(); v; v = v->next) {
      vertex* x = static_cast<vertex*>(v->item);
      o << ' ' << x->x << ',' << x->y << '#' << x->wallsHere.numNodes();
    }
    o << '\n';
  }
  o << "vertices " << p.vertCount << '\n';
  return o.str();
}

}  // namespace

TEST(WallFaults, ARefusedStrokeLeavesThePlanAsItWas) {
  planFixture f;
  f.stroke(100, 0, 0, 0);
  f.stroke(50, -60, 50, 50);
  ASSERT_EQ(f.faults(), "");
  const std::string before = layout(f.p);
  wall* w = f.stroke(62, 5, 50, 5);
  EXPECT_EQ(w, nullptr);
  if (!w) EXPECT_EQ(layout(f.p), before);
  EXPECT_EQ(f.faults(), "") << layout(f.p);
}

TEST(WallFaults, AContractedWallKeepsItsEndOnItsLine) {
  planFixture f;
  f.stroke(0, 0, 100, 10);
  f.stroke(0, 0, 60, 0);
  EXPECT_EQ(f.faults(), "") << layout(f.p);
}

TEST(WallFaults, AStrokeAFewDegreesOffAWallDoesNotContractIt) {
  planFixture f;
  wall* w = f.stroke(0, 0, 240, 0);
  ASSERT_NE(w, nullptr);
  // 240 inches at 3 degrees back from the wall's end: a wall of its own, not a contraction that
  // would take the whole wall away.
  const double a = 3.0 * 3.14159265358979 / 180;
  f.stroke(240, 0, 240 - 240 * std::cos(a), 240 * std::sin(a));
  EXPECT_EQ(f.wallCount(), 2) << layout(f.p);
  ASSERT_GE(f.p.wallList.position(w), 0);
  EXPECT_NEAR(w->vGetlength(), 240, 1e-9);
  EXPECT_EQ(f.faults(), "") << layout(f.p);
}

namespace {

// A wall of no standard direction given the line of its moved copy, as the wall tool does.
wall* copyOnto(planFixture& f, wall* w, const location& s, const location& e, const location* newEnds, int code = 0) {
  f.p.wallList.pRem(w);
  f.p.wallArray.pRemTemp(w->wallNo);
  w->remove();
  wall* moved = cHeapNew(new wall(pvector(s, e, code), nullptr, nullptr, 6), 56);
  location ends[2] = {newEnds[0], newEnds[1]};
  w->copy(*moved, ends);
  moved->remove();
  cHeapDelete(moved);
  return w;
}

}  // namespace

TEST(WallFaults, AMovedWallWithoutAStandardDirectionKeepsItsOpenings) {
  // Moved and turned round (both lines without a code): the opening stays where it was along the
  // wall and on the same face, which is now the wall's other side.
  {
    planFixture f;
    wall* w = cHeapNew(new wall(pvector(location(0, 0), location(100, 5), 0), nullptr, nullptr, 6), 56);
    opening* o = new opening(30, 20, 0);
    w->openAdd(o);
    const location ends[2] = {location(0, 10), location(100, 15)};
    copyOnto(f, w, location(100, 15), location(0, 10), ends);
    ASSERT_EQ(w->openList.numNodes(), 1);
    EXPECT_NEAR(o->pos, w->vGetlength() - 30, 1e-9);
    EXPECT_EQ(o->side, 1);
  }
  // A wall without a code that gains one when moved runs the same way: nothing is flipped.
  {
    planFixture f;
    wall* w = cHeapNew(new wall(pvector(location(0, 0), location(100, 0), 0), nullptr, nullptr, 6), 56);
    opening* o = new opening(30, 20, 0);
    w->openAdd(o);
    const location ends[2] = {location(0, 10), location(100, 10)};
    copyOnto(f, w, ends[0], ends[1], ends, 1);
    ASSERT_EQ(w->openList.numNodes(), 1);
    EXPECT_NEAR(o->pos, 30, 1e-9);
    EXPECT_EQ(o->side, 0);
  }
}

// What a refused stroke or move relies on: walls moved, deleted or made since the snapshot come
// back exactly, also when a wall made since takes the memory of a deleted one.
TEST(WallFaults, ASnapshotPutsEveryWallBack) {
  planFixture f;
  f.stroke(0, 0, 120, 0);
  f.stroke(120, 0, 120, 96);
  f.stroke(60, 0, 60, 96);
  f.stroke(0, 96, 120, 96);
  ASSERT_EQ(f.faults(), "");
  const std::string before = layout(f.p);
  wallSnapshot snap;
  snap.take(f.p);
  snap.finish();
  std::vector<wall*> ws = planCheck::walls(f.p);
  cHeapDelete(ws[0]);
  cHeapDelete(ws[1]);
  f.stroke(0, 48, 60, 48);
  f.stroke(130, 10, 130, 80);
  ws[2]->extendToLoc(endEnd, location(ws[2]->eGetx() + 7, ws[2]->eGety() + 3));
  snap.restore(f.p);
  EXPECT_EQ(layout(f.p), before);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallFaults, AnEndMovedToAPointBesideTheLineStaysOnTheLineWithItsVertex) {
  planFixture f;
  wall* w = f.stroke(0, 0, 100, 0);
  ASSERT_NE(w, nullptr);
  w->extendToLoc(endEnd, location(120, 7));
  EXPECT_DOUBLE_EQ(w->eGetx(), 120);
  EXPECT_DOUBLE_EQ(w->eGety(), 0);
  EXPECT_DOUBLE_EQ(w->vert(1)->x, 120);
  EXPECT_DOUBLE_EQ(w->vert(1)->y, 0);
  w->extendToLoc(startEnd, location(10, -4));
  EXPECT_DOUBLE_EQ(w->vert(0)->x, 10);
  EXPECT_DOUBLE_EQ(w->vert(0)->y, 0);
  EXPECT_EQ(f.faults(), "");
}

// A snapshot of the walls near a change only: the walls beyond keep their vertices, shared with
// walls of the snapshot, and everything comes back in its place in the wall list.
TEST(WallFaults, ASnapshotOfPartOfThePlanPutsThatPartBack) {
  planFixture f;
  f.stroke(0, 0, 300, 0);
  f.stroke(300, 0, 300, 200);
  f.stroke(0, 0, 0, 100);
  f.stroke(300, 200, 200, 200);
  f.stroke(40, 0, 40, 60);
  ASSERT_EQ(f.faults(), "");
  const std::string before = layout(f.p);
  const wallSnapshot::area near{-20, -20, 100, 120};
  wallSnapshot snap;
  snap.take(f.p, &near);
  snap.finish();
  wall* west = nullptr;
  wall* tee = nullptr;
  for (wall* w : planCheck::walls(f.p)) {
    if (w->pGetx() == 0 && w->eGetx() == 0) west = w;
    if (w->pGetx() == 40) tee = w;
  }
  ASSERT_NE(west, nullptr);
  ASSERT_NE(tee, nullptr);
  cHeapDelete(west);
  tee->extendToLoc(endEnd, location(40, 90));
  f.stroke(10, 80, 80, 80);
  snap.restore(f.p);
  EXPECT_EQ(layout(f.p), before);
  EXPECT_EQ(f.faults(), "");
}
