#pragma once
// Vertical faces made from plan polylines: a polyline extruded between two heights, a face with a
// rectangular hole in one of its segments, and the masonry fireplace built from both.
#include "geometry/location.h"

class firePlaceO;
class firePlaceC;

// The n - 1 vertical quads along p from z1 to z2, a closing quad when closed is non-zero, and
// level caps at z1 (caps & 0x1) and z2 (caps & 0x2). Each surface made takes owner, part and the
// next entry of subIndices (may be null: sub-index 0); a refused surface uses up no entry.
void polyVertSurface(const location* p, int n, float z1, float z2, int closed, int caps, int owner, int part,
                     const unsigned char* subIndices, int reverse);
// A vertical face along the n points p from zBottom to zTop with a rectangular hole from
// holeBottom to holeTop in the segment from p[k] to p[k + 1].
void vertSurface(const location* p, int n, int zTop, int zBottom, int k, int holeTop, int holeBottom, int owner,
                 int part, int subIndex);
// One fireplace into buildPlan3D: exactly one of the two is given.
void firePlace3D(firePlaceO* inWall, firePlaceC* freeStanding);
