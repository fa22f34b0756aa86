// Drawing dimension lines: marks, extension lines, ticks and the numbers between marks.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/fontclass.h"
#include "geometry/lengthtext.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

// drawMode holds for this one drawing and then returns to 1; the destructor passes bFalse to take
// the line off the window.
void dimenLine::wdraw(HWND w, boolean mode) {
  HDC dc = GetDC(w);
  if (!dc) return;
  drawMode = static_cast<int16>(mode);
  draw(dc);
  drawMode = 1;
  ReleaseDC(w, dc);
}

void dimenLine::setRect(RECT& r) {
  if (!wAp || wAp->kind != 1 || !conv || conv->which() != cc::devTrans || numMarks < 1) return;
  devTrans* t = static_cast<devTrans*>(conv);
  // The area runs 6 inches past the outer marks and is given a third point 12 inches to the left.
  // When the first test fails, r stays as the caller left it.
  const double p0 = marks[0].pos - 6.0, p1 = marks[numMarks - 1].pos + 6.0;
  const location a = locAlong(p0, startEnd), b = locAlong(p1, startEnd);
  const vector left = unitVectLeft();
  const location c(a.x + left.x * 12.0, a.y + left.y * 12.0);
  t->ibSetRect2(r, a, b, c);
}

void dimenLine::draw(HDC dc) {
  plan* pl = currentPlan();
  const vector u = unitVector();
  const vector r = unitVectRight();
  const COLORREF colour = pl ? pl->getColor(kindDimensions) : 0;
  const double scale = conv ? conv->devOvrLog() : 1.0;
  // On screen the pen combines with what is there, so drawing the same line twice removes it; a
  // printer or metafile needs plain copying.
  const int rop = printOrMeta() ? R2_COPYPEN : R2_NOTXORPEN;
  const vector along = static_cast<const vector&>(*this);
  fontclass f(dc, fontName.c_str(), 0, colour, rop, &along, pl ? pl->dimNumHeight : 5, scale);
  const double h = f.halfHeight, s = f.lineStep;
  if (drawMode == 0 && dc && std::strcmp(f.logfont.lfFaceName, "Modern") == 0) SetTextColor(dc, GetBkColor(dc));
  double a = 3.0;
  // Keeps the tick size a at 6 device units or more: at scale 0.5, 3 inches would give 1.5, so a
  // becomes 12.
  if (dc && 3 * scale < 6.0 && scale > 0) a = 6.0 / (3 * scale) * 3;
  if (numMarks < 2) return;
  int from = 0, to = numMarks - 1;
  // Moving a mark changes just the gaps beside it: with mark 3 of a longer line selected, only the
  // numbers for 2 to 3 and 3 to 4 are drawn.
  if (selMark >= 0) {
    from = std::max(selMark - 1, 0);
    to = std::min<int>(selMark + 1, numMarks - 1);
  }
  const int oldLayer = setDXF(3);
  const unsigned options = wAp ? wAp->options : 0u;
  const int code = angle;
  auto P = [&](double d) { return location(location::x + u.x * d, location::y + u.y * d); };
  auto off = [&](const location& q, const vector& v, double k) { return location(q.x + v.x * k, q.y + v.y * k); };
  char text[48];
  for (int i = from; i <= to; ++i) {
    const dimenMark& m = marks[i];
    const location M = P(m.at());
    if (selMark < 0 || i == selMark) {
      if (!(m.faceOffset != 0 && m.markKind != 1 && m.extension == 0)) {
        const double x = m.extension;
        // The line stops 5 short of the item and passes a beyond the dimension line. With a = 3,
        // an extension of 40 gives -3 to 35, one of -40 gives -35 to 3, and 0 gives -3 to 3.
        const double e1 = std::min(x + 5.0, -a), e2 = std::max(x - 5.0, a);
        drawLine(dc, off(M, r, e1), off(M, r, e2));
      }
      const location tip(M.x + r.x * (a / 2) + u.x * a, M.y + r.y * (a / 2) + u.y * a);
      if (i != numMarks - 1) drawLine(dc, M, tip);
      // The mirror image of tip through M, the other half of the slanted tick. An outer mark gets
      // only the half that points into the line.
      if (i != 0) drawLine(dc, M, location(2 * M.x - tip.x, 2 * M.y - tip.y));
    }
    if (i == from) continue;
    const dimenMark& q = marks[i - 1];
    const location M0 = P(q.at());
    const double d = m.at() - q.at();
    int len = 0;
    numToText(d, text, len);
    text[std::clamp(len, 0, 47)] = 0;
    const double w = f.txtWidth(text) / 2;
    const double c = q.at() + d / 2;
    const location T0 = P(c - w), T1 = P(c + w);
    const bool above = (options & 0x2) != 0;
    // From 20 inches up the line is broken around its number, with half a line step clear on each
    // side, unless numbers go above the line.
    if (d >= 20.0 && !above) {
      drawLine(dc, M0, off(T0, u, -s / 2));
      drawLine(dc, off(T1, u, s / 2), M);
    } else {
      drawLine(dc, M0, M);
    }
    double y = h * 1.55;
    if (!dc) y = -y;
    // In a narrow gap the number moves off the line, to a side chosen by the two extensions: a y
    // of 4 becomes 10 or -2.
    if (d < 20.0) {
      const int e = q.extension + m.extension;
      y = e >= 0 ? y + std::fabs(y) * 1.5 : y - std::fabs(y) * 1.5;
    } else if (above) {
      y += h * 1.7;
    }
    const location Tk = f.reversed ? T1 : T0;
    if (dc) {
      const location origin = off(Tk, r, -y);
      if (std::abs(code) >= 3 || code == 0 || printOrMeta()) {
        const location D = devPointOf(origin);
        MoveTo(dc, devFloor(D.x), devFloor(D.y));
        const UINT oldAlign = SetTextAlign(dc, TA_UPDATECP);
        TextOut(dc, 0, 0, text, static_cast<int>(std::strlen(text)));
        SetTextAlign(dc, oldAlign);
      } else {
        fontclass::fontTextOut(dc, devPointOf(origin), text, static_cast<int>(std::strlen(text)), code);
      }
    } else if (dxfOut) {
      y += h * 0.75;
      // lfEscapement counts tenths of a degree, so 900 is passed on as 90.
      DXFText(off(Tk, r, -y), 1.35 * std::fabs(h * 1.55), f.logfont.lfEscapement / 10.0, text,
              static_cast<int>(std::strlen(text)));
    }
  }
  setDXF(oldLayer);
}

void dimenLine::drawCross(HDC dc, const location& p) {
  plan* pl = currentPlan();
  const int oldLayer = setDXF(3);
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  int oldRop = 0;
  if (dc) {
    pen = CreatePen(PS_SOLID, 1, pl ? pl->getColor(kindDimensions) : 0);
    oldPen = SelectObject(dc, pen);
    oldRop = SetROP2(dc, printOrMeta() ? R2_COPYPEN : R2_NOTXORPEN);
  }
  drawLine(dc, location(p.x - 5, p.y), location(p.x + 5, p.y));
  drawLine(dc, location(p.x, p.y - 5), location(p.x, p.y + 5));
  if (dc) {
    SetROP2(dc, oldRop);
    // The pen must be out of the device context before it is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  setDXF(oldLayer);
}
