/*
 * Composes the model-to-device matrix of a 3D window and projects points through it, with an
 * optional perspective divide. makeDevTrans or makeDevTransP builds toDevT; setDev, rescale,
 * translate and setScale add further steps on the device side, and setMatrices must follow a
 * change so that toLogT stays the inverse. The perspective coefficients live outside the matrix,
 * so setDevPers has to run once toDevT, eye and eyeDistance are known. A zero stamp marks cached
 * device points as out of date, while prevStamp and prevRect keep a link to points mapped before a
 * zoom.
 */
#include "geometry/devtrans3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/filebounds.h"

// Shared by the transforms, so two views get different stamps until 255 have been handed out and
// the numbers come round again.
int16 devTrans3::masterDevCount = 0;
void (*devTrans3::counterWrapped)(int, int) = nullptr;
int16 devTrans3::masterViewAngleNo = 0;
int (*devTrans3::viewAngleDialog)(devTrans3& t) = nullptr;

namespace {
constexpr float kDeg = 0.017453292f;
constexpr double kToDeg = 180.0 / std::numbers::pi;
}  // namespace

devTrans3::devTrans3(float width, float height) : genTrans(width, height) {
  viewVector = vector3(0, 0, 1, 1);
  toDevT.settrans(tScale, 1.0f, float(aspect), 1.0f);
  // The pixel aspect of the device; the sign of aspect is only the turn of y downward.
  angleX::aspAngSet(std::fabs(aspect));
  drawCounter = subPixel = 1;
  savedStamp = 0;
  setMatrices();
  perspective = 0;
}

void devTrans3::setMatrices() {
  toLogT.setinverse(toDevT);
  // Copied after the inversion, so both matrices carry the same flag whatever setinverse leaves
  // there.
  toLogT.perspective = toDevT.perspective;
}

void devTrans3::toDevSave() {
  // There is one slot: a second save before the restore overwrites the first.
  saved = 1;
  savedT = toDevT;
  savedStamp = stamp;
  savedSubPixel = subPixel;
  savedExtent = devExtent;
}

void devTrans3::toDevRestore() {
  saved = 0;
  toDevT = savedT;
  // Without this the way back would stay the printer's after printing, and the view's centre
  // would be read through it.
  setMatrices();
  // The matrix is again the one this stamp was handed out for, so surfaces still holding it match.
  stamp = savedStamp;
  subPixel = savedSubPixel;
  prevStamp = 0;
  devExtent = savedExtent;
  // persCoef is in device units of the matrix just replaced, so it is worked out again from the
  // restored one.
  if (perspective) setDevPers();
}

void devTrans3::setDev(int width, int height) {
  upCounter();
  if (devWidth <= 0) {
    // Nothing shown yet to keep in view: take the size as it comes.
    devWidth = width;
    devHeight = height;
    devExtent = {0, 0, width, height};
    stamp = prevStamp = 0;
    return;
  }
  // The width alone sets the scale; the height just changes how much is visible. From 800 to 400
  // wide, r is 0.5 and an extent of 0 to 1000 becomes 0 to 500.
  const double r = width / double(devWidth);
  // A width of 0 would crush the matrix beyond inverting. The old size is kept, so the next usable
  // width is measured against it.
  if (r < 0.01) return;
  toDevT.settrans(tScale, float(r), 0.0f, 0.0f);
  setMatrices();
  devWidth = width;
  devHeight = height;
  devExtent = {trunc32(devExtent.left * r), trunc32(devExtent.top * r), trunc32(devExtent.right * r),
               trunc32(devExtent.bottom * r)};
  stamp = prevStamp = 0;
  if (perspective) setDevPers();
}

void devTrans3::rescale(tagRECT& r) {
  upCounter();
  double ratio;
  shapeDev(r, ratio, devWidth, devHeight);
  // Limits one zoom to 50 times and keeps the divisions by ratio below away from zero.
  if (ratio < 0.02) return;
  // The move comes first because r is in the old device units: its corner goes to the origin, then
  // the scale spreads r over the window.
  toDevT.settrans(tTranslate, float(-r.left), float(-r.top), 0.0f);
  toDevT.settrans(tScale, float(1 / ratio), 0.0f, 0.0f);
  setMatrices();
  // Must run before devExtent and stamp change, since it measures r against the old extent and
  // remembers the old stamp.
  setPrevRect(r);
  // The left edge of r lands on 0 and its right edge on devWidth. With a window of 800, r from 200
  // to 600 and ratio 0.5, an extent of 0 to 800 becomes -400 to 1200.
  devExtent = {trunc32((devExtent.left - r.left) / ratio), trunc32((devExtent.top - r.top) / ratio),
               trunc32((devExtent.right - r.right) / ratio + devWidth),
               trunc32((devExtent.bottom - r.bottom) / ratio + devHeight)};
  stamp = 0;
  if (perspective) setDevPers();
}

void devTrans3::translate(int dx, int dy) {
  upCounter();
  toDevT.settrans(tTranslate, float(dx), float(dy), 0.0f);
  setMatrices();
  // The window as it lies in the device coordinates before the scroll: moving the picture by dx =
  // 80 shows what was at -80 to devWidth - 80. As in rescale, this precedes the changes to
  // devExtent and stamp.
  setPrevRect(tagRECT{-dx, -dy, devWidth - dx, devHeight - dy});
  devExtent.left += dx;
  devExtent.right += dx;
  devExtent.top += dy;
  devExtent.bottom += dy;
  stamp = 0;
}

void devTrans3::setScale(double sx, double sy) {
  toDevT.settrans(tScale, float(sx), float(sy), float(sx));
  setMatrices();
  // An sy of 0 stands for the same factor as sx, so the extent is not flattened to nothing.
  const double gy = sy != 0.0 ? sy : sx;
  devExtent = {trunc32(devExtent.left * sx), trunc32(devExtent.top * gy), trunc32(devExtent.right * sx),
               trunc32(devExtent.bottom * gy)};
  stamp = 0;
}

void devTrans3::assign(genTrans* other) {
  // Another kind of transform, a null pointer or this object itself leaves everything as it was.
  auto* o = dynamic_cast<devTrans3*>(other);
  if (!o || o == this) return;
  *this = *o;
}

// Takes the rectangle to lie in the model plane z = 0 and maps two opposite corners. The result is
// neither sorted nor, in a turned view, the bounding box of the rectangle.
void devTrans3::fRectToRect(tagRECT& out, tagFRECT& in) {
  float depth;
  const location a = toDev(location3(float(in.left), float(in.top), 0.0f), depth);
  const location b = toDev(location3(float(in.right), float(in.bottom), 0.0f), depth);
  out = {trunc32(a.x), trunc32(a.y), trunc32(b.x), trunc32(b.y)};
}

void devTrans3::RectTofRect(tagFRECT& out, tagRECT& in) {
  // Both corners are read at device depth 0, and the model z of the results is dropped.
  const location3 a = toLog(location(in.left, in.top), 0.0f), b = toLog(location(in.right, in.bottom), 0.0f);
  out = {a.x, a.y, b.x, b.y};
}

int16 devTrans3::which() { return cc::devTrans3; }

location devTrans3::toDev(const location3& p, float& depth) const {
  location3 q = toDevT * p;
  if (perspective) {
    const float z = q.z;
    // With persCoef[3] = -1/D this is 1 - z/D. For D = 200, a point at depth 100 gets 0.5 and is
    // drawn twice as large, one at 0 keeps its size, and one at -200 is halved. Past the eye it
    // turns negative and mirrors the point, which setRect3 guards against.
    const float den = persCoef[3] * z + 1.0f;
    // A point in the eye's own plane has no image; it goes far off rather than to infinity.
    const float w = std::fabs(den) < 1e-12f ? 1e12f : 1.0f / den;
    q.x = (q.x + z * persCoef[0]) * w;
    q.y = (q.y + z * persCoef[1]) * w;
    q.z = z * w;
  }
  depth = q.z;
  return location(double(q.x), double(q.y));
}

location3 devTrans3::toLog(const location& p, float z) const { return toLogT * location3(float(p.x), float(p.y), z); }

// Sets up the projection from the eye onto the device plane of depth 0, where points stay put. The
// shear terms make lines running into the depth converge on e.x, e.y.
void devTrans3::setDevPers() {
  const location3 e = toDevT * eye;
  const float D = eyeDistance * toDevT.sx;
  // Written as a negated comparison so that a NaN distance also ends up here.
  if (!(std::fabs(D) > 0) || !std::isfinite(D)) {
    // An eye on the look-at point gives no perspective rather than a division by zero.
    persCoef[0] = persCoef[1] = persCoef[3] = 0.0f;
    persCoef[2] = 1.0f;
    return;
  }
  persCoef[0] = -e.x / D;
  persCoef[1] = -e.y / D;
  persCoef[2] = 1.0f;
  persCoef[3] = -1.0f / D;
}

// Moves lookAt to the origin, turns the model under a fixed viewer and lets intoDevice fit the
// result to the window. Neither step touches persCoef, so a camera view needs setDevPers
// afterwards.
void devTrans3::makeDevTrans(const location3& lookAt, int h, int v, float zoom, float width, float height) {
  transform3 T;
  T.transToOrigin(lookAt);
  T.rotate(tTranslate, 2, float(-h));
  T.rotate(tTranslate, 0, float(-v));
  intoDevice(T, width, height);
  hAngle = float(h);
  vAngle = float(v);
  viewZoom = zoom;
  const float hr = float(h) * kDeg, vr = float(v) * kDeg;
  // The model direction that the two turns bring onto device z. With h = 0, v = 0 gives (0, 0, 1),
  // seen from above, and v = 90 gives (0, -1, 0), a viewer on the negative y side.
  viewVector = vector3(std::sin(hr) * std::sin(vr), -std::cos(hr) * std::sin(vr), std::cos(vr), 1.0f);
  // A matrix saved earlier belongs to the old view, so the mark is dropped.
  saved = 0;
}

void devTrans3::intoDevice(transform3& T, float w, float h) {
  upCounter();
  if (devWidth > 0 && devHeight > 0) {
    // Enlarges the side that has room to spare until w by h has the window's shape. For 100 by 100
    // inches in an 800 by 400 window, 0.25 exceeds 0.125, so w becomes 200 and k is 4. An h of 0
    // simply follows from w.
    if (h / devHeight > w / devWidth)
      w = h / devHeight * devWidth;
    else
      h = w / devWidth * devHeight;
  }
  float k = 1.0f;
  if (devWidth > 0 && w > 0 && std::isfinite(w)) {
    k = devWidth / w;
  } else {
    // Nothing to show, or no device yet: one device unit per inch rather than an infinite scale.
    w = float(std::max(devWidth, 0));
    h = float(std::max(devHeight, 0));
  }
  // Puts the look-at point in the middle: with w = 200, h = 100 and k = 4 the origin goes to (100,
  // -50) and then to (400, 200). The negative y scale turns y downward, while depth keeps its sign
  // and grows toward the viewer.
  T.settrans(tTranslate, w / 2, -h / 2, 0.0f);
  T.settrans(tScale, k, -k, k);
  toDevT = T;
  setMatrices();
  stamp = prevStamp = 0;
  masterViewAngleNo = int16(masterViewAngleNo + 1);
  viewNo = masterViewAngleNo;
}

void devTrans3::makeDevTransP(const pvector& line, float eyeHeight) {
  const float L = float(line.length);
  // makeDevTrans with h = 0 looks along +y, hence the 90 degrees taken off: a line along +y gives
  // 0, one along +x gives -90.
  const double a = std::atan2(line.vector::y, line.vector::x) * kToDeg - 90.0;
  const location end = line.getLoc(endEnd);
  const location3 lookAt(end, eyeHeight);
  makeDevTrans(lookAt, int(std::trunc(a)), 90, 0.0f, 0.8f * L, 0.8f * L);
  eyeDistance = L;
  // Set after makeDevTrans because it uses the new viewVector. The angle was cut to whole degrees,
  // so the eye can lie slightly beside the line's start.
  eye = lookAt + viewVector * L;
}

location3 devTrans3::reverseInto(float& width) const {
  // Half the window's width, measured in the model between two points at device depth 0, then
  // doubled. At 4 units per inch, 800 units give 100 inches here and a width of 200.
  const location3 side = toLog(location(0.0, devHeight / 2.0), 0.0f);
  const location3 centre = toLog(location(devWidth / 2.0, devHeight / 2.0), 0.0f);
  width = 2 * side.DistToLoc(centre);
  return centre;
}

void devTrans3::reverseAngles() {
  const vector3 u = (toLogT * vector3(0, 0, 1, 1)).unitVector();
  // Rounding can push u.z just past 1, where acos would return NaN.
  vAngle = float(std::acos(std::clamp(u.z, -1.0f, 1.0f)) * kToDeg);
  // Undoes the viewVector formula of makeDevTrans: u = (1, 0, 0) gives h = 90 and v = 90. Looking
  // straight down or up, x and y vanish and hold no turn, so it is read from the matrix instead.
  if (std::fabs(u.y) >= 0.00001f || std::fabs(u.x) >= 0.00001f)
    hAngle = float(std::atan2(u.x, -u.y) * kToDeg);
  else
    hAngle = float(std::atan2(toDevT.matrix[0][1], toDevT.matrix[0][0]) * kToDeg);
  viewVector = u;
}

int devTrans3::viewDirection() {
  if (!viewAngleDialog) return 0;
  float w;
  // Centre and width are taken from the old mapping, before makeDevTrans replaces it.
  const location3 c = reverseInto(w);
  if (!viewAngleDialog(*this)) return 0;
  // A viewZoom of 0 keeps the width shown, 140 doubles it and -70 halves it. The height of 0 lets
  // intoDevice derive it from the window's shape.
  makeDevTrans(c, int(hAngle), int(vAngle), viewZoom, w * (viewZoom / 140 + 1), 0.0f);
  return 1;
}

void devTrans3::upCounter() {
  drawCounter = int16(drawCounter + 1);
  // The range holds counterSpan values: from base 10 with span 5, the counter runs 10 to 14 and
  // returns to 10.
  if (counterSpan > 0 && drawCounter >= counterBase + counterSpan) {
    drawCounter = counterBase;
    if (counterWrapped) counterWrapped(counterBase, counterSpan);
  }
}

std::uint8_t devTrans3::takeStamp() {
  if (stamp == 0) {
    // 0 means no stamp, so the count runs from 1 to 255 and skips it.
    masterDevCount = masterDevCount >= 255 || masterDevCount < 0 ? 1 : int16(masterDevCount + 1);
    stamp = std::uint8_t(masterDevCount);
  }
  return stamp;
}

// A window that showed most of its extent and now zooms into less than half remembers where
// it was, so surfaces still under the old stamp can be placed from their old device points.
void devTrans3::setPrevRect(const tagRECT& r) {
  const long W = long(devExtent.right) - devExtent.left;
  if (W <= 0 || devWidth <= 0) {
    prevStamp = 0;
    return;
  }
  // The old extent is 100 percent: b is the share the window showed, c the share it will show. An
  // extent of 1000 with a window of 800 and r 400 wide gives 80 and 40, so r is remembered.
  const long b = long(devWidth) * 100 / W, c = (long(r.right) - r.left) * 100 / W;
  if (b >= 67 && c <= 49) {
    prevStamp = stamp;
    prevRect = r;
    prevSubPixel = subPixel;
  } else if (b < 50 && c < 102 && prevStamp != 0) {
    // Already zoomed in, so r is carried back into the coordinates of the remembered stamp. With
    // prevRect from 200 to 600 and a window of 800, a scroll to 80 to 880 gives 240 to 641; the
    // added 1 makes up for the integer division.
    const long e = long(prevRect.right) - prevRect.left;
    prevRect = {int(e * r.left / devWidth + prevRect.left), int(e * r.top / devWidth + prevRect.top),
                int(e * r.right / devWidth + prevRect.left + 1), int(e * r.bottom / devWidth + prevRect.top + 1)};
  } else {
    prevStamp = 0;
  }
}

void devTrans3::ilSetRect2(tagRECT& out, const location& a, const location& b, double halfWidth, float z0,
                           float z1) {
  // Widens the line a to b by halfWidth on both sides and beyond both ends: from (0, 0) to (100,
  // 0) with 3, x runs from -3 to 103 and y from -3 to 3.
  const vector u = vector(a, b, 0).unitVector();
  const vector d = u * halfWidth, n = u.unitVectLeft() * halfWidth;
  const location a1 = a - d, b1 = b + d;
  const location pts[4] = {a1 + n, a1 - n, b1 + n, b1 - n};
  setRect3(out, pts, a, b, z0, z1);
}

void devTrans3::ibSetRect2(tagRECT& out, const location& a, const location& b, const location& c, float z0,
                           float z1) {
  // The offset from a to c is laid off on both sides of a and b, so c gives half the thickness.
  const vector d = c - a;
  const location pts[4] = {a + d, a - d, b + d, b - d};
  setRect3(out, pts, a, b, z0, z1);
}

void devTrans3::setRect3(tagRECT& out, const location (&pts)[4], const location& a, const location& b, float z0,
                         float z1) {
  // Starts inside out, so the first corner sets the four edges.
  out = {32766, 32766, -32766, -32766};
  bool openLeft = false, openRight = false;
  if (perspective) {
    // Along the way the camera looks and across it, from the eye.
    const vector look = (-viewVector).getPlanVect();
    const double ex = eye.x, ey = eye.y;
    auto along = [&](const location& p) { return (p.x - ex) * look.x + (p.y - ey) * look.y; };
    auto across = [&](const location& p) { return look.x * (p.y - ey) - look.y * (p.x - ex); };  // + on the left
    const location ends[2] = {a, b};
    // Applies when an end lies behind the eye, where the perspective divide would mirror it. A
    // camera looking straight up or down has no plan direction and skips the test.
    if (look.length > 0 && (along(a) < 0 || along(b) < 0)) {
      bool behind = false;
      for (const location& p : ends) {
        const double s = along(p), t = across(p);
        // An end more behind than beside the eye empties the rectangle: 30 back and 10 aside does,
        // 10 back and 50 aside does not. The latter instead opens the rectangle on its side.
        if (s < 0 && std::fabs(t) < -s)
          behind = true;
        else if (s > -24)
          (t > 0 ? openLeft : openRight) = true;
      }
      if (behind) {
        out = {1, 1, 0, 0};
        return;
      }
    }
  }
  for (const location& p : pts)
    for (float z : {z0, z1}) {
      float depth;
      const location q = toDev(location3(p, z), depth);
      // Truncation can lose almost one unit, so the rectangle gets a margin of one: 10.7 becomes
      // 10 and is covered by 9 to 11.
      const int x = trunc32(q.x), y = trunc32(q.y);
      out.left = std::min(out.left, x - 1);
      out.top = std::min(out.top, y - 1);
      out.right = std::max(out.right, x + 1);
      out.bottom = std::max(out.bottom, y + 1);
    }
  // The projected corners cannot be relied on near the eye's plane, so the rectangle reaches at
  // least to the window's left edge, or far out to the right.
  if (openLeft) out.left = std::min(out.left, 0);
  if (openRight) out.right = std::max(out.right, 20000);
}

namespace {
// The image holds prevRect in 16 bits; 40000 is stored as 32767 instead of wrapping to a negative
// number.
int16 clamp16(long v) { return int16(std::clamp<long>(v, -32768, 32767)); }
}  // namespace

// The offsets are packed without alignment and must agree with getImage; moving one breaks
// existing files.
void devTrans3::putImage(plat::ByteWriter& w, std::size_t off) const {
  putBaseImage(w, off);
  w.putF32(off + 32, logOffset);
  toDevT.putImage(w, off + 36);
  toLogT.putImage(w, off + 130);
  savedT.putImage(w, off + 224);
  w.putF32(off + 318, hAngle);
  w.putF32(off + 322, vAngle);
  w.putF32(off + 326, viewZoom);
  viewVector.putImage(w, off + 330);
  eye.putImage(w, off + 349);
  w.putF32(off + 361, eyeDistance);
  w.putI16(off + 365, perspective);
  for (int i = 0; i < 4; ++i) w.putF32(off + 367 + 4 * i, persCoef[i]);
  w.putI16(off + 383, subPixel);
  w.putI16(off + 385, drawCounter);
  w.putI16(off + 387, counterBase);
  w.putI16(off + 389, counterSpan);
  w.putU8(off + 391, stamp);
  w.putU8(off + 392, savedStamp);
  w.putI16(off + 393, savedSubPixel);
  w.putI32(off + 395, savedExtent.left);
  w.putI32(off + 399, savedExtent.top);
  w.putI32(off + 403, savedExtent.right);
  w.putI32(off + 407, savedExtent.bottom);
  w.putBytes(off + 411, reserved, 16);
  w.putI16(off + 427, viewNo);
  w.putI16(off + 429, clamp16(prevRect.left));
  w.putI16(off + 431, clamp16(prevRect.top));
  w.putI16(off + 433, clamp16(prevRect.right));
  w.putI16(off + 435, clamp16(prevRect.bottom));
  w.putI16(off + 437, prevSubPixel);
  w.putU8(off + 439, prevStamp);
}

namespace {
// The sub-pixel factor divides device coordinates; the pipeline keeps it within 1 to 16000.
bool saneSubPixel(int16 k, bool mayBeUnset) { return (mayBeUnset && k == 0) || (k >= 1 && k <= 16000); }
bool finite(float v) { return std::isfinite(v); }
bool getRect(plat::ByteReader& r, std::size_t off, tagLRECT& out) {
  return r.getI32(off, out.left) && r.getI32(off + 4, out.top) && r.getI32(off + 8, out.right) &&
         r.getI32(off + 12, out.bottom);
}
}  // namespace

bool devTrans3::getImage(plat::ByteReader& r, std::size_t off) {
  // Reading goes into a temporary, so a short or refused image leaves this object untouched.
  devTrans3 t;
  int16 rect[4];
  if (!(t.getBaseImage(r, off) && r.getF32(off + 32, t.logOffset) &&
        t.toDevT.getImage(r, off + 36) && t.toLogT.getImage(r, off + 130) && t.savedT.getImage(r, off + 224) &&
        r.getF32(off + 318, t.hAngle) && r.getF32(off + 322, t.vAngle) && r.getF32(off + 326, t.viewZoom) &&
        t.viewVector.getImage(r, off + 330) && t.eye.getImage(r, off + 349) &&
        r.getF32(off + 361, t.eyeDistance) && r.getI16(off + 365, t.perspective)))
    return false;
  for (int i = 0; i < 4; ++i)
    if (!r.getF32(off + 367 + 4 * i, t.persCoef[i]) || !finite(t.persCoef[i])) return false;
  if (!(r.getI16(off + 383, t.subPixel) && r.getI16(off + 385, t.drawCounter) && r.getI16(off + 387, t.counterBase) &&
        r.getI16(off + 389, t.counterSpan) && r.getU8(off + 391, t.stamp) && r.getU8(off + 392, t.savedStamp) &&
        r.getI16(off + 393, t.savedSubPixel) && getRect(r, off + 395, t.savedExtent) &&
        r.getBytes(off + 411, t.reserved, 16) && r.getI16(off + 427, t.viewNo)))
    return false;
  for (int i = 0; i < 4; ++i)
    if (!r.getI16(off + 429 + 2 * i, rect[i])) return false;
  if (!(r.getI16(off + 437, t.prevSubPixel) && r.getU8(off + 439, t.prevStamp))) return false;
  // Bounds: a device of no negative size, a finite y sign and ratio, finite view values, an eye
  // distance within the plan's reach, flags that are flags, sub-pixel factors that can divide.
  if (t.devWidth < 0 || t.devHeight < 0 || !std::isfinite(t.aspect) || std::fabs(t.aspect) > 100 ||
      (t.saved != 0 && t.saved != 1))
    return false;
  if (!(finite(t.logOffset) && finite(t.hAngle) && finite(t.vAngle) && finite(t.viewZoom))) return false;
  if (std::fabs(t.hAngle) > 3600 || std::fabs(t.vAngle) > 3600 || std::fabs(t.viewZoom) > 1e6f) return false;
  if (!saneSize(t.eyeDistance, 4 * kMaxPlanExtent)) return false;
  if (t.perspective != 0 && t.perspective != 1) return false;
  if (!saneSubPixel(t.subPixel, false) || !saneSubPixel(t.savedSubPixel, true) || !saneSubPixel(t.prevSubPixel, true))
    return false;
  if (t.counterSpan < 0) return false;
  t.prevRect = {rect[0], rect[1], rect[2], rect[3]};
  // Stamps name mappings of the session that handed them out; here they could match surfaces
  // mapped by another transform.
  t.stamp = t.savedStamp = t.prevStamp = 0;
  // Copies the whole object, so clipState goes back to 0 as well.
  assign(&t);
  return true;
}

void devTrans3::putRecord(plat::ByteWriter& w, std::size_t off) const {
  w.putI16(off, int(recordSize));
  w.putI16(off + 2, cc::devTrans3);
  putImage(w, off + 4);
}

bool devTrans3::getRecord(plat::ByteReader& r, std::size_t off) {
  int16 size, code;
  // Both header words must match before the image, 4 bytes further on, is read.
  if (!(r.getI16(off, size) && r.getI16(off + 2, code)) || size != int16(recordSize) || code != cc::devTrans3)
    return false;
  return getImage(r, off + 4);
}
