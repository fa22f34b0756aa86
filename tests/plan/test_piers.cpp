// Piers of a foundation on piers: spans between corners and openings, at most the maximum separation apart, one in the middle of a short span, kept clear of doors by half a pier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "dimenfixture.h"
#include "items/door.h"
#include "items/pier.h"
#include "walldoor.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "plan/stemwalls.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Starts from a plan whose foundSetup has foundType 1 and points back at the plan. A test draws
// its walls, fetches the outline and then calls insertPiers itself, so the piers it reads come
// from that one call.
struct Piers : ::testing::Test, dimenFixture {
  Piers() {
    p.foundSetup = new foundation;
    p.foundSetup->foundType = 1;
    p.foundSetup->ownerPlan = &p;
  }
  // Rooms are traced afresh here, so the walls must be drawn before the call. The result is null
  // when no room in the list reports itself as the outline.
  room* outline() {
    p.updateRooms(1);
    alistScan s(p.roomList);
    while (lobject* o = s.next())
      if (static_cast<room*>(o)->isOutline()) return static_cast<room*>(o);
    return nullptr;
  }
  // Each wall's piers as whole-inch distances in the walking direction of the outline's face,
  // keyed by the wall's length.
  std::multimap<long, std::vector<long>> piers(room* r) {
    // A multimap is needed because opposite walls of a box have the same length and would
    // overwrite each other in a plain map.
    std::multimap<long, std::vector<long>> out;
    for (int i = 0; i < r->numEntries; ++i) {
      const roomentry& e = r->entries[i];
      wall* w = e.entryWall;
      std::vector<long> at;
      for (pnode* n = w->openList.get(); n; n = n->next) {
        opening* o = static_cast<opening*>(n->item);
        if (o->which() != 14) continue;
        EXPECT_EQ(static_cast<pierO*>(o)->pierKind, 1);
        EXPECT_EQ(o->width, 12);
        // A pier's pos counts from the wall's start, but a face with a non-zero side is walked
        // from the wall's end. On a 200-inch wall walked backwards, a pier at pos 200 therefore
        // comes out as 0.
        at.push_back(std::lround(e.side ? w->vGetlength() - o->pos : o->pos));
      }
      std::sort(at.begin(), at.end());
      out.insert({std::lround(w->vGetlength()), at});
    }
    return out;
  }
};

TEST_F(Piers, SpansAreDividedByTheMaximumSeparation) {
  box(*this, 0, 0, 200, 100);
  room* r = outline();
  ASSERT_NE(r, nullptr);
  r->insertPiers(nullptr, nullptr);
  const auto got = piers(r);
  ASSERT_EQ(got.size(), 4u);
  for (const auto& [len, at] : got) {
    // 200 / 96 is a little over 2, so three spaces are needed. The far corner has no pier in this
    // list, because a span's closing corner is left to the face that begins there.
    if (len == 200) EXPECT_EQ(at, (std::vector<long>{0, 67, 133})) << "three spaces of 66.67, rounded";
    if (len == 100) EXPECT_EQ(at, (std::vector<long>{0, 50})) << "100 > 96: two spaces";
  }
}

TEST_F(Piers, ADoorEndsTheSpansHalfAPierBeyondItsSides) {
  box(*this, 0, 0, 200, 100);
  wall* bottom = nullptr;
  alistScan s(p.wallArray);
  while (lobject* o = s.next())
    if (std::fabs(static_cast<wall*>(o)->vGetlength() - 200) < 0.01 && std::fabs(static_cast<wall*>(o)->location::y) < 0.01)
      bottom = static_cast<wall*>(o);
  ASSERT_NE(bottom, nullptr);
  // The door covers 82 to 118. Half a 12-inch pier on either side moves the span ends to 76 and
  // 124.
  wallDoor(100, 36, rightSide, bottom, 335);
  room* r = outline();
  r->insertPiers(nullptr, nullptr);
  int seen = 0;
  for (int i = 0; i < r->numEntries; ++i) {
    if (r->entries[i].entryWall != bottom) continue;
    ++seen;
    std::vector<long> at;
    for (pnode* n = bottom->openList.get(); n; n = n->next)
      if (static_cast<opening*>(n->item)->which() == 14) at.push_back(std::lround(static_cast<opening*>(n->item)->pos));
    std::sort(at.begin(), at.end());
    // Spans 0..76 and 124..200: a pier at the door side of the first, one at the start of the second.
    const bool fromStart = r->entries[i].side == 0;
    // These are raw positions from the wall's start, so the walking direction matters. Both spans
    // are 76 inches, under the maximum, and are not divided. Only the corner where the walk begins
    // gets a pier: 0 going forwards, 200 going backwards.
    EXPECT_EQ(at, fromStart ? (std::vector<long>{0, 76, 124}) : (std::vector<long>{76, 124, 200}));
  }
  EXPECT_EQ(seen, 1);
}

TEST_F(Piers, AShortSpanGetsOnePierInItsMiddle) {
  box(*this, 0, 0, 30, 100);
  room* r = outline();
  r->insertPiers(nullptr, nullptr);
  int total = 0;
  for (const auto& [len, at] : piers(r)) {
    total += static_cast<int>(at.size());
    if (len == 30) EXPECT_EQ(at, (std::vector<long>{15})) << "30 < 3 x 12";
    if (len == 100) EXPECT_LE(at.size(), 1u) << "after a short span its next span has no pier at its start";
  }
  // The two 30-inch walls give one pier each, so a total of three proves that the long walls are
  // not left empty.
  EXPECT_GE(total, 3);
}

TEST_F(Piers, DerivingOnPiersSetsThemAlongTheFoundation) {
  // The fixture's foundation is removed first, so that the plan starts as an ordinary one and the
  // pier setup reaches masterFoundation only through f.
  cHeapDelete(p.foundSetup);
  p.foundSetup = nullptr;
  box(*this, 0, 0, 240, 120);
  p.updateRooms(1);
  foundation* f = new foundation;
  f->foundType = 1;
  plan* q = p.masterFoundation(f);
  int count = 0;
  alistScan s(q->wallArray);
  while (lobject* o = s.next())
    for (pnode* n = static_cast<wall*>(o)->openList.get(); n; n = n->next)
      if (static_cast<opening*>(n->item)->which() == 14) ++count;
  EXPECT_GT(count, 4);
  // The derived plan is made current while it is deleted, and cPlan then returns to the fixture's
  // plan so that it does not point at freed memory.
  cPlan = q;
  cHeapDelete(q);
  cPlan = &p;
}

}  // namespace

namespace {

TEST_F(Piers, AFaceWithMoreSpansThanTheBufferGetsPiersAllAlong) {
  // 40 tee points split the bottom wall into 41 spans of about 49 inches.
  box(*this, 0, 0, 2050, 100);
  for (int i = 1; i <= 40; ++i) stroke(50.0 * i, 0, 50.0 * i, 100);
  room* r = outline();
  ASSERT_NE(r, nullptr);
  r->insertPiers(nullptr, nullptr);
  wall* bottom = nullptr;
  alistScan s(p.wallArray);
  while (lobject* o = s.next())
    if (static_cast<wall*>(o)->numVerts() == 42 && std::fabs(static_cast<wall*>(o)->location::y) < 0.01) bottom = static_cast<wall*>(o);
  ASSERT_NE(bottom, nullptr);
  int piers = 0;
  for (pnode* n = bottom->openList.get(); n; n = n->next)
    if (static_cast<opening*>(n->item)->which() == 14) ++piers;
  // No span reaches 96 inches, so each one has just the pier at its start: 41 spans, 41 piers.
  EXPECT_EQ(piers, 41);
}

}  // namespace
