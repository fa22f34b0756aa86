/*
 * Implements points and vectors of the 3D model and their exchange with plan geometry and file
 * images. A vector carries components and a separate length, and their product is the vector
 * meant. Sums, differences and cross products leave the components raw; operations that need a
 * true length or direction call ensureUnit, which normalises in place even through a const
 * reference. That makes the first such call on a shared vector a write to it. A zero vector stays
 * unmarked, so callers test length after normalising.
 */
#include "geometry/location3.h"

#include <cmath>

#include "geometry/classcode.h"
#include "geometry/filebounds.h"

float location3::getCoord(int i) const {
  switch (i) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      return 1.0f;
  }
}

float location3::DistToLoc(const location3& p) const {
  const float dx = x - p.x, dy = y - p.y, dz = z - p.z;
  // The test below also turns a distance that is not a number into 0.
  const float d2 = dx * dx + dy * dy + dz * dz;
  return d2 > 0 ? std::sqrt(d2) : 0.0f;
}

float location3::RoughDist(const location3& p) const {
  return std::fabs(x - p.x) + std::fabs(y - p.y) + std::fabs(z - p.z);
}

location3& location3::operator+=(const vector3& v) {
  x += v.x * v.length;
  y += v.y * v.length;
  z += v.z * v.length;
  return *this;
}

location3& location3::operator-=(const vector3& v) {
  x -= v.x * v.length;
  y -= v.y * v.length;
  z -= v.z * v.length;
  return *this;
}

location3& location3::operator+=(const vector& v) {
  x += float(v.x * v.length);
  y += float(v.y * v.length);
  return *this;
}

location3& location3::operator-=(const vector& v) {
  x -= float(v.x * v.length);
  y -= float(v.y * v.length);
  return *this;
}

void location3::putImage(plat::ByteWriter& w, std::size_t off) const {
  w.putF32(off, x);
  w.putF32(off + 4, y);
  w.putF32(off + 8, z);
}

// Goes through v so that a refused coordinate leaves the point as it was.
bool location3::getImage(plat::ByteReader& r, std::size_t off) {
  float v[3];
  for (int i = 0; i < 3; ++i)
    if (!r.getF32(off + 4 * i, v[i]) || !saneCoord(v[i])) return false;
  x = v[0];
  y = v[1];
  z = v[2];
  return true;
}

// The difference itself becomes the components, with length 1, so no root is taken until a length
// or direction is asked for.
vector3::vector3(const location3& a, const location3& b)
    : x(b.x - a.x), y(b.y - a.y), z(b.z - a.z), length(1.0f), unit(0) {}

vector3::vector3(const float* d, float alength) : x(d[0]), y(d[1]), z(d[2]), length(alength), unit(1) {}

vector3::vector3(const vector& v, double h) {
  length = float(v.length);
  if (std::fabs(h) > 1e-6) {
    if (v.length == 0.0) {
      // A plan vector of no length still rises by h; dividing by its length would not.
      x = y = 0.0f;
      z = float(h);
      length = 1.0f;
    } else {
      x = float(v.x);
      y = float(v.y);
      // Dividing by the length makes z * length equal h: direction (1, 0), length 10 and h 5 give
      // z 0.5, and normalising later makes the length about 11.18.
      z = float(h / v.length);
    }
    unit = 0;
  } else {
    x = float(v.x);
    y = float(v.y);
    z = 0.0f;
    unit = 1;
  }
}

int16 vector3::which() const { return cc::vector3; }

// Moves the components' size into length, so the vector meant is kept: (3, 4, 0) with length 2
// becomes (0.6, 0.8, 0) with length 10. Components that are zero or not numbers make the length 0.
void vector3::normalize() const {
  if (length == 0.0f) return;
  const float s2 = x * x + y * y + z * z;
  if (!(s2 > 0)) {
    length = 0.0f;
    return;
  }
  const float s = std::sqrt(s2);
  x /= s;
  y /= s;
  z /= s;
  length *= s;
  unit = 1;
}

namespace {
// The normalising that every operation needing a length or a direction does first.
inline void ensureUnit(const vector3& v) {
  if (!v.unit) v.normalize();
}
}  // namespace

float vector3::vGetlength() const {
  ensureUnit(*this);
  return length;
}

// Normalised first, or l would multiply raw components instead of being the resulting length.
void vector3::setLength(float l) {
  ensureUnit(*this);
  length = l;
}

vector3 vector3::unitVector() const {
  ensureUnit(*this);
  return vector3(x, y, z, 1.0f);
}

// Normalised first: the four-value form marks its result unit, which must then be true.
vector3 vector3::operator-() const {
  ensureUnit(*this);
  return vector3(-x, -y, -z, length);
}

vector3 operator*(const vector3& v, float f) {
  ensureUnit(v);
  // A factor of zero or less flips the direction instead of the length's sign, so a non-negative
  // length stays so.
  if (f > 0) return vector3(v.x, v.y, v.z, v.length * f);
  return vector3(-v.x, -v.y, -v.z, v.length * -f);
}

vector3 operator+(const vector3& a, const vector3& b) {
  return vector3(a.x * a.length + b.x * b.length, a.y * a.length + b.y * b.length, a.z * a.length + b.z * b.length);
}

vector3 operator-(const vector3& a, const vector3& b) {
  return vector3(a.x * a.length - b.x * b.length, a.y * a.length - b.y * b.length, a.z * a.length - b.z * b.length);
}

// Needs no normalising, because components times length give the same vector either way.
float vector3::dot(const vector3& w) const { return (x * w.x + y * w.y + z * w.z) * length * w.length; }

float vector3::dotCos(const vector3& w) const {
  ensureUnit(*this);
  ensureUnit(w);
  if (length == 0.0f || w.length == 0.0f) return 0.0f;
  return x * w.x + y * w.y + z * w.z;
}

vector3 vector3::crossProd(const vector3& w) const {
  vector3 c(y * w.z - z * w.y, z * w.x - x * w.z, x * w.y - y * w.x);
  // The components are still raw, and the product of both lengths scales them to the cross product
  // of the vectors meant.
  c.length = length * w.length;
  return c;
}

float vector3::diffAlong(const location3& a, const location3& b) const {
  ensureUnit(*this);
  return (b.x - a.x) * x + (b.y - a.y) * y + (b.z - a.z) * z;
}

vector3 vector3::perpTo(const vector3& w) const {
  const vector3 r = w.unitVector();
  // unitVector has normalised w itself, so its length can now be trusted to show a zero vector,
  // which has no direction to remove.
  if (w.length == 0.0f) return vector3(x * length, y * length, z * length);
  // r has length 1, so p is the signed length of this vector along w.
  const float p = dot(r);
  return vector3(x * length - p * r.x, y * length - p * r.y, z * length - p * r.z);
}

vector3 vector3::lineToLoc(const location3& a, const location3& b) const {
  ensureUnit(*this);
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  // How far a lies from b along the line; taking that part off leaves the perpendicular.
  const float d = dx * x + dy * y + dz * z;
  return vector3(dx - d * x, dy - d * y, dz - d * z);
}

// The part of v along the axis stays, and the rest turns in the plane across it: (1, 0, 0) about z
// by a quarter turn gives (0, 1, 0). v may be this same vector, since it is read into locals
// before the result is stored.
vector3& vector3::rotVect(const vector3& v, const vector3& axis, float angle) {
  const vector3 r = axis.unitVector();
  if (axis.length == 0.0f) {
    *this = v;
    return *this;
  }
  const float vx = v.x * v.length, vy = v.y * v.length, vz = v.z * v.length;
  const float d = vx * r.x + vy * r.y + vz * r.z;
  const float px = d * r.x, py = d * r.y, pz = d * r.z;
  const float c = std::cos(angle), s = std::sin(angle);
  const float cx = r.y * vz - r.z * vy, cy = r.z * vx - r.x * vz, cz = r.x * vy - r.y * vx;
  *this = vector3(px + (vx - px) * c + cx * s, py + (vy - py) * c + cy * s, pz + (vz - pz) * c + cz * s);
  return *this;
}

vector3 vector3::rotVect(const vector3& axis, float angle) const {
  vector3 r;
  r.rotVect(*this, axis, angle);
  return r;
}

// Normalised first, so a raw vector of small components but a long length is not taken for a
// vertical one.
vector vector3::getPlanVect() const {
  ensureUnit(*this);
  // A zero vector is not marked unit and drops through to the last return.
  if (std::fabs(z) < 1e-5f && unit) return vector(x, y, length, 0);
  const float h2 = x * x + y * y;
  // Compares a squared size, so directions with a plan part below about 0.003 count as vertical. A
  // direction (0.6, 0, 0.8) of length 10 gives (1, 0) with length 6.
  if (h2 > 1e-5f) {
    const float h = std::sqrt(h2);
    return vector(x / h, y / h, h * length, 0);
  }
  return vector(1.0, 0.0, 0.0, 0);
}

void vector3::putImage(plat::ByteWriter& w, std::size_t off) const {
  w.putU16(off, 0);
  w.putF32(off + 2, x);
  w.putF32(off + 6, y);
  w.putF32(off + 10, z);
  w.putF32(off + 14, length);
  w.putU8(off + 18, unit);
}

// Refuses a unit byte other than 0 or 1, and stores nothing until the whole image has passed.
bool vector3::getImage(plat::ByteReader& r, std::size_t off) {
  float v[4];
  uint8_t u;
  for (int i = 0; i < 4; ++i)
    if (!r.getF32(off + 2 + 4 * i, v[i]) || !std::isfinite(v[i]) || std::fabs(v[i]) > 4 * kMaxPlanExtent) return false;
  if (!r.getU8(off + 18, u) || u > 1) return false;
  x = v[0];
  y = v[1];
  z = v[2];
  length = v[3];
  unit = u;
  return true;
}

location3 operator+(const location3& p, const vector3& v) {
  location3 q(p);
  return q += v;
}

location3 operator-(const location3& p, const vector3& v) {
  location3 q(p);
  return q -= v;
}

location3 operator+(const location3& p, const vector& v) {
  location3 q(p);
  return q += v;
}

// The constructor takes from and to, hence the swapped order: a - b runs from b to a.
vector3 operator-(const location3& a, const location3& b) { return vector3(b, a); }
