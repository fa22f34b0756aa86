// Openings on walls: the width rule, the free stretch, the outside face, placing and keeping
// openings inside a wall whose end moves.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"
#include "items/door.h"
#include "items/editopening.h"
#include "items/nwindow.h"
#include "openingcheck.h"
#include "plan/planalloc.h"

namespace {

struct openingFixture : planFixture {
  openingFixture() { p.roomDefaults.trimWidth = 40; }  // 2 1/2 inches
  // A door or window of command mode placed by a click at p on w, as the placing tool does.
  opening* place(wall* w, double x, double y, int mode) {
    editOpening* tool = nullptr;
    opening* o = w->newOpening(location(x, y), mode, tool);
    // The opening joins the wall's list before the tool finishes, so finishEdit works on an
    // opening already in place. When newOpening yields none, o stays null and the caller has to
    // test for it.
    if (o) w->openAdd(o);
    if (tool) {
      tool->finishEdit(nullptr);
      cHeapDelete(tool);
    }
    return o;
  }
  std::string openingFaults() { return openingCheck::check(p); }
  wall* wallAt(double x, double y) {
    location at(x, y);
    return p.findWall(at, bFalse);
  }
};

}  // namespace

TEST(SetAllowed, RoundsToEvenInchesAndAboveEightFeetToWholeFeet) {
  // Each pair is the width asked for and the width allowed. An odd width drops to the even inch
  // below, with 6 as the least, so 31 gives 30 and 3 gives 6. Past 96 the step becomes 12, so 103
  // falls back to 96 and 131 to 120.
  const int cases[][2] = {{0, 6}, {3, 6}, {7, 6}, {8, 8}, {31, 30}, {96, 96}, {97, 96}, {98, 96},
                          {103, 96}, {109, 108}, {120, 120}, {131, 120}};
  for (auto& c : cases) {
    // setAllowed changes its argument in place, so it gets a copy of the table's constant.
    int w = c[0];
    setAllowed(w);
    EXPECT_EQ(w, c[1]) << c[0];
  }
}

TEST(FreeStretch, ADoorDroppedNearAnEndKeepsItsTrimClearance) {
  for (int noTrim = 0; noTrim < 2; ++noTrim) {
    openingFixture f;
    if (noTrim) f.p.planFlags |= 0x0008;
    roomPlan::box(f, 0, 0, 240, 120);
    f.p.updateRooms(1);
    wall* south = f.wallAt(120, 0);
    ASSERT_NE(south, nullptr);
    const double len = south->vGetlength();
    // Which way the wall runs is not assumed: the click has to land inward of the end vertex, west
    // of it on an eastward wall and east of it otherwise.
    const bool eastward = south->vGetx() > 0;
    const location end = south->getLoc(endEnd);
    // The centre 10 inches before the end vertex.
    opening* d = f.place(south, end.x + (eastward ? -10 : 10), 0, 335);
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->width, 36) << "a door in an outside wall";
    // The click would put the door's edge 8 inches past the vertex, so the door is pushed back. It
    // must clear 3 inches for the wall met there plus 2.5 for its trim; with the plan flag set the
    // trim part drops out.
    EXPECT_NEAR(len - (d->pos + d->width / 2), noTrim ? 3.0 : 5.5, 1e-9);
    EXPECT_EQ(f.openingFaults(), "");
    cPlan = &f.p;
  }
}

TEST(FreeStretch, APocketDoorKeepsItsPocketClear) {
  openingFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  door* d = new door(100, 30, rightSide, w, 337);
  w->openAdd(d);
  ASSERT_EQ(d->doorKind, door::pocket);
  ASSERT_EQ(d->hinge, 0);
  double lo = 0, hi = 0;
  ASSERT_EQ(w->checkOpening(nullptr, 40, lo, hi, 341), 1);
  // The door covers 85 to 115 and its pocket another 30 inches toward the wall's start, down to
  // 55. With 2 inches of spacing the free stretch ends at 53.
  EXPECT_DOUBLE_EQ(hi, 100 - 47);
  ASSERT_EQ(w->checkOpening(nullptr, 200, lo, hi, 341), 1);
  // There is no pocket on this side, so the stretch begins at the door's edge, 115, plus the
  // spacing: 117.
  EXPECT_DOUBLE_EQ(lo, 100 + 17);
}

TEST(FreeStretch, ATeeWithoutAWallBoundsNothing) {
  openingFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  f.stroke(150, 0, 150, 100);
  ASSERT_GE(w->numVerts(), 3);
  double lo = 0, hi = 0;
  w->checkOpening(nullptr, 100, lo, hi, 335);
  EXPECT_NEAR(hi, 150 - 5.5, 1e-9) << "the tee of a meeting wall bounds the stretch";
  // The meeting wall goes (its tee point goes with it); a tee point left behind on this wall with
  // no wall meeting it there bounds nothing.
  wall* stub = f.wallAt(150, 50);
  ASSERT_NE(stub, nullptr);
  stub->remove();
  // The wall leaves both of the plan's collections before it is deleted, or they would keep a
  // pointer to freed memory.
  f.p.wallList.pRem(stub);
  f.p.wallArray.pRemNo(stub->wallNo);
  cHeapDelete(stub);
  vertex* lone = cHeapNew(new vertex(location(150, 0)), 51);
  lone->wallsHere.pAddEnd(w);
  w->vertList.pAddEnd(lone);
  // Confirms that the lone point really is on the wall; with just the two ends left, the next
  // probe would prove nothing about it.
  ASSERT_GE(w->numVerts(), 3);
  w->checkOpening(nullptr, 100, lo, hi, 335);
  EXPECT_NEAR(hi, 300 - 3 - 2.5, 1e-9);
}

TEST(OutsideFace, DoorsFaceTheOutlineAndAStandardDoorTheGarage) {
  openingFixture f;
  room *kitchen = nullptr, *garage = nullptr;
  roomPlan::twoRooms(f, 240, 120, 11, 26, kitchen, garage);
  ASSERT_TRUE(kitchen && garage);
  wall* between = f.wallAt(120, 60);
  wall* south = f.wallAt(60, 0);
  ASSERT_TRUE(between && south);
  const double mid = between->vGetlength() / 2;
  // The garage lies to the east of the wall between.
  const int garageFace = between->vGety() > 0 ? 1 : 0;
  EXPECT_EQ(between->checkOpenSide(mid, 335), garageFace);
  // The answer 4 is neither face number: the garage settles the side for mode 335 but not for 336.
  EXPECT_EQ(between->checkOpenSide(mid, 336), 4);
  const int outsideFace = south->vGetx() > 0 ? 1 : 0;  // south of an eastward wall is its right face
  // The distance is measured from the wall's own start, so the probe stays beside x = 60 whichever
  // way the wall was drawn.
  EXPECT_EQ(south->checkOpenSide(south->distAlong(startEnd, location(60, 0)), 341), outsideFace);
}

TEST(WallEnds, ShorteningAWallPastAWindowThatCannotSlideDeletesIt) {
  openingFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  nwindow* a = new nwindow();
  a->pos = 100, a->width = 36;
  // The returned pointer is not kept, because this window is the one expected to go when the end
  // moves.
  openingCheck::addWindow(w, 150, 36);
  w->openAdd(a);
  // Moving the end to 160: b would need 36 inches between 120 (a's end and the spacing) and 154.5.
  vector d(-40, 0, 0);
  w->extendAlong(endEnd, d);
  // Only 34.5 inches remain for a 36-inch window, and it is dropped rather than narrowed.
  EXPECT_EQ(w->openList.numNodes(), 1);
  EXPECT_EQ(w->openList.get()->item, a);
  EXPECT_EQ(f.openingFaults(), "");
}

TEST(WallEnds, AWindowThatCanSlideBackStaysWhole) {
  openingFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  nwindow* b = openingCheck::addWindow(w, 150, 36);
  vector d(-40, 0, 0);
  w->extendAlong(endEnd, d);
  ASSERT_EQ(w->openList.numNodes(), 1);
  EXPECT_DOUBLE_EQ(b->width, 36);
  // The window reached to 168, past the new end at 160. It slides back until its far edge is 5.5
  // inches short of that end, at 154.5, which puts its centre at 136.5.
  EXPECT_DOUBLE_EQ(b->pos, 160 - 18 - 5.5);
  // The start moves in by 30: positions count from the new start.
  vector s(30, 0, 0);
  w->extendAlong(startEnd, s);
  ASSERT_EQ(w->openList.numNodes(), 1);
  // The window stays at 136.5 in the plan, but its stored position becomes 106.5.
  EXPECT_DOUBLE_EQ(b->pos, 160 - 18 - 5.5 - 30);
  EXPECT_EQ(f.openingFaults(), "");
}

TEST(Collide, OverlappingOpeningsTakenOverFromAnotherWallGo) {
  openingFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  nwindow* a = new nwindow();
  a->pos = 100, a->width = 36;
  nwindow* b = new nwindow();
  b->pos = 130, b->width = 36;  // overlaps a
  nwindow* c = openingCheck::addWindow(w, 200, 36);
  w->openAdd(a);
  w->openAdd(b);
  // Here a covers 82 to 118 and b 112 to 148, so they share 6 inches and the later one along the
  // wall goes. The survivors are expected in order of position, although c was added first.
  w->collideOpening();
  ASSERT_EQ(w->openList.numNodes(), 2);
  EXPECT_EQ(w->openList.at(0), a);
  EXPECT_EQ(w->openList.at(1), c);
}

TEST(FindOpening, ThePartOfAnOpeningUnderAPoint) {
  openingFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  nwindow* a = openingCheck::addWindow(w, 100, 40);
  opening* o = nullptr;
  EXPECT_EQ(w->findOpening(location(100, 1), o, 0), 2);
  EXPECT_EQ(o, a);
  // The window spans 80 to 120. Parts 0 and 1 are its stretches toward the wall's start and end,
  // and 2 is its middle. Since 0 is a hit, a miss has to be recognised by 3 or by the null
  // opening.
  EXPECT_EQ(w->findOpening(location(85, 1), o, 0), 0);
  EXPECT_EQ(w->findOpening(location(115, 1), o, 0), 1);
  EXPECT_EQ(w->findOpening(location(125, 1), o, 0), 3);
  EXPECT_EQ(o, nullptr);
  double x = 0, off = 0;
  EXPECT_EQ(w->openAtLoc(110, x, off), a);
  EXPECT_DOUBLE_EQ(x, 110) << "a window lets items stay where they are";
  EXPECT_EQ(w->openAtLoc(130, x, off), nullptr);
}

TEST(OutsideFace, AnOpeningIsAsHighAsTheLowerCeilingBesideIt) {
  openingFixture f;
  room *a = nullptr, *b = nullptr;
  roomPlan::twoRooms(f, 240, 120, 11, 16, a, b);
  ASSERT_TRUE(a && b);
  f.p.roomDefaults.ceilingHeight = 1536;
  a->params.ceilingHeight = 1920;
  b->params.ceilingHeight = roomParam::planHeight;
  wall* between = f.wallAt(120, 60);
  ASSERT_NE(between, nullptr);
  nwindow* n = openingCheck::addWindow(between, between->vGetlength() / 2, 30);
  // Room b takes the plan's default of 1536, which is lower than a's 1920.
  EXPECT_EQ(n->maxHeight(), 1536);
  b->params.ceilingHeight = 2000;
  // The height is worked out from the rooms at each call, so the change shows at once and a's 1920
  // is now the lower.
  EXPECT_EQ(n->maxHeight(), 1920);
}
