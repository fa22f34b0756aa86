// The screen-grid index of the pair scan answers as the walk over every later entry does, while
// the list it follows is edited as the ordering edits it: entries replaced by pieces, pieces
// inserted, entries moved to the front of a position.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "view3d/pairsearch.h"
#include "view3d/surface.h"

namespace {

// Screen boxes and depth spans only: that is all the search reads of a surface.
struct boxList {
  std::vector<surface*> d;
  std::vector<surface*> made;
  std::mt19937 rng;

  explicit boxList(unsigned seed) : rng(seed) {}
  ~boxList() {
    for (surface* s : made) freeSurf(s);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // Mostly small boxes, some long thin ones and now and then one over most of the screen.
  surface* box() {
    surface* s = newSurf(3, false);
    made.push_back(s);
    const int kind = pick(0, 9);
    const int w = kind == 0 ? pick(2000, 6000) : kind < 3 ? pick(1, 1500) : pick(0, 300);
    const int h = kind == 0 ? pick(2000, 6000) : kind < 3 ? pick(0, 40) : pick(0, 300);
    const int x = pick(-3000, 3000), y = pick(-3000, 3000), z = pick(-2000, 2000), dz = pick(0, kind ? 400 : 3000);
    s->devMin[0] = static_cast<int16>(x), s->devMax[0] = static_cast<int16>(x + w);
    s->devMin[1] = static_cast<int16>(y), s->devMax[1] = static_cast<int16>(y + h);
    s->devMin[2] = static_cast<int16>(z), s->devMax[2] = static_cast<int16>(z + dz);
    return s;
  }
};

// Where the index and the walk part for the scan of position i, from every position the scan
// reaches, with the furthest position moved anywhere from i to the end.
std::string compare(boxList& l, pairIndex& index, int i, int m) {
  const int n = static_cast<int>(l.d.size());
  for (int round = 0; round < 3; ++round) {
    const int furthest = round == 0 ? i : l.pick(i, n);
    for (int j = i + 1; j < n;) {
      const int want = nextPairByWalk(l.d, i, j, furthest, m), got = index.next(i, j, furthest);
      if (want != got) {
        std::ostringstream bad;
        bad << "position " << i << " from " << j << " furthest " << furthest << ": walk " << want << ", index " << got;
        return bad.str();
      }
      if (got < 0) break;
      j = got + 1;
    }
  }
  return "";
}

// The scan moves forward through the list while entries at or after it are replaced, pieces are
// inserted and entries move to the front of a position, as the ordering does.
TEST(PairSearch, TheIndexAnswersAsTheWalkWhileTheListIsEdited) {
  for (const int m : {1, 0, 5, -3}) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "m " << m << " seed " << seed);
      boxList l(seed);
      for (int k = 0; k < 120; ++k) l.d.push_back(l.box());
      // Sorted by nearest depth, as the ordering starts.
      std::sort(l.d.begin(), l.d.end(), [](const surface* a, const surface* b) { return a->devMin[2] < b->devMin[2]; });
      pairIndex index(l.d, m);
      ASSERT_EQ(index.check(), "");
      for (int i = 0, step = 0; i + 1 < static_cast<int>(l.d.size()); ++step) {
        const int n = static_cast<int>(l.d.size());
        const int what = l.pick(0, 4), p = l.pick(i, n - 1);
        if (what == 0) {
          l.d[static_cast<std::size_t>(p)] = l.box();
          index.replaced(p);
        } else if (what == 1) {
          l.d.insert(l.d.begin() + p, l.box());
          index.inserted(p);
        } else if (what == 2 && p + 1 < n) {
          const int j = l.pick(p + 1, n - 1);
          std::rotate(l.d.begin() + p, l.d.begin() + j, l.d.begin() + j + 1);
          index.movedToFront(p, j);
        } else {
          ++i;
        }
        ASSERT_EQ(index.check(), "") << "step " << step << " kind " << what;
        ASSERT_EQ(compare(l, index, i, m), "") << "step " << step << " kind " << what;
      }
    }
  }
}

}  // namespace
