#pragma once
// Walking a wall's vertices in order, and the checks of the room finder.
#include <unordered_map>
#include <vector>

#include "geometry/location.h"
#include "platform/wintypes.h"

class plan;
class vertex;
class wall;

// The vertex lists of walls as arrays, kept while rooms are traced so that walking a long wall
// with many tee points costs the same at every vertex. Walls must not change while one is
// active. The first one made becomes the active cache; nested ones only join it.
class vertCache {
 public:
  vertCache();
  ~vertCache();
  vertCache(const vertCache&) = delete;
  vertCache& operator=(const vertCache&) = delete;

  // The wall's vertices in list order; null when no cache is active.
  static const std::vector<vertex*>* of(wall* w);
  // The index of v in w's vertex list, -1 when not there.
  static int indexOf(wall* w, const vertex* v);
  // The vertex at index i, null past the end.
  static vertex* at(wall* w, int i);

 private:
  std::unordered_map<wall*, std::vector<vertex*>> map_;
  bool owner_ = false;
  static vertCache* active_;
};

// Walks a wall's vertices in geometric order from either end: from the start 0, 2, 3, ..., n-1, 1.
class vlistScan {
 public:
  vlistScan(wall* w, whichEnd from, int startIndex);
  // The vertex at the cursor, then advances; null once finished.
  vertex* next();
  int index() const { return current; }
  // Moves the cursor on without fetching the vertex.
  void advance();

  wall* scanWall = nullptr;
  int16 fromEnd = 0;
  int16 numVerts = 0;
  int16 current = -1;
  int16 last = -1;  // index of the vertex the latest next returned

 private:
  const std::vector<vertex*>* verts_ = nullptr;  // from the active cache, when there is one
};

// Orders two vertex indexes of a wall from its start (index 1, the end, last).
int cmpVno(int a, int b);

// Checks that every entry of every wall's chains belongs to its room; reports, repairs nothing.
void analyze(plan* p);

// Most faces one ring may have; an outline above outlineWarn faces is reported.
constexpr int maxRingEntries = 80;
constexpr int outlineWarn = 60;
