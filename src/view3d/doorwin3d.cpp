#include "view3d/doorwin3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/classcode.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "items/opening.h"
#include "plan/subwall.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

void stamp(surface* s, int owner, int part, int subIndex) {
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = static_cast<BYTE>(subIndex);
}

location moved(const location& p, const vector& dir, double d) {
  return location(p.x + dir.x * d, p.y + dir.y * d);
}

location3 moved3(const location3& p, const vector3& dir, double d) {
  return location3(static_cast<float>(p.x + dir.x * d), static_cast<float>(p.y + dir.y * d),
                   static_cast<float>(p.z + dir.z * d));
}

vector unit(double x, double y) { return vector(x, y, 1.0, 0); }

// A leaf from `from` along the unit direction dir, `length` long; reversed it starts at its far end.
pvector leafLine(const location& from, const vector& dir, double length, bool reversed) {
  if (!reversed) return pvector(from, vector(dir.x, dir.y, length, dir.angle));
  return pvector(moved(from, dir, length), vector(-dir.x, -dir.y, length, -dir.angle));
}

// Puts the trim type back when a builder that changed it returns.
struct trimTypeKept {
  int16 type = gTrimType;
  ~trimTypeKept() { gTrimType = type; }
};

}  // namespace

void makeSlabDoor(pvector& leaf, double thickness, float top, float bottom, int style, int owner, int partCode,
                  int subIndex) {
  const location a = leaf.getLoc(startEnd), b = leaf.getLoc(endEnd);
  const float t = top + gBase, u = bottom + gBase;
  const location3 face[4] = {location3(a, t), location3(b, t), location3(b, u), location3(a, u)};
  const vector l = leaf.unitVectLeft();
  const vector3 v(static_cast<float>(l.x * thickness * 0.8), static_cast<float>(l.y * thickness * 0.8), 0.0f, 1.0f);
  location3 back[4];
  for (int i = 0; i < 4; ++i) back[i] = location3(face[i].x + v.x, face[i].y + v.y, face[i].z);
  static constexpr int16 allDrawn[4] = {1, 1, 1, 1};
  auto add = [&](const location3* q, int reverse) {
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, q, allDrawn, 4, reverse)) stamp(s, owner, partCode, subIndex);
  };
  // A face is drawn from the side it runs clockwise on: the front, whose back lies to the leaf's
  // left, as it stands, and each edge face and the back so that they too are seen from outside.
  add(face, 0);
  // Edge k of the face (top, far end, bottom, hinge end) and the style bit that asks for its face.
  static constexpr int bitOf[4] = {leafTop, leafFarEnd, leafBottom, leafHingeEnd};
  for (int k = 0; k < 4; ++k) {
    if (!(style & bitOf[k])) continue;
    const int k1 = (k + 1) % 4;
    const location3 q[4] = {face[k1], face[k], back[k], back[k1]};
    add(q, 0);
  }
  if (style & leafBack) add(back, 1);
}

void makeFrame(location3& base, vector3& normal, double height, double width, double depth, double stile,
               double rail, int flags) {
  if (height <= 0 || width <= 0) return;
  const vector3 up(0.0f, 0.0f, 1.0f, 1.0f);
  const vector3 n = normal.unitVector();
  const vector3 N = up.crossProd(n).unitVector();
  const bool closed = (flags & frameCloseSides) != 0;
  // A bottom corner's section, outer corner to inner corner and back at the frame's depth; the
  // second corner is its mirror image.
  auto section = [&](const location3& corner, const vector3& across, location3* pts, unsigned char* fl) {
    pts[0] = corner;
    pts[1] = moved3(moved3(corner, across, stile), up, rail);
    pts[2] = moved3(pts[1], n, depth);
    pts[3] = moved3(corner, n, depth);
    fl[0] = 13, fl[1] = 11, fl[2] = 13, fl[3] = 11;
    if (!closed) return 4;
    pts[4] = corner;
    fl[4] = 1;
    return 5;
  };
  location3 left[6], right[6];
  unsigned char fl[6];
  const location3 farCorner = moved3(base, N, width);
  int count = section(base, N, left, fl);
  section(farCorner, -N, right, fl);
  // The sweeps run so that every member is seen from outside it, like the infill from the front.
  int edgeWord = 12;
  makeTrimSurfaces(left, right, fl, count, leftSide, edgeWord);
  // The stiles rise to the mitre through the frame's centre line, width / 2 below its top: the
  // outer edge reaches the top and the inner edge height - stile.
  const location3 pivot = moved3(moved3(base, N, width / 2), up, height - width / 2);
  edgeWord = 0;
  makeTrimSections(left, fl, count, up, std::numbers::pi / 2, pivot, -n, 1, edgeWord, rightSide);
  edgeWord = 0;
  makeTrimSections(right, fl, count, up, std::numbers::pi / 2, pivot, n, 1, edgeWord, leftSide);
  // A short frame has its mitres below its bottom rail: the stiles then end at the rail.
  int topCount = count;
  unsigned char topFlags[6];
  std::copy(fl, fl + count, topFlags);
  if ((flags & frameCloseTop) && !closed) {
    left[4] = left[0], right[4] = right[0];
    topFlags[4] = 1;
    topCount = 5;
  }
  edgeWord = 12;
  makeTrimSurfaces(right, left, topFlags, topCount, leftSide, edgeWord);
  if (flags & (frameGlass | framePanel)) {
    const double at = (flags & frameFullDepth) ? depth : depth / 2;
    const location3 b = moved3(base, n, at);
    const location3 q[4] = {moved3(moved3(b, N, stile), up, rail), moved3(moved3(b, N, width - stile), up, rail),
                            moved3(moved3(b, N, width - stile), up, height - stile),
                            moved3(moved3(b, N, stile), up, height - stile)};
    const bool glass = (flags & frameGlass) && !(flags & framePanel);
    const int16 drawn = glass ? 0 : 1;
    const int16 edges[4] = {drawn, drawn, drawn, drawn};
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, q, edges, 4, 0)) {
      const int part = (flags & frameGlass) ? ((flags & framePanel) ? 35 : 41) : gTrimType;
      stamp(s, gWallNo, part, gTrimNo);
      if (glass) s->colorByte = 254;
    }
  }
}

void makeFrameDoor(pvector& leaf, double thickness, float top, float bottom, float stile, float rail, int flags,
                   int owner, int partCode, int subIndex) {
  // The owner stays the caller's; the type and index go back to what they were.
  const int16 oldType = gTrimType, oldNo = gTrimNo;
  gWallNo = static_cast<int16>(owner);
  gTrimType = static_cast<int16>(partCode);
  gTrimNo = static_cast<int16>(subIndex);
  const int code = (flags & 0x1) ? 'S' : (flags & 0x2) ? 's' : 'c';
  // Across the left normal a frame runs backwards: it stands on the leaf's far end so that it
  // covers the leaf and lies on the same side of it as a slab.
  location3 base(leaf.getLoc(endEnd), bottom + gBase);
  const vector l = leaf.unitVectLeft();
  vector3 normal(static_cast<float>(l.x), static_cast<float>(l.y), 0.0f, 1.0f);
  makeFrame(base, normal, top - bottom, leaf.length, thickness, stile, rail, code);
  gTrimType = oldType;
  gTrimNo = oldNo;
}

void makeDoorS(door* d, pvector& leaf, int style) {
  int doorStyle = 0, code = 0, thick = 0, frameW = 0, frameB = 0;
  d->getDoorVals(doorStyle, code, thick, frameW, frameB);
  const float top = d->top, sill = d->bottom;
  if (doorStyle == 0 || doorStyle == 1 || leaf.length < 6) {
    makeSlabDoor(leaf, thick / 16.0, top, sill, style, gWallNo, 42, gTrimNo);
    return;
  }
  if (doorStyle != 10) return;
  const int16 oldType = gTrimType;
  gTrimType = 42;
  location3 base(leaf.getLoc(endEnd), sill + gBase);  // as in makeFrameDoor
  const vector l = leaf.unitVectLeft();
  vector3 normal(static_cast<float>(l.x), static_cast<float>(l.y), 0.0f, 1.0f);
  int flags = frameGlass;
  if (style & (leafHingeEnd | leafFarEnd)) flags |= frameCloseSides;
  if (style & leafTop) flags |= frameCloseTop;
  makeFrame(base, normal, top - sill, leaf.length, thick / 16.0, frameW / 16.0, frameB / 16.0, flags);
  gTrimType = oldType;
}

void makeDoor(opening* o) {
  if (!o || !o->owner || o->which() != cc::door) return;
  door* d = static_cast<door*>(o);
  const subWall& w = *d->owner;
  const whichSide swing = d->swing ? rightSide : leftSide;
  const whichSide other = d->swing ? leftSide : rightSide;
  vector n;
  const location corner[2] = {d->wcornerLoc(swing, other, n), d->wcornerLoc(swing, swing, n)};
  const vector wallDir = w.unitVector();
  // The closed leaf runs from the hinge end's corner towards the other one.
  const vector closed = d->hinge == 1 ? -wallDir : wallDir;
  const int h = d->hinge == 1 ? 1 : 0;
  const bool drawClosed = (d->doorFlags & 0x1) != 0;
  const double width = d->width;
  const double thick = d->thickness / 16.0;
  const double half = w.halfthick();
  // The mirror image about the wall's perpendicular.
  auto mirror = [&](const vector& v) {
    const double a = v.x * wallDir.x + v.y * wallDir.y;
    return unit(v.x - 2 * a * wallDir.x, v.y - 2 * a * wallDir.y);
  };
  const bool hingeIsSwing = d->hinge == d->swing;
  switch (d->doorKind) {
    case door::hinged:
    case door::twoLeaves: {
      const double lw = d->doorKind == door::twoLeaves ? width / 2 : width;
      const vector dir = drawClosed ? closed : d->leafDir().unitVector();
      const int style = drawClosed ? 16 : 27;
      pvector first = leafLine(corner[h], dir, lw, hingeIsSwing);
      makeDoorS(d, first, style);
      if (d->doorKind == door::twoLeaves) {
        pvector second = leafLine(corner[1 - h], mirror(dir), lw, !hingeIsSwing);
        makeDoorS(d, second, style);
      }
      break;
    }
    case door::sliding: {
      int style = 0, code = 0, t = 0, frameW = 0, frameB = 0;
      d->getDoorVals(style, code, t, frameW, frameB);
      const double overlap = style >= 10 ? std::min(frameW, 48) / 32.0 : 1.0;
      const double pw = width / 2 + overlap;
      pvector one = leafLine(moved(corner[h], n, half), closed, pw, hingeIsSwing);
      location from2 = moved(corner[1 - h], n, half - thick);
      if (!drawClosed) from2 = moved(from2, -closed, 0.8 * pw);
      pvector two = leafLine(from2, -closed, pw, !hingeIsSwing);
      makeDoorS(d, one, 19);
      makeDoorS(d, two, 19);
      break;
    }
    case door::pocket: {
      const double in = half - thick / 2;
      const bool pair = width > 47;
      const double lw = drawClosed ? (pair ? width / 2 : width) : 1.0;
      const int style = drawClosed ? 16 : 19;
      pvector first = leafLine(moved(corner[h], n, in), closed, lw, hingeIsSwing);
      makeDoorS(d, first, style);
      if (pair) {
        pvector second = leafLine(moved(corner[1 - h], n, in), -closed, lw, !hingeIsSwing);
        makeDoorS(d, second, style);
      }
      break;
    }
    case door::bifold: {
      const int leaves = width >= 36 ? 4 : 2;
      const double lw = width / leaves;
      location at = moved(corner[h], n, half - thick / 2);
      for (int i = 0; i < leaves; ++i) {
        pvector leaf = leafLine(at, closed, lw, hingeIsSwing);
        makeDoorS(d, leaf, 16);
        at = moved(at, closed, lw);
      }
      break;
    }
    default: break;  // doorways and garage doors have no leaf
  }

  const int kind = d->doorKind;
  const bool outside = d->side == 0 || d->side == 1;
  const bool threshold = outside && (kind == door::doorway || kind == door::hinged || kind == door::twoLeaves ||
                                     kind == door::sliding);
  if (!threshold) return;
  // From the inside face across the wall to 2 inches beyond the outside face.
  const whichSide out = d->side ? rightSide : leftSide;
  const whichSide in = d->side ? leftSide : rightSide;
  vector inward;
  const location a = d->wcornerLoc(in, leftSide, inward), b = d->wcornerLoc(in, rightSide, inward);
  const double reach = w.thick / 16.0 + 2;
  vector outward;
  d->wcornerLoc(out, leftSide, outward);
  outward = -outward;
  const float z = static_cast<float>(0.25 + gBase);
  const location3 top[4] = {location3(a, z), location3(b, z), location3(moved(b, outward, reach), z),
                            location3(moved(a, outward, reach), z)};
  static constexpr int16 allDrawn[4] = {1, 1, 1, 1};
  const int part = kind == door::sliding ? 42 : 40;
  // The top is seen from above whichever way its corners run: it runs clockwise from above.
  const vector3 e1(top[1].x - top[0].x, top[1].y - top[0].y, 0.0f, 1.0f), e2(top[2].x - top[1].x, top[2].y - top[1].y, 0.0f, 1.0f);
  const int up = e1.x * e2.y - e1.y * e2.x >= 0 ? 1 : 0;
  if (surface* s = plan3D::makeGenSurf(buildPlan3D, top, allDrawn, 4, up)) stamp(s, gWallNo, part, gTrimNo);
  if (kind == door::sliding) return;
  const float low = static_cast<float>(z - 1);
  const location3 front[4] = {top[3], top[2], location3(top[2].x, top[2].y, low), location3(top[3].x, top[3].y, low)};
  // It is seen from outside, away from the wall, whichever way the opening's corners run.
  const double ex = top[2].x - top[3].x, ey = top[2].y - top[3].y;
  const int away = (-ey * outward.x + ex * outward.y) > 0 ? 1 : 0;
  if (surface* s = plan3D::makeGenSurf(buildPlan3D, front, allDrawn, 4, away)) stamp(s, gWallNo, part, gTrimNo);
}

void makeGenWindow(opening* o) {
  if (!o || !o->owner || o->which() != cc::nwindow || !debugVal[2]) return;
  nwindow* win = static_cast<nwindow*>(o);
  trimTypeKept saved;
  gTrimType = 41;
  BYTE kind = 0, mat = 0;
  int fDepth = 0, fWidth = 0, fBottom = 0;
  win->getWindowVals(planBeingBuilt(), kind, mat, fDepth, fWidth, fBottom);
  const double p = fDepth / 16.0, s = fWidth / 16.0, r = fBottom / 16.0;
  const whichSide face = (o->side == 1 || o->side == 4) ? rightSide : leftSide;
  vector inward;
  const location c0 = o->wcornerLoc(face, leftSide, inward);
  // The frame's depth runs back out to the face from p inside it; an overlapping sash sits a
  // further p in.
  vector3 normal(static_cast<float>(-inward.x), static_cast<float>(-inward.y), 0.0f, 1.0f);
  const vector3 N = vector3(0.0f, 0.0f, 1.0f, 1.0f).crossProd(normal).unitVector();
  const location3 base(moved(c0, inward, p), static_cast<float>(o->bottom + gBase));
  const double h = o->top - o->bottom, w = o->width;
  const int k = win->movableSize;
  auto sash = [&](double along, double up, double sh, double sw, bool offset, int flags, double railW) {
    location3 b = moved3(moved3(base, N, along), vector3(0.0f, 0.0f, 1.0f, 1.0f), up);
    if (offset) b = moved3(b, normal, -p);
    makeFrame(b, normal, sh, sw, p, s, railW, flags);
  };
  switch (kind) {
    case 4: case 10: case 22: case 28: sash(0, 0, h, w, false, 16, r); break;
    case 7: case 23: case 29: {
      double lower = kind == 7 ? (h + s) / 2 : h / 2;
      if (k) lower = kind == 23 ? h - k : k;
      const double ov = kind == 7 ? s : 0;
      sash(0, 0, lower, w, kind == 7, 17, r);
      sash(0, lower - ov, h - lower + ov, w, false, 16, s);
      break;
    }
    case 11:
      sash(0, 0, h, w / 2, false, 16, r);
      sash(w / 2, 0, h, w / 2, false, 16, r);
      break;
    case 16: case 17: {
      double first = (w + s) / 2;
      if (k) first = kind == 16 ? s + w - k : k;
      const double second = w - first + s;
      sash(0, 0, h, first, kind == 17, 18, r);
      sash(first - s, 0, h, second, kind == 16, 18, r);
      break;
    }
    case 12: case 18: {
      const double outer = k ? k : kind == 18 ? (w - 2 * s) * 0.25 : w / 3;
      const double ov = kind == 18 ? s : 0;
      const double middle = w - 2 * (outer - ov);
      sash(0, 0, h, outer, kind == 18, 18, r);
      sash(outer - ov, 0, h, middle, false, 18, r);
      sash(w - outer, 0, h, outer, kind == 18, 18, r);
      break;
    }
    case 24: case 30: {
      double bottom = h / 3, middle = h / 3;
      if (k) {
        bottom = k;
        middle = kind == 30 ? (h - k) / 2 : h - 2.0 * k;
      }
      const double topH = h - bottom - middle;
      sash(0, 0, bottom, w, false, 16, r);
      sash(0, bottom, middle, w, false, 16, r);
      sash(0, bottom + middle, topH, w, false, 16, r);
      break;
    }
    default: break;
  }
}
