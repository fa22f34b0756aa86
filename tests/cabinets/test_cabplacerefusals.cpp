// Placing cabinets and library items where they cannot go: presses on items the window does not
// show, drops the cabinet refuses, and corners and gaps too small for what is placed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "cabinets/fireplacec.h"
#include "cabtoolfixture.h"

namespace {

// The fixture with a current plan window whose category display bits the test sets.
struct shownFixture : cabToolFixture {
  windArray slot;
  windArray* keep = wAp;
  explicit shownFixture(unsigned displayed) {
    slot.displayed = displayed;
    slot.mPlan = &p;
    wAp = &slot;
  }
  ~shownFixture() { wAp = keep; }
};

fixtHeader* named(fixtHeader* f, const char* name) {
  std::strncpy(f->name, name, 8);
  return f;
}

}  // namespace

TEST(CabPlace, AnItemTheWindowDoesNotShowCannotBePressed) {
  enum Carried { none, sink, fixture, furniture };
  const struct {
    Carried carried;
    unsigned displayed;
    bool hidden;
  } cases[] = {
      {none, 0x20, false},      {none, 0x80 | 0x100, true},
      // A cabinet with a built-in sink is drawn with the cabinets, not with the fixtures.
      {sink, 0x20, false},      {sink, 0x80 | 0x100, true},
      {fixture, 0x80, false},   {fixture, 0x20 | 0x100, true},
      {furniture, 0x100, false}, {furniture, 0x20 | 0x80, true},
  };
  for (const auto& k : cases) {
    shownFixture f(k.displayed);
    cabinet* c = f.cab(100, -50, 30, 24, 36);
    if (k.carried == sink) c->fixture = cabToolFixture::item(1, 24, 20, 10, 0x400);
    if (k.carried == fixture) c->fixture = cabToolFixture::item(2, 24, 20, 10);
    if (k.carried == furniture) c->fixture = cabToolFixture::item(102, 24, 20, 10);
    location p(100, -60);
    int result = 0;
    cabMove* t = cabMove::startEdit(p, 330, nullptr, result);
    EXPECT_EQ(t == nullptr, k.hidden) << k.carried << " shown " << k.displayed;
    EXPECT_EQ(result, k.hidden ? -1 : 0) << k.carried << " shown " << k.displayed;
    if (t) {
      c->dragMark = 0;
      cHeapDelete(t);
    }
  }
}

TEST(CabPlace, AFreeStandingFireplaceIsPressedWhateverTheWindowShows) {
  for (int mode : {476, 330}) {
    shownFixture f(0);
    location at(100, -120);
    cabMove* made = nullptr;
    firePlaceC* fire = firePlaceC::create(at, 48, &made);
    ASSERT_NE(fire, nullptr);
    cHeapDelete(made);
    location p = location(*fire) + fire->unitVector() * (fire->vGetlength() / 2);
    int result = 0;
    cabMove* t = cabMove::startEdit(p, mode, nullptr, result);
    ASSERT_NE(t, nullptr) << mode;
    EXPECT_EQ(t->cab, fire);
    EXPECT_EQ(result, 0);
    fire->dragMark = 0;
    cHeapDelete(t);
  }
}

TEST(CabPlace, ABuiltInItemIsNotDroppedIntoACabinetThatIsNotShown) {
  for (unsigned displayed : {0x20u | 0x80u, 0x80u}) {
    shownFixture f(displayed);
    cabinet* c = f.cab(100, -50, 30, 24, 36);
    cabToolFixture::front(c, {{4, 536}, {11, 440}});
    fixtHeader* old = cabToolFixture::item(1, 24, 20, 10, 0x400);
    c->fixture = old;
    fixtHeader* held = named(cabToolFixture::item(1, 20, 18, 10, 0x400), "Sink");
    f.boxes.answer(IDOK);
    location p(100, -60);
    int result = 0;
    EXPECT_EQ(cabMove::startEdit(p, 455, &held, result), nullptr);
    if (displayed & 0x20) {
      EXPECT_EQ(result, -1);
      EXPECT_TRUE(f.shown(16900));
      ASSERT_NE(c->fixture, nullptr);
      EXPECT_EQ(c->fixture->width, 20) << "replaced after the question";
    } else {
      EXPECT_EQ(result, 0) << "as if no cabinet were there";
      EXPECT_TRUE(f.boxes.shown().empty());
      EXPECT_EQ(c->fixture, old);
    }
    cHeapDelete(held);
  }
}

TEST(CabPlace, DropsRefusedByTheCabinet) {
  const struct {
    const char* what;
    std::function<void(cabinet*)> setUp;
    int heldType;
    unsigned heldFlags;
    int message;
  } cases[] = {
      {"special end", [](cabinet* c) { c->special = 1; }, 1, 0x400, 16012},
      {"peninsula end", [](cabinet* c) { c->special = 3 | 8; }, 14, 0x800, 16012},
      {"free-standing item in it",
       [](cabinet* c) { c->fixture = named(cabToolFixture::item(2, 24, 20, 10), "Toilet"); }, 1, 0x400, 16016},
      // That rule comes first: a free-standing item held over it is refused for the same reason.
      {"free-standing over free-standing",
       [](cabinet* c) { c->fixture = named(cabToolFixture::item(2, 24, 20, 10), "Toilet"); }, 2, 0, 16016},
      // A special end refuses only what the cabinet's type would take.
      {"special end, wrong type first", [](cabinet* c) { c->special = 1, c->type = 1; }, 1, 0x400, 16011},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    cabinet* c = f.cab(100, -50, 30, 24, 36);
    cabToolFixture::front(c, {{4, 536}, {11, 440}});
    k.setUp(c);
    fixtHeader* before = c->fixture;
    const BYTE special = c->special;
    fixtHeader* held = named(cabToolFixture::item(k.heldType, 20, 18, 10, k.heldFlags), "Item");
    location p(100, -60);
    int result = 0;
    EXPECT_EQ(cabMove::startEdit(p, 455, &held, result), nullptr) << k.what;
    EXPECT_EQ(result, 1) << k.what;
    EXPECT_TRUE(f.shown(k.message)) << k.what << ": " << k.message;
    EXPECT_EQ(f.boxes.shown().size(), 1u) << k.what << ": one message, no question";
    EXPECT_EQ(c->fixture, before) << k.what;
    EXPECT_EQ(c->special, special) << k.what;
    EXPECT_EQ(cabToolFixture::items(c), (std::vector<std::pair<int, int>>{{4, 536}, {11, 440}})) << k.what;
    cHeapDelete(held);
  }
}

// A press with a library item held looks for base and full-height cabinets only: a wall cabinet
// is never the one the item drops into, and one hung over a base cabinet lets the item through.
TEST(CabPlace, ALibraryItemPassesWallCabinetsBy) {
  for (bool baseBelow : {false, true}) {
    cabToolFixture f;
    cabinet* hung = f.cab(100, -50, 30, 12, 30, 270, 2);
    cabinet* base = baseBelow ? f.cab(100, -50, 30, 24, 36) : nullptr;
    if (base) cabToolFixture::front(base, {{5, 536}, {11, 440}});
    fixtHeader* held = named(cabToolFixture::item(1, 24, 20, 10, 0x400), "Sink");
    location p(100, -56);
    int result = 0;
    EXPECT_EQ(cabMove::startEdit(p, 455, &held, result), nullptr);
    EXPECT_EQ(hung->fixture, nullptr);
    EXPECT_FALSE(f.shown(16013));
    if (base) {
      EXPECT_EQ(result, -1);
      EXPECT_NE(base->fixture, nullptr) << "the sink went into the base cabinet under the wall cabinet";
    } else {
      EXPECT_EQ(result, 0) << "no cabinet for it there";
      // The press then makes a new item, which a built-in sink cannot be.
      EXPECT_EQ(cabMove::create(p, 455, &held), nullptr);
      EXPECT_TRUE(f.shown(16002));
    }
    cHeapDelete(held);
  }
}

TEST(CabPlace, ACornerTooSmallForTheCornerCabinetLeavesNothing) {
  const struct {
    double sideWall;  // x of a third wall across the back wall, 0 none
    bool fits;
  } cases[] = {{0, true}, {48, true}, {40, false}, {30, false}};
  for (const auto& k : cases) {
    cabToolFixture f;
    wall* back = f.stroke(0, 0, 200, 0);
    f.stroke(0, 0, 0, -200);
    if (k.sideWall) f.stroke(k.sideWall, 0, k.sideWall, -200);
    location p(5, -8);
    cabMove* t = cabMove::create(p, 330, nullptr);
    if (k.fits) {
      ASSERT_NE(t, nullptr) << k.sideWall;
      EXPECT_EQ(t->cab->cornerSize, 24) << k.sideWall;
      EXPECT_EQ(t->cab->width, 36) << k.sideWall;
      EXPECT_FALSE(f.shown(16008));
      cHeapDelete(t);
      continue;
    }
    EXPECT_EQ(t, nullptr) << k.sideWall;
    EXPECT_TRUE(f.shown(16008)) << k.sideWall;
    EXPECT_EQ(f.boxes.shown().size(), 1u) << k.sideWall;
    EXPECT_EQ(f.cabCount(), 0) << k.sideWall;
    EXPECT_EQ(back->cabs[0].numNodes() + back->cabs[1].numNodes(), 0) << "the wall keeps no trace of it";
  }
}

TEST(CabPlace, NoRoomForAFreeStandingItem) {
  const struct {
    double gap;        // clear room between the side walls
    int width, depth;  // of the item
    int message;       // 0: placed
  } cases[] = {
      {40, 30, 30, 0},
      {31, 30, 30, 0},
      // Too wide for the gap but not too deep: it is turned to stand with its side to the wall.
      {26, 30, 20, 0},
      // Narrowed in whole steps to fit the gap, the cabinet no longer holds the item.
      {26, 30, 30, 16003},
      {29, 30, 30, 16003},
      // Narrower than the least cabinet.
      {8, 12, 12, 16009},
  };
  for (const auto& k : cases) {
    cabToolFixture f;
    f.stroke(-100, 0, 200, 0);
    f.stroke(0, 0, 0, -200);
    f.stroke(6 + k.gap, 0, 6 + k.gap, -200);
    fixtHeader* held = named(cabToolFixture::item(2, k.width, k.depth, 30), "Toilet");
    location p(static_cast<int>(3 + k.gap / 2), -8);
    cabMove* t = cabMove::create(p, 455, &held);
    if (!k.message) {
      ASSERT_NE(t, nullptr) << k.gap;
      ASSERT_NE(t->cab->fixture, nullptr);
      EXPECT_GE(t->cab->width, k.width);
      EXPECT_GE(t->cab->vGetlength(), k.depth - 0.1);
      cHeapDelete(t);
    } else {
      EXPECT_EQ(t, nullptr) << k.gap;
      EXPECT_TRUE(f.shown(k.message)) << k.gap << " " << k.width << ": " << k.message;
      EXPECT_EQ(f.boxes.shown().size(), 1u) << k.gap << " " << k.width;
      EXPECT_EQ(f.cabCount(), 0) << k.gap << " " << k.width;
    }
    cHeapDelete(held);
  }
}
