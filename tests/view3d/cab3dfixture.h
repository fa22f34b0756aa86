#pragma once
// Cabinets of a plan built into a model: cabinets placed and aimed in the fixture's plan, and
// the geometry of the surfaces read back in the cabinet's own frame (along its depth from the
// back middle, to its left, and up).
#include <cmath>
#include <vector>

#include "build3dfixture.h"
#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
#include "view3d/cabgeom.h"

struct cab3DFixture : build3DFixture {
  double savedThick = counterThick, savedOver = counterOver;

  cab3DFixture() { counterThick = 1.5, counterOver = 1.0; }
  ~cab3DFixture() { counterThick = savedThick, counterOver = savedOver; }

  // A cabinet of the plan with its back middle at `at`, facing the standard direction `code`
  // (from its back to its front). The plan owns it.
  cabinet* cab(const location& at, int code, int width, int depth, double top, int type = 0, double bottom = 0) {
    auto* c = new cabinet(at, width, depth, 0);
    static_cast<vector&>(*c) = vector(angleX::unitX(code), angleX::unitY(code), depth, code);
    c->type = static_cast<cabType>(type);
    c->topHeight = static_cast<int16>(std::lround(top * 16));
    c->bottomHeight = static_cast<int16>(std::lround(bottom * 16));
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    return c;
  }
  // Front items from the top down: kind and top edge in inches.
  static void front(cabinet* c, std::initializer_list<std::pair<int, double>> items) {
    int n = 0;
    for (const auto& [kind, top] : items) c->front[n++] = cabFront::make(kind, static_cast<int>(std::lround(top * 16)));
    c->setFrontCount(n);
  }
};

// The unit Newell normal of a surface.
inline vector3 unitNormalOf(const surface* s) {
  vector3 n = getNormal(s);
  const double l = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
  if (l == 0) return vector3(0, 0, 0, 1);
  return vector3(static_cast<float>(n.x / l), static_cast<float>(n.y / l), static_cast<float>(n.z / l), 1);
}

inline location3 centroidOf(const surface* s) {
  double x = 0, y = 0, z = 0;
  for (int i = 0; i < s->vertexCount; ++i) x += vertexOf(s, i).x, y += vertexOf(s, i).y, z += vertexOf(s, i).z;
  const double n = s->vertexCount;
  return location3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

// A point in the cabinet's own frame: along its depth from the back middle, to its left, up.
struct cabLocal {
  double along, left, up;
};
inline cabLocal localOf(const cabinet& c, const location3& p) {
  const location o = c.getLoc(startEnd);
  const vector u = c.unitVector(), l = c.unitVectLeft();
  return {(p.x - o.x) * u.x + (p.y - o.y) * u.y, (p.x - o.x) * l.x + (p.y - o.y) * l.y, p.z};
}
// The direction a surface is seen from, in the cabinet's frame. A polygon is drawn where its
// vertices run clockwise as seen: from the side opposite its right-hand normal.
inline cabLocal localLookOf(const cabinet& c, const surface* s) {
  vector3 n = unitNormalOf(s);
  n.x = -n.x, n.y = -n.y, n.z = -n.z;
  const vector u = c.unitVector(), l = c.unitVectLeft();
  return {n.x * u.x + n.y * u.y, n.x * l.x + n.y * l.y, n.z};
}

// The surfaces of the model with the part code.
inline std::vector<surface*> withPart(const std::vector<surface*>& all, int part) {
  std::vector<surface*> out;
  for (surface* s : all)
    if (s->partCode == part) out.push_back(s);
  return out;
}

// The smallest and largest coordinate of a surface in the cabinet's frame.
struct cabExtent {
  cabLocal lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
};
inline cabExtent extentOf(const cabinet& c, const surface* s) {
  cabExtent e;
  for (int i = 0; i < s->vertexCount; ++i) {
    const cabLocal q = localOf(c, vertexOf(s, i));
    e.lo = {std::min(e.lo.along, q.along), std::min(e.lo.left, q.left), std::min(e.lo.up, q.up)};
    e.hi = {std::max(e.hi.along, q.along), std::max(e.hi.left, q.left), std::max(e.hi.up, q.up)};
  }
  return e;
}
