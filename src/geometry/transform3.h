#pragma once
// The 4 x 4 map of the 3D model onto a view: moves, turns and scales, with a perspective row
// that is applied only when the flag says so. Like the plan transform, operations compose onto
// the existing map.
#include <cstddef>

#include "geometry/affine.h"
#include "geometry/location3.h"

class transform3 {
 public:
  // Rows 0 to 2 map (x, y, z, 1); row 3 is the perspective row.
  float matrix[4][4];
  float* rows[4];  // always this object's own rows
  // The scale accumulated along x, y and z; vectors are sized by sx.
  float sx = 1.0f;
  float sy = 1.0f;
  float sz = 1.0f;
  int16 perspective = 0;  // nonzero: divide by row 3

  // 16-bit image: sixteen floats by rows, four 4-byte row pointers, sx, sy, sz, the flag.
  static constexpr std::size_t imageSize = 94;

  transform3();
  transform3(const transform3& t);
  transform3& operator=(const transform3& t);

  void identity();
  // 2 translates after the map (in world terms), 1 translates in the map's own frame before it,
  // 3 scales after it: by a alone when b is 0, by a and b (z by a) when c is 0. Other codes do
  // nothing.
  void settrans(int t, float a, float b, float c);
  // Turns by degrees: axis 0 takes y toward z, 1 takes x toward z, 2 takes x toward y. Code 2
  // turns after the map, any other code before it. The scales stay.
  void rotate(int t, int axis, float degrees);
  void transToOrigin(const location3& p);
  void transToLoc(const location3& p);
  void transVect(const vector3& v);
  // Becomes the turn by angle radians (right-hand rule) about the line through p along axis.
  // A zero axis gives the identity.
  void rotateAbout(const location3& p, const vector3& axis, float angle);
  // Becomes the inverse of m's affine part. A matrix that cannot be inverted is reported as
  // internal error 6100 and leaves this unchanged; the result is then 0.
  int setinverse(const transform3& m);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  // Refuses entries that are not finite.
  bool getImage(plat::ByteReader& r, std::size_t off);
};

// Apply b, then a.
transform3 operator*(const transform3& a, const transform3& b);
// With perspective the result is divided by w, or multiplied by 1e12 when |w| < 1e-12.
location3 operator*(const transform3& t, const location3& p);
// The direction through the turning part, sized by sx: exact for maps that scale alike on
// every axis.
vector3 operator*(const transform3& t, const vector3& v);
