/*
 * Implements the plan point: moving it along a vector, measuring, mirroring, scaling, and reading
 * it from a file image.
 */
#include "geometry/location.h"

#include <cmath>

#include "geometry/vector.h"
#include "platform/bytes.h"

whichSide otherSide(int s) {
  // Pairs sum to 1 or to 5; 4 is handled apart because 5 - 4 would give rightSide.
  if (s <= 1) return static_cast<whichSide>(1 - s);
  if (s == 4) return onLine;
  return static_cast<whichSide>(5 - s);
}

int16 location::which() const { return cc::location; }

location& location::operator+=(const vector& v) {
  x += v.x * v.length;
  y += v.y * v.length;
  return *this;
}

location& location::operator-=(const vector& v) {
  x -= v.x * v.length;
  y -= v.y * v.length;
  return *this;
}

double location::RoughDist(const location& p) const { return std::fabs(x - p.x) + std::fabs(y - p.y); }

double location::DistToLoc(const location& p) const {
  const double dx = x - p.x, dy = y - p.y;
  const double sq = dx * dx + dy * dy;
  return sq > 0.0 ? std::sqrt(sq) : 0.0;
}

// Mirrors p through this point: (5, 5) and p (2, 1) give (8, 9).
location location::reflect(const location& p) const { return location(2.0 * x - p.x, 2.0 * y - p.y); }

void location::lResize(const location& c, double f) {
  x = c.x + (x - c.x) * f;
  y = c.y + (y - c.y) * f;
}

// Edges count as inside.
int location::isInFrect(const tagFRECT& r) const {
  return (r.left <= x && x <= r.right && r.bottom <= y && y <= r.top) ? 1 : 0;
}

void fAsign(floatLoc& f, const location& p) {
  f.x = static_cast<float>(p.x);
  f.y = static_cast<float>(p.y);
}

// Both values are read before either is stored, so a failed read leaves the point unchanged.
bool location::getImage(plat::ByteReader& r, std::size_t off) {
  double nx, ny;
  if (!(r.getF64(off + 2, nx) && r.getF64(off + 10, ny))) return false;
  x = nx, y = ny;
  return true;
}
