/*
 * Gives three closed figures their drawing, editing, hit testing, snapping, copying and storage,
 * all worked out from an axis and the height across it. A circle must keep height equal to length;
 * an oval also carries two radii and one joint between its arcs, and finds the other three joints
 * by reflection. So a change of axis or height has to be followed by a matching change of these
 * derived values. Perpendicular offsets from the axis are negative on its left, where side 0 lies;
 * side 1 is on the right, 2 at the start and 3 at the end.
 */
#include "CADN/box.h"

#include <cmath>
#include <new>

#include "CADN/arcs.h"
#include "CADN/picture.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

// --- box ---

box::box(const pvector& axis) : cadObjectC(axis), height(axis.length) {}

box::box(const pvector& axis, double h) : cadObjectC(axis), height(h) {}

int16 box::which() const { return cc::box; }

location box::cornerA() const { return location(location::x, location::y) + unitVectLeft() * (height / 2); }

void box::draw(HDC hdc) {
  cadDrawBox(hdc, getLoc(startEnd), getLoc(endEnd), height, cornerRadius, fillPattern, fillColor);
}

void box::setDevRect(tagFRECT& r) {
  // With no current view there is no device scale, and r keeps whatever the caller put in it.
  if (devTrans* view = cadView()) view->bSetRect2(r, getLoc(startEnd), getLoc(endEnd), cornerA());
}

void box::setRect(RECT& r) { cadRectOf(*this, r); }

void box::move(const vector& v) {
  location::operator+=(v);
  changed();
}

void box::resize(const location& c, double f) {
  lResize(c, f);
  length *= f;
  height *= f;
  // The value -1 marks square corners and must survive scaling, so just a positive radius is
  // multiplied.
  if (cornerRadius > 0) cornerRadius *= f;
  changed();
}

// Moves the outline outwards by d on all four sides. The start goes back by d and both sizes grow
// by 2d, which keeps the centre in place: a 10 by 4 box with d = 1 becomes 12 by 6. A negative d
// shrinks it.
void box::concentric(double d) {
  location::operator-=(unitVector() * d);
  length += 2 * d;
  height += 2 * d;
  if (cornerRadius > 0) cornerRadius += d;
  changed();
}

void box::rotate(const transform& t) {
  rotatePvector(*this, t);
  changed();
}

cadObjectC* box::makeCopy() {
  box* b = cHeapNew(new (std::nothrow) box(static_cast<const pvector&>(*this), height), 22);
  if (!b) return nullptr;
  b->copyLook(*this);
  b->cornerRadius = cornerRadius;
  return b;
}

// Returns a signed distance, negative inside, and the side it belongs to. The larger of the two
// excesses wins, so inside it picks the nearest side: in a 10 by 4 box, a point 8 along and 1
// right of the axis gives dA = -1 and dB = -2, hence side 1. Beyond a corner the result is the
// larger excess, not the straight distance to the corner.
double box::DistToLoc(const location& loc, whichEnd& end, line** part) {
  if (part) *part = nullptr;
  const double p = pvector::DistToLoc(loc);
  const double dA = std::fabs(p) - height / 2;
  const double a = distAlong(startEnd, loc) - length / 2;
  const double dB = std::fabs(a) - length / 2;
  if (dA > dB) {
    end = p < 0 ? startEnd : endEnd;
    return dA;
  }
  end = static_cast<whichEnd>(a < 0 ? 2 : 3);
  return dB;
}

void box::snapLocation(location& loc, whichEnd i, int type) {
  const pvector sd = getSide(i);
  const double a = sd.distAlong(startEnd, loc), l = sd.length;
  // Type 1 is resolved here: a corner (5) when the point projects within gSnapDist of an end of
  // the side or past it, otherwise the foot on the side (6). Type 7 is the middle, and other types
  // leave loc alone.
  if (type == 1) type = (a < picture::gSnapDist || l - a < picture::gSnapDist) ? 5 : 6;
  switch (type) {
    case 5:
      loc = sd.getLoc(a < l / 2 ? startEnd : endEnd);
      return;
    case 6:
      loc = sd.locAlong(a, startEnd);
      return;
    case 7:
      loc = sd.locAlong(l / 2, startEnd);
      return;
    default:
      return;
  }
}

// The sides share one direction of travel: 0 runs from A to the far end, 3 crosses there, 1 comes
// back and 2 returns to A. The order round the outline is therefore 0, 3, 1, 2.
pvector box::getSide(int i) const {
  const vector r = unitVectLeft() * (height / 2);
  const vector along(vector::x, vector::y, length, angle);
  const location S(location::x, location::y), E = getLoc(endEnd);
  switch (i) {
    case 0:
      return pvector(S + r, along);
    case 1:
      return pvector(E - r, -along);
    case 2:
      return pvector(S - r, unitVectLeft() * height);
    default:
      return pvector(E + r, unitVectRight() * height);
  }
}

// Sets the size measured at side e to x while the opposite side stays put. For sides 0 and 1 the
// axis shifts by half the growth: taking side 0 from height 4 to 6 moves the axis 1 to the left,
// so the right side keeps its place.
void box::reshape(whichEnd e, double x) {
  const double h = height;
  switch (static_cast<int>(e)) {
    case 0:
      height = x;
      location::operator+=(unitVectRight() * (-(x - h) / 2));
      break;
    case 1:
      height = x;
      location::operator+=(unitVectRight() * ((x - h) / 2));
      break;
    case 2:
      extendEnd(startEnd, x - length);
      break;
    case 3:
      extendEnd(endEnd, x - length);
      break;
    default:
      return;
  }
  changed();
}

int box::numEdges() const { return 4; }

int box::isClosed() const { return 1; }

void box::putImage(plat::ByteWriter& w, std::size_t off) const {
  cadObjectC::putImage(w, off);
  w.putF64(off + heightOffset, height);
  w.putF64(off + cornerRadiusOffset, cornerRadius);
  w.putI16(off + boxFlagsOffset, boxFlags);
  w.putU8(off + fillPatternOffset, fillPattern);
  w.putU8(off + fillColorOffset, fillColor);
}

bool box::getImage(plat::ByteReader& r, std::size_t off) {
  double h, cr;
  int16 bf;
  uint8_t fp, fc;
  if (!(cadObjectC::getImage(r, off) && r.getF64(off + heightOffset, h) && r.getF64(off + cornerRadiusOffset, cr) &&
        r.getI16(off + boxFlagsOffset, bf) && r.getU8(off + fillPatternOffset, fp) &&
        r.getU8(off + fillColorOffset, fc)))
    return false;
  // Values go through locals and are stored after every read and this check have passed, so a bad
  // image leaves the fields below unchanged.
  if (!allFinite({h, cr})) return false;
  height = h, cornerRadius = cr, boxFlags = bf, fillPattern = fp, fillColor = fc;
  return true;
}

// --- circle ---

circle::circle(const pvector& diameter) : box(diameter) {}

int16 circle::which() const { return cc::circle; }

void circle::draw(HDC hdc) { cadDrawCircle(hdc, centre(), height / 2, fillPattern, fillColor); }

void circle::resize(const location& c, double f) {
  lResize(c, f);
  length *= f;
  height *= f;
  changed();
}

cadObjectC* circle::makeCopy() {
  circle* c = cHeapNew(new (std::nothrow) circle(static_cast<const pvector&>(*this)), 24);
  if (c) c->copyLook(*this);
  return c;
}

// Negative inside the circle. The end argument is not set, since a circle has no sides to tell
// apart.
double circle::DistToLoc(const location& loc, whichEnd&, line** part) {
  if (part) *part = nullptr;
  return loc.DistToLoc(centre()) - length / 2;
}

void circle::snapLocation(location& loc, whichEnd, int type) {
  const location m = centre();
  if (type == 7) {
    loc = m;
    return;
  }
  if (type == 5) {
    // The candidates are the two axis ends and the two points square to them. The larger offset
    // from the centre decides: 3 along and 1 across picks the end of the axis.
    const double a = distAlong(startEnd, loc) - length / 2;
    const double p = pvector::DistToLoc(loc);
    if (std::fabs(p) < std::fabs(a)) {
      loc = getLoc(a < 0 ? startEnd : endEnd);
    } else {
      loc = m + unitVectLeft() * (p < 0 ? length / 2 : -length / 2);
    }
    return;
  }
  loc = onCircle(m, height / 2, loc);
}

// The box step changes one size; the other must then follow, because drawing uses height and hit
// testing uses length. After a change of height, both axis ends move by half the difference, which
// leaves the centre where the box step put it.
void circle::reshape(whichEnd e, double x) {
  box::reshape(e, x);
  if (e == 2 || e == 3) {
    height = length;
  } else {
    const double g = (height - length) / 2;
    extendEnd(startEnd, g);
    extendEnd(endEnd, g);
  }
}

// --- oval ---

oval::oval(const pvector& axis) : box(axis) {
  const double r = axis.length / 2;
  endRadius = sideRadius = r;
  // The factors are 1 - cos 45 and sin 45 degrees, so the joint lies on the circle, midway between
  // the start and the left side's middle. For length 10 it is 1.46 along and 3.54 to the left.
  joint = location(location::x, location::y) + unitVector() * (r * 0.292893219) + unitVectLeft() * (r * 0.707106781);
}

oval::oval(const pvector& axis, double h) : box(axis, h) { ovalSet(); }

int16 oval::which() const { return cc::oval; }

// Finds the radii and the joint by fitting a double arc to one quarter, from the middle of the
// left side to the axis start. Symmetry supplies the rest. If the fit fails, the previous radii
// and joint stay.
void oval::ovalSet() {
  const location S(location::x, location::y);
  const vector u = unitVector(), n = unitVectLeft();
  const location P = S + n * (height / 2) + u * (length / 2);
  arcc quarter;  // a helper only: it never enters a drawing
  static_cast<pvector&>(quarter) = pvector(P, -u * (length / 2));
  quarter.endVect = pvector(S, n * (height / 2));
  if (!quarter.arcSet()) return;
  sideRadius = quarter.radii[0];
  endRadius = quarter.radii[1];
  joint = quarter.joint;
}

void oval::draw(HDC hdc) {
  const location S(location::x, location::y);
  const location M = centre();
  const vector u = unitVector();
  const location C1 = S + u * endRadius;
  const location J = joint;
  // Jp mirrors J across the axis, while M.reflect turns a point half way round the centre.
  // Together they give all four joints, and the arcs below meet at them.
  const location Jp = static_cast<const pvector&>(*this).reflect(J);
  const location Q = M + unitVectRight() * (height / 2 - sideRadius);
  cadDrawArc(hdc, C1, endRadius, J, Jp);
  cadDrawArc(hdc, M.reflect(C1), endRadius, M.reflect(J), M.reflect(Jp));
  cadDrawArc(hdc, Q, sideRadius, Jp, M.reflect(J));
  cadDrawArc(hdc, M.reflect(Q), sideRadius, M.reflect(Jp), J);
}

void oval::move(const vector& v) {
  box::move(v);
  // The joint is an absolute position, not an offset from the axis, so it has to travel too.
  joint += v;
}

void oval::resize(const location& c, double f) {
  box::resize(c, f);
  joint.lResize(c, f);
  endRadius *= f;
  sideRadius *= f;
}

void oval::concentric(double d) {
  // This centre must be taken before the box step moves the start. It stays fixed afterwards, as
  // the start goes back by d and endRadius grows by d.
  const location C1 = location(location::x, location::y) + unitVector() * endRadius;
  const vector away = joint - C1;
  // Pushes the joint straight out from the arc centre by d; a zero vector has no direction to
  // follow.
  if (away.length > 0.0) joint += vector(away.x, away.y, d, 0);
  box::concentric(d);
  endRadius += d;
  sideRadius += d;
}

void oval::rotate(const transform& t) {
  box::rotate(t);
  joint = t * joint;
}

cadObjectC* oval::makeCopy() {
  oval* o = cHeapNew(new (std::nothrow) oval(static_cast<const pvector&>(*this), height), 23);
  if (!o) return nullptr;
  // The constructor has already fitted an oval, but the source's own radii and joint replace that
  // result, since an offset oval need not match a fresh fit.
  o->joint = joint;
  o->endRadius = endRadius;
  o->sideRadius = sideRadius;
  o->copyLook(*this);
  return o;
}

double oval::DistToLoc(const location& loc, whichEnd& end, line** part) {
  if (part) *part = nullptr;
  // The joint's position along the axis splits the figure into two end bands and a middle band,
  // and the band selects the arc to measure against.
  const double aJ = distAlong(startEnd, joint);
  const double a = distAlong(startEnd, loc);
  const double p = pvector::DistToLoc(loc);
  const location M = centre();
  location c;
  double r;
  if (a < aJ) {
    c = location(location::x, location::y) + unitVector() * endRadius, r = endRadius;
    end = static_cast<whichEnd>(2);
  } else if (a > length - aJ) {
    c = getLoc(endEnd) - unitVector() * endRadius, r = endRadius;
    end = static_cast<whichEnd>(3);
  } else {
    // The centre lies across the axis when sideRadius exceeds half the height: with height 6 and
    // radius 8, the left arc's centre is 5 to the right.
    const vector off = unitVectLeft() * (height / 2 - sideRadius);
    if (p <= 0) c = M + off, end = startEnd;
    else c = M - off, end = endEnd;
    r = sideRadius;
  }
  double d = loc.DistToLoc(c) - r;
  if (end == startEnd || end == endEnd) {
    // Nearer the axis than the joints, the point is reported at least g deep. With the joint 4
    // from the axis and the point 1 from it, g is 3, so a distance of -2 becomes -3.
    const double g = std::fabs(pvector::DistToLoc(joint)) - std::fabs(p);
    if (g > 0 && std::fabs(d) < g) d = -g;
  }
  return d;
}

void oval::snapLocation(location& loc, whichEnd, int type) {
  const location M = centre();
  const double a = distAlong(startEnd, loc);
  const double p = pvector::DistToLoc(loc);
  if (type == 7) {
    loc = M;
    return;
  }
  if (type == 5) {
    const location axisEnd = getLoc(a - length / 2 <= 0 ? startEnd : endEnd);
    const location sidePt = M + unitVectRight() * (height / 2 * (p <= 0 ? -1.0 : 1.0));
    loc = axisEnd.DistToLoc(loc) < sidePt.DistToLoc(loc) ? axisEnd : sidePt;
    return;
  }
  const pvector toJ(M, joint, 0);
  const pvector toJp(M, static_cast<const pvector&>(*this).reflect(joint), 0);
  const double sJ = toJ.DistToLoc(loc), sJp = toJp.DistToLoc(loc);
  const double fromEnd = length / 2 - std::fabs(length / 2 - a);
  // Opposite signs place the point in a wedge facing an axis end. It must also lie within
  // endRadius of that end, measured along the axis: with length 10 and endRadius 2, 9 along takes
  // the end arc but 6 along takes a side arc.
  if (((sJ < 0) != (sJp < 0)) && fromEnd < endRadius) {
    const location S(location::x, location::y);
    const location c = sJ < 0 ? S + unitVector() * endRadius : getLoc(endEnd) - unitVector() * endRadius;
    loc = onCircle(c, endRadius, loc);
    return;
  }
  const vector off = unitVectLeft() * (height / 2 - sideRadius);
  loc = onCircle(p <= 0 ? M + off : M - off, sideRadius, loc);
}

void oval::reshape(whichEnd e, double x) {
  box::reshape(e, x);
  ovalSet();
}

void oval::putImage(plat::ByteWriter& w, std::size_t off) const {
  box::putImage(w, off);
  w.putF64(off + endRadiusOffset, endRadius);
  w.putF64(off + sideRadiusOffset, sideRadius);
  joint.putImage(w, off + jointOffset);
}

bool oval::getImage(plat::ByteReader& r, std::size_t off) {
  double er, sr;
  location j;
  if (!(box::getImage(r, off) && r.getF64(off + endRadiusOffset, er) && r.getF64(off + sideRadiusOffset, sr) &&
        j.getImage(r, off + jointOffset)))
    return false;
  // The oval's fields follow the box's 72 bytes and are also stored after all checks pass.
  if (!allFinite({er, sr, j.x, j.y})) return false;
  endRadius = er, sideRadius = sr, joint = j;
  return true;
}
