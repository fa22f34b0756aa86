#pragma once
// Checks of the faces a cabinet builder made: each one flat, of real size on every edge, and
// seen from outside the solid it bounds. A polygon is seen from the side where its vertices run
// clockwise: opposite its right-hand (Newell) normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modelview.h"

namespace cabFaces {

struct normal3 {
  double x = 0, y = 0, z = 0, len = 0;
};

// The Newell normal (its length is twice the area), in doubles.
inline normal3 normalOf(const surface* s) {
  normal3 n;
  const int c = vertexCountOf(s);
  for (int i = 0; i < c; ++i) {
    const location3 a = vertexOf(s, i), b = vertexOf(s, (i + 1) % c);
    n.x += (double(a.y) - b.y) * (double(a.z) + b.z);
    n.y += (double(a.z) - b.z) * (double(a.x) + b.x);
    n.z += (double(a.x) - b.x) * (double(a.y) + b.y);
  }
  n.len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return n;
}

inline location3 centroidOf(const surface* s) {
  double x = 0, y = 0, z = 0;
  const int c = vertexCountOf(s);
  for (int i = 0; i < c; ++i) x += vertexOf(s, i).x, y += vertexOf(s, i).y, z += vertexOf(s, i).z;
  return location3(float(x / c), float(y / c), float(z / c));
}

// What is wrong with one face: empty when it is flat, has no edge shorter than 0.01 in and an
// area of at least 0.01 sq in.
inline std::string faultsOf(const surface* s) {
  const int c = vertexCountOf(s);
  if (c < 3) return "fewer than 3 vertices";
  const normal3 n = normalOf(s);
  if (n.len / 2 < 0.01) return "no area";
  for (int i = 0; i < c; ++i) {
    const location3 a = vertexOf(s, i), b = vertexOf(s, (i + 1) % c);
    if (std::hypot(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z) < 0.01)
      return "edge " + std::to_string(i) + " of no length";
  }
  const location3 g = cabFaces::centroidOf(s);
  for (int i = 0; i < c; ++i) {
    const location3 a = vertexOf(s, i);
    const double d = ((a.x - g.x) * n.x + (a.y - g.y) * n.y + (a.z - g.z) * n.z) / n.len;
    if (std::abs(d) > 0.005) return "vertex " + std::to_string(i) + " off the plane by " + std::to_string(d);
  }
  return "";
}

// The side a face is seen from: the opposite of its right-hand normal.
inline normal3 lookOf(const surface* s) {
  normal3 n = normalOf(s);
  n.x = -n.x, n.y = -n.y, n.z = -n.z;
  return n;
}

// How far the side a face is seen from turns toward `inside` (negative: it is seen from outside,
// as it should be), in the plan only when planOnly is set.
inline double facing(const surface* s, const location3& inside, bool planOnly) {
  const normal3 n = lookOf(s);
  const location3 g = cabFaces::centroidOf(s);
  double dx = inside.x - g.x, dy = inside.y - g.y, dz = planOnly ? 0 : inside.z - g.z;
  const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (l < 1e-9) return 0;
  return (n.x * dx + n.y * dy + (planOnly ? 0 : n.z * dz)) / (n.len * l);
}

// Every face sound; its index and fault otherwise.
inline void expectSound(const std::vector<surface*>& m, const std::string& what) {
  for (std::size_t i = 0; i < m.size(); ++i) EXPECT_EQ(faultsOf(m[i]), "") << what << " surface " << i;
}

inline double minZ(const surface* s) {
  double z = 1e30;
  for (int i = 0; i < vertexCountOf(s); ++i) z = std::min(z, double(vertexOf(s, i).z));
  return z;
}
inline double maxZ(const surface* s) {
  double z = -1e30;
  for (int i = 0; i < vertexCountOf(s); ++i) z = std::max(z, double(vertexOf(s, i).z));
  return z;
}

}  // namespace cabFaces
