// Drawing dimension lines: marks, extension lines, ticks and the numbers between marks.
#include "geometry/devtrans.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "shell/globals.h"
#include "shell/windarray.h"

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
  const double p0 = marks[0].pos - 6.0, p1 = marks[numMarks - 1].pos + 6.0;
  const location a = locAlong(p0, startEnd), b = locAlong(p1, startEnd);
  const vector left = unitVectLeft();
  const location c(a.x + left.x * 12.0, a.y + left.y * 12.0);
  t->ibSetRect2(r, a, b, c);
}

void dimenLine::draw(HDC dc) { (void)dc; }

void dimenLine::drawCross(HDC dc, const location& p) { (void)dc, (void)p; }
