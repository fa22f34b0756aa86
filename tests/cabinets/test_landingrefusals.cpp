// Landings refused and landings put between two flights of one staircase, and the staircase dialog
// refused for staircases of more parts than it lists.
#include <gtest/gtest.h>

#include "cabinets/stairtools.h"
#include "geometry/heapcheck.h"
#include "platform/dialog.h"
#include "stairfixture.h"

namespace {

location midway(const location& a, const location& b) { return location((a.x + b.x) / 2, (a.y + b.y) / 2); }

// Flights in a row along x from x0, each 100 long with gaps of 30, joined by landings.
stairCase* chain(stairFixture& f, int flights, double x0 = 0) {
  std::vector<stairSection*> out;
  for (int i = 0; i < flights; ++i) out.push_back(f.flight(x0 + i * 130.0, 0, 0, 100));
  for (int i = 0; i + 1 < flights; ++i)
    EXPECT_NE(landing::makeLanding(location(x0 + i * 130.0 + 115, 0.0)), nullptr) << i;
  return out[0]->stair;
}

// A straight landing linked between the top of flight lo and the base of flight hi, as a plan
// file may hold it: no limit on the flights is asked.
landing* linkedLanding(stairSection* lo, stairSection* hi) {
  const pvector a = -lo->getSide(3), b = -hi->getSide(2);
  const pvector E[4] = {a, pvector(a.getLoc(endEnd), b.getLoc(startEnd), 0), b,
                        pvector(b.getLoc(endEnd), a.getLoc(startEnd), 0)};
  landing* l = cHeapNew(new landing(E, 4, 0, 2), 9003);
  stairSection* found[3] = {lo, hi, nullptr};
  EXPECT_EQ(l->linkToSections(found), 0);
  return l;
}

}  // namespace

TEST(LandingRefused, LiningUpMayNotLeaveAFlightShorterThanFiveInches) {
  const struct {
    const char* what;
    double lx, ly, ldeg, llen;  // the lower flight
    double ux, uy, udeg, ulen;  // the upper flight
    bool refused;
  } cases[] = {
      // A left quarter turn whose inner corner lies 4 inches from the lower flight's base.
      {"quarter, 4 inches left", 0, 0, 0, 100, 22, 30, 90, 100, true},
      {"quarter, 6 inches left", 0, 0, 0, 100, 24, 30, 90, 100, false},
      // A half turn: the ends meet halfway, taking 2 inches off an upper flight of 6 or 8.
      {"half, 4 inches left", 0, 0, 0, 100, 104, 40, 180, 6, true},
      {"half, 6 inches left", 0, 0, 0, 100, 104, 40, 180, 8, false},
  };
  for (const auto& k : cases) {
    stairFixture f;
    stairSection* L = f.flight(k.lx, k.ly, k.ldeg, k.llen);
    stairSection* U = f.flight(k.ux, k.uy, k.udeg, k.ulen);
    ASSERT_TRUE(L && U);
    const pvector l0 = *L, u0 = *U;
    const location click = midway(L->getLoc(endEnd), U->getLoc(startEnd));
    landing* made = landing::makeLanding(click);
    EXPECT_EQ(f.shown(17008), k.refused) << k.what;
    EXPECT_EQ(made == nullptr, k.refused) << k.what;
    if (k.refused) {
      EXPECT_EQ(f.boxes.shown().size(), 1u) << k.what;
      EXPECT_EQ(f.stairCount(), 2) << k.what;
      EXPECT_EQ(L->stair->last(), 0) << k.what;
      EXPECT_EQ(U->stair->last(), 0) << k.what;
      EXPECT_NEAR(L->length, l0.length, 1e-9) << k.what << ": a turn moves nothing before it is refused";
      EXPECT_NEAR(U->length, u0.length, 1e-9) << k.what;
      EXPECT_NEAR(L->location::x, l0.location::x, 1e-9) << k.what;
      EXPECT_NEAR(U->location::y, u0.location::y, 1e-9) << k.what;
    } else {
      EXPECT_EQ(f.stairCount(), 1) << k.what;
      EXPECT_GE(L->length, 5 - 1e-9) << k.what;
      EXPECT_GE(U->length, 5 - 1e-9) << k.what;
    }
    EXPECT_EQ(f.stairFaultsNow(), "") << k.what;
  }
}

TEST(LandingRefused, FlightsOfOneStaircaseJoinOnlyWhereTheyFollowEachOther) {
  for (bool consecutive : {true, false}) {
    stairFixture f;
    stairSection* a = f.flight(0, 0, 0, 100);
    stairSection* b = nullptr;
    location click;
    if (consecutive) {
      // Two flights in one staircase with nothing between them: the landing goes in between.
      b = f.flight(130, 0, 0, 100);
      a->stair->mergeSection(b->stair);
      ASSERT_EQ(a->stair, b->stair);
      click = location(115, 0);
    } else {
      // Up, a half landing and back: the top of the second flight comes round to the base of
      // the first, which does not follow it.
      b = f.flight(100, 40, 180, 100);
      ASSERT_NE(landing::makeLanding(location(110, 20)), nullptr);
      ASSERT_EQ(a->stair, b->stair);
      click = midway(b->getLoc(endEnd), a->getLoc(startEnd));
    }
    stairCase* s = a->stair;
    const int parts = s->last() + 1;
    f.boxes.clear();
    landing* l = landing::makeLanding(click);
    if (!consecutive) {
      EXPECT_EQ(l, nullptr);
      EXPECT_TRUE(f.shown(17003));
      EXPECT_EQ(f.boxes.shown().size(), 1u);
      EXPECT_EQ(s->last() + 1, parts);
      EXPECT_EQ(f.stairFaultsNow(), "");
      continue;
    }
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(f.boxes.shown().empty());
    EXPECT_EQ(f.stairCount(), 1);
    EXPECT_EQ(l->stair, s);
    ASSERT_EQ(s->last(), 2);
    EXPECT_EQ(s->part(0), a);
    EXPECT_EQ(s->part(1), l);
    EXPECT_EQ(s->part(2), b);
    EXPECT_EQ(b->listIndex, 2) << "the upper flight moved up by one";
    // The heights follow on through the new landing, one riser up.
    EXPECT_EQ(l->baseHeight, a->topHeight);
    EXPECT_EQ(b->baseHeight, l->topHeight);
    EXPECT_GT(l->topHeight, l->baseHeight);
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}

TEST(StairDialogRefused, AStaircaseOfMoreThanSevenPartsIsNotOpened) {
  for (int flights : {4, 5}) {
    stairFixture f;
    plat::ScriptedDialogs dialogs;
    stairCase* s = chain(f, flights == 4 ? 4 : 3);
    if (flights == 5) {
      stairCase* upper = chain(f, 2, 390);
      linkedLanding(static_cast<stairSection*>(s->part(4)), static_cast<stairSection*>(upper->part(0)));
      ASSERT_EQ(f.stairCount(), 1);
      ASSERT_EQ(f.stairFaultsNow(), "");
    }
    ASSERT_EQ(s->last(), flights == 4 ? 6 : 8);
    if (flights == 4) dialogs.expect("StairSetup", plat::DialogScript().click(IDCANCEL));
    location p(50, 0);
    editGen* t = editSection::startEdit(p, 546);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->which(), cc::editSection);
    t->dblClick(nullptr);
    cHeapDelete(t);
    EXPECT_EQ(gStairPtr, s);
    if (flights == 4) {
      ASSERT_EQ(dialogs.shown().size(), 1u);
      EXPECT_EQ(dialogs.shown()[0].problem, "");
      EXPECT_FALSE(f.shown(17006));
    } else {
      EXPECT_TRUE(dialogs.shown().empty()) << "the dialog lists four flights at most";
      EXPECT_TRUE(f.shown(17006));
    }
    gStairPtr = nullptr;
  }
}
