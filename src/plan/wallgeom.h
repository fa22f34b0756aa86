#pragma once
// Small point and direction helpers shared by the wall code.
#include <cmath>

#include "geometry/location.h"
#include "geometry/pvector.h"

namespace wg {

inline location at(const location& p, double dx, double dy) { return location(p.x + dx, p.y + dy); }
// p moved by the full vector v (direction times length) scaled by f.
inline location along(const location& p, const vector& v, double f = 1.0) {
  return location(p.x + v.vGetx() * v.vGetlength() * f, p.y + v.vGety() * v.vGetlength() * f);
}
inline double manhattan(const location& a, const location& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }
inline double dist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Cosine between a direction and the difference b - a (0 when a and b coincide).
inline double cosTo(const vector& d, const location& a, const location& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
  if (l < 1e-12) return 0.0;
  return (d.vGetx() * dx + d.vGety() * dy) / l;
}
// Whether two directions are the same or opposite. Standard codes compare exactly; a direction
// without a code is compared by its actual direction, so walls a few degrees apart stay apart.
inline bool parallelDirs(const vector& a, const vector& b) {
  if (a.getAngle() != 0 && b.getAngle() != 0) return std::abs(a.getAngle()) == std::abs(b.getAngle());
  return std::fabs(a.vGetx() * b.vGety() - a.vGety() * b.vGetx()) < 1e-6;
}
inline double sine(const vector& a, const vector& b) { return a.vGetx() * b.vGety() - a.vGety() * b.vGetx(); }
inline double cosine(const vector& a, const vector& b) { return a.vGetx() * b.vGetx() + a.vGety() * b.vGety(); }

}  // namespace wg
