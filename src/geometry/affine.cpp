/*
 * Builds, combines, inverts and applies 2D maps kept as a 2x2 part plus a move in the third
 * column. Callers start from identity, compose steps with settrans or rescale, then multiply
 * points and vectors by the result. The scale factors sx and sy are carried beside the matrix, so
 * each operation that scales must update both. Products and the mapping of points assume a bottom
 * row of (0, 0, 1) and never read it.
 */
#include "geometry/affine.h"

#include <cmath>

transform::transform() {
  for (int i = 0; i < 3; ++i) rows[i] = matrix[i];
  identity();
}

// Delegating first points rows at this object's own matrix; a memberwise copy would leave them
// pointing into t.
transform::transform(const transform& t) : transform() { *this = t; }

transform& transform::operator=(const transform& t) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) matrix[i][j] = t.matrix[i][j];
  sx = t.sx;
  sy = t.sy;
  return *this;
}

void transform::identity() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) matrix[i][j] = i == j ? 1.0 : 0.0;
  sx = sy = 1.0;
}

void transform::settrans(int t, double a, double b) {
  double(&m)[3][3] = matrix;
  switch (t) {
    case tTranslate:
      m[0][2] += a;
      m[1][2] += b;
      break;
    case tLocalTranslate:
      // The step passes through the 2x2 part first. With a scale of 2 and a move of 10 in x, a
      // local step of 3 gives 16, where tTranslate gives 13.
      m[0][2] += m[0][0] * a + m[0][1] * b;
      m[1][2] += m[1][0] * a + m[1][1] * b;
      break;
    case tScale: {
      const double f = a, g = b != 0.0 ? b : a;
      // Column 2 is scaled too, because the scale acts after the move already in the map.
      for (int j = 0; j < 3; ++j) {
        m[0][j] *= f;
        m[1][j] *= g;
      }
      sx *= f;
      sy *= g;
      break;
    }
    case tRotate:
      for (int j = 0; j < 3; ++j) {
        // Both old values are read before either row is written, since each new row needs both.
        const double r0 = m[0][j], r1 = m[1][j];
        m[0][j] = a * r0 - b * r1;
        m[1][j] = a * r1 + b * r0;
      }
      break;
    default:
      break;
  }
}

// Elimination on the larger of |m01| and |m11| keeps rotations by quarter turns exact. When the
// second divisor of that elimination is 0 the matrix may still be regular; the determinant
// form inverts it then instead of producing infinities.
int transform::setinverse(const transform& src) {
  const double m00 = src.matrix[0][0], m01 = src.matrix[0][1], m02 = src.matrix[0][2];
  const double m10 = src.matrix[1][0], m11 = src.matrix[1][1], m12 = src.matrix[1][2];
  double i00, i01, i10, i11;
  if (std::fabs(m01) < std::fabs(m11) && m00 != 0.0) {
    i00 = 1.0 / (m00 - m10 * m01 / m11);
    i01 = -i00 * m01 / m11;
    i11 = 1.0 / (m11 - m10 * m01 / m00);
    i10 = -i11 * m10 / m00;
  } else if (std::fabs(m01) >= std::fabs(m11) && m01 != 0.0 && m10 != 0.0) {
    i01 = 1.0 / (m10 - m00 * m11 / m01);
    i00 = -i01 * m11 / m01;
    i10 = 1.0 / (m01 - m11 * m00 / m10);
    i11 = -i10 * m00 / m10;
  } else {
    // Reached, for example, with rows (0, 1) and (1, 2): m00 is 0, yet det is -1 and the inverse
    // rows are (-2, 1) and (1, 0).
    const double det = m00 * m11 - m01 * m10;
    if (det == 0.0) return 0;
    i00 = m11 / det;
    i01 = -m01 / det;
    i10 = -m10 / det;
    i11 = m00 / det;
  }
  // A singular matrix can pass the tests above and divide by zero: with all four entries 1, i01
  // becomes infinite. Nothing has been stored yet, so this object is still unchanged.
  if (!(std::isfinite(i00) && std::isfinite(i01) && std::isfinite(i10) && std::isfinite(i11))) return 0;
  const double nsx = 1.0 / src.sx, nsy = 1.0 / src.sy;
  matrix[0][0] = i00;
  matrix[0][1] = i01;
  // The inverse's move is the original move taken through the inverted 2x2 part and negated.
  matrix[0][2] = -m02 * i00 - i01 * m12;
  matrix[1][0] = i10;
  matrix[1][1] = i11;
  matrix[1][2] = -i10 * m02 - i11 * m12;
  matrix[2][0] = matrix[2][1] = 0.0;
  matrix[2][2] = 1.0;
  sx = nsx;
  sy = nsy;
  return 1;
}

// Scales about c, which stays fixed: from identity with c.x = 10 and f = 2, the x move goes -10,
// -20, -10, so 10 maps to 20 - 10 = 10.
void transform::rescale(const location& c, double f) {
  matrix[0][2] -= c.x;
  matrix[1][2] -= c.y;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) matrix[i][j] *= f;
  matrix[0][2] += c.x;
  matrix[1][2] += c.y;
  sx *= f;
  sy *= f;
}

// Row pointers carry nothing in a file; readers keep their own.
void transform::putImage(plat::ByteWriter& w, std::size_t off) const {
  for (int i = 0; i < 9; ++i) w.putF64(off + 8 * i, matrix[i / 3][i % 3]);
  for (int i = 0; i < 3; ++i) w.putU32(off + 72 + 4 * i, 0);
  w.putF64(off + 84, sx);
  w.putF64(off + 92, sy);
}

bool transform::getImage(plat::ByteReader& r, std::size_t off) {
  // Values are gathered here first, so a failed read leaves the map as it was.
  double v[11];
  for (int i = 0; i < 9; ++i)
    if (!r.getF64(off + 8 * i, v[i])) return false;
  if (!(r.getF64(off + 84, v[9]) && r.getF64(off + 92, v[10]))) return false;
  for (int i = 0; i < 9; ++i) matrix[i / 3][i % 3] = v[i];
  sx = v[9];
  sy = v[10];
  return true;
}

transform operator*(const transform& a, const transform& b) {
  transform p;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      p.matrix[i][j] = a.matrix[i][0] * b.matrix[0][j] + a.matrix[i][1] * b.matrix[1][j] + (j == 2 ? a.matrix[i][2] : 0.0);
  p.sx = a.sx * b.sx;
  p.sy = a.sy * b.sy;
  return p;
}

transform operator*(const transform& a, double f) {
  transform p(a);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) p.matrix[i][j] *= f;
  p.sx *= f;
  p.sy *= f;
  return p;
}

location operator*(const transform& t, const location& p) {
  const auto& m = t.matrix;
  return location(m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]);
}

vector operator*(const transform& t, const vector& v) {
  const auto& m = t.matrix;
  const double dx = v.x * v.length, dy = v.y * v.length;
  return vector(m[0][0] * dx + m[0][1] * dy, m[1][0] * dx + m[1][1] * dy, 0);
}

pvector operator*(const transform& t, const pvector& p) {
  // The casts select the point and vector products; without them this operator would call itself.
  return pvector(t * static_cast<const location&>(p), t * static_cast<const vector&>(p));
}

void rotMatrix(const location& c, double cosA, double sinA, transform& t) {
  // Moves c to the origin, turns, and moves back; the order matters. For c = (1, 0) and a quarter
  // turn, (2, 0) goes to (1, 0), (0, 1), then (1, 1).
  t.identity();
  t.settrans(tTranslate, -c.x, -c.y);
  t.settrans(tRotate, cosA, sinA);
  t.settrans(tTranslate, c.x, c.y);
}
