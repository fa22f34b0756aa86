#include "geometry/geometry.h"

#include <cmath>

double snapdist = 5.5;

whichSide location::sideOf(const pvector& v) const {
  const double d = v.DistToLoc(*this);
  if (d > snapdist) return rightSide;
  if (d < -snapdist) return leftSide;
  return onLine;
}

whichSide location::XsideOf(const pvector& v) const { return v.DistToLoc(*this) > 0.0 ? rightSide : leftSide; }

// A segment that only touches the line, or crosses it by less than snapdist, lies on the side of
// its far end, so walls that meet at a line are not taken as crossing it.
whichSide pvector::sideOf(const pvector& o) const {
  const double d0 = o.DistToLoc(getLoc(startEnd));
  const double d1 = o.DistToLoc(getLoc(endEnd));
  const bool endIsFar = std::fabs(d1) >= std::fabs(d0);
  const double g = endIsFar ? d1 : d0;
  const double n = endIsFar ? d0 : d1;
  if (g == 0.0) return onLine;
  if (g < 0.0) return n >= snapdist ? acrossLine : leftSide;
  return n <= -snapdist ? acrossLine : rightSide;
}

location pvector::cross(const pvector& o, int& parallel) const {
  parallel = 0;
  // Axis-parallel walls meet exactly, without rounding.
  const int a = std::abs(angle), b = std::abs(o.angle);
  if (a == 1 && b == 2) return location(o.location::x, location::y);
  if (a == 2 && b == 1) return location(location::x, o.location::y);
  const double det = o.vector::x * vector::y - o.vector::y * vector::x;
  if (std::fabs(det) < 0.01) {
    parallel = 1;
    return location(-100.0, -100.0);
  }
  const double m = ((location::x - o.location::x) * o.vector::y - (location::y - o.location::y) * o.vector::x) / det;
  return locAlong(m, startEnd);
}

whichEnd pvector::extendToCross(const pvector& o, int& parallel) {
  const location q = cross(o, parallel);
  // Parallel lines have no crossing; the point cross gives then is no place to move to.
  if (parallel) return endEnd;
  const whichEnd e = closer(q);
  extendAlong(e, q - getLoc(e));
  return e;
}

whichEnd pvector::extendToCross(const pvector& o) {
  int parallel;
  return extendToCross(o, parallel);
}

// The factor 3 splits short segments: a point near both ends counts as an end only when it is at
// least three times nearer that end.
int pvector::CloseToLoc(const location& p) const {
  const double a = distAlong(startEnd, p);
  const double A = std::fabs(a), C = std::fabs(length - a);
  const double D = snapdist + 1.01;
  if (A < D && A < C) {
    if (C >= 3.0 * A) return 0;
    return a > 0.0 ? 2 : 0;
  }
  if (C >= D) {
    if (a < D) return 3;
    return a <= length - D ? 2 : 3;
  }
  if (A >= 3.0 * C) return 1;
  return a < length ? 2 : 1;
}

int pvector::locInPvect(const location& p) const {
  const location s = getLoc(startEnd), e = getLoc(endEnd);
  double lo, hi, v;
  if (std::fabs(vector::y) < std::fabs(vector::x)) {
    lo = std::fmin(s.x, e.x), hi = std::fmax(s.x, e.x), v = p.x;
  } else {
    lo = std::fmin(s.y, e.y), hi = std::fmax(s.y, e.y), v = p.y;
  }
  return (lo <= v && v <= hi) ? 1 : 0;
}

pvector pvector::circleInt(const location& m, double r) const {
  const double d = DistToLoc(m);
  const double h2 = r * r - d * d;
  const location s = getLoc(startEnd);
  if (h2 <= 0.0) return pvector(s, vector(0.0, 0.0, 0.0, 0));
  const double h = std::sqrt(h2);
  const double a = distAlong(startEnd, m);
  return pvector(locAlong(a - h, startEnd), vector(vector::x, vector::y, 2.0 * h, angle));
}

void pvector::pvSetFRect(tagFRECT& r) const {
  const location s = getLoc(startEnd), e = getLoc(endEnd);
  double x0, x1, y0, y1;  // smaller and larger coordinates
  const int a = std::abs(angle);
  if (a == 1 || a == 2) {
    const location& lo = angle > 0 ? s : e;
    const location& hi = angle > 0 ? e : s;
    x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y;
  } else {
    if (s.x < e.x) x0 = s.x, x1 = e.x;
    else x0 = e.x, x1 = s.x;
    if (s.y < e.y) y0 = s.y, y1 = e.y;
    else y0 = e.y, y1 = s.y;
  }
  r.left = std::fmin(r.left, x0);
  r.right = std::fmax(r.right, x1);
  r.bottom = std::fmin(r.bottom, y0);
  r.top = std::fmax(r.top, y1);
}

// Directions come from the codes rather than from the corner differences, so a rectangle of no
// width or height still bounds both ways.
void frectToPvect(pvector* edges, const tagFRECT& r) {
  const double w = std::fabs(r.right - r.left), h = std::fabs(r.top - r.bottom);
  edges[0] = pvector(location(r.left, r.top), vector(1.0, 0.0, w, 1));
  edges[1] = pvector(location(r.right, r.top), vector(0.0, -1.0, h, -2));
  edges[2] = pvector(location(r.right, r.bottom), vector(-1.0, 0.0, w, -1));
  edges[3] = pvector(location(r.left, r.bottom), vector(0.0, 1.0, h, 2));
}

int isInBox(const pvector* edges, const location& p) {
  for (int i = 0; i < 4; ++i)
    if (edges[i].DistToLoc(p) < 0.0) return 0;
  return 1;
}
