/*
 * Builds surfaces from plan points and heights, and assembles a masonry fireplace from them.
 * firePlace3D reduces either kind of fireplace to one front line, then places the face, firebox,
 * body and hearth relative to it, so the two kinds share all the geometry. Heights are given
 * relative to gBase, which the two extruding functions add themselves. The caller must set
 * buildPlan3D beforehand, and for a fireplace in a wall also gWallNo and gTrimNo, which label its
 * surfaces.
 */
#include "view3d/fire3d.h"

#include <algorithm>

#include "cabinets/fireplacec.h"
#include "geometry/pvector.h"
#include "items/fireplace.h"
#include "plan/plan.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/walllines.h"

namespace {

// The owner is narrowed to 16 bits and the other two to a byte, so a sub-index of 300 would be
// stored as 44. The surface must not be null.
void stamp(surface* s, int owner, int part, int subIndex) {
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = static_cast<BYTE>(subIndex);
}

// The distance may be negative or exceed the line's length; the hearth relies on this to reach
// past both ends of the front.
location along(const pvector& line, double d) {
  const vector u = line.unitVector();
  return location(line.location::x + u.x * d, line.location::y + u.y * d);
}

location moved(const location& p, const vector& dir, double d) {
  return location(p.x + dir.x * d, p.y + dir.y * d);
}

}  // namespace

// A non-null subIndices needs an entry for each surface that can be made: n - 1 quads, one more
// when closed, and one per cap. Passing the greater height as z1 is allowed; it reverses the
// winding of the quads.
void polyVertSurface(const location* p, int n, float z1, float z2, int closed, int caps, int owner, int part,
                     const unsigned char* subIndices, int reverse) {
  if (!p || n < 2) return;
  int next = 0;
  auto take = [&](surface* s) {
    if (!s) return;
    stamp(s, owner, part, subIndices ? subIndices[next] : 0);
    ++next;
  };
  const float b = static_cast<float>(gBase);
  static constexpr int16 allDrawn[4] = {1, 1, 1, 1};
  auto quad = [&](const location& a, const location& c, int rev) {
    const location3 v[4] = {location3(a, z2 + b), location3(a, z1 + b), location3(c, z1 + b), location3(c, z2 + b)};
    take(plan3D::makeGenSurf(buildPlan3D, v, allDrawn, 4, rev));
  };
  for (int j = 1; j < n; ++j) quad(p[j - 1], p[j], reverse);
  // The closing quad runs backwards along the polyline, so it is turned to face the way the others do.
  if (closed) quad(p[0], p[n - 1], 1 - reverse);
  // The caps are made in opposite orders so that they face opposite ways.
  if (caps & 0x1) take(makeHorizSurface(p, z1 + b, n, 1 - reverse));
  if (caps & 0x2) take(makeHorizSurface(p, z2 + b, n, reverse));
}

void vertSurface(const location* p, int n, int zTop, int zBottom, int k, int holeTop, int holeBottom, int owner,
                 int part, int subIndex) {
  // The face is only defined for a hole inside it on an existing segment; anything else is
  // built as far as it makes sense: the hole is kept within the face.
  if (!p || n < 2 || k < 0 || k + 2 > n || zTop <= zBottom) return;
  holeBottom = std::clamp(holeBottom, zBottom, zTop);
  // The top is clamped after the bottom, so it can never end up below it. On a face from 0 to 50,
  // a hole from 10 to 60 becomes 10 to 50 and leaves no strip above.
  holeTop = std::clamp(holeTop, holeBottom, zTop);
  const bool below = holeBottom > zBottom, above = holeTop < zTop;
  const float b = static_cast<float>(gBase);
  // Lists the points of the vertical line at p[j], bottom to top. For a face from 0 to 50 with a
  // hole from 10 to 40, the lines at the hole's sides get points at 0, 10, 40 and 50, the others
  // just 0 and 50.
  auto lineAt = [&](int j, wallLines* line) {
    const float x = static_cast<float>(p[j].x), y = static_cast<float>(p[j].y);
    int c = 0;
    line[c++] = wallLines{location3(x, y, zBottom + b), wallLines::drawUp};
    if (j == k || j == k + 1) {
      if (below) {
        // The drawn edge moves up to start at the hole's bottom, as the face is unbroken below it.
        // A hole that reaches down to zBottom keeps the flag on the first point.
        line[0].flags = 0;
        line[c++] = wallLines{location3(x, y, holeBottom + b), wallLines::drawUp};
      }
      if (above) line[c++] = wallLines{location3(x, y, holeTop + b), 0};
    }
    line[c++] = wallLines{location3(x, y, zTop + b), 0};
    return c;
  };
  auto finish = [&](surface* s) {
    if (!s) return;
    s->colorByte = 255;
    s->edgeBits = static_cast<uint16>(s->edgeBits & ~kEdgeWallFace);
    stamp(s, owner, part, subIndex);
  };
  wallLines prev[wallLines::maxPoints], cur[wallLines::maxPoints];
  int np = lineAt(0, prev);
  for (int j = 1; j < n; ++j) {
    const int nc = lineAt(j, cur);
    if (j != k + 1) {
      finish(createWallSurf(prev, np, cur, nc, startEnd));
    } else {
      // Beside the hole both lines have the same points: the first two bound the strip below it
      // and the last two the strip above.
      if (below) finish(createWallSurf(prev, 2, cur, 2, startEnd));
      if (above) finish(createWallSurf(prev + np - 2, 2, cur + nc - 2, 2, startEnd));
    }
    std::copy(cur, cur + nc, prev);
    np = nc;
  }
}

void firePlace3D(firePlaceO* inWall, firePlaceC* freeStanding) {
  // Rejects both pointers null as well as both given.
  if (!buildPlan3D || (!inWall == !freeStanding)) return;
  const firePlace& f = inWall ? inWall->fire : freeStanding->fire;
  pvector front;
  int owner = 0;
  if (inWall) {
    if (!inWall->owner) return;
    const pvector loc = inWall->getLocator();
    const vector r = loc.unitVectRight();
    // The front lies the full depth ahead of the locator and runs to its left, so the back of the
    // body falls on the locator's starting point.
    const location start = moved(along(loc, f.fireboxDepth + f.backDepth), r, f.fireWidth / 2.0);
    vector l = loc.unitVectLeft();
    l.setlength(f.fireWidth);
    front = pvector(start, l);
    owner = gWallNo;
  } else {
    front = -freeStanding->getSide(3);
    const plan* pl = buildPlan3D->ownerPlan;
    owner = pl ? pl->cabList.position(freeStanding) : 0;
  }
  const int part = inWall ? 38 : 39;
  auto sub = [&](int freeValue) { return inWall ? gTrimNo : freeValue; };
  const vector u = front.unitVector(), L = front.unitVectLeft(), R = front.unitVectRight();
  const double width = f.fireWidth;
  const location s0 = along(front, 0), s1 = along(front, width);

  // 16-bit division: the odd half inch is lost, towards zero.
  const int off = (f.fireWidth - f.fireboxWidth) / 2 + f.fireboxOffset;

  // With a width of 60, a firebox of 36 and an offset of 4, off is 16 and the points lie at 0, 16,
  // 52 and 60; the hole is in the middle segment, hence k = 1 below.
  const location face[4] = {s0, along(front, off), along(front, off + f.fireboxWidth), s1};
  vertSurface(face, 4, f.fireHeight, 0, 1, f.fireboxHeight, f.fireboxBottom, owner, part, sub(3));

  const location A = face[1];
  // The firebox narrows by 4 on each side towards the back: 36 wide in front becomes 28 behind.
  const location B = moved(moved(A, L, f.fireboxDepth), u, 4);
  const location C = moved(B, u, f.fireboxWidth - 8);
  const location box[4] = {A, B, C, face[2]};
  const unsigned char boxSubs[3] = {static_cast<unsigned char>(sub(3)), static_cast<unsigned char>(sub(3)),
                                    static_cast<unsigned char>(sub(3))};
  polyVertSurface(box, 4, f.fireboxHeight, f.fireboxBottom, 0, 0, owner, part, boxSubs, 0);
  // makeHorizSurface takes the final height, so gBase is added here.
  if (surface* s = makeHorizSurface(box, static_cast<float>(f.fireboxBottom + gBase), 4, 0)) stamp(s, owner, part, sub(9));

  const double deep = f.fireboxDepth + f.backDepth;
  // Runs back from one end of the front, across and forward to the other. It stays open because
  // the pierced face already fills the front.
  const location body[4] = {s1, moved(s1, L, deep), moved(s0, L, deep), s0};
  const unsigned char bodySubs[4] = {static_cast<unsigned char>(sub(0)), static_cast<unsigned char>(sub(2)),
                                     static_cast<unsigned char>(sub(1)), static_cast<unsigned char>(sub(8))};
  // The top is passed as z1, so cap bit 0x1 closes the body at fireHeight.
  polyVertSurface(body, 4, f.fireHeight, 0, 0, 0x1, owner, part, bodySubs, 0);

  // Half the overhang keeps the hearth centred: a hearth of 80 before a width of 60 gives 10, with
  // corners at 70 and -10 along the front.
  const double e = (f.hearthWidth - f.fireWidth) * 0.5;
  const location P0 = along(front, f.hearthWidth - e), P1 = along(front, -e);
  const location hearth[4] = {P0, P1, moved(P1, R, f.hearthDepth), moved(P0, R, f.hearthDepth)};
  // Five entries: three quads, the closing quad and the top cap.
  unsigned char hearthSubs[5];
  std::fill(hearthSubs, hearthSubs + 5, static_cast<unsigned char>(sub(3)));
  // The slab's top is level with the firebox floor.
  polyVertSurface(hearth, 4, f.fireboxBottom, 0, 1, 0x1, owner, part, hearthSubs, 0);
}
