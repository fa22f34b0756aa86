/*
 * Builds a bow from one segment and one window that are reused along an arc. adjust lays a circle
 * through the ends of the width and derives from it the step angle, the first segment and the
 * window. getBowLocs then turns a copy of that segment step by step and gives the pieces of wall
 * to draw. The walk's state is static, so calls start at k = 0, rise by one and must not be mixed
 * between two bows. During a walk the window belongs to the moving copy and has to return to
 * bowWall afterwards.
 */
#include "items/bowwindow.h"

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
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

location plus(const location& p, const vector& v, double k) { return location(p.x + v.x * k, p.y + v.y * k); }

// u turned by a, toward the outside face when g is +1 (the left) and toward the right when -1.
vector turned(const vector& u, double a, double g, double len) {
  const double c = std::cos(a), s = std::sin(a) * g;
  return vector(u.x * c - u.y * s, u.x * s + u.y * c, len, 0);
}

// The walk of getBowLocs lives from one call to the next; one walk at a time.
struct bowWalk {
  subWall kept, prev;
  double x1 = 0, x2 = 0, e1 = 0, e2 = 0;
  location lastB[2];
};
bowWalk& walk() {
  static bowWalk w;
  return w;
}

}  // namespace

bowWindow::bowWindow() {
  bowWall.owner = this;
  bowWall.openAdd(&bowWind);
}

bowWindow::bowWindow(double p, double span, whichSide s, subWall* o, int n) : opening(p, s, o) {
  bowWall.owner = this;
  bowWall.openAdd(&bowWind);
  segments = static_cast<int16>(n);
  const plan* pl = currentPlan();
  if (pl && pl->foundSetup) foundMark = 255;
  // The span must give each segment 8, so five need 40. A longer span is cut to 14 per segment,
  // which is 70 for five.
  if (const int refused = projecting::refusal(!(8.0 * n > span), side, o)) {
    userErr(refused);
    width = 0;
  } else {
    bowDepth = 12.0;
    top = 96;
    width = std::min(span, 14.0 * n);
    adjust();
  }
}

bowWindow::~bowWindow() {
  if (bowWind.owner) bowWind.owner->openList.pRem(&bowWind);
  bowWind.owner = nullptr;
}

int16 bowWindow::which() const { return cc::bowWindow; }

void bowWindow::memCheck() { memCheckBlock(this, sizeof(bowWindow)); }

double bowWindow::maxWidth() const {
  const double other = owner ? owner->halfthick(1 - outFace()) : 0.0;
  return bowWall.vGetlength() - 2.5 - other * std::fabs(negSinStep);
}

int bowWindow::adjust() {
  if (segments < 4 || segments > 15) segments = 5;
  // Besides setting the least depth, this keeps the division by 8 * d below away from zero.
  bowDepth = std::max(bowDepth, foundMark == 255 ? 11.0 : 12.0);
  if (!owner || !(width > 0.1)) return 0;
  const subWall& M = *owner;
  const int n = segments;
  const double w = width, d = bowDepth, h = M.halfthick(outFace()), G = g();
  const vector u = M.unitVector(), nR = M.unitVectRight(), nL = M.unitVectLeft();
  // The radius of the circle with the width as chord and the depth as its height: 48 wide and 12
  // deep give 2880 / 96 = 30. The chord lies on the outer face, so with a half thickness of 3 the
  // centre is 15 inward from the wall's line.
  const double R = (w * w + 4 * d * d) / (8 * d);
  centre = plus(M.locAlong(pos, startEnd), nR, (R - d - h) * G);
  // The arc is shared equally: in the same example 2 * acos(0.6) is 106.26 degrees, or 21.25 for
  // each of five segments. The clamp keeps a rounding error from leaving the range of acos.
  stepAngle = 2 * std::acos(std::clamp((R - d) / R, -1.0, 1.0)) / n;
  cosStep = std::cos(stepAngle);
  negSinStep = -std::sin(stepAngle) * G;
  // The first segment's turn away from the wall: two steps for five segments, one and a half for
  // four. psi is the direction from the centre to the first corner of the arc.
  const double phi0 = (n / 2.0 - 0.5) * stepAngle;
  const double psi = stepAngle / 2 + phi0 + kPi / 2;
  const double ch = std::cos(stepAngle / 2);
  const vector V1 = turned(u, psi, G, h / ch);
  const location P0 = plus(M.locAlong(pos - w / 2, startEnd), nL, h * G);
  // P0 is the corner on the outer face. Going back by V1, toward the centre, leads to the corner
  // on the segments' own line, where the first one starts.
  const location S = plus(P0, V1, -V1.length);
  radius = R - h / ch;
  // An odd count has a flat segment in the middle, which falls short of the corners' circle; with
  // radius 26.95 and a step of 21.25 degrees that is 0.46. An even count has a corner there and
  // reaches the full depth.
  depth = (n % 2 != 0) ? d - radius * (1 - ch) : d;
  const vector V2 = turned(u, phi0, G, 2 * radius * std::sin(stepAngle / 2));
  bowWall.pvector::operator=(pvector(S, V2));
  bowWall.thick = M.thick;
  bowWall.refOffset = M.refOffset;
  const double cp = std::cos(phi0);
  // The squared tangent of half of phi0. At 42.5 degrees k is 0.389, so a half thickness of 3
  // gives a mitre of 1.17.
  const double k2 = (1 - cp) / (1 + cp);
  double k = 0;
  if (!(k2 > 0.0))
    error(13763);
  else
    k = std::sqrt(k2);
  mitre[0] = M.halfthick(0) * k;
  mitre[1] = M.halfthick(1) * k;
  bowWall.owner = this;
  if (bowWind.owner != &bowWall) {
    if (bowWind.owner) bowWind.owner->openList.pRem(&bowWind);
    bowWall.openAdd(&bowWind);
  }
  bowWind.side = side;
  // The window is fitted anew whenever adjust gets this far, so a width given to it beforehand
  // does not last.
  bowWind.width = maxWidth();
  bowWind.pos = bowWall.vGetlength() / 2;
  bowWind.adjust();
  return 0;
}

void bowWindow::changeThickness(double t) { projecting::changeThickness(&bowWall, 1, t, width, mitre, outFace()); }

void bowWindow::reflect(const pvector& axis) {
  centre = axis.reflect(centre);
  bowWall.pvector::reflect(axis);
  bowWall.refOffset = static_cast<int16>(-bowWall.refOffset);
  // getBowLocs turns by this sine; with the old sign the mirrored bow would curve the wrong way.
  negSinStep = -negSinStep;
  // The wall's faces changed places, and so do the mitres that are kept by face.
  std::swap(mitre[0], mitre[1]);
  if (bowWind.side == 0 || bowWind.side == 1) bowWind.side = static_cast<int16>(otherSide(bowWind.side));
}

void bowWindow::setWidth(double x) {
  // Less than 12 closes the bow with width 0. Otherwise each segment gets at least 10, so 30 asked
  // of five segments becomes 50.
  if (x < 12.0)
    width = 0;
  else
    width = std::max(x, 10.0 * segments);
  if (width > 0.1) adjust();
}

void bowWindow::setDepth(double x) {
  bowDepth = x;
  adjust();
}

// Gives both ends of piece k, index 0 on the outer face and 1 on the inner. Normally there are n +
// 1 pieces, lying before, between and after the windows; in a foundation n pieces run from corner
// to corner. The answer is true while another piece follows.
bool bowWindow::getBowLocs(location* a, location* b, int k) {
  bowWalk& W = walk();
  const subWall& M = *owner;
  const int n = segments;
  const double G = g();
  const double hs = M.halfthick(outFace()) * G, ho = M.halfthick(1 - outFace()) * G;
  const vector u = M.unitVector(), nL = M.unitVectLeft(), nR = M.unitVectRight();
  const double L = bowWall.vGetlength();
  const bool found = foundMark == 255;
  if (k == 0) {
    W.kept = bowWall;
    bowWind.owner = &W.kept;
    W.x1 = (L - bowWind.width) / 2;
    W.x2 = L - W.x1;
    const location P = M.locAlong(pos - width / 2, startEnd);
    a[0] = plus(P, nL, hs);
    a[1] = plus(plus(P, nR, ho), u, mitre[0] + mitre[1]);
    if (found) {
      // For an odd count the divisor is the distance from the centre to the middle of a segment,
      // so q is the tangent of half a step. The outer face then runs past the segment's length and
      // the inner one stops short of it, so that neighbours meet.
      const double q = (L / 2) / (radius - bowDepth + depth);
      W.e1 = L + M.halfthick(outFace()) * q;
      W.e2 = L - M.halfthick(1 - outFace()) * q;
    }
  } else {
    W.prev = W.kept;
    const vector v = W.prev.unitVector();
    // The next segment starts where the previous one ended, turned by one step.
    const vector t(v.x * cosStep - v.y * negSinStep, v.x * negSinStep + v.y * cosStep, L, 0);
    W.kept.pvector::operator=(pvector(W.prev.getLoc(endEnd), t));
  }
  if (!found) {
    if (k > 0) {
      a[0] = plus(W.prev.locAlong(W.x2, startEnd), W.prev.unitVectLeft(), hs);
      a[1] = plus(a[0], W.prev.unitVectRight(), hs + ho);
    }
    if (k < n) {
      b[0] = plus(W.kept.locAlong(W.x1, startEnd), W.kept.unitVectLeft(), hs);
      b[1] = plus(b[0], W.kept.unitVectRight(), hs + ho);
    }
  } else {
    if (k > 0) {
      a[0] = W.lastB[0];
      a[1] = W.lastB[1];
      // A foundation piece ends in the segment just reached, so the last piece comes one call
      // earlier; the raised k makes the test for the end fit.
      ++k;
    }
    if (k < n) {
      b[0] = plus(W.kept.locAlong(W.e1, startEnd), W.kept.unitVectLeft(), hs);
      b[1] = plus(W.kept.locAlong(W.e2, startEnd), W.kept.unitVectRight(), ho);
    }
  }
  if (k >= n) {
    bowWind.owner = &bowWall;
    const location P = M.locAlong(pos + width / 2, startEnd);
    b[0] = plus(P, nL, hs);
    b[1] = plus(plus(P, nR, ho), u, -(mitre[0] + mitre[1]));
  }
  W.lastB[0] = b[0];
  W.lastB[1] = b[1];
  return k < n;
}

void bowWindow::draw(HDC hdc) {
  if (width < 20.0 || !owner) return;
  const bool found = foundMark == 255;
  const unsigned keep = wAp ? wAp->options : 0u;
  if (!found && wAp) wAp->options &= ~0x4u;
  const int last = found ? segments - 1 : segments;
  location a[2], b[2], F;
  for (int k = 0; k <= last; ++k) {
    const bool more = getBowLocs(a, b, k);
    if (k == 0) F = a[1];
    drawLine(hdc, a[0], b[0]);
    drawLine(hdc, a[1], b[1]);
    if (!found && more) bowWind.draw(hdc);
  }
  // A foundation walk ends at its last piece: the window goes back to its segment.
  bowWind.owner = &bowWall;
  // F is the inner corner where the walk began and b[1] the one where it ended, so this line
  // closes the opening along the wall's inner face.
  if (bottom > 0) drawLine(hdc, F, b[1]);
  if (wAp) wAp->options = keep;
  if (editState == 0) drawDimen(hdc, 0);
}

void bowWindow::drawDimen(HDC hdc, int phase) {
  if (width < 6.0 || !owner) return;
  projecting::drawDimens(
      *this, hdc, phase,
      [&](int mode, bool) {
        const subWall& M = *owner;
        // The radius, from the centre toward the end of the first segment.
        const location end = bowWall.getLoc(endEnd);
        const vector toEnd(centre, end, 0);
        const double r = M.halfthick(outFace()) + radius + 1;
        tempDimen rd(centre, plus(centre, toEnd, r), 0, 0.0, 0, 0);
        rd.drawMode = mode;
        rd.draw(hdc);
        // The distance of the centre from the wall.
        const double t = side == 1 ? -1.0 : 1.0;
        const double x = M.halfthick() + radius - bowDepth;
        const location p = plus(centre, M.unitVector(), width / 4);
        int code = static_cast<int>(M.perpen() * t);
        // A deep bow has its centre beyond the wall, which makes x negative, and the dimension's
        // direction is reversed with it.
        if (x < 0) code = -code;
        tempDimen cd(p, plus(p, M.unitVectLeft(), x * t), code, 0.0, 1, 1);
        cd.drawMode = mode;
        cd.draw(hdc);
        dimenLine::drawCross(hdc, centre);
      },
      [&](int ph) { bowWind.drawDimen(hdc, ph); });
}

void bowWindow::setRect(RECT& r) {
  r = RECT{};
  if (!owner) return;
  const double h = owner->halfthick() + 1;
  // Inward far enough to cover the centre mark.
  projectingRect(std::max(h, radius + 10 - depth), bowDepth + h + (showsSizes() ? 14.0 : 0.0), r);
}

std::vector<std::uint8_t> bowWindow::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::bowWindow);
  putOpeningPart(w, 4);
  centre.putImage(w, 44);
  w.putF64(62, radius);
  w.putF64(70, bowDepth);
  bowWall.putSubImage(w, 78);
  w.putF64(148, negSinStep);
  projecting::putWindow(w, 156, bowWind);
  w.putI16(206, segments);
  w.putF64(208, stepAngle);
  w.putF64(216, cosStep);
  w.putF64(224, mitre[0]);
  w.putF64(232, mitre[1]);
  w.putI16(240, extraWord);
  return w.take();
}

void bowWindow::write(pictIO& io) { writeRecord(io, record()); }

bowWindow* bowWindow::readRecord(const std::uint8_t* rec, std::size_t size, int version) {
  const bool old = version < oldOpenings::firstNewLayout;
  std::vector<std::uint8_t> now;
  if (old) {
    // The same layout but for the sub-wall's sizes; the window's own fields take the defaults
    // whatever the record held there.
    now = oldOpenings::widened(rec, size, recordSize, recordSize);
    // A failed conversion empties the buffer, and the size test below then refuses the record.
    if (!now.empty() && !oldOpenings::convertSubWall(now, 78)) now.clear();
    if (!now.empty()) std::fill(now.begin() + 156 + 40, now.begin() + 156 + 48, std::uint8_t(0));
    rec = now.data();
    size = now.size();
  }
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::bowWindow) return nullptr;
  bowWindow* b = cHeapNew(new bowWindow(), 72);
  auto fail = [&]() {
    cHeapDelete(b);
    return static_cast<bowWindow*>(nullptr);
  };
  using projecting::sane;
  double rad = 0, bd = 0, ns = 0, st = 0, cs = 0, m0 = 0, m1 = 0;
  int16 segs = 0, extra = 0;
  if (!b->getOpeningPart(r, 4) || b->side > 1 || !b->centre.getImage(r, 44) || !r.getF64(62, rad) ||
      !r.getF64(70, bd) || !r.getF64(148, ns) || !r.getI16(206, segs) || !r.getF64(208, st) ||
      !r.getF64(216, cs) || !r.getF64(224, m0) || !r.getF64(232, m1) || !r.getI16(240, extra))
    return fail();
  // A segment count outside 4 to 15 is refused here, while adjust would replace it by 5. adjust is
  // not run on reading; the stored geometry stands.
  if (!sane(b->centre.x, -1e6, 1e6) || !sane(b->centre.y, -1e6, 1e6) || !sane(rad, -1e6, 1e6) ||
      !sane(bd, 0.0, 100000.0) || !sane(ns, -1.0, 1.0) || !sane(st, 0.0, kPi) || !sane(cs, -1.0, 1.0) ||
      !sane(m0, 0.0, 1000.0) || !sane(m1, 0.0, 1000.0) || !sane(b->depth, -100000.0, 100000.0) ||
      !sane(b->width, 0.0, 100000.0) || segs < 4 || segs > 15)
    return fail();
  b->radius = rad;
  b->bowDepth = bd;
  b->negSinStep = ns;
  b->segments = segs;
  b->stepAngle = st;
  b->cosStep = cs;
  b->mitre[0] = m0;
  b->mitre[1] = m1;
  b->extraWord = extra;
  if (b->top < 48) b->top = 96;
  if (!projecting::getSegment(r, 78, b->bowWall, b) || !projecting::getWindow(rec + 156, b->bowWind)) return fail();
  if (old) {
    b->top = 96;
    b->trimColor = 255;
    b->bowWind.setDefaults();
  }
  if (b->bowWind.top == 0) {
    b->bowWind.top = 80;
    b->bowWind.bottom = 44;
  }
  return b;
}
