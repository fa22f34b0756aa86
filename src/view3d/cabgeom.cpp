/*
 * Derives a cabinet's plan corners and ring heights, then combines them in cabSetRings into six
 * closed rings that share one outline. cabSideAt and cabRingPoint must keep the same corner order.
 */
#include "view3d/cabgeom.h"

#include <algorithm>

#include "view3d/walllines.h"

double toeDepth = 3.0;
double counterThick = 1.5;
double counterOver = 1.0;

cabStruct::cabStruct() {
  std::fill(std::begin(topClip), std::end(topClip), 10000.0f);
  std::fill(std::begin(bottomClip), std::end(bottomClip), -10000.0f);
  std::fill(std::begin(cornerEdges), std::end(cornerEdges), int16(7));
  // Negative ranges fail makeTop3D's tests for an uncovered stretch, so a side counts as wholly
  // covered until a range is set.
  for (auto& r : coverRange) r[0] = r[1] = -1000.0;
}

int cabRingCount(const cabinet& c) {
  if (!c.isCorner()) return 4;
  return c.type == 2 ? 5 : 6;
}

int cabSideAt(int k) {
  static constexpr int side[cabMaxRing] = {1, 2, 0, 3, 4, 5};
  // Wraps at 6 whatever the cabinet's own ring count, so k must stay below that count.
  return side[((k % cabMaxRing) + cabMaxRing) % cabMaxRing];
}

location cabRingPoint(const cabinet& c, int k) {
  const int n = cabRingCount(c);
  k = ((k % n) + n) % n;
  switch (k) {
    case 0: return c.getSide(1).getLoc(startEnd);
    case 1: return c.getSide(2).getLoc(startEnd);
    case 2: return c.getSide(0).getLoc(startEnd);
    case 3: return c.getSide(3).getLoc(startEnd);
    case 4: return c.getSide(3).getLoc(endEnd);
    default: {
      // The inner corner of the L: the leg's depth back from the back line, the leg's width in
      // from the end at side 0.
      const double d = c.cornerSize;
      // Measured from the middle of the back: a width of 36 and a cornerSize of 24 give 18 - 24 =
      // -6, a point 6 in past the middle line and 24 in from side 0.
      vector along = c.unitVector(), left = c.unitVectLeft();
      along.setlength(d);
      left.setlength(c.width / 2.0 - d);
      return c.getLoc(startEnd) + along + left;
    }
  }
}

cabHeights cabRingHeights(const cabinet& c) {
  const double base = gBase;
  const double t = c.topHeight / 16.0 + base, b = c.bottomHeight / 16.0;
  cabHeights h{};
  h.toeBottom = base;
  h.toeTop = base + toeHeight;
  h.boxBottom = std::max(b, toeHeight) + base;
  // For type 0 a topHeight of 576 and a counterThick of 1.5 put the box top at 34.5 in and the
  // counter top at 36. Types other than 0 and 3 get a counter of no height.
  h.boxTop = c.type == 0 ? t - counterThick : c.type == 3 ? t - 0.75 : t;
  h.counterBottom = h.boxTop;
  h.counterTop = t;
  return h;
}

void cabSetRings(const cabinet& c, cabStruct& cs) {
  for (int s = 0; s < 4; ++s) cs.sides[s] = c.getSide(s);
  const cabHeights h = cabRingHeights(c);
  const int n = cabRingCount(c);
  // Point n wraps to point 0 and closes the ring. It is a copy, so code that later moves point 0
  // must move point n too.
  for (int k = 0; k <= n; ++k) {
    const location p = cabRingPoint(c, k);
    cs.toeBottom[k] = location3(p, float(h.toeBottom));
    cs.toeTop[k] = location3(p, float(h.toeTop));
    cs.boxBottom[k] = location3(p, float(h.boxBottom));
    cs.boxTop[k] = location3(p, float(h.boxTop));
    cs.counterBottom[k] = location3(p, float(h.counterBottom));
    cs.counterTop[k] = location3(p, float(h.counterTop));
  }
  cs.topClip[n] = cs.topClip[0];
  cs.bottomClip[n] = cs.bottomClip[0];
  cs.cornerEdges[n] = cs.cornerEdges[0];
}
