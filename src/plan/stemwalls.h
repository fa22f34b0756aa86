#pragma once
// Stem walls between a garage or slab and the crawl space of the rest of the house, and the
// walker over a wall's vertices in order along it.
#include "geometry/location.h"
#include "platform/wintypes.h"

class vertex;
class wall;
struct roomentry;
class opening;

// One stretch of a face between vertices and openings, for placing piers.
struct pierSpan {
  float spanFrom = 0.0f;
  float spanTo = 0.0f;
  opening* spanOpening = nullptr;  // the opening that ends the span; null when a vertex does
};

// One stretch of a room face, by what lies across the wall: distances along the wall in the
// face's walking direction.
struct oppositeEntry {
  int16 entryIndex = 0;
  roomentry* opposite = nullptr;  // null: nothing across
  double fromAlong = 0.0;
  double toAlong = 0.0;
};

// The first and last wall laid for one run of stem walls.
struct stemChain {
  wall* first = nullptr;
  wall* last = nullptr;
};

// The chains of one derivation; at most kMaxChains are kept, the rest are reported.
constexpr int kMaxChains = 40;
constexpr int kMaxOpposites = 40;
extern stemChain gStemChains[kMaxChains];
extern int gStemChainCount;

// The vertices of a wall in order along it: from the start 0, 2, 3, ..., n-1, 1; from the end
// 1, n-1, ..., 2, 0.
class vertexScan {
 public:
  vertexScan(wall* w, whichEnd from);
  vertex* next();

  wall* scanWall = nullptr;
  int16 numVerts = 0;
  int16 fromEnd = 0;
  int16 current = -1;
  int16 done = 0;
};
