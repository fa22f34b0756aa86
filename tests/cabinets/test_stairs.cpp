// Staircases: the tread rule, heights and steps, numbering, deleting parts, landings joining
// flights, and moves passed along the chain.
#include <gtest/gtest.h>

#include "stairfixture.h"

// Builds small plans of flights, joins or cuts them, and compares the result with figures worked
// out by hand. A flight starts as the single part of its own staircase; a landing merges two
// staircases into one numbered list of parts, flight, landing, flight and so on, and deleting a
// part can divide that list again. Flight pointers stay usable through this while their stair
// pointer changes, so tests read it afresh. Most tests end with stairFaultsNow, which returns an
// empty string for a sound plan. Heights are whole sixteenths of an inch.
TEST(Flight, AHundredInchFlightUnderANinetySixInchCeilingCapsItsRisers) {
  stairFixture f;
  stairSection* s = f.flight(0, 0, 0, 100);
  ASSERT_NE(s, nullptr);
  stairCase* c = s->stair;
  EXPECT_DOUBLE_EQ(c->totalRise, 108.0);
  // 10 treads need 11 risers, and 108 / 11 would be about 9.8 inches, so the cap of 8.5 applies.
  EXPECT_DOUBLE_EQ(c->riserHeight, 8.5);
  EXPECT_EQ(s->treads, 10);
  EXPECT_DOUBLE_EQ(s->treadWidth, 10.0);
  EXPECT_EQ(s->baseHeight, 0);
  // Ten risers of 8.5 inches. The flight has 11 steps, 0 to 10, and step 10 stands one riser
  // higher, at 93.5.
  EXPECT_EQ(s->topHeight, 85 * 16);
  ASSERT_EQ(s->steps.lastSlot(), 10);
  EXPECT_EQ(s->step(0)->height, static_cast<int>(8.5 * 16));
  EXPECT_EQ(s->step(10)->height, static_cast<int>(93.5 * 16));
  // Step k stands k treads up the flight.
  EXPECT_NEAR(s->step(3)->location::x, 30.0, 1e-9);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Flight, TreadCountRoundsTheLengthOverTheTread) {
  // The count is the length over 10, rounded, and the width is then the length over the count: 104
  // gives 10 treads of 10.4, 106 gives 11 of about 9.64. At 4 inches the count is 0, and the width
  // stays 10 instead of dividing by it.
  const struct {
    double len;
    int treads;
    double width;
  } cases[] = {{104, 10, 10.4}, {106, 11, 106.0 / 11}, {4, 0, 10.0}, {600, 60, 10.0}};
  for (auto& k : cases) {
    stairFixture f;
    stairSection* s = f.flight(0, 0, 90, k.len);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->treads, k.treads) << k.len;
    EXPECT_NEAR(s->treadWidth, k.width, 1e-9) << k.len;
    EXPECT_EQ(s->steps.lastSlot(), k.treads) << "one step more than treads";
  }
}

TEST(Flight, DownwardStaircasesStartBelowTheFloor) {
  stairFixture f;
  stairSection* s = f.flight(0, 0, 0, 100, 36, true);
  EXPECT_DOUBLE_EQ(s->stair->riserHeight, 7.5);
  // Eleven risers of 7.5 inches are 1320 sixteenths. The cast drops the fraction towards zero, so
  // -1319.5 becomes -1319.
  EXPECT_EQ(s->baseHeight, static_cast<int>(-7.5 * 11 * 16 + 0.5));
}

TEST(Numbering, LowestFreeNumberAndAtMostForty) {
  stairFixture f;
  std::vector<stairSection*> made;
  for (int i = 0; i < 40; ++i) made.push_back(f.flight(i * 50, 0, 90, 100));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(made[i]->stair->stairNo, i);
  EXPECT_EQ(f.flight(0, 500, 0, 100), nullptr) << "a 41st staircase has no number";
  delete made[7]->stair;
  stairSection* again = f.flight(0, 500, 0, 100);
  ASSERT_NE(again, nullptr);
  // The gap at 7 is filled again, while the other staircases keep their numbers.
  EXPECT_EQ(again->stair->stairNo, 7);
  EXPECT_EQ(stairCase::at(7, &f.p), again->stair);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

namespace {
// Flights in a row along x, each 100 long, with gaps of 30 for the landings.
std::vector<stairSection*> chain(stairFixture& f, int flights) {
  std::vector<stairSection*> out;
  // All flights are placed before any landing: flight i runs from 130 * i to 130 * i + 100.
  for (int i = 0; i < flights; ++i) out.push_back(f.flight(i * 130.0, 0, 0, 100));
  for (int i = 0; i + 1 < flights; ++i) {
    // Clicks the middle of each gap, from the bottom up, so the lower flight is the last part of
    // its staircase each time, as a join requires.
    landing* l = landing::makeLanding(location(i * 130.0 + 115, 0.0));
    EXPECT_NE(l, nullptr) << i;
  }
  return out;
}
}  // namespace

TEST(Landing, JoinsFlightsInLineIntoOneStaircase) {
  stairFixture f;
  auto fl = chain(f, 3);
  ASSERT_EQ(f.stairCount(), 1);
  stairCase* s = fl[0]->stair;
  // Three flights and two landings, numbered 0 to 4; the landings have the odd numbers.
  EXPECT_EQ(s->last(), 4);
  EXPECT_EQ(f.stairFaultsNow(), "");
  // Every flight climbs its treads, a landing one riser: the heights follow on.
  for (int i = 1; i <= s->last(); ++i) EXPECT_EQ(s->part(i)->baseHeight, s->part(i - 1)->topHeight) << i;
  auto* l = static_cast<landing*>(s->part(1));
  EXPECT_EQ(l->numEdges(), 4);
}

TEST(Landing, StraightRunMeetsHalfwayOrOnTheWalledFlight) {
  for (int walled = 0; walled < 2; ++walled) {
    stairFixture f;
    stairSection* a = f.flight(0, 0, 0, 100);
    stairSection* b = f.flight(130, -4, 0, 100);  // 4 inches to the right
    // Any wall number from 0 up marks the side as standing against a wall; -1 means none. The
    // flight at the wall then stays put and the other moves the full 4 inches instead of 2.
    if (walled) a->sideWall[0] = 0;
    location click(115, -2);
    stairSection* found[3];
    // Must come first: it fills found, which lineUpSections works from.
    ASSERT_EQ(landing::findLandSections(click, found), 0);
    int turn = -1, side = -1;
    ASSERT_EQ(landing::lineUpSections(click, found, turn, side), 0);
    EXPECT_EQ(turn, 0);
    EXPECT_NEAR(a->location::y, walled ? 0 : -2, 1e-9);
    EXPECT_NEAR(b->location::y, walled ? 0 : -2, 1e-9);
  }
}

TEST(Landing, RefusedJoinsMoveNothing) {
  stairFixture f;
  auto fl = chain(f, 2);
  stairSection* c = f.flight(400, 6, 0, 100);
  // The lower flight of the joined staircase is not its last part: 17004, nothing moves.
  const double y = c->location::y;
  EXPECT_EQ(landing::makeLanding(location(115, 3)), nullptr);
  // Compared exactly, as a coordinate nobody touched keeps its very value.
  EXPECT_EQ(c->location::y, y);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Landing, MessagesForUnsuitableClicks) {
  stairFixture f;
  f.flight(0, 0, 0, 100);
  // Only one flight end is near the click, so there is nothing to join.
  EXPECT_EQ(landing::makeLanding(location(110, 0)), nullptr);
  EXPECT_TRUE(f.shown(17001));
  f.flight(0, 100, 0, 100, 36, true);
  // The click is halfway between two tops, one of a flight going up and one of a flight going
  // down.
  EXPECT_EQ(landing::makeLanding(location(100, 50)), nullptr);
  EXPECT_TRUE(f.shown(17005));
  // Runs back from x = 250, so its top is at 150, as far from the click at 125 as the first
  // flight's top at 100.
  f.flight(250, 0, 180, 100);
  EXPECT_EQ(landing::makeLanding(location(125, 0)), nullptr) << "two tops near the click";
  EXPECT_TRUE(f.shown(17002));
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Landing, FiveFlightsAreRefused) {
  stairFixture f;
  chain(f, 3);
  auto* d = f.flight(400, 0, 0, 100);
  auto* e = f.flight(530, 0, 0, 100);
  ASSERT_NE(landing::makeLanding(location(515, 0)), nullptr);
  // Each staircase is sound alone, but three flights and two would make five.
  EXPECT_EQ(landing::makeLanding(location(375, 0)), nullptr);
  EXPECT_TRUE(f.shown(17009));
  // Passes only if the refused join left d and e on one staircase: if they share it, the
  // comparison is with nullptr, and if not, the pointer is compared with itself and the check
  // fails.
  EXPECT_NE(d->stair, e->stair == d->stair ? nullptr : d->stair);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Landing, QuarterAndHalfTurns) {
  {
    stairFixture f;
    stairSection* a = f.flight(0, 0, 0, 100);
    stairSection* b = f.flight(136, 36, 90, 100);  // up to the left after the turn
    // Halfway between the lower top at (100, 0) and the upper base at (136, 36).
    landing* l = landing::makeLanding(location(118, 18));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(a->stair, b->stair);
    EXPECT_GE(l->numEdges(), 4);
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
  {
    stairFixture f;
    f.flight(0, 0, 0, 100);
    // Its base is at (100, 40), level with the other flight's top, so the landing has to span both
    // flights on the same side.
    f.flight(100, 40, 180, 100);  // back alongside, running the other way
    landing* l = landing::makeLanding(location(110, 20));
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->numEdges() == 5 || l->numEdges() == 6) << l->numEdges();
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}

TEST(Deleting, MiddleFlightOrTheLandingLeavesTwoStaircases) {
  {
    stairFixture f;
    auto fl = chain(f, 3);
    // Both landings go with the flight, since a landing cannot end a staircase; each outer flight
    // is left as a single part 0.
    delete fl[1];
    EXPECT_EQ(f.stairCount(), 2);
    EXPECT_EQ(fl[0]->stair->last(), 0);
    EXPECT_EQ(fl[2]->stair->last(), 0);
    EXPECT_NE(fl[0]->stair, fl[2]->stair);
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
  {
    stairFixture f;
    auto fl = chain(f, 2);
    delete fl[0]->stair->part(1);
    EXPECT_EQ(f.stairCount(), 2);
    EXPECT_NE(fl[0]->stair, fl[1]->stair);
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
  {
    stairFixture f;
    auto fl = chain(f, 3);
    // The landing above it goes too, and the rest is renumbered from 0: flight, landing, flight.
    delete fl[0];
    EXPECT_EQ(f.stairCount(), 1);
    EXPECT_EQ(fl[1]->stair->last(), 2);
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}

TEST(Split, TheUpperStaircaseKeepsEveryStyleAndColour) {
  stairFixture f;
  auto fl = chain(f, 2);
  stairCase* s = fl[0]->stair;
  s->style[0] = 1, s->style[5] = 1, s->railSize = 64, s->colors[3] = 12, s->sideInset = 20;
  // Part 2, the upper flight, goes to the new staircase; the landing, part 1, stays behind as the
  // last part.
  stairCase* up = s->split(2);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->style[0], 1);
  EXPECT_EQ(up->style[5], 1);
  EXPECT_EQ(up->railSize, 64);
  EXPECT_EQ(up->colors[3], 12);
  EXPECT_EQ(up->sideInset, 20);
  // A split needs parts on both sides: 0 would leave nothing below, and 9 is past the end.
  EXPECT_EQ(s->split(0), nullptr);
  EXPECT_EQ(s->split(9), nullptr);
  // The landing now ends the lower staircase; the checker says so.
  EXPECT_NE(f.stairFaultsNow(), "");
  delete s->part(1);
}

TEST(Moves, EndDragPassedAlongStretchesOrCarries) {
  stairFixture f;
  auto fl = chain(f, 3);
  stairCase* s = fl[0]->stair;
  const double before = fl[1]->length;
  // The first flight's top moves out 10: the landing moves and the next flight, running along
  // the move, shrinks at its base.
  fl[0]->moveSide(3, 10, 0);
  vector v = fl[0]->unitVector();
  v.length = 10;
  // The first flight has already moved, so the call starts with the part above it. The second
  // flight's base goes from 130 to 140 while its top stays at 230, which leaves the third where it
  // was.
  s->movePropCall(fl[0], 1, v);
  s->setHeights();
  EXPECT_NEAR(fl[1]->length, before - 10, 1e-9);
  EXPECT_NEAR(fl[2]->location::x, 260, 1e-9) << "the move goes no further";
  EXPECT_EQ(f.stairFaultsNow(), "");
  // Across the flights: everything above shifts.
  vector across(0, 1, 5, 0);
  s->movePropCall(fl[0], 1, across);
  EXPECT_NEAR(fl[2]->location::y, 5, 1e-9);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Drawing, NeverIndexesPastTheSteps) {
  stairFixture f;
  stairSection* s = f.flight(0, 0, 0, 100);
  // A side drag changes the length between repaints; the rubber band keeps the counts apart.
  s->moveSide(3, 50, 0);
  s->tdraw(nullptr, 0);
  EXPECT_EQ(s->treads, 10);
  EXPECT_EQ(s->steps.lastSlot(), 10);
  s->draw(nullptr);
  // The steps still end at slot 10, so draw must not trust the count alone.
  s->treads = 15;  // as a stale count would leave it
  s->draw(nullptr);
  // Brings count and steps together again for the 150 inch length: 15 treads and 16 steps.
  s->setTreads();
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Reflect, MirroredStaircaseStaysSound) {
  stairFixture f;
  auto fl = chain(f, 3);
  fl[0]->sideWall[0] = 3;
  // The line lies along y = 50, parallel to the flights, so they keep their direction but their
  // left and right sides change places.
  pvector axis(location(0, 50), location(10, 50), 0);
  fl[0]->stair->reflect(axis);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(Reflect, MirroringThePlanMirrorsItsStaircases) {
  stairFixture f;
  auto fl = chain(f, 2);
  f.flight(0, 200, 90, 100);
  // A copy, as reverse changes the flight itself: its top goes from (100, 0) to (-100, 0).
  const location before = fl[0]->getLoc(endEnd);
  f.p.reverse();
  EXPECT_EQ(f.stairFaultsNow(), "");
  // The mirror runs north-south through the zero point: x changes sign.
  EXPECT_NEAR(fl[0]->getLoc(endEnd).x, -before.x, 1e-9);
  EXPECT_NEAR(fl[0]->getLoc(endEnd).y, before.y, 1e-9);
}
