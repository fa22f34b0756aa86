// The front editor's operations: item tops and sizes, new item sizes, insertion, change,
// deletion and special ends.
#include <gtest/gtest.h>

#include "cabtoolfixture.h"

using P = std::vector<std::pair<int, int>>;

TEST(CabFront, EmptyFrontReadsTopLessGapAndCounterAndAddsNothing) {
  cabToolFixture f;
  cabinet* c = f.cab(0, 0, 24, 24, 36);
  frontEdit::setCount(c, 0);
  EXPECT_EQ(getCabHPosition(c, 0), 576 - 16 - 24);
  EXPECT_EQ(getCabHPosition(c, 3), 576 - 16 - 24);
  EXPECT_EQ(getNewCabItemSize(c, 5, 0, -1), 0);
  EXPECT_TRUE(f.shown(15402));
}

TEST(CabFront, NewItemSizes) {
  const struct {
    P front;
    int kind, size, index;
    int want;
    int message;
  } cases[] = {
      // A drawer below the top item with a 20-inch blank area at the bottom: gap + 6 inches.
      {{{8, 536}, {2, 384}}, 5, 0, 0, 112, 0},
      // ... unless the item it goes above is smaller.
      {{{8, 536}, {9, 420}, {2, 384}}, 5, 0, 0, 36, 0},
      // Larger than the blank area: cut to it.
      {{{8, 536}, {2, 384}}, 8, 500, 0, 320, 0},
      // No blank area at the bottom: no room.
      {{{8, 536}, {9, 300}}, 5, 0, 0, 0, 15402},
      // Seven items already.
      {{{5, 536}, {5, 500}, {5, 460}, {5, 420}, {5, 380}, {5, 340}, {2, 300}}, 5, 0, 1, 0, 15403},
      // Smaller than the smallest of its class.
      {{{8, 536}, {2, 384}}, 8, 40, 0, 0, 15402},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(0, 0, 24, 24, 36);
    cabToolFixture::front(c, k.front);
    EXPECT_EQ(getNewCabItemSize(c, k.kind, k.size, k.index), k.want) << k.kind << " " << k.size;
    if (k.message) {
      EXPECT_TRUE(f.shown(k.message)) << k.message;
    } else {
      EXPECT_TRUE(f.boxes.shown().empty());
    }
  }
}

TEST(CabFront, WallCabinetTakesNoDrawerAndASinkOnlyDoorsAndPanels) {
  cabToolFixture f;
  cabinet* w = f.cab(0, 0, 24, 12, 84, 270, 2);
  cabToolFixture::front(w, {{9, 1328}, {2, 1000}});
  EXPECT_EQ(getNewCabItemSize(w, 5, 0, 0), 0);
  EXPECT_TRUE(f.shown(15409));
  cabinet* s = f.cab(100, 0, 30, 24, 36);
  s->fixture = cabToolFixture::item(1, 25, 18, 8, 0x400);
  cabToolFixture::front(s, {{4, 536}, {11, 440}});
  int size = 0;
  EXPECT_EQ(changeCabItem(s, 5, size, 0), 1);
  EXPECT_TRUE(f.shown(15408));
}

TEST(CabFront, InsertionsKeepTheColumnDownToTheFloorLine) {
  const struct {
    P front;
    int kind, size, index;
    P want;
  } cases[] = {
      // Below the top item: the blank area loses the new item's size.
      {{{5, 536}, {2, 384}}, 5, 112, 0, {{5, 536}, {5, 384}, {2, 272}}},
      // As large as the whole blank area: the blank area goes.
      {{{5, 536}, {2, 384}}, 8, 320, 0, {{5, 536}, {8, 384}}},
      // Below the last item: it keeps its top and loses the size at its bottom.
      {{{5, 536}, {2, 384}}, 8, 100, 1, {{5, 536}, {2, 384}, {8, 164}}},
      // At the top.
      {{{2, 536}}, 5, 112, -1, {{5, 536}, {2, 424}}},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(0, 0, 24, 24, 36);
    cabToolFixture::front(c, k.front);
    insertNewCabItem(c, k.kind, k.size, k.index);
    EXPECT_EQ(cabToolFixture::items(c), k.want) << k.kind << " at " << k.index;
  }
}

TEST(CabFront, ChangesOfSizeAndKind) {
  const struct {
    P front;
    int kind, size, index;
    int result;
    P want;
    int message;
  } cases[] = {
      // The last item shrinks by 9: a blank area is added below it.
      {{{5, 536}, {8, 400}}, 8, 327, 1, 0, {{5, 536}, {8, 400}, {2, 73}}, 0},
      // By 8: nothing is added.
      {{{5, 536}, {8, 400}}, 8, 328, 1, 0, {{5, 536}, {8, 400}}, 0},
      // A drawer grows into the blank area at the bottom, the items below move down.
      {{{5, 536}, {8, 440}, {2, 200}}, 5, 200, 0, 0, {{5, 536}, {8, 336}, {2, 96}}, 0},
      // Too small for its class.
      {{{5, 536}, {8, 440}, {2, 200}}, 8, 40, 1, 1, {{5, 536}, {8, 440}, {2, 200}}, 15404},
      // An appliance item cannot become a door, a door cannot become an appliance.
      {{{15, 536}, {2, 200}}, 8, 0, 0, 1, {{15, 536}, {2, 200}}, 15412},
      {{{8, 536}, {2, 200}}, 15, 0, 0, 1, {{8, 536}, {2, 200}}, 15416},
      // The last item being the blank area itself cannot take more than its own room.
      {{{5, 536}, {2, 200}}, 8, 5000, 1, 0, {{5, 536}, {8, 200}}, 0},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(0, 0, 24, 24, 36);
    cabToolFixture::front(c, k.front);
    int size = k.size;
    EXPECT_EQ(changeCabItem(c, k.kind, size, k.index), k.result) << k.kind << " " << k.size;
    EXPECT_EQ(cabToolFixture::items(c), k.want) << k.kind << " " << k.size;
    if (k.message) {
      EXPECT_TRUE(f.shown(k.message));
    }
  }
}

TEST(CabFront, ApplianceHeightScaleIsHeldToHalfAndDouble) {
  const struct {
    int size;
    float scale;
    int reported;
  } cases[] = {{3 * 24 * 16, 2.0f, 2 * 24 * 16}, {static_cast<int>(0.3 * 24 * 16), 0.5f, 12 * 16}, {18 * 16, 0.75f, 18 * 16}};
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(0, 0, 30, 26, 84, 270, 1);
    c->fixture = cabToolFixture::item(12, 28, 24, 24, 0x800);
    // The appliance is the last item but a blank area: no panel separation is counted.
    cabToolFixture::front(c, {{9, 1328}, {15, 1300}, {2, 100}});
    int size = k.size;
    EXPECT_EQ(changeCabItem(c, 15, size, 1), 0) << k.size;
    EXPECT_FLOAT_EQ(c->fixture->zScale, k.scale) << k.size;
    EXPECT_EQ(size, k.reported) << k.size;
  }
}

TEST(CabFront, FlatSymbolKeepsItsScaleWhenItsApplianceItemChanges) {
  cabToolFixture f;
  cabinet* c = f.cab(0, 0, 30, 26, 84, 270, 1);
  c->fixture = cabToolFixture::item(12, 28, 24, 0, 0x800);
  cabToolFixture::front(c, {{15, 1000}, {2, 400}});
  int size = 500;
  EXPECT_EQ(changeCabItem(c, 15, size, 0), 0);
  EXPECT_FLOAT_EQ(c->fixture->zScale, 1.0f);
  EXPECT_EQ(size, 500);
  EXPECT_EQ(cabToolFixture::items(c), (P{{15, 1000}, {2, 500}}));
}

TEST(CabFront, Deletions) {
  const struct {
    P front;
    int index;
    P want;
    int indexAfter;
  } cases[] = {
      // The top of [door, drawer, blank]: the drawer moves up keeping its size, the blank grows.
      {{{8, 536}, {5, 400}, {2, 300}}, 0, {{5, 536}, {2, 436}}, 0},
      // The last item below a blank area: the blank area reaches the floor and is current.
      {{{5, 536}, {2, 400}, {8, 300}}, 2, {{5, 536}, {2, 400}}, 1},
      // The last item below a door: it becomes a blank area.
      {{{5, 536}, {8, 400}}, 1, {{5, 536}, {2, 400}}, 1},
      // No blank area left at the bottom: one is added for the room freed.
      {{{5, 536}, {8, 400}}, 0, {{8, 536}, {2, 200}}, 0},
      // Two blank areas meeting: the upper one reaches down to the next item.
      {{{2, 536}, {5, 400}, {2, 300}, {8, 200}}, 1, {{2, 536}, {8, 300}, {2, 164}}, 1},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(0, 0, 24, 24, 36);
    cabToolFixture::front(c, k.front);
    int i = k.index;
    delCabItem(c, i);
    EXPECT_EQ(cabToolFixture::items(c), k.want) << "deleting " << k.index;
    EXPECT_EQ(i, k.indexAfter);
  }
}

TEST(CabFront, DeletingTheApplianceSetsTheItemAsideWithTheDefaultFront) {
  cabToolFixture f;
  cabinet* c = f.cab(0, 0, 24, 24, 84, 270, 1);
  fixtHeader* oven = cabToolFixture::item(12, 22, 22, 24, 0x800);
  c->fixture = oven;
  cabToolFixture::front(c, {{9, 1328}, {15, 1056}, {2, 600}});
  int i = 1;
  delCabItem(c, i);
  EXPECT_EQ(holdForDelete, oven);
  EXPECT_EQ(c->fixture, nullptr);
  EXPECT_EQ(cabToolFixture::items(c), (P{{9, 1328}, {9, 672}})) << "the default front of a full-height cabinet";
}

TEST(CabFront, SpecialEnds) {
  const struct {
    bool back, left, right;
    int width, depth, kind;
    int result, special, message;
  } cases[] = {
      {true, true, false, 24, 24, 1, 1, 1 | 8, 0},
      {true, false, true, 24, 24, 2, 1, 2, 0},
      {true, true, false, 30, 24, 1, 0, 0x40, 15423},
      {false, true, false, 24, 24, 1, 0, 0x40, 15421},
      {true, true, true, 24, 24, 2, 0, 0x40, 15421},
      {true, false, false, 36, 12, 3, 1, 3, 0},
      {true, true, false, 36, 12, 3, 0, 0x40, 15424},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(0, 0, k.width, k.depth, 36);
    cabinet* other = f.cab(200, 0, 24, 24, 36);
    c->special = 0x40;
    if (k.back) c->connect[2] = other;
    if (k.left) c->connect[0] = other;
    if (k.right) c->connect[1] = other;
    EXPECT_EQ(makeSpecial(c, k.kind), k.result) << k.kind;
    // A refusal leaves the end as it was.
    EXPECT_EQ(c->special, k.result ? (0x40 | k.special) : k.special) << k.kind;
    if (k.message) {
      EXPECT_TRUE(f.shown(k.message)) << k.message;
    }
    for (auto& l : c->connect) l = nullptr;
  }
}
