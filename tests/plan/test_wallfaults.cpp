// Faults of the wall network met by strokes of the wall tool: a refused stroke changes nothing,
// wall ends stay on their lines and their vertices, and walls off the standard directions are
// compared by their actual directions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
