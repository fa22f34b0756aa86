// Special cabinet ends: an end cabinet's two facets, a radius end's quarter circle and a
// peninsula's half circle, laid out for each ring of the cabinet, with their faces, the hollows
// and shelves of open front items on a curve, and their outline in the cabinet's top.
#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "view3d/cab3dparts.h"
#include "view3d/cabfront3d.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"

namespace {

constexpr double kRoot2Half = 0.707106781;

struct endShape {
  int kind = 0;  // 1 end cabinet, 2 radius end, 3 peninsula radius
  int s = 0;     // the end is at side 1
  int first = 0, second = 0;  // ring points where the special outline starts and ends
};

endShape shapeOf(const cabinet* c) {
  endShape e;
  e.kind = c->special & 7;
  e.s = (c->special & 0x08) ? 1 : 0;
  if (e.kind == 3) {
    e.first = 2, e.second = 1;
  } else if (e.kind == 1 || e.kind == 2) {
    e.first = e.s ? 3 : 2;
    e.second = e.s ? 1 : 0;
  } else {
    e.kind = 0;
  }
  return e;
}

location planOf(const location3& p) { return location(double(p.x), double(p.y)); }

location offset(const location& p, const vector& dir, double d) { return location(p.x + dir.x * d, p.y + dir.y * d); }

int edgeBitOf(int partCode) { return partCode == 33 ? 0x1 : partCode == 31 ? 0x2 : 0x4; }

void stamp(surface* s, int owner, int part, int sub) {
  if (!s) return;
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = static_cast<BYTE>(sub);
}

// The floor, ceiling, inner walls and shelves of one opening's stretch of a curve: the work
// points it spans, closed by the arc's centre. Where a peninsula's two quarters meet, an opening
// that runs on over the seam gets no wall there.
void curveHollow(cabinet* c, const cabStruct& cs, int f, int l, const location& centre, double z0, double z1,
                 bool startWall, bool endWall) {
  if (f < 0 || l <= f || l >= cs.workCount || !(z1 > z0)) return;
  location pie[37];
  int n = 0;
  for (int i = f; i <= l; ++i) pie[n++] = cs.workPoints[i];
  pie[n++] = centre;
  if (std::abs(cabPlanArea2(pie, n)) < 0.02) return;
  const bool ccw = cabPlanArea2(pie, n) > 0;
  const int owner = c->listIndex;
  // Seen from inside the hollow: the floor from above, the ceiling from below (a polygon is seen
  // from the side where its points run clockwise).
  stamp(makeHorizSurface(pie, float(z0), n, ccw ? 1 : 0), owner, 31, 8);
  stamp(makeHorizSurface(pie, float(z1), n, ccw ? 0 : 1), owner, 31, 8);
  const float b = static_cast<float>(gBase);
  // From the stretch's end to the centre and back out to its start: facing into the hollow.
  location walls[3];
  int nw = 0;
  if (endWall) walls[nw++] = cs.workPoints[l];
  walls[nw++] = centre;
  if (startWall) walls[nw++] = cs.workPoints[f];
  // One sub-index per face that polyVertSurface may make: a side per point, the closing side and
  // two caps.
  unsigned char threes[40];
  std::fill(std::begin(threes), std::end(threes), static_cast<unsigned char>(3));
  if (nw > 1) polyVertSurface(walls, nw, float(z0) - b, float(z1) - b, 0, 0, owner, 31, threes, ccw ? 0 : 1);
  const double h = z1 - z0;
  const int spaces = std::max(1, static_cast<int>(h / (c->type == 2 ? 7.5 : 9.5)));
  for (int k = 1; k < spaces; ++k) {
    const double z = z0 + h * k / spaces;
    polyVertSurface(pie, n, float(z) - b, float(z + 0.75) - b, 1, 0x3, owner, 31, threes, ccw ? 1 : 0);
  }
}

// The curve of a radius end or peninsula between two rings: its faces (when faces is set) and
// its plan points into the work points. The box (part 31) is cut at the open front items and
// gets their hollows and the leaves.
void specialCurve(cabinet* c, cabStruct& cs, location3* lower, location3* upper, int partCode, bool faces) {
  const endShape e = shapeOf(c);
  if (e.kind != 2 && e.kind != 3) return;
  location centre;
  double radius = 0;
  specialLayout(c, lower, nullptr, centre, radius);
  const vector u = c->unitVector(), L = c->unitVectLeft(), R = c->unitVectRight();
  const location P = c->getLoc(startEnd);
  const bool box = partCode == 31;
  const int owner = c->listIndex, bit = edgeBitOf(partCode);
  cs.workCount = 0;
  opRect rects[cabFront::maxItems];
  int shelf[cabFront::maxItems];
  wallLinOS b;
  b.lower = lower[0].z;
  b.upper = upper[0].z;
  b.workPoints = cs.workPoints;
  b.workCount = &cs.workCount;
  b.rects = rects;
  // seam: -1 none, 0 the path starts at the seam of two quarters, 1 it ends there.
  auto run = [&](location& at, location start, vector startDir, int firstEdge, int sub, double r0, double r1,
                 int seam) {
    b.rectCount = box ? setSpecialOpening(c, r0, r1, rects, shelf) : 0;
    const int first = cs.workCount > 0 ? cs.workCount - 1 : 0;
    if (faces) {
      genCurveSurf(at, radius, 0, leftSide, owner, partCode, static_cast<whichSide>(sub), start, startDir, firstEdge,
                   &b);
      if (box)
        for (int j = 0; j < b.rectCount; ++j) {
          const bool startWall = !(seam == 0 && b.opFirst[j] == first);
          const bool endWall = !(seam == 1 && b.opLast[j] == cs.workCount - 1);
          curveHollow(c, cs, b.opFirst[j], b.opLast[j], at, rects[j].bottom, rects[j].top, startWall, endWall);
        }
    } else {
      curveWorkPoints(at, radius, 0, start, startDir, &b);
    }
  };
  const location A = planOf(lower[e.first]), B = planOf(lower[e.second]);
  const int edgeA = cs.cornerEdges[e.first] & bit, edgeB = cs.cornerEdges[e.second] & bit;
  if (e.kind == 2) {
    b.endDir = e.s ? R : u;
    b.endPoint = B;
    b.lastEdge = edgeB;
    run(centre, A, e.s ? u : L, edgeA, e.s ? 3 : 0, 1.0, -1.0, -1);
  } else {
    // Two quarters meeting on the middle line at the front; the second centred opposite the first.
    const location mid = offset(P, u, c->distAlong(startEnd, centre) + radius);
    const double g = c->DistToLoc(centre);
    location second = offset(centre, R, -2 * g);
    b.endDir = u;
    b.endPoint = mid;
    b.lastEdge = 1;
    run(centre, A, L, edgeA, 0, 1.0, -0.0001, 1);
    b.endDir = R;
    b.endPoint = B;
    b.lastEdge = edgeB;
    run(second, mid, u, 0, 3, 0.0001, -1.0, 0);
  }
  if (faces && box) specCabFront(c, cs, centre, radius);
}

}  // namespace

void specialLayout(cabinet* c, location3* ring, location* work, location& center, double& radius) {
  const endShape e = shapeOf(c);
  center = c->getLoc(startEnd);
  radius = 0;
  if (!e.kind || !ring) return;
  const double w = c->width, D = c->length;
  const vector u = c->unitVector(), L = c->unitVectLeft(), R = c->unitVectRight();
  const location P = c->getLoc(startEnd);
  const int pair[2] = {e.first, e.second};
  const double h = e.s ? w / 2 : -w / 2;
  const double a = c->DistToLoc(planOf(ring[pair[e.s]]));
  const double t = c->distAlong(startEnd, planOf(ring[pair[1 - e.s]]));
  if (e.kind == 1) {
    const location F = offset(offset(P, u, kRoot2Half * t), R, (a + h) * kRoot2Half - h);
    if (work) work[0] = F;
    center = F;
    return;
  }
  if (e.kind == 2) {
    double in = w >= 9 ? 1.0 : 0.0;
    const double g = std::abs(a) - std::abs(h);
    if (g < -in && (!c->connect[2] || !c->connect[1 - e.s])) in = -g;
    center = offset(offset(P, u, D - w + in), L, e.s ? h - in : h + in);
    radius = std::abs(h) + std::abs(a) - in;
  } else {
    const double in = D >= 9.0 ? 1.0 : 0.0;
    double across = w / 2 - D + in, k = in;
    if (across < 0) {
      k = in - across;
      across = 0;
    }
    radius = std::abs(a) - across;
    center = offset(offset(P, u, k), L, across);
  }
  // A ring drawn in past the arc's centre (a very small or shallow cabinet) has no curve left.
  if (!std::isfinite(radius) || radius < 0) radius = 0;
}

void special3D(cabinet* c, cabStruct& cs, location3* lower, location3* upper, int partCode) {
  if (!c || !lower || !upper) return;
  const endShape e = shapeOf(c);
  if (e.kind == 2 || e.kind == 3) {
    genSpecial3D(c, &cs, lower, upper, partCode);
    return;
  }
  if (e.kind != 1) return;
  location F, centre;
  double radius = 0;
  specialLayout(c, lower, &F, centre, radius);
  cs.workPoints[0] = planOf(lower[e.first]);
  cs.workPoints[1] = F;
  cs.workPoints[2] = planOf(lower[e.second]);
  cs.workCount = 3;
  const int subs[2] = {e.s ? 3 : 0, e.s ? 1 : 3};
  for (int i = 0; i < 2; ++i) {
    const location& p = cs.workPoints[i];
    const location& q = cs.workPoints[i + 1];
    if (std::hypot(q.x - p.x, q.y - p.y) < 0.01) continue;
    wallLines a[2] = {{location3(p, lower[0].z), wallLines::drawUp}, {location3(p, upper[0].z), 0}};
    wallLines bb[2] = {{location3(q, lower[0].z), wallLines::drawUp}, {location3(q, upper[0].z), 0}};
    if (surface* s = createWallSurf(a, 2, bb, 2, endEnd)) {  // seen from outside
      stamp(s, c->listIndex, partCode, subs[i]);
      s->edgeBits = static_cast<uint16>(s->edgeBits & ~(kEdgeWallFace | kEdgeWallSide0 | kEdgeWallSide1));
    }
  }
  if (partCode == 31) specCabFront(c, cs, centre, radius);
}

void genSpecial3D(cabinet* c, cabStruct* cs, location3* lower, location3* upper, int partCode) {
  if (c && cs && lower && upper) specialCurve(c, *cs, lower, upper, partCode, true);
}

int specialCabTop3D(cabinet* c, cabStruct* cs, location3* ring, location3* points, int* flags, int* edgeStart) {
  if (!c || !edgeStart) return 0;
  const int count = edgeStart[cabRingCount(*c)];
  if (!cs || !ring || !points || !flags) return count;
  const endShape e = shapeOf(c);
  if (!e.kind || c->isCorner()) return count;
  // The special outline of this very ring; the box's rings carry the columns of its openings.
  if (e.kind == 1) {
    location centre;
    double radius = 0;
    cs->workPoints[0] = planOf(ring[e.first]);
    specialLayout(c, ring, &cs->workPoints[1], centre, radius);
    cs->workPoints[2] = planOf(ring[e.second]);
    cs->workCount = 3;
  } else {
    specialCurve(c, *cs, ring, ring, (ring == cs->boxTop || ring == cs->boxBottom) ? 31 : 34, false);
  }
  const int from = e.kind == 3 ? edgeStart[1] : edgeStart[e.s];
  const int to = e.kind == 3 ? edgeStart[2] : edgeStart[e.s + 2];
  int n = 0;
  for (int i = from; i <= to && i < count; ++i, ++n) {
    points[n] = points[i];
    flags[n] = flags[i];
  }
  if (n > 0) flags[n - 1] = 1;
  for (int i = 1; i + 1 < cs->workCount && n < 36; ++i, ++n) {
    points[n] = location3(cs->workPoints[i], ring[0].z);
    flags[n] = 1;
  }
  return n;
}

int setSpecialOpening(cabinet* c, double startReach, double endReach, opRect* rects, int* shelfFlags) {
  if (!c || !rects) return 0;
  int n = 0;
  // The front items run from the top down; the openings go bottom first.
  for (int i = cabFront::maxItems - 1; i >= 0; --i) {
    int top = 0, bottom = 0;
    const int kind = getDoorHeight(c, i, top, bottom);
    if (kind != cabFront::shelves && kind != cabFront::opening) continue;
    rects[n].bottom = bottom / 16.0 + gBase;
    rects[n].top = top / 16.0 + gBase;
    rects[n].startReach = static_cast<float>(startReach);
    rects[n].endReach = static_cast<float>(endReach);
    if (shelfFlags) shelfFlags[n] = kind == cabFront::shelves ? 1 : 0;
    ++n;
  }
  return n;
}

void specCabFront(cabinet* c, cabStruct& cs, location& center, double radius) {
  if (!c) return;
  const endShape e = shapeOf(c);
  const double gap = cabPanelGap() / 16.0;
  const vector u = c->unitVector(), L = c->unitVectLeft(), R = c->unitVectRight();
  if (e.kind == 1) {
    if (cs.workCount < 3) return;
    const location &A = cs.workPoints[0], &F = cs.workPoints[1], &B = cs.workPoints[2];
    // Both lines run with the outside on their right; each keeps the gap at the cabinet's corner.
    pvector toA(F, A, 0), fromB(B, F, 0);
    toA.extendEnd(endEnd, -gap);
    fromB.extendEnd(startEnd, -gap);
    if (toA.length > 0.01) makeFrontFace(c, toA, 1.0, 0, e.s ? 3 : 0);
    if (fromB.length > 0.01) makeFrontFace(c, fromB, 1.0, 0, e.s ? 1 : 3);
    return;
  }
  if ((e.kind == 2 && c->width <= 8) || (e.kind == 3 && c->length < 9.0) || (e.kind != 2 && e.kind != 3)) return;
  const double d = c->distAlong(startEnd, center) - gap;
  const double g = c->DistToLoc(center);
  const double ee = c->width / 2.0 - std::abs(g) - gap;
  location second = offset(center, R, -2 * g);
  for (int i = 0; i < cabFront::maxItems; ++i) {
    int top = 0, bottom = 0;
    const int kind = getDoorHeight(c, i, top, bottom);
    if (kind <= cabFront::blank || kind == cabFront::appliance) continue;
    const float T = static_cast<float>(top / 16.0 + gBase), Bz = static_cast<float>(bottom / 16.0 + gBase);
    if (e.kind == 2) {
      if (e.s) curveCabDoor(c, center, radius, u, ee, R, d, T, Bz, side3);
      else curveCabDoor(c, center, radius, L, d, u, ee, T, Bz, leftSide);
    } else {
      curveCabDoor(c, center, radius, L, d, u, -g, T, Bz, leftSide);
      curveCabDoor(c, second, radius, u, -g, R, d, T, Bz, side3);
    }
  }
}
