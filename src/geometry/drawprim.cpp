#include "geometry/drawprim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "geometry/vector.h"
#include "shell/shelllink.h"

pictIO* dxfOut = nullptr;
int dxfLayer = 0;
char dxfLayerNames[9][12] = {"0",        "FL1-WALLS", "FL1-CAB",  "FL1-DIMEN", "FL1-ELEC",
                             "FL1-LABEL", "FL1-TEXT",  "FL1-FURN", "FL1-OPEN"};

namespace {

// Device coordinates are kept inside this range before they become 16-bit values, so a far
// point at high zoom is cut back instead of wrapping round to the other side.
constexpr double kLim = 32000.0;

devTrans* planConv() { return dynamic_cast<devTrans*>(conv); }

// Cuts the segment to the square of side 2 kLim about the origin; false when none of it is inside.
bool clipToRange(double& x0, double& y0, double& x1, double& y1) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  // Well inside the range nothing is cut: the ends come out as the full cut below gives them,
  // without its divisions.
  constexpr double inside = kLim - 1.0;
  if (std::fabs(x0) < inside && std::fabs(y0) < inside && std::fabs(x1) < inside && std::fabs(y1) < inside) {
    x1 = x0 + dx;
    y1 = y0 + dy;
    return true;
  }
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + kLim, kLim - x0, y0 + kLim, kLim - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

bool inRange(double v) { return v >= -kLim && v <= kLim; }

// A segment in device units, cut to the range first.
void devSegment(HDC hdc, double x0, double y0, double x1, double y1) {
  if (!clipToRange(x0, y0, x1, y1)) return;
  MoveTo(hdc, devFloor(x0), devFloor(y0));
  LineTo(hdc, devFloor(x1), devFloor(y1));
}

// An elliptic arc too big for 16-bit coordinates, as short chords (within half a device unit of
// the curve), counter-clockwise on the device from angle a0 through sweep.
void bigArc(HDC hdc, double cx, double cy, double rx, double ry, double a0, double sweep) {
  // Nothing of it can show when its box misses the range.
  if (cx + rx < -kLim || cx - rx > kLim || cy + ry < -kLim || cy - ry > kLim) return;
  const double r = std::max(rx, ry);
  const double step = r > 0.5 ? 2.0 * std::acos(std::max(-1.0, 1.0 - 0.5 / r)) : sweep;
  const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, 200000);
  double px = cx + rx * std::cos(a0), py = cy - ry * std::sin(a0);
  for (int i = 1; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    const double x = cx + rx * std::cos(a), y = cy - ry * std::sin(a);
    devSegment(hdc, px, py, x, y);
    px = x;
    py = y;
  }
}

// Rounds a 16.16 fixed-point value half away from zero.
long R(long f) { return f > 0 ? (f + 32768) / 65536 : (f - 32768) / 65536; }
long F(double v) { return static_cast<long>(std::trunc((v - 0.5) * 65536.0)); }

// "%f" in the C locale whatever the user's locale.
std::string num(double v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0.000000");
}

const char* layerName() { return dxfLayerNames[dxfLayer >= 0 && dxfLayer <= 8 ? dxfLayer : 0]; }

void put(const std::string& s) {
  if (dxfOut) dxfOut->write(s.c_str());
}

// The bounding box that logCircle and logArc draw in, and the centre and radii in device units.
struct DevCircle {
  double cx, cy, rx, ry;
  double l, t, r, b;
  bool fits;
};
DevCircle devCircle(devTrans& t, const location& c, double radius) {
  const location C = t.toDev(c);
  const double s = t.devOvrLog();
  DevCircle d{C.x, C.y, s * radius, std::fabs(t.aspect) * s * radius, 0, 0, 0, 0, false};
  d.l = C.x - d.rx;
  d.t = C.y - d.ry;
  d.r = C.x + d.rx + 1;
  d.b = C.y + d.ry + 1;
  d.fits = inRange(d.l) && inRange(d.t) && inRange(d.r) && inRange(d.b);
  return d;
}

}  // namespace

void moveToLoc(HDC hdc, const location& p) {
  devTrans* t = planConv();
  if (!t) return;
  const location P = t->toDev(p);
  MoveTo(hdc, devFloor(std::clamp(P.x, -kLim, kLim)), devFloor(std::clamp(P.y, -kLim, kLim)));
}

void lineToLoc(HDC hdc, const location& p) {
  devTrans* t = planConv();
  if (!t) return;
  const location P = t->toDev(p);
  if (inRange(P.x) && inRange(P.y)) {
    LineTo(hdc, devFloor(P.x), devFloor(P.y));
    return;
  }
  POINT cp;
  GetCurrentPositionEx(hdc, &cp);
  double x0 = cp.x, y0 = cp.y, x1 = P.x, y1 = P.y;
  if (clipToRange(x0, y0, x1, y1)) {
    MoveTo(hdc, devFloor(x0), devFloor(y0));
    LineTo(hdc, devFloor(x1), devFloor(y1));
  }
}

int noJags(const location& a, const location& b, tagRECT& out) {
  devTrans* t = planConv();
  if (!t) return 0;
  const location A = t->toDev(a), B = t->toDev(b);
  double x0 = A.x, y0 = A.y, x1 = B.x, y1 = B.y;
  if (!clipToRange(x0, y0, x1, y1)) return 0;
  long X0 = F(x0), Y0 = F(y0), X1 = F(x1), Y1 = F(y1);
  const long dx = X1 - X0, dy = Y1 - Y0;
  // The second end is compared with the first as the first fix left it, rounded.
  if (std::labs(dx - dy) < 656) {
    noJagsFix(X0, Y0, X1);
    noJagsFix(X1, Y1, X0);
  } else if (std::labs(dx + dy) < 656) {
    noJagsFix2(X0, Y0, X1);
    noJagsFix2(X1, Y1, X0);
  } else {
    X0 = R(X0);
    Y0 = R(Y0);
    X1 = R(X1);
    Y1 = R(Y1);
  }
  out = {static_cast<int16>(X0), static_cast<int16>(Y0), static_cast<int16>(X1), static_cast<int16>(Y1)};
  return 1;
}

void noJagsFix(long& p, long& q, long other) {
  long h = R(p), t = R(q);
  const long u = R(q - p);
  if (t - h > u) {
    if (p > other)
      h += 1;
    else
      t -= 1;
  }
  if (t - h < u) {
    if (p < other)
      h -= 1;
    else
      t += 1;
  }
  p = h;
  q = t;
}

void noJagsFix2(long& p, long& q, long other) {
  long d = R(p), e = R(q);
  const long f = R(p + q);
  if (d + e < f) {
    if (p > other)
      d += 1;
    else
      e += 1;
  }
  if (d + e > f) {
    if (p < other)
      d -= 1;
    else
      e -= 1;
  }
  p = d;
  q = e;
}

void moveLine(HDC hdc, const location& a, const location& b) {
  tagRECT r;
  if (!noJags(a, b, r)) return;
  MoveTo(hdc, r.left, r.top);
  LineTo(hdc, r.right, r.bottom);
}

void logCircle(HDC hdc, const location& c, double radius) {
  devTrans* t = planConv();
  if (!t) return;
  const DevCircle d = devCircle(*t, c, radius);
  if (!d.fits) {
    bigArc(hdc, d.cx, d.cy, d.rx, d.ry, 0.0, 2 * std::numbers::pi);
    return;
  }
  Ellipse(hdc, devFloor(d.l), devFloor(d.t), static_cast<int>(d.r), static_cast<int>(d.b));
}

void logArc(HDC hdc, const location& c, double radius, const location& start, const location& end) {
  devTrans* t = planConv();
  if (!t) return;
  const DevCircle d = devCircle(*t, c, radius);
  const location S = t->toDev(start), E = t->toDev(end);
  if (!d.fits || !inRange(S.x) || !inRange(S.y) || !inRange(E.x) || !inRange(E.y)) {
    const double a0 = std::atan2(-(S.y - d.cy), S.x - d.cx);
    double sweep = std::fmod(std::atan2(-(E.y - d.cy), E.x - d.cx) - a0, 2 * std::numbers::pi);
    if (sweep <= 0) sweep += 2 * std::numbers::pi;
    bigArc(hdc, d.cx, d.cy, d.rx, d.ry, a0, sweep);
    return;
  }
  // The end is nudged half a unit toward the arc's side of the centre before truncation.
  const double ex = E.x + (std::trunc(std::trunc(E.y) - d.cy) <= 0 ? -0.5 : 0.5);
  const double ey = E.y + (std::trunc(d.cx - std::trunc(E.x)) <= 0 ? -0.5 : 0.5);
  Arc(hdc, devFloor(d.l), devFloor(d.t), static_cast<int>(d.r), static_cast<int>(d.b), static_cast<int>(S.x),
      static_cast<int>(S.y), static_cast<int>(ex), static_cast<int>(ey));
}

void drawLine(HDC hdc, const location& a, const location& b) {
  if (dxfOut) {
    put(std::string("  0\nLINE\n  8\n") + layerName() + "\n 10\n" + num(a.x) + "\n 20\n" + num(a.y) + "\n 11\n" +
        num(b.x) + "\n 21\n" + num(b.y) + "\n");
    return;
  }
  moveLine(hdc, a, b);
}

void drawArc(HDC hdc, const location& c, double radius, const location& start, const location& end) {
  if (dxfOut) {
    const double a0 = (start - c).angleDeg(), a1 = (end - c).angleDeg();
    put(std::string("  0\nARC\n  8\n") + layerName() + "\n 10\n" + num(c.x) + "\n 20\n" + num(c.y) + "\n 40\n" +
        num(radius) + "\n 50\n" + num(a0) + "\n 51\n" + num(a1) + "\n");
    return;
  }
  logArc(hdc, c, radius, start, end);
}

void drawCircle(HDC hdc, const location& c, double radius, int fill, int colour) {
  if (dxfOut) {
    put(std::string("  0\nCIRCLE\n  8\n") + layerName() + "\n 10\n" + num(c.x) + "\n 20\n" + num(c.y) + "\n 40\n" +
        num(radius) + "\n");
    return;
  }
  HBRUSH made = nullptr;
  if (fill != 255) {
    const COLORREF rgb = graphics::getColor(colour);
    made = fill > 15 ? CreateSolidBrush(rgb) : CreateHatchBrush(fill, rgb);
  }
  // A fill number that names no hatch draws the outline alone rather than with a stray brush.
  HGDIOBJ brush = made ? made : GetStockObject(NULL_BRUSH);
  const bool meta = cG && cG->metaOutput;
  HGDIOBJ old = nullptr;
  if (meta) {
    SaveDC(hdc);
    SelectObject(hdc, brush);
  } else {
    old = SelectObject(hdc, brush);
  }
  logCircle(hdc, c, radius);
  if (meta)
    RestoreDC(hdc, -1);
  else if (old)
    SelectObject(hdc, old);
  if (made) DeleteObject(made);
}

bool dxfPolygon(const location* pts, int n, bool filled) {
  if (!dxfOut) return false;
  if (!pts || n < 2) return true;
  const std::string layer = layerName();
  auto corner = [&](int code, const location& p) {
    return " " + std::to_string(10 + code) + "\n" + num(p.x) + "\n " + std::to_string(20 + code) + "\n" + num(p.y) + "\n";
  };
  if (filled && (n == 3 || n == 4)) {
    // A SOLID's third and fourth corners are the far edge's, taken the other way round; a triangle
    // repeats its last corner.
    const location& third = pts[n == 4 ? 3 : 2];
    const location& fourth = pts[2];
    put("  0\nSOLID\n  8\n" + layer + "\n" + corner(0, pts[0]) + corner(1, pts[1]) + corner(2, third) +
        corner(3, fourth));
    return true;
  }
  std::string s = "  0\nPOLYLINE\n  8\n" + layer + "\n 66\n     1\n 10\n0.0\n 20\n0.0\n 70\n     1\n";
  for (int i = 0; i < n; ++i) s += "  0\nVERTEX\n  8\n" + layer + "\n" + corner(0, pts[i]);
  s += "  0\nSEQEND\n  8\n" + layer + "\n";
  put(s);
  return true;
}

void DXFText(const location& p, double height, double angle, const char* text, int length) {
  const std::size_t n = text ? std::min<std::size_t>(std::max(length, 0), std::strlen(text)) : 0;
  // A TEXT value is one line of the file: line breaks inside it become single spaces.
  std::string value;
  for (char ch : std::string_view(text ? text : "", n)) {
    if (ch == '\r' || ch == '\n') {
      if (value.empty() || value.back() != ' ') value += ' ';
    } else {
      value += ch;
    }
  }
  std::string s = std::string("  0\nTEXT\n  8\n") + layerName() + "\n 10\n" + num(p.x) + "\n 20\n" + num(p.y) +
                  "\n 40\n" + num(0.8 * height) + "\n  1\n" + value + "\n";
  if (std::fabs(angle) > 1) s += " 50\n" + num(angle) + "\n";
  s += "  7\nSTANDARD\n";
  put(s);
}

std::string dxfNum(double v) { return num(v); }
const char* dxfLayerName() { return layerName(); }
void dxfPut(const std::string& s) { put(s); }

int setDXF(int layer) {
  const int old = dxfLayer;
  dxfLayer = layer;
  return old;
}

void mergeRect(tagRECT& a, const tagRECT& b) {
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
}

void FmergeRect(tagFRECT& a, const tagFRECT& b) {
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
}

void initRect(tagRECT& r) { r = {32766, 32766, -32766, -32766}; }

void addToRect(tagRECT& r, const location& p) {
  devTrans* t = planConv();
  if (!t) return;
  const location P = t->toDev(p);
  const int x = trunc32(P.x), y = trunc32(P.y);
  r.left = std::min(r.left, x - 1);
  r.right = std::max(r.right, x + 1);
  r.top = std::min(r.top, y - 1);
  r.bottom = std::max(r.bottom, y + 1);
}

void padRect(tagRECT& r, double inches) {
  devTrans* t = planConv();
  if (!t) return;
  const int a = trunc32(t->devOvrLog() * inches);
  r.left -= a;
  r.top -= a;
  r.right += a;
  r.bottom += a;
}

void fromLRECT(tagRECT& out, const tagLRECT& in) {
  auto c = [](int32 v) { return static_cast<int>(std::clamp<int32>(v, -32766, 32766)); };
  out = {c(in.left), c(in.top), c(in.right), c(in.bottom)};
}

void toLRECT(tagLRECT& out, const tagRECT& in) { out = {in.left, in.top, in.right, in.bottom}; }
