#pragma once
// Reading back what the builders put into a model: its surfaces in list order and their vertices.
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
