// Deriving a floor from its neighbour: the foundation walls under the outline of floor 1 (or the
// outline walls of an upper floor), short corner walls removed, and the garage doors carried over.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cabinets/fireplacec.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/opening.h"
#include "plan/curvewall.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/stemwalls.h"
#include "plan/wall.h"
#include "plan/wallgeom.h"
#include "shell/shelllink.h"

namespace {

bool straight(const wall* w) { return w && w->which() == cc::wall; }

// Two walls run the same way: by their codes when both have one, else by their directions, so
// that walls a few degrees apart are never merged or cut as if they were parallel.
bool parallel(const wall* a, const wall* b) {
  return wg::parallelDirs(static_cast<const vector&>(*a), static_cast<const vector&>(*b));
}

// The entry's wall line in its walking direction, through the end of the wall at `at`, moved to
// the right of the walk by `shift`.
pvector walkLine(const roomentry& e, whichEnd at, double shift) {
  const wall* w = e.entryWall;
  vector dir = e.side ? -w->unitVector() : w->unitVector();
  dir.setlength(1.0);
  const location p = w->getLoc(at);
  // The right of the walk is (y, -x) of its direction.
  return pvector(location(p.x + dir.vGety() * shift, p.y - dir.vGetx() * shift), dir);
}

double faceShift(const roomentry& e, double t, int sign) {
  const wall* w = e.entryWall;
  const double offset = w->refOffset / 32.0;
  return (t / 2 - w->halfthick()) * sign + (e.side ? -offset : offset);
}

// The curve under a curved wall of the floor: it leaves each corner the way the source curve
// leaves its end there. False (nothing made) when no arcs fit between the corners; the ring is
// then closed by a straight wall along the chord.
bool curveUnder(const curveWall* src, int walkedFrom, vertex* from, vertex* to, double t) {
  const vector d0 = src->arc.endLine[walkedFrom].unitVector(), d1 = src->arc.endLine[1 - walkedFrom].unitVector();
  int ok = 0;
  auto* w = cHeapNew(new curveWall(pvector(*from, d0), pvector(*to, d1), ok), 2903);
  if (ok == 0) {
    cHeapDelete(w);
    return false;
  }
  w->thick = static_cast<int16>(t * 16.0001);
  w->connect(from, to, ok);
  return true;
}

plan* foundationOf(plan* p) { return p && p->foundSetup ? p : nullptr; }

}  // namespace

location roomentry::newVertLoc(double t, int sign) {
  roomentry* n = getNext();
  const bool found = foundationOf(currentPlan()) != nullptr;
  const pvector c = walkLine(*this, otherEnd(static_cast<whichEnd>(side)), found ? faceShift(*this, t, sign) : 0.0);
  const pvector l = walkLine(*n, static_cast<whichEnd>(n->side), found ? faceShift(*n, t, sign) : 0.0);
  if (parallel(entryWall, n->entryWall)) return location(c.location::x, c.location::y);
  int par = 0;
  const location x = c.cross(l, par);
  if (par) return location(c.location::x, c.location::y);
  return x;
}

void room::makeFoundation() {
  const int n = numEntries;
  if (n < 2) return;
  plan* np = currentPlan();
  foundation* f = np ? np->foundSetup : nullptr;
  for (int k = 0; k < n; ++k)
    if (!entries[k].entryWall) return;
  auto thickOf = [&](const roomentry& e) { return f ? static_cast<double>(f->wallThickness) : 2 * e.entryWall->halfthick(); };
  int i = 0;
  for (int k = 0; k < n; ++k)
    if (!parallel(entries[k].entryWall, entries[(k + n - 1) % n].entryWall)) {
      i = k;
      break;
    }
  roomentry& before = entries[(i + n - 1) % n];
  vertex* first = cHeapNew(new vertex(before.newVertLoc(thickOf(before), 1)), 2901);
  vertex* prev = first;
  bool firstUsed = false;
  for (int k = i; k < i + n; ++k) {
    roomentry& C = entries[k % n];
    roomentry& N = entries[(k + 1) % n];
    const bool last = k == i + n - 1;
    if (!last && f && straight(C.entryWall) && straight(N.entryWall) && parallel(C.entryWall, N.entryWall)) continue;
    const double t = thickOf(C);
    const location end = C.newVertLoc(t, 1);
    vertex* ev = last ? first : cHeapNew(new vertex(end), 2902);
    if (wg::dist(*prev, *ev) < 0.0001) {
      // Nothing to lay between coinciding corners.
      if (ev != first) cHeapDelete(ev);
      continue;
    }
    const int source = C.entryWall->getAngle();
    const int code = C.side ? -source : source;
    if (!straight(C.entryWall) && curveUnder(static_cast<curveWall*>(C.entryWall), C.side, prev, ev, t)) {
      if (prev == first || ev == first) firstUsed = true;
      prev = ev;
      continue;
    }
    wall* w = cHeapNew(new wall(pvector(*prev, *ev, code), prev, ev, t), 2903);
    if (!f && straight(C.entryWall)) w->refOffset = static_cast<int16>(code != source ? -C.entryWall->refOffset : C.entryWall->refOffset);
    if (prev == first || ev == first) firstUsed = true;
    prev = ev;
  }
  if (!firstUsed) cHeapDelete(first);
}

void plan::delShort() {
  bool again = true;
  while (again) {
    again = false;
    plistScan s(wallList);
    while (lobject* o = s.next()) {
      wall* w = static_cast<wall*>(o);
      if (!straight(w) || w->vGetlength() > 8.0) continue;
      vertex* va = w->vert(0);
      vertex* vb = w->vert(1);
      if (!va || !vb || va->wallsHere.numNodes() != 2 || vb->wallsHere.numNodes() != 2) continue;
      auto other = [&](vertex* v) {
        for (pnode* q = v->wallsHere.get(); q; q = q->next)
          if (q->item != w) return static_cast<wall*>(q->item);
        return static_cast<wall*>(nullptr);
      };
      wall* a = other(va);
      wall* b = other(vb);
      if (!straight(a) || !straight(b) || a == b || parallel(a, b)) continue;
      // Each must meet the short wall with one of its ends.
      const int ea = a->vert(0) == va ? 0 : (a->vert(1) == va ? 1 : -1);
      const int eb = b->vert(0) == vb ? 0 : (b->vert(1) == vb ? 1 : -1);
      if (ea < 0 || eb < 0) continue;
      int par = 0;
      const location x = static_cast<const pvector&>(*a).cross(static_cast<const pvector&>(*b), par);
      if (par) continue;
      cHeapDelete(w);
      a->extendToLoc(static_cast<whichEnd>(ea), x);
      b->extendToLoc(static_cast<whichEnd>(eb), *a->vert(ea));
      again = true;
      break;
    }
  }
}

int fitDepth(opening* o, double target) {
  constexpr int kMaxTries = 64;
  double tried = target;
  int n = 0;
  o->setDepth(tried);
  while (std::fabs(o->depth - target) >= 0.0005 && ++n < kMaxTries) {
    tried += target - o->depth;
    o->setDepth(tried);
  }
  return n;
}

opening* plan::foundOpenFire(firePlaceO* o, wall* F, double a) {
  auto* n = cHeapNew(new firePlaceO(), 2912);
  n->pos = a;
  n->width = o->width;
  n->trimWidth = 255;
  n->side = o->side;
  n->fire.fireSide = o->fire.fireSide;
  n->foundMark = 255;
  n->owner = F;
  const subWall* W = o->owner;
  if (W && F->getAngle() != W->getAngle()) {
    if (n->side < 2) n->side = static_cast<int16>(1 - n->side);
    n->fire.fireSide = static_cast<int16>(1 - n->fire.fireSide);
  }
  n->adjust();
  // The back stays where the back of the fireplace above is.
  const int oSide = o->depthSide(), nSide = n->depthSide();
  const double sign = oSide == 0 ? 1.0 : -1.0;
  double h = (W ? W->shalfthick(oSide) - W->DistToLoc(F->getLoc(startEnd)) : 0.0) - sign * o->depth;
  if (oSide != nSide) h = -h;
  n->depth = std::fabs(h - F->halfthick(nSide));
  return n;
}

void plan::getFoundationBays(plan* source) {
  for (int no = 0; no <= source->wallArray.lastSlot(); ++no) {
    wall* W = static_cast<wall*>(source->wallArray.at(no));
    if (!straight(W)) continue;
    for (pnode* q = W->openList.get(); q; q = q->next) {
      opening* o = static_cast<opening*>(q->item);
      const int kind = o->which();
      if (kind == cc::door) {
        if (o->side > 1) continue;
        // A garage or slab door: the room on one face at the door's centre is of class 1.
        bool garage = false;
        for (int s = 0; s < 2 && !garage; ++s) {
          const double along = s ? W->vGetlength() - o->pos : o->pos;
          if (roomentry* e = W->getRoomEntry(static_cast<whichEnd>(s), along))
            garage = e->ownerRoom && e->ownerRoom->roomClass() == 1;
        }
        if (!garage) continue;
      } else if (kind != cc::bayWindow && kind != cc::bowWindow && kind != cc::firePlaceO) {
        continue;
      }
      const location c = W->locAlong(o->pos, startEnd);
      bool taken = false;
      for (int fn = 0; fn <= wallArray.lastSlot() && !taken; ++fn) {
        wall* F = static_cast<wall*>(wallArray.at(fn));
        if (!straight(F) || !parallel(F, W) || std::fabs(F->DistToLoc(c)) >= 8.0) continue;
        const double a = F->distAlong(startEnd, c);
        if (a < 6.0 || a > F->vGetlength() - 6.0) continue;
        if (kind == cc::bayWindow) {
          auto* b = cHeapNew(new bayWindow(a, o->width, rightSide, F), 2911);
          if (b->width <= 0.1) {
            cHeapDelete(b);
            break;
          }
          b->cosAngle = static_cast<bayWindow*>(o)->cosAngle;
          b->setup();
          b->width = o->width;
          fitDepth(b, o->depth);
          F->openAdd(b);
          break;
        }
        if (kind == cc::bowWindow) {
          const int n = static_cast<bowWindow*>(o)->segments;
          auto* b = cHeapNew(new bowWindow(a, o->width, rightSide, F, n), 2913);
          if (b->width <= 0.1) {
            cHeapDelete(b);
            break;
          }
          b->width = o->width;
          fitDepth(b, o->depth);
          F->openAdd(b);
          break;
        }
        if (kind == cc::firePlaceO) {
          F->openAdd(foundOpenFire(static_cast<firePlaceO*>(o), F, a));
          taken = true;
          break;
        }
        // The foundation's door keeps the width of the one above, whatever a new door's limits.
        door* d = cHeapNew(new door(a, o->width, rightSide, F, 335), 2904);
        d->width = o->width;
        F->openAdd(d);
        break;
      }
      if (kind == cc::firePlaceO && !taken) standingFire(static_cast<firePlaceO*>(o));
    }
  }
}

void plan::standingFire(firePlaceO* o) {
  // No foundation wall takes the fireplace: the footing stands on its own under it.
  const pvector at = o->getLocator();
  auto* c = cHeapNew(new firePlaceC(), 2914);
  if (!c) return;
  c->fire = o->fire;
  c->location::x = at.location::x;
  c->location::y = at.location::y;
  vector dir(at.vector::x, at.vector::y, 1.0, 0);
  dir.setAngle(angleX::closeAngle(&dir, 0.0001));
  static_cast<vector&>(*c) = dir;
  c->type = 1;
  c->bottomHeight = 0;
  c->topHeight = static_cast<int16>(std::clamp<int>(o->fire.fireHeight, 0, 2000) * 16);
  c->setWidth(static_cast<int>(o->width));
  // The masonry's depth from its back to its face.
  c->setCDepth(o->fire.totalDepth());
  c->listIndex = static_cast<int16>(cabList.pAdd(c));
}

void plan::getInteriorFire(plan* source) {
  alistScan s(source->cabList);
  while (lobject* o = s.next()) {
    if (o->which() != cc::firePlaceC) continue;
    firePlaceC* c = static_cast<firePlaceC*>(o)->copyFire();
    if (!c) continue;
    c->dragMark = 0;
    c->listIndex = static_cast<int16>(cabList.pAdd(c));
  }
}

plan* plan::masterFoundation(foundation* f) {
  plan* source = this;
  // Outline rings are taken while the source is current: tracing through railings works on it.
  std::vector<room*> rings;
  {
    alistScan s(roomList);
    while (lobject* o = s.next()) {
      room* r = static_cast<room*>(o);
      if (!r->isOutline() || !r->valid) continue;
      room* ring = r->setExtRoom();
      if (ring == r) ring = r->copyRoom();
      ring->cleanRoom();
      rings.push_back(ring);
    }
  }
  std::vector<room*> garages;
  {
    alistScan s(roomList);
    while (lobject* o = s.next()) {
      room* r = static_cast<room*>(o);
      if (r->roomClass() != 1 || !r->valid) continue;
      room* c = r->copyRoom();
      c->cleanRoom();
      garages.push_back(c);
    }
  }
  plan* np = cHeapNew(new plan(40, 10, 10, 10), 2905);
  masterPlan* keepPlan = cPlan;
  masterPlan* keepSlot = wAp ? wAp->mPlan : nullptr;
  cPlan = np;
  if (wAp) wAp->mPlan = np;
  if (f) {
    np->foundSetup = f;
    f->ownerPlan = np;
  }
  for (room* ring : rings) ring->makeFoundation();
  np->delShort();
  gStemChainCount = 0;
  for (room* g : garages) {
    g->garageFoundation(np, f ? f->wallThickness : 0.0);
    // The garage or slab becomes a room of its own, named as in the source.
    location at = g->labelLoc;
    boolean created = bFalse;
    room* r = np->setInSide(at, created, 1);
    if (!r || !created)
      userErr2(30011);
    else if (f)
      r->setType(0, g->roomType);
  }
  np->makeAllRooms(nullptr);
  if (f) {
    np->getFoundationBays(source);
    np->getInteriorFire(source);
  }
  if (f && f->foundType == 1) np->placePiers();
  cPlan = keepPlan;
  if (wAp) wAp->mPlan = keepSlot;
  for (room* ring : rings) cHeapDelete(ring);
  for (room* g : garages) cHeapDelete(g);
  return np;
}
