#include "cabinets/box2.h"

#include <cmath>

#include <vector>

#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"

int16 box2::which() const { return cc::box2; }

pvector box2::getSide(int i) const {
  const location s = getLoc(startEnd), e = getLoc(endEnd);
  const vector l = unitVectLeft();
  const double hw = width / 2;
  const location sl(s.x + l.x * hw, s.y + l.y * hw), sr(s.x - l.x * hw, s.y - l.y * hw);
  const location el(e.x + l.x * hw, e.y + l.y * hw), er(e.x - l.x * hw, e.y - l.y * hw);
  switch (i) {
    case 0: return pvector(sl, el, angle);
    case 1: return pvector(er, sr, -angle);
    case 2: return pvector(sr, sl, l.angle);
    default: return pvector(el, er, -l.angle);
  }
}

void box2::moveSide(int i, double d, int) {
  if (i == 0 || i == 1) {
    const vector n = i == 0 ? unitVectLeft() : unitVectRight();
    location::x += n.x * d / 2;
    location::y += n.y * d / 2;
    width += d;
  } else {
    extendEnd(i == 2 ? startEnd : endEnd, d);
  }
}

void box2::moveObject(const vector& v) {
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
  std::swap(sideWall[0], sideWall[1]);
}

void box2::draw(HDC hdc) {
  const pvector p0 = getSide(0), p1 = getSide(1);
  drawLine(hdc, p0.getLoc(startEnd), p0.getLoc(endEnd));
  drawLine(hdc, p0.getLoc(endEnd), p1.getLoc(startEnd));
  drawLine(hdc, p1.getLoc(startEnd), p1.getLoc(endEnd));
  drawLine(hdc, p1.getLoc(endEnd), p0.getLoc(startEnd));
}

void box2::setRect(RECT& r) {
  initRect(r);
  for (int i = 0; i < numEdges() && i < 40; ++i) {
    const pvector s = getSide(i);
    addToRect(r, s.getLoc(startEnd));
    addToRect(r, s.getLoc(endEnd));
  }
}

void box2::tdraw(HWND hwnd, int) {
  if (length < 1.0 || width < 1.0) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, cG ? cG->tempPenColor : 0);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  tempOutline(dc);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
  ReleaseDC(hwnd, dc);
}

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
  int16 li = 0, cl = 0, th = 0, bh = 0, sw[4] = {};
  uint8_t lc = 0, ls = 0;
  double wd = 0;
  float sp = 0;
  if (!(pvector::getImage(r, off) && r.getI16(off + 46, li) && r.getU8(off + 48, lc) && r.getU8(off + 49, ls) &&
        r.getF64(off + 50, wd) && r.getI16(off + 58, cl) && r.getI16(off + 60, th) && r.getI16(off + 62, bh) &&
        r.getF32(off + 64, sp)))
    return false;
  for (int i = 0; i < 4; ++i)
    if (!r.getI16(off + 68 + 2 * i, sw[i])) return false;
  (void)li;  // the list gives the slot
  lineColor = lc, lineStyle = ls;
  width = wd, closed = cl, topHeight = th, baseHeight = bh, spare = sp;
  for (int i = 0; i < 4; ++i) sideWall[i] = sw[i] < -1 ? -1 : sw[i];
  return allFinite({location::x, location::y, vector::x, vector::y, length, width}) && width >= 0 && length >= 0;
}

polyVector::polyVector(const pvector* lines, int count, int isClosed) {
  closed = static_cast<int16>(isClosed);
  width = 0;
  length = 0;
  for (int i = 0; i < count; ++i) edges.pAdd(cHeapNew(new pvEdge(lines[i]), 71));
}

polyVector::~polyVector() { edges.deleteList(); }

pvEdge* polyVector::edge(int i) const { return static_cast<pvEdge*>(edges.at(i)); }

pvector polyVector::getSide(int i) const {
  const pvEdge* e = edge(i);
  return e ? pvector(*e) : pvector();
}

void polyVector::moveObject(const vector& v) {
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (pvEdge* e = edge(i)) {
      e->location::x += v.x * v.length;
      e->location::y += v.y * v.length;
    }
}

void polyVector::draw(HDC hdc) {
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (pvEdge* e = edge(i)) drawLine(hdc, e->getLoc(startEnd), e->getLoc(endEnd));
}

void polyVector::setRect(RECT& r) { box2::setRect(r); }

int polyVector::locInPoly(const location& p) const {
  // Crossings of a ray to the right of p.
  int inside = 0;
  for (int i = 0; i <= edges.lastSlot(); ++i) {
    const pvEdge* e = edge(i);
    if (!e) continue;
    const location a = e->getLoc(startEnd), b = e->getLoc(endEnd);
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > p.x) inside ^= 1;
    }
  }
  return inside;
}

void polyVector::reflect(const pvector& axis) {
  // A mirrored ring runs the other way round: each edge is reversed and the order turned, so
  // that the outside stays on the left.
  const int n = edges.lastSlot() + 1;
  std::vector<pvEdge*> list;
  for (int i = 0; i < n; ++i) list.push_back(edge(i));
  for (int i = 0; i < n; ++i) edges.pRemNo(i);
  for (int i = 0; i < n; ++i) {
    pvEdge* e = list[n - 1 - i];
    if (!e) continue;
    e->pvector::reflect(axis);
    const pvector back = -static_cast<pvector&>(*e);
    static_cast<pvector&>(*e) = back;
    edges.pAdd(e);
  }
}
