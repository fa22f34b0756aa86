/*
 * Turns thirteen whole-inch sizes into the plan drawing, screen rectangle, dimensions and file
 * record of a masonry fireplace, and fits such a fireplace into a wall. Drawing starts from a
 * locator, the centre of the back pointing to the face, and follows short move programs built from
 * the sizes. The in-wall item derives the locator from its wall, position and projection and hands
 * it to the shared record. The width is held in both the opening and the record; the width rule
 * brings them together, and the projection is then clamped against the total depth.
 */
#include "items/fireplace.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "items/oldopenings.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "shell/shelllink.h"

namespace {

location along(const location& p, const vector& v, double k) { return location(p.x + v.x * k, p.y + v.y * k); }

bool foundationFloor() {
  const plan* p = currentPlan();
  return p && p->foundSetup;
}

COLORREF wallColour() {
  const plan* p = currentPlan();
  return p ? p->getColor(kindWalls) : 0;
}

}  // namespace

void firePlace::adjust(double& width) {
  const int dBox = fireWidth - fireboxWidth, dHearth = fireWidth - hearthWidth;
  const double half = std::clamp(width * 0.5 + 0.0001, -16000.0, 16000.0);
  fireWidth = static_cast<int16>(2 * static_cast<int>(std::trunc(half)));
  if (fireWidth < 12) {
    width = 0;
  } else {
    fireWidth = std::max<int16>(fireWidth, 48);
    width = fireWidth;
  }
  // Below 12 the fireplace has no width, and the old differences would leave the firebox and
  // hearth narrower than nothing: sizes no file holds, which a save would write.
  fireboxWidth = static_cast<int16>(std::max(fireWidth - dBox, 0));
  hearthWidth = static_cast<int16>(std::max(fireWidth - dHearth, 0));
  if (fireWidth >= 48) {
    // Narrowing past the old differences would leave no firebox: it stays 24 to width - 6.
    fireboxWidth = static_cast<int16>(std::clamp<int>(fireboxWidth, 24, fireWidth - 6));
    hearthWidth = std::max(hearthWidth, fireWidth);
  }
}

// Reads pairs until a negative direction, so a program must end with one. A zero or negative
// distance moves by its size without recording a vertex; past 32 vertices the rest are dropped.
std::vector<location> genPoints(const pvector& locator, const int* program) {
  const vector f = locator.unitVector(), l = f.unitVectLeft(), r = f.unitVectRight();
  const vector dirs[4] = {l, r, -f, f};
  location at = locator;
  std::vector<location> pts;
  for (const int* p = program; p[0] >= 0; p += 2) {
    at = along(at, dirs[p[0] & 3], std::abs(p[1]));
    if (p[1] > 0 && pts.size() < 32) pts.push_back(at);
  }
  return pts;
}

// A move without a vertex does not break the line: the next vertex is joined to the last one
// recorded, which gives the firebox its slanting sides.
void genDraw(HDC hdc, const pvector& locator, const int* program) {
  const std::vector<location> pts = genPoints(locator, program);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) drawLine(hdc, pts[i], pts[i + 1]);
}

// With the default sizes, x to the right and y forward, the body goes (24,0), (-24,0), (-24,31),
// (-12,31), (-12,25), past the unrecorded (-12,13) to (-7,13), (7,13), then (12,25), (12,31),
// (24,31), (24,0). The firebox ends at 13, the back depth. The hearth is left open along the face.
void firePlace::programs(int body[28], int hearth[12]) const {
  const int W = fireWidth, Wf = fireboxWidth, Df = fireboxDepth, D = Df + backDepth, H = hearthDepth,
            S = hearthWidth;
  const int b[28] = {1, W / 2, 0, W, 3, D, 1, (W - Wf) / 2, 2, 6, 2, 6 - Df, 1, 5, 1, Wf - 10, 1, -5, 3, Df - 6,
                     3, 6, 1, (W - Wf) / 2, 2, D, -1, 0};
  const int h[12] = {0, -S / 2, 3, D, 3, H, 1, S, 2, H, -1, 0};
  std::copy(b, b + 28, body);
  std::copy(h, h + 12, hearth);
}

void firePlace::drawFrplc(HDC hdc, const pvector& locator) const {
  if (fireWidth < 12) return;
  bool pushed = false;
  if (cG) {
    const COLORREF c = wallColour();
    if (foundationFloor()) {
      cG->penManage(hdc, 1, c, 0);
      pushed = true;
    } else if (cG->penColor != c) {
      cG->penManage(hdc, 0, c, 0);
      pushed = true;
    }
  }
  int body[28], hearth[12];
  programs(body, hearth);
  genDraw(hdc, locator, body);
  genDraw(hdc, locator, hearth);
  if (pushed) cG->penManage(hdc, 0, 0, -1);
}

// The rectangle stays empty unless conv is a devTrans. It is spanned from the back to the front of
// the hearth, 18 + 13 + 20 = 51 by default, and by half the width; the foundation adds 12 on each
// side.
void firePlace::setRect(RECT& r, const pvector& locator) const {
  r = RECT{};
  if (!conv || conv->which() != cc::devTrans) return;
  const double b = fireboxDepth + backDepth + hearthDepth;
  const vector f = locator.unitVector(), l = f.unitVectLeft();
  location P0 = locator, P1;
  double half = fireWidth / 2.0;
  if (foundationFloor()) {
    P0 = along(locator, f, -12);
    P1 = along(locator, f, b + 12);
    half += 12;
  } else {
    P1 = along(locator, f, b);
  }
  tagRECT t;
  static_cast<devTrans*>(conv)->ibSetRect2(t, P0, P1, along(P0, l, half));
  r = RECT{t.left, t.top, t.right, t.bottom};
}

void firePlace::drawDimen(HDC hdc, const pvector& locator, int phase) const {
  const vector f = locator.unitVector(), l = f.unitVectLeft(), rt = f.unitVectRight();
  const location a = along(along(locator, f, totalDepth()), rt, fireboxWidth / 2.0);
  const location b = along(a, l, fireboxWidth);
  tempDimen d(a, b, l.getAngle(), -8.0, 1, 1);
  d.drawMode = phase == 0 ? 1 : 0;
  d.draw(hdc);
}

void firePlace::put(plat::ByteWriter& w, std::size_t off) const {
  const int16 v[13] = {fireboxWidth, fireboxDepth, backDepth,     hearthDepth, fireWidth,     fireSide, hearthWidth,
                       fireboxOffset, fireHeight,  fireboxBottom, fireboxHeight, spare1,      spare2};
  for (int i = 0; i < 13; ++i) w.putI16(off + 2 * static_cast<std::size_t>(i), v[i]);
}

bool firePlace::inBounds() const {
  // Sizes a fireplace can have; anything else is a damaged record.
  for (int16 v : {fireboxWidth, fireboxDepth, backDepth, hearthDepth, fireWidth, hearthWidth, fireHeight,
                  fireboxBottom, fireboxHeight})
    if (v < 0 || v > 2000) return false;
  return (fireSide == 0 || fireSide == 1) && fireboxOffset >= -1000 && fireboxOffset <= 1000;
}

// Fills a local record and assigns it only once every value is read and in bounds, so a failure
// leaves this one as it was. The indices must match the order in put.
bool firePlace::get(plat::ByteReader& r, std::size_t off) {
  int16 v[13];
  for (int i = 0; i < 13; ++i)
    if (!r.getI16(off + 2 * static_cast<std::size_t>(i), v[i])) return false;
  firePlace f;
  f.fireboxWidth = v[0], f.fireboxDepth = v[1], f.backDepth = v[2], f.hearthDepth = v[3], f.fireWidth = v[4];
  f.fireSide = v[5], f.hearthWidth = v[6], f.fireboxOffset = v[7], f.fireHeight = v[8], f.fireboxBottom = v[9];
  f.fireboxHeight = v[10], f.spare1 = v[11], f.spare2 = v[12];
  if (!f.inBounds()) return false;
  *this = f;
  return true;
}

// ---- the fireplace in a wall ----

firePlaceO::firePlaceO(double p, double span, whichSide s, subWall* o, whichSide clickSide) : opening(p, s, o) {
  fire.fireSide = static_cast<int16>(clickSide);
  // The firebox always opens to the inside of an exterior wall.
  if ((side == 0 || side == 1) && clickSide == side) fire.fireSide = static_cast<int16>(1 - side);
  if (fire.fireWidth > span) {
    width = 0;
    fire.fireWidth = 0;
    return;
  }
  width = fire.fireWidth;
  // Must come before adjust, whose setDepth allows 4 more when the mark is set.
  if (foundationFloor()) foundMark = 255;
  adjust();
  top = 48;
  trimWidth = 0;
}

int16 firePlaceO::which() const { return cc::firePlaceO; }

void firePlaceO::memCheck() { memCheckBlock(this, sizeof(firePlaceO)); }

// A firebox at least 48 wide is made 20 deep, a narrower one 18. This overwrites a stored depth,
// so afterRead does without it.
int firePlaceO::adjust() {
  fire.adjust(width);
  fire.fireboxDepth = fire.fireboxWidth >= 48 ? 20 : 18;
  setDepth(depth);
  return 0;
}

// The limit is the total depth less the wall's thickness: 31 in a wall with a halfthick of 3 gives
// 25. A value that is not finite becomes 0, and a negative limit is raised to 0, since std::clamp
// needs its bounds in order.
void firePlaceO::setDepth(double x) {
  const double t = owner ? owner->halfthick() : 0.0;
  double hi = fire.totalDepth() - 2 * t;
  if (foundMark == 255) hi += 4.0;
  depth = std::clamp(std::isfinite(x) ? x : 0.0, 0.0, std::max(hi, 0.0));
}

void firePlaceO::afterRead() {
  fire.adjust(width);
  setDepth(depth);
}

void firePlaceO::setFromFire() {
  width = fire.fireWidth;
  top = fire.fireHeight;
}

// k is the signed distance along the wall's right normal to the fireplace's back. The direction is
// turned against its sign, so it points from the back across the wall. Without an owner the result
// is a default pvector.
pvector firePlaceO::getLocator() const {
  if (!owner) return pvector();
  const int a = fire.fireSide == 0 ? 1 : 0;
  const double b = fire.fireSide == 0 ? depth : -depth;
  const vector r = owner->unitVectRight();
  const double k = b + owner->shalfthick(a);
  const location at = along(owner->locAlong(pos, startEnd), r, k);
  const vector back(-r.x * (k < 0 ? -1 : 1), -r.y * (k < 0 ? -1 : 1), 1.0, 0);
  return pvector(at, back);
}

void firePlaceO::draw(HDC hdc) {
  if (!owner) return;
  const pvector loc = getLocator();
  const int keep = setDXF(8);
  fire.drawFrplc(hdc, loc);
  setDXF(keep);
  if (foundMark == 255) drawFoundation(hdc, loc);
  if (showsAutoDimens() && editState == 0) drawDimen(hdc, 0);
}

// The outline lies 12 outside the body and is broken where the wall crosses it. For a total depth
// of 31, a projection of 10 and a halfthick of 4, the sides run from -12 to 10 and from 18 to 43.
void firePlaceO::drawFoundation(HDC hdc, const pvector& locator) {
  const double t = owner ? owner->halfthick() : 0.0;
  const vector f = locator.unitVector(), l = f.unitVectLeft(), r = f.unitVectRight();
  const double Wf = fire.fireWidth + 24;
  bool pushed = false;
  if (cG && editState == 0 && cG->penColor != wallColour()) {
    cG->penManage(hdc, 0, wallColour(), 0);
    pushed = true;
  }
  location P0 = along(along(locator, f, -12), r, Wf / 2), P1 = along(P0, l, Wf);
  location P2 = along(P0, f, depth + 12), P3 = along(P1, f, depth + 12);
  drawLine(hdc, P2, P0);
  drawLine(hdc, P0, P1);
  drawLine(hdc, P1, P3);
  P2 = along(P2, f, 2 * t);
  P3 = along(P3, f, 2 * t);
  P0 = along(P0, f, fire.totalDepth() + 24);
  P1 = along(P1, f, fire.totalDepth() + 24);
  drawLine(hdc, P3, P1);
  drawLine(hdc, P1, P0);
  drawLine(hdc, P0, P2);
  if (pushed) cG->penManage(hdc, 0, 0, -1);
}

void firePlaceO::drawDimen(HDC hdc, int phase) {
  if (!endSlide(phase)) return;
  if (width < 12.0 || !tempShown(phase, showsAutoDimens())) return;
  if (phase == -1) phase = 0;
  fire.drawDimen(hdc, getLocator(), phase);
  // side is borrowed for the base class call, which then works with the side the fireplace stands
  // out on, and is put back after it.
  const int16 keep = side;
  side = static_cast<int16>(depthSide());
  opening::drawDimen(hdc, phase);
  side = keep;
}

void firePlaceO::setRect(RECT& r) {
  pvector loc = getLocator();
  if (showsAutoDimens()) {
    const vector rt = loc.unitVectRight();
    // Only the location is assigned, so the direction stays. Moving the centre 18 right while the
    // width grows by 36 adds room on the right alone: a width of 48 then spans -24 to 60.
    loc.location::operator=(along(loc, rt, 18));
    fire.fireWidth = static_cast<int16>(fire.fireWidth + 36);
    fire.setRect(r, loc);
    fire.fireWidth = static_cast<int16>(fire.fireWidth - 36);
  } else {
    fire.setRect(r, loc);
  }
}

std::vector<std::uint8_t> firePlaceO::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::firePlaceO);
  putOpeningPart(w, 4);
  fire.put(w, 44);
  return w.take();
}

void firePlaceO::write(pictIO& io) { writeRecord(io, record()); }

firePlaceO* firePlaceO::readRecord(const std::uint8_t* rec, std::size_t size, int version) {
  // Files before the new layout ended the fireplace after its side; the values from the hearth
  // width on then take those of a converted plan, whatever the record held there.
  const bool old = version < oldOpenings::firstNewLayout;
  std::vector<std::uint8_t> now;
  if (old) {
    now = oldOpenings::widened(rec, size, 56, recordSize);
    // These ten bytes are the hearth width to the firebox height. Zeros pass the bounds test in
    // get whatever the old record held there; the final values are set below.
    if (!now.empty()) std::fill(now.begin() + 56, now.begin() + 66, std::uint8_t(0));
    rec = now.data();
    size = now.size();
  }
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::firePlaceO) return nullptr;
  firePlaceO* f = cHeapNew(new firePlaceO(), 72);
  // The width test is written as a negation so that a NaN fails too; the width is cast to int16
  // below.
  if (!f->getOpeningPart(r, 4) || !f->fire.get(r, 44) || (old && !(f->width < 2001))) {
    cHeapDelete(f);
    return nullptr;
  }
  if (old) {
    f->top = 48;
    f->fire.hearthWidth = static_cast<int16>(f->width);
    f->fire.fireboxOffset = 0;
    f->fire.fireHeight = 48;
    f->fire.fireboxBottom = 1;
    f->fire.fireboxHeight = 25;
    f->trimColor = 255;
  }
  return f;
}
