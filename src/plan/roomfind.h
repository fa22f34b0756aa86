#pragma once
// Walking a wall's vertices in order, and the checks of the room finder.
#include "geometry/location.h"
#include "platform/wintypes.h"

class plan;
class vertex;
class wall;

// Walks a wall's vertices in geometric order from either end: from the start 0, 2, 3, ..., n-1, 1.
class vlistScan {
 public:
  vlistScan(wall* w, whichEnd from, int startIndex);
  // The vertex at the cursor, then advances; null once finished.
  vertex* next();
  int index() const { return current; }

  wall* scanWall = nullptr;
  int16 fromEnd = 0;
  int16 numVerts = 0;
  int16 current = -1;
};

// Orders two vertex indexes of a wall from its start (index 1, the end, last).
int cmpVno(int a, int b);

// Checks that every entry of every wall's chains belongs to its room; reports, repairs nothing.
void analyze(plan* p);

// Most faces one ring may have; an outline above outlineWarn faces is reported.
constexpr int maxRingEntries = 80;
constexpr int outlineWarn = 60;
