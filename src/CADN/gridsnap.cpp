/*
 * Rounds points and distances to grid steps measured along a given direction. gSnapSetup has to
 * run for the reference line before gSnapCorrect, which uses the offset it leaves in gridFrac.
 */
#include "CADN/gridsnap.h"

#include <cmath>

#include "CADN/picture.h"

double gridFrac = 0.0;

namespace {
int activeGrid() {
  const int i = picture::gI == 1 ? 1 : 0;
  return picture::mGrid[i];
}
}  // namespace

location& gSnapLoc(int n, const location& origin, location& loc, const vector& dir) {
  if (n <= 0) return loc;
  const double r = 16.0 / n;
  const double d = dir.x * (loc.x - origin.x) + dir.y * (loc.y - origin.y);
  // dir must have length 1. With n = 4, r is 4, and d = 1.1 gives floor(4.9) / 4 = 1, so loc moves
  // by -0.1.
  const double k = std::floor(d * r + 0.5) / r - d;
  loc += dir * k;
  return loc;
}

void gSnapFinal(int n, location& a, location& b, const vector& dir) {
  if (n <= 0) return;
  const vector v = b - a;
  const location origin(0.0, 0.0);
  gSnapLoc(n, origin, a, dir);
  gSnapLoc(n, origin, a, dir.unitVectRight());
  b = a;
  b += v;
}

void gSnapSetup(const pvector& line) {
  const int m = activeGrid();
  if (m <= 0) {
    gridFrac = 0.0;
    return;
  }
  const double r = 16.0 / m;
  const double f = line.DistToLoc(location(0.0, 0.0)) * r;
  // The offset is brought to the nearest lattice line, at most half a step either way.
  double frac = f - std::trunc(f);
  if (frac > 0.5)
    frac -= 1.0;
  else if (frac < -0.5)
    frac += 1.0;
  gridFrac = frac / r;
}

void gSnapCorrect(double& d) {
  const int m = activeGrid();
  if (m <= 0) return;
  const double r = 16.0 / m;
  d = std::floor((d - gridFrac) * r + 0.5) / r + gridFrac;
}
