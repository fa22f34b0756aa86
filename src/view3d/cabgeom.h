#pragma once
// The plan geometry every cabinet builder of the 3D model shares, and the working record of one
// cabinet build: its side lines, its six rings of corner points and what stands against it.
#include "cabinets/cabinet.h"
#include "geometry/location3.h"

class plan3D;

extern double toeHeight;     // inches; owned by the cabinet sizes
extern double toeDepth;      // inches the toe kick stands back from the box face
extern double counterThick;  // inches; set from the plan's cabinet defaults at each build
extern double counterOver;   // inches of counter overhang; the same

// Corner points of the plan per ring: 4 for a plain box, 6 for a corner-leg cabinet, 5 for a
// corner-leg wall cabinet, whose leg closes with a diagonal front. Each ring holds one more,
// repeating its first point.
inline constexpr int cabMaxRing = 6;

struct cabStruct {
  pvector sides[4];
  location3 toeBottom[cabMaxRing + 1];
  location3 toeTop[cabMaxRing + 1];
  location3 boxBottom[cabMaxRing + 1];
  location3 boxTop[cabMaxRing + 1];
  location3 counterBottom[cabMaxRing + 1];
  location3 counterTop[cabMaxRing + 1];
  float topClip[cabMaxRing + 1];
  float bottomClip[cabMaxRing + 1];
  lobject* links[4] = {};
  cabinet* partners[2] = {};
  double coverRange[4][2];
  int16 cornerEdges[cabMaxRing + 1];
  location workPoints[36];
  int16 workCount = 0;

  // Empty: every corner edge drawn, no clipping, no neighbour anywhere.
  cabStruct();
};

// The number of plan corners of the cabinet's rings.
int cabRingCount(const cabinet& c);
// Plan corner k (0 to cabRingCount - 1; k wraps) of the rings, before any toe recess or overhang.
location cabRingPoint(const cabinet& c, int k);
// The side that starts at ring point k: 1, 2, 0, 3, then 4 and 5 for the corner leg.
int cabSideAt(int k);

// Heights of the six rings, inches: toe bottom, toe top, box bottom, box top, counter bottom,
// counter top.
struct cabHeights {
  double toeBottom, toeTop, boxBottom, boxTop, counterBottom, counterTop;
};
cabHeights cabRingHeights(const cabinet& c);

// Sets the side lines and every ring to the cabinet's plain plan corners at the ring heights,
// each ring closed. The builders then move the corners for the toe recess, the overhang and the
// neighbours.
void cabSetRings(const cabinet& c, cabStruct& cs);
