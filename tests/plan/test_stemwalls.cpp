// Stem walls of a garage: one run along its face to the house from one foundation wall to the other, recorded as a chain, the garage a room of its own; the vertex walker's order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dimenfixture.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "plan/stemwalls.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Keeps the foundation plan a test makes in `made` and frees it after the test. The plan is made
// cPlan while it is deleted, and the previous cPlan is put back afterwards. A test that makes no
// foundation leaves cPlan alone.
struct Stem : ::testing::Test, dimenFixture {
  plan* made = nullptr;
  ~Stem() override {
    if (!made) return;
    masterPlan* keep = cPlan;
    cPlan = made;
    cHeapDelete(made);
    cPlan = keep;
  }
  // Lists the walls in array order, so an index here matches the wall array of whichever plan is
  // passed, drawn or foundation.
  static std::vector<wall*> walls(plan* q) {
    std::vector<wall*> out;
    alistScan s(q->wallArray);
    while (lobject* o = s.next()) out.push_back(static_cast<wall*>(o));
    return out;
  }
};

TEST_F(Stem, AGarageBesideTheHouseGetsOneStemWall) {
  box(*this, 0, 0, 360, 240);
  stroke(240, 0, 240, 240);
  p.updateRooms(1);
  // The rooms must be found before one can be looked up and given type 26, and the type must be
  // set before the foundation is made from it.
  roomAt(p, 300, 120)->setType(0, 26);
  made = p.masterFoundation(new foundation);
  ASSERT_NE(made, nullptr);
  // Four walls round the outside and one between house and garage.
  EXPECT_EQ(walls(made).size(), 5u);
  ASSERT_EQ(gStemChainCount, 1);
  EXPECT_EQ(gStemChains[0].first, gStemChains[0].last);
  wall* stem = gStemChains[0].first;
  ASSERT_NE(stem, nullptr);
  EXPECT_EQ(stem->thick, 8 * 16);
  // Vertical, one inch from the house wall's line, from the bottom foundation wall to the top.
  EXPECT_NEAR(std::fabs(stem->location::x - 240), 1.0, 1e-6);
  EXPECT_NEAR(std::fabs(stem->eGetx() - stem->location::x), 0.0, 1e-6);
  // Two inches more than the 240 of the drawn wall. The absolute values let the stem wall run
  // either way.
  EXPECT_NEAR(std::fabs(stem->eGety() - stem->location::y), 242.0, 1e-6);
  for (vertex* v : {stem->vert(0), stem->vert(1)}) EXPECT_EQ(v->wallsHere.numNodes(), 2) << "a tee on a foundation wall";
  int garages = 0;
  alistScan s(made->roomList);
  while (lobject* o = s.next())
    if (static_cast<room*>(o)->roomType == 26) ++garages;
  EXPECT_EQ(garages, 1);
  EXPECT_FALSE(shown(30011));
  // The check runs with the foundation as cPlan; the drawn plan is put back before the fixture's
  // destructor saves cPlan.
  cPlan = made;
  EXPECT_EQ(roomCheck::check(*made), "");
  cPlan = &p;
}

TEST_F(Stem, AnLShapedBorderGivesTwoStemWallsMeetingAtTheCorner) {
  box(*this, 0, 0, 360, 240);
  stroke(240, 0, 240, 120);
  stroke(240, 120, 360, 120);
  p.updateRooms(1);
  roomAt(p, 300, 60)->setType(0, 26);
  made = p.masterFoundation(new foundation);
  // Four outer walls plus one stem wall for each leg of the L, both in a single chain.
  EXPECT_EQ(walls(made).size(), 6u);
  ASSERT_EQ(gStemChainCount, 1);
  wall* a = gStemChains[0].first;
  wall* b = gStemChains[0].last;
  ASSERT_NE(a, b);
  bool shared = false;
  // Which ends meet depends on the direction each wall was made in, so all four pairs are tried.
  for (whichEnd ea : {startEnd, endEnd})
    for (whichEnd eb : {startEnd, endEnd})
      if (a->vert(ea) == b->vert(eb)) shared = true;
  EXPECT_TRUE(shared) << "the two stem walls meet at one vertex";
  EXPECT_FALSE(shown(30011));
}

TEST_F(Stem, AGarageThatIsTheWholeHouseHasNoStemWall) {
  box(*this, 0, 0, 240, 240);
  p.updateRooms(1);
  roomAt(p, 120, 120)->setType(0, 26);
  made = p.masterFoundation(new foundation);
  // With no house beside the garage there is no border to follow: just the outer walls, and no
  // chain.
  EXPECT_EQ(walls(made).size(), 4u);
  EXPECT_EQ(gStemChainCount, 0);
  EXPECT_FALSE(shown(30011));
  int garages = 0;
  alistScan s(made->roomList);
  while (lobject* o = s.next())
    if (static_cast<room*>(o)->roomType == 26) ++garages;
  EXPECT_EQ(garages, 1) << "the room under the whole house is the garage";
}

TEST_F(Stem, VertexScanWalksInOrderAlongTheWall) {
  stroke(0, 0, 300, 0);
  stroke(100, 0, 100, 100);
  stroke(200, 0, 200, 100);
  wall* w = walls(&p)[0];
  for (wall* x : walls(&p))
    if (x->numVerts() == 4) w = x;
  ASSERT_EQ(w->numVerts(), 4);
  std::vector<vertex*> from1, from0;
  vertexScan e(w, endEnd);
  while (vertex* v = e.next()) from1.push_back(v);
  vertexScan b(w, startEnd);
  while (vertex* v = b.next()) from0.push_back(v);
  // Vertices 0 and 1 are the wall's ends, and tees follow in the order they were drawn: 2 at x
  // 100, 3 at x 200. Walking from x 300 therefore gives 1, 3, 2, 0, not index order.
  EXPECT_EQ(from1, (std::vector<vertex*>{w->vert(1), w->vert(3), w->vert(2), w->vert(0)}));
  EXPECT_EQ(from0, (std::vector<vertex*>{w->vert(0), w->vert(2), w->vert(3), w->vert(1)}));
}

}  // namespace
