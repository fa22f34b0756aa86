// Faults of the wall network met by strokes of the wall tool: a refused stroke changes nothing,
// wall ends stay on their lines and their vertices, and walls off the standard directions are
// compared by their actual directions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "items/opening.h"
#include "plan/planalloc.h"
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
  f.stroke(0, 0, 240, 0);
  const double a = 3.0 * 3.14159265358979 / 180;
  f.stroke(240, 0, 240 - 240 * std::cos(a), 240 * std::sin(a));
  EXPECT_EQ(f.faults(), "") << layout(f.p);
  std::cout << layout(f.p);
}

namespace {

// A wall of no standard direction given the line of its moved copy, as the wall tool does.
wall* copyOnto(planFixture& f, wall* w, const location& s, const location& e, const location* newEnds) {
  f.p.wallList.pRem(w);
  f.p.wallArray.pRemTemp(w->wallNo);
  w->remove();
  wall* moved = cHeapNew(new wall(pvector(s, e, 0), nullptr, nullptr, 6), 56);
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
    f.p.wallList.pRem(w);
    f.p.wallArray.pRemTemp(w->wallNo);
    w->remove();
    wall* moved = cHeapNew(new wall(pvector(ends[0], ends[1], 1), nullptr, nullptr, 6), 56);
    location e2[2] = {ends[0], ends[1]};
    w->copy(*moved, e2);
    moved->remove();
    cHeapDelete(moved);
    ASSERT_EQ(w->openList.numNodes(), 1);
    EXPECT_NEAR(o->pos, 30, 1e-9);
    EXPECT_EQ(o->side, 0);
  }
}
