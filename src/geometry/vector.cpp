/*
 * Keeps a plane vector's unit direction, length and angle code in step through its arithmetic.
 * Reversing a direction negates its code, and a code of 0 makes the comparisons fall back to the
 * components. Sums and differences are formed from full components, then split again by setvector
 * with code 0.
 */
#include "geometry/vector.h"

#include <cmath>
#include <numbers>

#include "geometry/anglex.h"

vector::vector(int code) : x(angleX::unitX(code)), y(angleX::unitY(code)), length(1.0), angle(static_cast<int16>(code)) {}

double vector::vGetlengthC() const { return length; }
int16 vector::which() const { return cc::vector; }

// The code is stored as given, without a check against dx and dy. (3, 4) becomes direction (0.6,
// 0.8) with length 5.
void vector::setvector(double dx, double dy, int code) {
  const double sq = dx * dx + dy * dy;
  if (sq > 1e-6) {
    length = std::sqrt(sq);
    x = dx / length;
    y = dy / length;
    angle = static_cast<int16>(code);
  } else {
    x = y = length = 0.0;
    angle = 0;
  }
}

void vector::setvector(const location& from, const location& to, int code) {
  setvector(to.x - from.x, to.y - from.y, code);
}

// The code a quarter turn to the left: from 1 the results run 2, -1, -2 and back to 1, while 0
// stays 0.
int vector::perpen() const {
  const int c = angle;
  if (c == 0) return 0;
  const bool odd = (c & 1) != 0;
  if (c > 0) return odd ? c + 1 : -(c - 1);
  return odd ? c - 1 : -c - 1;
}

// A negative factor reverses the direction instead of the length's sign: length 3 times -2 gives
// length 6 the other way.
vector& vector::operator*=(double f) {
  if (f > 0.0) {
    length *= f;
  } else {
    x = -x;
    y = -y;
    angle = static_cast<int16>(-angle);
    length *= -f;
  }
  return *this;
}

// Needs a unit direction and answers from 0 up to 360: (0, -1) takes the acos branch and gives 360
// - 90 = 270.
double vector::angleDeg() const {
  constexpr double toDeg = 180.0 / std::numbers::pi;
  // asin is well conditioned away from the vertical, acos away from the horizontal.
  if (std::fabs(x) > 0.7) {
    const double d = std::asin(y) * toDeg;
    if (x < 0.0) return 180.0 - d;
    if (y < 0.0) return 360.0 + d;
    return d;
  }
  const double d = std::acos(x) * toDeg;
  return y < 0.0 ? 360.0 - d : d;
}

// Opposite directions count as parallel. When both codes are nonzero they decide alone and tol is
// not used.
int vector::parallelTo(const vector& w, double tol) const {
  if (angle != 0 && w.angle != 0) return std::abs(angle) == std::abs(w.angle) ? 1 : 0;
  if (std::fabs(x - w.x) + std::fabs(y - w.y) < tol) return 1;
  return std::fabs(x + w.x) + std::fabs(y + w.y) < tol ? 1 : 0;
}

int vector::sameAngleAs(const vector& w, double tol) const {
  if (angle != 0 && w.angle != 0) return angle == w.angle ? 1 : 0;
  return std::fabs(x - w.x) + std::fabs(y - w.y) < tol ? 1 : 0;
}

// Projects w onto this direction; this length plays no part. For (1, 0) and w = (-0.6, 0.8) with
// length 5, s is -3, so the result points along (-1, 0) with length 3.
vector vector::project(const vector& w) const {
  const double s = (w.x * x + w.y * y) * w.length;
  if (s >= 0.0) return vector(x, y, s, angle);
  return vector(-x, -y, -s, -angle);
}

void vector::reflect(const vector& m) {
  // Mirrors across the line along m, which must be a unit direction. t is taken before x changes,
  // because both updates need the old values.
  const double t = 2.0 * (x * m.y - y * m.x);
  x -= m.y * t;
  y += m.x * t;
  angle = static_cast<int16>(angleX::reflect(m.angle, angle));
}

bool vector::getImage(plat::ByteReader& r, std::size_t off) {
  double nx, ny, nl;
  int16 na;
  if (!(r.getF64(off + 2, nx) && r.getF64(off + 10, ny) && r.getF64(off + 18, nl) && r.getI16(off + 26, na)))
    return false;
  x = nx, y = ny, length = nl, angle = na;
  return true;
}

vector operator*(const vector& v, double f) {
  vector r(v);
  r *= f;
  return r;
}

vector operator/(const vector& v, double d) { return v * (1.0 / d); }

vector operator+(const vector& a, const vector& b) {
  return vector(a.x * a.length + b.x * b.length, a.y * a.length + b.y * b.length, 0);
}

vector operator-(const vector& a, const vector& b) {
  return vector(a.x * a.length - b.x * b.length, a.y * a.length - b.y * b.length, 0);
}

location operator+(const location& p, const vector& v) { return location(p.x + v.x * v.length, p.y + v.y * v.length); }

location operator-(const location& p, const vector& v) { return location(p.x - v.x * v.length, p.y - v.y * v.length); }

vector operator-(const location& a, const location& b) { return vector(a.x - b.x, a.y - b.y, 0); }
