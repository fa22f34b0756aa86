// Moving a wall's ends while keeping its shared vertices, tee points and openings consistent.
#include <cmath>

#include "plan/planalloc.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "plan/wallindex.h"
#include "plan/wallgeom.h"
#include "geometry/anglex.h"
#include "geometry/geometry.h"

void wall::extendAlong(whichEnd e, vector& d) {
  wallIndex::noteMoved(this);
  vertex* v = vert(e);
  moveOpening(e, wg::along(*v, d));
  pvector::extendAlong(e, d);
  v->setlocation(getLoc(e));
  mergeVert(v);
  invalidateRoom();
  regen = 1;
  // An end drawn back past a tee point lets it go, as every end move does.
  for (bool again = true; again;) {
    again = false;
    for (int i = 2; i < numVerts(); ++i)
      if (!locInPvect(*vert(i))) {
        vertRem(vert(i));
        again = true;
        break;
      }
  }
}

vertex* wall::extendToCross(pvector& line) {
  wallIndex::noteMoved(this);
  int par = 0;
  const location X = cross(line, par);
  const double t = distAlong(startEnd, X);
  const whichEnd end = t < vGetlength() / 2 ? startEnd : endEnd;
  vertex* v = vert(end);
  wall* collinear = nullptr;
  wall* crossing = nullptr;
  {
    XwallScan s(this, v);
    int pos = 0;
    while (wall* w = s.next(pos)) {
      if (wg::parallelDirs(*w, *this))
        collinear = w;
      else
        crossing = w;
    }
  }
  if (crossing) {
    if (collinear) return nullptr;
    // An end that tees into a wall running on past it is not pushed through that wall: the two
    // would cross.
    const location far = getLoc(end == startEnd ? endEnd : startEnd);
    XwallScan s(this, v);
    int pos = 0;
    while (wall* w = s.next(pos))
      if (pos >= 2 && w->DistToLoc(far) * w->DistToLoc(X) < 0) return nullptr;
    location target = X;
    extendToLoc(end, target);
    return vert(end);
  }
  const location S0 = getLoc(startEnd);
  const whichEnd moved = pvector::extendToCross(line);
  v->setlocation(getLoc(moved));
  if (end == startEnd) {
    const location s1 = getLoc(startEnd);
    moveOpening(0, location(2 * s1.x - S0.x, 2 * s1.y - S0.y));
  } else {
    // The start stays, so the new end's distance is the new length: openings past it slide back
    // or go, as at every end move.
    moveOpening(1, getLoc(endEnd));
  }
  if (collinear) {
    const location W0 = collinear->getLoc(startEnd);
    wallIndex::noteMoved(collinear);
    collinear->pvector::extendToCross(line);
    const location w1 = collinear->getLoc(startEnd);
    if (wg::manhattan(W0, w1) > 0) collinear->moveOpening(0, location(2 * w1.x - W0.x, 2 * w1.y - W0.y));
    collinear->regen = 1;
    collinear->invalidateRoom();
  }
  invalidateRoom();
  regen = 1;
  return v;
}

void wall::extendToLoc(whichEnd e, const location& p) {
  wallIndex::noteMoved(this);
  vertex* v = vert(e);
  const location O = *v;
  invalidateRoom();
  regen = 1;
  const int n = v->wallsHere.numNodes();
  const bool isVertex = p.which() == cc::vertex;
  // A plain point is taken at its foot: the end stays on the wall's own line.
  location target = isVertex ? location(p.x, p.y) : p;
  if (!isVertex) target = locAlong(distAlong(startEnd, target), startEnd);
  double c = wg::cosTo(*this, O, target);
  if (e == startEnd) c = -c;
  // An end joined to other walls and pushed past the junction keeps the junction as a tee point,
  // also when the junction is a tee point of a wall running on there, which a plain detach would
  // delete as serving nothing.
  const bool keepJunction = n > 1 && c > 0 && (!isVertex || &p != v);
  vertex* kept = nullptr;
  if (keepJunction) {
    vertList.pRem(v);
    v->wallsHere.pRem(this);
    plistScan s(v->wallsHere);
    while (lobject* o = s.next()) {
      static_cast<wall*>(o)->regen = 1;
      static_cast<wall*>(o)->invalidateRoom();
    }
    kept = v;
  } else {
    vertRem(v);
  }
  vertex* nv = isVertex ? static_cast<vertex*>(const_cast<location*>(&p))
                        : static_cast<vertex*>(cHeapNew(new vertex(target), 54));
  if (vertList.position(nv) >= 0) {
    plistScan s(nv->wallsHere);
    while (lobject* o = s.next()) {
      wall* w = static_cast<wall*>(o);
      w->regen = 1;
      if (w != this) w->invalidateRoom();
    }
    vertList.pRem(nv);
    vertList.pAddAt(e, nv);
  } else {
    vertList.pAddAt(e, nv);
    nv->wallsHere.pAddStart(this);
  }
  moveOpening(e, target);
  location foot = target;
  pvector::extendToLoc(e, foot);
  if (isVertex && wg::manhattan(getLoc(e), target) > 1e-9) {
    // A vertex beside the line: the end goes onto it, turning the wall by as little.
    const location other = getLoc(static_cast<whichEnd>(1 - e));
    const int code = getAngle();
    if (e == startEnd) {
      setlocation(target.x, target.y);
      setvector(target, other, code);
    } else {
      setvector(other, target, code);
    }
    if (code != 0 && std::fabs(vGetx() - angleX::unitX(code)) + std::fabs(vGety() - angleX::unitY(code)) > 1e-6)
      setAngle(0);
  }
  if (kept) {
    vertAdd(kept);
    return;
  }
  for (bool again = true; again;) {
    again = false;
    for (int i = 2; i < numVerts(); ++i) {
      vertex* t = vert(i);
      if (!locInPvect(*t)) {
        vertRem(t);
        again = true;
        break;
      }
    }
  }
}

wall* wall::contract(vector& d) {
  plan* pl = wallPlan();
  const double snap = pl ? pl->snapDist : snapdist;
  const whichEnd end = wg::cosine(*this, d) > 0 ? startEnd : endEnd;
  const location E = getLoc(end);
  // Only the part of the stroke along the wall shortens it; the end stays on the wall's line.
  const vector along = project(d);
  const bool usedUp = along.vGetlength() + 1.01 * snap > vGetlength();
  for (int k = 0; k < 2; ++k) {
    if (!usedUp && k != end) continue;
    vertex* c = vert(k);
    if (!c || c->wallsHere.numNodes() != 2) continue;
    XwallScan s(this, c);
    int pos = 0;
    wall* q = s.next(pos);
    if (!q || q->numVerts() <= 2 || pos > 1) continue;
    vertex* tee = pos == 0 ? q->vert(2) : q->vert(q->numVerts() - 1);
    if (q->distAlong(static_cast<whichEnd>(pos), *tee) < 12) q->extendToLoc(static_cast<whichEnd>(pos), *tee);
  }
  if (usedUp) {
    cHeapDelete(this);
    return nullptr;
  }
  location E2 = wg::along(E, along);
  double best = 32000;
  int bi = -1;
  for (int i = 0; i < numVerts(); ++i) {
    const double m = wg::manhattan(*vert(i), E2);
    if (m < best) {
      best = m;
      bi = i;
    }
  }
  if (best >= snap) {
    extendToLoc(end, E2);
  } else if (bi != end && bi >= 0) {
    extendToLoc(end, *vert(bi));
  }
  return this;
}

int wall::mergeVert(vertex* v) {
  for (int i = 0; i < numVerts(); ++i) {
    vertex* c = vert(i);
    if (c == v) continue;
    if (wg::manhattan(*v, *c) < 0.0001) {
      v->mergeVert(c);
      return 1;
    }
  }
  return 0;
}
