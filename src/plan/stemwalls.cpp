// Stem walls: along the faces of a garage or slab room that border the rest of the house, from
// the foundation wall where the run leaves the outside to the one where it reaches it again.
#include "plan/stemwalls.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "plan/wallgeom.h"

stemChain gStemChains[kMaxChains];
int gStemChainCount = 0;

namespace {

bool parallel(const wall* a, const wall* b) {
  return wg::parallelDirs(static_cast<const vector&>(*a), static_cast<const vector&>(*b));
}

// The code is negated on side 1, where the walk runs against the wall. Walls in different
// directions can share code 0, so garageFoundation also compares the vectors.
int faceCode(const roomentry& e) { return e.side ? -e.entryWall->getAngle() : e.entryWall->getAngle(); }

// The line a stem wall along the entry's face runs on, in the walking direction, from the wall's
// end where the walk begins. It is moved as newVertLoc moves the face's line, so that the
// crossings found on it and the corners made by newVertLoc lie on one line.
pvector stemLine(const roomentry& e, double t, bool found) {
  const wall* w = e.entryWall;
  vector dir = e.side ? -w->unitVector() : w->unitVector();
  dir.setlength(1.0);
  const double offset = w->refOffset / 32.0;
  // Puts the line half a stem wall behind the room's face, so that the two faces are flush. With t
  // 8 and a 4 inch wall without offset, the shift is 4 - 2 = 2 to the right: the face lies at -2
  // and the stem wall fills -2 to 6. Without a foundation setup the wall's own line is used.
  const double shift = found ? (t / 2 - w->halfthick()) + (e.side ? -offset : offset) : 0.0;
  const location p = w->getLoc(static_cast<whichEnd>(e.side));
  return pvector(location(p.x + dir.vGety() * shift, p.y - dir.vGetx() * shift), dir);
}

double upperThickness(const roomentry& e, plan* p) {
  return p && p->foundSetup ? p->foundSetup->wallThickness : 2 * e.entryWall->halfthick();
}

void noteChain(wall* first, wall* last) {
  if (gStemChainCount < kMaxChains)
    gStemChains[gStemChainCount++] = {first, last};
  else
    error(14304);
}

}  // namespace

// ---- Vertex walker ----

vertexScan::vertexScan(wall* w, whichEnd from) : scanWall(w), fromEnd(static_cast<int16>(from)) {
  numVerts = static_cast<int16>(w ? w->numVerts() : 0);
}

vertex* vertexScan::next() {
  if (done || numVerts < 2) return nullptr;
  const int n = numVerts;
  int k;
  if (current < 0)
    k = fromEnd;
  else if (fromEnd == 0)
    k = current == 0 ? (n > 2 ? 2 : 1) : (current == n - 1 ? 1 : current + 1);
  else
    k = current == 1 ? (n > 2 ? n - 1 : 0) : (current == 2 ? 0 : current - 1);
  if (current >= 0 && current == (fromEnd ? 0 : 1)) {
    done = 1;
    return nullptr;
  }
  current = static_cast<int16>(k);
  return scanWall->vert(k);
}

// ---- What lies across a face ----

int roomentry::getOpposite(oppositeEntry* out, int max) {
  if (!entryWall || max <= 0) return 0;
  const double a0 = walkDist(startVert), a1 = walkDist(endVert);
  int made = 0;
  auto add = [&](roomentry* o, double from, double to) {
    if (made >= max) return;
    oppositeEntry& r = out[max - 1 - made];
    r.opposite = o;
    r.fromAlong = from;
    r.toAlong = to;
    ++made;
  };
  double c = a1;
  for (roomentry* o = entryWall->roomEntries[side ? 0 : 1]; o; o = o->next) {
    double b0 = walkDist(o->startVert), b1 = walkDist(o->endVert);
    // The break relies on the opposite list running toward this face's start: once one entry
    // begins at or before a0, the rest lie outside too.
    if (a0 + 0.01 >= b0) break;
    if (b1 >= a1 - 0.01) continue;
    b0 = std::min(b0, a1);
    b1 = std::max(b1, a0);
    if (c - 0.01 > b0) add(nullptr, b0, c);
    add(o, b1, b0);
    c = b1;
  }
  if (a0 < c - 0.01) add(nullptr, a0, c);
  // Made from the face's end backward: turned to run from its start.
  for (int i = 0; i < made; ++i) out[i] = out[max - made + i];
  std::reverse(out, out + made);
  return made;
}

// Finds the wall on which a stem wall can end near the given distance. A candidate scores its
// crossing's distance from along plus how far the crossing lies past the candidate's own ends: 3
// away and 2 past the end scores 5 and loses to 4 away within the wall. On null, at and where are
// untouched.
wall* roomentry::insideWall(plan* p, double along, double t, wall* except, location& at, whichEnd& where) {
  const pvector line = stemLine(*this, t, p->foundSetup != nullptr);
  const location P = line.locAlong(along, startEnd);
  wall* best = nullptr;
  double bestScore = 32766;
  plistScan s(p->wallList);
  while (lobject* o = s.next()) {
    wall* O = static_cast<wall*>(o);
    if (O == except || O->which() != cc::wall) continue;
    if (std::fabs(O->DistToLoc(P)) >= 8 || parallel(O, entryWall)) continue;
    int par = 0;
    const location X = static_cast<const pvector&>(*O).cross(line, par);
    if (par) continue;
    const double onO = O->distAlong(startEnd, X), len = O->vGetlength();
    const double beyond = onO < 0 ? -onO : (onO > len ? onO - len : 0);
    const double score = std::fabs(line.distAlong(startEnd, X) - along) + beyond;
    if (score < bestScore) {
      bestScore = score;
      best = O;
      at = X;
      where = onO < 0 ? startEnd : (onO > len ? endEnd : static_cast<whichEnd>(4));
    }
  }
  return best;
}

vertex* roomentry::insideWall2(wall* O, location& at, whichEnd where) {
  if (!O) {
    error(14302);
    return nullptr;
  }
  // 4 is insideWall's mark for a crossing between the ends, where the wall needs a tee point and
  // not a longer end.
  if (where == 4) {
    for (pnode* n = O->vertList.get(); n; n = n->next) {
      vertex* v = static_cast<vertex*>(n->item);
      if (wg::dist(*v, at) < 0.0001) return v;
    }
    vertex* v = cHeapNew(new vertex(at), 2906);
    O->vertAdd(v);
    return v;
  }
  O->extendToLoc(where, at);
  return O->vert(where);
}

// ---- Stem walls of one garage or slab ----

void room::garageFoundation(plan* p, double t) {
  oppositeEntry rec[kMaxOpposites];
  int f = 0;
  for (int i = 0; i < numEntries && f < kMaxOpposites; ++i) {
    const int k = entries[i].getOpposite(rec + f, kMaxOpposites - f);
    for (int j = 0; j < k; ++j) rec[f + j].entryIndex = static_cast<int16>(i);
    f += k;
  }
  // The record store is full: stretches beyond it get no stem walls, and the user hears of it.
  if (f >= kMaxOpposites) error(14305);
  auto outside = [](const oppositeEntry& r) { return r.opposite && r.opposite->ownerRoom && r.opposite->ownerRoom->isOutline(); };
  int s = -1;
  // Starting at an outside stretch keeps the start of the ring from cutting a run in two.
  for (int i = 0; i < f && s < 0; ++i)
    if (outside(rec[i])) s = i;
  if (s < 0) return;
  const bool found = p && p->foundSetup;
  bool inRun = false;
  vertex* V = nullptr;
  int D = 0;
  roomentry* cur = nullptr;
  wall* first = nullptr;
  wall* lastLaid = nullptr;
  wall* beforeLast = nullptr;
  auto lay = [&](vertex* a, vertex* b, int code, const roomentry& e) {
    const double th = found ? t : upperThickness(e, p);
    wall* w = cHeapNew(new wall(pvector(*a, *b, code), a, b, th), 2907);
    // Here the stem wall shares the upper wall's line and so its offset. A differing code means it
    // is laid the other way, which swaps the sides and so the sign.
    if (!found) w->refOffset = static_cast<int16>(code != e.entryWall->getAngle() ? -e.entryWall->refOffset : e.entryWall->refOffset);
    if (!first) first = w;
    beforeLast = lastLaid;
    lastLaid = w;
    return w;
  };
  // One step more than f comes back to s, which closes a run still open on the last stretch.
  for (int step = 0; step <= f; ++step) {
    const int i = (s + step) % f;
    const oppositeEntry& r = rec[i];
    roomentry& E = entries[r.entryIndex];
    const bool borders = !outside(r);
    if (!inRun) {
      if (step > 0 && i == s) break;
      if (!borders) continue;
      location X;
      whichEnd where = startEnd;
      wall* O = E.insideWall(p, r.fromAlong, t, nullptr, X, where);
      if (!O) continue;
      const location B = E.newVertLoc(t, 1);
      const pvector L = E.roomEpVC();
      // Tested before insideWall2, which alters O: a crossing that is not before this face's far
      // corner leaves no length to lay.
      if (L.distAlong(startEnd, B) - L.distAlong(startEnd, X) <= 0.0001) continue;
      V = E.insideWall2(O, X, where);
      if (!V) continue;
      inRun = true;
      cur = &E;
      D = faceCode(E);
      first = lastLaid = beforeLast = nullptr;
      continue;
    }
    if (borders) {
      if (E.entryWall != cur->entryWall) {
        // Walls that carry on in the same direction become one stem wall; only a change of
        // direction makes a corner.
        if (std::abs(faceCode(E)) != std::abs(D) || !parallel(E.entryWall, cur->entryWall)) {
          const location B = cur->newVertLoc(t, 1);
          if (wg::dist(*V, B) > 0.0001) {
            vertex* nv = cHeapNew(new vertex(B), 2908);
            lay(V, nv, D, *cur);
            V = nv;
          }
          D = faceCode(E);
        }
        cur = &E;
      }
      continue;
    }
    // The run reaches the outside again.
    const oppositeEntry& prev = rec[(i + f - 1) % f];
    location X;
    whichEnd where = startEnd;
    // lastLaid ends at V and could otherwise be found as the wall to end on.
    wall* O = cur->insideWall(p, prev.toAlong, t, lastLaid, X, where);
    const pvector L = cur->roomEpVC();
    if (O && L.distAlong(startEnd, X) - L.distAlong(startEnd, *V) >= 0.0001) {
      if (vertex* end = cur->insideWall2(O, X, where)) lay(V, end, faceCode(*cur), *cur);
    } else if (lastLaid) {
      // Nothing can be laid past the last corner, so the last wall is stretched to a crossing wall
      // instead. beforeLast is passed over because lastLaid starts from it.
      const oppositeEntry& back = rec[(i + f - 2) % f];
      roomentry& BE = entries[back.entryIndex];
      wall* O2 = BE.insideWall(p, back.toAlong, t, beforeLast, X, where);
      if (O2)
        if (vertex* end = BE.insideWall2(O2, X, where)) lastLaid->extendToLoc(endEnd, *end);
    }
    if (first) noteChain(first, lastLaid);
    inRun = false;
  }
  if (inRun) error(14303);
}
