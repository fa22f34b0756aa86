#pragma once
// Plane geometry of the plan: side-of-line tests, crossings, nearness along a segment, chords of
// circles and the rectangle tests of area selection. The member tests live with location and
// pvector; this header adds the shared tolerance and the rectangle helpers.
#include "geometry/pvector.h"

// The tolerance in inches of the side-of-line tests; the current plan sets it from its snap
// setting. It starts at the value a new plan gives it.
extern double snapdist;

// The four edges of r, clockwise on the plan, so that the inside lies on the right of each.
void frectToPvect(pvector* edges, const tagFRECT& r);
// 1 when p is on the right of, or on, each of the four edges made by frectToPvect.
int isInBox(const pvector* edges, const location& p);
