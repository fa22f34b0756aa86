// Curved faces of cabinet ends: a path of an optional straight run, an arc cut into 15 degree
// facets and another optional run, with a column of wall points at every facet joint and at every
// opening's edge; and the curved door and drawer leaves standing on such a face.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cabinets/cabinet.h"
#include "geometry/messages.h"
#include "view3d/cab3dparts.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"

namespace {

constexpr double kFacet = std::numbers::pi / 12;  // one standard angle step
// A radius below this is no curve: the path keeps its runs, which meet at the centre.
constexpr double kNoRadius = 0.01;
// Columns closer than this along the path are one column (no sliver faces).
constexpr double kSameColumn = 0.01;

struct unit2 {
  double x, y;
};

unit2 unitOf(const vector& v) {
  const double l = std::hypot(v.x, v.y);
  if (l < 1e-12) return {1, 0};
  return {v.x / l, v.y / l};
}

// The direction of travel around the centre at direction d: clockwise is d turned right.
unit2 tangent(unit2 d, int turn) { return turn == 0 ? unit2{d.y, -d.x} : unit2{-d.y, d.x}; }

// The arc's sweep from s to e in the direction of turn, 0 to 2 pi; nearly nothing or nearly a
// full turn both count as no arc.
double sweepOf(unit2 s, unit2 e, int turn) {
  const double cross = s.x * e.y - s.y * e.x, dot = s.x * e.x + s.y * e.y;
  double a = std::atan2(turn == 0 ? -cross : cross, dot);
  if (a < 0) a += 2 * std::numbers::pi;
  if (a < 1e-6 || a > 2 * std::numbers::pi - 1e-6) return 0;
  return a;
}

struct curvePath {
  location start, arcStart, arcEnd, end, centre;
  unit2 startDir{1, 0};
  double radius = 0, run1 = 0, arcLen = 0, run2 = 0, sweep = 0;
  int turn = 0, steps = 0;

  double length() const { return run1 + arcLen + run2; }

  location at(double pos) const {
    if (pos <= run1 && run1 > 0) {
      const double f = pos / run1;
      return location(start.x + (arcStart.x - start.x) * f, start.y + (arcStart.y - start.y) * f);
    }
    pos -= run1;
    if (pos <= arcLen || run2 <= 0) {
      const double a = radius > kNoRadius ? std::clamp(pos / radius, 0.0, sweep) : 0;
      const double c = std::cos(a), s = std::sin(a) * (turn == 0 ? -1 : 1);
      const double dx = startDir.x * c - startDir.y * s, dy = startDir.x * s + startDir.y * c;
      return location(centre.x + dx * radius, centre.y + dy * radius);
    }
    const double f = std::clamp((pos - arcLen) / run2, 0.0, 1.0);
    return location(arcEnd.x + (end.x - arcEnd.x) * f, arcEnd.y + (end.y - arcEnd.y) * f);
  }
};

// The path from start around centre to end; queues 436 or 437 for a run on the wrong side.
curvePath makePath(const location& centre, double radius, int turn, const location& start, const vector& startDir,
                   const location& end, const vector& endDir) {
  curvePath p;
  p.centre = centre;
  p.turn = turn;
  p.radius = std::isfinite(radius) && radius > kNoRadius ? radius : 0;
  p.startDir = unitOf(startDir);
  const unit2 e = unitOf(endDir);
  p.arcStart = location(centre.x + p.startDir.x * p.radius, centre.y + p.startDir.y * p.radius);
  p.arcEnd = location(centre.x + e.x * p.radius, centre.y + e.y * p.radius);
  p.start = start;
  p.end = end;
  // Across each end radius, positive to its right.
  const double offStart = (start.x - centre.x) * p.startDir.y - (start.y - centre.y) * p.startDir.x;
  const double offEnd = (end.x - centre.x) * e.y - (end.y - centre.y) * e.x;
  if (std::abs(offStart) > 0.2) {
    if ((turn == 0 && offStart > 0) || (turn != 0 && offStart < 0)) userErrStack(436);
    p.run1 = std::hypot(p.arcStart.x - start.x, p.arcStart.y - start.y);
  } else {
    p.start = p.arcStart;
  }
  if (std::abs(offEnd) > 0.2) {
    if ((turn == 0 && offEnd < 0) || (turn != 0 && offEnd > 0)) userErrStack(437);
    p.run2 = std::hypot(end.x - p.arcEnd.x, end.y - p.arcEnd.y);
  } else {
    p.end = p.arcEnd;
  }
  if (p.radius > 0) {
    p.sweep = sweepOf(p.startDir, e, turn);
    p.steps = p.sweep > 0 ? std::max(1, static_cast<int>(std::lround(p.sweep / kFacet))) : 0;
    p.arcLen = p.sweep * p.radius;
  }
  return p;
}

int nextSub(int s, int turn) {
  static constexpr int cw[4] = {3, 2, 0, 1}, ccw[4] = {2, 3, 1, 0};
  if (s < 0 || s > 3) return s;
  return turn == 0 ? cw[s] : ccw[s];
}

void label(surface* s, int owner, int part, int sub) {
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = static_cast<BYTE>(sub);
  s->edgeBits = static_cast<uint16>(s->edgeBits & ~(kEdgeWallFace | kEdgeWallSide0 | kEdgeWallSide1));
}

// A level polygon seen from above (or from below), whichever way its points run: a polygon is
// seen from the side where its points run clockwise.
surface* levelFace(const location* p, int n, float z, bool fromAbove) {
  const bool ccw = cabPlanArea2(p, n) > 0;
  return makeHorizSurface(p, z, n, ccw == fromAbove ? 1 : 0);
}

}  // namespace

namespace {

// The columns of a curved face into the bundle's work points and, when faces is set, the faces
// between them (and the messages of runs on the wrong side).
void curveColumns(const location& center, double radius, int turn, int owner, int partCode, int subIndex,
                  const location& start, const vector& startDir, int firstEdge, wallLinOS& b, bool faces) {
  for (int j = 0; j < cabFront::maxItems; ++j) b.opFirst[j] = b.opLast[j] = -1;
  const int16 queued = errorStacked;
  const curvePath path = makePath(center, radius, turn, start, startDir, b.endPoint, b.endDir);
  if (!faces) errorStacked = queued;
  const double len = path.length();

  // Columns: the joints of the path first, then the edges of the openings where no joint lies.
  struct column {
    double pos;
    bool step;  // a joint of the arc
  };
  std::vector<column> cols;
  if (path.run1 > 0) cols.push_back({0.0, false});
  if (path.steps > 0)
    for (int i = 0; i <= path.steps; ++i) cols.push_back({path.run1 + path.arcLen * i / path.steps, true});
  else
    cols.push_back({path.run1, false});
  if (path.run2 > 0) cols.push_back({len, false});
  const int nRects = std::clamp(b.rectCount, 0, static_cast<int>(cabFront::maxItems));
  double from[cabFront::maxItems], to[cabFront::maxItems];
  auto snap = [&](double pos) {
    for (const column& c : cols)
      if (std::abs(c.pos - pos) < kSameColumn) return c.pos;
    cols.push_back({pos, false});
    return pos;
  };
  std::stable_sort(cols.begin(), cols.end(), [](const column& a, const column& c) { return a.pos < c.pos; });
  for (int j = 0; j < nRects; ++j) {
    const opRect& r = b.rects[j];
    double p0 = r.startReach >= 0 ? r.startReach : len + r.startReach;
    double p1 = r.endReach >= 0 ? r.endReach : len + r.endReach;
    p0 = std::clamp(p0, 0.0, len);
    p1 = std::clamp(p1, 0.0, len);
    from[j] = snap(p0);
    to[j] = snap(p1);
  }
  std::stable_sort(cols.begin(), cols.end(), [](const column& a, const column& c) { return a.pos < c.pos; });
  // Joints that fell together (a run of no length) are one column.
  std::vector<column> merged;
  for (const column& c : cols)
    if (merged.empty() || c.pos - merged.back().pos >= kSameColumn) merged.push_back(c);
    else merged.back().step = merged.back().step || c.step;
  cols.swap(merged);

  const float lo = b.lower, hi = b.upper;
  std::vector<location> at(cols.size());
  std::vector<int> work(cols.size(), -1);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    at[i] = path.at(cols[i].pos);
    if (!b.workPoints || !b.workCount) continue;
    int16& n = *b.workCount;
    if (n > 0 && std::hypot(b.workPoints[n - 1].x - at[i].x, b.workPoints[n - 1].y - at[i].y) < 0.001) {
      work[i] = n - 1;
    } else if (n < 36) {
      b.workPoints[n] = at[i];
      work[i] = n++;
    }
  }
  for (int j = 0; j < nRects; ++j) {
    if (to[j] - from[j] < kSameColumn) continue;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      if (std::abs(cols[i].pos - from[j]) < 1e-9) b.opFirst[j] = work[i];
      if (std::abs(cols[i].pos - to[j]) < 1e-9) b.opLast[j] = work[i];
    }
  }

  if (!faces) return;
  int stepsDone = 0;
  const int last = static_cast<int>(cols.size()) - 1;
  for (int i = 0; i < last; ++i) {
    if (cols[i].step) ++stepsDone;
    const location& pa = at[i];
    const location& pb = at[i + 1];
    if (std::hypot(pb.x - pa.x, pb.y - pa.y) < 0.001) continue;
    int sub = subIndex;
    for (int k = 6; k < stepsDone; k += 6) sub = nextSub(sub, turn);
    // The openings over this face, lowest first; the column is cut at each of them.
    struct gap {
      float bottom, top;
    };
    std::vector<gap> gaps;
    for (int j = 0; j < nRects; ++j)
      if (to[j] - from[j] >= kSameColumn && from[j] <= cols[i].pos + 1e-9 && to[j] >= cols[i + 1].pos - 1e-9) {
        const float g0 = std::clamp(static_cast<float>(b.rects[j].bottom), lo, hi);
        const float g1 = std::clamp(static_cast<float>(b.rects[j].top), lo, hi);
        if (g1 > g0) gaps.push_back({g0, g1});
      }
    std::sort(gaps.begin(), gaps.end(), [](const gap& x, const gap& y) { return x.bottom < y.bottom; });
    int n = 0;
    bool open[curveColumnMax] = {};
    auto put = [&](float z, bool openAbove) {
      if (n >= curveColumnMax) return;
      if (n > 0 && z <= b.lineA[n - 1].loc.z) {
        // An opening that starts at the column's bottom or ends where the last one ended.
        open[n - 1] = open[n - 1] || openAbove;
        return;
      }
      b.lineA[n].loc = location3(pa, z);
      b.lineB[n].loc = location3(pb, z);
      open[n] = openAbove;
      ++n;
    };
    put(lo, false);
    for (const gap& g : gaps) {
      if (g.bottom - lo < 0.05f) open[n - 1] = true;
      else put(g.bottom, true);
      if (hi - g.top >= 0.05f) put(g.top, false);
    }
    if (hi - b.lineA[n - 1].loc.z >= 0.0005f || n == 1) put(hi, false);
    const bool edgeA = i == 0 ? firstEdge != 0 : true;
    const bool edgeB = i + 1 == last ? b.lastEdge != 0 : true;
    for (int k = 0; k < n; ++k) {
      b.lineA[k].flags = edgeA ? wallLines::drawUp : 0;
      b.lineB[k].flags = edgeB ? wallLines::drawUp : 0;
      if (k > 0 && open[k - 1]) b.lineA[k].flags |= wallLines::atHead, b.lineB[k].flags |= wallLines::atHead;
    }
    for (int k = 0; k + 1 < n; ++k) {
      if (open[k]) continue;
      // A wall polygon is seen from the right of its first line to its second; the path runs with
      // the cabinet on its right, so the lines are exchanged to show the face from outside.
      if (surface* s = createWallSurf(&b.lineA[k], 2, &b.lineB[k], 2, endEnd)) label(s, owner, partCode, sub);
    }
  }
}

}  // namespace

double cabPlanArea2(const location* p, int n) {
  double a = 0;
  for (int i = 0; i < n; ++i) {
    const location& q = p[(i + 1) % n];
    a += p[i].x * q.y - q.x * p[i].y;
  }
  return a;
}

void genCurveSurf(location& center, double radius, int turn, whichSide /*side*/, int owner, int partCode,
                  whichSide subIndex, location& start, vector& startDir, int firstEdge, wallLinOS* bundle) {
  if (bundle) curveColumns(center, radius, turn, owner, partCode, subIndex, start, startDir, firstEdge, *bundle, true);
}

void curveWorkPoints(const location& center, double radius, int turn, const location& start, const vector& startDir,
                     wallLinOS* bundle) {
  if (bundle) curveColumns(center, radius, turn, 0, 0, 0, start, startDir, 0, *bundle, false);
}

void curveCabDoor(cabinet* c, location& center, double radius, const vector& startDir, double startRun,
                  const vector& endDir, double endRun, float top, float bottom, whichSide subIndex) {
  if (!c || !(top > bottom)) return;
  const int part = (c->frontInfo & fiGlass) ? 35 : 32;
  const int owner = c->listIndex;
  if (!std::isfinite(radius) || radius < 0) radius = 0;
  const double rIn = radius + 0.25, rOut = radius + 1.0;
  const unit2 s = unitOf(startDir), e = unitOf(endDir);
  const double sweep = sweepOf(s, e, 0);
  const int steps = sweep > 0 ? std::max(1, static_cast<int>(std::lround(sweep / kFacet))) : 0;
  // The inner and outer points of the leaf, in order along it (clockwise).
  std::vector<location> in, out;
  auto point = [&](unit2 d, double r) { return location(center.x + d.x * r, center.y + d.y * r); };
  auto dirAt = [&](int i) {
    const double a = steps ? sweep * i / steps : 0, co = std::cos(a), si = -std::sin(a);
    return unit2{s.x * co - s.y * si, s.x * si + s.y * co};
  };
  if (startRun > 0.1) {
    const unit2 t = tangent(s, 0);
    in.push_back(location(point(s, rIn).x - t.x * startRun, point(s, rIn).y - t.y * startRun));
    out.push_back(location(point(s, rOut).x - t.x * startRun, point(s, rOut).y - t.y * startRun));
  }
  const int firstArc = static_cast<int>(in.size());
  for (int i = 0; i <= steps; ++i) {
    in.push_back(point(dirAt(i), rIn));
    out.push_back(point(dirAt(i), rOut));
  }
  if (endRun > 0.1) {
    const unit2 d = dirAt(steps), t = tangent(d, 0);
    in.push_back(location(point(d, rIn).x + t.x * endRun, point(d, rIn).y + t.y * endRun));
    out.push_back(location(point(d, rOut).x + t.x * endRun, point(d, rOut).y + t.y * endRun));
  }
  const int n = static_cast<int>(out.size());
  if (n < 2) return;
  std::vector<unsigned char> subs;
  for (int i = 0; i + 1 < n; ++i) {
    const location q[4] = {in[i], out[i], out[i + 1], in[i + 1]};
    for (int up = 1; up >= 0; --up)
      if (surface* f = levelFace(q, 4, up ? top : bottom, up != 0)) {
        f->ownerNo = static_cast<int16>(owner);
        f->partCode = static_cast<BYTE>(part);
        f->subIndex = 8;
      }
    // The outer face turns once, after the fourth arc step.
    const int arcStep = i - firstArc;
    subs.push_back(static_cast<unsigned char>(arcStep >= 4 ? nextSub(subIndex, 0) : subIndex));
  }
  const float b = static_cast<float>(gBase);
  // The points run clockwise round the centre: as they stand, the face is seen from outside.
  polyVertSurface(out.data(), n, bottom - b, top - b, 0, 0, owner, part, subs.data(), 0);
}
