// The openings of a wall segment: their order along it, the free stretch around a position, the
// face toward outside, the opening under a point, and keeping them inside a segment whose end moves.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/classcode.h"
#include "resources/commandids.h"
#include "geometry/geometry.h"
#include "geometry/messages.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/opening.h"
#include "items/service.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/subwall.h"
#include "plan/wall.h"

namespace {

plan* openPlan() { return currentPlan(); }

bool noTrimClearance(const plan* p) { return p && (p->planFlags & 0x0008); }

opening* asOpening(lobject* o) { return static_cast<opening*>(o); }

// The 3D surfaces of an opening go before it is changed or deleted.
void drop3D(opening* o) {
  if (plan* p = openPlan()) p->update3D(o, -1, 0);
}

void deleteOpening(subWall& w, opening* o) {
  drop3D(o);
  w.openList.pRem(o);
  o->owner = nullptr;
  cHeapDelete(o);
}

bool isPier(const opening* o) { return o->which() == cc::pierO; }

bool isPocket(const opening* o) {
  return o->which() == cc::door && static_cast<const door*>(o)->doorKind == door::pocket;
}

// Piers keep a stretch of their own: after a wall end moved they may stand out of order with the
// other openings.
void keepOrder(subWall& w) {
  std::vector<opening*> items;
  for (pnode* n = w.openList.get(); n; n = n->next) items.push_back(asOpening(n->item));
  if (std::is_sorted(items.begin(), items.end(), [](opening* a, opening* b) { return a->pos < b->pos; })) return;
  std::stable_sort(items.begin(), items.end(), [](opening* a, opening* b) { return a->pos < b->pos; });
  for (opening* o : items) w.openList.pRem(o);
  for (opening* o : items) w.openList.pAddEnd(o);
}

}  // namespace

void subWall::openAdd(opening* o) {
  o->owner = this;
  plistScan s(openList);
  while (lobject* x = s.next()) {
    if (asOpening(x)->pos > o->pos) {
      s.addBefore(o);
      return;
    }
  }
  openList.pAddEnd(o);
}

int subWall::checkOpening(opening* o, double x, double& lo, double& hi, int mode) {
  (void)mode;
  lo = 0.0;
  hi = vGetlength();
  if (x <= 0.0 || x >= hi) return 0;
  double m = halfthick();
  if (owner && owner->which() == cc::bayWindow) {
    auto* bay = static_cast<bayWindow*>(owner);
    double centre = 0;
    const int i = bay->segmentOf(this);
    if (i >= 0) {
      // A new window asks for the room of a window it places itself, whatever the fit flag says.
      const int16 keep = subFlags;
      if (!o) subFlags = static_cast<int16>(subFlags & ~1);
      m = (hi - bay->maxWidth(i, centre)) / 2;
      subFlags = keep;
    }
  } else if (!owner) {
    const plan* p = openPlan();
    if (!noTrimClearance(p)) m += o ? o->getTrimWidth() : (p ? p->roomDefaults.trimWidth / 16.0 : 0.0);
  }
  lo += m;
  hi -= m;
  return 1;
}

int wall::checkOpening(opening* o, double x, double& lo, double& hi, int mode) {
  lo = 0.0;
  const double len = vGetlength();
  hi = len;
  if (x < -0.01 || x > len + 0.01) return 0;
  int k = o ? o->which()
            : (mode == cmd::fireplace                               ? cc::firePlaceO
               : (mode == cmd::roundPier || mode == cmd::squarePad) ? cc::pierO
                                                                    : 0);
  const plan* p = openPlan();
  if (k != cc::pierO) {
    double tLo = 0.0, tHi = len;
    for (int i = 2; i < numVerts(); ++i) {
      vertex* v = vert(i);
      if (!interSectWall(v)) continue;  // a tee left by a removed wall bounds nothing
      const double d = distAlong(startEnd, *v);
      if (d > x) {
        tHi = d;
        break;
      }
      tLo = d;
    }
    lo = tLo;
    hi = tHi;
  }
  double t = o ? o->getTrimWidth() : (p ? p->roomDefaults.trimWidth / 16.0 : 0.0);
  if (noTrimClearance(p) || (wallFlags & (wfRailing | wfKind80))) t = 0.0;
  double m = halfthick() + t;
  // The mitres let a bay reach into the corner, but never past the wall's end: a box window's
  // mitres are a whole thickness.
  if (k == cc::bayWindow || k == cc::bowWindow)
    m = std::max(0.0, halfthick() - (o->getExt(leftSide) + o->getExt(rightSide)));
  if (k == cc::pierO && o) m = -o->width / 2;
  lo += m;
  hi -= m;
  const double g = p ? p->windSeparation / 16.0 : 2.0;
  const bool pierStretch = k == cc::pierO;
  plistScan s(openList);
  while (lobject* x0 = s.next()) {
    opening* c = asOpening(x0);
    if (c->which() == cc::whatch) continue;
    // Piers, pillars and posts keep their own stretch, apart from the other openings: a pillar's
    // centre may stand at the wall's end, where a door's stretch would not see it.
    if ((c->which() == cc::pierO) != pierStretch) continue;
    double cp = c->pos;
    const double w = c->width / 2;
    if (c == o) continue;
    double r = w;
    if (!(k == cc::firePlaceO && c->which() == cc::firePlaceO)) r += g;
    if (isPocket(c)) {
      r += w;
      if (c->width <= 47) cp += static_cast<const door*>(c)->hinge == 0 ? -w : w;
    }
    // An opening beyond a tee still bounds the stretch where it reaches over the tee (a wall may
    // be drawn to meet another in the middle of a window). A pier's centre may stand at the wall's
    // end, below the clearance, and so may reach into the stretch from there.
    if (c->pos < lo && !pierStretch) {
      lo = std::max(lo, cp + r);
      continue;
    }
    if (c->pos > hi && !pierStretch) {
      hi = std::min(hi, cp - r);
      return 1;
    }
    if (cp < x)
      lo = std::max(lo, cp + r);
    else
      hi = std::min(hi, cp - r);
  }
  return 1;
}

int wall::checkOpenSide(double x, int mode) {
  bool rebuilt = false;
  for (;;) {
    int type[2] = {-1, -1}, cls[2] = {-1, -1};
    bool missing = false;
    for (int i = 0; i < 2; ++i) {
      roomentry* e = getRoomEntry(static_cast<whichEnd>(i), i == 0 ? x : vGetlength() - x);
      if (e && e->ownerRoom) {
        type[i] = e->ownerRoom->roomType;
        cls[i] = e->ownerRoom->roomClass();
      } else {
        missing = true;
      }
    }
    if (missing && !rebuilt) {
      rebuilt = true;
      if (plan* p = openPlan()) {
        p->updateRooms(0);
        continue;
      }
    }
    int noted = 4;
    for (int i = 0; i < 2; ++i) {
      const int other = 1 - i;
      if (type[i] == 0) return 1 - i;
      if (cls[i] == 0 && cls[other] != 0) return 1 - i;
      if (cls[i] == 1 && mode == cmd::stdDoor) noted = 1 - i;
    }
    return noted;
  }
}

int wall::findOpening(const location& p, opening*& io, int kind) {
  const double d = distAlong(startEnd, p);
  opening* taken = nullptr;
  double e = 1.0;
  plistScan s(openList);
  while (lobject* x = s.next()) {
    opening* c = asOpening(x);
    const double ec = std::fabs(d - c->pos) - c->width / 2;
    if (ec >= 0) continue;
    const int code = c->which();
    const bool passes = kind == 0 ? (code != cc::pierO && code != cc::whatch) : code == kind;
    if (passes || !taken) {
      taken = c;
      e = ec;
    }
  }
  if (!taken || e > 0) {
    io = nullptr;
    return 3;
  }
  io = taken;
  if (e <= -taken->width / 4) return 2;
  return d < taken->pos ? 0 : 1;
}

opening* wall::openAtLoc(double d, double& x, double& depthOffset) {
  x = d;
  depthOffset = 0.0;
  const double m = thick / 16.0;
  plistScan s(openList);
  while (lobject* o = s.next()) {
    opening* c = asOpening(o);
    const double start = c->pos - c->width / 2, end = c->pos + c->width / 2;
    if (x < start) return nullptr;
    if (x > end) continue;
    const int code = c->which();
    if (code == cc::bayWindow || code == cc::bowWindow) {
      if (x < start + m) {
        x = start - m;
      } else if (x > end - m) {
        x = end + m;
      } else if (c->bottom == 0) {
        // Down to the floor the item stands on the window's projecting face instead.
        const double a = std::fabs(c->pos - x);
        const int opposite = c->side == 1 ? 0 : 1;
        if (code == cc::bayWindow) {
          auto* b = static_cast<bayWindow*>(c);
          const double f = b->bayWalls[2].vGetlength() / 2 - b->mitre[opposite];
          depthOffset = a < f ? c->depth : c->depth - (a - f);
        } else {
          auto* b = static_cast<bowWindow*>(c);
          const double r = b->radius - halfthick(opposite);
          double q = r != 0 ? a / r : 0.0;
          if (q < 0.00001) q = 0;
          double root = 1 - q * q;
          if (root <= 0)
            error(12341);
          else
            root = std::sqrt(root);
          depthOffset = c->depth - (1 - root) * r;
        }
        if (c->side == 0) depthOffset = -depthOffset;
      }
    } else if (code == cc::door || code == cc::firePlaceO) {
      if (x < c->pos)
        x = start - 0.01;
      else if (x > c->pos)
        x = end + 0.01;
    } else if (code == cc::pierO) {
      continue;
    }
    return c;
  }
  return nullptr;
}

namespace {
// The electrical items of w when its end e moves to q: those past a new end go; at a new start
// the others keep their place on the wall, those before it go. Only an end that moves: walls
// that are joined or broken call this for ends already in place, and an item near such an end
// must not be lost.
void moveServices(subWall& w, int e, double q, double margin) {
  if (std::fabs(e == 1 ? q - w.vGetlength() : q) < 1e-6) return;
  std::vector<service*> items;
  for (pnode* n = w.servList.get(); n; n = n->next) items.push_back(static_cast<service*>(n->item));
  for (service* s : items) {
    if (e == 1 ? s->along + margin > q : s->along - margin < q) {
      cHeapDelete(s);
      continue;
    }
    if (e == 0) s->along = static_cast<float>(s->along - q);
  }
}
}  // namespace

void subWall::moveOpening(int e, const location& newEnd) {
  const double q = distAlong(startEnd, newEnd);
  const double h = halfthick();
  const plan* p = openPlan();
  const bool noTrim = noTrimClearance(p);
  std::vector<opening*> items;
  for (pnode* n = openList.get(); n; n = n->next) items.push_back(asOpening(n->item));
  const double servMargin = items.empty() ? h : h + items.back()->getTrimWidth();
  moveServices(*this, e, q, servMargin);
  if (e == 1) {
    for (opening* o : items) {
      const double c = noTrim ? h : h + o->getTrimWidth();
      const double w = o->width / 2;
      if (o->pos + w + c <= q) continue;
      if (o->which() == cc::whatch) {
        const double excess = o->pos + w - q;
        if (excess > 0) {
          drop3D(o);
          o->pos -= excess / 2;
          o->width -= excess;
          if (o->width <= 6.0) deleteOpening(*this, o);
        }
        continue;
      }
      if (o->pos < q - c) {
        double lo = 0, hi = 0;
        if (checkOpening(o, q - w - c, lo, hi, 0)) {
          hi = std::min(hi, q - c);
          if (hi - lo > o->width) {
            drop3D(o);
            o->pos = q - w - c;
            o->adjust();
          }
        }
      }
      if (o->pos + o->width / 2 > q - c + 1e-9) deleteOpening(*this, o);
    }
  } else {
    // Positions are measured from the new start from now on.
    for (opening* o : items) {
      const double c = noTrim ? h : h + o->getTrimWidth();
      const double w = o->width / 2;
      if (o->pos - q - w >= c) {
        o->pos -= q;
        continue;
      }
      if (o->which() == cc::whatch) {
        o->pos -= q;
        const double excess = w - o->pos;
        if (excess > 0) {
          drop3D(o);
          o->pos += excess / 2;
          o->width -= excess;
          if (o->width <= 6.0) deleteOpening(*this, o);
        }
        continue;
      }
      if (o->pos - q > c) {
        double lo = 0, hi = 0;
        if (checkOpening(o, w + c + q, lo, hi, 0)) {
          lo = std::max(lo, q + c);
          if (hi - lo > o->width) {
            drop3D(o);
            o->pos = q + c + w;
            o->adjust();
          }
        }
      }
      o->pos -= q;
      if (o->pos - o->width / 2 < c - 1e-9) deleteOpening(*this, o);
    }
  }
  keepOrder(*this);
}

void subWall::collideOpening() {
  const plan* p = openPlan();
  const double g = p ? p->windSeparation / 16.0 : 2.0;
  double R = 0.0, pierR = 0.0;
  bool keptOne = false, hatchSeen = false, pierSeen = false;
  int lastKind = 0;
  std::vector<opening*> items;
  for (pnode* n = openList.get(); n; n = n->next) items.push_back(asOpening(n->item));
  for (opening* o : items) {
    const double left = o->pos - o->width / 2;
    const int code = o->which();
    if (code == cc::whatch) {
      if (hatchSeen && R + 1 >= left) o->adjust();
      hatchSeen = true;
      continue;
    }
    if (isPier(o)) {
      if (pierSeen && pierR + g - 0.1 >= left) {
        deleteOpening(*this, o);
        continue;
      }
      pierSeen = true;
      pierR = o->pos + o->width / 2;
      continue;
    }
    const double gap = (code == cc::firePlaceO && lastKind == cc::firePlaceO) ? 0.0 : g;
    if (keptOne && R + gap - 0.1 >= left) {
      deleteOpening(*this, o);
      continue;
    }
    keptOne = true;
    lastKind = code;
    R = o->pos + o->width / 2;
  }
}

opening* wall::findBayWind(const location& p, int& part, double& dist) {
  const plan* pl = openPlan();
  const double s = pl ? pl->snapDist : snapdist;
  part = 3;
  plistScan sc(openList);
  while (lobject* x = sc.next()) {
    opening* c = asOpening(x);
    if (c->which() == cc::firePlaceO) {
      const auto* f = static_cast<const firePlaceO*>(c);
      const int e = f->fire.fireSide == 1 ? 1 : 0, other = 1 - e;
      const double reachOther = halfthick(other) + f->depth;
      const double reachE = f->fire.totalDepth() - reachOther;
      const double sd = DistToLoc(p);
      const int face = sd > 0 ? 1 : 0;
      if (std::fabs(sd) < (face == other ? reachOther : reachE) + 1) {
        opening* io = nullptr;
        const int answer = findOpening(p, io, 0);
        if (answer <= 2 && io == c) {
          part = answer;
          dist = sd;
          return c;
        }
      }
      continue;
    }
    if (c->which() == cc::bowWindow) {
      auto* b = static_cast<bowWindow*>(c);
      const double d = std::hypot(p.x - b->centre.x, p.y - b->centre.y) - b->radius;
      if (std::fabs(d) >= s) continue;
      // Not far behind the wall on the side away from the bow.
      const double sigma = b->side == 0 ? -1.0 : 1.0;
      if (!(DistToLoc(p) * sigma > -12.0)) continue;
      const double a = distAlong(startEnd, p), cpos = b->pos;
      int k = 3;
      if (std::fabs(a - cpos) < b->width / 4)
        k = 2;
      else if (a < cpos && a > cpos - b->width / 2 - s)
        k = 0;
      else if (a >= cpos && a < cpos + b->width / 2 + s)
        k = 1;
      if (k == 3) continue;
      part = k;
      dist = b->side == 0 ? -d : d;
      return c;
    }
    if (c->which() != cc::bayWindow) continue;
    auto* b = static_cast<bayWindow*>(c);
    double best = 1e300;
    int found = 3;
    for (int i = 0; i < 3 && found != 4; ++i) {
      const double d = b->bayWalls[i].DistToLoc(p);
      if (std::fabs(d) > s) continue;
      const int cl = b->bayWalls[i].CloseToLoc(p);
      if (cl > 2) continue;
      if (cl == 2 || std::fabs(d) < std::fabs(best)) {
        best = d;
        part = i;
        found = cl == 2 ? 4 : i;
      }
    }
    if (part < 3) {
      dist = part == 1 ? -best : best;
      return b;
    }
  }
  return nullptr;
}

wall* plan::findBayWall(const location& p, opening*& bay, int& part, double& dist, double reach) {
  const double keep = snapDist, keepGlobal = snapdist;
  snapDist = reach;
  snapdist = reach;
  bay = nullptr;
  part = 3;
  dist = 32766.0;
  wall* found = nullptr;
  for (pnode* n = wallList.get(); n && !found; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    if (opening* o = w->findBayWind(p, part, dist)) {
      bay = o;
      found = w;
    }
  }
  if (!found) {
    part = 3;
    dist = 32766.0;
  }
  snapDist = keep;
  snapdist = keepGlobal;
  return found;
}
