// A cabinet's front and sizes: the default front, doors that follow the width, items dropped
// and added with the height, library-item scales, size limits, unlinking, copying, mirroring.
#include <gtest/gtest.h>

#include "CADN/fixtheader.h"
#include "cabfixture.h"
#include "geometry/graphics.h"

namespace {

using namespace cabFront;

// The cabinet fixture with two helpers: the kinds of a cabinet's front items in list order, and a
// library item of given size. Items made with flags 0 are those whose scales may follow the
// cabinet.
struct CabSize : ::testing::Test, cabFixture {
  static std::vector<int> kinds(const cabinet* c) {
    std::vector<int> k;
    for (int i = 0; i < c->frontCount(); ++i) k.push_back(kind(c->front[i]));
    return k;
  }
  fixtHeader* item(float w, float d, float h, uint16 flags = 0) {
    auto* f = new fixtHeader;
    f->width = w, f->depth = d, f->height = h, f->flags = flags;
    return f;
  }
};

TEST_F(CabSize, TheDefaultFrontFollowsTypeWidthAndHeight) {
  const struct {
    // Width is in inches, top and bottom in sixteenths of an inch. The widths 24 and 25 stand on
    // either side of the change from one door to a pair, and the 10-inch height leaves no room for
    // a door below the drawer.
    int type, width, top, bottom;
    std::vector<int> want;
    // Expected top of the first item. A base cabinet of 576 gives 576 - 24 - 16 = 536; the other
    // two types lose just the 16, so 1344 gives 1328.
    int firstTop;
  } cases[] = {
      {0, 24, 36 * 16, 0, {drawer, rightDoor}, 576 - 24 - 16},
      {0, 25, 36 * 16, 0, {drawer, dblDoorR}, 576 - 24 - 16},
      {0, 24, 10 * 16, 0, {drawer}, 160 - 24 - 16},
      {1, 24, 84 * 16, 0, {rightDoor, rightDoor}, 1344 - 16},
      {2, 30, 84 * 16, 864, {dblDoorR}, 1344 - 16},
  };
  for (const auto& k : cases) {
    cabinet* c = cab(100, 0, 270, k.width, k.type);
    c->setHeight(k.top, k.bottom);
    // Emptied first, so that the front compared below is what defaultFront laid out and not what
    // setHeight kept.
    c->setFrontCount(0);
    c->defaultFront();
    EXPECT_EQ(kinds(c), k.want) << k.type << " " << k.width << " " << k.top;
    EXPECT_EQ(top(c->front[0]), k.firstTop);
    if (k.type == 1) EXPECT_EQ(top(c->front[1]), 1344 / 2);
    // The door starts 96 + 16 = 112 sixteenths below the drawer's top: 536 - 112 = 424. Several
    // tests below count on that number.
    if (k.type == 0 && k.want.size() == 2) EXPECT_EQ(top(c->front[1]), k.firstTop - 96 - 16);
    cHeapDelete(c);
  }
  cabinet* corner = cab(0, 0, 270, 36);
  corner->cornerSize = 12;
  corner->defaultFront();
  EXPECT_EQ(kinds(corner), std::vector<int>{rightDoor}) << "a corner cabinet has no pair of doors";
  EXPECT_EQ(top(corner->front[0]), 576 - 12 - 24);
  // Both flags are set beforehand, so the second layout has to drop one and keep the other.
  corner->frontInfo |= fiBackDoors | fiGlass;
  corner->defaultFront();
  EXPECT_EQ(corner->frontInfo, fiBackDoors | 1) << "only the doors-on-back flag is kept";
}

// The pair made from a left door must remember its side, or narrowing could not tell which single
// door to bring back.
TEST_F(CabSize, ALeftDoorWidenedAndNarrowedBackIsALeftDoorAgain) {
  cabinet* c = cab(0, 0, 270, 24);
  c->front[1] = make(leftDoor, top(c->front[1]));
  c->setWidth(30);
  EXPECT_EQ(kind(c->front[1]), dblDoorL);
  c->setWidth(24);
  EXPECT_EQ(kind(c->front[1]), leftDoor);
  EXPECT_EQ(kind(c->front[0]), drawer);
  c->cornerSize = 10;
  c->setWidth(36);
  EXPECT_EQ(kind(c->front[1]), leftDoor) << "a corner cabinet's doors stay";
}

TEST_F(CabSize, RaisingTheBottomDropsItemsNearItAndNeverEmptiesTheFront) {
  // Door top at 576 - 40 - 112 = 424.
  const struct {
    // The limits in sixteenths are 96 for a door and 32 for a drawer. With the bottom at 340 the
    // door has 424 - 340 = 84 and goes; at 510 the drawer has 536 - 510 = 26 and goes too.
    int bottom;
    std::vector<int> want;
  } cases[] = {
      {300, {drawer, rightDoor}},  // door top 124 above: kept
      {340, {drawer}},             // door within 6 inches (84 above): dropped
      {420, {drawer}},             // drawer 116 above: kept
      {510, {blank}},              // drawer within 2 inches: dropped, a blank stays
  };
  for (const auto& k : cases) {
    cabinet* c = cab(0, 0, 270, 24);
    c->setHeight(576, k.bottom);
    EXPECT_EQ(kinds(c), k.want) << k.bottom;
    cHeapDelete(c);
  }
}

TEST_F(CabSize, GrowingAddsABlankBelowADrawerOrAnAppliance) {
  cabinet* c = cab(0, 0, 270, 24);
  c->setFrontCount(1);  // the drawer alone, top at 536
  // Raising the bottom leaves the drawer 236 sixteenths, so it stays. This sets the starting
  // height for the growth in the next call.
  c->setHeight(576, 300);
  ASSERT_EQ(kinds(c), std::vector<int>{drawer});
  c->setHeight(576, 200);  // 100 sixteenths taller
  EXPECT_EQ(kinds(c), (std::vector<int>{drawer, blank}));
  // The blank's top is the old bottom, 300: it covers exactly the strip that was added.
  EXPECT_EQ(top(c->front[1]), 200 + 100);
  cabinet* e = cab(0, 0, 270, 24);
  e->setFrontCount(0);
  e->setHeight(576, 0);
  e->setHeight(600, 0);
  EXPECT_EQ(kinds(e), (std::vector<int>{drawer, rightDoor})) << "an empty front is laid out";
}

TEST_F(CabSize, LibraryItemScalesFollowTheSizeAndATooSmallDivisorLeavesThem) {
  // This plan option lets a library item's scales follow the cabinet's size. It is switched off
  // again at the end of the test.
  p.planFlags |= 0x0004;
  cabinet* c = cab(0, 0, 270, 30);
  // The sizes are fractional on purpose: the expected scales divide by the next whole inch, so 45
  // / 30 and not 45 / 29.5, and 42 / 21 and not 42 / 20.2.
  c->fixture = item(29.5f, 20.2f, 30);
  c->setWidth(45);
  EXPECT_FLOAT_EQ(c->fixture->xScale, 45.0f / 30.0f);
  c->setCDepth(42);
  EXPECT_FLOAT_EQ(c->fixture->yScale, 2.0f);
  EXPECT_DOUBLE_EQ(c->depth(), 42.0);
  c->setHeight(60 * 16, 0);
  EXPECT_FLOAT_EQ(c->fixture->zScale, 2.0f);
  // A 2D symbol: no height, and a drawing of no width or depth.
  cabinet* s = cab(100, 0, 270, 30);
  // Dividing by these sizes would give an enormous or infinite scale, so the scales stay at 1
  // while the cabinet itself still takes its new size.
  s->fixture = item(0.05f, 0.0f, 0.0f);
  s->setWidth(40);
  s->setCDepth(30);
  s->setHeight(40 * 16, 0);
  EXPECT_FLOAT_EQ(s->fixture->xScale, 1.0f);
  EXPECT_FLOAT_EQ(s->fixture->yScale, 1.0f);
  EXPECT_FLOAT_EQ(s->fixture->zScale, 1.0f);
  EXPECT_EQ(s->width, 40);
  EXPECT_DOUBLE_EQ(s->depth(), 30.0);
  // Without the plan option, or for an item that keeps its size, no scale changes.
  cabinet* k = cab(200, 0, 270, 30);
  k->fixture = item(30, 20, 30, 0x400);
  k->setWidth(60);
  EXPECT_FLOAT_EQ(k->fixture->xScale, 1.0f);
  p.planFlags &= static_cast<uint16>(~0x0004);
  // With the option on this would bring the scale back to 30 / 30 = 1; the old 1.5 must stand.
  c->setWidth(30);
  EXPECT_FLOAT_EQ(c->fixture->xScale, 45.0f / 30.0f);
}

TEST_F(CabSize, AnApplianceThatNoLongerFitsGoesAndLeavesABlank) {
  cabinet* c = cab(0, 0, 270, 30);
  c->fixture = item(30, 24, 30);
  c->front[0] = make(appliance, 560);
  c->setFrontCount(1);
  // The appliance is left 44 sixteenths, or 2.75 inches, for its 30: a scale of about 0.09, far
  // under the least of one half.
  c->setHeight(576, 500);  // s = (560 - 500 - 16) / 16 / 30 < 0.5
  EXPECT_EQ(c->fixture, nullptr);
  EXPECT_EQ(kinds(c), std::vector<int>{blank});
}

TEST_F(CabSize, SizeLimits) {
  cabinet* c = cab(0, 0, 270, 30);
  double step = 0, lo = 0, hi = 0;
  c->getWidthVals(step, lo, hi);
  EXPECT_EQ(step, 3);
  EXPECT_EQ(lo, 9);
  EXPECT_EQ(hi, 240);
  // Widths move in steps of 3, so an item 31 wide needs 33, and its depth of 20 needs 21.
  c->fixture = item(31, 20, 30, 0x800);
  c->getWidthVals(step, lo, hi);
  EXPECT_EQ(lo, 33) << "the smallest step multiple that holds the item";
  c->getDepthVals(step, lo, hi);
  EXPECT_EQ(lo, 21);
  c->fixture->flags = 0;
  c->getWidthVals(step, lo, hi);
  EXPECT_EQ(lo, 0) << "fixed while resizing is off";
  // The item is still in the cabinet, yet this special value brings its own range of 3 to 24 in
  // place of the fixed width.
  c->special = 2;
  c->getWidthVals(step, lo, hi);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 24);
}

TEST_F(CabSize, FindCabKeepsToTheTypesAndPicksTheDeepestHit) {
  cabinet* base = cab(0, 0, 270, 24, 0);
  cabinet* upper = cab(0, 0, 270, 24, 2, 12);
  // This one spans x 8 to 32 and the base cabinet -12 to 12, so they overlap from 8 to 12. The
  // points at 9 and 11 lie in that strip, nearer to one end or the other.
  cabinet* other = cab(20, 0, 270, 24, 0);
  double along = 0, across = 0;
  EXPECT_EQ(cabinet::findCab(location(0, -6), 0, along, across), base);
  EXPECT_EQ(cabinet::findCab(location(0, -6), 3, along, across), upper);
  EXPECT_EQ(cabinet::findCab(location(9, -12), 1, along, across), base) << "3 inches inside it, 1 inside the other";
  EXPECT_EQ(cabinet::findCab(location(11, -12), 0, along, across), other);
  // Both values come from the last search. The point x = 11 is 3 inches inside the end at 8, and
  // inside counts as negative.
  EXPECT_NEAR(across, -3, 1e-9);
  EXPECT_NEAR(along, -12, 1e-9);
}

TEST_F(CabSize, DeletingClearsEveryLinkToIt) {
  // The wall's centre line is at y = 3, which puts its right face at y = 0, along the cabinets'
  // backs.
  wall* w = stroke(-100, 3, 100, 3);
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* b = cab(24, 0, 270, 24);
  cabinet* c = cab(-30, -30, 0, 24);
  link(a, 1, b, 0);
  link(a, 2, w, rightSide);
  a->cornerCab[0] = c;
  c->cornerCab[1] = a;
  // The links must be sound before the deletion, or the same check afterwards would prove nothing
  // about it.
  EXPECT_EQ(cabFaults(), "");
  cHeapDelete(a);
  EXPECT_EQ(b->connect[0], nullptr);
  EXPECT_EQ(c->cornerCab[1], nullptr);
  EXPECT_EQ(w->cabs[1].numNodes(), 0);
  EXPECT_EQ(p.cabList.numNodes(), 2);
  EXPECT_EQ(cabFaults(), "");
}

TEST_F(CabSize, CopyItemHoldsAnUnlinkedCopyForPasting) {
  graphics app;
  graphics* keep = cG;
  // A local graphics object receives the held copy. The real one is put back at the end, after the
  // copy has been deleted.
  cG = &app;
  cabinet* a = cab(0, 0, 270, 24, 2);
  cabinet* b = cab(24, 0, 270, 24, 2);
  link(a, 1, b, 0);
  a->fixture = item(20, 10, 10);
  a->colors[1] = 4;
  lobject* made = a->copyItem();
  ASSERT_EQ(app.pasteItem, made);
  EXPECT_EQ(app.pasteState, -332);
  cabinet* k = static_cast<cabinet*>(made);
  EXPECT_EQ(k->connect[1], nullptr);
  EXPECT_EQ(k->listIndex, -1);
  EXPECT_EQ(k->colors[1], 4);
  ASSERT_NE(k->fixture, nullptr);
  // The copy needs a library item of its own, since two cabinets sharing one would both free it.
  EXPECT_NE(k->fixture, a->fixture);
  b->copyItem();  // the held copy is replaced and freed
  EXPECT_EQ(app.pasteState, -332);
  cHeapDelete(app.pasteItem);
  app.pasteItem = nullptr;
  cG = keep;
}

// A straight cabinet swaps its left and right ends when mirrored, while a corner cabinet's sides
// move by two, so back and left end change places. Doing either twice gives the start again.
TEST_F(CabSize, MirroringTwiceRestoresLinksAndSides) {
  wall* w = stroke(-100, 3, 100, 3);
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* b = cab(24, 0, 270, 24);
  cabinet* k = cab(-12 - 18, -18, 0, 36);  // a corner cabinet on a's left end
  k->cornerSize = 12;
  link(a, 1, b, 0);
  link(a, 0, k, 2);
  link(a, 2, w, rightSide);
  a->cornerCab[0] = b;  // not a real corner: the swap alone is what is looked at
  b->cornerCab[1] = a;
  const pvector axis(location(0, -100), location(0, 100), 2);
  struct snap {
    double x, y, dx, dy;
    lobject* links[4];
    int sides[4];
    cabinet* corners[2];
  };
  auto take = [](cabinet* c) {
    snap s{c->location::x, c->location::y, c->vector::x, c->vector::y, {}, {}, {c->cornerCab[0], c->cornerCab[1]}};
    for (int i = 0; i < 4; ++i) s.links[i] = c->connect[i], s.sides[i] = c->connectSide[i];
    return s;
  };
  const snap before[3] = {take(a), take(b), take(k)};
  cabinet* all[3] = {a, b, k};
  // All three are mirrored before anything is checked, because a link names a side of the cabinet
  // at its other end and the two agree again only when both have been turned.
  for (cabinet* c : all) c->reflect(const_cast<pvector&>(axis));
  EXPECT_EQ(a->connect[1], k);
  EXPECT_EQ(a->connectSide[1], leftSide) << "a corner cabinet's sides move by two";
  EXPECT_EQ(k->connect[0], a) << "a corner cabinet's back becomes its left end";
  EXPECT_EQ(k->connectSide[0], rightSide);
  EXPECT_EQ(a->connect[0], b);
  EXPECT_EQ(a->connectSide[0], rightSide);
  EXPECT_EQ(a->cornerCab[1], b);
  for (cabinet* c : all) c->reflect(const_cast<pvector&>(axis));
  for (int i = 0; i < 3; ++i) {
    const snap now = take(all[i]);
    EXPECT_NEAR(now.x, before[i].x, 1e-9) << i;
    EXPECT_NEAR(now.y, before[i].y, 1e-9) << i;
    EXPECT_NEAR(now.dx, before[i].dx, 1e-9) << i;
    EXPECT_NEAR(now.dy, before[i].dy, 1e-9) << i;
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(now.links[s], before[i].links[s]) << i << " " << s;
      // The side number is compared just where there is a link; without one it says nothing.
      if (now.links[s]) EXPECT_EQ(now.sides[s], before[i].sides[s]) << i << " " << s;
    }
    EXPECT_EQ(now.corners[0], before[i].corners[0]);
    EXPECT_EQ(now.corners[1], before[i].corners[1]);
  }
  for (cabinet* c : all) c->disconnect(static_cast<lobject*>(w));
}

TEST_F(CabSize, LabelPositionByTypeAndDepth) {
  // The rows fit a simple rule with fractions dropped: depth less 6 for type 0, so 30.5 gives 24,
  // and half the depth for types 1 and 2, so 13 gives 6.
  const struct {
    int type;
    double depth;
    int corner, want;
  } cases[] = {{0, 24, 0, 18}, {0, 30.5, 0, 24}, {1, 24, 0, 12}, {2, 12, 0, 6}, {0, 24, 12, 18}, {0, 12, 0, 6}, {1, 13, 12, 6}};
  for (const auto& k : cases) {
    cabinet* c = cab(0, 0, 270, 24, k.type, k.depth);
    c->cornerSize = static_cast<BYTE>(k.corner);
    c->labelPosition();
    EXPECT_EQ(c->labelPos, k.want) << k.type << " " << k.depth;
    cHeapDelete(c);
  }
}

}  // namespace

namespace {

TEST_F(CabSize, AWallGoingAwayLeavesNoSidePointingAtIt) {
  wall* w = stroke(-100, 3, 100, 3);
  cabinet* a = cab(0, 0, 270, 24);
  link(a, 2, w, rightSide);
  // A damaged fit: two sides on one face.
  a->connect[3] = w;
  a->connectSide[3] = rightSide;
  cHeapDelete(w);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(a->connect[s], nullptr) << s;
}

}  // namespace
