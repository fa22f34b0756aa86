// Snapping drawn walls to the plan grid, and finding walls near a point.
#include <cmath>

#include "geometry/anglex.h"
#include "plan/plan.h"
#include "plan/wall.h"

namespace {
// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
double nearest(double z) { return std::floor(z + 0.5); }
}  // namespace

// Keeps a and moves b along the angle's direction until the length is a whole number of grid steps
// of snapUnit / 16. With snapUnit 32 the step is 2, so a length of 7.3 becomes 8.
void plan::snapLoc(location& a, location& b, int angleCode) const {
  if (snapUnit <= 0 || angleCode == 0) return;
  const double g = 16.0 / snapUnit;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double ux = angleX::unitX(angleCode), uy = angleX::unitY(angleCode);
  // Dividing by the component of the larger difference keeps clear of a unit component that is
  // zero, as on a level or upright wall.
  const double L = std::fabs(dy) < std::fabs(dx) ? dx / ux : dy / uy;
  const double L2 = nearest(L * g) / g;
  b = location(a.x + L2 * ux, a.y + L2 * uy);
}

// Moves the whole wall in two steps: first across its direction, so that one face lies on the
// grid, then along it, so that its start does. The second step leaves the face where the first put
// it, because the two directions are perpendicular.
void plan::snapFinal(location& a, location& b, int angleCode, double thickness) const {
  if (snapUnit <= 0 || angleCode == 0) return;
  const double g = 16.0 / snapUnit;
  const double ux = angleX::unitX(angleCode), uy = angleX::unitY(angleCode);
  const double nx = uy, ny = -ux;
  const double half = angleX::perpAng(angleCode) < 0 ? -thickness / 2 : thickness / 2;
  const double s = nx * a.x + ny * a.y + half;
  const double d = nearest(s * g) / g - s;
  const location a0 = a;
  a = location(a.x + d * nx, a.y + d * ny);
  const double s2 = ux * a.x + uy * a.y;
  const double d2 = nearest(s2 * g) / g - s2;
  a = location(a.x + d2 * ux, a.y + d2 * uy);
  // b takes the total shift of a, so length and direction stay as they were.
  b = location(b.x + (a.x - a0.x), b.y + (a.y - a0.y));
}

// Prepares snapCorrect: fgridFrac becomes the signed remainder of the wall face's distance from
// the origin, at most half a step. With a step of 1, a face at 8.7 leaves 0.7, which becomes -0.3.
void plan::snapSetup(pvector& line, double thickness) const {
  if (snapUnit <= 0) {
    fgridFrac = 0;
    return;
  }
  const double g = 16.0 / snapUnit;
  const double e = line.DistToLoc(location(0.0, 0.0));
  const double t = line.perpen() < 0 ? -thickness : thickness;
  double f = g * (e - t / 2);
  f -= std::trunc(f);
  if (f > 0.5) f -= 1;
  if (f < -0.5) f += 1;
  fgridFrac = f / g;
}

void plan::snapCorrect(double& offset) const {
  if (snapUnit <= 0) return;
  const double g = 16.0 / snapUnit;
  // The result differs from fgridFrac by whole steps: with step 1 and fgridFrac -0.3, an offset of
  // 2.4 becomes 2.7.
  offset = nearest((offset - fgridFrac) * g) / g + fgridFrac;
}

// Rounds to whole units, whatever snapUnit is, and returns the remainders along and across the
// line as one vector.
vector plan::snapMove(pvector& line) const {
  const location o(0.0, 0.0);
  const double e = line.DistToLoc(o);
  const double a = line.distAlong(startEnd, o);
  const vector r = line.unitVectRight();
  const double da = a - nearest(a), de = e - nearest(e);
  return vector(line.vGetx() * da + r.vGetx() * de, line.vGety() * da + r.vGety() * de, 0);
}

wall* plan::findWall(location& p, boolean withHidden) {
  wall* endHit = nullptr;
  alistScan s(wallArray);
  while (lobject* o = s.next()) {
    if (o->which() != cc::wall) continue;
    wall* w = static_cast<wall*>(o);
    if ((w->wallFlags & (wfInvisible | wfBeam)) && !withHidden) continue;
    if (std::fabs(w->DistToLoc(p)) >= snapDist) continue;
    const int c = w->CloseToLoc(p);
    if (c == 2) return w;
    // Only a fallback: the scan goes on for a wall answering 2, and a later fallback replaces an
    // earlier one.
    if (c == 0 || c == 1) endHit = w;
  }
  return endHit;
}

wall* plan::closestWall(location& p, double& dist, int withAll) {
  dist = 32766;
  wall* best = nullptr;
  alistScan s(wallArray);
  while (lobject* o = s.next()) {
    const int code = o->which();
    if (code != cc::wall && !(withAll && code == cc::curveWall)) continue;
    wall* w = static_cast<wall*>(o);
    if (w->wallFlags & wfNoRoom) continue;
    if ((w->wallFlags & wfInvisible) && !withAll) continue;
    const double d = w->DistToLoc(p);
    if (std::fabs(d) >= std::fabs(dist)) continue;
    const double a = w->distAlong(startEnd, p);
    // The foot of p must fall between the wall's ends; testing this before dist is updated keeps a
    // rejected wall from hiding a farther one that fits.
    if (a < 0 || a > w->vGetlength()) continue;
    best = w;
    dist = d;
  }
  return best;
}

// Collects the first two matching walls in list order, not the two nearest, and then puts the
// nearer first. A negative tol also admits beams, its size being the reach. Each output array
// needs room for two.
int plan::findWall2(location& p, wall** walls, double* dists, double* alongs, double tol) {
  plan* pl = currentPlan();
  if (!pl) return 0;
  const bool beams = tol < 0;
  const double reach = std::fabs(tol);
  int n = 0;
  alistScan s(pl->wallArray);
  while (n < 2) {
    lobject* o = s.next();
    if (!o) break;
    if (o->which() != cc::wall) continue;
    wall* w = static_cast<wall*>(o);
    if (w->wallFlags & wfInvisible) continue;
    if ((w->wallFlags & wfBeam) && !beams) continue;
    const double d = w->DistToLoc(p);
    if (std::fabs(d) >= reach) continue;
    const double a = w->distAlong(startEnd, p), h = w->halfthick();
    if (a < -h || a > w->vGetlength() + h) continue;
    walls[n] = w;
    dists[n] = d;
    alongs[n] = a;
    ++n;
  }
  if (n == 2 && std::fabs(dists[1]) < std::fabs(dists[0])) {
    std::swap(walls[0], walls[1]);
    std::swap(dists[0], dists[1]);
    std::swap(alongs[0], alongs[1]);
  }
  return n;
}
