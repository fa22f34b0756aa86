/*
 * Two figures of a drawing: a circular arc kept as a chord with centre, radius, side and end
 * angles, and a curve of two arcs that meet at a joint. The first gets its shape from setup,
 * directly or through arcSetup, which finds the centre from a third point; later edits of the
 * chord must bring centre, radius and angles along. The second is defined by a point and a tangent
 * at each end, from which arcSet derives joint, centres and radii. Drawing, hit tests and lengths
 * then only read these derived values.
 */
#include "CADN/arcs.h"

#include <cmath>
#include <new>
#include <numbers>

#include "CADN/picture.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

namespace {
constexpr double kTwoPi = 6.283185307;
}  // namespace

// --- single arc ---

const double cirArc::allowedTan[5] = {0.0, 0.267949192, 0.577350269, 1.0, 1.732050808};

int16 cirArc::which() const { return cc::cirArc; }

// The radius is taken from the start alone, so c must be equally far from both ends of the chord.
void cirArc::setup(const pvector& chord, const location& c, whichSide s, int flag) {
  static_cast<pvector&>(*this) = chord;
  center = location(c.x, c.y);
  side = static_cast<int16>(s == rightSide ? 1 : 0);
  const location st = getLoc(startEnd);
  radius = st.DistToLoc(center);
  for (int i = 0; i < 2; ++i) {
    const location e = getLoc(static_cast<whichEnd>(i));
    angles[i] = std::atan2(e.y - center.y, e.x - center.x);
  }
  // The sweep runs counter-clockwise from end 1 - side to end side, so the latter's angle must not
  // be the smaller. Chord (0,0) to (10,0) with centre (5,0) on the right gives pi and 0; the 0
  // becomes 2 pi and the arc passes through (5,-5).
  if (angles[1 - side] > angles[side]) angles[side] += kTwoPi;
  if (flag) {
    // startCode is the angle code of the direction that vgetVect gives at the start, hence the
    // sign change with the side. Zero means no code, and the direction is then worked out from the
    // centre.
    const vector n = (st - center).unitVectLeft();
    const int code = angleX::closeAngle(&n, 0.001);
    startCode = static_cast<int16>(side == 1 ? -code : code);
  } else {
    startCode = 0;
  }
}

// Lays the arc through both chord ends and t: the centre is where the perpendicular bisectors of
// the chord and of start to t cross. Returns 0 and leaves the arc as it was when t is on the
// chord's line or a length is too small.
int cirArc::arcSetup(const pvector& chord, const location& t, int snapAngles) {
  const double d = chord.DistToLoc(t);
  const double L1 = chord.length;
  const location s = chord.getLoc(startEnd);
  const double L2 = s.DistToLoc(t);
  if (L1 <= 0.001 || L2 <= 0.001) return 0;
  const pvector B1(chord.locAlong(L1 / 2, startEnd), chord.unitVectRight());
  const vector st = t - s;
  const pvector B2(location((s.x + t.x) / 2, (s.y + t.y) / 2), st.unitVectRight());
  int par;
  location c = B1.cross(B2, par);
  if (par) return 0;
  const whichSide sd = d < 0 ? leftSide : rightSide;
  if (snapAngles) {
    // q is the centre's distance from the chord's middle in half chords, the tangent of an angle
    // that is snapped to 0, 15, 30, 45 or 60 degrees. Swept angles thus come out as 60 to 300
    // degrees in steps of 30, and the arc may no longer pass through t.
    double q = B1.distAlong(startEnd, c) / (L1 / 2);
    double sg = 1.0;
    if (q < 0) sg = -1.0, q = -q;
    int lo = 0, hi = noAllowed - 1;
    while (lo < hi) {  // the last entry not above q
      const int mid = (lo + hi + 1) / 2;
      if (allowedTan[mid] <= q) lo = mid;
      else hi = mid - 1;
    }
    // Takes the next entry if it is nearer. With a chord of 10 and the centre 2 off its middle, q
    // is 0.4; 0.268 is nearer than 0.577, so the centre moves to 1.34. Anything above the last
    // entry is held at 60 degrees.
    if (lo < noAllowed - 1 && std::fabs(allowedTan[lo + 1] - q) < std::fabs(q - allowedTan[lo])) ++lo;
    c = B1.locAlong(allowedTan[lo] * L1 / 2 * sg, startEnd);
  }
  setup(chord, c, sd, 0);
  changed();
  return 1;
}

// Only p's distance from the chord counts: it becomes the height of the arc over the chord's
// middle, so a drag parallel to the chord changes nothing.
void cirArc::changeAngle(const location& p) {
  const pvector chord = getPvect();
  const pvector B1(chord.locAlong(chord.length / 2, startEnd), chord.unitVectRight());
  const location t = B1.locAlong(chord.DistToLoc(p), startEnd);
  arcSetup(chord, t, picture::mRangle);
}

location cirArc::middle() const {
  const vector r = unitVectRight();
  return center + r * (side == 1 ? radius : -radius);
}

double cirArc::vGetlengthC() const { return (angles[side] - angles[1 - side]) * radius; }

void cirArc::draw(HDC hdc) {
  cadDrawArc(hdc, center, radius, getLoc(static_cast<whichEnd>(1 - side)), getLoc(static_cast<whichEnd>(side)));
}

// The arc is boxed in two halves split at its middle, and the boxes are merged. Without a view r
// is left as it came.
void cirArc::setDevRect(tagFRECT& r) {
  devTrans* view = cadView();
  if (!view) return;
  const location m = middle();
  tagFRECT b;
  view->aSetRect2(r, getLoc(static_cast<whichEnd>(1 - side)), m, center, radius);
  view->aSetRect2(b, m, getLoc(static_cast<whichEnd>(side)), center, radius);
  FmergeRect(r, b);
}

void cirArc::setRect(RECT& r) { cadRectOf(*this, r); }

location cirArc::locAlongC(double x, whichEnd e) const {
  if (!(radius > 0.0)) return getLoc(e);
  // x is measured from e into the arc: the angle falls from end side, where the sweep finishes,
  // and rises from the other end. A negative x goes past the end.
  const double a = e == side ? angles[e] - x / radius : angles[e] + x / radius;
  return location(center.x + std::cos(a) * radius, center.y + std::sin(a) * radius);
}

double cirArc::distAlongC(whichEnd e, const location& p) const {
  // Brings the angle to or above the start of the sweep; one turn is enough, as atan2 gives both
  // within a single turn.
  double th = std::atan2(p.y - center.y, p.x - center.x);
  if (angles[1 - side] > th) th += kTwoPi;
  if (th <= angles[side]) return std::fabs(th - angles[e]) * radius;
  // p lies in the gap outside the sweep, a beyond one end and b before the other, and counts as
  // past the nearer one. The result is negative beyond e itself and longer than the arc beyond the
  // far end. With angles pi and 2 pi, radius 5 and p at 30 degrees, a is 0.524: -2.62 from end
  // side, 18.33 from the other.
  const double a = th - angles[side];
  const double b = angles[1 - side] - (th - kTwoPi);
  const double sw = sweep();
  if (b >= a) return (e == side ? -a : a + sw) * radius;
  return (e == 1 - side ? -b : b + sw) * radius;
}

namespace {
// Angles of the chord ends from the centre, the sweep kept counter-clockwise from end 1 - side.
void refreshAngles(cirArc& a) {
  for (int i = 0; i < 2; ++i) {
    const location e = a.getLoc(static_cast<whichEnd>(i));
    a.angles[i] = std::atan2(e.y - a.center.y, e.x - a.center.x);
  }
  // Ends at the same angle give a sweep of zero, not a full turn.
  if (a.angles[1 - a.side] > a.angles[a.side]) a.angles[a.side] += kTwoPi;
}
}  // namespace

// Scales the arc with its chord so that the swept angle stays. A chord of 8 with the centre 3 off
// and radius 5, extended to 16, gets k = 2, the centre 6 off and radius 10. t must be measured
// before the chord changes.
void cirArc::extendToLoc(whichEnd e, const location& p) {
  const double L0 = length;
  if (!(L0 > 0.0)) return;
  const double t = distAlong(e, p);
  pvector::extendToLoc(e, p);
  const double k = length / L0;
  const double o = pvector::DistToLoc(center);
  center = center + pvector::unitVector(e) * (t / 2) + unitVectRight() * ((k - 1) * o);
  radius *= k;
  refreshAngles(*this);
  changed();
}

void cirArc::moveEnd(whichEnd e, const location& p) {
  // Measured before the move, because the chord may turn as well as stretch; the centre is then
  // set anew from the middle of the new chord.
  const double o = pvector::DistToLoc(center);
  const double L0 = length;
  line::moveEnd(e, p);
  if (!(L0 > 0.0) || !(length > 0.0)) return;
  const double k = length / L0;
  center = locAlong(length / 2, startEnd) + unitVectRight() * (k * o);
  radius *= k;
  if (angle == 0) startCode = 0;
  // The swept angle stays; the ends' angles follow the turned chord.
  refreshAngles(*this);
}

// Centre and radius stay, so p is expected on the arc's circle. The chord keeps its angle code
// only if p is on its present line.
void cirArc::aMoveEnd(whichEnd e, const location& p) {
  location a = getLoc(startEnd), b = getLoc(endEnd);
  (e == startEnd ? a : b) = p;
  const bool onLine = std::fabs(pvector::DistToLoc(p)) < 0.0001;
  static_cast<pvector&>(*this) = pvector(a, b, onLine ? angle : 0);
  // The end slid along the arc's own circle: the sweep is what the ends now span.
  refreshAngles(*this);
  changed();
}

// Moving and uniform scaling keep the directions from the centre, so here and in resize the angles
// need no refresh.
void cirArc::move(const vector& v) {
  location::operator+=(v);
  center += v;
  changed();
}

void cirArc::resize(const location& c, double f) {
  lResize(c, f);
  center.lResize(c, f);
  length *= f;
  radius *= f;
  changed();
}

// The centre stays and each end moves along its own ray from it, so the angles hold. For an owned
// arc the sign of d follows outSide, not the arc's own side.
void cirArc::concentric(double d) {
  if (owner && outSide != side) d = -d;
  const double r = radius;
  if (!(r > 0.0)) return;
  const double o = pvector::DistToLoc(center);
  const double L = length;
  // The chord shifts until its distance from the centre has grown like the radius, then its start
  // backs up by half the added length. Radius 5, chord 8, centre 3 off and d = 5: shift 3, new
  // length 16, start back by 4.
  location::operator+=(unitVectLeft() * ((r + d) * o / r - o));
  const double nl = L / r * (r + d);
  location::operator+=(vector(vector::x, vector::y, 1.0, angle) * ((L - nl) / 2));
  length = nl;
  radius = r + d;
  changed();
}

void cirArc::rotate(const transform& t) {
  rotatePvector(*this, t);
  center = t * center;
  startCode = 0;
  refreshAngles(*this);
  changed();
}

// setup works out angles and start code again from chord and centre. The copy is also entered in
// the current picture, if there is one; null means that no memory was left.
cadObjectC* cirArc::makeCopy() {
  cirArc* a = cHeapNew(new (std::nothrow) cirArc(), 21);
  if (!a) return nullptr;
  a->setup(getPvect(), center, side ? rightSide : leftSide, startCode != 0);
  a->copyLook(*this);
  if (picture* pic = cadPicture()) pic->addA(a);
  return a;
}

// Reports through end what loc is near: an end itself, 2 for the body of the arc, 3 for beyond an
// end. The result is the distance from the circle, positive outside it, except that beyond an end
// the larger of that and the distance past the end counts.
double cirArc::DistToLoc(const location& loc, whichEnd& end, line** part) {
  if (part) *part = nullptr;
  const double s = picture::gSnapDist;
  const double g = side == 1 ? 1.0 : -1.0;
  const pvector split(center, unitVectRight());
  double a;
  if (split.DistToLoc(loc) <= 0.0) {
    end = endEnd;
    a = pvector(center, getLoc(endEnd), 0).DistToLoc(loc);
  } else {
    end = startEnd;
    a = -pvector(center, getLoc(startEnd), 0).DistToLoc(loc);
  }
  // t is how far loc lies inside the line from the centre through the nearer end, positive on the
  // arc's side for either value of side.
  const double t = a * g;
  const double rr = loc.DistToLoc(center) - radius;
  if (std::fabs(t) < s && std::fabs(rr) < s) return rr;
  if (t > 0) {
    end = static_cast<whichEnd>(2);
    return rr;
  }
  end = static_cast<whichEnd>(3);
  return std::fabs(t) < std::fabs(rr) ? rr : std::fabs(t);
}

void cirArc::snapLocation(location& loc, whichEnd e, int type) {
  switch (type) {
    case 1:
      if (e == startEnd || e == endEnd) {
        loc = getLoc(e);
        return;
      }
      [[fallthrough]];
    case 6:
      // Goes to the full circle, so the point may end up outside the sweep.
      loc = onCircle(center, radius, loc);
      return;
    case 5:
      line::snapLocation(loc, e, 5);
      return;
    case 7:
      loc = middle();
      return;
    default:
      return;
  }
}

// The direction points out of the arc at both ends. A start code takes precedence over the one
// computed from the centre.
vector cirArc::vgetVect(whichEnd e) const {
  if (startCode != 0) return vector(endAngle(e));
  vector v = e == startEnd ? (getLoc(startEnd) - center).unitVectLeft() : (getLoc(endEnd) - center).unitVectRight();
  v = unitOf(v);
  return side == 1 ? -v : v;
}

int cirArc::endAngle(whichEnd e) const {
  if (e == startEnd) return startCode;
  // An arc is symmetric about the perpendicular of its chord, so the far end's code is the start's
  // mirrored in it.
  return angleX::reflect(perpen(), startCode);
}

int cirArc::reverse() {
  // Must be read before the chord turns round, since endAngle depends on the chord and the old
  // code. Swapping side and angles together keeps the sweep counter-clockwise.
  const int16 newStart = static_cast<int16>(startCode ? endAngle(endEnd) : 0);
  line::reverse();
  side = static_cast<int16>(1 - side);
  std::swap(angles[0], angles[1]);
  startCode = newStart;
  return 1;
}

double cirArc::getRadius(whichEnd) const { return radius; }

location cirArc::getCenter(whichEnd) const { return location(center.x, center.y); }

void cirArc::putImage(plat::ByteWriter& w, std::size_t off) const {
  line::putImage(w, off);
  center.putImage(w, off + centerOffset);
  w.putF64(off + radiusOffset, radius);
  w.putF64(off + anglesOffset, angles[0]);
  w.putF64(off + anglesOffset + 8, angles[1]);
  w.putI16(off + sideOffset, side);
  w.putI16(off + startCodeOffset, startCode);
}

bool cirArc::getImage(plat::ByteReader& r, std::size_t off) {
  double rad, a0, a1;
  int16 sd, sc;
  location c;
  // Values go through locals, so the arc's own fields change only when all were read and are
  // finite.
  if (!(line::getImage(r, off) && c.getImage(r, off + centerOffset) && r.getF64(off + radiusOffset, rad) &&
        r.getF64(off + anglesOffset, a0) && r.getF64(off + anglesOffset + 8, a1) && r.getI16(off + sideOffset, sd) &&
        r.getI16(off + startCodeOffset, sc)))
    return false;
  if (!allFinite({c.x, c.y, rad, a0, a1})) return false;
  // side is used as an index into angles, so any nonzero value becomes 1.
  center = c, radius = rad, angles[0] = a0, angles[1] = a1, side = sd ? 1 : 0, startCode = sc;
  return true;
}

// --- double arc ---

arcc::arcc(const pvector& start, const pvector& end) : line(start), endVect(end) {}

arcc& arcc::operator=(const arcc& o) {
  // The list slot and the polyline link belong to the figure itself, not to its shape.
  static_cast<pvector&>(*this) = static_cast<const pvector&>(o);
  copyLook(o);
  outSide = o.outSide;
  reversed = o.reversed;
  centers[0] = o.centers[0], centers[1] = o.centers[1];
  joint = o.joint;
  radii[0] = o.radii[0], radii[1] = o.radii[1];
  endVect = o.endVect;
  return *this;
}

int16 arcc::which() const { return cc::arcc; }

// The base vector is the start's tangent, not the chord, so the far end has to come from endVect.
location arcc::vgetLoc(whichEnd e) const {
  if (e == startEnd) return location(location::x, location::y);
  return location(endVect.location::x, endVect.location::y);
}

void arcc::draw(HDC hdc) {
  cadDrawArc(hdc, centers[0], radii[0], vgetLoc(startEnd), joint);
  cadDrawArc(hdc, centers[1], radii[1], joint, vgetLoc(endEnd));
}

void arcc::setDevRect(tagFRECT& r) {
  devTrans* view = cadView();
  if (!view) return;
  tagFRECT b;
  view->aSetRect2(r, vgetLoc(startEnd), joint, centers[0], radii[0]);
  view->aSetRect2(b, joint, vgetLoc(endEnd), centers[1], radii[1]);
  FmergeRect(r, b);
}

void arcc::setRect(RECT& r) { cadRectOf(*this, r); }

void arcc::move(const vector& v) {
  location::operator+=(v);
  static_cast<location&>(endVect) += v;
  centers[0] += v, centers[1] += v;
  joint += v;
  changed();
}

void arcc::resize(const location& c, double f) {
  lResize(c, f);
  endVect.lResize(c, f);
  centers[0].lResize(c, f), centers[1].lResize(c, f);
  joint.lResize(c, f);
  length *= f;
  endVect.length *= f;
  radii[0] *= f, radii[1] *= f;
  changed();
}

// Both arcs grow by d about their centres. The joint is on one line with the two centres, so one
// shift along the ray from the first suits both.
void arcc::concentric(double d) {
  location::operator+=(unitVectRight() * d);
  static_cast<location&>(endVect) += endVect.unitVectLeft() * d;
  const vector toJ = joint - centers[0];
  if (toJ.length > 0.0) joint += vector(toJ.x, toJ.y, d, 0);
  radii[0] += d, radii[1] += d;
  changed();
}

void arcc::rotate(const transform& t) {
  rotatePvector(*this, t);
  rotatePvector(endVect, t);
  centers[0] = t * centers[0], centers[1] = t * centers[1];
  joint = t * joint;
  changed();
}

cadObjectC* arcc::makeCopy() {
  // Unlike the single arc's copy, this one is not entered in a picture here.
  arcc* a = cHeapNew(new (std::nothrow) arcc(getPvectOfStart(), endVect), 14);
  if (!a) return nullptr;
  a->joint = joint;
  a->radii[0] = radii[0], a->radii[1] = radii[1];
  a->centers[0] = centers[0], a->centers[1] = centers[1];
  a->reversed = reversed;
  a->copyLook(*this);
  return a;
}

double arcc::DistToLoc(const location& loc, whichEnd& end, line** part) {
  if (part) *part = nullptr;
  const double s = picture::gSnapDist;
  const pvector cj(centers[0], joint, 0);
  // The line from the first centre through the joint divides the points between the two arcs; its
  // left side and the line itself belong to the second.
  const bool second = cj.DistToLoc(loc) <= 0.0;
  end = second ? endEnd : startEnd;
  const pvector& pv = second ? endVect : static_cast<const pvector&>(*this);
  const location& c = centers[second ? 1 : 0];
  // Both tangents point into the curve, so a value of zero or less means that loc lies behind that
  // end.
  const double a = pv.distAlong(startEnd, loc);
  const double rr = loc.DistToLoc(c) - radii[second ? 1 : 0];
  if (std::fabs(a) < s && std::fabs(rr) < s) return rr;
  if (a <= 0) {
    end = static_cast<whichEnd>(3);
    return std::fabs(a) < std::fabs(rr) ? rr : std::fabs(a);
  }
  end = static_cast<whichEnd>(2);
  return rr;
}

void arcc::snapLocation(location& loc, whichEnd e, int type) {
  if (type == 1) type = e > 1 ? 6 : 5;
  switch (type) {
    case 5:
      line::snapLocation(loc, e, 5);
      return;
    case 6: {
      const bool second = pvector(centers[0], joint, 0).DistToLoc(loc) <= 0.0;
      loc = onCircle(centers[second ? 1 : 0], radii[second ? 1 : 0], loc);
      return;
    }
    case 7:
      loc = joint;
      return;
    default:
      return;
  }
}

vector arcc::vgetVect(whichEnd e) const {
  if (e == startEnd) return static_cast<const vector&>(*this);
  return static_cast<const vector&>(endVect);
}

int arcc::endAngle(whichEnd e) const { return e == startEnd ? angle : endVect.angle; }

pvector arcc::getPvect() const { return pvector(vgetLoc(startEnd), vgetLoc(endEnd), 0); }

pvector arcc::getPvectOfStart() const { return static_cast<const pvector&>(*this); }

// The tangents stay as they are and arcSet fits new arcs between them; it may also exchange the
// two ends.
void arcc::moveEnd(whichEnd e, const location& p) {
  if (e == startEnd) {
    location::x = p.x, location::y = p.y;
  } else {
    endVect.location::x = p.x, endVect.location::y = p.y;
  }
  arcSet();
  changed();
}

// Only the flag turns; the geometry keeps its order, which drawing relies on.
int arcc::reverse() {
  reversed = static_cast<BYTE>(reversed ? 0 : 1);
  changed();
  return 0;
}

double arcc::getRadius(whichEnd e) const { return radii[e == startEnd ? 0 : 1]; }

location arcc::getCenter(whichEnd e) const { return centers[e == startEnd ? 0 : 1]; }

void arcc::aMoveEnd(whichEnd e, const location& p) {
  if (e == startEnd) {
    const vector n = unitOf((p - centers[0]).unitVectLeft());
    static_cast<pvector&>(*this) = pvector(p, n);
  } else {
    // The centres stay, and the tangent is turned to fit the circle at p. At the far end it is
    // negated to point back into the curve.
    const vector n = unitOf((p - centers[1]).unitVectLeft());
    endVect = pvector(p, -n);
  }
  changed();
}

// Fits two arcs that touch at a joint where their common tangent is parallel to the chord. Returns
// 0 with joint, centres and radii untouched if there is no solution, though the ends may have been
// exchanged by then.
int arcc::arcSet() {
  location S = vgetLoc(startEnd), E = vgetLoc(endEnd);
  vector V = unitOf(*this), W = unitOf(endVect);
  vector C = E - S;
  const double L = C.length;
  if (!(L > 0.0)) return 0;
  double s1 = -C.sinewith(V), s2 = -C.sinewith(W);
  // The curve has to bulge to the right of the chord to run counter-clockwise; a start tangent on
  // the left is cured by exchanging the ends.
  if (s1 < 0) {
    const pvector start = static_cast<const pvector&>(*this);
    static_cast<pvector&>(*this) = endVect;
    endVect = start;
    std::swap(S, E);
    std::swap(V, W);
    C = -C;
    // The ends changed places: in a chain the arc now runs against it, and points follow their ends.
    reversed = static_cast<BYTE>(reversed ? 0 : 1);
    swapPointEnds();
    const double n1 = -s2, n2 = -s1;
    s1 = n1, s2 = n2;
  }
  // Rejects tangents along the chord or on opposite sides of it, and keeps the divisions below
  // from zero.
  if (s1 < 0.001 || s2 < 0.001) return 0;
  const double k1 = C.coswith(V) / s1, k2 = C.coswith(W) / s2;
  // f is the joint's height over the chord. With chord (0,0) to (8,0), start tangent (0,-1) and
  // end tangent (-0.8,-0.6), the sines are 1 and 0.6, k2 is -1.33 and f = 8 / 4 = 2: joint (2,-2),
  // radii 2 and 10.
  const double f = L / (1 / s1 + 1 / s2 + k1 - k2);
  const double d = f / s1;
  const location J = S + V * d + unitOf(C) * d;
  int p1, p2;
  // Both centres are put on the normal of the chord through the joint, which makes the arcs meet
  // without a kink.
  const pvector jLine(J, unitOf(C).unitVectLeft());
  const location c1 = pvector(S, V.unitVectLeft()).cross(jLine, p1);
  const location c2 = pvector(E, W.unitVectLeft()).cross(jLine, p2);
  if (p1 || p2) return 0;
  joint = J;
  centers[0] = c1, centers[1] = c2;
  radii[0] = J.DistToLoc(c1), radii[1] = J.DistToLoc(c2);
  return 1;
}

// Box of an arc to the right of a to b: the ends, widened to the circle's extreme where the centre
// lies strictly between them on the other axis. For (0,0) to (10,0), centre (5,0) and radius 5,
// the low y becomes -5.
void arcc::setRectLog(double* lo, double* hi, const location& a, const location& b, const location& c, double r) {
  lo[0] = std::min(a.x, b.x), lo[1] = std::min(a.y, b.y);
  hi[0] = std::max(a.x, b.x), hi[1] = std::max(a.y, b.y);
  const vector rn = (b - a).unitVectRight();
  auto between = [](double v, double p, double q) { return (v > p && v < q) || (v > q && v < p); };
  if (between(c.x, a.x, b.x)) {
    if (rn.y * rn.length < 0) lo[1] = c.y - r;
    else hi[1] = c.y + r;
  }
  if (between(c.y, a.y, b.y)) {
    if (rn.x * rn.length < 0) lo[0] = c.x - r;
    else hi[0] = c.x + r;
  }
}

void arcc::putImage(plat::ByteWriter& w, std::size_t off) const {
  line::putImage(w, off);
  centers[0].putImage(w, off + centersOffset);
  centers[1].putImage(w, off + centersOffset + location::imageSize);
  joint.putImage(w, off + jointOffset);
  w.putF64(off + radiiOffset, radii[0]);
  w.putF64(off + radiiOffset + 8, radii[1]);
  endVect.putImage(w, off + endVectOffset);
}

bool arcc::getImage(plat::ByteReader& r, std::size_t off) {
  location c0, c1, j;
  double r0, r1;
  pvector ev;
  if (!(line::getImage(r, off) && c0.getImage(r, off + centersOffset) &&
        c1.getImage(r, off + centersOffset + location::imageSize) && j.getImage(r, off + jointOffset) &&
        r.getF64(off + radiiOffset, r0) && r.getF64(off + radiiOffset + 8, r1) && ev.getImage(r, off + endVectOffset)))
    return false;
  if (!allFinite({c0.x, c0.y, c1.x, c1.y, j.x, j.y, r0, r1, ev.location::x, ev.location::y, ev.vector::x,
                  ev.vector::y, ev.length}))
    return false;
  centers[0] = c0, centers[1] = c1, joint = j, radii[0] = r0, radii[1] = r1, endVect = ev;
  return true;
}
