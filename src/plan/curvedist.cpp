// Distances between a curved wall's arcs and straight lines or points: what the move limits of a
// wall and the ends of a new wall measure against a curve.
#include <cmath>

#include "geometry/geometry.h"
#include "plan/curvewall.h"
#include "plan/plan.h"

namespace {

double snapOfPlan() {
  const plan* pl = wallPlan();
  return pl ? pl->snapDist : snapdist;
}

}  // namespace

int parc::arcOf(const location& p) const {
  // Arc 0 lies on the right of the line from centre 0 to the junction, arc 1 on it or left of it.
  const pvector split(centre[0], junction, 0);
  return split.DistToLoc(p) > 0 ? 0 : 1;
}

double parc::DistToLoc(const location& p, whichEnd& arc) const {
  const int j = arcOf(p);
  arc = static_cast<whichEnd>(j);
  // The centres lie left of the way along the curve: outside the circle is its right.
  return p.DistToLoc(centre[j]) - radius[j];
}

int parc::distToCross(const pvector& line, double d[2], double tol) const {
  int code = 3;
  d[0] = -32766.0, d[1] = 32766.0;
  for (int i = 0; i < 2; ++i) {
    const pvector chord = line.circleInt(centre[i], radius[i]);
    if (!(chord.vGetlength() >= 0.01)) continue;
    for (int k = 0; k < 2; ++k) {
      const location Q = chord.getLoc(static_cast<whichEnd>(k));
      if (arcOf(Q) != i) continue;
      const double e = endLine[i].distAlong(startEnd, Q);
      if (!(e > -tol)) continue;
      const double f = line.distAlong(startEnd, Q);
      if (f <= 0) {
        if (f > d[0]) d[0] = f;
      } else if (f < d[1]) {
        d[1] = f;
        code = e >= tol ? 2 : i;
      }
    }
  }
  return code;
}

void parc::distToPvect(const pvector& line, double d[2], whichEnd ends[2]) const {
  const double len = line.vGetlength();
  int j = 0;
  location F = line.locAlong(line.distAlong(startEnd, centre[0]), startEnd);
  if (arcOf(F) == 1) {
    j = 1;
    F = line.locAlong(line.distAlong(startEnd, centre[1]), startEnd);
  }
  const double a = line.distAlong(startEnd, F);
  d[0] = -32766.0, d[1] = 32766.0;
  bool arcApplied = false;
  double gap = 0;
  if (a >= 0 && a <= len && endLine[j].distAlong(startEnd, F) >= 0) {
    arcApplied = true;
    const double g = line.DistToLoc(centre[j]);
    gap = std::fabs(g) - radius[j];
    if (g * gap <= 0) {
      d[0] = -std::fabs(gap);
      ends[0] = static_cast<whichEnd>(2);
    } else {
      d[1] = std::fabs(gap);
      ends[1] = static_cast<whichEnd>(2);
    }
  }
  const double snap = snapOfPlan();
  for (int i = 0; i < 2; ++i) {
    const location Q = endLine[i].getLoc(startEnd);
    const double w = line.distAlong(startEnd, Q);
    if (w < 0 || w > len) continue;
    const double t = line.DistToLoc(Q);
    double v = t;
    if (std::fabs(t) < snap) {
      const double sn = line.unitVector().sinewith(endLine[i].unitVector());
      if (std::fabs(sn) >= 0.01)
        v = t - radius[i] * sn * 0.3;
      else
        v = line.DistToLoc(centre[i]) <= 0 ? -1.0 : 1.0;
    }
    if (v <= 0 && t > d[0]) d[0] = t;
    if (v > 0 && t < d[1]) d[1] = t;
  }
  if (arcApplied && gap >= 0) return;
  // The curve reaches across the line or beside it: measure square to the line from its ends.
  for (int e = 0; e < 2; ++e) {
    const pvector across(line.getLoc(static_cast<whichEnd>(e)), line.unitVectRight());
    double c[2];
    distToCross(across, c, 0.0);
    for (int i = 0; i < 2; ++i)
      if (std::fabs(c[i]) < std::fabs(d[i])) {
        d[i] = c[i];
        ends[i] = static_cast<whichEnd>(e);
      }
  }
}
