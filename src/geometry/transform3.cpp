/*
 * Builds and applies 4 x 4 maps for column points, so a * b applies b first and the translation
 * sits in column 3. Most calls compose onto the object's own matrix, while rotateAbout and
 * setinverse replace it. sx, sy and sz travel beside the matrix because mapping a vector divides
 * the scale out of its direction and puts it into its length. Code that changes the scale of the
 * matrix must therefore change them too.
 */
#include "geometry/transform3.h"

#include <cmath>

#include "geometry/messages.h"

namespace {
using mat4 = float[4][4];

// The product is built in p first, so out may be the same array as a or b; rotate and rotateAbout
// depend on this.
void mul(const mat4& a, const mat4& b, mat4& out) {
  float p[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      p[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = p[i][j];
}

void setIdentity(mat4& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0f : 0.0f;
}
}  // namespace

transform3::transform3() {
  for (int i = 0; i < 4; ++i) rows[i] = matrix[i];
  identity();
}

// Delegates to the default constructor so that rows points into this object before the values
// arrive; a memberwise copy would leave it pointing into t.
transform3::transform3(const transform3& t) : transform3() { *this = t; }

// rows is left alone, since it already points at this object's matrix.
transform3& transform3::operator=(const transform3& t) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) matrix[i][j] = t.matrix[i][j];
  sx = t.sx;
  sy = t.sy;
  sz = t.sz;
  perspective = t.perspective;
  return *this;
}

void transform3::identity() {
  setIdentity(matrix);
  sx = sy = sz = 1.0f;
  perspective = 0;
}

void transform3::settrans(int t, float a, float b, float c) {
  float(&m)[4][4] = matrix;
  switch (t) {
    case tTranslate: {
      const float d[3] = {a, b, c};
      // Moving after the map adds d times row 3 to the upper rows. Without the flag, row 3 counts
      // as 0, 0, 0, 1, so only column 3 changes.
      if (perspective) {
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 4; ++j) m[i][j] += d[i] * m[3][j];
      } else {
        for (int i = 0; i < 3; ++i) m[i][3] += d[i];
      }
      break;
    }
    case tLocalTranslate:
      // The offset is carried through the map before it is added: under a scale of 2, a = 5 moves
      // the result by 10. Row 3 is included, so w follows the same move.
      for (int i = 0; i < 4; ++i) m[i][3] += a * m[i][0] + b * m[i][1] + c * m[i][2];
      break;
    case tScale: {
      // (2, 0, 0) scales by 2, 2, 2 and (2, 3, 0) by 2, 3, 2; when b is 0, c is ignored. Whole
      // rows are multiplied, so a translation already in column 3 is scaled as well.
      const float f[3] = {a, b != 0.0f ? b : a, b != 0.0f && c != 0.0f ? c : a};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] *= f[i];
      sx *= f[0];
      sy *= f[1];
      sz *= f[2];
      break;
    }
    default:
      break;
  }
}

void transform3::rotate(int t, int axis, float degrees) {
  if (axis < 0 || axis > 2) return;
  const float r = degrees * 0.017453292f;
  const float c = std::cos(r), s = std::sin(r);
  // The two axes of the turn, the first turned toward the second.
  const int p = axis == 0 ? 1 : 0, q = axis == 2 ? 1 : 2;
  // With -s at [p][q] and s at [q][p], 90 degrees about axis 1 sends (1, 0, 0) to (0, 0, 1).
  float R[4][4];
  setIdentity(R);
  R[p][p] = c;
  R[p][q] = -s;
  R[q][p] = s;
  R[q][q] = c;
  if (t == tTranslate)
    mul(R, matrix, matrix);
  else
    mul(matrix, R, matrix);
}

void transform3::transToOrigin(const location3& p) {
  matrix[0][3] -= p.x;
  matrix[1][3] -= p.y;
  matrix[2][3] -= p.z;
}

void transform3::transToLoc(const location3& p) {
  matrix[0][3] += p.x;
  matrix[1][3] += p.y;
  matrix[2][3] += p.z;
}

void transform3::transVect(const vector3& v) {
  matrix[0][3] += v.x * v.length;
  matrix[1][3] += v.y * v.length;
  matrix[2][3] += v.z * v.length;
}

// Moves p to the origin, turns the axis onto z with R1 and R2, turns about z with R3, then undoes
// the first steps in reverse order.
void transform3::rotateAbout(const location3& p, const vector3& axis, float angle) {
  identity();
  const vector3 a = axis.unitVector();
  if (axis.length == 0.0f) return;
  // An axis with no horizontal part is taken as lying along x in plan, which makes the first
  // turn the identity and the whole a plain turn about the vertical through p.
  const float L = std::sqrt(a.x * a.x + a.y * a.y);
  const float hx = L > 0 ? a.x / L : 1.0f, hy = L > 0 ? a.y / L : 0.0f;
  float R1[4][4], R2[4][4], R3[4][4], R1t[4][4], R2t[4][4];
  setIdentity(R1);
  // R1 turns the axis to (L, 0, a.z) and R2 takes that to (0, 0, 1). For the axis (0.6, 0, 0.8), L
  // is 0.6, R1 is the identity, and R2 gives x = 0.8 * 0.6 - 0.6 * 0.8 = 0 and z = 0.36 + 0.64 =
  // 1.
  R1[0][0] = hx, R1[0][1] = hy, R1[1][0] = -hy, R1[1][1] = hx;
  setIdentity(R2);
  R2[0][0] = a.z, R2[0][2] = -L, R2[2][0] = L, R2[2][2] = a.z;
  setIdentity(R3);
  const float c = std::cos(angle), s = std::sin(angle);
  R3[0][0] = c, R3[0][1] = -s, R3[1][0] = s, R3[1][1] = c;
  // The inverse of a turn is its transpose, so R1t and R2t undo R1 and R2.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) R1t[i][j] = R1[j][i], R2t[i][j] = R2[j][i];
  float m[4][4];
  setIdentity(m);
  m[0][3] = -p.x, m[1][3] = -p.y, m[2][3] = -p.z;
  mul(R1, m, m);
  mul(R2, m, m);
  mul(R3, m, m);
  mul(R2t, m, m);
  mul(R1t, m, m);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) matrix[i][j] = m[i][j];
  transToLoc(p);
}

// Solves x * M = unit row k for each row x of the inverse: two columns of M express x0 and x1
// through x2, and the third column yields x2. src must be another object, because its column 3 is
// still being read while column 3 here is written.
int transform3::setinverse(const transform3& src) {
  const float(&M)[4][4] = src.matrix;
  // Two columns whose first two rows can be eliminated, the third column left for x2.
  int ci = -1, cj = -1;
  for (int i = 0; i < 3 && ci < 0; ++i)
    for (int step = 1; step <= 2; ++step) {
      const int j = (i + step) % 3;
      if (std::fabs(M[0][i]) > 0.001f && std::fabs(M[0][i] * M[1][j] - M[1][i] * M[0][j]) > 0.001f) {
        ci = i;
        cj = j;
        break;
      }
    }
  float inv[3][3];
  if (ci >= 0) {
    // The three column indices sum to 3, so choosing 0 and 1 leaves 2.
    const int cl = 3 - ci - cj;
    const double det2 = double(M[0][ci]) * M[1][cj] - double(M[1][ci]) * M[0][cj];
    for (int k = 0; k < 3 && ci >= 0; ++k) {
      const double ei = k == ci, ej = k == cj, el = k == cl;
      // x0 = A0 + B0 x2 and x1 = A1 + B1 x2 from the two chosen columns.
      const double A0 = (ei * M[1][cj] - ej * M[1][ci]) / det2, B0 = (M[2][cj] * M[1][ci] - M[2][ci] * M[1][cj]) / det2;
      const double A1 = (ej * M[0][ci] - ei * M[0][cj]) / det2, B1 = (M[2][ci] * M[0][cj] - M[2][cj] * M[0][ci]) / det2;
      const double den = B0 * M[0][cl] + B1 * M[1][cl] + M[2][cl];
      const double x2 = (el - A0 * M[0][cl] - A1 * M[1][cl]) / den;
      const double x[3] = {A0 + B0 * x2, A1 + B1 * x2, x2};
      for (int r = 0; r < 3; ++r) {
        inv[k][r] = float(x[r]);
        // A third column dependent on the other two leaves x2 without a value.
        if (!std::isfinite(inv[k][r]) || std::fabs(den) < 1e-12) ci = -1;
      }
    }
  }
  if (ci < 0) {
    error(6100);
    return 0;
  }
  for (int k = 0; k < 3; ++k) {
    for (int r = 0; r < 3; ++r) matrix[k][r] = inv[k][r];
    // The inverse moves by minus the inverted 3 x 3 part times the old translation: scale 2 with
    // translation 6 becomes scale 0.5 with translation -3.
    matrix[k][3] = -(inv[k][0] * M[0][3] + inv[k][1] * M[1][3] + inv[k][2] * M[2][3]);
  }
  matrix[3][0] = matrix[3][1] = matrix[3][2] = 0.0f;
  matrix[3][3] = 1.0f;
  // A zero scale becomes infinity here, which the vector product tests for.
  const float nsx = 1.0f / src.sx, nsy = 1.0f / src.sy, nsz = 1.0f / src.sz;
  sx = nsx;
  sy = nsy;
  sz = nsz;
  perspective = 0;
  return 1;
}

// Row pointers carry nothing in a file; readers keep their own.
void transform3::putImage(plat::ByteWriter& w, std::size_t off) const {
  for (int i = 0; i < 16; ++i) w.putF32(off + 4 * i, matrix[i / 4][i % 4]);
  // Zeros fill the 16 bytes of the pointers, keeping sx at offset 80.
  for (int i = 0; i < 4; ++i) w.putU32(off + 64 + 4 * i, 0);
  w.putF32(off + 80, sx);
  w.putF32(off + 84, sy);
  w.putF32(off + 88, sz);
  w.putI16(off + 92, perspective);
}

// Everything is read into locals before the first assignment, so a short or refused image leaves
// the object as it was. Any nonzero flag becomes 1.
bool transform3::getImage(plat::ByteReader& r, std::size_t off) {
  float v[19];
  for (int i = 0; i < 16; ++i)
    if (!r.getF32(off + 4 * i, v[i])) return false;
  for (int i = 0; i < 3; ++i)
    if (!r.getF32(off + 80 + 4 * i, v[16 + i])) return false;
  for (float f : v)
    if (!std::isfinite(f)) return false;
  int16 p;
  if (!r.getI16(off + 92, p)) return false;
  for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = v[i];
  sx = v[16];
  sy = v[17];
  sz = v[18];
  perspective = p != 0;
  return true;
}

transform3 operator*(const transform3& a, const transform3& b) {
  transform3 p;
  mul(a.matrix, b.matrix, p.matrix);
  p.sx = a.sx * b.sx;
  p.sy = a.sy * b.sy;
  p.sz = a.sz * b.sz;
  p.perspective = a.perspective || b.perspective;
  return p;
}

location3 operator*(const transform3& t, const location3& p) {
  const float(&m)[4][4] = t.matrix;
  float q[3];
  for (int i = 0; i < 3; ++i) q[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
  if (t.perspective) {
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    const float f = std::fabs(w) < 1e-12f ? 1e12f : 1.0f / w;
    for (float& v : q) v *= f;
  }
  return location3(q[0], q[1], q[2]);
}

// Column 3 is left out, since a direction does not move. Under a uniform scale of 2, direction (1,
// 0, 0) with length 5 keeps its direction and gets length 10.
vector3 operator*(const transform3& t, const vector3& v) {
  const float(&m)[4][4] = t.matrix;
  float q[3];
  for (int i = 0; i < 3; ++i) q[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z;
  if (t.sx == 0.0f || !std::isfinite(t.sx)) {
    // A map that scales to nothing: the vector meant, without the unit claim.
    vector3 r(q[0], q[1], q[2]);
    r.length = v.length;
    return r;
  }
  vector3 r(q[0] / t.sx, q[1] / t.sx, q[2] / t.sx, v.length * t.sx);
  r.unit = v.unit;
  return r;
}
