// Picking box and polygon shapes of the plan by point, and the snap grid for parallel lines.
#include <cmath>

#include "cabinets/box2.h"
#include "plan/plan.h"

// Finds the box with an outline side nearest to p, within 6 inches. The limit shrinks with each
// hit, and on a tie the later box in the list wins.
box2* plan::findBox(location& p) {
  box2* best = nullptr;
  double limit = 6.0;
  alistScan scan(stairParts);
  while (lobject* o = scan.next()) {
    auto* b = dynamic_cast<box2*>(o);
    // A polygon has no centre line of its own to measure from.
    if (!b || dynamic_cast<polyVector*>(b)) continue;
    const double hw = b->width / 2, hl = b->length / 2;
    const double s = b->DistToLoc(p);
    // Measured from the middle of the centre line, so that both ends can be tested with one
    // absolute value, as the two long sides are.
    const double a = b->distAlong(startEnd, p) - hl;
    const double e1 = std::fabs(std::fabs(s) - hw);
    if (e1 <= limit && std::fabs(a) <= hl) {
      best = b;
      limit = e1;
    }
    const double e2 = std::fabs(std::fabs(a) - hl);
    if (e2 <= limit && std::fabs(s) <= hw) {
      best = b;
      limit = e2;
    }
  }
  return best;
}

polyVector* plan::findPoly(location& p, double maxDist, int& edge, int& end) {
  polyVector* found = nullptr;
  double best = 32766;
  alistScan scan(stairParts);
  while (lobject* o = scan.next()) {
    auto* poly = dynamic_cast<polyVector*>(o);
    if (!poly) continue;
    const int last = poly->numEdges() - 1;
    for (int k = 0; k <= last; ++k) {
      const pvEdge* e = poly->edge(k);
      if (!e) continue;
      const double d = std::fabs(e->DistToLoc(p));
      if (!(d < best)) continue;
      // The last edge is measured from its far end, so that end is set near either free end of an
      // open chain: within 4 inches of the start of edge 0 or of the end of the last edge.
      const double along = e->distAlong(k == last ? endEnd : startEnd, p);
      if (!(along > 0 && along < e->length)) continue;
      best = d;
      found = poly;
      edge = k;
      end = along <= 4.0 && (k == 0 || k == last) ? 1 : 0;
    }
  }
  // edge and end may have been written even when null is returned, so they count just with a
  // polygon.
  return best < maxDist ? found : nullptr;
}

void snapPvector(const pvector& line, double& offset) {
  plan* p = currentPlan();
  if (!p || p->snapUnit <= 0) return;
  const double k = 16.0 / p->snapUnit;
  const double d = line.DistToLoc(location(0.0, 0.0));
  const double c = (d - offset) * k;
  // Rounds the new line's distance from the origin to a whole snap step. With snapUnit 16, k is 1;
  // for d 10.3 and offset 0 the offset becomes 0.3, which puts the line at 10.
  offset += (c - std::floor(c + 0.5)) / k;
}
