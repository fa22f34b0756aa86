/*
 * Implements the straight line of a drawing: its geometry, hit testing, snapping, intersections,
 * the reference points tied to its ends and its stored image. The geometry lives in the pvector
 * base, and the methods that alter it finish with changed(). Reference points sit in the picture's
 * list and refer back through owner and ownerEnd, so they are found by scanning that list. Code
 * that reverses or destroys a line must keep those links right, and fixOwnedPoints moves the
 * points to the line's present ends.
 */
#include "CADN/line.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

line::line(const pvector& v) : cadObjectC(v) {}

// The points outlive the line, so their owner links are cleared here; otherwise they would point
// to freed memory.
line::~line() {
  disconnect(startEnd);
  disconnect(endEnd);
  discOwnedPoint(startEnd);
  discOwnedPoint(endEnd);
}

int16 line::which() const { return cc::line; }

void line::draw(HDC hdc) { cadDrawLine(hdc, getLoc(startEnd), getLoc(endEnd)); }

location line::vgetLoc(whichEnd e) const { return getLoc(e); }

void line::extendToLoc(whichEnd e, const location& p) {
  pvector::extendToLoc(e, p);
  changed();
}

// The largest demand wins: with owner radii 4 and 6 the margin is at least 9. For a dimenLine2, a
// view 1000 device units wide at 10 per inch asks for 1.7.
double line::rectMargin() const {
  double m = picture::gSnapDist;
  if (owner) m = std::max(m, 1.5 * std::max(owner->outerRadius, owner->innerRadius));
  if (which() == cc::dimenLine2)
    if (devTrans* view = cadView()) {
      const double perInch = view->devOvrLog();
      if (perInch > 0) m = std::max(m, 0.017 * view->devWidth / perInch);
    }
  return m;
}

void line::setRect(RECT& r) {
  devTrans* view = cadView();
  if (!view) return;
  tagFRECT f;
  view->lSetRect2(f, getLoc(startEnd), getLoc(endEnd), rectMargin());
  cadRectFromDev(r, f);
}

// Unlike setRect this adds no margin, giving the bare extent of the line in device coordinates.
void line::setDevRect(tagFRECT& r) {
  if (devTrans* view = cadView()) view->lSetRect2(r, getLoc(startEnd), getLoc(endEnd), 0.0);
}

void line::move(const vector& v) {
  // Only the base location shifts; direction and length stay, so the far end moves along.
  location::operator+=(v);
  changed();
}

void line::resize(const location& c, double f) {
  lResize(c, f);
  length *= f;
  changed();
}

// Shifts the line sideways by d, to the right when outSide is set and otherwise to the left; a
// negative d goes the other way.
void line::concentric(double d) {
  const vector side = outSide ? unitVectRight() : unitVectLeft();
  location::operator+=(side * d);
  changed();
}

void line::rotate(const transform& t) {
  rotatePvector(*this, t);
  changed();
}

void line::copyLineTo(line& l) const { l.copyLook(*this); }

cadObjectC* line::makeCopy() {
  line* l = cHeapNew(new (std::nothrow) line(getPvect()), 21);
  if (l) copyLineTo(*l);
  return l;
}

// Gives a distance signed by the side of the line, except beyond the ends, and sets end to 0 or 1
// near an end, 2 along the line or off to its side, and 3 when loc lies more than the snap
// distance past either end.
double line::DistToLoc(const location& loc, whichEnd& end, line** part) {
  if (part) *part = nullptr;
  const double s = picture::gSnapDist;
  const double p = pvector::DistToLoc(loc);
  const double a = distAlong(startEnd, loc);
  const double L = length;
  if (a < -s || a > L + s) {
    end = static_cast<whichEnd>(3);
    return std::max(std::fabs(p), std::fabs(a));
  }
  if ((s < a && a < L - s) || std::fabs(p) > s) {
    end = static_cast<whichEnd>(2);
    return p;
  }
  double t;
  // The start is tested first, so it wins on a line too short to keep the two end zones apart.
  if (a <= s) {
    end = startEnd;
    t = -a;
  } else {
    end = endEnd;
    t = a - L;
  }
  // t is the overshoot past the end, negative inside the line. With a = -0.08 and p = -0.03 the
  // overshoot is larger, so the result is -0.08, keeping the sign of p.
  if (std::fabs(p) >= t) return p;
  return p < 0 ? -std::fabs(t) : std::fabs(t);
}

// Types 1 and 6 project loc onto the line, but type 1 takes the exact end if e names one. Type 5
// takes the nearer end, with a tie going to endEnd, and type 7 the middle; other types leave loc
// alone.
void line::snapLocation(location& loc, whichEnd e, int type) {
  switch (type) {
    case 1:
      if (e == startEnd || e == endEnd) {
        loc = vgetLoc(e);
        return;
      }
      [[fallthrough]];
    case 6:
      loc = locAlong(distAlong(startEnd, loc), startEnd);
      return;
    case 5: {
      const location a = vgetLoc(startEnd), b = vgetLoc(endEnd);
      loc = b.DistToLoc(loc) <= a.DistToLoc(loc) ? b : a;
      return;
    }
    case 7:
      loc = locAlong(length / 2, startEnd);
      return;
    default:
      return;
  }
}

// The vector points from the given end into the line, which is why the far end gets the negated
// one.
vector line::vgetVect(whichEnd e) const {
  const vector& v = *this;
  return e == startEnd ? v : -v;
}

int line::endAngle(whichEnd e) const { return e == startEnd ? angle : -angle; }

pvector line::getPvect() const { return static_cast<const pvector&>(*this); }

void line::moveEnd(whichEnd e, const location& p) {
  // Both ends are read before the assignment below overwrites the geometry they come from.
  location a = getLoc(startEnd), b = getLoc(endEnd);
  (e == startEnd ? a : b) = p;
  // The angle code holds only while the direction does, so it is kept when p lies within 0.0001 of
  // the old line and passed as 0 otherwise.
  const bool onLine = std::fabs(pvector::DistToLoc(p)) < 0.0001;
  const int code = onLine ? angle : 0;
  static_cast<pvector&>(*this) = pvector(a, b, code);
  changed();
}

int line::reverse() {
  static_cast<pvector&>(*this) = -static_cast<const pvector&>(*this);
  // Start and end have changed places, so the points swap end numbers to stay where they are.
  swapPointEnds();
  changed();
  return 1;
}

void line::swapPointEnds() {
  picture* pic = cadPicture();
  if (!pic) return;
  plistScan s(pic->points);
  while (lobject* o = s.next()) {
    point* pt = static_cast<point*>(o);
    if (pt->owner == this) pt->ownerEnd = static_cast<int16>(1 - pt->ownerEnd);
  }
}

double line::getRadius(whichEnd) const { return 0.0; }

location line::getCenter(whichEnd) const { return location(0.0, 0.0); }

void line::aMoveEnd(whichEnd, const location&) {}

// --- intersections ---

namespace {
// An oval yields the most candidates, two from each of its four arcs, so 16 is ample.
struct candidates {
  location pts[16];
  int n = 0;
  void add(const location& p) {
    if (n < 16) pts[n++] = p;
  }
};

// Both ends of the chord that the circle cuts from the line; none when it does not cut it.
void chordEnds(const pvector& l, const location& c, double r, candidates& out, location* got = nullptr) {
  const pvector ch = l.circleInt(c, r);
  // A chord of zero length adds nothing, and neither does a NaN length.
  if (!(ch.length > 0.0)) return;
  const location a = ch.getLoc(startEnd), b = ch.getLoc(endEnd);
  out.add(a);
  out.add(b);
  if (got) got[0] = a, got[1] = b;
}
}  // namespace

// Finds where this line meets other. With e 0 or 1 the crossing nearest that end is wanted; with a
// larger e, the one nearest to loc as passed in. loc is overwritten only when 1 is returned.
int line::interSection(cadObjectC* other, whichEnd e, location& loc, int& flag) {
  flag = 0;
  if (!other) return 0;
  const double a0 = e > 1 ? distAlong(startEnd, loc) : 0.0;
  candidates c;
  const pvector self = getPvect();
  switch (other->which()) {
    case cc::line: {
      const pvector o = static_cast<line*>(other)->getPvect();
      int par;
      const location x = self.cross(o, par);
      if (!par && o.locInPvect(x)) c.add(x);
      break;
    }
    case cc::cirArc: {
      cirArc* arc = static_cast<cirArc*>(other);
      candidates both;
      chordEnds(self, arc->center, arc->radius, both);
      for (int i = 0; i < both.n; ++i) {
        // The chord comes from the full circle, so points outside the arc's own sweep are dropped.
        const double d = arc->distAlongC(startEnd, both.pts[i]);
        if (d >= 0.0 && d <= arc->vGetlengthC()) c.add(both.pts[i]);
      }
      break;
    }
    case cc::box: {
      box* b = static_cast<box*>(other);
      for (int i = 0; i < 4; ++i) {
        const pvector sd = b->getSide(i);
        int par;
        const location x = self.cross(sd, par);
        if (!par && sd.locInPvect(x)) c.add(x);
      }
      break;
    }
    case cc::oval: {
      oval* ov = static_cast<oval*>(other);
      const pvector axis = static_cast<const pvector&>(*ov);
      // The joint is where an end arc meets a side arc. Its distance along the axis limits the end
      // arcs, its height above the axis the side arcs.
      const double aJ = axis.distAlong(startEnd, ov->joint);
      const double hJ = std::fabs(axis.DistToLoc(ov->joint));
      for (int k = 0; k < 2; ++k) {
        const whichEnd ke = static_cast<whichEnd>(k);
        const location centre = axis.locAlong(ov->endRadius, ke);
        candidates both;
        chordEnds(self, centre, ov->endRadius, both);
        for (int i = 0; i < both.n; ++i) {
          const double d = axis.distAlong(ke, both.pts[i]);
          if (d >= 0.0 && d <= aJ) c.add(both.pts[i]);
        }
      }
      const location m = axis.locAlong(axis.length / 2, startEnd);
      for (int k = 0; k < 2; ++k) {
        // k = 0 the left side, 1 the right side.
        const vector toSide = k == 0 ? axis.unitVectLeft() : axis.unitVectRight();
        // The offset is negative when the radius exceeds half the height: height 4 and radius 5
        // give -3, so the centre lies across the axis and the arc still peaks at 2.
        const location centre = m + toSide * (ov->height / 2 - ov->sideRadius);
        candidates both;
        chordEnds(self, centre, ov->sideRadius, both);
        for (int i = 0; i < both.n; ++i) {
          // DistToLoc is positive on the right, so the left side needs the sign turned.
          const double across = k == 0 ? -axis.DistToLoc(both.pts[i]) : axis.DistToLoc(both.pts[i]);
          if (across >= hJ && across <= ov->height / 2) c.add(both.pts[i]);
        }
      }
      break;
    }
    case cc::circle: {
      box* ci = static_cast<box*>(other);
      // The box's length is the diameter here, and the whole circumference counts, so no range
      // test follows.
      chordEnds(self, ci->centre(), ci->length / 2, c);
      break;
    }
    default:
      break;
  }
  int best = -1;
  double bestD = std::numeric_limits<double>::infinity();
  for (int i = 0; i < c.n; ++i) {
    // If loc lies 4 along the line, crossings at 1 and 6 differ by 3 and 2, so the one at 6 is
    // taken.
    const double d = e <= 1 ? std::fabs(distAlong(e, c.pts[i])) : std::fabs(distAlong(startEnd, c.pts[i]) - a0);
    if (d < bestD) bestD = d, best = i;
  }
  // The candidates were tested against the other object at most, so the chosen one must still lie
  // within this line.
  if (best < 0 || !locInPvect(c.pts[best])) return 0;
  loc = c.pts[best];
  return 1;
}

// --- reference points at the ends ---

point* line::getOwnedPoint(whichEnd e) const {
  picture* pic = cadPicture();
  if (!pic) return nullptr;
  plistScan s(pic->points);
  while (lobject* o = s.next()) {
    point* pt = static_cast<point*>(o);
    if (pt->owner == this && pt->ownerEnd == e) return pt;
  }
  return nullptr;
}

void line::delOwnedPoint(whichEnd e) {
  if (point* pt = getOwnedPoint(e)) cHeapDelete(pt);
}

whichEnd line::discOwnedPoint(whichEnd e) {
  if (point* pt = getOwnedPoint(e)) pt->owner = nullptr;
  return e;
}

void line::fixOwnedPoints(HWND hwnd) {
  picture* pic = cadPicture();
  if (!pic) return;
  // The points are collected first because moving one may delete others and upset a scan in
  // progress.
  std::vector<point*> mine;
  plistScan s(pic->points);
  while (lobject* o = s.next()) {
    point* pt = static_cast<point*>(o);
    if (pt->owner == this) mine.push_back(pt);
  }
  // point::move may delete points lying on the new place; only those still listed are moved.
  for (point* pt : mine)
    if (pic->points.position(pt) >= 0) pt->move(hwnd, vgetLoc(static_cast<whichEnd>(pt->ownerEnd & 1)));
}

void line::putImage(plat::ByteWriter& w, std::size_t off) const {
  cadObjectC::putImage(w, off);
  // The owner is a pointer, meaningless once stored, so 0 is written and getImage does not read it
  // back.
  w.putI32(off + ownerOffset, 0);
  w.putI16(off + outSideOffset, outSide);
  w.putU8(off + reversedOffset, reversed);
}

bool line::getImage(plat::ByteReader& r, std::size_t off) {
  int16 os;
  uint8_t rv;
  if (!(cadObjectC::getImage(r, off) && r.getI16(off + outSideOffset, os) && r.getU8(off + reversedOffset, rv)))
    return false;
  // Both flags are set only after all reads succeeded, and any nonzero stored value becomes 1.
  outSide = os ? 1 : 0;
  reversed = rv ? 1 : 0;
  return true;
}
