#pragma once
// Exterior dimensions: rows of dimension lines round the outside of the house, one set per side
// direction of each building outline, made again from scratch each time they are asked for.
#include <cstdint>

#include "platform/wintypes.h"

class lobject;
class vertex;
class wall;

// One candidate of one side of an outline: a face (a room entry of the outline) or a wall that
// stands across the side beyond the faces.
struct ListTag {
  int16 dist = 0;      // minus the whole inches of its distance to the right of the side's reference line
  float start = 0.0f;  // along the reference line
  float end = 0.0f;
  void* tagItem = nullptr;
  uint8_t inGroup = 0;
  uint8_t wallEnd = 0;  // 0 a face; a wall: 1 its start, 2 its end lies farther out
};

using bootC = int;

// Candidates kept per side and marks per row; a row's two end marks may follow a full row.
constexpr int kSideCandidates = 100;
constexpr int kRowMarks = 96;
constexpr int kRowMarkSlots = kRowMarks + 2;

// The wall at v that stands across direction k and faces k; null when none.
wall* getPerp(vertex* v, int k);
