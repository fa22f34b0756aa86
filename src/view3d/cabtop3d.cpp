// The horizontal faces of a cabinet: the counter of a base cabinet with its edge bands and sink
// opening, the top of full-height and wall cabinets, the board of a shelf-and-rod unit and the
// bottom of a raised unit. Along a neighbour of the same height the edge is not drawn, so a run
// of counters reads as one slab.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabfront.h"
#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "view3d/cab3dparts.h"
#include "view3d/floor3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"

namespace {

constexpr int kOutlineMax = 36;

void stamp(surface* s, int owner, int part, int sub) {
  if (!s) return;
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = static_cast<BYTE>(sub);
}

double area2(const location3* p, int n) {
  double a = 0;
  for (int i = 0; i < n; ++i) {
    const location3& q = p[(i + 1) % n];
    a += double(p[i].x) * q.y - double(q.x) * p[i].y;
  }
  return a;
}

// A level polygon seen from above (or from below), whichever way its points run: a polygon is
// seen from the side where its points run clockwise. flags[i] draws the edge from point i on.
surface* levelPolygon(const location3* p, const int* flags, int n, bool up) {
  if (n < 3 || std::abs(area2(p, n)) < 0.02) return nullptr;
  int16 drawn[kOutlineMax + 8];
  n = std::min(n, kOutlineMax + 8);
  for (int i = 0; i < n; ++i) drawn[i] = static_cast<int16>(flags ? flags[i] : 0);
  const bool ccw = area2(p, n) > 0;
  return plan3D::makeGenSurf(buildPlan3D, p, drawn, n, ccw == up ? 1 : 0);
}

// Drops points that repeat the one before (a split at a corner, a run of no length): the edge of
// no length goes, the edge on from the point is the later one's.
bool samePoint(const location3& a, const location3& b) {
  return std::hypot(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z) < 0.001;
}

int dropRepeats(location3* p, int* flags, int n) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (m > 0 && samePoint(p[i], p[m - 1])) {
      flags[m - 1] = flags[i];
      continue;
    }
    p[m] = p[i];
    flags[m++] = flags[i];
  }
  while (m > 1 && samePoint(p[m - 1], p[0])) --m;
  return m;
}

bool convex(const location3* p, int n) {
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const location3 &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
    const double t = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
    if (std::abs(t) < 1e-6) continue;
    const int s = t > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

// Where a piece's edge runs along the outline it is drawn as the outline is: the outline's
// points on it are put back (the cut may have joined an outline edge and its extension), and
// each stretch is drawn when it lies on a drawn outline edge. A cut lies on none.
int pieceOutline(const location& a, const location& b, const location3* p, const int* flags, int n, float z,
                 location3* out, int* outFlags, int room) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (len < 1e-6 || room < 1) return 0;
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  auto off = [&](const location3& q) { return std::abs((q.x - a.x) * uy - (q.y - a.y) * ux); };
  auto at = [&](const location3& q) { return (q.x - a.x) * ux + (q.y - a.y) * uy; };
  std::vector<double> cuts{0.0};
  for (int j = 0; j < n; ++j)
    if (off(p[j]) < 0.01 && at(p[j]) > 0.01 && at(p[j]) < len - 0.01) cuts.push_back(at(p[j]));
  std::sort(cuts.begin(), cuts.end());
  int m = 0;
  for (std::size_t k = 0; k < cuts.size() && m < room; ++k) {
    const double t0 = cuts[k], t1 = k + 1 < cuts.size() ? cuts[k + 1] : len;
    int drawn = 0;
    for (int j = 0; j < n && !drawn; ++j) {
      const location3 &q0 = p[j], &q1 = p[(j + 1) % n];
      if (!flags[j] || off(q0) > 0.01 || off(q1) > 0.01) continue;
      const double lo = std::min(at(q0), at(q1)), hi = std::max(at(q0), at(q1));
      drawn = lo <= t0 + 0.01 && hi >= t1 - 0.01;
    }
    out[m] = location3(location(a.x + ux * t0, a.y + uy * t0), z);
    outFlags[m++] = drawn;
  }
  return m;
}

// One level face of the outline; an outline with a re-entrant corner (an L-shaped corner
// cabinet) is cut into convex pieces, the cuts not drawn.
void outlineFace(const location3* p, const int* flags, int n, bool up, int owner, int part, int sub) {
  if (n < 3) return;
  if (convex(p, n)) {
    stamp(levelPolygon(p, flags, n, up), owner, part, sub);
    return;
  }
  // The pieces are cut with the inside on the right of every edge, as rooms run.
  std::vector<location3> q(p, p + n);
  if (area2(p, n) > 0) std::reverse(q.begin(), q.end());
  std::vector<pvector> edges(n);
  for (int i = 0; i < n; ++i) {
    const location a(double(q[i].x), double(q[i].y)), b(double(q[(i + 1) % n].x), double(q[(i + 1) % n].y));
    vector d(a, b, 0);
    edges[i] = pvector(a, d);
  }
  const float z = p[0].z;
  floorPieces(edges.data(), n, [&](const pvector* e, int m) {
    if (m < 3 || m > kOutlineMax) return;
    location3 v[kOutlineMax + 8];
    int f[kOutlineMax + 8];
    int k = 0;
    for (int i = 0; i < m; ++i)
      k += pieceOutline(e[i].getLoc(startEnd), e[(i + 1) % m].getLoc(startEnd), p, flags, n, z, v + k, f + k,
                        kOutlineMax + 8 - k);
    stamp(levelPolygon(v, f, k, up), owner, part, sub);
  });
}

bool isCabinet(const lobject* o) { return o && o->which() == cc::cabinet; }

location3 along(const location3& p, const vector& u, double d) {
  return location3(static_cast<float>(p.x + u.x * d), static_cast<float>(p.y + u.y * d), p.z);
}

// The sink's opening: its edges by cabinet side (0 to 5) in the counter's plane, and the corners
// that round or corner-sink shapes fill; false when the item leaves no opening.
struct sinkOpening {
  location edgeStart[6], edgeEnd[6];
  int count = 4;
};

bool sinkOf(const cabinet& c, sinkOpening& o) {
  const fixtHeader* f = c.fixture;
  double ow = f->width - 2.0, od = f->depth - 2.0;
  char name[9] = {};
  std::memcpy(name, f->name, 8);
  if (f->type == 1 && std::strcmp(name, "DblKit32") == 0) ow += 1;
  // An item of 2 in or less across leaves no opening; nor one that does not fit the cabinet.
  if (!std::isfinite(ow) || !std::isfinite(od) || ow <= 0.01 || od <= 0.01 || ow > c.width || od > c.depth()) return false;
  double s = c.depth() / 2 - od / 2;
  if (s > 4.0) s = 2 * s - 4;
  const vector u = c.unitVector(), r = c.unitVectRight();
  const location P = c.getLoc(startEnd);
  auto at = [&](double a, double x) { return location(P.x + u.x * a + r.x * x, P.y + u.y * a + r.y * x); };
  const double h = ow / 2;
  o.edgeStart[0] = at(s, -h), o.edgeEnd[0] = at(s + od, -h);
  o.edgeStart[1] = at(s + od, h), o.edgeEnd[1] = at(s, h);
  o.edgeStart[2] = at(s, h), o.edgeEnd[2] = at(s, -h);
  o.edgeStart[3] = at(s + od, -h), o.edgeEnd[3] = at(s + od, h);
  if (c.isCorner()) {
    if (ow <= 12 || od <= 12) return false;
    o.edgeStart[1] = at(s + od - 12, h);
    o.edgeEnd[3] = at(s + od, h - 12);
    o.edgeStart[4] = o.edgeEnd[3], o.edgeEnd[4] = at(s + od - 12, h - 12);
    o.edgeStart[5] = o.edgeEnd[4], o.edgeEnd[5] = o.edgeStart[1];
    o.count = 6;
  }
  return true;
}

// The corners of a round or corner-sink opening filled with counter.
void sinkCorners(const cabinet& c, const sinkOpening& o, float z) {
  char name[9] = {};
  std::memcpy(name, c.fixture->name, 8);
  const bool round = !std::strcmp(name, "OvalBath") || !std::strcmp(name, "RndBath") || !std::strcmp(name, "RndBar");
  const bool cornerSink = !std::strcmp(name, "CrnKtSnk");
  if (!round && !cornerSink) return;
  const double f = round ? 0.292893218 : 0.55;
  // The opening's edges in the order they follow one another round it.
  const int order4[4] = {0, 3, 1, 2}, order6[6] = {0, 3, 4, 5, 1, 2};
  const int* order = o.count == 6 ? order6 : order4;
  for (int k = 0; k < o.count; ++k) {
    const int g = order[k], e = order[(k + o.count - 1) % o.count];
    if (cornerSink && g != 0) continue;
    auto lerp = [](const location& a, const location& b, double t) {
      return location(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    const location3 tri[3] = {location3(lerp(o.edgeStart[e], o.edgeEnd[e], 1 - f), z), location3(o.edgeStart[g], z),
                              location3(lerp(o.edgeStart[g], o.edgeEnd[g], f), z)};
    const int none[3] = {0, 0, 0};
    stamp(levelPolygon(tri, none, 3, true), c.listIndex, 34, 8);
  }
}

}  // namespace

surface* makeTopSide(cabinet* c, cabStruct& /*cs*/, location3* corners, location3* points, int* flags, int count,
                     int16* cornerEdges) {
  if (!c || !corners || !points || !flags || !cornerEdges || count < 1) return nullptr;
  const float thick = static_cast<float>(counterThick);
  location3 end = corners[1], endLow = corners[1], startLow = corners[0];
  endLow.z -= thick;
  startLow.z -= thick;
  points[count] = end;
  flags[count] = (cornerEdges[1] & 0x4) ? 1 : 0;
  // The outline's last point runs to the end corner with its own flag.
  points[count + 1] = endLow;
  flags[count + 1] = 1;
  points[count + 2] = startLow;
  flags[count + 2] = (cornerEdges[0] & 0x4) ? 1 : 0;
  const int n = dropRepeats(points, flags, count + 3);
  if (n < 3) return nullptr;
  int16 drawn[kOutlineMax + 8];
  for (int i = 0; i < n; ++i) drawn[i] = static_cast<int16>(flags[i]);
  // Seen from outside the cabinet: its right-hand normal points in. Every ring runs clockwise
  // seen from above (the sides are laid out from the left normal of the depth), so the outside
  // of an edge is on its left.
  double nx = 0, ny = 0;
  for (int i = 0; i < n; ++i) {
    const location3 &a = points[i], &b = points[(i + 1) % n];
    nx += (double(a.y) - b.y) * (double(a.z) + b.z);
    ny += (double(a.z) - b.z) * (double(a.x) + b.x);
  }
  const double ex = corners[1].x - corners[0].x, ey = corners[1].y - corners[0].y;
  const bool normalOut = nx * -ey + ny * ex > 0;
  surface* s = plan3D::makeGenSurf(buildPlan3D, points, drawn, n, normalOut ? 1 : 0);
  if (!s) return nullptr;
  stamp(s, c->listIndex, c->type == 0 ? 34 : 37, 0);
  return s;
}

void makeTop3D(cabinet* c, cabStruct& cs, location3* ring, int topPass) {
  if (!c || !ring) return;
  const int n = cabRingCount(*c);
  const int owner = c->listIndex;
  const int kind = c->special & 7, endSide = (c->special & 0x08) ? 1 : 0;
  const float z = ring[0].z;
  sinkOpening op;
  const bool sink = topPass && frontEdit::hasSink(c) && sinkOf(*c, op);
  if (sink) sinkCorners(*c, op, z);
  const bool band = topPass && (c->type == 0 || c->type == 3);

  location3 pts[kOutlineMax + 8];
  int flags[kOutlineMax + 8];
  int edgeStart[cabMaxRing + 1] = {};
  int count = 0;
  bool anySpecial = false;
  for (int i = 0; i < n; ++i) {
    const int s = cabSideAt(i);
    const bool special = kind && !c->isCorner() &&
                         ((kind == 3 && s != 2) || ((kind == 1 || kind == 2) && (s == 3 || s == endSide)));
    anySpecial = anySpecial || special;
    edgeStart[i] = count;
    const int first = count;
    if (count >= kOutlineMax) break;
    pts[count] = ring[i];
    flags[count++] = 1;
    const lobject* link = s < 4 ? cs.links[s] : nullptr;
    const cabinet* nb = isCabinet(link) ? static_cast<const cabinet*>(link) : nullptr;
    const bool joined = nb && (topPass ? nb->topHeight == c->topHeight : nb->bottomHeight == c->bottomHeight);
    if (joined) {
      const vector u = cs.sides[s].unitVector();
      // A neighbour short by less than the cabinets' tolerance covers the whole side.
      const double r0 = cs.coverRange[s][0], r1 = cs.coverRange[s][1];
      if (r0 > 0.01 && count < kOutlineMax) {
        pts[count] = along(ring[i], u, r0);
        flags[count++] = 1;
      }
      flags[count - 1] = 0;  // the stretch along the neighbour
      if (r1 > 0.01 && count < kOutlineMax) {
        pts[count] = along(ring[i + 1], u, -r1);
        flags[count++] = 1;
      }
    } else if (s < 2) {
      flags[first] = cs.partners[s] ? 0 : 1;
    }
    if (band) {
      if (!special) {
        if (surface* f = makeTopSide(c, cs, &ring[i], pts + first, flags + first, count - first, &cs.cornerEdges[i]))
          f->subIndex = static_cast<BYTE>(s >= 4 ? 21 : s);
      } else if (s == 3) {
        special3D(c, cs, cs.counterBottom, cs.counterTop, 34);
      }
    }
    if (sink) {
      // The counter between this edge and the opening's edge on the same side.
      location3 t[kOutlineMax + 8];
      int tf[kOutlineMax + 8];
      int m = 0;
      for (int k = first; k < count; ++k) t[m] = pts[k], tf[m++] = flags[k];
      t[m] = ring[i + 1], tf[m++] = 0;
      t[m] = location3(op.edgeEnd[s], z), tf[m++] = 0;
      t[m] = location3(op.edgeStart[s], z), tf[m++] = 0;
      m = dropRepeats(t, tf, m);
      stamp(levelPolygon(t, tf, m, true), owner, 34, 8);
      count = 0;
    }
  }
  edgeStart[n] = count;
  if (sink) return;
  if (anySpecial) count = specialCabTop3D(c, &cs, ring, pts, flags, edgeStart);
  count = dropRepeats(pts, flags, count);
  const int part = topPass && c->type == 0 ? 34 : c->type == 3 ? 37 : 31;
  outlineFace(pts, flags, count, topPass != 0, owner, part, topPass ? 8 : 9);
}
