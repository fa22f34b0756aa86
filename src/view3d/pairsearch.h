#pragma once
// The pair scan of the depth order tests the entry at a position against the later entries that
// are not wholly nearer and whose screen boxes meet its own, and stops at the first entry past
// the furthest position moved so far that is wholly nearer. Once a move has reached near the end
// of the list, a walk over the entries in between costs the whole list for every position; the
// index here finds the same entries in the same order from a grid of screen cells, and the stop
// from a tree of the nearest depths by position.
#include <string>
#include <vector>

struct surface;

// b lies wholly nearer than a, by more than the depth tolerance m.
bool whollyNearer(const surface* a, const surface* b, int m);
// The screen boxes of a and b meet, each side taken in by m.
bool screenBoxesMeet(const surface* a, const surface* b, int m);

// The next position from j on that the scan of position i tests, or -1 when the scan ends:
// found by walking every entry.
int nextPairByWalk(const std::vector<surface*>& d, int i, int j, int furthest, int m);

// The same answers from an index that the owner of the list keeps in step with every change of
// it. The list must outlive the index.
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

  // Empty when the index agrees with the list: each position's surface known at that position,
  // in every cell its screen box meets, its nearest depth in the tree; else the first fault.
  std::string check();

 private:
  struct cellRange {
    int x0, x1, y0, y1;
  };
  cellRange cellsOf(int xMin, int xMax, int yMin, int yMax) const;
  int add(surface* s, int p);
  void gather(int i);
  void markDepths(int lo, int hi);
  void settleDepths();
  int firstNearerFrom(int p, int depth);

  const std::vector<surface*>& d_;
  const int m_;
  // Every surface the list held since the index was made, by id; a gone one has position -1.
  std::vector<surface*> surf_;
  std::vector<int> pos_;
  std::vector<int> idAt_;  // the id at each position
  std::vector<unsigned> seen_;
  unsigned stamp_ = 0;
  // The screen grid: the ids whose screen box meets each cell.
  int x0_ = 0, y0_ = 0, cellW_ = 1, cellH_ = 1, cols_ = 1, rows_ = 1;
  std::vector<std::vector<int>> cells_;
  // A max-tree over the nearest depths (device z minimum) by position; positions lo to hi are
  // still to be brought in.
  int leaves_ = 1;
  std::vector<int> depth_;
  int dirtyLo_ = 0, dirtyHi_ = -1;
  // The positions the scan of position i tests while the list stays as it is, ascending.
  std::vector<int> found_;
  const surface* foundFor_ = nullptr;
  int foundAt_ = -1;
  bool foundValid_ = false;
};
