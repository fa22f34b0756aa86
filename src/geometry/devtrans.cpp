/*
 * Keeps a plan-to-device map and its inverse in step while a view is zoomed, scrolled, resized,
 * saved or loaded. Zooms and scrolls are composed onto toDevT, then setMatrices rebuilds toLogT or
 * puts back the last invertible map, and devExtent is changed to match. The rectangle helpers map
 * plan points through toDevT into device boxes, and their integer forms are widened outward.
 * Images are read into a temporary and adopted through assign.
 */
#include "geometry/devtrans.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/classcode.h"

double genTrans::statAspect = -1.0;

int32 trunc32(double v) {
  // NaN would pass through clamp unchanged, and casting it to an integer is undefined.
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32>::min(), hi = std::numeric_limits<int32>::max();
  return static_cast<int32>(std::clamp(std::trunc(v), lo, hi));
}

genTrans::genTrans(double width, double height)
    : devWidth(trunc32(width)), devHeight(trunc32(height)), aspect(statAspect) {
  devExtent = {0, 0, devWidth, devHeight};
}

genTrans::~genTrans() = default;

// Only the relatively shorter side grows, half the shortfall at each end. A 200 x 100 r for a 100
// x 100 area has rx 2 and ry 1, so top and bottom each move out by 50 and ratio is 2. An empty
// area gives ratio 0; a side under a hundredth of the area's leaves r as it was.
void genTrans::shapeDev(tagRECT& r, double& ratio, int w, int h) {
  if (w <= 0 || h <= 0) {
    ratio = 0.0;
    return;
  }
  const double rx = std::abs(r.right - r.left) / double(w), ry = std::abs(r.bottom - r.top) / double(h);
  ratio = rx;
  if (rx < 0.01 || ry < 0.01) return;
  if (rx > ry) {
    const int pad = trunc32(0.5 * std::abs(r.bottom - r.top) * (rx / ry - 1));
    r.top -= pad;
    r.bottom += pad;
  } else if (rx < ry) {
    const int pad = trunc32(0.5 * std::abs(r.right - r.left) * (ry / rx - 1));
    ratio = ry;
    r.left -= pad;
    r.right += pad;
  }
}

devTrans::devTrans(double width, double height, double planWidth, double planHeight) : genTrans(width, height) {
  // The smaller ratio lets the whole plan fit: 800 x 600 units for a 400 x 400 plan gives 1.5. A
  // zero or non-finite scale leaves the matrices at their defaults.
  const double s = std::min(devWidth / planWidth, devHeight / planHeight);
  if (s > 0 && std::isfinite(s)) {
    toDevT.settrans(tScale, s, s * statAspect);
    logOffset = 0.5;
    setMatrices();
  }
}

void devTrans::setMatrices() {
  // The inverse is built in a copy, so a failure leaves toLogT matching the view that is kept.
  transform inverse = toLogT;
  if (!inverse.setinverse(toDevT)) {
    // A view that cannot be mapped back would leave the mouse on the old view while drawing on
    // the new one: the change is undone and the last view with an inverse stays.
    toDevT = goodDevT;
    return;
  }
  toLogT = inverse;
  // With a scale of 2 and an offset of 0.5, device x 10 maps back to 10.5 / 2 = 5.25.
  toLogT.settrans(tLocalTranslate, logOffset, logOffset);
  goodDevT = toDevT;
}

// There is one slot: a second save before a restore replaces the first.
void devTrans::toDevSave() {
  savedT = toDevT;
  saved = 1;
}

void devTrans::toDevRestore() {
  toDevT = savedT;
  saved = 0;
  // Without this the mouse would keep mapping through the printer's inverse after printing.
  setMatrices();
}

void devTrans::setDev(int width, int height) {
  if (devWidth <= 0) {
    // Nothing shown yet to keep in view: take the size as it comes.
    devWidth = width;
    devHeight = height;
    devExtent = {0, 0, width, height};
    return;
  }
  // The width ratio alone scales both axes, which keeps the drawing's proportions; the new height
  // is only recorded. Going from 800 to 400 wide halves the map and the extent.
  const double r = width / double(devWidth);
  if (r < 0.01) return;
  toDevT.settrans(tScale, r, r);
  setMatrices();
  devWidth = width;
  devHeight = height;
  devExtent = {trunc32(devExtent.left * r), trunc32(devExtent.top * r), trunc32(devExtent.right * r),
               trunc32(devExtent.bottom * r)};
}

void devTrans::translate(int dx, int dy) {
  toDevT.settrans(tTranslate, dx, dy);
  setMatrices();
  devExtent.left += dx;
  devExtent.right += dx;
  devExtent.top += dy;
  devExtent.bottom += dy;
}

void devTrans::setScale(double sx, double sy) {
  toDevT.settrans(tScale, sx, sy);
  setMatrices();
  // A zero sy makes the extent scale by sx in both directions.
  const double gy = sy != 0.0 ? sy : sx;
  devExtent = {trunc32(devExtent.left * sx), trunc32(devExtent.top * gy), trunc32(devExtent.right * sx),
               trunc32(devExtent.bottom * gy)};
}

// Zooms so that r fills the window. Widening r first lets one ratio serve both axes, and its
// corner must move to the origin before scaling because r is in the old device units. For an 800 x
// 600 window, r from (100, 100) to (300, 250) has ratio 0.25, so its right edge lands at (300 -
// 100) * 4 = 800. Ratios under 0.02, a zoom beyond 50 times, are ignored.
void devTrans::rescale(tagRECT& r) {
  double ratio;
  shapeDev(r, ratio, devWidth, devHeight);
  if (ratio < 0.02) return;
  toDevT.settrans(tTranslate, -r.left, -r.top);
  toDevT.settrans(tScale, 1 / ratio, 0);
  setMatrices();
  devExtent = {trunc32((devExtent.left - r.left) / ratio), trunc32((devExtent.top - r.top) / ratio),
               trunc32((devExtent.right - r.right) / ratio + devWidth),
               trunc32((devExtent.bottom - r.bottom) / ratio + devHeight)};
}

void devTrans::assign(genTrans* other) {
  auto* o = dynamic_cast<devTrans*>(other);
  // A null pointer, another kind of view transform or this object itself changes nothing.
  if (!o || o == this) return;
  logOffset = o->logOffset;
  devWidth = o->devWidth;
  devHeight = o->devHeight;
  devExtent = o->devExtent;
  aspect = o->aspect;
  saved = o->saved;
  toDevT = o->toDevT;
  toLogT = o->toLogT;
  savedT = o->savedT;
  transform probe;
  // A transform just read from an image carries no goodDevT, so an invertible toDevT serves as its
  // own fallback.
  goodDevT = probe.setinverse(o->toDevT) ? o->toDevT : o->goodDevT;
}

void devTrans::fRectToRect(tagRECT& out, tagFRECT& in) {
  // The corners are mapped as named, not sorted; since y is turned over, out.top comes out above
  // out.bottom when in.top is the larger y.
  const location a = toDev(location(in.left, in.top)), b = toDev(location(in.right, in.bottom));
  out = {trunc32(a.x), trunc32(a.y), trunc32(b.x), trunc32(b.y)};
}

void devTrans::RectTofRect(tagFRECT& out, tagRECT& in) {
  const location a = toLog(location(in.left, in.top)), b = toLog(location(in.right, in.bottom));
  out = {a.x, a.y, b.x, b.y};
}

int16 devTrans::which() { return cc::devTrans; }

void devTrans::lSetRect2(tagFRECT& out, const location& a, const location& b, double pad) {
  const location A = toDev(a), B = toDev(b);
  // pad is in plan units: 3 at a scale of 2 adds 6 device units on each side.
  const double p = devOvrLog() * pad;
  out = {std::min(A.x, B.x) - p, std::min(A.y, B.y) - p, std::max(A.x, B.x) + p, std::max(A.y, B.y) + p};
}

namespace {
void widen(tagRECT& out, const tagFRECT& f) {
  out = {trunc32(f.left - 1), trunc32(f.top - 1), trunc32(f.right + 1), trunc32(f.bottom + 1)};
}
}  // namespace

void devTrans::ilSetRect2(tagRECT& out, const location& a, const location& b, double pad) {
  tagFRECT f;
  lSetRect2(f, a, b, pad);
  widen(out, f);
}

// Boxes the band around the line a-b, with the step from a to c as its reach to either side.
// Device points (0, 0), (10, 0) and (0, 2) give 0 to 10 across and -2 to 2 down.
void devTrans::bSetRect2(tagFRECT& out, const location& a, const location& b, const location& c) {
  const location A = toDev(a), B = toDev(b), C = toDev(c);
  const double dx = C.x - A.x, dy = C.y - A.y;
  const double xs[4] = {A.x + dx, A.x - dx, B.x + dx, B.x - dx};
  const double ys[4] = {A.y + dy, A.y - dy, B.y + dy, B.y - dy};
  out = {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
         *std::max_element(ys, ys + 4)};
}

void devTrans::ibSetRect2(tagRECT& out, const location& a, const location& b, const location& c) {
  tagFRECT f;
  bSetRect2(f, a, b, c);
  widen(out, f);
}

// Boxes an arc from a to b about centre c. It starts from the chord's box and pushes an edge out
// to the radius where the centre lies between the ends on an axis, on the side the chord's normal
// points to. At scale 1, ends (10, 0) and (-10, 0) about (0, 0) with radius 10 have ny = -1, so
// top becomes -10.5.
void devTrans::aSetRect2(tagFRECT& out, const location& a, const location& b, const location& c, double radius) {
  const location A = toDev(a), B = toDev(b), C = toDev(c);
  const double R = devOvrLog() * radius + 0.5;
  out = {std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)};
  const double len = std::hypot(B.x - A.x, B.y - A.y);
  // Coinciding ends have no normal; the box stays that single point and the division is avoided.
  if (len <= 0) return;
  const double nx = -(B.y - A.y) / len, ny = (B.x - A.x) / len;
  auto between = [](double v, double p, double q) { return (v > p && v < q) || (v > q && v < p); };
  if (between(C.x, A.x, B.x)) {
    if (ny < 0)
      out.top = C.y - R;
    else
      out.bottom = C.y + R;
  }
  if (between(C.y, A.y, B.y)) {
    if (nx < 0)
      out.left = C.x - R;
    else
      out.right = C.x + R;
  }
}

void genTrans::putBaseImage(plat::ByteWriter& w, std::size_t off) const {
  w.putU16(off, 0);
  // The image holds sizes in 16 bits, so a width of 40000 is stored as 32767 instead of wrapping
  // negative.
  w.putI16(off + 2, std::clamp(devWidth, -32768, 32767));
  w.putI16(off + 4, std::clamp(devHeight, -32768, 32767));
  w.putI32(off + 6, devExtent.left);
  w.putI32(off + 10, devExtent.top);
  w.putI32(off + 14, devExtent.right);
  w.putI32(off + 18, devExtent.bottom);
  w.putF64(off + 22, aspect);
  w.putI16(off + 30, saved);
}

// The extent and aspect are read straight into the object, so a false return can leave them partly
// changed.
bool genTrans::getBaseImage(plat::ByteReader& r, std::size_t off) {
  int16 w, h, s;
  if (!(r.getI16(off + 2, w) && r.getI16(off + 4, h) && r.getI32(off + 6, devExtent.left) &&
        r.getI32(off + 10, devExtent.top) && r.getI32(off + 14, devExtent.right) &&
        r.getI32(off + 18, devExtent.bottom) && r.getF64(off + 22, aspect) && r.getI16(off + 30, s)))
    return false;
  devWidth = w;
  devHeight = h;
  saved = s;
  return true;
}

void devTrans::putImage(plat::ByteWriter& w, std::size_t off) const {
  putBaseImage(w, off);
  w.putF64(off + 32, logOffset);
  // Each transform has 100 bytes, so the third ends at 340, the image size.
  toDevT.putImage(w, off + 40);
  toLogT.putImage(w, off + 140);
  savedT.putImage(w, off + 240);
}

bool devTrans::getImage(plat::ByteReader& r, std::size_t off) {
  // Reading into a temporary keeps this view whole when any field fails to read.
  devTrans t;
  if (!(t.getBaseImage(r, off) && r.getF64(off + 32, t.logOffset) && t.toDevT.getImage(r, off + 40) &&
        t.toLogT.getImage(r, off + 140) && t.savedT.getImage(r, off + 240)))
    return false;
  assign(&t);
  return true;
}
