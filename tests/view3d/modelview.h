#pragma once
// Reading back what the builders put into a model: its surfaces in list order and their vertices.
#include <cmath>
#include <vector>

#include "view3d/plan3d.h"
#include "view3d/surface.h"

inline std::vector<surface*> surfacesOf(plan3D& m) {
  std::vector<surface*> out;
  surfScan s(m);
  while (surface* x = s.next()) out.push_back(x);
  return out;
}
inline int vertexCountOf(const surface* s) { return s->vertexCount; }
inline location3 vertexOf(const surface* s, int i) { return s->modelVerts()[i]; }
// The vertices' coordinates to a hundredth of an inch, x, y, z of each in turn: equal for the
// same polygon however it was computed.
inline std::vector<long> hundredthsOf(const surface* s) {
  std::vector<long> v;
  for (int i = 0; i < vertexCountOf(s); ++i) {
    const location3 q = vertexOf(s, i);
    for (float c : {q.x, q.y, q.z}) v.push_back(std::lround(c * 100.0));
  }
  return v;
}
