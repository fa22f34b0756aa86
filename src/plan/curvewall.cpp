#include "plan/curvewall.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "plan/wallindex.h"
#include "shell/shelllink.h"

// Fixed layout from off: three locations of 18 bytes, two radii of 8 and two end lines of 46, 162
// bytes in all. getImage must use the same offsets.
void parc::putImage(plat::ByteWriter& w, std::size_t off) const {
  junction.putImage(w, off);
  centre[0].putImage(w, off + 18);
  centre[1].putImage(w, off + 36);
  w.putF64(off + 54, radius[0]);
  w.putF64(off + 62, radius[1]);
  endLine[0].putImage(w, off + 70);
  endLine[1].putImage(w, off + 116);
}

bool parc::getImage(plat::ByteReader& r, std::size_t off) {
  // Read into a copy first, so a failed read leaves this arc pair unchanged.
  parc c;
  if (!(c.junction.getImage(r, off) && c.centre[0].getImage(r, off + 18) && c.centre[1].getImage(r, off + 36) &&
        r.getF64(off + 54, c.radius[0]) && r.getF64(off + 62, c.radius[1]) && c.endLine[0].getImage(r, off + 70) &&
        c.endLine[1].getImage(r, off + 116)))
    return false;
  *this = c;
  return true;
}

int16 curveWall::which() const { return cc::curveWall; }

std::vector<std::uint8_t> curveWall::image() const {
  plat::ByteWriter w(imageSize);
  putRecordImage(w, 0);
  return w.take();
}

void curveWall::putRecordImage(plat::ByteWriter& w, std::size_t off) const {
  wall::putRecordImage(w, off);
  arc.putImage(w, off + wall::imageSize);
  // These two offsets are fixed numbers, while the arc's place follows wall::imageSize; a change
  // to the size of the base record has to be carried over here.
  w.putI16(off + 262, endOffset[0]);
  w.putI16(off + 264, endOffset[1]);
}

namespace {

// Where the line through a along u crosses the line through b along v; false when parallel.
bool crossLines(const location& a, const vector& u, const location& b, const vector& v, location& out) {
  // The cross product of the directions, near 0 when they are parallel. With a (0,0), u (1,0), b
  // (3,2) and v (0,1) it is 1, t is 3 and the lines cross at (3,0).
  const double den = u.vGetx() * v.vGety() - u.vGety() * v.vGetx();
  if (std::fabs(den) < 1e-12) return false;
  const double t = ((b.x - a.x) * v.vGety() - (b.y - a.y) * v.vGetx()) / den;
  out = location(a.x + u.vGetx() * t, a.y + u.vGety() * t);
  return true;
}

}  // namespace

// Fits the arcs so that the tangent at the junction runs parallel to the chord. Returns 0 when no
// arcs fit, 1 when they do, and 2 when they do but the end lines were swapped. Ends (0,0) and
// (10,0), both pointing to (0,-1), give m = 10 / 2 = 5, the junction (5,-5), both centres at (5,0)
// and both radii 5: a half circle.
int parc::setup() {
  location P0 = endLine[0].getLoc(startEnd), P1 = endLine[1].getLoc(startEnd);
  vector T0 = endLine[0].unitVector(), T1 = endLine[1].unitVector();
  const double D = P0.DistToLoc(P1);
  if (!(D > 1e-9)) return 0;
  vector k(P0, P1, 0);
  k = k.unitVector();
  double s0 = -k.sinewith(T0), s1 = -k.sinewith(T1);
  int result = 1;
  // The curve must bulge to the right of the chord, so that both centres lie left of the way along
  // it. If it bulges left, the ends change places; turning the chord round also negates the sines.
  if (s0 < 0) {
    std::swap(endLine[0], endLine[1]);
    std::swap(P0, P1);
    std::swap(T0, T1);
    k = -k;
    const double n0 = -s1, n1 = -s0;
    s0 = n0, s1 = n1;
    result = 2;
  }
  // Rejects tangents almost along the chord, and ends that leave it on opposite sides, which would
  // need an S-shaped curve.
  if (s0 < 0.01 || s1 < 0.01) return 0;
  const double t0 = k.coswith(T0) / s0, t1 = k.coswith(T1) / s1;
  const double den = 1.0 / s0 + 1.0 / s1 + t0 - t1;
  if (!(std::fabs(den) > 1e-12)) return 0;
  // m is how far the junction lies from the chord. Going m / s0 along the tangent and then as far
  // parallel to the chord makes two equal tangent lengths, which one arc can touch.
  const double m = D / den;
  const location A = P0 + T0 * (m / s0);
  const location J = A + k * (m / s0);
  const vector N = k.unitVectLeft();
  location c0, c1;
  if (!crossLines(J, N, P0, T0.unitVectLeft(), c0) || !crossLines(J, N, P1, T1.unitVectLeft(), c1)) return 0;
  junction.setlocation(J);
  centre[0].setlocation(c0);
  centre[1].setlocation(c1);
  radius[0] = J.DistToLoc(c0);
  radius[1] = J.DistToLoc(c1);
  return result;
}

// The wall enters the plan's list before the fit is known, so a caller that gets 0 in ok still has
// to delete it. The thickness is kept in sixteenths: 4.0 becomes 64.
curveWall::curveWall(const pvector& line0, const pvector& line1, int& ok) {
  if (plan* pl = wallPlan()) {
    pl->wallList.pAddStart(this);
    wallNo = static_cast<int16>(pl->wallArray.pAdd(this));
  }
  thick = static_cast<int16>(std::trunc((cG ? cG->wallThickness : 4.0) * 16.0));
  arc.endLine[0] = line0;
  arc.endLine[1] = line1;
  ok = setup();
}

void curveWall::memCheck() { memCheckBlock(this, sizeof(curveWall)); }

int curveWall::setup() {
  const int r = arc.setup();
  if (r == 0) return 0;
  wallIndex::noteMoved(this);
  // The base line becomes the chord, which is what code treating this as a plain wall measures.
  static_cast<pvector&>(*this) = pvector(arc.endLine[0].getLoc(startEnd), arc.endLine[1].getLoc(startEnd), 0);
  regen = 1;
  const plan* pl = wallPlan();
  const double snap = pl ? pl->snapDist : 0.0;
  // Too tight a curve is refused after the arcs and chord have been updated. With a snap distance
  // of 6 the radii must add up to at least 14.
  if (arc.radius[0] + arc.radius[1] < 2 * snap + 2) return 0;
  return r;
}

void curveWall::connect(vertex* a, vertex* b, int result) {
  // Pass the result of setup: on 2 the end lines were swapped, and the vertices have to follow.
  if (result == 2) std::swap(a, b);
  vertList.pAddEnd(a);
  vertList.pAddEnd(b);
  a->wallsHere.pAddStart(this);
  b->wallsHere.pAddStart(this);
}

// Sets end line e beside its vertex, taking over the sideways offset of the wall w it meets when
// both run along the same line. we is 0 or 1 for an end of w and 2 for a point along it. The arcs
// are stale until setup runs.
void curveWall::curvPlace(whichEnd e, wall* w, int we) {
  const int c = arc.endLine[e].getAngle();
  double q = 0;
  if (w->which() == cc::curveWall) {
    curveWall* o = static_cast<curveWall*>(w);
    if (we <= 1) {
      const int oc = o->arc.endLine[we].getAngle();
      if (std::abs(c) == std::abs(oc) && o->endOffset[we] != 0) q = oc != c ? -o->endOffset[we] : o->endOffset[we];
    }
  } else if (std::abs(c) == std::abs(w->getAngle()) && w->refOffset != 0) {
    // Half of refOffset, taken from sixteenths: 64 gives 2. It changes sign when the two run in
    // opposite directions, and the fraction is cut off when stored, so 40 gives 1.
    q = w->refOffset / 32.0;
    if (w->getAngle() != c) q = -q;
  }
  endOffset[e] = static_cast<int16>(std::trunc(q));
  const vertex* v = vert(e);
  const vector right = arc.endLine[e].unitVectRight();
  arc.endLine[e].setlocation(*v + right * static_cast<double>(endOffset[e]));
}

int curveWall::snapEnd(whichEnd e) {
  plan* pl = wallPlan();
  if (!pl || numVerts() < 2) return setup();
  const location P = arc.endLine[e].getLoc(startEnd);
  vertex* V = vert(e);
  // part is 0 or 1 for an end of the chosen wall, 2 for a point along it and 3 for none.
  double best = 32766.0;
  int part = 3;
  wall* chosen = nullptr;
  wall* straight[5] = {};
  int nStraight = 0;
  for (pnode* n = pl->wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    if (w == this) continue;
    const double g = std::fabs(w->DistToLoc(P));
    if (g >= pl->snapDist) continue;
    const int c = w->CloseToLoc(P);
    if (c > 2) continue;
    const bool curved = w->which() == cc::curveWall;
    if (!curved && nStraight < 5) straight[nStraight++] = w;
    if (c == 2 && (part <= 1 || curved)) continue;
    // An end beats a point along a wall even when it is farther off: an end at 3 replaces a point
    // at 1. Between two of the same sort the nearer wins.
    if ((c >= 2 || part <= 1) && !(g < best)) continue;
    chosen = w, best = g, part = c;
  }
  if (part <= 1) {
    vertex* U = chosen->vert(part);
    if (U != V) {
      vertRem(V);
      // Inserted at position e, since the vertex order must match the end lines.
      vertList.pAddAt(e, U);
      U->wallsHere.pAddStart(this);
    }
  } else if (part == 2) {
    V->setlocation(chosen->locAlong(chosen->distAlong(startEnd, P), startEnd));
    chosen->vertAdd(V);
  }
  if (chosen) {
    curvPlace(e, chosen, part);
    for (int i = 0; i < nStraight; ++i) straight[i]->regen = 1;
  }
  return setup();
}

curveWall* FormCurveWall(const pvector& line0, const pvector& line1) {
  int ok = 0;
  curveWall* w = cHeapNew(new curveWall(line0, line1, ok), 61);
  if (ok == 0) {
    cHeapDelete(w);
    return nullptr;
  }
  // Made after the first setup, so they follow the end lines even if that swapped them; a result
  // of 2 is harmless up to here, but not in the snaps below.
  for (int i = 0; i < 2; ++i) {
    vertex* v = cHeapNew(new vertex(w->arc.endLine[i].getLoc(startEnd)), 61);
    w->vertList.pAddEnd(v);
    v->wallsHere.pAddStart(w);
  }
  // A snap that leaves no fitting arcs gives no wall rather than one with stale arcs.
  if (w->snapEnd(startEnd) != 1 || w->snapEnd(endEnd) != 1) {
    cHeapDelete(w);
    return nullptr;
  }
  RECT r;
  w->setRect(r);
  invalAllRect(&r, FALSE);
  return w;
}

std::vector<location> curveWall::facePoints(double offset) const {
  std::vector<location> out;
  const location ends[3] = {arc.endLine[0].getLoc(startEnd), arc.junction, arc.endLine[1].getLoc(startEnd)};
  for (int i = 0; i < 2; ++i) {
    const location& c = arc.centre[i];
    const double a0 = std::atan2(ends[i].y - c.y, ends[i].x - c.x);
    double a1 = std::atan2(ends[i + 1].y - c.y, ends[i + 1].x - c.x);
    // The arcs turn left from end 0 (their centres lie to the left of the way along them).
    while (a1 < a0) a1 += 2 * M_PI;
    while (a1 - a0 > 2 * M_PI) a1 -= 2 * M_PI;
    const double r = arc.radius[i] + offset;
    // Steps of at most 5 degrees: an arc of 88 degrees gets 18.
    const int steps = std::clamp(static_cast<int>(std::ceil((a1 - a0) / (M_PI / 36))), 1, 72);
    // Arc 1 skips its first point, which is the junction that arc 0 has already added.
    for (int k = i == 0 ? 0 : 1; k <= steps; ++k) {
      const double a = a0 + (a1 - a0) * k / steps;
      out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
  }
  return out;
}

void curveWall::setRect(RECT& r) {
  // Starts inside out so that the first point sets all four sides; without a device transform it
  // stays that way.
  r = RECT{32766, 32766, -32766, -32766};
  if (!conv || conv->which() != cc::devTrans) return;
  devTrans* dt = static_cast<devTrans*>(conv);
  const double h = halfthick();
  const unsigned shown = wAp ? wAp->displayed : 0;
  // The radius dimensions reach to the centres.
  const double pad = (shown & 0x2) ? 5 * h : h;
  for (const double off : {-pad, pad})
    for (const location& p : facePoints(off)) {
      const location d = dt->toDev(p);
      r.left = std::min<LONG>(r.left, static_cast<LONG>(std::floor(d.x)) - 2);
      r.top = std::min<LONG>(r.top, static_cast<LONG>(std::floor(d.y)) - 2);
      r.right = std::max<LONG>(r.right, static_cast<LONG>(std::ceil(d.x)) + 2);
      r.bottom = std::max<LONG>(r.bottom, static_cast<LONG>(std::ceil(d.y)) + 2);
    }
  if (shown & 0x2)
    for (const location& c : arc.centre) {
      const location d = dt->toDev(c);
      r.left = std::min<LONG>(r.left, static_cast<LONG>(d.x) - 2);
      r.top = std::min<LONG>(r.top, static_cast<LONG>(d.y) - 2);
      r.right = std::max<LONG>(r.right, static_cast<LONG>(d.x) + 2);
      r.bottom = std::max<LONG>(r.bottom, static_cast<LONG>(d.y) + 2);
    }
}

// The integral of y dx along the curve from end 0 to end 1. Less chordYDx it gives the signed area
// between curve and chord: for the half circle of radius 5 from (0,0) to (10,0) through (5,-5),
// about -39.3 less 0.
double curveWall::yDx() const {
  const location ends[3] = {arc.endLine[0].getLoc(startEnd), arc.junction, arc.endLine[1].getLoc(startEnd)};
  double sum = 0;
  for (int i = 0; i < 2; ++i) {
    const location& c = arc.centre[i];
    const double r = arc.radius[i];
    const double a0 = std::atan2(ends[i].y - c.y, ends[i].x - c.x);
    double a1 = std::atan2(ends[i + 1].y - c.y, ends[i + 1].x - c.x);
    while (a1 < a0) a1 += 2 * M_PI;
    while (a1 - a0 > 2 * M_PI) a1 -= 2 * M_PI;
    // x = cx + r cos t, y = cy + r sin t, dx = -r sin t dt.
    auto F = [&](double t) { return c.y * r * std::cos(t) - r * r / 2 * (t - std::sin(t) * std::cos(t)); };
    sum += F(a1) - F(a0);
  }
  return sum;
}

double curveWall::chordYDx() const {
  const location a = arc.endLine[0].getLoc(startEnd), b = arc.endLine[1].getLoc(startEnd);
  return (b.x - a.x) * (a.y + b.y) / 2;
}


// Joins the ends of curves that lie within the snap distance of this straight wall to it, and
// grows rect by each curve it changes. Curves that no longer fit are deleted.
void wall::newCurveConnect(RECT& rect) {
  plan* pl = wallPlan();
  if (!pl || which() == cc::curveWall) return;
  // The curved walls in the order of the list, from the plan's grid: a plan of many straight walls
  // and few curves costs only the curves.
  std::vector<wall*> found;
  pl->wallGrid().curves(*pl, found);
  std::vector<curveWall*> curves;
  for (wall* w : found) curves.push_back(static_cast<curveWall*>(w));
  // A curve that no longer fits goes, whichever curve's end brought the change.
  std::vector<curveWall*> gone;
  // Deleted curves still stand in curves, so their pointers are only compared here, never
  // followed.
  auto isGone = [&](curveWall* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); };
  for (curveWall* cw : curves) {
    if (isGone(cw)) continue;
    std::vector<curveWall*> doomed;
    // A curve can fail at both ends; listing it once prevents a second delete.
    auto doom = [&](curveWall* c) {
      if (std::find(doomed.begin(), doomed.end(), c) == doomed.end()) doomed.push_back(c);
    };
    for (int e = 0; e < 2 && cw->numVerts() >= 2; ++e) {
      vertex* V = cw->vert(e);
      // A copy of the curves at V, because moving them to another vertex changes V's own list
      // during the loop.
      std::vector<curveWall*> here;
      bool straightHere = false;
      for (pnode* n = V->wallsHere.get(); n; n = n->next) {
        if (n->item->which() == cc::curveWall)
          here.push_back(static_cast<curveWall*>(n->item));
        else
          straightHere = true;
      }
      if (!(std::fabs(DistToLoc(*V)) < pl->snapDist)) continue;
      const int c = CloseToLoc(*V);
      if (c >= 3) continue;
      if (c <= 1) {
        vertex* U = vert(c);
        if (U == V) continue;
        for (curveWall* l : here) {
          const int p = l->vertList.position(V);
          if (p < 0 || p > 1) continue;
          l->vertRem(V);
          l->vertList.pAddAt(p, U);
          U->wallsHere.pAddStart(l);
          l->curvPlace(static_cast<whichEnd>(p), this, c);
          // A result of 2 fails too, because the end lines would be swapped but the vertices not.
          if (l->setup() != 1) doom(l);
          RECT r;
          l->setRect(r);
          mergeRect(rect, r);
        }
        break;  // V may be gone: this curve's ends have changed
      }
      // A vertex that already belongs to a straight wall is not pulled off it.
      if (straightHere) continue;
      V->setlocation(locAlong(distAlong(startEnd, *V), startEnd));
      for (curveWall* l : here) {
        const int p = l->vertList.position(V);
        if (p < 0 || p > 1) continue;
        l->curvPlace(static_cast<whichEnd>(p), this, 2);
        if (l->setup() != 1) doom(l);
        RECT r;
        l->setRect(r);
        mergeRect(rect, r);
      }
      vertAdd(V);
    }
    // Deleted only after both ends are done, since cw itself may be among them; their rectangles
    // are already in rect.
    for (curveWall* l : doomed) {
      gone.push_back(l);
      cHeapDelete(l);
    }
  }
}
