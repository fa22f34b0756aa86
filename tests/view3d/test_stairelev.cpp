// Staircases in a wall elevation: a staircase whose flight stands against the faced wall on the
// room's side is built with the faces; one against another wall, or against the far side of the
// faced wall, is not; an elevation builds ten staircases at most.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../plan/roomcheck.h"
#include "cabinets/stairs.h"
#include "modelcheck.h"
#include "modelview.h"
#include "stair3dfixture.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "view3d/wall3d.h"

namespace {

bool isStairPart(int code) { return code >= 52 && code <= 58; }

// A room of 6-inch walls from (0, 0) to (length, 120); flights are added along its walls.
struct stairRoomFixture : stair3DFixture {
  wall* south = nullptr;
  wall* north = nullptr;
  explicit stairRoomFixture(double length = 240) : length(length) {
    roomPlan::box(*this, 0, 0, length, 120);
    location s(length / 2, 0.0), n(length / 2, 120.0);
    south = p.findWall(s, bTrue);
    north = p.findWall(n, bTrue);
    p.updateRooms(1);
  }
  // A flight of len inches along +x from x at centre height y, snapped onto the wall faces it
  // touches as the flight tool leaves it.
  stairCase* flightAt(double x, double y, double len = 100) {
    stairSection* f = flight(x, y, 0, len);
    if (!f) return nullptr;
    f->snapTo(-1, nullptr);
    f->stair->setHeights();
    return f->stair;
  }
  room* theRoom() { return roomPlan::roomAt(p, length / 2, 60); }

  // The elevation seen from (x, y) in the room: the staircase numbers its stair surfaces carry.
  std::set<int> stairsSeenFrom(double x, double y) {
    std::set<int> out;
    room* r = theRoom();
    EXPECT_NE(r, nullptr);
    if (!r) return out;
    viewScene scene(&p, 1);
    bool failed = true;
    scene.mainView(location(x, y), r->listIndex, failed);
    EXPECT_FALSE(failed);
    plan3D& m = *scene.sceneModel;
    for (const surface* s : surfacesOf(m))
      if (isStairPart(s->partCode)) out.insert(s->ownerNo);
    m.setup();
    EXPECT_EQ(modelCheck::check(m), "");
    EXPECT_EQ(buildPlan3D, nullptr);
    return out;
  }

  double length;
};

}  // namespace

TEST(StairElevation, AFlightAgainstTheFacedWallIsBuiltAndNotInTheOppositeWallsElevation) {
  stairRoomFixture f;
  ASSERT_NE(f.south, nullptr);
  ASSERT_NE(f.north, nullptr);
  // The flight's right side lies on the south wall's room face (y = 3).
  stairCase* s = f.flightAt(40, 21);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->part(0)->sideWall[1], f.south->wallNo) << "the flight is snapped to the wall";
  EXPECT_EQ(f.stairsSeenFrom(120, 30), std::set<int>{s->stairNo}) << "facing the south wall";
  EXPECT_TRUE(f.stairsSeenFrom(120, 90).empty()) << "facing the north wall";
}

TEST(StairElevation, TheElevationHoldsTheWholeStaircaseAsTheWholePlanBuildsIt) {
  stairRoomFixture f;
  stairCase* s = f.flightAt(40, 21);
  ASSERT_NE(s, nullptr);
  room* r = f.theRoom();
  ASSERT_NE(r, nullptr);
  viewScene scene(&f.p, 1);
  bool failed = true;
  scene.mainView(location(120, 30), r->listIndex, failed);
  ASSERT_FALSE(failed);
  std::multiset<int> inElevation, alone;
  for (const surface* x : surfacesOf(*scene.sceneModel))
    if (isStairPart(x->partCode)) inElevation.insert(x->partCode);
  plan3D own(&f.p, 1);
  s->makeStair3D(&own, nullptr);
  for (const surface* x : surfacesOf(own)) alone.insert(x->partCode);
  EXPECT_FALSE(alone.empty());
  EXPECT_EQ(inElevation, alone) << "the same parts as the staircase built on its own";
}

TEST(StairElevation, WhichStaircaseStandsAgainstWhichFace) {
  stairRoomFixture f;
  ASSERT_NE(f.south, nullptr);
  // Outside the room against the south wall's outer face (y = -3), then inside against its room
  // face (y = 3), then inside against the north wall's room face (y = 117).
  stairCase* outside = f.flightAt(40, -21);
  stairCase* inside = f.flightAt(40, 21);
  stairCase* northern = f.flightAt(40, 99);
  ASSERT_TRUE(outside && inside && northern);
  // The box is drawn anticlockwise: the room lies on the left side of every wall.
  const struct {
    wall* w;
    whichSide side;
    stairCase* want;
  } cases[] = {{f.south, leftSide, inside},   {f.south, rightSide, outside}, {f.north, leftSide, northern},
               {f.north, rightSide, nullptr},  {nullptr, leftSide, nullptr},  {f.south, onLine, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(stairCaseAtWall(c.w, c.side, &f.p), c.want)
        << (c.w == f.south ? "south" : c.w == f.north ? "north" : "no wall") << " side " << int(c.side);
  EXPECT_EQ(stairCaseAtWall(f.south, leftSide, nullptr), nullptr);
}

TEST(StairElevation, AStaircaseOnTheFarSideOfTheFacedWallIsNotTaken) {
  stairRoomFixture f;
  // Listed first and snapped to the same wall, it must not hide the one in the room either.
  stairCase* outside = f.flightAt(40, -21);
  ASSERT_NE(outside, nullptr);
  EXPECT_TRUE(f.stairsSeenFrom(120, 30).empty());
  stairCase* inside = f.flightAt(120, 21);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(f.stairsSeenFrom(120, 30), std::set<int>{inside->stairNo});
}

TEST(StairElevation, ElevenStaircasesAgainstTheFacedWallGiveTheFirstTen) {
  stairRoomFixture f(1400);
  ASSERT_NE(f.south, nullptr);
  std::vector<stairCase*> made;
  for (int k = 0; k < 11; ++k) {
    stairCase* s = f.flightAt(20 + 120 * k, 21, 60);
    ASSERT_NE(s, nullptr) << k;
    ASSERT_EQ(s->part(0)->sideWall[1], f.south->wallNo) << k;
    made.push_back(s);
  }
  std::set<int> firstTen;
  for (pnode* n = f.p.stairList.get(); n && firstTen.size() < 10; n = n->next)
    firstTen.insert(static_cast<stairCase*>(n->item)->stairNo);
  EXPECT_EQ(f.stairsSeenFrom(700, 30), firstTen);
}

TEST(StairElevation, ALandingEdgeAgainstTheFacedWallBringsItsStaircase) {
  stairRoomFixture f;
  ASSERT_NE(f.south, nullptr);
  // A flight across the room's middle, then a landing reaching down to the south wall's room
  // face, then a flight on eastward; neither flight touches a wall.
  f.addFlight(location(40, 60), location(140, 60));
  landing* l = f.addLanding({location(140, 3), location(140, 78), location(176, 78), location(176, 3)}, 0, 2);
  f.addFlight(location(176, 60), location(226, 60));
  l->snapTo(-1, nullptr);
  ASSERT_EQ(l->edge(3)->wallNo, f.south->wallNo);
  for (int i = 0; i <= f.s->last(); i += 2)
    for (int16 w : f.s->part(i)->sideWall) ASSERT_EQ(w, -1) << "flight " << i;
  EXPECT_EQ(stairCaseAtWall(f.south, leftSide, &f.p), f.s);
  EXPECT_EQ(stairCaseAtWall(f.south, rightSide, &f.p), nullptr);
  EXPECT_EQ(f.stairsSeenFrom(120, 30), std::set<int>{f.s->stairNo});
  EXPECT_TRUE(f.stairsSeenFrom(120, 100).empty());
}

TEST(StairElevation, AnEditOfAnyPartOfAStaircaseItBuiltMarksTheElevationForRebuilding) {
  stairRoomFixture f;
  // Held by the landing alone, as above; and a flight standing free in the room.
  f.addFlight(location(40, 60), location(140, 60));
  landing* l = f.addLanding({location(140, 3), location(140, 78), location(176, 78), location(176, 3)}, 0, 2);
  f.addFlight(location(176, 60), location(226, 60));
  l->snapTo(-1, nullptr);
  stairCase* held = f.s;
  stairCase* apart = f.flightAt(60, 100 - 18 - 20);
  ASSERT_NE(apart, nullptr);
  ASSERT_EQ(apart->part(0)->sideWall[0], -1);
  room* r = f.theRoom();
  ASSERT_NE(r, nullptr);
  viewScene scene(&f.p, 1);
  plan3D& m = *scene.sceneModel;
  const struct {
    const char* what;
    lobject* item;
    bool rebuild;
  } cases[] = {{"the landing against the wall", l, true},
               {"a flight of that staircase", held->part(0), true},
               {"that staircase", held, true},
               {"a staircase standing free", apart, false},
               {"its flight", apart->part(0), false}};
  for (const auto& c : cases) {
    bool failed = true;
    scene.mainView(location(120, 30), r->listIndex, failed);
    ASSERT_FALSE(failed);
    ASSERT_EQ(m.modelState, 1);
    m.updateTempPlan3D(c.item);
    EXPECT_EQ(m.modelState, c.rebuild ? 0 : 1) << c.what;
  }
}
