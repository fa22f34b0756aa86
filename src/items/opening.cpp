/*
 * Holds what the items set into a wall share: their place along the wall, their screen rectangles
 * and dimensions, their part of the stored record and the copy kept for pasting. Positions run
 * along the owner's reference line, and refOffset leads from there to the wall's centre line; face
 * 0 lies to the left and face 1 to the right. An opening and its owner refer to each other, so
 * copying, reading, holding for paste and deleting must each settle the owner link. Most geometry
 * methods give up early when the owner is null.
 */
#include "items/opening.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/graphics.h"
#include "geometry/lengthtext.h"
#include "geometry/pictio.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

opening::~opening() {
  // The copy held for pasting belongs to no wall and is measured by no dimension line.
  if (cG && cG->pasteItem == this) return;
  dimenLine::delDimen(this);
  if (owner) owner->openList.pRem(this);
}

int16 opening::which() const { return cc::opening; }

// Clearing the low bit rounds down to even: 37 gives 36, and 119 gives 118, then 108. Anything
// below 7 becomes 6, even 0 or a negative number, so a caller that wants to refuse small sizes
// must test first.
void setAllowed(int& w) {
  w &= ~1;
  if (w > 96) w -= w % 12;
  if (w < 7) w = 6;
}

int opening::getTrimWidth16() const { return getTrimWidth16(currentPlan()); }

int opening::getTrimWidth16(const plan* p) const {
  if (trimWidth != 255) return trimWidth;
  return p ? p->roomDefaults.trimWidth : 0;
}

location opening::wcornerLoc(whichSide face, whichSide end, vector& inward) const {
  if (!owner) return location();
  const subWall& w = *owner;
  inward = face == 0 ? w.unitVectRight() : w.unitVectLeft();
  // The two faces count their ends in opposite directions. With pos 100 and width 36, face 0 with
  // end 0 lies at 118 and face 0 with end 1 at 82; face 1 with end 1 is again at 118.
  const double along = end == face ? pos + width / 2 : pos - width / 2;
  const location c = w.locAlong(along, startEnd);
  const vector out = face == 0 ? w.unitVectLeft() : w.unitVectRight();
  const double h = w.halfthick(face);
  return location(c.x + out.x * h, c.y + out.y * h);
}

namespace {

// The ceiling height in sixteenths of the room on one side of a wall at a distance, or the plan's.
int ceilingOf(wall* w, whichEnd s, double along, const plan* p) {
  const int planCeiling = p ? p->roomDefaults.ceilingHeight : 0;
  // A missing wall, entry or room falls back to the plan's ceiling, as does a room whose height is
  // the planHeight mark.
  roomentry* e = w ? w->getRoomEntry(s, along) : nullptr;
  if (!e || !e->ownerRoom) return planCeiling;
  const int h = e->ownerRoom->params.ceilingHeight;
  return h == roomParam::planHeight ? planCeiling : h;
}

}  // namespace

int opening::maxHeight() const {
  const plan* p = currentPlan();
  subWall* sw = owner;
  double at = pos;
  if (!sw) return p ? p->roomDefaults.ceilingHeight : 0;
  if (sw->which() == cc::subWall && sw->owner) {
    // A window of a bay or bow segment: the rooms of the wall that holds the bay.
    auto* bay = static_cast<opening*>(sw->owner);
    sw = bay->owner;
    if (!sw) return p ? p->roomDefaults.ceilingHeight : 0;
  }
  if (sw->which() != cc::wall) return p ? p->roomDefaults.ceilingHeight : 0;
  wall* w = static_cast<wall*>(sw);
  const int a = ceilingOf(w, startEnd, at, p);
  // The far side is measured from the other end of the wall: 100 along a wall of 240 is 140 from
  // there.
  const int b = ceilingOf(w, endEnd, w->vGetlength() - at, p);
  return std::min(a, b);
}

void opening::showCircle(HDC hdc) {
  if (!owner) return;
  genShowCircle(hdc, owner->locAlong(pos, startEnd), 0.6 * width);
}

void opening::setRect(RECT& r) {
  r = RECT{};
  if (!owner || !conv) return;
  const subWall& w = *owner;
  double h = w.halfthick();
  double c = w.refOffset / 32.0;
  const bool plan2D = conv->which() == cc::devTrans;
  if (showsSizes()) {
    if (which() == cc::door) {
      h *= 2;
    } else if (which() == cc::nwindow) {
      // The band is shifted and widened to take in the size label. With half thickness 3, no
      // offset, no depth and side 1, c is 9 and h is 12, so it runs from 3 inches left of the line
      // to 21 right and still covers the wall.
      c += (side != 0 ? 3.0 : -3.0) * h;
      h *= 4;
    }
  } else if (!plan2D) {
    h += 1.5;
  }
  double half = width / 2;
  if (!plan2D) half += getTrimWidth() + 0.5;
  const vector right = w.unitVectRight(), left = w.unitVectLeft();
  const location a = w.locAlong(pos - half, startEnd), b = w.locAlong(pos + half, startEnd);
  const location P(a.x + right.x * c, a.y + right.y * c), Q(b.x + right.x * c, b.y + right.y * c);
  const location R(P.x + left.x * (depth + h), P.y + left.y * (depth + h));
  if (!plan2D) return;
  // The parallelogram P +- (R - P), Q +- (R - P).
  const double dx = R.x - P.x, dy = R.y - P.y;
  auto* view = static_cast<devTrans*>(conv);
  tagRECT one, two;
  view->ibSetRect2(one, location(P.x - dx, P.y - dy), location(Q.x - dx, Q.y - dy), location(P.x + dx, P.y + dy));
  // The first call lacks the corner Q + (R - P), so the second passes it and the result is the
  // union of both.
  view->ibSetRect2(two, location(Q.x + dx, Q.y + dy), location(P.x + dx, P.y + dy), Q);
  r = RECT{std::min(one.left, two.left), std::min(one.top, two.top), std::max(one.right, two.right),
           std::max(one.bottom, two.bottom)};
}

bool opening::showsAutoDimens() { return wAp && (wAp->displayed & 0x2); }

bool opening::showsSizes() { return wAp && (wAp->options & 0x4); }

bool opening::endSlide(int& phase) {
  if (editState != 1) return true;
  if (phase < 2) return false;
  editState = 0;
  phase = 0;
  return true;
}

void opening::drawDimen(HDC hdc, int phase) {
  if (width < 6.0 || editState == 1 || !owner) return;
  const subWall& w = *owner;
  const int s = (side == 1 || (side > 1 && depthSide() == 1)) ? -1 : 1;
  // Depth 0 gives -8, depth 12 gives 4, and from depth 16 on the offset stays at 8.
  const double o = std::min(depth - 8.0, 8.0);
  const bool box = false;  // box windows and fireplaces draw theirs without extension lines
  const int ext = box ? 0 : 1;
  {
    tempDimen d(w.locAlong(pos - width / 2, startEnd), w.locAlong(pos + width / 2, startEnd), w.getAngle(), s * o, ext,
                ext);
    d.drawMode = phase <= 0 ? 1 : 0;
    d.draw(hdc);
  }
  if (std::fabs(depth) >= 6.0 && which() != cc::pierO) {
    double face = 0.0;
    if (side == 0 || side == 1)
      face = w.shalfthick(side);
    else
      face = w.refOffset / 32.0;
    const vector right = w.unitVectRight(), left = w.unitVectLeft();
    const location a0 = w.locAlong(pos - s * width / 2, startEnd);
    const location a(a0.x + right.x * face, a0.y + right.y * face);
    const location b(a.x + left.x * depth * s, a.y + left.y * depth * s);
    tempDimen d(a, b, w.perpen() * s, 18.0, 0, 1);
    d.drawMode = phase <= 0 ? 1 : 0;
    d.draw(hdc);
  }
}

void opening::tdraw(HWND hwnd, int phase) {
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  if (cG) cG->penManage(dc, cG->tempPenStyle, cG->tempPenColor, 100);
  draw(dc);
  // The temporary pen is dropped before the dimensions, which are drawn without it.
  if (cG) cG->penManage(dc, 0, 0, -1);
  drawDimen(dc, phase);
  ReleaseDC(hwnd, dc);
}

void opening::putOpeningPart(plat::ByteWriter& w, std::size_t off) const {
  w.putF64(off + 2, pos);
  w.putF64(off + 10, width);
  w.putF64(off + 18, depth);
  w.putI16(off + 26, top);
  w.putI16(off + 28, bottom);
  // These four bytes and the edit state are skipped by getOpeningPart; the owner is not stored.
  w.putU32(off + 30, 0);
  w.putI16(off + 34, side);
  w.putU8(off + 36, 0);  // editState: an opening is never stored as held by a tool
  w.putU8(off + 37, trimColor);
  w.putU8(off + 38, foundMark);
  w.putU8(off + 39, trimWidth);
}

bool opening::getOpeningPart(plat::ByteReader& r, std::size_t off) {
  double p = 0, wd = 0, d = 0;
  int16 t = 0, b = 0, s = 0;
  uint8_t tc = 0, fm = 0, tw = 0;
  // Everything is read into locals and checked before a member changes, so a refused record leaves
  // the opening as it was.
  if (!(r.getF64(off + 2, p) && r.getF64(off + 10, wd) && r.getF64(off + 18, d) && r.getI16(off + 26, t) &&
        r.getI16(off + 28, b) && r.getI16(off + 34, s) && r.getU8(off + 37, tc) && r.getU8(off + 38, fm) &&
        r.getU8(off + 39, tw)))
    return false;
  // Plan sizes stay far inside what a wall can be; anything else is a damaged record.
  auto sane = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  if (!sane(p, -100000.0, 100000.0) || !sane(wd, 0.0, 100000.0) || !sane(d, -100000.0, 100000.0)) return false;
  if (s < 0 || s > 4) return false;
  pos = p;
  width = wd;
  depth = d;
  top = t;
  bottom = b;
  side = s;
  editState = 0;
  trimColor = tc;
  foundMark = fm;
  trimWidth = tw;
  // The reader's caller has to put the opening into a wall.
  owner = nullptr;
  return true;
}

void opening::copyOpening(const opening& o) {
  pos = o.pos;
  width = o.width;
  depth = o.depth;
  top = o.top;
  bottom = o.bottom;
  // The owner's list does not gain the copy, yet the copy's destructor would try to remove it from
  // there while this link stands.
  owner = o.owner;
  side = o.side;
  editState = o.editState;
  trimColor = o.trimColor;
  foundMark = o.foundMark;
  trimWidth = o.trimWidth;
}

void opening::drawSizeLabel(HDC hdc, double offset, bool showText) {
  if (!owner) return;
  // This changes the opening itself, not just the text, so that the height is not counted from a
  // top of 0.
  if (top == 0) top = 80;
  char buf[64] = "";
  int len = 0;
  if (wAp && (wAp->options & 0x20))
    numWidHi(width, top - bottom, buf, len);
  else
    numToText(width, buf, len);
  // The clamp keeps the end mark inside the 64 bytes whatever length comes back.
  buf[std::clamp(len, 0, 63)] = 0;
  const plan* p = currentPlan();
  drawNum(hdc, *owner, pos, offset, buf, showText ? bTrue : bFalse, p ? p->dimNumHeight : 5,
          p ? p->getColor(kindDimensions) : 0);
}

void opening::holdForPaste(opening* copy, int state) {
  if (!cG) {
    cHeapDelete(copy);
    return;
  }
  if (cG->pasteItem) {
    lobject* old = cG->pasteItem;
    // The slot is emptied before the delete; otherwise the destructor would take the old item for
    // the held copy and return before removing its dimension lines.
    cG->pasteItem = nullptr;
    cHeapDelete(old);
  }
  copy->owner = nullptr;
  copy->editState = 0;
  cG->pasteItem = copy;
  cG->pasteState = static_cast<int16>(-state);
}

void opening::writeRecord(pictIO& io, const std::vector<std::uint8_t>& rec) {
  if (!recordInBounds(rec)) {
    io.write(nullptr, -1);  // marks the stream failed, so the save reports it
    return;
  }
  io.write(reinterpret_cast<const char*>(rec.data()), static_cast<int>(rec.size()));
}

void opening::projectingRect(double inward, double outward, RECT& r) const {
  r = RECT{};
  if (!owner || !conv) return;
  const subWall& M = *owner;
  const double h = M.halfthick() + 1;
  double a0 = pos - width / 2 - h, a1 = pos + width / 2 + h;
  // Only one end gets this extra reach. With pos 100, width 60, half thickness 3 and depth 20, the
  // span 66 to 134 becomes 66 to 162 on side 1 and 38 to 134 on side 0.
  const double e = depth < 24.0 ? 28.0 : 18.0;
  if (side != 0)
    a1 += e;
  else
    a0 -= e;
  // The band is described by its middle and half its breadth: 6 inward and 30 outward give half 18
  // and mid 12, which reaches from -6 to 30.
  const double half = (inward + outward) / 2, mid = (outward - inward) / 2;
  const vector nR = M.unitVectRight(), nL = M.unitVectLeft();
  const vector out = side == 1 ? nR : nL;
  const double c = M.refOffset / 32.0;
  auto along = [](const location& p, const vector& v, double k) { return location(p.x + v.x * k, p.y + v.y * k); };
  auto onCentre = [&](double a) { return along(along(M.locAlong(a, startEnd), nR, c), out, mid); };
  const location P0 = onCentre(a0), P1 = onCentre(a1), P2 = along(P0, nL, half);
  if (conv->which() == cc::devTrans) {
    tagRECT t;
    static_cast<devTrans*>(conv)->ibSetRect2(t, P0, P1, P2);
    r = RECT{t.left, t.top, t.right, t.bottom};
  }
}
