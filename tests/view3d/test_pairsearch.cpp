// The screen-grid index of the pair scan and the walk a run of entries at a time answer as the
// walk over every later entry does, while the list they follow is edited as the ordering edits
// it: entries replaced by pieces, pieces inserted, entries moved to the front of a position.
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

  // Depth that follows the height on the screen, as in a view from above, so that the runs of a
  // list in depth order lie in bands across the screen.
  bool layered = false;

  explicit boxList(unsigned seed) : rng(seed), layered(seed % 2 == 0) {}
  ~boxList() {
    for (surface* s : made) freeSurf(s);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  surface* box(int x0, int x1, int y0, int y1, int z0, int z1) {
    surface* s = newSurf(3, false);
    made.push_back(s);
    s->devMin[0] = static_cast<int16>(x0), s->devMax[0] = static_cast<int16>(x1);
    s->devMin[1] = static_cast<int16>(y0), s->devMax[1] = static_cast<int16>(y1);
    s->devMin[2] = static_cast<int16>(z0), s->devMax[2] = static_cast<int16>(z1);
    return s;
  }
  // Mostly small boxes, some long thin ones and now and then one over most of the screen.
  surface* box() {
    surface* s = newSurf(3, false);
    made.push_back(s);
    const int kind = pick(0, 9);
    const int w = kind == 0 ? pick(2000, 6000) : kind < 3 ? pick(1, 1500) : pick(0, 300);
    const int h = kind == 0 ? pick(2000, 6000) : kind < 3 ? pick(0, 40) : pick(0, 300);
    const int x = pick(-3000, 3000), y = pick(-3000, 3000), dz = pick(0, kind ? 400 : 3000);
    const int z = layered ? y / 2 + pick(-200, 200) : pick(-2000, 2000);
    s->devMin[0] = static_cast<int16>(x), s->devMax[0] = static_cast<int16>(x + w);
    s->devMin[1] = static_cast<int16>(y), s->devMax[1] = static_cast<int16>(y + h);
    s->devMin[2] = static_cast<int16>(z), s->devMax[2] = static_cast<int16>(z + dz);
    return s;
  }
};

// Where the index or the walk by runs and the walk over every entry part for the scan of
// position i, from every position the scan reaches, with the furthest position moved anywhere
// from i to the end; the walk by runs is also asked from a position picked at random, by the
// same scan (which goes on from what it found in a run before) and by a new one.
std::string compare(boxList& l, pairIndex& index, const boxColumns& columns, int i, int m) {
  const int n = static_cast<int>(l.d.size());
  for (int round = 0; round < 4; ++round) {
    const int furthest = round == 0 ? i : l.pick(i, n);
    const runScan scan(columns, i, m);
    for (int j = i + 1; j < n;) {
      const int want = nextPairByWalk(l.d, i, j, furthest, m);
      const int got = index.next(i, j, furthest), runs = scan.next(j, furthest);
      const int from = l.pick(j, n), wantFrom = nextPairByWalk(l.d, i, from, furthest, m);
      const int runsFrom = round % 2 ? scan.next(from, furthest) : nextPairByRuns(columns, i, from, furthest, m);
      if (want != got || want != runs || wantFrom != runsFrom) {
        std::ostringstream bad;
        bad << "position " << i << " from " << j << " furthest " << furthest << ": walk " << want << ", index "
            << got << ", runs " << runs << "; from " << from << ": walk " << wantFrom << ", runs " << runsFrom;
        return bad.str();
      }
      if (got < 0) break;
      j = got + 1;
    }
  }
  return "";
}

// The scan moves forward through the list while entries at or after it are replaced, pieces are
// inserted and entries move to the front of a position, most often the scan's own, as the
// ordering does; the index, the columns and the scans are checked every compareEvery steps.
void editAndCompare(unsigned seed, int m, int entries, int room, int compareEvery) {
  boxList l(seed);
  for (int k = 0; k < entries; ++k) l.d.push_back(l.box());
  // Sorted by nearest depth, as the ordering starts; every third list left as it came, so that
  // entries wholly nearer lie between others all along it.
  if (seed % 3)
    std::sort(l.d.begin(), l.d.end(), [](const surface* a, const surface* b) { return a->devMin[2] < b->devMin[2]; });
  pairIndex index(l.d, m);
  boxColumns columns(room);
  for (surface* s : l.d) columns.push(s);
  ASSERT_EQ(index.check(), "");
  ASSERT_EQ(columns.check(l.d), "");
  for (int i = 0, step = 0; i + 1 < static_cast<int>(l.d.size()); ++step) {
    const int n = static_cast<int>(l.d.size());
    const int what = l.pick(0, 4), p = l.pick(0, 1) ? i : l.pick(i, n - 1);
    if (what == 0) {
      l.d[static_cast<std::size_t>(p)] = l.box();
      index.replaced(p);
      columns.set(p, l.d[static_cast<std::size_t>(p)]);
    } else if (what == 1) {
      l.d.insert(l.d.begin() + p, l.box());
      index.inserted(p);
      columns.insert(p, l.d[static_cast<std::size_t>(p)]);
    } else if (what == 2 && p + 1 < n) {
      const int j = l.pick(p + 1, n - 1);
      std::rotate(l.d.begin() + p, l.d.begin() + j, l.d.begin() + j + 1);
      index.movedToFront(p, j);
      columns.moveToFront(p, j);
    } else {
      columns.freeze(++i);
    }
    if (step % compareEvery) continue;
    ASSERT_EQ(index.check(), "") << "step " << step << " kind " << what;
    ASSERT_EQ(columns.check(l.d), "") << "step " << step << " kind " << what;
    ASSERT_EQ(compare(l, index, columns, i, m), "") << "step " << step << " kind " << what;
  }
  ASSERT_EQ(columns.check(l.d), "");
}

// The width of the walk's tests for one test, and the processor's own after it.
struct lanes {
  explicit lanes(int n) { pairSearchLanes = n; }
  ~lanes() { pairSearchLanes = 0; }
};
constexpr int kLanes[] = {0, 8, 1};  // as many as the processor can, eight, one

TEST(PairSearch, TheIndexAndTheWalkByRunsAnswerAsTheWalkWhileTheListIsEdited) {
  // The last tolerance takes the bounds of the walk by runs past 16 bits. The columns keep room
  // for many shifts down, for a few, or for none; the walk tests runs as wide as the processor
  // can, eight entries at a time, or one.
  for (const int m : {1, 0, 5, -3, 30000})
    for (unsigned seed = 1; seed <= 12; ++seed) {
      const int room = seed / 3 % 3 == 0 ? 1024 : seed / 3 % 3 == 1 ? 3 : 0;
      const lanes width(kLanes[seed / 2 % 3]);
      SCOPED_TRACE(testing::Message() << "m " << m << " seed " << seed << " room " << room << " lanes "
                                      << pairSearchLanes);
      editAndCompare(seed, m, 150, room, 1);
    }
}

// Lists of many runs, which the walk passes eight at a time.
TEST(PairSearch, TheWalkByRunsAnswersAsTheWalkOnLongLists) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const lanes width(kLanes[seed % 3]);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " lanes " << pairSearchLanes);
    editAndCompare(seed, 1, 1600, seed % 2 ? 1024 : 5, 97);
  }
}

// Past the furthest move the first wholly nearer entry ends the scan, also where it lies in a run
// whose boxes all miss the entry scanned and a box that meets it comes in a later run.
TEST(PairSearch, AWhollyNearerEntryInARunOfMissesEndsTheScanPastTheFurthestMove) {
  boxList l(1);
  const int run = boxColumns::kRun;
  l.d.push_back(l.box(0, 100, 0, 100, 0, 50));  // the entry scanned
  for (int k = 1; k < 3 * run; ++k) l.d.push_back(l.box(1000, 1100, 1000, 1100, 10, 20));  // misses it
  l.d[static_cast<std::size_t>(run + 5)] = l.box(1000, 1100, 1000, 1100, 60, 70);          // wholly nearer
  l.d[static_cast<std::size_t>(2 * run + 3)] = l.box(50, 150, 50, 150, 10, 20);            // meets it
  boxColumns columns;
  for (surface* s : l.d) columns.push(s);
  for (const int furthest : {0, run - 1, run + 4, run + 5}) {
    SCOPED_TRACE(furthest);
    EXPECT_EQ(nextPairByWalk(l.d, 0, 1, furthest, 1), furthest < run + 5 ? -1 : 2 * run + 3);
    EXPECT_EQ(nextPairByRuns(columns, 0, 1, furthest, 1), nextPairByWalk(l.d, 0, 1, furthest, 1));
  }
}

}  // namespace
