/*
 * Keeps a rectangle as one centre line and a width, and works out its four sides when they are
 * asked for. getSide is the base of the rest: snapCalc compares the sides with the plan's walls,
 * snapTo moves the shape by the gaps found and notes the walls in sideWall, and draw joins the
 * sides' ends. The image methods store the shape at fixed byte offsets, and reading changes the
 * object after the whole image has passed its checks. pvEdge follows the same pattern for one
 * polygon edge.
 */
#include "cabinets/box2.h"

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

// Plan positions beyond this are not plan geometry: a damaged image.
constexpr double kMaxCoord = 1e6;
// The longest length or width accepted from an image, in inches.
constexpr double kMaxSize = 1e5;

// Whether a line read from a file can be plan geometry: finite, within the plan, a known angle
// code, and a unit direction unless it has no length (an unused centre line has neither).
bool saneLine(const pvector& l, bool needDirection) {
  if (!allFinite({l.location::x, l.location::y, l.vector::x, l.vector::y, l.length}) ||
      std::fabs(l.location::x) > kMaxCoord || std::fabs(l.location::y) > kMaxCoord || l.length < 0 ||
      l.length > kMaxSize || std::abs(l.getAngle()) > angleX::numAngles)
    return false;
  // The direction may be off by a thousandth, which leaves room for rounding in stored values.
  const bool unit = std::fabs(std::hypot(l.vector::x, l.vector::y) - 1.0) <= 1e-3;
  return unit || (!needDirection && l.length == 0);
}

}  // namespace

box2::~box2() {
  if (listIndex < 0) return;
  plan* p = currentPlan();
  // The slot is compared with this object first, so a box whose index belongs to some other list
  // removes nothing from this one.
  if (p && p->stairParts.at(listIndex) == this) p->stairParts.pRem(this);
}

int16 box2::which() const { return cc::box2; }

// With the centre line from (0, 0) to (10, 0), width 4 and left at +y, side 0 runs (0, 2) to (10,
// 2), side 1 (10, -2) to (0, -2), side 2 (0, -2) to (0, 2) and side 3 (10, 2) to (10, -2).
pvector box2::getSide(int i) const {
  const location s = getLoc(startEnd), e = getLoc(endEnd);
  const vector l = unitVectLeft();
  const double hw = width / 2;
  const location sl(s.x + l.x * hw, s.y + l.y * hw), sr(s.x - l.x * hw, s.y - l.y * hw);
  const location el(e.x + l.x * hw, e.y + l.y * hw), er(e.x - l.x * hw, e.y - l.y * hw);
  // The ends keep the centre line's direction exactly, so that parallel tests see them so.
  const vector u = unitVector();
  switch (i) {
    case 0: return pvector(sl, vector(u.x, u.y, length, angle));
    case 1: return pvector(er, vector(-u.x, -u.y, length, -angle));
    case 2: return pvector(sr, vector(l.x, l.y, width, l.angle));
    default: return pvector(el, vector(-l.x, -l.y, width, -l.angle));
  }
}

void box2::moveSide(int i, double d, int) {
  if (i == 0 || i == 1) {
    const vector n = i == 0 ? unitVectLeft() : unitVectRight();
    // The centre line moves half of d while the width grows by all of it, so the opposite side
    // stays put. With width 4 and d 2 the line shifts by 1 and the width becomes 6: the moved side
    // goes from 2 to 4 and the other remains at -2.
    location::x += n.x * d / 2;
    location::y += n.y * d / 2;
    width += d;
  } else {
    extendEnd(i == 2 ? startEnd : endEnd, d);
  }
}

void box2::moveObject(const vector& v) {
  // The vector's x and y give the direction and its length the distance, so both must be set by
  // the caller.
  location::x += v.x * v.length;
  location::y += v.y * v.length;
}

void box2::moveBox(whichSide i, double d) {
  vector u;
  switch (static_cast<int>(i)) {
    case 0: u = unitVectLeft(); break;
    case 1: u = unitVectRight(); break;
    case 2: u = -unitVector(); break;
    default: u = unitVector(); break;
  }
  u.length = d;
  moveObject(u);
}

void box2::reflect(const pvector& axis) {
  pvector::reflect(axis);
  // Mirroring exchanges left and right of the centre line, so the walls noted for the two long
  // sides change places. The end sides keep theirs.
  std::swap(sideWall[0], sideWall[1]);
}

void box2::snapCalc(int, int* walls, double* gaps, int (*stretches)[2]) const {
  plan* p = currentPlan();
  const int n = std::min(numEdges(), maxSnapSides);
  for (int i = 0; i < n; ++i) {
    walls[i] = -1;
    // Without a plan the walls are still set to -1, so callers can test them.
    if (!p) continue;
    const pvector side = getSide(i);
    const double L = side.length;
    struct found {
      int no;
      double gap;
      int from, to;
    } rec[3];
    int count = 0;
    alistScan scan(p->wallArray);
    while (lobject* o = scan.next()) {
      if (o->which() != cc::wall) continue;
      auto* w = static_cast<wall*>(o);
      if (w->wallFlags & (wfInvisible | wfRailing)) continue;
      if (!w->unitVector().parallelTo(side.unitVector(), 0.0001)) continue;
      // The sign is turned so that a wall outside the side, to its left, has a positive distance.
      // The reach is tested on the wall's own line, before half its thickness is taken off.
      const double d = -side.DistToLoc(w->getLoc(startEnd));
      if (std::fabs(d) > snapReach) continue;
      // A wall running the same way as the side shows it face 1, and one running against it face
      // 0.
      const int face = w->unitVector().sameAngleAs(side.unitVector(), 0.0001) ? 1 : 0;
      const double e0 = side.distAlong(startEnd, w->getLoc(startEnd));
      const double e1 = side.distAlong(startEnd, w->getLoc(endEnd));
      const double a = std::min(e0, e1), b = std::max(e0, e1);
      // The wall must overlap the side along its length; meeting it at just an end point does not
      // count.
      if (!(b > 0 && a < L)) continue;
      rec[count].no = w->wallNo;
      rec[count].gap = d - w->halfthick(face);
      rec[count].from = static_cast<int>(std::trunc(std::max(a, 0.0) * 16));
      rec[count].to = static_cast<int>(std::trunc(std::min(b, L) * 16));
      if (++count == 3) break;
    }
    if (count == 0) continue;
    int pick = 0;
    // The choice is between the first two walls found. The second wins when it is more than half
    // an inch nearer or covers a longer stretch: gaps of 2.0 and 1.2 pick it, while 2.0 and 1.6
    // with equal stretches keep the first.
    if (count > 1 && (rec[0].gap > rec[1].gap + 0.5 || rec[1].to - rec[1].from > rec[0].to - rec[0].from)) pick = 1;
    walls[i] = rec[pick].no;
    gaps[i] = rec[pick].gap;
    // The stretch joins what the first two walls cover, although the number and the gap come from
    // the picked one.
    stretches[i][0] = count > 1 ? std::min(rec[0].from, rec[1].from) : rec[0].from;
    stretches[i][1] = count > 1 ? std::max(rec[0].to, rec[1].to) : rec[0].to;
  }
}

void box2::snapTo(int side, int* wallOut) {
  int walls[maxSnapSides];
  double gaps[maxSnapSides] = {};
  int stretch[maxSnapSides][2] = {};
  snapCalc(0, walls, gaps, stretch);
  (void)wallOut;
  // One side was dragged, so that side alone moves to its wall and the shape changes size. Any
  // other number slides the whole shape below, keeping its size.
  if (side >= 0 && side <= 3) {
    if (walls[side] < 0) {
      for (int i = 0; i < 4; ++i) sideWall[i] = static_cast<int16>(walls[i]);
      return;
    }
    moveSide(side, gaps[side], 1);
    gaps[side] = 0;
    // A side counts as fitted when its gap is at most 0.1 inch. The moved side's gap was just set
    // to 0, so it keeps its wall.
    for (int i = 0; i < 4; ++i) sideWall[i] = static_cast<int16>(std::fabs(gaps[i]) > 0.1 ? -1 : walls[i]);
    return;
  }
  for (int a = 0; a < 4; a += 2) {
    const int b = a + 1;
    // Sides a and b are opposite, so a sum of the gaps near zero means that the shape fills the
    // space exactly and both walls may stay. Gaps of 1 and -1 pass, and one move closes both; gaps
    // of 1 and 3 drop the farther wall.
    if (walls[a] < 0 || walls[b] < 0 || std::fabs(gaps[a] + gaps[b]) <= 0.1) continue;
    // The shape does not fit between the two faces: it goes to the nearer one.
    if (std::fabs(gaps[a]) > std::fabs(gaps[b]))
      walls[a] = -1;
    else
      walls[b] = -1;
  }
  for (int a = 0; a < 4; a += 2) {
    // One move for each pair is enough: sides 0 and 1 shift the shape across the centre line,
    // sides 2 and 3 along it.
    const int i = walls[a] >= 0 ? a : walls[a + 1] >= 0 ? a + 1 : -1;
    if (i >= 0) moveBox(static_cast<whichSide>(i), gaps[i]);
  }
  for (int i = 0; i < 4; ++i) sideWall[i] = static_cast<int16>(walls[i]);
}

void box2::draw(HDC hdc) {
  const pvector p0 = getSide(0), p1 = getSide(1);
  drawLine(hdc, p0.getLoc(startEnd), p0.getLoc(endEnd));
  // The two end sides are not asked for, since they are the joins between the long sides.
  drawLine(hdc, p0.getLoc(endEnd), p1.getLoc(startEnd));
  drawLine(hdc, p1.getLoc(startEnd), p1.getLoc(endEnd));
  drawLine(hdc, p1.getLoc(endEnd), p0.getLoc(startEnd));
}

void box2::setRect(RECT& r) {
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!t) {
    // No plan view (a 3D window): the corners through whatever view the drawing helpers have.
    initRect(r);
    for (int i = 0; i < 4; ++i) {
      const pvector s = getSide(i);
      addToRect(r, s.getLoc(startEnd));
    }
    return;
  }
  const vector l = unitVectLeft();
  const location s = getLoc(startEnd);
  t->ibSetRect2(r, s, getLoc(endEnd), location(s.x + l.x * width / 2, s.y + l.y * width / 2));
}

void box2::tempDrawInto(HWND hwnd) {
  HDC dc = hwnd ? GetDC(hwnd) : nullptr;
  if (!dc) return;
  // With this mode a second drawing of the same outline takes the first off again.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, cG ? cG->tempPenColor : 0);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  tempOutline(dc);
  // The old pen goes back before the new one is deleted, because a pen still selected in a device
  // context must not be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
  ReleaseDC(hwnd, dc);
}

void box2::tdraw(HWND hwnd, int) {
  // A shape under an inch either way leaves no temporary outline.
  if (length < 1.0 || width < 1.0) return;
  tempDrawInto(hwnd);
}

// The offsets are the file layout and must match getImage. The last sideWall word starts at 68 + 6
// = 74 and ends at 76, which is imageSize.
void box2::putImage(plat::ByteWriter& w, std::size_t off) const {
  pvector::putImage(w, off);
  w.putI16(off + 46, listIndex);
  w.putU8(off + 48, lineColor);
  w.putU8(off + 49, lineStyle);
  w.putF64(off + 50, width);
  w.putI16(off + 58, closed);
  w.putI16(off + 60, topHeight);
  w.putI16(off + 62, baseHeight);
  w.putF32(off + 64, spare);
  for (int i = 0; i < 4; ++i) w.putI16(off + 68 + 2 * i, sideWall[i]);
}

bool box2::getImage(plat::ByteReader& r, std::size_t off) {
  // Everything is read into locals first, so a short or refused image leaves this object as it
  // was.
  pvector line;
  int16 li = 0, cl = 0, th = 0, bh = 0, sw[4] = {};
  uint8_t lc = 0, ls = 0;
  double wd = 0;
  float sp = 0;
  if (!(line.getImage(r, off) && r.getI16(off + 46, li) && r.getU8(off + 48, lc) && r.getU8(off + 49, ls) &&
        r.getF64(off + 50, wd) && r.getI16(off + 58, cl) && r.getI16(off + 60, th) && r.getI16(off + 62, bh) &&
        r.getF32(off + 64, sp)))
    return false;
  for (int i = 0; i < 4; ++i)
    if (!r.getI16(off + 68 + 2 * i, sw[i])) return false;
  if (!saneLine(line, false) || !std::isfinite(wd) || wd < 0 || wd > kMaxSize || !std::isfinite(sp)) return false;
  (void)li;  // the list gives the slot
  static_cast<pvector&>(*this) = line;
  lineColor = lc, lineStyle = ls;
  width = wd, closed = cl, topHeight = th, baseHeight = bh, spare = sp;
  // Values below -1 become -1, meaning no wall. The upper end is not checked here, so a number may
  // still name a wall that the plan lacks.
  for (int i = 0; i < 4; ++i) sideWall[i] = sw[i] < -1 ? -1 : sw[i];
  return true;
}

void pvEdge::putImage(plat::ByteWriter& w, std::size_t off) const {
  pvector::putImage(w, off);
  w.putI16(off + 46, listIndex);
  w.putI16(off + 48, wallNo);
  w.putI16(off + 50, flags);
  w.putI16(off + 52, wallFrom);
  w.putI16(off + 54, wallTo);
}

bool pvEdge::getImage(plat::ByteReader& r, std::size_t off) {
  pvector line;
  int16 li = 0, wn = 0, fl = 0, wf = 0, wt = 0;
  if (!(line.getImage(r, off) && r.getI16(off + 46, li) && r.getI16(off + 48, wn) && r.getI16(off + 50, fl) &&
        r.getI16(off + 52, wf) && r.getI16(off + 54, wt)))
    return false;
  // Unlike a box's centre line, an edge must have a unit direction even when its length is 0.
  if (!saneLine(line, true)) return false;
  (void)li;  // the edge list gives the slot
  static_cast<pvector&>(*this) = line;
  wallNo = wn < -1 ? -1 : wn;
  flags = fl;
  wallFrom = wf;
  wallTo = wt;
  return true;
}
