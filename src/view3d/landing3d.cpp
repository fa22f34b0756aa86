// A landing in 3D: a slab as thick as a tread, overhanging its open edges by the nosing, a
// skirt one riser deep under it, and support walls down to the staircase's base under the
// edges that are exposed.
#include <cmath>
#include <vector>

#include "output/materiallist.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/stair3d.h"
#include "view3d/walllines.h"

namespace {

bool isFlight(const lobject* o) { return o && o->which() == cc::stairSection; }

pvector shifted(const pvector& line, const vector& dir, double d) {
  pvector m = line;
  m.location::x += dir.x * d;
  m.location::y += dir.y * d;
  return m;
}

// Builds into model for as long as it lives: the extrusion builder adds to buildPlan3D.
struct buildInto {
  plan3D* kept;
  explicit buildInto(plan3D* m) : kept(buildPlan3D) { buildPlan3D = m; }
  ~buildInto() { buildPlan3D = kept; }
};

}  // namespace

void landing::makeLanding3D(plan3D* model, materialList* list) {
  if (!stair) return;
  const stairCase& s = *stair;
  if (list) {
    list->loadLanding(this, useExteriorColours(s) ? 1 : 0);
    return;
  }
  const int n = numEdges();
  if (!model || n < 3 || n > maxEdges) return;
  buildInto into(model);

  // Outer lines run along the slab's edge, inner ones along the support walls: an open edge
  // moves out and in by the nosing, an edge against a wall stays where it is.
  const double nose = s.nosing;
  std::vector<pvector> outer(static_cast<std::size_t>(n)), inner(static_cast<std::size_t>(n));
  for (int e = 0; e < n; ++e) {
    const pvector g = getSide(e);
    const pvEdge* pe = edge(e);
    const double d = pe && pe->wallNo < 0 ? nose : 0.0;
    outer[e] = shifted(g, g.unitVectLeft(), d);
    inner[e] = shifted(g, g.unitVectRight(), d);
  }
  // Point e of each outline, at position n - 1 - e: the edges run with the outside to their
  // left, the extrusions want the other turn.
  std::vector<location> slab(static_cast<std::size_t>(n)), plain(slab), support(slab);
  for (int e = 0; e < n; ++e) {
    const int p = (e + n - 1) % n;
    const int at = n - 1 - e;
    plain[at] = getSide(e).getLoc(startEnd);
    int parallel = 0;
    const location o = outer[p].cross(outer[e], parallel);
    slab[at] = parallel ? outer[e].getLoc(startEnd) : o;
    const location i = inner[p].cross(inner[e], parallel);
    support[at] = parallel ? inner[e].getLoc(startEnd) : i;
  }

  const float T = static_cast<float>(s.treadThick / 16.0);
  const float R = static_cast<float>(s.riserHeight);
  // Heights relative to the base elevation, which the extrusions add themselves.
  const float top = static_cast<float>(topHeight / 16.0);
  const float D = top - R - T;
  const int owner = s.stairNo;
  polyVertSurface(slab.data(), n, top, top - T, 1, 0x1 | 0x2, owner, stairPartTread, nullptr, 0);
  polyVertSurface(plain.data(), n, top - T, D, 1, 0x2, owner, riserPart(s), nullptr, 0);
  if (openUnderneath(s)) return;

  box2* firstPart = s.part(0);
  const float B = static_cast<float>((isFlight(firstPart) ? firstPart->baseHeight : 0) / 16.0);
  const float base = static_cast<float>(gBase);
  box2* below = listIndex > 0 ? s.part(listIndex - 1) : nullptr;
  box2* above = s.part(listIndex + 1);
  for (int e = n - 1; e >= 0; --e) {
    const pvEdge* pe = edge(e);
    if (!pe) continue;
    const double len = getSide(e).length;
    bool wallNeeded;
    if (pe->wallNo < 0) {
      // An edge that a flight arrives at needs no wall unless the flight leaves more than an
      // inch of it bare.
      wallNeeded = true;
      if (e == loEdge) wallNeeded = isFlight(below) && len > below->width + 1;
      if (e == hiEdge) wallNeeded = wallNeeded && isFlight(above) && len > above->width + 1;
    } else {
      wallNeeded = pe->wallFrom > 32 || pe->wallTo < 16 * len - 32;
    }
    if (!wallNeeded) continue;
    const location& from = support[n - 1 - e];
    const location& to = support[(2 * n - 2 - e) % n];
    const location3 q[4] = {location3(to, D + base), location3(from, D + base), location3(from, B + 0.125f + base),
                            location3(to, B + 0.125f + base)};
    whichSide sideAt = onLine;
    const int straightAtStart = isParallel(startEnd, e, sideAt);
    const bool drawStart = straightAtStart == 0 && sideAt != onLine;
    const int straightAtEnd = isParallel(endEnd, e, sideAt);
    const bool drawEnd = straightAtEnd == 0 && sideAt != onLine;
    const int16 flags[4] = {1, static_cast<int16>(drawStart), 1, static_cast<int16>(drawEnd)};
    if (surface* w = plan3D::makeGenSurf(model, q, flags, 4, 0)) {
      w->ownerNo = static_cast<int16>(owner);
      w->partCode = static_cast<BYTE>(stairPartSupport);
      w->subIndex = 0;
    }
  }
}

int landing::isParallel(whichEnd end, int edgeNo, whichSide& side) const {
  const pvector G = getSide(edgeNo);
  const double at = G.distAlong(startEnd, G.getLoc(end));
  for (int s = 0; s < 2; ++s) {
    const stairEdge* recs = wholeSide[s];
    const int n = recs ? wholeCount[s] : 0;
    for (int i = 0; i < n; ++i) {
      const stairEdge& r = recs[i];
      if (r.partNo != listIndex || r.edgeNo != edgeNo) continue;
      if (std::fabs(G.distAlong(startEnd, r.getLoc(end)) - at) > 0.1) continue;
      side = static_cast<whichSide>(s);
      const int j = end == startEnd ? i - 1 : i + 1;
      if (j < 0 || j >= n) return 0;
      return r.vector::parallelTo(recs[j], 0.0001) ? 1 : 0;
    }
  }
  side = onLine;
  return 0;
}
