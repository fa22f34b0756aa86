#pragma once
// The pair scan of the depth order tests the entry at a position against the later entries that
// are not wholly nearer and whose screen boxes meet its own, and stops at the first entry past
// the furthest position moved so far that is wholly nearer. Once a move has reached near the end
// of the list, a walk over the entries in between costs the whole list for every position. The
// walk here passes whole runs of entries that hold nothing to find by a box kept for each run
// (in a list in depth order a run lies in a band across the screen), and the index finds the
// same entries in the same order from a grid of screen cells.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/wintypes.h"

struct surface;

// b lies wholly nearer than a, by more than the depth tolerance m. For surfaces and for the
// index's copies of their device boxes alike.
template <class A, class B>
bool whollyNearer(const A* a, const B* b, int m) {
  return a->devMax[2] - m < b->devMin[2];
}
// The screen boxes of a and b meet, each side taken in by m.
template <class A, class B>
bool screenBoxesMeet(const A* a, const B* b, int m) {
  return !(a->devMax[0] - m < b->devMin[0] || b->devMax[0] - m < a->devMin[0] || a->devMax[1] - m < b->devMin[1] ||
           b->devMax[1] - m < a->devMin[1]);
}

// A surface's device box, kept apart from the surface where boxes are read one after another.
struct screenBox {
  int16 devMax[3];
  int16 devMin[3];
};
screenBox screenBoxOf(const surface* s);

// A surface's model box, kept apart from the surface where boxes are read one after another.
struct modelBox {
  int16 min[3], max[3];
};
modelBox modelBoxOf(const surface* s);

// Bounds on the model box of a later entry, outside which the box order of the ordering would
// find the entry scanned wholly behind it or the two apart, so that the entry is passed over:
// an entry is kept when its least model coordinate on every axis is at most minAtMost and its
// greatest at least maxAtLeast. The bounds keep every entry the box order could keep and may
// keep more. The defaults keep every entry.
struct modelBounds {
  int16 minAtMost[3] = {INT16_MAX, INT16_MAX, INT16_MAX};
  int16 maxAtLeast[3] = {INT16_MIN, INT16_MIN, INT16_MIN};
  bool keeps(const modelBox& b) const {
    return (b.min[0] <= minAtMost[0]) & (b.min[1] <= minAtMost[1]) & (b.min[2] <= minAtMost[2]) &
           (b.max[0] >= maxAtLeast[0]) & (b.max[1] >= maxAtLeast[1]) & (b.max[2] >= maxAtLeast[2]);
  }
  bool operator==(const modelBounds&) const = default;
};

// The next position from j on that the scan of position i tests, or -1 when the scan ends:
// found by walking every entry of a list of surfaces. walked, when given, counts the entries
// walked.
template <class S>
int nextPairByWalk(const std::vector<S*>& d, int i, int j, int furthest, int m, long* walked = nullptr) {
  const S* a = d[static_cast<std::size_t>(i)];
  const int from = j, n = static_cast<int>(d.size());
  int found = -1;
  for (; j < n; ++j) {
    const S* b = d[static_cast<std::size_t>(j)];
    if (whollyNearer(a, b, m)) {
      if (j > furthest) break;
      continue;
    }
    if (screenBoxesMeet(a, b, m)) {
      found = j;
      break;
    }
  }
  if (walked) *walked += j - from + 1;
  return found;
}

// A list of surfaces with their device boxes by column, in the order of the list, for a walk
// that reads a run of entries at a time. What a change of the list moves is the columns and an
// id per entry; the surfaces stay where they are, by id. The columns hold the list from the
// first position that may still change (the front) to the end, with room before the front: a
// move or an insertion shifts the entries on whichever side of it is shorter, those after it
// up or those from the front down, into the room. Entries before the front keep only their ids.
// The columns are cut into runs of kRun places; each run keeps a box that holds the boxes of its
// entries and the range of their nearest depths, so that a run with nothing to find is passed
// whole. A shift moves entries across the runs between; a run takes in the entry that came to it
// and keeps what it had, so its box may grow wider than its entries need, until it is measured
// again.
struct boxColumns {
  static constexpr int kRun = 64;
  using runBits = std::conditional_t<(kRun > 32), std::uint64_t, std::uint32_t>;  // one bit a place
  explicit boxColumns(int room = 1024);

  // By place: the columns, and in the room and before the front what was there.
  std::vector<int16> xMin, xMax, yMin, yMax, zMin;  // the nearest depth; the farthest is read off the surface
  std::vector<std::uint16_t> id;
  std::vector<surface*> surfaces;  // by id: the ids of a list of at most 65,536 entries fit
  std::vector<modelBox> models;    // by id
  // The runs' boxes by column: the least xMin and greatest xMax of the run's entries, and so for
  // y, and the least and the greatest of their nearest depths; kRunPad more after the last run
  // hold a box that no scan passes, so that the runs can be read eight at a time.
  static constexpr int kRunPad = 8;
  std::vector<int16> runXMin, runXMax, runYMin, runYMax, runZMinLo, runZMinHi;
  std::vector<int> taken;  // entries taken in since the run was last measured
  int runCount() const { return static_cast<int>(taken.size()); }

  int size() const { return n_; }
  // The place of position p, at or after the front; the place after the last entry.
  int place(int p) const { return p + base_; }
  int end() const { return n_ + base_; }
  surface* at(int p) const {
    return surfaces[p < front_ ? done_[static_cast<std::size_t>(p)] : id[static_cast<std::size_t>(p + base_)]];
  }
  void push(surface* s) { insert(size(), s); }
  // No change from now on touches a position before p.
  void freeze(int p);
  void set(int p, surface* s);
  void insert(int p, surface* s);
  // The entry at j goes to i (i < j) and those from i to j - 1 move up one.
  void moveToFront(int i, int j);

  // Empty when the list is d, the columns hold the boxes of its surfaces from the front on and
  // every run's box holds its entries; else the first fault.
  std::string check(const std::vector<surface*>& d) const;

  // Which entries of one run end the search of one scan (bit k for the run's entry k), as the
  // walk last found them: the scans go on from the entry after the one found, often in the same
  // run. Any change of the columns makes it stale, and so does another scan.
  struct runEnds {
    long version = -1, scan = -1;
    int furthest = 0, run = 0;
    runBits ending = 0;
  };
  mutable runEnds lastRun;
  mutable long scans = 0;  // the scans made of the columns, each known by its number
  long version = 0;

 private:
  void store(int q, const surface* s);  // into place q
  // The run of place q takes in the box of the entry at q, and each later run that starts at or
  // before last the box of its first entry.
  void takeIn(int q, int last);
  // The run of place q takes in the box of the entry at q, and each of the runs - 1 runs after
  // it the box of the entry kRun places after the one before.
  void takeInEvery(int q, int runs);
  // After the places from first to last moved down one, each run that ends from first - 1 to
  // last - 1 takes in the box of its last entry.
  void takeInDown(int first, int last);
  void measure(int run);
  void grow(int places);             // columns and runs for at least that many places
  void shiftUp(int from, int to);    // the places from from to to - 1 up one
  void shiftDown(int from, int to);  // the places from from to to - 1 down one
  int base_;                         // the place of position 0, were it kept
  int n_ = 0, front_ = 0;
  std::vector<std::uint16_t> done_;  // the ids before the front
};

// The walk by runs of the scan of one position, which answers what nextPairByWalk answers for
// the boxes of the columns, passing over the entries that the model bounds pass over as well.
// What it reads of the entry scanned is read once, when it is made:
// it holds while the columns stay as they are (their version).
class runScan {
 public:
  runScan(const boxColumns& c, int i, int m, const modelBounds& kept = modelBounds{});
  // The next position from j on to test, or -1 when the scan ends. cost, when given, counts the
  // work in entries tested one by one.
  int next(int j, int furthest, long* cost = nullptr) const;
  bool holds(int i, long version) const { return i_ == i && version_ == version; }

 private:
  const boxColumns& c_;
  int i_;
  long version_, serial_;
  // b is wholly nearer than the entry scanned when its nearest depth is above nearer; its
  // screen box meets when its xMin is at most x1, its xMax at least x0, and so for y.
  int nearer_, x0_, x1_, y0_, y1_;
  // The same bounds, eight of each, for the test of a run column by column; only when they
  // fit in 16 bits (a tolerance far larger than any box leaves them to the test of one entry
  // at a time).
  bool columnwise_;
  alignas(16) int16 wide_[5][8];
  modelBounds kept_;
  int passRuns(int run, int furthest) const;
};

// How many entries the walk by runs tests with one instruction at most: 0 as many as the
// processor can; 1 one at a time; 8 or 16. For tests, which hold every width to the others.
extern int pairSearchLanes;

// What nextPairByWalk answers for the boxes of the columns, a run at a time, passing over the
// entries that the model bounds pass over as well.
int nextPairByRuns(const boxColumns& c, int i, int j, int furthest, int m, long* cost = nullptr,
                   const modelBounds& kept = modelBounds{});

// The same answers from an index that the owner of the list keeps in step with every change of
// it. The scans go forward as the ordering's do: once position i has been asked about, the
// entries before i neither change nor move. The list must outlive the index.
class pairIndex {
 public:
  pairIndex(const std::vector<surface*>& list, int m);

  // After d[p] was given another surface.
  void replaced(int p);
  // After an entry was inserted at p.
  void inserted(int p);
  // After the entry at j moved to i (i < j) and those from i to j - 1 moved up one.
  void movedToFront(int i, int j);

  int next(int i, int j, int furthest);

  // Empty when the index agrees with the list: each position's surface known at that position
  // with its box, in every cell its screen box meets; else the first fault.
  std::string check();

 private:
  struct cellRange {
    int x0, x1, y0, y1;
  };
  using deviceBox = screenBox;
  const deviceBox* boxAt(int p) const { return &box_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(p)])]; }
  cellRange cellsOf(int xMin, int xMax, int yMin, int yMax) const;
  cellRange spanOf(const deviceBox* s) const;
  template <class F>
  void forEachMeeting(const deviceBox* s, F&& f);
  int add(surface* s, int p, bool joinPartners);
  void gather(int i);

  const std::vector<surface*>& d_;
  const int m_;
  // Every surface the list held since the index was made, by id; a gone one has position -1.
  std::vector<surface*> surf_;
  std::vector<deviceBox> box_;
  std::vector<int> pos_;
  std::vector<int> idAt_;  // the id at each position
  // The screen grid: the ids whose screen box meets each cell, each with its box and the first
  // cell of its box (where a look-up over several cells takes it, and nowhere else).
  struct cellEntry {
    int id;
    int16 col, row;
    deviceBox box;
  };
  int x0_ = 0, y0_ = 0, cellW_ = 1, cellH_ = 1, cols_ = 1, rows_ = 1;
  std::vector<std::vector<cellEntry>> cells_;
  // Per id, once asked for: the ids whose screen boxes meet its own and that are not wholly
  // nearer. Boxes stay as they are while the list is ordered; pieces made later join the lists
  // they belong to, and ids that fell behind the scan leave them.
  std::vector<std::vector<int>> partners_;
  std::vector<char> partnersKnown_;
  // The positions the scan of position i tests while the list stays as it is, ascending, and
  // the first not yet passed.
  std::vector<int> found_;
  std::size_t foundNext_ = 0;
  int foundAt_ = -1, foundFrom_ = 0;
  bool foundValid_ = false;
};
