/*
 * Keeps and draws hatched stretches along a wall. They sit in the wall's openList among its other
 * openings, each with its centre in pos and its full length in width. checkHOpening finds the free
 * span between the neighbouring stretches; the constructor fills that span, and adjust uses it to
 * merge stretches that overlap. Drawing leaves out the other openings and passes each remaining
 * piece to drawWallPoly, which fits it to the wall's corners. Records have one fixed size and are
 * checked when read.
 */
#include "items/whatch.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "items/oldopenings.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/vertex.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

namespace {

// Null when there is no owner or it is not a wall; adjust, draw and setRect then stop early.
wall* ownerWall(const opening* o) {
  return o->owner && o->owner->which() == cc::wall ? static_cast<wall*>(o->owner) : nullptr;
}

}  // namespace

// Finds the nearest stretch on either side of self, or of x when self is null, and the span
// between them. With neighbours centred at 40 and 160, widths 20 and 40 and a margin of 6, lo is
// 56 and hi 134. Without a neighbour the span runs to the wall's end, with no margin there. One at
// exactly the same position counts as the right neighbour.
int wall::checkHOpening(whatch* self, double x, double margin, double& lo, double& hi, whatch* nb[2]) {
  const double ref = self ? self->pos : x;
  nb[0] = nb[1] = nullptr;
  for (pnode* n = openList.get(); n; n = n->next) {
    opening* c = static_cast<opening*>(n->item);
    if (c->which() != cc::whatch || c == self) continue;
    auto* h = static_cast<whatch*>(c);
    if (h->pos < ref) {
      if (!nb[0] || h->pos > nb[0]->pos) nb[0] = h;
    } else if (h->pos < 32766.0 && (!nb[1] || h->pos < nb[1]->pos)) {
      nb[1] = h;
    }
  }
  lo = nb[0] ? nb[0]->pos + nb[0]->width / 2 + margin : 0.0;
  hi = nb[1] ? nb[1]->pos - nb[1]->width / 2 - margin : vGetlength();
  return 1;
}

void wall::drawWallPoly(HDC hdc, double start, double length, bool solid) {
  if (!hdc && !dxfOut) return;
  if (!conv || conv->which() != cc::devTrans) return;
  const auto* view = static_cast<const devTrans*>(conv);
  const vector u = unitVector(), nL = unitVectLeft(), nR = unitVectRight();
  const double t = halfthick();
  location P = locAlong(start, startEnd);
  // refOffset counts 32nds, so 16 moves the centre line half a unit to the right.
  if (refOffset != 0) P = location(P.x + nR.x * refOffset / 32.0, P.y + nR.y * refOffset / 32.0);
  location A(P.x - nL.x * t, P.y - nL.y * t), B(P.x + nL.x * t, P.y + nL.y * t);
  location C(A.x + u.x * length, A.y + u.y * length), D(B.x + u.x * length, B.y + u.y * length);
  const double len = vGetlength();
  // Within one unit of a wall end, the square corners give way to the wall's own end corners.
  // Where more than two walls meet, this happens only if that corner reaches beyond the end of the
  // wall.
  if (start < 1.0 || start + length + 1 > len) {
    location ends[4];
    lineEndLocs(ends);
    const bool fewAtStart = vert(0) && vert(0)->wallsHere.numNodes() <= 2;
    const bool fewAtEnd = vert(1) && vert(1)->wallsHere.numNodes() <= 2;
    if (start < 1.0) {
      if (fewAtStart || distAlong(startEnd, ends[0]) < 0) B = ends[0];
      if (fewAtStart || distAlong(startEnd, ends[1]) < 0) A = ends[1];
    }
    if (start + length + 1 > len) {
      if (fewAtEnd || distAlong(startEnd, ends[2]) > len) D = ends[2];
      if (fewAtEnd || distAlong(startEnd, ends[3]) > len) C = ends[3];
    }
  }
  // A, C, D, B goes round the outline; taking the letters in order would cross it.
  const location pts[4] = {A, C, D, B};
  if (!hdc && dxfPolygon(pts, 4, solid)) return;
  POINT dev[4];
  for (int i = 0; i < 4; ++i) {
    const location q = view->toDev(pts[i]);
    dev[i] = POINT{static_cast<LONG>(std::lround(q.x)), static_cast<LONG>(std::lround(q.y))};
  }
  Polygon(hdc, dev, 4);
}

// The width asked for is ignored: on an empty wall of 120 the stretch becomes 120 wide with its
// centre at 60.
whatch::whatch(double p, double w, whichSide s, subWall* o) : opening(p, s, o) {
  (void)w;
  trimColor = 255;
  foundMark = 3;
  double lo = 0, hi = o ? o->vGetlength() : 0;
  whatch* nb[2] = {nullptr, nullptr};
  if (wall* W = ownerWall(this)) W->checkHOpening(nullptr, p, 6.0, lo, hi, nb);
  width = hi - lo;
  // In a gap of 6.01 or less the width becomes 0 and the position stays as given.
  if (width > 6.01)
    pos = (lo + hi) / 2;
  else
    width = 0;
}

int16 whatch::which() const { return cc::whatch; }

void whatch::memCheck() { memCheckBlock(this, sizeof(whatch)); }

// A stretch from 50 to 110 whose left neighbour covers 20 to 60 takes it over and becomes 20 to
// 110, so pos 65 and width 90. The neighbour is deleted, so after a result of 1 callers must drop
// pointers to the wall's other stretches.
int whatch::adjust() {
  wall* W = ownerWall(this);
  if (!W) return 0;
  double lo = 0, hi = 0;
  whatch* nb[2] = {nullptr, nullptr};
  W->checkHOpening(this, pos, 0.0, lo, hi, nb);
  int merged = 0;
  double s = pos - width / 2, e = pos + width / 2;
  if (s < lo) {
    if (nb[0]) {
      s = nb[0]->pos - nb[0]->width / 2;
      cHeapDelete(nb[0]);
      merged = 1;
    } else {
      s = 0;
    }
  }
  if (e > hi) {
    if (nb[1]) {
      e = nb[1]->pos + nb[1]->width / 2;
      cHeapDelete(nb[1]);
      merged = 1;
    } else {
      e = W->vGetlength();
    }
  }
  s = std::max(s, 0.0);
  e = std::min(e, W->vGetlength());
  pos = (s + e) / 2;
  width = e - s;
  return merged;
}

void whatch::draw(HDC hdc) {
  wall* W = ownerWall(this);
  if (!W) return;
  double s = pos - width / 2;
  const double e = s + width;
  // While being edited the stretch is one whole polygon, with no gaps and with the pen and brush
  // already in the device context.
  if (editState != 0) {
    W->drawWallPoly(hdc, s, width);
    return;
  }
  if (!(wAp && (wAp->displayed & 0x4000))) return;
  HGDIOBJ oldPen = nullptr, oldBrush = nullptr;
  HBRUSH brush = nullptr;
  int saved = 0, oldLayer = 0;
  const bool meta = cG && cG->metaOutput;
  if (hdc) {
    if (meta) saved = SaveDC(hdc);
    const plan* p = currentPlan();
    // Colour 255 stands for the plan's hatching colour, not for an entry of its own.
    const COLORREF c = trimColor == 255 ? (p ? p->getColor(kindHatching) : 0) : graphics::getColor(trimColor);
    brush = foundMark == solidFill ? CreateSolidBrush(c) : CreateHatchBrush(foundMark, c);
    // Without a pen the separate pieces get no outlines.
    oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    oldBrush = SelectObject(hdc, brush);
  } else {
    oldLayer = setDXF(6);
  }
  // s moves along the wall as the uncovered start, which needs the openings in order of position.
  // A stretch from 0 to 100 with an opening from 30 to 50 gives the pieces 0 to 30 and 50 to 100.
  for (pnode* n = W->openList.get(); n && s <= e; n = n->next) {
    const opening* o = static_cast<const opening*>(n->item);
    if (o->which() == cc::pierO || o->which() == cc::whatch) continue;
    const double a = o->pos - o->width / 2, b = o->pos + o->width / 2;
    if (a < s) {
      s = std::max(s, b);
      continue;
    }
    const double piece = std::min(a, e) - s;
    if (piece >= 1.0) W->drawWallPoly(hdc, s, piece, foundMark == solidFill);
    // An opening beyond e leaves s past e, so the loop stops and the tail below is not drawn a
    // second time.
    s = b;
  }
  if (e - s > 1.0) W->drawWallPoly(hdc, s, e - s, foundMark == solidFill);
  if (hdc) {
    if (meta) {
      DeleteObject(brush);
      RestoreDC(hdc, saved);
    } else {
      SelectObject(hdc, oldPen);
      SelectObject(hdc, oldBrush);
      DeleteObject(brush);
    }
  } else {
    setDXF(oldLayer);
  }
}

void whatch::setRect(RECT& r) {
  // Emptied first, so a stretch without a wall or a devTrans yields an empty rectangle.
  r = RECT{};
  const wall* W = ownerWall(this);
  if (!W || !conv || conv->which() != cc::devTrans) return;
  const double t = W->halfthick();
  const vector nR = W->unitVectRight(), nL = W->unitVectLeft();
  const double c = W->refOffset / 32.0;
  auto at = [&](double d) {
    const location p = W->locAlong(d, startEnd);
    return location(p.x + nR.x * c, p.y + nR.y * c);
  };
  // Reaches a full wall thickness past each end: with width 100 and half thickness 3 it goes 56
  // either way from pos.
  const location P0 = at(pos - (width / 2 + 2 * t)), P1 = at(pos + (width / 2 + 2 * t));
  tagRECT out;
  static_cast<devTrans*>(conv)->ibSetRect2(out, P0, P1, location(P0.x + nL.x * t, P0.y + nL.y * t));
  r = RECT{out.left, out.top, out.right, out.bottom};
}

std::vector<std::uint8_t> whatch::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::whatch);
  putOpeningPart(w, 4);
  return w.take();
}

void whatch::write(pictIO& io) { writeRecord(io, record()); }

whatch* whatch::readRecord(const std::uint8_t* rec, std::size_t size, int version) {
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::whatch) return nullptr;
  whatch* h = cHeapNew(new whatch(), 76);
  // The pattern is one of the six hatch styles or the solid fill.
  if (!h->getOpeningPart(r, 4)) {
    cHeapDelete(h);
    return nullptr;
  }
  // Files before the new layout had one pattern and one colour; their bytes held other things.
  if (version < oldOpenings::firstNewLayout) {
    h->foundMark = 2;
    h->trimColor = 255;
  }
  // Checked after the older files have had their pattern replaced, since their bytes could fail
  // here. On refusal the new object is deleted, so the caller gets either a complete stretch or
  // null.
  if (h->foundMark > 5 && h->foundMark != solidFill) {
    cHeapDelete(h);
    return nullptr;
  }
  return h;
}
