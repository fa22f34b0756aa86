/*
 * Draws dimension text and callout symbols in plan coordinates, either on a device context or,
 * without one, as DXF output. The text routines build a fontclass for the current view scale, work
 * out the half width and height of the text, and shift its start so that it sits centred on the
 * wanted point. They depend on the globals conv, cG and dxfOut, and put back the DXF layer and
 * text alignment they change. The symbols are closed outlines made with drawLine.
 */
#include "geometry/dimennum.h"

#include <cmath>
#include <cstring>

#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "shell/shelllink.h"

std::string dimenFontName = "Arial";

namespace {
double scaleOf() { return conv ? conv->devOvrLog() : 1.0; }
}  // namespace

location devPointOf(const location& p) {
  // The cast also fails when conv is null or another kind of transform, and the point then passes
  // through unscaled.
  if (devTrans* t = dynamic_cast<devTrans*>(conv)) return t->toDev(p);
  return p;
}

bool printOrMeta() { return cG && (cG->printMode != 0 || cG->metaOutput != 0); }

void drawNum(HDC hdc, const pvector& line, double along, double offset, const char* text, boolean shown, double height,
             unsigned long colour) {
  if (!text) return;
  const vector dir = line.unitVector();
  fontclass f(hdc, dimenFontName.c_str(), 0, colour, R2_NOTXORPEN, &dir, height, scaleOf());
  if (!shown && std::strcmp(f.logfont.lfFaceName, "Modern") == 0 && hdc) SetTextColor(hdc, GetBkColor(hdc));
  // Set after the null test on text, so the early return leaves the layer alone.
  const int oldLayer = setDXF(3);
  double s = f.halfHeight * 1.5500001;
  double w = f.txtWidth(text) * 0.5;
  // The text then runs against the line, so its start lies on the other side of the middle: 20
  // inches of text centred at 100 starts at 110 rather than 90.
  if (f.reversed) w = -w;
  const location p = line.locAlong(along - w, startEnd);
  if (!hdc) s = -s;
  double c;
  // Near 0 the text straddles the line. Otherwise, where offset and s differ in sign, the text
  // would reach back over the line, so it is moved by its height of 2 * s: an offset of -10 with s
  // = 5 gives -20.
  if (std::fabs(offset) < 0.1)
    c = -s;
  else if ((offset > 0.1 && s < 0) || (offset < -0.1 && s > 0))
    c = offset - 2 * s;
  else
    c = offset;
  const vector r = line.unitVectRight();
  const int n = static_cast<int>(std::strlen(text));
  if (hdc) {
    const location at(p.x + r.x * c, p.y + r.y * c);
    const int code = line.getAngle();
    // Only codes of 1 and 2, of either sign, go to fontTextOut, and then just on screen with a
    // height that is not negative. Everything else is written by TextOut.
    if (std::abs(code) > 2 || code == 0 || height < 0 || printOrMeta()) {
      const location d = devPointOf(at);
      MoveTo(hdc, devFloor(d.x), devFloor(d.y));
      // With TA_UPDATECP, TextOut ignores its coordinates and starts at the current position,
      // which is why MoveTo comes first.
      const UINT oldAlign = SetTextAlign(hdc, TA_UPDATECP);
      TextOut(hdc, 0, 0, text, n);
      SetTextAlign(hdc, oldAlign);
    } else {
      fontclass::fontTextOut(hdc, devPointOf(at), text, n, code);
    }
  } else if (dxfOut) {
    const double k = c - 0.75 * f.halfHeight;
    // lfEscapement is in tenths of a degree, while the angle passed here is in degrees.
    DXFText(location(p.x + r.x * k, p.y + r.y * k), std::fabs(s) * 1.35, f.logfont.lfEscapement / 10.0, text, n);
  }
  setDXF(oldLayer);
}

namespace {

// Horizontal text centred at a point, in raster mode rop, on DXF layer `layer` (-1: the caller's).
void num2(HDC hdc, const location& at, const char* text, double height, unsigned long colour, int rop, int layer,
          bool opaque) {
  if (!text) return;
  const vector east(1.0, 0.0, 1.0, 1);
  fontclass f(hdc, dimenFontName.c_str(), 0, colour, rop, &east, height, scaleOf());
  // With -1 the current layer is noted, so the setDXF at the end changes nothing.
  const int oldLayer = layer >= 0 ? setDXF(layer) : dxfLayer;
  const double s = f.halfHeight * 1.5500001;
  const double w = f.txtWidth(text) * 0.5;
  const int n = static_cast<int>(std::strlen(text));
  if (hdc) {
    const location P = devPointOf(at);
    devTrans* t = dynamic_cast<devTrans*>(conv);
    const double sy = t ? t->toDevT.sy : 1.0;
    // Half sizes are in plan units and are scaled here. With a scale of 4, sy = -4, w = 10 and s =
    // 5, the text starts 40 units left of the point and 20 above it.
    MoveTo(hdc, static_cast<int>(std::trunc(P.x - w * scaleOf())), static_cast<int>(std::trunc(P.y + s * sy)));
    const UINT oldAlign = SetTextAlign(hdc, TA_UPDATECP);
    const int oldMode = opaque ? SetBkMode(hdc, OPAQUE) : 0;
    TextOut(hdc, 0, 0, text, n);
    if (opaque) SetBkMode(hdc, oldMode);
    SetTextAlign(hdc, oldAlign);
  } else if (dxfOut) {
    DXFText(location(at.x - 0.8 * w, at.y - 0.75 * s), std::fabs(s) * 1.35, 0.0, text, n);
  }
  setDXF(oldLayer);
}

}  // namespace

void drawNum2(HDC hdc, const location& at, const char* text, double height, unsigned long colour) {
  // Not-xor drawing lets a second identical call take the text off the screen again.
  num2(hdc, at, text, height, colour, R2_NOTXORPEN, 4, false);
}

void drawNum2Solid(HDC hdc, const location& at, const char* text, double height, unsigned long colour) {
  // Not-xor text turns to the inverse of its colour where it crosses a line, and drawn twice it
  // goes: a mark that stands over other lines is written solid on its own background instead.
  num2(hdc, at, text, height, colour, R2_COPYPEN, -1, true);
}

void transSquare(HDC hdc, const location& c, const vector& v) {
  const double L = v.length;
  const vector left = v.unitVectLeft();
  // x and y hold the direction and length the size, so they are multiplied here. A length of 6
  // gives a square with sides of 12.
  const double vx = v.x * L, vy = v.y * L, rx = left.x * L, ry = left.y * L;
  const location p[4] = {location(c.x - vx - rx, c.y - vy - ry), location(c.x + vx - rx, c.y + vy - ry),
                         location(c.x + vx + rx, c.y + vy + ry), location(c.x - vx + rx, c.y - vy + ry)};
  for (int i = 0; i < 4; ++i) drawLine(hdc, p[i], p[(i + 1) % 4]);
}

void transHex(HDC hdc, const location& c, const vector& v) {
  const double L = v.length;
  const vector left = v.unitVectLeft();
  // 1 / sqrt(3): L reaches the middle of a flat side, k is half a side, and the corners lie 2 * k
  // out. For L = 6 that is about 3.46 and 6.93.
  const double k = L * 0.577350269;
  const double vx = v.x * L, vy = v.y * L, nx = left.x * k, ny = left.y * k;
  const location p[6] = {location(c.x + vx - nx, c.y + vy - ny), location(c.x + vx + nx, c.y + vy + ny),
                         location(c.x + 2 * nx, c.y + 2 * ny),   location(c.x - vx + nx, c.y - vy + ny),
                         location(c.x - vx - nx, c.y - vy - ny), location(c.x - 2 * nx, c.y - 2 * ny)};
  for (int i = 0; i < 6; ++i) drawLine(hdc, p[i], p[(i + 1) % 6]);
}

void transTri(HDC hdc, const location& c, vector& v) {
  v.length *= 1.5;
  const double L = v.length;
  const vector left = v.unitVectLeft();
  const double k = L * 0.577350269;
  // Uses alternate corners of the hexagon in transHex, which gives equal sides of 2 * L. A length
  // of 6 grows to 9 and the sides are 18.
  const double vx = v.x * L, vy = v.y * L, nx = left.x * k, ny = left.y * k;
  const location p[3] = {location(c.x + vx - nx, c.y + vy - ny), location(c.x + 2 * nx, c.y + 2 * ny),
                         location(c.x - vx - nx, c.y - vy - ny)};
  for (int i = 0; i < 3; ++i) drawLine(hdc, p[i], p[(i + 1) % 3]);
}

void genShowCircle(HDC hdc, const location& c, double radius) {
  if (cG) cG->penManage(hdc, cG->tempPenStyle, cG->tempPenColor, 100);
  drawCircle(hdc, c, radius, 255, 3);
  // Paired with the call before drawCircle, so it has to follow the drawing. Without cG the circle
  // is still drawn, in whatever pen is current.
  if (cG) cG->penManage(hdc, 0, 0, -1);
}
