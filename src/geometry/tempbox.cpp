/*
 * Draws a temporary line, band, box or circle in 16-bit device coordinates, combining it with the
 * screen so that drawing the same figure a second time wipes it out. The fields must therefore
 * stay unchanged between the two draws. logdraw sets them from plan points and then goes through
 * draw to drawh, which does the drawing.
 */
#include "geometry/tempbox.h"

#include <algorithm>
#include <cmath>

#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"

namespace {
// Clamped before the cast, so 40000.7 becomes 32767 instead of wrapping.
int16 t16(double v) { return static_cast<int16>(std::clamp(std::trunc(v), -32768.0, 32767.0)); }
}  // namespace

void tempBox::init(const location& p) {
  // Both ends coincide, so drawh draws nothing until one moves.
  x0 = x1 = t16(p.x);
  y0 = y1 = t16(p.y);
  bandX = bandY = 0;
  drawn = 0;
  spare = 0;
  kind = line;
}

void tempBox::draw(HWND w) {
  if (HDC dc = GetDC(w)) {
    drawh(dc);
    ReleaseDC(w, dc);
  }
}

void tempBox::drawh(HDC hdc) {
  if (!hdc || (x0 == x1 && y0 == y1)) return;
  HPEN pen = CreatePen(cG ? cG->tempPenStyle : PS_SOLID, 1, cG ? cG->tempPenColor : RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  const int oldRop = SetROP2(hdc, R2_NOTXORPEN);
  auto band = [&](int bx, int by) {
    MoveTo(hdc, x0 + bx, y0 + by);
    LineTo(hdc, x1 + bx, y1 + by);
    // Without an offset one line is enough; otherwise the four corners, offset to both sides, are
    // closed into an outline.
    if (bx != 0 || by != 0) {
      LineTo(hdc, x1 - bx, y1 - by);
      LineTo(hdc, x0 - bx, y0 - by);
      LineTo(hdc, x0 + bx, y0 + by);
    }
  };
  if (kind == square) {
    // Half the line turned by a right angle: (0,0) to (10,0) gives the offset (0,5), so corners at
    // y = 5 and y = -5 and a side of 10.
    bandX = static_cast<int16>((y0 - y1) / 2);
    bandY = static_cast<int16>((x1 - x0) / 2);
    band(bandX, bandY);
  } else if (kind == rectangle) {
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    SelectObject(hdc, oldBrush);
  } else if (kind == oval || kind == circle) {
    // The line is the diameter: (0,0) to (6,8) gives d = 10 and the bounds -2, -1, 8, 9.
    const int d = static_cast<int>(std::hypot(x1 - x0, y1 - y0));
    if (d == 0) {
      error(1118);
    } else {
      HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
      Ellipse(hdc, (x0 + x1 - d) / 2, (y0 + y1 - d) / 2, (x0 + x1 + d) / 2, (y0 + y1 + d) / 2);
      SelectObject(hdc, oldBrush);
      if (kind == oval) {
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const double len = std::hypot(x1 - x0, y1 - y0);
        // Half the diameter along the line; halved again below, it gives a centre cross with arms
        // of d / 4.
        const double ux = (x1 - x0) / len * d / 2.0, uy = (y1 - y0) / len * d / 2.0;
        MoveTo(hdc, t16(cx - ux / 2), t16(cy - uy / 2));
        LineTo(hdc, t16(cx + ux / 2), t16(cy + uy / 2));
        MoveTo(hdc, t16(cx + uy / 2), t16(cy - ux / 2));
        LineTo(hdc, t16(cx - uy / 2), t16(cy + ux / 2));
      }
    }
  } else {
    band(bandX, bandY);
  }
  drawn = 1;
  SetROP2(hdc, oldRop);
  // The pen must be out of the context before it can be deleted.
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
}

void tempBox::logdraw(HWND w, const location& a, const location& b, double halfWidth) {
  const location A = devPointOf(a), B = devPointOf(b);
  x0 = t16(A.x), y0 = t16(A.y), x1 = t16(B.x), y1 = t16(B.y);
  const vector n = (b - a).unitVectLeft();
  // The band's half-width through the view: its direction and its device length.
  const location o = devPointOf(location(0, 0));
  const location e = devPointOf(location(n.x * halfWidth, n.y * halfWidth));
  const double dx = e.x - o.x, dy = e.y - o.y, dl = std::hypot(dx, dy);
  if (dl > 0) {
    // Adding 0.5 to the length makes t16's truncation round for a band along an axis: 3.6 gives 4,
    // and -3.6 gives -4.
    bandX = t16((dl + 0.5) * (dx / dl));
    bandY = t16((dl + 0.5) * (dy / dl));
  } else {
    bandX = bandY = 0;
  }
  kind = line;
  draw(w);
}
