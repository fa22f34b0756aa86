/*
 * Gives drafting figures their shared behaviour: membership in the current drawing's list, drawing
 * with their own or a temporary pen, change notices and the byte image. A figure built from a
 * pvector enters the drawing at once, and its destructor takes it out again while listIndex is not
 * negative. The same index decides whether a change counts for the plan, so figures outside a list
 * can be edited silently.
 */
#include "CADN/cadobject.h"

#include <cmath>

#include "CADN/picture.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

devTrans* cadView() { return dynamic_cast<devTrans*>(conv); }

picture* cadPicture() { return getCadPtr(); }

void cadNoteChange() { cadLinkChanged(); }

void cadDelete(cadObjectC* f) {
  if (f) cHeapDelete(f);
}

// With left 10.4 and right 20.6 the result runs from 9 to 21.
void cadRectFromDev(RECT& out, const tagFRECT& r) {
  out = {trunc32(r.left - 1), trunc32(r.top - 1), trunc32(r.right + 1), trunc32(r.bottom + 1)};
}

bool allFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return false;
  return true;
}

// Without a view, out keeps its old contents, so callers must initialise it.
void cadRectOf(cadObjectC& f, RECT& out) {
  if (!cadView()) return;
  tagFRECT r;
  f.setDevRect(r);
  cadRectFromDev(out, r);
}

void rotatePvector(pvector& p, const transform& t) {
  pvector q = t * p;
  q.vector::angle = static_cast<int16>(angleX::closeAngle(&q, 0.001));
  p = q;
}

// The direction and the length of a vector are separate, so replacing the length with r lands on
// the circle: c (0,0), r 4 and p (0,10) give (0,4). The negated test also catches a NaN length.
location onCircle(const location& c, double r, const location& p) {
  const vector d = p - c;
  if (!(d.length > 0.0)) return c;
  return c + vector(d.x, d.y, r, 0);
}

cadObjectC::cadObjectC(const pvector& v) : cadObject(v) {
  if (picture* p = cadPicture()) p->addA(this);
}

cadObjectC::~cadObjectC() {
  // The drawing itself is a figure too; it must not look into its own lists as they go.
  picture* p = cadPicture();
  if (p && static_cast<const void*>(p) != static_cast<const void*>(this) && listIndex >= 0) p->removeA(this);
}

void cadObjectC::tdraw(HWND hwnd, int) {
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  // Under this raster operation a second identical call restores the pixels, which is how the
  // outline is erased.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, cG ? cG->tempPenColor : 0);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  draw(dc);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
  ReleaseDC(hwnd, dc);
}

void cadObjectC::adraw(HDC hdc) {
  // A display-list hdc is the value 1 and no real device context, so it must not reach the pen
  // calls.
  if ((lineColor == 255 && lineStyle == 255) || which() == cc::layoutBox || !cG || isDisplayList(hdc)) {
    draw(hdc);
    return;
  }
  const unsigned long colour = lineColor == 255 ? 0xFFFFFFFFul : cadLinkGetColor(lineColor);
  cG->penManage(hdc, lineStyle, colour, 1);
  draw(hdc);
  cG->penManage(hdc, 0, 0, -1);
}

void cadObjectC::copyLook(const cadObjectC& from) {
  flagWord = from.flagWord;
  lineColor = from.lineColor;
  lineStyle = from.lineStyle;
}

void cadObjectC::changed() const {
  if (listIndex >= 0) cadNoteChange();
}

void cadObjectC::putImage(plat::ByteWriter& w, std::size_t off) const {
  pvector::putImage(w, off);
  w.putI16(off + listIndexOffset, listIndex);
  w.putU8(off + lineColorOffset, lineColor);
  w.putU8(off + lineStyleOffset, lineStyle);
  w.putI16(off + flagWordOffset, flagWord);
}

bool cadObjectC::getImage(plat::ByteReader& r, std::size_t off) {
  int16 li, fw;
  uint8_t lc, ls;
  if (!(pvector::getImage(r, off) && r.getI16(off + listIndexOffset, li) && r.getU8(off + lineColorOffset, lc) &&
        r.getU8(off + lineStyleOffset, ls) && r.getI16(off + flagWordOffset, fw)))
    return false;
  // The slot is the list's to give; a stored one is only what the writer had.
  lineColor = lc, lineStyle = ls, flagWord = fw;
  (void)li;
  return allFinite({location::x, location::y, vector::x, vector::y, length});
}
