// The wall grid answers the same walls in the same order as a walk over the whole wall list, on
// random plans edited by strokes and by plain writes to walls, at every step.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plan/planalloc.h"
#include "plan/wallindex.h"
#include "planfixture.h"
#include "wallscan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using wallScan::compare;

wall* wallAt(plan& p, int i) { return static_cast<wall*>(p.wallList.at(i)); }

// Random strokes, with plain writes that move, stretch or delete walls between them; the grid is
// brought in step by sync alone and compared after every step.
void randomPlan(unsigned seed) {
  planFixture f;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> cell(0, 20), dir(0, 23), len(1, 10), what(0, 9);
  std::uniform_real_distribution<double> shift(-30, 30);
  for (int step = 0; step < 80; ++step) {
    const int n = f.p.wallList.numNodes();
    const int k = what(rng);
    if (n > 0 && k == 0) {
      // A wall taken by plain writes to somewhere else entirely.
      wall* w = wallAt(f.p, std::uniform_int_distribution<int>(0, n - 1)(rng));
      w->setlocation(w->pGetx() + 10 * shift(rng), w->pGety() + 10 * shift(rng));
    } else if (n > 0 && k == 1) {
      wall* w = wallAt(f.p, std::uniform_int_distribution<int>(0, n - 1)(rng));
      const location s = w->getLoc(startEnd);
      w->setvector(s, location(s.x + shift(rng) * 4, s.y + shift(rng) * 4), 0);
    } else if (n > 0 && k == 2) {
      cHeapDelete(wallAt(f.p, std::uniform_int_distribution<int>(0, n - 1)(rng)));
    } else if (n > 1 && k == 3) {
      // A wall out of the middle of the list and back at its head, as an undo may leave it.
      wall* w = wallAt(f.p, std::uniform_int_distribution<int>(0, n - 1)(rng));
      f.p.wallList.pRem(w);
      f.p.wallList.pAddStart(w);
    } else {
      const int d = dir(rng), l = len(rng);
      const double a = d * kPi / 12, x = cell(rng) * 12.0, y = cell(rng) * 12.0;
      f.stroke(x, y, x + std::cos(a) * l * 12.0, y + std::sin(a) * l * 12.0);
    }
    f.p.wallGrid().sync(f.p);
    ASSERT_EQ(compare(f.p, rng, true), "") << "seed " << seed << " step " << step << " kind " << k;
  }
}

TEST(WallIndex, AnswersAsTheFullScanOnRandomPlans) {
  for (unsigned seed = 1; seed <= 30; ++seed) randomPlan(seed);
}

// A change confined to an area, taken in by refresh: walls made at the head of the list, walls
// moved within the area, walls deleted; the order must still be the list's.
TEST(WallIndex, RefreshTakesInChangesWithinTheArea) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    planFixture f;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cell(0, 20), dir(0, 23), len(1, 6);
    for (int i = 0; i < 40; ++i) {
      const double a = dir(rng) * kPi / 12, x = cell(rng) * 12.0, y = cell(rng) * 12.0, l = len(rng) * 12.0;
      f.stroke(x, y, x + std::cos(a) * l, y + std::sin(a) * l);
    }
    wallIndex& g = f.p.wallGrid();
    g.sync(f.p);
    const wallIndex::box area{60, 60, 180, 180};
    for (int step = 0; step < 20; ++step) {
      std::vector<wallIndex::hit> inside;
      g.query(area, inside);
      std::uniform_int_distribution<int> what(0, 2);
      const int k = what(rng);
      if (k == 0 || inside.empty()) {
        cHeapNew(new wall(pvector(location(70.0 + step, 80.0), location(150.0, 90.0 + step), 0), nullptr, nullptr, 4.0),
                 56);
      } else {
        wall* w = inside[std::uniform_int_distribution<std::size_t>(0, inside.size() - 1)(rng)].w;
        if (k == 1)
          w->setvector(location(100, 100), location(120 + step, 170), 0);
        else
          cHeapDelete(w);
      }
      g.refresh(f.p, area);
      ASSERT_EQ(compare(f.p, rng, false), "") << "seed " << seed << " step " << step;
    }
  }
}

}  // namespace
