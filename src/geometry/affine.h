#pragma once
// The 2D affine map of the plan: moves, turns and scales points, vectors and positioned vectors.
// Operations compose onto the existing map, so a caller builds it by a few calls and then applies
// it to many points.
#include <cstddef>

#include "geometry/pvector.h"

// The operations of settrans; the 3D transform uses the same codes.
enum tranType : int { tLocalTranslate = 1, tTranslate = 2, tScale = 3, tRotate = 4 };

class transform {
 public:
  // Row 2 is always (0, 0, 1). A point (x, y) maps to (m00 x + m01 y + m02, m10 x + m11 y + m12).
  double matrix[3][3];
  double* rows[3];  // always this object's own rows
  // How much the map scales lengths along x and y; code that sizes text reads them.
  double sx = 1.0;
  double sy = 1.0;

  // 16-bit image: nine doubles by rows, three 4-byte row pointers, then sx and sy.
  static constexpr std::size_t imageSize = 100;

  transform();
  transform(const transform& t);
  transform& operator=(const transform& t);

  void identity();
  // 2 translate and 3 scale apply after the map, 1 translates in the map's own frame before it,
  // 4 rotates after it by the angle whose cosine is a and sine b. A scale with b = 0 is uniform.
  void settrans(int t, double a, double b);
  // Makes this the inverse of m; returns 0 and leaves this unchanged when m cannot be inverted.
  int setinverse(const transform& m);
  void rescale(const location& c, double f);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

// Apply b, then a.
transform operator*(const transform& a, const transform& b);
transform operator*(const transform& a, double f);
location operator*(const transform& t, const location& p);
// The full extent mapped without the move, normalised; the direction loses its code.
vector operator*(const transform& t, const vector& v);
pvector operator*(const transform& t, const pvector& p);

// t becomes the rotation about c by the angle of the given cosine and sine.
void rotMatrix(const location& c, double cos, double sin, transform& t);
