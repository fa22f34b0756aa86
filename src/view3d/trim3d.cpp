#include "view3d/trim3d.h"

#include <cmath>
#include <numbers>

#include "geometry/classcode.h"
#include "items/opening.h"
#include "plan/wall.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/walllines.h"

// The casing: a board standing 2/16 in off the wall at its outer edge, and a stool with an apron.
// The widths marked in the comments follow each opening's trim width.
trimTable gtrimTab = {
    56,  // width*
    16,
    {4, {{56, 2}, {56, 17}, {0, 17}, {0, 0}}, {3, 5, 11, 1}},                        // x* of points 0, 1
    {6, {{0, 0}, {0, 40}, {16, 40}, {16, 16}, {56, 16}, {56, 0}}, {10, 5, 3, 5, 3, 1}}  // x* of points 4, 5
};

// The lining across the wall's thickness; the depths follow each opening's wall.
trimTable gcaseTab = {
    2,
    16,  // depth*
    {2, {{0, 16}, {0, -80}}, {11, 1}},                  // y* of both points
    {2, {{0, -64}, {0, 0}}, {10, 0, 3, 5, 3, 1}}        // y* of point 0, flags* 0 and 1
};

namespace {

constexpr int kPlaced = 20;  // places of a placed profile

// Sixteenths of an inch to inches.
double sixteenths(int v) { return v / 16.0; }

// Side bits of trim: by the face being built, none across a wall end or on a both-sided segment.
uint16 trimSideBits(bool bothSided) {
  if (bothSided || gSideNo == 2) return 0;
  return gSideNo == 0 ? kEdgeWallSide0 : kEdgeWallSide1;
}

void stampTrim(surface* s, uint16 sideBits) {
  s->ownerNo = gWallNo;
  s->partCode = static_cast<uint8_t>(gTrimType);
  s->subIndex = static_cast<uint8_t>(gTrimNo);
  s->edgeBits |= sideBits;
}

// The width of o's casing in sixteenths, the plan's default standing for 255.
int trimWidthOf(const opening* o) { return o->getTrimWidth16(planBeingBuilt()); }

}  // namespace

bool trimBuilding() { return debugVal[2] != 0; }

void fixTrimWidth(trimTable* t, opening* o, plan3D* model) {
  buildPlan3D = model;
  const int w = trimWidthOf(o);
  t->width = static_cast<int16>(w);
  if (t->jamb.count >= 2) t->jamb.points[0].x = t->jamb.points[1].x = static_cast<int16>(w);
  const int n = t->sill.count;
  if (n >= 2 && n <= trimRun::maxPoints) t->sill.points[n - 2].x = t->sill.points[n - 1].x = static_cast<int16>(w);
}

void fixCaseThickness(trimTable* t, opening* o, plan3D* model) {
  (void)model;
  const int T = o->owner ? static_cast<int>(o->owner->halfthick() * 32 + 0.001) : 0;
  t->depth = 0;
  const int n = t->jamb.count;
  if (n >= 1 && n <= trimRun::maxPoints) {
    t->jamb.points[0].y = 0;
    t->jamb.points[n - 1].y = static_cast<int16>(-T);
  }
  if (t->sill.count >= 2) {
    t->sill.points[0].y = static_cast<int16>(-T);
    // Without a casing nothing covers the lining's edges at the sill.
    const bool bare = trimWidthOf(o) == 0;
    t->sill.flags[0] = bare ? 11 : 10;
    t->sill.flags[1] = bare ? 1 : 0;
  }
}

void makeTrimSurfaces(location3* a, location3* b, const unsigned char* flags, int count, whichSide order,
                      int& edgeWord) {
  for (int i = 1; i < count; ++i) {
    const int j0 = order == 1 ? i - 1 : i;
    const int j1 = order == 1 ? i : i - 1;
    location3 v[4] = {a[j0], a[j1], b[j1], b[j0]};
    const unsigned char f = flags[i - 1];
    int16 drawn[4];
    drawn[0] = (edgeWord & ewStartRing) || ((edgeWord & ewStartRing2) && (f & trimRing2)) ||
               ((edgeWord & ewStartRing4) && (f & trimRing4));
    drawn[1] = (flags[j1] & trimSweepDrawn) ? 1 : 0;
    drawn[2] = (edgeWord & ewEndRing) || ((edgeWord & ewEndRing2) && (f & trimRing2)) ||
               ((edgeWord & ewEndRing4) && (f & trimRing4));
    drawn[3] = (flags[j0] & trimSweepDrawn) ? 1 : 0;
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, v, drawn, 4, 0)) stampTrim(s, trimSideBits(f & trimBothSided));
  }
  // What the end copy drew on request becomes what the next sweep's start copy draws.
  edgeWord &= ~(ewStartRing | ewEndRing | ewStartRing2 | ewStartRing4);
  if (edgeWord & ewEndRing2) edgeWord |= ewStartRing2;
  if (edgeWord & ewEndRing4) edgeWord |= ewStartRing4;
}

void makeTrimSections(location3* points, const unsigned char* flags, int count, const vector3& sweep, double turn,
                      const location3& pivot, const vector3& axis, int sections, int& edgeWord, whichSide order) {
  if (count < 1 || count > kPlaced) return;
  const vector3 u = sweep.unitVector();
  const vector3 N = u.crossProd(axis).unitVector();
  const float t = static_cast<float>(std::tan(turn / 2));
  const float ux = u.x, uy = u.y, uz = u.z;
  const float nx = N.x, ny = N.y, nz = N.z;
  location3 moved[kPlaced];
  for (int i = 0; i < count; ++i) {
    const location3& P = points[i];
    const float dx = pivot.x - P.x, dy = pivot.y - P.y, dz = pivot.z - P.z;
    const float reach = (dx * ux + dy * uy + dz * uz) - (dx * nx + dy * ny + dz * nz) * t;
    moved[i] = location3(P.x + ux * reach, P.y + uy * reach, P.z + uz * reach);
  }
  edgeWord &= ~(ewEndRing | ewEndRing2 | ewEndRing4);
  if (std::fabs(turn) > 0.5) {
    const vector3 a = axis.unitVector();
    const bool vertical = std::abs(static_cast<int>(a.z * a.length)) == 1;
    edgeWord |= vertical ? ewEndRing4 : ewEndRing2;
  }
  if (sections == 0) edgeWord |= ewEndRing2 | ewEndRing4;
  makeTrimSurfaces(points, moved, flags, count, order, edgeWord);
  // A square end is closed; a polygon needs three corners.
  if (sections == 0 && count >= 3) {
    int16 drawn[kPlaced];
    for (int i = 0; i < count; ++i) drawn[i] = 1;
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, moved, drawn, count, otherSide(order)))
      stampTrim(s, trimSideBits(false));
  }
  for (int i = 0; i < count; ++i) points[i] = moved[i];
}

void makeMultiTrim(location3* start, location3* end, const unsigned char* flags, int count,
                   const vector3& direction, const location* corners, int cornerCount, double turn, int edgeWord) {
  const vector3 axis(0.0f, 0.0f, -1.0f);
  vector3 sweep = direction.unitVector();
  const int first = edgeWord;
  for (int k = 0; k < cornerCount; ++k) {
    const location3 pivot(corners[k], 0.0f);
    makeTrimSections(start, flags, count, sweep, turn, pivot, axis, 1, edgeWord, leftSide);
    sweep = sweep.rotVect(axis, static_cast<float>(turn));
  }
  const int ends = ewEndRing | ewEndRing2 | ewEndRing4;
  edgeWord = (edgeWord & ~ends) | (first & ends);
  makeTrimSurfaces(start, end, flags, count, leftSide, edgeWord);
}

void makeTrim2(whichSide side, whichSide corner, const trimPattern* points, const unsigned char* flags, int count,
               opening* o, int sections, location3* out, int& edgeWord) {
  if (!trimBuilding() || !o->owner) return;
  vector n;
  const location C = o->wcornerLoc(side, corner, n);
  // x of the profile runs along the face away from the opening, y out of the face.
  vector s = n.unitVectRight();
  if (corner == 0) s = -s;
  // The mitre plane turns about this axis, so that the cut rises away from the opening.
  const float hs = corner == 0 ? 1.0f : -1.0f;
  const vector3 h(hs * float(n.x), hs * float(n.y), 0.0f, 1.0f);
  const location mid = o->owner->locAlong(o->pos, startEnd);
  double turn = 0.0;
  location3 pivot(mid, static_cast<float>(o->top + gBase));
  if (sections == 1) {
    pivot.z = static_cast<float>(o->top + gBase - o->width / 2);
    turn = std::numbers::pi / 2;
  }
  const float z = static_cast<float>(o->bottom + gBase);
  location3 placed[kPlaced];
  int n2 = 0;
  if (points && count > 0) {
    if (count > trimRun::maxPoints) count = trimRun::maxPoints;
    for (int i = 0; i < count; ++i) {
      const double x = sixteenths(points[i].x), y = sixteenths(points[i].y);
      placed[n2++] = location3(location(C.x + s.x * x - n.x * y, C.y + s.y * x - n.y * y), z);
    }
  } else {
    placed[n2++] = location3(C, z);
  }
  edgeWord = ewStartRing;
  makeTrimSections(placed, flags, n2, vector3(0.0f, 0.0f, 1.0f, 1.0f), turn, pivot, h, sections, edgeWord, corner);
  for (int i = 0; i < n2; ++i) out[i] = placed[i];
}

void makeSill2(whichSide side, whichSide corner, const trimPattern* points, int count, opening* o, location3* out) {
  if (!o->owner) return;
  vector n;
  location C = o->wcornerLoc(side, corner, n);
  // The stool runs on past the casing on either side of the opening.
  const vector u = o->owner->unitVector();
  const double past = sixteenths(gtrimTab.width) * (side == corner ? 1 : -1);
  C = location(C.x + u.x * past, C.y + u.y * past);
  if (count > trimRun::maxPoints) count = trimRun::maxPoints;
  for (int i = 0; i < count; ++i) {
    const double down = sixteenths(points[i].x), outward = sixteenths(points[i].y);
    out[i] = location3(location(C.x - n.x * outward, C.y - n.y * outward),
                       static_cast<float>(o->bottom + gBase - down));
  }
}

void makeTrim(whichSide side, trimTable* t, opening* o, int sections) {
  if (!trimBuilding() || !o->owner || t->width == 0) return;
  const bool railing = o->owner->which() == cc::wall && (static_cast<wall*>(o->owner)->wallFlags & wfRailing);
  location3 A[kPlaced], B[kPlaced];
  if (t->width != 1) {
    const int cut = railing ? 0 : sections;
    int edgeWord = 0;
    makeTrim2(side, leftSide, t->jamb.points, t->jamb.flags, t->jamb.count, o, cut, A, edgeWord);
    makeTrim2(side, rightSide, t->jamb.points, t->jamb.flags, t->jamb.count, o, cut, B, edgeWord);
    // A railing keeps its square-capped jambs only.
    if (railing) return;
    makeTrimSurfaces(A, B, t->jamb.flags, t->jamb.count, leftSide, edgeWord);
  } else if (railing) {
    return;
  }
  if (o->bottom > 0 && t->sill.count > 1) {
    makeSill2(side, leftSide, t->sill.points, t->sill.count, o, A);
    makeSill2(side, rightSide, t->sill.points, t->sill.count, o, B);
    int edgeWord = ewStartRing | ewEndRing;
    // The corners swap places from face to face as the profile's outward direction does, so one
    // winding serves both faces.
    makeTrimSurfaces(A, B, t->sill.flags, t->sill.count, leftSide, edgeWord);
  }
}
