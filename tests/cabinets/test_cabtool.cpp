// The cabinet placement tool: new cabinets fitted into the room, drags of the body, the ends and
// the front, the release snap and links, and dropping library items into cabinets.
#include <gtest/gtest.h>

#include <cstring>

#include "cabtoolfixture.h"
#include "geometry/graphics.h"

namespace {

// Presses the tool's handle at `from`, drags to `to` and lets go; the tool is deleted.
void dragHandle(cabMove* t, int handle, location from, location to, int keys = 0) {
  // initEdit gets the handle and the armed flag from these two fields, so both are set before the
  // press.
  t->currHandle = static_cast<int16>(handle);
  t->armed = 1;
  // A started drag returns the tool itself. This assertion leaves just the helper when it fails,
  // so the calling test still goes on to its own checks.
  ASSERT_EQ(t->initEdit(nullptr, keys, at(static_cast<int>(from.x), static_cast<int>(from.y))), t);
  t->execEdit(nullptr, at(static_cast<int>(to.x), static_cast<int>(to.y)));
  t->finishEdit(nullptr);
  cHeapDelete(t);
}

// Picks the cabinet up by its middle: the location is the middle of the back and the unit vector
// points to the front, so half the depth along it is the centre. A cabinet at (100, -13), 24 deep
// and facing south, is pressed at (100, -25). Types 0 and 1 share mode 330, while higher types add
// their number to it. The tool is the caller's to delete.
cabMove* select(cabToolFixture& f, cabinet* c) {
  (void)f;
  int result = 0;
  location p = location(*c) + c->unitVector() * (c->vGetlength() / 2);
  cabMove* t = cabMove::startEdit(p, 330 + (c->type >= 2 ? c->type : 0), nullptr, result);
  EXPECT_NE(t, nullptr);
  EXPECT_EQ(t ? t->cab : nullptr, c);
  return t;
}

// A new cabinet of the mode at the press point, released where it was made.
cabinet* place(int x, int y, int mode = 330, fixtHeader* held = nullptr) {
  location p(x, y);
  // The tool gets the address of this copy, so the caller's own pointer can't be changed through
  // it.
  fixtHeader* h = held;
  cabMove* t = cabMove::create(p, mode, held ? &h : nullptr);
  // A refused placement gives null here, which the tests check before they use the cabinet.
  if (!t) return nullptr;
  cabinet* c = t->cab;
  t->armed = 1;
  t->initEdit(nullptr, 0, at(x, y));
  t->finishEdit(nullptr);
  // Deleting the tool leaves the new cabinet in the plan, so the pointer taken from it above can
  // still be returned.
  cHeapDelete(t);
  return c;
}

}  // namespace

// The wall runs along y = 0 and its face is at y = -3, half a thickness away. The cabinet's
// location is the middle of its back, so it takes the x of the press and the y of the face,
// whatever the distance of the press from the wall.
TEST(CabTool, NewCabinetNearAWallStandsWithItsBackOnTheFace) {
  cabToolFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  location p(100, -10);
  cabMove* t = cabMove::create(p, 330, nullptr);
  ASSERT_NE(t, nullptr);
  cabinet* c = t->cab;
  EXPECT_NEAR(c->location::x, 100, 1e-9);
  EXPECT_NEAR(c->location::y, -3, 1e-9);
  EXPECT_NEAR(c->vector::y, -1, 1e-9) << "the depth points into the room";
  EXPECT_EQ(c->width, 24);
  EXPECT_NEAR(c->vGetlength(), 24, 1e-9);
  // Side 2 is the back. The link has two halves, the cabinet's pointer to the wall and the entry
  // in the list of the wall's face, and both must be there.
  EXPECT_EQ(c->connect[2], w);
  EXPECT_GE(w->cabs[1].position(c), 0);
  EXPECT_GE(c->listIndex, 0);
  cHeapDelete(t);
}

// With no wall in reach the press marks the middle of the cabinet, not its back: the back lies 12,
// half the depth of 24, behind the press.
TEST(CabTool, NewCabinetFarFromWallsIsCentredOnThePress) {
  cabToolFixture f;
  f.stroke(0, 0, 200, 0);
  location p(100, -80);
  cabMove* t = cabMove::create(p, 330, nullptr);
  ASSERT_NE(t, nullptr);
  cabinet* c = t->cab;
  EXPECT_EQ(c->connect[2], nullptr);
  const location mid = location(*c) + c->unitVector() * 12;
  EXPECT_NEAR(mid.x, 100, 1e-9);
  EXPECT_NEAR(mid.y, -80, 1e-9);
  cHeapDelete(t);
}

// The walls' faces are at x = 3 and y = -3. The cabinet faces east with its back on x = 3, and its
// left end is 18, half the width of 36, north of the back's middle: -21 + 18 = -3, the other face.
TEST(CabTool, InsideCornerGivesACornerCabinet) {
  cabToolFixture f;
  f.stroke(0, 0, 200, 0);
  f.stroke(0, 0, 0, -200);
  cabinet* c = place(5, -8);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->cornerSize, 24);
  EXPECT_EQ(c->width, 36);
  EXPECT_NEAR(c->vGetlength(), 36, 1e-9);
  // The back on one wall's face, the left end on the other's.
  EXPECT_NEAR(c->location::x, 3, 1e-9);
  EXPECT_NEAR(c->location::y, -21, 1e-9);
}

// The side walls have their centre lines at 0 and 6 + gap, so with 3 of thickness on the inner
// side of each the clear room runs from 3 to 3 + gap. A gap of 20 or 19 takes the default width of
// 24 down to 18, while 26 and 40 leave it at 24.
TEST(CabTool, NarrowGapsNarrowTheCabinetInWholeSteps) {
  const struct {
    double gap;   // clear room between the side walls
    int width;    // 0: nothing placed
  } cases[] = {{20, 18}, {40, 24}, {26, 24}, {19, 18}};
  for (const auto& k : cases) {
    cabToolFixture f;
    f.stroke(-100, 0, 200, 0);
    f.stroke(0, 0, 0, -200);
    f.stroke(6 + k.gap, 0, 6 + k.gap, -200);
    // The press is halfway between the side walls, cut to a whole number: for a gap of 19 it is
    // 12, from 12.5.
    const int x = static_cast<int>(3 + k.gap / 2);
    location p(x, -8);
    cabMove* t = cabMove::create(p, 330, nullptr);
    if (!k.width) {
      EXPECT_EQ(t, nullptr) << k.gap;
      EXPECT_EQ(f.cabCount(), 0);
      EXPECT_TRUE(f.shown(16007));
      continue;
    }
    // If nothing was placed, the caption of the first message box shown tells why.
    ASSERT_NE(t, nullptr) << k.gap << (f.boxes.shown().empty() ? "" : f.boxes.shown()[0].caption);
    EXPECT_EQ(t->cab->width, k.width) << k.gap;
    // The side walls form inside corners with the back wall, yet a press between them must not
    // give a corner cabinet.
    EXPECT_EQ(t->cab->cornerSize, 0) << k.gap;
    // Both ends must lie between the two faces, with a small allowance for rounding.
    EXPECT_GE(t->cab->location::x - k.width / 2.0, 3 - 1e-9) << k.gap;
    EXPECT_LE(t->cab->location::x + k.width / 2.0, 3 + k.gap + 1e-9) << k.gap;
    cHeapDelete(t);
  }
}

// The back starts at y = -13, which is 10 from the face at -3. A drag of 8 leaves 2 and is pulled
// onto the face, 7 leaves exactly 3 and stays where it was dropped, and 10 ends on the face
// itself.
TEST(CabTool, DraggedTowardAWallSnapsAndLinksWithinThreeInches) {
  const struct {
    int drag;
    bool linked;
  } cases[] = {{8, true}, {7, false}, {10, true}};
  for (const auto& k : cases) {
    cabToolFixture f;
    wall* w = f.stroke(0, 0, 200, 0);
    cabinet* c = f.cab(100, -13, 24, 24, 36);
    cabMove* t = select(f, c);
    // Handle 4 moves the whole body, so only the difference between press and release counts.
    dragHandle(t, 4, location(100, -25), location(100, -25 + k.drag));
    EXPECT_EQ(c->connect[2] == w, k.linked) << k.drag;
    EXPECT_EQ(w->cabs[1].position(c) >= 0, k.linked) << k.drag;
    EXPECT_NEAR(c->location::y, k.linked ? -3 : -13 + k.drag, 1e-9) << k.drag;
  }
}

// The first drag asks for 45 towards the wall where 10 is free, so the back ends at the face. The
// second is made with the Ctrl bit of the mouse keys set and must move by its full 10 in both
// directions.
TEST(CabTool, MoveIsHeldToTheFreeRoomUnlessCtrlIsDown) {
  cabToolFixture f;
  f.stroke(0, 0, 200, 0);
  cabinet* c = f.cab(100, -13, 24, 24, 36);
  dragHandle(select(f, c), 4, location(100, -25), location(100, 20));
  EXPECT_NEAR(c->location::y, -3, 1e-9) << "stopped at the wall face";
  cabinet* d = f.cab(150, -60, 24, 24, 36);
  dragHandle(select(f, d), 4, location(150, -72), location(160, -62), 0x0008);
  EXPECT_NEAR(d->location::x, 160, 1e-9);
  EXPECT_NEAR(d->location::y, -50, 1e-9);
}

// Cabinet a covers x from 88 to 112 and b from 112 to 136. The side wall's centre line at 139 puts
// its face at 136, so b touches it and the run has no room to the east. Without that wall, b must
// go along by the same 10.
TEST(CabTool, RunWithAFreeFarEndMovesAlongAndAWallStopsIt) {
  for (bool wallAtEnd : {false, true}) {
    cabToolFixture f;
    wall* back = f.stroke(0, 0, 400, 0);
    wall* side = wallAtEnd ? f.stroke(139, 0, 139, -200) : nullptr;
    cabinet* a = place(100, -8);
    cabinet* b = place(124, -8);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->connect[0], b) << "the left end of a cabinet facing south is its east end";
    ASSERT_EQ(b->connect[1], a);
    if (side) {
      ASSERT_EQ(b->connect[0], side);
    }
    // The starting place of b is kept, as the drag is made on a alone and b must follow or stay.
    const double bx = b->location::x;
    dragHandle(select(f, a), 4, location(a->location::x, -15.0), location(a->location::x + 10, -15.0));
    if (!wallAtEnd) {
      EXPECT_NEAR(a->location::x, 110, 1e-9);
      EXPECT_NEAR(b->location::x, bx + 10, 1e-9) << "the run moved with it";
      EXPECT_EQ(a->connect[0], b);
    } else {
      EXPECT_NEAR(a->location::x, 100, 1e-9) << "the run against the wall leaves no room";
      EXPECT_NEAR(b->location::x, bx, 1e-9);
    }
    // Whether the run moved or not, both backs must still be linked to the wall behind.
    EXPECT_EQ(a->connect[2], back);
    EXPECT_EQ(b->connect[2], back);
  }
}

// The cabinets touch at x = 112, so distance can't prevent a link and the types alone decide.
// Types 0 and 1 link in either order and 2 links to 2, but 2 and 0 don't in either order, nor does
// 3 with 0.
TEST(CabTool, WhichTypesLinkToEachOther) {
  const struct {
    int a, b;
    bool linked;
  } cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {2, 2, true}, {2, 0, false}, {0, 2, false}, {3, 0, false}};
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* a = f.cab(100, 0, 24, 24, 36, 270, k.a);
    cabinet* b = f.cab(124, 0, 24, 24, 36, 270, k.b);
    cabMove* t = select(f, a);
    // The neighbour tables are filled by hand and the snap is called directly, so no drag or
    // search for neighbours takes part. The left end of a meets the right end of b.
    t->nb[0] = b;
    t->nbSide[0] = rightSide;
    t->snapAt(leftSide);
    EXPECT_EQ(a->connect[0] == b, k.linked) << k.a << " " << k.b;
    EXPECT_EQ(b->connect[1] == a, k.linked) << k.a << " " << k.b;
    // No release follows, so the drag mark on the cabinet is cleared by hand before the tool goes.
    t->cab->dragMark = 0;
    cHeapDelete(t);
  }
}

// Two touching cabinets of type 0 would link, as the table of types shows, so the special end is
// the one thing that can stop it.
TEST(CabTool, SpecialEndDoesNotLinkThere) {
  cabToolFixture f;
  cabinet* a = f.cab(100, 0, 24, 24, 36);
  cabinet* b = f.cab(124, 0, 24, 24, 36);
  a->special = 1;  // an end cabinet with its special end on side 0
  cabMove* t = select(f, a);
  t->nb[0] = b;
  t->nbSide[0] = rightSide;
  t->snapAt(leftSide);
  EXPECT_EQ(a->connect[0], nullptr);
  cHeapDelete(t);
}

// The opposite end stays put, which gives the centres: the east end pulled out by 7 makes 30 and
// 88 + 15 = 103. Widths go in steps of 3, so 5 inwards gives 21, not 19. Pushing the west end in
// by 19 would leave 5 and gives 9, centred at 112 - 4.5 = 107.5, while 22 would leave 2 and
// removes the cabinet.
TEST(CabTool, EndDragsResizeInWidthStepsAndRemoveBelowHalfTheMinimum) {
  const struct {
    int handle, dx;  // handle 0 the east end, 1 the west end of a cabinet facing south
    int width;       // 0: removed
    double centreX;
  } cases[] = {{0, 7, 30, 103}, {0, -5, 21, 98.5}, {1, -7, 30, 97}, {1, 22, 0, 0}, {1, 19, 9, 107.5}};
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(100, -50, 24, 24, 36);
    const int n = f.cabCount();
    cabMove* t = select(f, c);
    // The ends of a cabinet 24 wide around x = 100 are at 112 and 88, and y = -62 is the middle of
    // its depth.
    const double ex = k.handle == 0 ? 112 : 88;
    t->currHandle = static_cast<int16>(k.handle);
    t->armed = 1;
    ASSERT_EQ(t->initEdit(nullptr, 0, at(static_cast<int>(ex), -62)), t);
    t->execEdit(nullptr, at(static_cast<int>(ex) + k.dx, -62));
    t->finishEdit(nullptr);
    if (!k.width) {
      // After a removal the tool no longer has an object, and c must not be read. The tool itself
      // still has to be deleted below.
      EXPECT_EQ(t->getObject(), nullptr);
      EXPECT_EQ(f.cabCount(), n - 1);
    } else {
      EXPECT_EQ(c->width, k.width) << k.handle << " " << k.dx;
      EXPECT_NEAR(c->location::x, k.centreX, 1e-9) << k.handle << " " << k.dx;
    }
    cHeapDelete(t);
  }
}

// The front starts at y = -24 with the back at 0, so the depth follows the mouse: 24 + 6 = 30 and
// 24 - 5 = 19. A drag of 22 would leave 2, which is below 3, and the cabinet is removed.
TEST(CabTool, FrontDragChangesTheDepthAndRemovesBelowThree) {
  const struct {
    int dy;
    double depth;  // 0 removed
  } cases[] = {{-6, 30}, {5, 19}, {22, 0}};
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(100, 0, 24, 24, 36);
    cabMove* t = select(f, c);
    t->currHandle = 3;
    t->armed = 1;
    ASSERT_EQ(t->initEdit(nullptr, 0, at(100, -24)), t);
    t->execEdit(nullptr, at(100, -24 + k.dy));
    t->finishEdit(nullptr);
    if (k.depth == 0) {
      EXPECT_EQ(t->getObject(), nullptr);
    } else {
      EXPECT_NEAR(c->vGetlength(), k.depth, 1e-9) << k.dy;
      EXPECT_NEAR(c->location::y, 0, 1e-9) << "the back stays";
    }
    cHeapDelete(t);
  }
}

// The middle (100, -12) is the pivot and the mouse ends due east of it. The back therefore lies 12
// east of the middle, at (112, -12), with the front pointing west.
TEST(CabTool, BackHandleTurnsTheCabinetAboutItsMiddle) {
  cabToolFixture f;
  cabinet* c = f.cab(100, 0, 24, 24, 36);
  cabMove* t = select(f, c);
  // The back faces the mouse: a drag to the east turns the front to the west.
  dragHandle(t, 2, location(100, 0), location(160, -12));
  EXPECT_NEAR(c->vector::x, -1, 1e-9);
  EXPECT_NEAR(c->vector::y, 0, 1e-9);
  EXPECT_NEAR(c->location::x, 112, 1e-9);
  EXPECT_NEAR(c->location::y, -12, 1e-9);
}

// The argument names the side the front turns to, so side3 changes nothing and side2 swaps both
// pairs. A quarter turn also corrects for the shape: half of 28 is 14 and half of 24 is 12. For
// leftSide the new left takes the old back, 3 - 2 = 1, the right takes the old front, 4 - 2 = 2,
// the back takes the old right, 2 + 2 = 4, and the front takes the old left, 1 + 2 = 3.
TEST(CabTool, RotateTurnsTheNeighbourTables) {
  const struct {
    whichSide s;
    double want[4];
  } cases[] = {{leftSide, {1, 2, 4, 3}},
               {rightSide, {2, 1, 3, 4}},
               {side2, {2, 1, 4, 3}},
               {side3, {1, 2, 3, 4}}};
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(100, -100, 28, 24, 36);
    cabMove* t = select(f, c);
    const double d0[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) t->dist[i] = d0[i];
    t->rotate(k.s);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t->dist[i], k.want[i], 1e-9) << k.s << " side " << i;
    // The turn is about the middle, so (100, -112) must stay although the location, being the
    // back's middle, may move.
    const location mid = location(*c) + c->unitVector() * 12;
    EXPECT_NEAR(mid.x, 100, 1e-9);
    EXPECT_NEAR(mid.y, -112, 1e-9);
    cHeapDelete(t);
  }
}

// The cabinet made for the item takes its size, 40 by 30. Its back stops 1.125 short of the face
// at -3 and still counts as linked to the wall.
TEST(CabTool, FurnitureStandsOffTheWall) {
  cabToolFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  fixtHeader* bed = cabToolFixture::item(101, 40, 30, 20);
  cabinet* c = place(100, -10, 458, bed);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->fixture, nullptr);
  EXPECT_EQ(c->width, 40);
  EXPECT_NEAR(c->vGetlength(), 30, 1e-9);
  EXPECT_NEAR(c->location::y, -3 - 1.125, 1e-9);
  EXPECT_EQ(c->connect[2], w);
  // The held item stays with the test after the placing and is deleted here.
  cHeapDelete(bed);
}

// Result -1 means the item went in and 1 that it was refused with the message given. The front is
// listed from the top down: a drawer (5) over a door (11) takes the sink, a door over a drawer
// doesn't. CrnSink has the type and flags of Sink, so its name alone brings the refusal, and Dishw
// and Oven differ by type under equal flags.
TEST(CabTool, BuiltInItemsAreDroppedIntoCabinetsByTheirRules) {
  const struct {
    int type;
    unsigned flags;
    const char* name;
    int cabType;
    std::vector<std::pair<int, int>> front;
    int result, message;
  } cases[] = {
      {1, 0x400, "Sink", 0, {{5, 536}, {11, 440}}, -1, 0},
      {1, 0x400, "Sink", 0, {{11, 536}, {5, 300}}, 1, 16014},
      {1, 0x400, "Sink", 1, {{11, 1328}}, 1, 16011},
      {1, 0x400, "CrnSink", 0, {{11, 536}}, 1, 16018},
      {14, 0x800, "Dishw", 0, {{11, 536}}, -1, 0},
      {12, 0x800, "Oven", 0, {{11, 536}}, 1, 16017},
      {2, 0, "Toilet", 0, {{11, 536}}, 1, 16001},
      {102, 0, "Chair", 0, {{11, 536}}, 1, 16010},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(100, -50, 30, 24, k.cabType == 1 ? 84 : 36, 270, k.cabType);
    cabToolFixture::front(c, {});
    for (size_t i = 0; i < k.front.size(); ++i) c->front[i] = frontEdit::make(k.front[i].first, k.front[i].second);
    // The items were written straight into the array, so the count has to be set to match them.
    frontEdit::setCount(c, static_cast<int>(k.front.size()));
    fixtHeader* held = cabToolFixture::item(k.type, 24, 20, 10, k.flags);
    // The longest name, CrnSink, has seven characters, so a copy of 8 still includes its
    // terminating zero.
    std::strncpy(held->name, k.name, 8);
    location p(100, -60);
    int result = 0;
    cabMove* t = cabMove::startEdit(p, 455, &held, result);
    // A drop is finished within the call, so no tool comes back whether the item was taken or
    // refused.
    EXPECT_EQ(t, nullptr) << k.name;
    EXPECT_EQ(result, k.result) << k.name << " into " << k.cabType;
    if (k.message) {
      EXPECT_TRUE(f.shown(k.message)) << k.message;
    }
    EXPECT_EQ(c->fixture != nullptr, k.result == -1) << k.name;
    if (k.result == -1 && k.type == 1) {
      EXPECT_EQ(frontEdit::kindOf(c->front[0]), 4) << "the top drawer became a panel";
    }
    cHeapDelete(held);
  }
}

TEST(CabTool, ReplacingABuiltInItemIsAskedUntilRefusedThreeTimesOver) {
  cabToolFixture f;
  // A current plan window, so that the question is keyed to the plan's count of changes; a count
  // no other test's messages were keyed to.
  struct keepSlot {
    windArray* was = wAp;
    // The destructor puts the old window back even when an assertion leaves the test early. The
    // fixture was declared before it and so is torn down after the window is restored.
    ~keepSlot() { wAp = was; }
  } keep;
  windArray slot;
  slot.displayed = 0x20 | 0x80 | 0x100;
  slot.mPlan = &f.p;
  wAp = &slot;
  f.p.changeCount = 7919;
  cabinet* c = f.cab(100, -50, 30, 24, 36);
  cabToolFixture::front(c, {{4, 536}, {11, 440}});
  fixtHeader* held = cabToolFixture::item(1, 24, 20, 10, 0x400);
  location p(100, -60);
  int result = 0;
  cabMove::startEdit(p, 455, &held, result);
  ASSERT_EQ(result, -1);
  EXPECT_GT(f.p.changeCount, 7919) << "a drop is a change to the plan";
  // Every replace changes the plan, so the next one is asked again.
  for (int i = 0; i < 4; ++i) {
    f.boxes.answer(IDOK);
    // Clearing forgets the boxes already shown but keeps the queued answers, so the check below
    // sees the question of this drop alone.
    f.boxes.clear();
    cabMove::startEdit(p, 455, &held, result);
    EXPECT_TRUE(f.shown(16900)) << "drop " << i;
    EXPECT_EQ(result, -1);
  }
  // Refused with nothing changed in between: asked three times, then taken as refused unasked.
  fixtHeader* before = c->fixture;
  // Three answers are queued for five drops: the fourth and fifth must be refused without a box.
  for (int i = 0; i < 3; ++i) f.boxes.answer(IDCANCEL);
  for (int i = 0; i < 5; ++i) {
    f.boxes.clear();
    cabMove::startEdit(p, 455, &held, result);
    EXPECT_EQ(f.shown(16900), i < 3) << "refusal " << i;
    EXPECT_EQ(result, 1) << "refusal " << i;
    EXPECT_EQ(c->fixture, before) << "refusal " << i;
  }
  // Any change to the plan asks again.
  ++f.p.changeCount;
  f.boxes.answer(IDCANCEL);
  f.boxes.clear();
  cabMove::startEdit(p, 455, &held, result);
  EXPECT_TRUE(f.shown(16900));
  EXPECT_EQ(c->fixture, before);
  cHeapDelete(held);
}

// The item is 30 wide and the cabinet 24. Result 4 comes with a live tool on that cabinet, unlike
// a plain refusal, which returns null.
TEST(CabTool, TooSmallCabinetGetsItsToolToBeEnlarged) {
  cabToolFixture f;
  cabinet* c = f.cab(100, -50, 24, 24, 36);
  cabToolFixture::front(c, {{4, 536}, {11, 440}});
  fixtHeader* held = cabToolFixture::item(1, 30, 20, 10, 0x400);
  location p(100, -60);
  int result = 0;
  cabMove* t = cabMove::startEdit(p, 455, &held, result);
  EXPECT_EQ(result, 4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->cab, c);
  EXPECT_TRUE(f.shown(16004));
  c->dragMark = 0;
  cHeapDelete(t);
  cHeapDelete(held);
}

// The plan is empty at the press, so there is no cabinet to take the item, and none may be created
// for it.
TEST(CabTool, BuiltInItemAloneIsRefused) {
  cabToolFixture f;
  fixtHeader* held = cabToolFixture::item(1, 24, 20, 10, 0x400);
  location p(100, -60);
  EXPECT_EQ(cabMove::create(p, 455, &held), nullptr);
  EXPECT_TRUE(f.shown(16002));
  EXPECT_EQ(f.cabCount(), 0);
  cHeapDelete(held);
}

// Without initEdit there is no drag to finish: the release reports message 11223, leaves the
// cabinet in place, and the tool can still be deleted.
TEST(CabTool, ReleaseWithoutAPressIsAnInternalError) {
  cabToolFixture f;
  cabinet* c = f.cab(100, -50, 24, 24, 36);
  cabMove* t = select(f, c);
  t->finishEdit(nullptr);
  EXPECT_TRUE(f.shown(11223));
  EXPECT_NEAR(c->location::x, 100, 1e-9);
  cHeapDelete(t);
}

// Kind 10 marks a handle that isn't drawn. The end and front handles vanish for a library item
// while the option is off, and for a corner cabinet even with it on. The body and back handles
// stay, and the count remains 5 because hidden handles keep their places.
TEST(CabTool, LibraryItemResizeHandlesFollowThePlanOption) {
  const struct {
    bool option;
    bool corner;
    bool item;
    bool shown;  // handles 0, 1 and 3 drawn
  } cases[] = {{false, false, true, false}, {true, false, true, true}, {false, false, false, true}, {true, true, false, false}};
  for (const auto& k : cases) {
    cabToolFixture f;
    if (k.option) f.p.planFlags |= 0x0004;
    else f.p.planFlags &= ~0x0004;
    cabinet* c = f.cab(100, -50, 36, 36, 36);
    // The item and the corner size must be set before the tool is made, as its handles are read
    // straight afterwards.
    if (k.item) c->fixture = cabToolFixture::item(2, 20, 28, 30);
    if (k.corner) c->cornerSize = 24;
    cabMove* t = select(f, c);
    ASSERT_EQ(t->numHandles, 5);
    for (int h : {0, 1, 3}) EXPECT_EQ(t->handles[h].kind != 10, k.shown) << h;
    EXPECT_EQ(t->handles[4].kind, 1);
    EXPECT_EQ(t->handles[2].kind, 2);
    EXPECT_EQ(t->handles[4].help, k.item ? 156 : 141);
    c->dragMark = 0;
    cHeapDelete(t);
  }
}

TEST(CabTool, ArmedPasteIsPlacedInsteadOfADefaultCabinetAndDisarmed) {
  cabToolFixture f;
  f.stroke(0, 0, 300, 0);
  cabinet* source = f.cab(100, -3, 30, 20, 36);
  cabToolFixture::front(source, {{5, 536}, {11, 440}});
  graphics app;
  graphics* keep = cG;
  cG = &app;
  // The armed item is a copy of a cabinet 30 by 20, so the result can't be mistaken for the
  // default 24 by 24.
  cG->pasteItem = source->copyCab();
  cG->pasteState = 330;
  cabinet* c = place(200, -8);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->width, 30);
  EXPECT_NEAR(c->vGetlength(), 20, 1e-9);
  EXPECT_EQ(cabToolFixture::items(c), cabToolFixture::items(source));
  // The sign carries the arming: 330 becomes -330 once the item has been placed.
  EXPECT_EQ(cG->pasteState, -330);
  EXPECT_NEAR(c->location::y, -3, 1e-9);
  // The placed cabinet is separate from the armed item, which is still there and is deleted by the
  // test.
  cHeapDelete(cG->pasteItem);
  cG->pasteItem = nullptr;
  cG = keep;
}

// The east end goes from 110 to 116. With the option on, the width becomes 26 and the item is
// stretched by 26 / 20 = 1.3; with it off, the same drag changes neither.
TEST(CabTool, LibraryItemEndDragScalesItWhenResizingIsOn) {
  for (bool option : {false, true}) {
    cabToolFixture f;
    if (option) f.p.planFlags |= 0x0004;
    else f.p.planFlags &= ~0x0004;
    cabinet* c = f.cab(100, -50, 20, 28, 30);
    c->fixture = cabToolFixture::item(2, 20, 28, 30);
    cabMove* t = select(f, c);
    t->currHandle = 0;
    t->armed = 1;
    ASSERT_EQ(t->initEdit(nullptr, 0, at(110, -64)), t);
    t->execEdit(nullptr, at(116, -64));
    t->finishEdit(nullptr);
    cHeapDelete(t);
    EXPECT_EQ(c->width, option ? 26 : 20);
    EXPECT_NEAR(c->fixture->xScale, option ? 26.0 / 20 : 1.0, 1e-6);
  }
}

// The presses are about 40 from the corner along each wall, far enough that neither gives a corner
// cabinet. Partners are stored crosswise: what b holds at end e, a must hold at end 1 - e, and
// just one end of b may have it.
TEST(CabTool, CabinetsMeetingAtAnInsideCornerBecomePartners) {
  cabToolFixture f;
  f.stroke(0, 0, 300, 0);
  f.stroke(0, 0, 0, -300);
  cabinet* a = place(40, -8);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->cornerSize, 0);
  cabinet* b = place(8, -39);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->cornerSize, 0);
  int found = 0;
  for (int e = 0; e < 2; ++e)
    if (b->cornerCab[e] == a) {
      ++found;
      EXPECT_EQ(a->cornerCab[1 - e], b);
    }
  EXPECT_EQ(found, 1);
}

TEST(CabTool, FreeStandingFireplaceIsPlacedAndDraggedAsItself) {
  cabToolFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  location p(150, -10);
  cabMove* t = cabMove::create(p, 476, nullptr);
  ASSERT_NE(t, nullptr);
  cabinet* c = t->cab;
  ASSERT_EQ(c->which(), cc::firePlaceC);
  EXPECT_EQ(c->connect[2], w);
  EXPECT_GE(c->listIndex, 0);
  // Each ghost of the tool must exist before the drag begins.
  for (cabinet* g : t->ghosts) ASSERT_NE(g, nullptr);
  t->armed = 1;
  t->initEdit(nullptr, 0, at(150, -10));
  t->finishEdit(nullptr);
  cHeapDelete(t);
  // The release leaves a fireplace's sides as the fitting made them.
  EXPECT_EQ(c->connect[2], w);
  int result = 0;
  // A fireplace is picked like a cabinet, by the middle of its depth, but with its own mode 476.
  location q = location(*c) + c->unitVector() * (c->vGetlength() / 2);
  cabMove* s = cabMove::startEdit(q, 476, nullptr, result);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->cab, c);
  c->dragMark = 0;
  cHeapDelete(s);
}
