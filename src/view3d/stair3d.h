#pragma once
// Staircases in 3D: what the stair builders share. The builders themselves are members of the
// stair classes (cabinets/stairs.h) and live here in view3d:
//   stairCase::getStairEdges, stairSection::isParallel      the outline of the two sides
//   landing::makeLanding3D, landing::isParallel             a landing's slab, skirt and support walls
//   stepObj::makeStep3D, makeRiser, makeUnderWall           one tread with its riser and stringers
// The staircase driver sets the outline (wholeSide, wholeCount) and buildPlan3D around them.
#include "cabinets/stairs.h"

// Part codes of stair surfaces; the staircase's colour slot is the code less stairPartTread.
enum : int {
  stairPartTread = 52,     // tread and landing slabs
  stairPartRunner = 53,    // has a colour slot; nothing is built with it
  stairPartRiser = 54,     // risers, carriages, stringer sides, soffits, landing skirts
  stairPartSupport = 55,   // support walls under flights and landings
  stairPartRailing = 56,   // rails, and what takes stairPartRiser with exterior colours
  stairPartNewel = 57,     // landing posts
  stairPartBaluster = 58
};

// One record of a side's outline: a flight's side edge or a stretch of a landing edge, as a
// plain line. edgeNo: the flight's side (0 or 1), or the landing edge it lies on; partNo: the
// index in the staircase's parts of the flight or landing it belongs to.
class stairEdge : public pvEdge {
 public:
  int16 edgeNo = -1;
  int16 partNo = -1;

  stairEdge() = default;
  stairEdge(const pvector& line, int edge, int part)
      : pvEdge(line), edgeNo(static_cast<int16>(edge)), partNo(static_cast<int16>(part)) {}
};

// The outline of the staircase being built, per side (0, then 1): the records from
// stairCase::getStairEdges and their counts. Null outside the build of one staircase.
extern stairEdge* wholeSide[2];
extern int16 wholeCount[2];

// The style switches of a staircase, by what they stand for.
inline bool openUnderneath(const stairCase& s) { return s.style[0] != 0; }
inline bool openRisers(const stairCase& s) { return s.style[1] != 0; }
inline bool largeStringerBase(const stairCase& s) { return s.style[2] != 0; }
inline bool hasRailing(const stairCase& s) { return s.style[3] != 0; }
inline bool useExteriorColours(const stairCase& s) { return s.style[5] != 0; }

// The part code of risers, stringers and skirts: the railing's colour on an exterior staircase.
inline int riserPart(const stairCase& s) { return useExteriorColours(s) ? stairPartRailing : stairPartRiser; }
