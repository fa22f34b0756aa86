// Random stair editing in each of the 24 standard directions: new flights, landings between
// them, deleted parts, ends dragged with the chain following, mirroring; every staircase stays
// sound after every step.
#include <gtest/gtest.h>

#include <random>

#include "geometry/anglex.h"
#include "stairfixture.h"

namespace {

// Plays a seeded random series of edits on one plan and checks all its staircases after each edit.
// Positions are given along the direction u and across it along n, so the same layout can be tried
// at any angle. The edits keep no pointers between steps: each one gathers the current parts
// afresh, since a deletion or a join may have changed them.
struct scenario {
  stairFixture f;
  std::mt19937 rng;
  vector u, n;
  int steps = 0, landings = 0, deleted = 0;

  explicit scenario(int code, unsigned seed) : rng(seed), u(code) {
    u.length = 1;
    n = u.unitVectLeft();
  }
  double rnd(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
  location at(double a, double b) const { return location(u.x * a + n.x * b, u.y * a + n.y * b); }

  std::vector<box2*> allParts() {
    std::vector<box2*> out;
    for (pnode* e = f.p.stairList.get(); e; e = e->next) {
      auto* s = static_cast<stairCase*>(e->item);
      for (int i = 0; i <= s->last(); ++i)
        if (box2* b = s->part(i)) out.push_back(b);
    }
    return out;
  }
  std::vector<stairSection*> flights() {
    std::vector<stairSection*> out;
    for (box2* b : allParts())
      if (b->which() == cc::stairSection) out.push_back(static_cast<stairSection*>(b));
    return out;
  }

  void newFlight() {
    // Six places 130 apart along the direction, in four rows 200 apart. With flights of at most
    // 120 and a shift of up to 3 either way, neighbours in a row keep a gap of at least 4 inches
    // for a landing.
    const double a = pick(6) * 130.0 + rnd(-3, 3), b = pick(4) * 200.0 + rnd(-3, 3);
    auto* s = new stairSection();
    const location st = at(a, b);
    // Assigns only the position and direction part of the section; its other fields stay as
    // constructed.
    static_cast<pvector&>(*s) = pvector(st, vector(u.x, u.y, rnd(40, 120), u.angle));
    s->width = rnd(30, 42);
    // When no staircase takes the flight it still belongs to the caller, which must delete it.
    if (!putInNewStaircase(s, &f.p)) delete s;
  }
  void tryLanding() {
    auto fl = flights();
    if (fl.size() < 2) return;
    stairSection* lo = fl[pick(static_cast<int>(fl.size()))];
    stairSection* hi = fl[pick(static_cast<int>(fl.size()))];
    if (lo == hi) return;
    // The click falls halfway between one flight's top and another's base. Many pairs are
    // unsuitable; a refusal is not counted, but the plan is still checked after it.
    const location t = lo->getLoc(endEnd), b = hi->getLoc(startEnd);
    if (landing::makeLanding(location((t.x + b.x) / 2, (t.y + b.y) / 2))) ++landings;
  }
  void deletePart() {
    auto parts = allParts();
    if (parts.empty()) return;
    delete parts[pick(static_cast<int>(parts.size()))];
    ++deleted;
  }
  void dragEnd() {
    auto fl = flights();
    if (fl.empty()) return;
    stairSection* s = fl[pick(static_cast<int>(fl.size()))];
    stairCase* c = s->stair;
    const double d = rnd(-10, 10);
    if (s->length + d < 12) return;
    const bool top = pick(2);
    vector v = s->unitVector();
    v.length = std::fabs(d);
    // v is the way the dragged end really travels. Lengthening by 5 moves a top up the flight but
    // a base down it; shortening does the opposite.
    if ((d < 0) == top) v = -v;
    if (v.length < 1e-9) return;
    s->moveSide(top ? 3 : 2, d, 0);
    // The tread count must follow the new length before setHeights, as a flight climbs by its
    // treads.
    s->setTreads();
    c->movePropCall(s, top ? 1 : 0, v);
    c->setHeights();
  }
  void shiftAcross() {
    auto fl = flights();
    if (fl.empty()) return;
    stairSection* s = fl[pick(static_cast<int>(fl.size()))];
    vector v = n;
    v.length = rnd(1, 6);
    s->moveObject(v);
    s->setTreads();
    // The flight has moved itself; the two calls pass the same move down the chain (0) and up it
    // (1).
    s->stair->movePropCall(s, 0, v);
    s->stair->movePropCall(s, 1, v);
    s->stair->setHeights();
  }
  void mirror() {
    if (!f.stairCount()) return;
    auto* s = static_cast<stairCase*>(f.p.stairList.at(pick(f.stairCount())));
    const location a = at(0, rnd(-50, 50));
    s->reflect(pvector(a, vector(u.x, u.y, 10, u.angle)));
    // Mirroring twice in one line brings the staircase back to its place, so it stays within the
    // grid.
    s->reflect(pvector(a, vector(u.x, u.y, 10, u.angle)));
    s->setHeights();
  }

  void run(int count) {
    for (int i = 0; i < count; ++i) {
      switch (pick(8)) {
        case 0: case 1: newFlight(); break;
        case 2: case 3: tryLanding(); break;
        case 4: deletePart(); break;
        case 5: dragEnd(); break;
        case 6: shiftAcross(); break;
        default: mirror(); break;
      }
      ++steps;
      // The assertion below leaves only run, so the caller has to look for a fatal failure itself.
      const std::string faults = f.stairFaultsNow();
      ASSERT_EQ(faults, "") << "step " << i;
    }
  }
};

}  // namespace

TEST(StairRandom, EveryDirectionEveryStepKeepsStaircasesSound) {
  int landings = 0, deleted = 0;
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    for (unsigned seed = 1; seed <= 4; ++seed) {
      // k stays below 97, so no two pairs of direction and seed share a generator seed.
      scenario s(code, seed * 97 + k);
      s.run(120);
      landings += s.landings;
      deleted += s.deleted;
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "direction " << k << " seed " << seed;
        return;
      }
    }
  }
  // There are 96 scenarios, so this asks for more than one landing each on average; otherwise the
  // run could pass without testing chains.
  EXPECT_GT(landings, 24 * 4) << "the scenario does join flights";
  EXPECT_GT(deleted, 24 * 4);
}
