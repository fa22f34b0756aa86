#pragma once
// Points and vectors of the 3D model, in inches, z up and 0 at the floor of the plan's level.
// Floats keep the surface lists small. Plan geometry comes in by adding a height to a location
// or a vector, and goes out through getPlanLoc and getPlanVect.
#include <cstddef>

#include "geometry/vector.h"
#include "platform/bytes.h"

class vector3;

// A plain structure: no class table, so its image is just the three floats.
struct location3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr std::size_t imageSize = 12;

  location3() = default;
  location3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  location3(const location3&) = default;
  location3(const location& p, float az) : x(float(p.x)), y(float(p.y)), z(az) {}
  location3& operator=(const location3&) = default;

  location getPlanLoc(float& height) const {
    height = z;
    return location(double(x), double(y));
  }
  // x, y, z for 0, 1, 2 and the homogeneous 1 for 3.
  float getCoord(int i) const;

  float DistToLoc(const location3& p) const;
  float RoughDist(const location3& p) const;

  location3& operator+=(const vector3& v);
  location3& operator-=(const vector3& v);
  // A plan vector moves x and y only.
  location3& operator+=(const vector& v);
  location3& operator-=(const vector& v);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  // Refuses coordinates that are not finite or lie beyond the plan's reach.
  bool getImage(plat::ByteReader& r, std::size_t off);
};

// A direction and a length. The vector meant is (x, y, z) * length whether or not the
// components are yet a unit direction; unit says which. Whatever needs the length or the
// direction normalises first. Normalising changes no vector meant, so the operations that do it
// on demand are const and the fields mutable.
class vector3 {
 public:
  mutable float x = 0.0f;
  mutable float y = 0.0f;
  mutable float z = 0.0f;
  mutable float length = 0.0f;
  mutable unsigned char unit = 0;  // 1 when (x, y, z) is a unit direction

  // 16-bit image: class-table word, x at 2, y at 6, z at 10, length at 14, unit at 18.
  static constexpr std::size_t imageSize = 19;

  vector3() = default;
  // Raw components: length 1, not yet normalised.
  vector3(float ax, float ay, float az) : x(ax), y(ay), z(az), length(1.0f), unit(0) {}
  // The components taken as a unit direction.
  vector3(float ax, float ay, float az, float alength) : x(ax), y(ay), z(az), length(alength), unit(1) {}
  // The raw vector from a to b.
  vector3(const location3& a, const location3& b);
  // Three floats taken as a unit direction.
  vector3(const float* direction, float alength);
  // Runs along the plan vector and rises by h over its length.
  vector3(const vector& v, double h);
  vector3(const vector3&) = default;
  vector3& operator=(const vector3&) = default;
  virtual ~vector3() = default;

  virtual int16 which() const;

  void normalize() const;
  float vGetlength() const;
  void setLength(float l);
  vector3 unitVector() const;

  vector3 operator-() const;

  // Of the vectors meant.
  float dot(const vector3& w) const;
  // The cosine of the angle between the two; 0 when either is the zero vector.
  float dotCos(const vector3& w) const;
  vector3 crossProd(const vector3& w) const;
  // The distance along this direction from a to the foot of b.
  float diffAlong(const location3& a, const location3& b) const;
  // This vector less its projection on w's direction.
  vector3 perpTo(const vector3& w) const;
  // From the line through b along this direction to a, perpendicular to the line.
  vector3 lineToLoc(const location3& a, const location3& b) const;
  // v turned about axis by angle radians, right-hand rule; this becomes the result.
  vector3& rotVect(const vector3& v, const vector3& axis, float angle);
  // This vector turned about axis by angle radians.
  vector3 rotVect(const vector3& axis, float angle) const;
  // The plan part: a vertical vector gives direction (1, 0) and length 0. Code 0 always.
  vector getPlanVect() const;

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  // Refuses components or lengths that are not finite or out of any model's range.
  bool getImage(plat::ByteReader& r, std::size_t off);
};

// f <= 0 reverses the direction; the length becomes |f| times.
vector3 operator*(const vector3& v, float f);
vector3 operator+(const vector3& a, const vector3& b);
vector3 operator-(const vector3& a, const vector3& b);

location3 operator+(const location3& p, const vector3& v);
location3 operator-(const location3& p, const vector3& v);
location3 operator+(const location3& p, const vector& v);
// The raw vector from b to a.
vector3 operator-(const location3& a, const location3& b);
