// A cabinet's neighbourhood: the free room between a box and the walls around it, the nearest
// cabinet facing each side of a cabinet or a wall, inside-corner partners, and the area to
// repaint when a cabinet changes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/drawprim.h"
#include "plan/curvewall.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

// The distance that stands for nothing met. Searches start from it and keep whatever is smaller,
// so a real limit has to stay below it; cabMove starts its own distances from the same number.
constexpr double kNone = 32766.0;

// How far the line may move toward its left (0) and right (1) before its swept band meets the
// reference line of a plan wall, and which wall that is. Invisible walls and beams stand in the
// way of nothing here.
void lineLimits(const pvector& line, double lim[2], wall* blk[2]) {
  lim[0] = lim[1] = kNone;
  blk[0] = blk[1] = nullptr;
  plan* p = currentPlan();
  // Without a plan or with a line of no length, both limits stay at kNone and both walls null,
  // which callers read as free room.
  if (!p || !(line.length > 0)) return;
  const double L = line.length;
  for (pnode* n = p->wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    if (w->wallFlags & (wfInvisible | wfBeam)) continue;
    // A curved wall counts by the stretches of its curve.
    std::vector<location> pts;
    if (w->which() == cc::curveWall)
      pts = static_cast<curveWall*>(w)->facePoints(0);
    else
      pts = {w->getLoc(startEnd), w->getLoc(endEnd)};
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const location P = pts[i], Q = pts[i + 1];
      double a0 = line.distAlong(startEnd, P), a1 = line.distAlong(startEnd, Q);
      double s0 = line.DistToLoc(P), s1 = line.DistToLoc(Q);
      // The wall piece is skipped when it lies wholly before the line's start or beyond its end,
      // because the band swept by a sideways move cannot meet it. After this test an end that
      // needs clipping has its other end elsewhere along the line, so clip does not divide by
      // zero.
      if ((a0 < 0 && a1 < 0) || (a0 > L && a1 > L) || (a0 == a1 && (a0 < 0 || a0 > L))) continue;
      // Clip the wall to the band swept by the line.
      auto clip = [&](double& a, double& s, double ao, double so) {
        if (a < 0 || a > L) {
          // With L = 24, an end at a = -12, s = 4 and the other at a = 12, s = 8 give t = 0.5, so
          // the clipped end becomes a = 0, s = 6.
          const double edge = a < 0 ? 0 : L;
          const double t = (edge - a) / (ao - a);
          s = s + (so - s) * t;
          a = edge;
        }
      };
      // The first end is kept as it was before clipping, so the second clip also interpolates over
      // the whole wall piece.
      const double A0 = a0, S0 = s0;
      clip(a0, s0, a1, s1);
      clip(a1, s1, A0, S0);
      double d[2];
      // Positive distances lie to the right of the line. A wall lying exactly on the line takes
      // this branch, so it stops the right side at 0 and leaves the left side free.
      if (s0 >= 0 && s1 >= 0) {
        d[1] = std::min(s0, s1);
        d[0] = kNone;
      } else if (s0 <= 0 && s1 <= 0) {
        d[0] = std::min(-s0, -s1);
        d[1] = kNone;
      } else {
        // A wall that crosses the line is one the box already overlaps (a side wall at a corner):
        // as for a wall moved sideways, it stops neither side.
        continue;
      }
      // The strict comparison keeps the wall found first when two are equally near.
      for (int k = 0; k < 2; ++k)
        if (d[k] < lim[k]) {
          lim[k] = d[k];
          blk[k] = w;
        }
    }
  }
}

// The line's limits less the half thickness of the wall met, seen along the line's normal.
void faceLimits(const pvector& line, double out[2], wall* walls[2]) {
  lineLimits(line, out, walls);
  for (int j = 0; j < 2; ++j) {
    wall* w = walls[j];
    if (!w) continue;
    // The sign of the cosine tells whether wall and line run the same way, and so which wall face
    // looks at the line. A wall on the left (j = 0) running the same way shows its right face, 1;
    // running the other way it shows face 0.
    const double c = line.unitVector().coswith(w->unitVector());
    const int face = c <= 0 ? j : 1 - j;
    const double h = w->halfthick(face);
    // The nearest piece of a curve may have a direction of its own, so the half thickness comes
    // off whole, without the slope correction used for straight walls.
    if (w->which() == cc::curveWall) {
      out[j] -= h;
      continue;
    }
    const int a = line.getAngle(), b = w->getAngle();
    const bool rightAngles = a && b && std::fabs(vector(a).coswith(vector(b))) < 1e-9;
    // A line all but at right angles to the wall meets its end, not a face.
    if (rightAngles || std::fabs(c) < 0.01) continue;
    // On a slanted wall the half thickness measured along the line's normal grows by 1 / cos: with
    // h = 3 and a cosine of 0.5, 6 comes off. The test above also keeps this divisor away from
    // zero.
    out[j] -= h / std::fabs(c);
  }
}

// Heights that just meet do not overlap: a cabinet whose top is 864 and one whose bottom is 864
// can share the same floor space.
bool heightsOverlap(const cabinet* a, const cabinet* b) {
  return !(a->topHeight <= b->bottomHeight || b->topHeight <= a->bottomHeight);
}

// Sides are numbered in opposing pairs, 0 with 1 and 2 with 3, so flipping the lowest bit gives
// the other one of the pair.
int opposite(int s) { return s ^ 1; }

// The two lines of a box that meet side s at its start and at its end.
void adjacent(int s, int& atStart, int& atEnd) {
  switch (s) {
    case 0: atStart = 2, atEnd = 3; break;
    case 1: atStart = 3, atEnd = 2; break;
    case 2: atStart = 1, atEnd = 0; break;
    default: atStart = 0, atEnd = 1; break;
  }
}

// Returns false for parallel lines; x must not be used then.
bool crossing(const pvector& a, const pvector& b, location& x) {
  int par = 0;
  x = a.cross(b, par);
  return !par;
}

// The facing test for one side of the box against one side of the other cabinet.
bool facing(const pvector* sides, int& mine, cabinet* other, int& theirs, pvector& theirLine, double& dist,
            bool fixed) {
  // The two facing sides run in opposite directions, so A, found at the start of mine, lies toward
  // the end of theirs and B toward its start. Both points are cut back to the length of their
  // side, and the smaller of their distances is the gap. A second round is used only after the
  // sides have been swapped.
  for (int round = 0; round < 2; ++round) {
    theirLine = other->getSide(theirs);
    const double L = theirLine.length;
    int sa = 0, se = 0;
    adjacent(mine, sa, se);
    const pvector& me = sides[mine];
    location A, B;
    if (!crossing(sides[sa], theirLine, A) || !crossing(sides[se], theirLine, B)) return false;
    double pa = theirLine.distAlong(startEnd, A);
    // Each point's inset is measured from the far end of the facing line (negative inside), so an
    // overlap counts wherever the two sides share more than an inch, flush corners included.
    double insetA = -10;
    if (pa > L) {
      A = theirLine.getLoc(endEnd);
      pa = L;
    } else {
      insetA = -pa;
    }
    double dA = -me.DistToLoc(A);
    // Their line lies behind the far side of the box, so the opposite pair is the one that can
    // face. The caller's mine and theirs are switched and tried once more, unless the caller asked
    // for one fixed side.
    if (dA < -sides[sa].length) {
      if (fixed || round > 0) return false;
      mine = opposite(mine);
      theirs = opposite(theirs);
      continue;
    }
    // With pa at or below 0 here, or pb at L or more below, the box passes their side without
    // sharing any of its length.
    if (pa <= 0) return false;
    double pb = theirLine.distAlong(startEnd, B);
    double insetB = -10;
    if (pb < 0) {
      B = theirLine.getLoc(startEnd);
      pb = 0;
    } else {
      insetB = pb - L;
    }
    if (pb >= L) return false;
    const double dB = -me.DistToLoc(B);
    dist = std::min(dA, dB);
    // Sides that touch meet within rounding.
    if (dist > -1e-9) dist = std::max(dist, 0.0);
    if (dist >= 0) return true;
    // A negative distance means the boxes overlap, and that counts only if the sides share an inch
    // or more. With pa = 0.5 the inset is -0.5 and the cabinet is passed over; with pa = 10 it is
    // taken.
    return std::max(insetA, insetB) <= -1;
  }
  return false;
}

// Box sides run round the box with the outside on their left, so two sides can face each other
// only if they run in opposing directions. The small margin keeps perpendicular sides out despite
// rounding.
bool runsAgainst(const pvector& a, const pvector& b) { return a.unitVector().coswith(b.unitVector()) < -1e-9; }

}  // namespace

// Finds the room on each side by sweeping two centre lines, the depth axis for left and right and
// a cross line for back and front, then taking off half the box. With width 36 and a wall face 20
// from the axis the distance is 2; at 10 it is -8, meaning the box overlaps the wall.
void moveBox(pvector* axis, double width, wall** walls, double* dist) {
  const double depth = axis->length;
  double a[2], c[2];
  wall* wa[2];
  wall* wc[2];
  faceLimits(*axis, a, wa);
  // The cross line through the middle of the depth, from the right end to the left end.
  const vector l = axis->unitVectLeft();
  const location mid = axis->locAlong(depth / 2, startEnd);
  // The cross line runs from right to left so that its own left is the back and its right the
  // front, which puts the results in side order 2, 3.
  const pvector cross(location(mid.x - l.x * width / 2, mid.y - l.y * width / 2), vector(l.x, l.y, width, l.angle));
  faceLimits(cross, c, wc);
  walls[0] = wa[0], walls[1] = wa[1], walls[2] = wc[0], walls[3] = wc[1];
  dist[0] = wa[0] ? a[0] - width / 2 : kNone;
  dist[1] = wa[1] ? a[1] - width / 2 : kNone;
  dist[2] = wc[0] ? c[0] - depth / 2 : kNone;
  dist[3] = wc[1] ? c[1] - depth / 2 : kNone;
}

void cabinet::moveBox(wall** walls, double* dist) { ::moveBox(this, width, walls, dist); }

int cabinet::cabInt2(const pvector* sides, int& mine, cabinet* other, int& theirs, pvector& theirLine, double& dist,
                     bool fixed) {
  return facing(sides, mine, other, theirs, theirLine, dist, fixed) ? 1 : 0;
}

int cabinet::cabIntersect(const pvector* sides, int& mine, cabinet* other, int& theirs, double& dist, int which) {
  const bool fixed = which != 4;
  if (fixed) mine = which;
  const pvector& me = sides[mine];
  theirs = -1;
  // The first match wins, so on a cabinet standing at a slant, where two sides can run against
  // mine, an end (0 or 1) is tried before the back or front.
  for (int s = 0; s < 4 && theirs < 0; ++s)
    if (runsAgainst(other->getSide(s), me)) theirs = s;
  if (theirs < 0) return 0;
  pvector line;
  // facing can swap the sides and still fail, so it works on copies that are taken over only on
  // success.
  int m = mine, t = theirs;
  if (facing(sides, m, other, t, line, dist, fixed)) {
    mine = m, theirs = t;
    return 1;
  }
  // The end did not face my side, so the back or front gets a try: the front when the back runs
  // the same way as my side, the back when it runs against it. If the match was already a back or
  // front, there is nothing further to test.
  if (theirs > 1) return 0;
  const pvector back = other->getSide(2);
  if (std::fabs(back.unitVector().coswith(me.unitVector())) < 1e-9) return 0;
  t = back.unitVector().coswith(me.unitVector()) > 0 ? 3 : 2;
  m = mine;
  if (!facing(sides, m, other, t, line, dist, fixed)) return 0;
  mine = m, theirs = t;
  return 1;
}

namespace {

// The corners at the ends of the back and front sides give the range the cabinet covers in x (axis
// 0) or y.
void extent(const cabinet* c, int axis, double& lo, double& hi) {
  location e[4];
  c->getEnds(2, e, 0);
  c->getEnds(3, e + 2, 0);
  lo = 1e300, hi = -1e300;
  for (const location& p : e) {
    const double v = axis == 0 ? p.x : p.y;
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
}

bool square(const cabinet* c) {
  const int a = std::abs(c->getAngle());
  return a == 1 || a == 2 || (c->vector::x == 0 || c->vector::y == 0);
}

}  // namespace

int cabinet::checkX(double lo, double hi) const {
  // A slanted cabinet cannot be ruled out by its range alone, so it passes and the exact side test
  // decides. For square ones, ranges that merely touch count as apart.
  if (!square(this)) return 1;
  double a, b;
  extent(this, 0, a, b);
  return b > lo && a < hi;
}

int cabinet::checkY(double lo, double hi) const {
  if (!square(this)) return 1;
  double a, b;
  extent(this, 1, a, b);
  return b > lo && a < hi;
}

// Looks for the nearest cabinet on each side, with distances that can be negative for overlaps.
// which picks one side, or 4 for all of them; sides not asked for stay null at kNone. Walls play
// no part here; getCabDist compares the two.
void cabinet::closestCabs(cabinet** nb, double* dist, whichSide* nbSide, plist& exclude, int which) {
  for (int s = 0; s < 4; ++s) nb[s] = nullptr, dist[s] = kNone, nbSide[s] = leftSide;
  plan* p = currentPlan();
  if (!p) return;
  pvector sides[4];
  for (int s = 0; s < 4; ++s) sides[s] = getSide(s);
  const int code = getAngle();
  const bool alongX = code == 1 || code == -1, alongY = code == 2 || code == -2;
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  if (alongX || alongY) {
    extent(this, 0, xlo, xhi);
    extent(this, 1, ylo, yhi);
  }
  const bool ends = which == 4 || which == 0 || which == 1, backFront = which == 4 || which == 2 || which == 3;
  alistScan scan(p->cabList);
  while (lobject* o = scan.next()) {
    if (o->which() != cc::cabinet || o == this) continue;
    cabinet* c = static_cast<cabinet*>(o);
    // A type 0 cabinet and one of type 2 or above do not hinder each other, whatever their
    // heights.
    const bool baseVsUpper = (type == 0 && c->type >= 2) || (c->type == 0 && type >= 2);
    if (baseVsUpper || !heightsOverlap(this, c)) continue;
    // The exclude list holds back only cabinets turned the same way as this one; an excluded
    // cabinet at another angle can still be found as a neighbour.
    if (c->getAngle() == code && exclude.position(c) >= 0) continue;
    int endSide = -1, endTheirs = -1, bfSide = -1, bfTheirs = -1;
    double endDist = kNone, bfDist = kNone;
    if (ends) {
      // With the depth axis along x the ends look along y, so a cabinet must share some of the x
      // range to face them. The back and front test below uses the other axis for the same reason.
      const bool near = alongX ? c->checkX(xlo, xhi) : alongY ? c->checkY(ylo, yhi) : true;
      int m = 0, t = 0;
      double d = 0;
      if (near && cabIntersect(sides, m, c, t, d, which == 4 ? 4 : which)) endSide = m, endTheirs = t, endDist = d;
    }
    if (backFront) {
      const bool near = alongX ? c->checkY(ylo, yhi) : alongY ? c->checkX(xlo, xhi) : true;
      // The search starts from the front and cabIntersect may swap it to the back, just as the end
      // search starts from side 0 and may swap to 1.
      int m = 3, t = 0;
      double d = 0;
      if (near && cabIntersect(sides, m, c, t, d, which == 4 ? 4 : which)) bfSide = m, bfTheirs = t, bfDist = d;
    }
    // A cabinet that touches or overlaps at a corner can match both an end and the back or front.
    // Only one match is kept, the one with the larger distance, that is the smaller overlap: with
    // -3 at the end and 0 at the front the end is dropped. On a tie the end stays.
    if (endSide >= 0 && bfSide >= 0 && endDist <= 1e-6 && bfDist <= 1e-6 &&
        std::abs(sides[bfSide].getAngle()) == std::abs(c->getSide(bfTheirs).getAngle())) {
      if (endDist < bfDist)
        endSide = -1;
      else
        bfSide = -1;
    }
    if (endSide >= 0 && endDist < dist[endSide])
      nb[endSide] = c, dist[endSide] = endDist, nbSide[endSide] = static_cast<whichSide>(endTheirs);
    if (bfSide >= 0 && bfDist < dist[bfSide])
      nb[bfSide] = c, dist[bfSide] = bfDist, nbSide[bfSide] = static_cast<whichSide>(bfTheirs);
  }
}

void cabinet::getCabDist(lobject** nb, double* dist, whichSide* nbSide, plist& exclude) {
  wall* walls[4];
  double wd[4];
  moveBox(walls, wd);
  // The cabinet adds itself to the caller's list, so the list has changed when this returns.
  if (exclude.position(this) < 0) exclude.pAddEnd(this);
  cabinet* cn[4];
  double cd[4];
  whichSide cs[4];
  closestCabs(cn, cd, cs, exclude, 4);
  const location mid = centre();
  for (int s = 0; s < 4; ++s) {
    // A cabinet must be strictly nearer than the wall to be chosen; at equal distances the wall is
    // reported. With neither, the side gets null and kNone.
    if (cn[s] && cd[s] < wd[s]) {
      nb[s] = cn[s], dist[s] = cd[s], nbSide[s] = cs[s];
    } else {
      nb[s] = walls[s];
      dist[s] = wd[s];
      // For a wall, the side recorded is the one on which the cabinet's centre lies.
      nbSide[s] = walls[s] && walls[s]->DistToLoc(mid) >= 0 ? rightSide : leftSide;
    }
  }
}

void wall::closestCabs(cabinet** nb, double* dist, whichSide* nbSide, plist& exclude) {
  for (int k = 0; k < 2; ++k) nb[k] = nullptr, dist[k] = kNone, nbSide[k] = leftSide;
  plan* p = currentPlan();
  if (!p) return;
  const vector l = unitVectLeft(), u = unitVector();
  const location s = getLoc(startEnd), e = getLoc(endEnd);
  const double hl = halfthick(0), hr = halfthick(1);
  const location sl(s.x + l.x * hl, s.y + l.y * hl), sr(s.x - l.x * hr, s.y - l.y * hr);
  const location el(e.x + l.x * hl, e.y + l.y * hl), er(e.x - l.x * hr, e.y - l.y * hr);
  // The wall is laid out as a box of its full thickness, with its sides in a cabinet's order and
  // direction, so cabIntersect can treat it like one.
  pvector sides[4] = {pvector(sl, el, getAngle()), pvector(er, sr, -getAngle()), pvector(sr, sl, l.angle),
                      pvector(el, er, -l.angle)};
  (void)u;
  alistScan scan(p->cabList);
  while (lobject* o = scan.next()) {
    if (o->which() != cc::cabinet || exclude.position(o) >= 0) continue;
    cabinet* c = static_cast<cabinet*>(o);
    int m = 0, t = 0;
    double d = 0;
    // cabIntersect works from its arguments alone, so c serves both as the object called and as
    // the other cabinet. Matches on the wall's two short ends (m above 1) are dropped, since only
    // the faces are reported.
    if (!c->cabIntersect(sides, m, c, t, d, 4) || m > 1) continue;
    if (d < dist[m]) nb[m] = c, dist[m] = d, nbSide[m] = static_cast<whichSide>(t);
  }
}

void cabinet::cornerCabs(cabinet** partner, double* along, double* across) {
  // Each of the two gaps must stay under 9, so their sum is below 18 and the first acceptable
  // partner at an end beats this start value.
  double best[2] = {18, 18};
  partner[0] = partner[1] = nullptr;
  along[0] = along[1] = across[0] = across[1] = 0;
  plan* p = currentPlan();
  if (!p) return;
  const pvector myFront = getSide(3);
  // The front side is stretched to the full width, so the distances below can be measured from the
  // cabinet's real corners.
  const pvector myFull(myFront.getLoc(startEnd), vector(myFront.vector::x, myFront.vector::y, width, myFront.angle));
  alistScan scan(p->cabList);
  while (lobject* o = scan.next()) {
    if (o->which() != cc::cabinet || o == this) continue;
    cabinet* c = static_cast<cabinet*>(o);
    if (c->type != type || c->topHeight != topHeight || c->bottomHeight != bottomHeight || c->cornerSize) continue;
    if (std::abs(c->getAngle()) == std::abs(getAngle())) continue;
    // Each cabinet's back must start in front of the other's back line, as it does for two
    // cabinets facing into the same inside corner.
    if (!(distAlong(startEnd, c->getLoc(startEnd)) > 0) || !(c->distAlong(startEnd, getLoc(startEnd)) > 0)) continue;
    const int end = DistToLoc(c->getLoc(startEnd)) > 0 ? 1 : 0;
    const double s = end == 0 ? 1 : -1;
    const pvector theirFront = c->getSide(3);
    location X;
    if (!crossing(myFull, theirFront, X)) continue;
    // a and b are the gaps from the point where the two front lines cross to the near front corner
    // of this cabinet and of the partner. With a partner at end 1, a width of 36 and a crossing 39
    // along the front, a = 39 - 36 = 3.
    double a = -myFull.distAlong(startEnd, X) * s;
    double b = theirFront.distAlong(startEnd, X) * s;
    if (end == 1) a -= width;
    if (end == 0) b -= c->width;
    // A negative gap means the crossing falls within the front, so the partner stands partly
    // before it. That counts as a gap of 0 unless it reaches past this cabinet's width or the
    // partner's depth by more than the small allowance.
    if (a < 0) {
      if (!(a + width > -2 && a + c->length > -1)) continue;
      a = 0;
    }
    if (b < 0) {
      if (!(b + c->width > -2 && b + length > -1)) continue;
      b = 0;
    }
    if (std::fabs(a) < 9 && std::fabs(b) < 9 && std::fabs(a) + std::fabs(b) < best[end]) {
      best[end] = std::fabs(a) + std::fabs(b);
      partner[end] = c;
      along[end] = a;
      across[end] = b;
    }
  }
}

namespace {

// The repaint rectangle of one body: depth axis from back to front limits, span across.
void bodyRect(RECT& r, const pvector& axis, double back, double front, double span) {
  devTrans* t = dynamic_cast<devTrans*>(conv);
  const location a = axis.locAlong(back, startEnd), b = axis.locAlong(front, startEnd);
  const vector l = axis.unitVectLeft();
  const location c(a.x + l.x * span / 2, a.y + l.y * span / 2);
  if (t) {
    t->ibSetRect2(r, a, b, c);
    return;
  }
  // Without a devTrans the rectangle is grown point by point from the box's corners and the
  // middles of its back and front.
  initRect(r);
  const location d(a.x - l.x * span / 2, a.y - l.y * span / 2);
  for (const location& p : {a, b, c, d}) addToRect(r, p);
  addToRect(r, location(b.x + l.x * span / 2, b.y + l.y * span / 2));
  addToRect(r, location(b.x - l.x * span / 2, b.y - l.y * span / 2));
}

void oneRect(const cabinet* c, RECT& r) {
  double back = 0, front = c->length, span = c->width;
  if (const fixtHeader* f = c->fixture) {
    // Fixtures drawn beyond the body widen the area: flag 0x800 adds 6 in front, type 20 adds 24
    // on every side (48 on the span), and other items without flag 0x400 add 3 in front.
    if (f->flags & 0x800) {
      front += 6;
    } else if (f->type == 20) {
      back -= 24, front += 24, span += 48;
    } else if (!(f->flags & 0x400)) {
      front += 3;
    }
  }
  if (auto* t3 = dynamic_cast<devTrans3*>(conv)) {
    // In a 3D view the box has room around it for the counter, the trim and the sink's faucet.
    const location a = c->locAlong(back - 4, startEnd), b = c->locAlong(front + 2, startEnd);
    const vector l = c->unitVectLeft();
    const double half = span / 2 + 4;
    const location side(a.x + l.x * half, a.y + l.y * half);
    const bool counterItem = c->fixture && (c->fixture->flags & 0x400);
    // Heights are kept in sixteenths, so 864 is passed on as 54. An item with flag 0x400 gets 12
    // more on top.
    t3->ibSetRect2(r, a, b, side, float(c->bottomHeight / 16.0), float(c->topHeight / 16.0 + (counterItem ? 12 : 0)));
    return;
  }
  // The label can stand outside the body, so the range along the depth is stretched to 3 beyond
  // its position, toward the back or else the front.
  if (wAp && (wAp->options & 0x8)) {
    if (c->labelPos - 3 < back)
      back = c->labelPos - 3;
    else if (c->labelPos + 3 > front)
      front = c->labelPos + 3;
  }
  bodyRect(r, *c, back, front, span);
}

}  // namespace

void cabinet::ownRect(RECT& r) const { oneRect(this, r); }

// Recorded corner partners are merged in so that they are repainted together with this cabinet;
// empty entries are skipped.
void cabinet::setRect(RECT& r) {
  oneRect(this, r);
  for (cabinet* k : cornerCab)
    if (k) {
      RECT o;
      oneRect(k, o);
      mergeRect(r, o);
    }
}
