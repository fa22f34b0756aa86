/*
 * Shapes a bay from its position, width, depth and angle: two sides run outward from the main wall
 * and a front joins their far ends. setup works out directions, thicknesses and mitres, then
 * places the sides, the front and the windows in that order, because the later steps read the
 * segments that the earlier ones left. Changes of width or depth go through adjust, which mostly
 * renews positions and lengths alone. Drawing joins the faces at corner offsets made from the
 * mitres. The record stores the finished geometry, so readRecord takes it over without running
 * setup.
 */
#include "items/baywindow.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "geometry/vector.h"
#include "items/oldopenings.h"
#include "items/projecting.h"
#include "plan/dimenline.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

location plus(const location& p, const vector& v, double k) { return location(p.x + v.x * k, p.y + v.y * k); }
location plus(const location& p, const vector& v) { return location(p.x + v.x, p.y + v.y); }

}  // namespace

bayWindow::bayWindow() { linkParts(); }

bayWindow::bayWindow(double p, double span, whichSide s, subWall* o) : opening(p, s, o) {
  linkParts();
  cosAngle = bayCos;
  const plan* pl = currentPlan();
  // Marked first, so that the segments are fitted as foundation segments from the start.
  if (pl && pl->foundSetup) foundMark = 255;
  // The span must reach 28, which is also what setWidth demands at the least depth of 8 and 45
  // degrees: 2 * 8 + 12. A refused bay keeps width 0 and its segments are not built.
  if (const int refused = projecting::refusal(!(span < 28.0), side, o)) {
    userErr(refused);
    width = 0;
  } else {
    depth = span >= 40.0 ? 12.0 : 8.0;
    top = 96;
    width = std::min(span, 50.0);
    setup();
  }
}

bayWindow::~bayWindow() {
  // The windows go before the segments that list them.
  for (nwindow& w : bayWinds) {
    if (w.owner) w.owner->openList.pRem(&w);
    w.owner = nullptr;
  }
}

void bayWindow::linkParts() {
  for (int i = 0; i < 3; ++i) {
    bayWalls[i].owner = this;
    bayWinds[i].side = side;
    if (!bayWinds[i].owner) bayWalls[i].openAdd(&bayWinds[i]);
  }
  // Both sides run outward from the main wall, so the bay's outside lies on opposite hands of them
  // and the second side's window takes the other face. The front runs the same way as the main
  // wall and needs no exchange.
  bayWinds[1].side = static_cast<int16>(side == 0 ? 1 : side == 1 ? 0 : side);
}

int16 bayWindow::which() const { return cc::bayWindow; }

void bayWindow::memCheck() { memCheckBlock(this, sizeof(bayWindow)); }

int bayWindow::segmentOf(const subWall* s) const {
  for (int i = 0; i < 3; ++i)
    if (s == &bayWalls[i]) return i;
  return -1;
}

void bayWindow::setup() {
  if (!owner) return;
  const subWall& M = *owner;
  const double c = cosAngle;
  const double s2 = 1.0 - c * c;
  if (s2 <= 0.0) {
    error(13761);
  } else {
    sinAngle = std::sqrt(s2);
    if (side == 1) sinAngle = -sinAngle;
  }
  // The squared tangent of half the angle between a side and the wall. At 45 degrees it is 0.1716
  // and k is 0.4142, so a half thickness of 3 gives a mitre of 1.24; for a box k is 1.
  const double k2 = (1.0 - c) / (1.0 + c);
  double k = k2;
  if (k2 <= 0.0)
    error(13762);
  else
    k = std::sqrt(k2);
  mitre[0] = M.halfthick(0) * k;
  mitre[1] = M.halfthick(1) * k;
  const double T = M.thick / 16.0;
  const vector u = M.unitVector();
  for (int i = 0; i < 2; ++i) {
    const double g = sigma(i);
    subWall& w = bayWalls[i];
    const double dx = u.x * g * c - u.y * sinAngle, dy = u.x * sinAngle + u.y * g * c;
    w.vector::operator=(vector(dx, dy, 1.0, 0));
    // Thickness is kept in sixteenths. The factor just above 16 stops truncation from losing one:
    // 72 gives 4.5, then 72.00045, then 72 again.
    w.thick = static_cast<int16>(std::trunc(T * 16.0001));
    w.refOffset = static_cast<int16>(M.refOffset * g);
    w.owner = this;
    placeSide(i);
  }
  bayWalls[2].thick = static_cast<int16>(std::trunc(T * 16.0001));
  bayWalls[2].refOffset = M.refOffset;
  bayWalls[2].owner = this;
  placeFront();
  adjustWind();
}

void bayWindow::changeThickness(double t) {
  projecting::changeThickness(bayWalls, 3, t, width, mitre, side == 1 ? 1 : 0);
}

// A mirror exchanges left and right, so the values whose sign depends on the hand, the sine and
// the reference offsets, are negated.
void bayWindow::reflect(const pvector& axis) {
  sinAngle = -sinAngle;
  for (subWall& w : bayWalls) {
    w.pvector::reflect(axis);
    w.refOffset = static_cast<int16>(-w.refOffset);
  }
  // The wall's faces changed places, and so do the mitres that are kept by face.
  std::swap(mitre[0], mitre[1]);
  for (nwindow& n : bayWinds)
    if (n.side == 0 || n.side == 1) n.side = static_cast<int16>(otherSide(n.side));
}

void bayWindow::placeSide(int i) {
  const subWall& M = *owner;
  const int f = side == 1 ? 1 : 0;
  // The width is measured on the outer face, but a side starts on the main wall's own line, nearer
  // the middle by the outer mitre. With pos 100, width 48 and mitre 1.24 the sides start at 77.24
  // and 122.76.
  const location at = M.locAlong(pos - sigma(i) * (width / 2 - mitre[f]), startEnd);
  subWall& w = bayWalls[i];
  w.location::operator=(at);
  const double s = std::fabs(sinAngle);
  w.setlength(s > 1e-9 ? depth / s : depth);
}

void bayWindow::placeFront() {
  const location a = bayWalls[0].getLoc(endEnd), b = bayWalls[1].getLoc(endEnd);
  bayWalls[2].pvector::operator=(pvector(a, b, owner ? owner->getAngle() : 0));
}

int bayWindow::adjust() {
  if (!owner) return 0;
  // Only a changed reference offset leads to a full rebuild here. Otherwise the directions,
  // thicknesses and mitres stay as setup left them.
  if (bayWalls[2].refOffset != owner->refOffset) setup();
  placeSide(0);
  placeSide(1);
  placeFront();
  adjustWind();
  return 0;
}

double bayWindow::maxWidth(int i, double& centre) {
  const double L = bayWalls[i].vGetlength();
  const double m = std::max(mitre[0], mitre[1]);
  const plan* p = currentPlan();
  const double t = bayWinds[i].getTrimWidth();
  // On a side, A is kept clear at the outer corner and B next to the main wall. With length 17,
  // mitre 1, separation 32 and trim 1.5, A is 3 and B is 2.5: the window may be 11.5 wide, centred
  // at 8.25.
  const double A = m + (p ? p->windSeparation : 32) / 16.0, B = m + t;
  centre = L / 2;
  if (i < 2) centre += (B - A) / 2;
  if (foundMark == 255 && fitsWindow(bayWalls[i])) return 0.0;
  return i == 2 ? L - 2 * A : L - A - B;
}

void bayWindow::adjustWind() {
  for (int i = 0; i < 3; ++i) {
    nwindow& w = bayWinds[i];
    subWall& s = bayWalls[i];
    if (w.owner != &s) {
      if (w.owner) w.owner->openList.pRem(&w);
      s.openAdd(&w);
    }
    // The centre is written straight into the window's pos, so a window that keeps its width is
    // centred again too.
    const double mw = maxWidth(i, w.pos);
    // In a foundation a fitted window gets width 0, and drawSubWall then draws its segment
    // unbroken. Elsewhere a fitted window takes the whole room, and another one is only cut down
    // when it is too wide.
    if (foundMark == 255 && fitsWindow(s)) {
      w.width = 0;
    } else if (fitsWindow(s) || w.width > mw) {
      w.width = mw;
      w.adjust();
    }
  }
}

void bayWindow::setWidth(double x) {
  if (x < 6.0) {
    width = 0;
  } else {
    const double s = std::max(std::fabs(sinAngle), 1e-9);
    // The two slopes use up 2 * depth * cos / sin of the width and 12 more is kept for the front:
    // depth 12 at 45 degrees needs 36, a box 12.
    width = std::max(x, 2 * depth * cosAngle / s + 12);
  }
  if (width > 0.1) adjust();
}

void bayWindow::setDepth(double x) {
  double dmax = 32766.0;
  // The rule of setWidth solved for the depth: width 48 at 45 degrees allows 18. A box is held
  // only to four times its width. The least depth of 8 is applied last and wins over both bounds.
  if (cosAngle > 0.1) dmax = std::fabs(sinAngle) * (width - 12) / cosAngle * 0.5;
  dmax = std::min(dmax, 4 * width);
  depth = std::max(std::min(x, dmax), 8.0);
  adjust();
}

// Gives the offset from a corner on the segments' own line to the same corner on one face. On the
// outer face the mitre leads away from the bay's middle, on the inner face toward it.
vector bayWindow::getWCorner(int end, whichSide face) const {
  if (!owner) return vector();
  double d = end == 0 ? 1.0 : -1.0;
  if (face != side) d = -d;
  const vector u = owner->unitVector(), r = owner->unitVectRight();
  const double h = owner->shalfthick(face), m = mitre[face != 0 ? 1 : 0];
  return vector(r.x * h - u.x * m * d, r.y * h - u.y * m * d, 1.0, 0);
}

void bayWindow::draw(HDC hdc) {
  if (width < 12.0 || !owner) return;
  vector K[2][2];
  for (int e = 0; e < 2; ++e)
    for (int f = 0; f < 2; ++f) K[e][f] = getWCorner(e, static_cast<whichSide>(f));
  for (int i = 0; i < 3; ++i) drawSubWall(hdc, K, bayWalls[i], i);
  if (bottom > 0) {
    const int in = side == 0 ? 1 : 0;
    const vector r = owner->unitVectRight();
    const double g = owner->shalfthick(in);
    drawLine(hdc, plus(owner->locAlong(pos + width / 2, startEnd), r, g),
             plus(owner->locAlong(pos - width / 2, startEnd), r, g));
  }
  if (editState == 0) drawDimen(hdc, 0);
}

void bayWindow::drawSubWall(HDC hdc, const vector K[2][2], subWall& seg, int i) {
  nwindow& win = bayWinds[i];
  const int f0 = i == 1 ? (side == 0 ? 1 : 0) : (side == 1 ? 1 : 0);
  // K is indexed by the bay's end and the main wall's face. A side uses its own end at both of its
  // corners; the front starts at end 0 and finishes at end 1.
  const int e1 = i < 2 ? i : 0, e2 = i < 2 ? i : 1;
  const location s0 = seg.getLoc(startEnd), s1 = seg.getLoc(endEnd);
  const vector r = seg.unitVectRight();
  for (int f : {f0, 1 - f0}) {
    const location A = plus(s0, K[e1][f]), B = plus(s1, K[e2][f]);
    if (win.width < 0.1) {
      drawLine(hdc, A, B);
      continue;
    }
    // The second side runs against the main wall's sense, so its face numbers are exchanged.
    const double g = seg.shalfthick(i == 1 ? 1 - f : f);
    drawLine(hdc, A, plus(seg.locAlong(win.pos - win.width / 2, startEnd), r, g));
    drawLine(hdc, plus(seg.locAlong(win.pos + win.width / 2, startEnd), r, g), B);
  }
  if (win.width <= 0.1) return;
  const unsigned keep = wAp ? wAp->options : 0u;
  if (wAp) wAp->options &= ~0x4u;
  const plan* p = currentPlan();
  const foundation* fs = p ? p->foundSetup : nullptr;
  if (fs && fs->foundType == 0 && fs->footingWidth <= 2 * seg.halfthick() + 3)
    win.drawFoundDoor(hdc, fs->footingWidth);
  else
    win.draw(hdc);
  if (wAp) wAp->options = keep;
}

void bayWindow::drawDimen(HDC hdc, int phase) {
  projecting::drawDimens(
      *this, hdc, phase,
      [&](int mode, bool sizes) {
        if (width < 6.0 || !(cosAngle > 0.01)) return;
        const subWall& F = bayWalls[2];
        const int f = side == 1 ? 1 : 0;
        const plan* p = currentPlan();
        const double sg = side == 1 ? -1.0 : 1.0;
        const double o = depth > 23.0 ? -8.0 : 8.0 + (sizes ? 1.5 * (p ? p->dimNumHeight : 5) : 0.0);
        tempDimen d(F.locAlong(-mitre[f], startEnd), F.locAlong(F.vGetlength() + mitre[f], startEnd), F.getAngle(),
                    sg * o, 1, 1);
        d.drawMode = mode;
        d.draw(hdc);
      },
      [&](int ph) {
        for (nwindow& w : bayWinds) w.drawDimen(hdc, ph);
      });
}

void bayWindow::setRect(RECT& r) {
  r = RECT{};
  if (!owner) return;
  const double h = owner->halfthick() + 1;
  projectingRect(3 * h, depth + h + (showsAutoDimens() ? 14.0 : 0.0), r);
}

std::vector<std::uint8_t> bayWindow::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::bayWindow);
  putOpeningPart(w, 4);
  w.putF64(44, cosAngle);
  w.putF64(52, sinAngle);
  // Three segments of 70 bytes from 60 end at 270, and three windows of 50 from 286 end at 436.
  // readRecord relies on the same offsets, so the two must change together.
  for (int i = 0; i < 3; ++i) bayWalls[i].putSubImage(w, 60 + 70 * static_cast<std::size_t>(i));
  w.putF64(270, mitre[0]);
  w.putF64(278, mitre[1]);
  for (int i = 0; i < 3; ++i) projecting::putWindow(w, 286 + 50 * static_cast<std::size_t>(i), bayWinds[i]);
  w.putI16(436, extraWord);
  return w.take();
}

void bayWindow::write(pictIO& io) { writeRecord(io, record()); }

bayWindow* bayWindow::readRecord(const std::uint8_t* rec, std::size_t size, int version) {
  const bool old = version < oldOpenings::firstNewLayout;
  std::vector<std::uint8_t> now;
  if (old) {
    // After a conversion rec points into now, which therefore has to live until the last read.
    now = oldOpenings::bayRecord(rec, size);
    rec = now.data();
    size = now.size();
  }
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::bayWindow) return nullptr;
  bayWindow* b = cHeapNew(new bayWindow(), 70);
  auto fail = [&]() {
    cHeapDelete(b);
    return static_cast<bayWindow*>(nullptr);
  };
  using projecting::sane;
  double c = 0, s = 0, m0 = 0, m1 = 0;
  int16 extra = 0;
  if (!b->getOpeningPart(r, 4) || b->side > 1 || !r.getF64(44, c) || !r.getF64(52, s) || !r.getF64(270, m0) ||
      !r.getF64(278, m1) || !r.getI16(436, extra))
    return fail();
  if (!sane(c, 0.0, 0.99) || !sane(s, -1.0, 1.0) || !sane(m0, 0.0, 1000.0) || !sane(m1, 0.0, 1000.0) ||
      !sane(b->depth, 0.0, 100000.0))
    return fail();
  b->cosAngle = c;
  b->sinAngle = s;
  b->mitre[0] = m0;
  b->mitre[1] = m1;
  b->extraWord = extra;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!projecting::getSegment(r, 60 + 70 * k, b->bayWalls[i], b) ||
        !projecting::getWindow(rec + 286 + 50 * k, b->bayWinds[i]))
      return fail();
    if (old) b->bayWinds[i].setDefaults();
  }
  if (old) {
    b->top = 96;
    b->trimColor = 255;
  }
  if (b->top < 48) b->top = 96;
  return b;
}
