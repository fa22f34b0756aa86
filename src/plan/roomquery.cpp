// Questions asked of rooms: which room holds a point, which face belongs to which room, the
// inside corners of faces, and the cabinets and electrical items of a room.
#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "items/service.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomfind.h"
#include "plan/roomquery.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

// Answers which room or face a point belongs to and what stands in a room. Most point queries take
// the nearest wall, read the side from the sign of the distance, measure along the face from the
// end where its walk begins, and look for the entry covering that spot; where no ring exists yet,
// one can be traced. The same face geometry gives wall corners, the distance across a room, the
// cabinets that touch a wall, and the parts of wall runs that cabinets cover.
bool isWallItem(const lobject* o) { return o && (o->which() == cc::wall || o->which() == cc::curveWall); }

// Directions count as parallel by their codes, or, for arbitrary directions, by their sine.
bool parallelWalls(const wall& a, const wall& b) {
  const int ca = std::abs(a.getAngle()), cb = std::abs(b.getAngle());
  if (ca != 0 && cb != 0) return ca == cb;
  return std::fabs(a.sinewith(b)) < 1e-9;
}

}  // namespace

// along is measured from the end where this side's walk begins, and the chain is taken to run in
// that order. With entries 0 to 120 and 200 to 300, a value of 150 meets the second, which starts
// too late, so the gap gives null. A spot exactly on a vertex also gives null.
roomentry* wall::getRoomEntry(whichEnd side, double along) {
  for (roomentry* e = roomEntries[side ? 1 : 0]; e; e = e->next) {
    if (!e->ownerRoom || !e->ownerRoom->valid) continue;
    if (e->walkDist(e->endVert) > along) return e->walkDist(e->startVert) < along ? e : nullptr;
  }
  return nullptr;
}

// Like a plain nearest-wall search, but a face owned by ignoreRoom is passed over, so a second
// search can reach another ring. dist is signed, positive on the start side, and stays 32766 when
// no wall qualifies.
wall* closestWallR(plan* pl, location& p, double& dist, int all) {
  dist = 32766;
  wall* best = nullptr;
  for (int n = 0; n <= pl->wallArray.lastSlot(); ++n) {
    lobject* o = pl->wallArray.at(n);
    if (!o) continue;
    const int code = o->which();
    if (code != cc::wall && !(all && code == cc::curveWall)) continue;
    wall* w = static_cast<wall*>(o);
    if (w->wallFlags & wfNoRoom) continue;
    if ((w->wallFlags & wfInvisible) && !all) continue;
    const double s = w->DistToLoc(p);
    if (!(std::fabs(s) < std::fabs(dist))) continue;
    const double fromStart = w->distAlong(startEnd, p);
    if (fromStart < 0 || fromStart > w->vGetlength()) continue;
    // On the end side the walk runs backwards: 100 from the start of a wall 300 long is 200 along
    // that face.
    const double along = s > 0 ? fromStart : w->vGetlength() - fromStart;
    roomentry* e = w->getRoomEntry(s > 0 ? startEnd : endEnd, along);
    if (e && e->ownerRoom == ignoreRoom) continue;
    best = w;
    dist = s;
  }
  return best;
}

room* plan::clickedRoom(location& p) {
  // Invalid rooms are renewed first, so that the lookup meets current entries and does not trace a
  // face whose old room is still waiting to be matched.
  updateRooms(0);
  boolean created = bFalse;
  room* r = setInSide(p, created, 1);
  if (!r) userErr(30011);
  return r;
}

// Returns the room already on the nearest face, or traces a new ring there. created is true just
// for a ring the caller has to take care of, which is unlisted unless addToList is set. p itself
// may be moved along the wall, so callers that need the old point pass a copy.
room* plan::setInSide(location& p, boolean& created, int addToList) {
  created = bFalse;
  double d = 0;
  wall* w = ignoreRoom ? closestWallR(this, p, d, 1) : closestWall(p, d, 1);
  if (!w) return nullptr;
  const whichEnd s = d > 0 ? startEnd : endEnd;
  const double len = w->vGetlength();
  const vector walk = s == startEnd ? w->unitVector() : -w->unitVector();
  double a = s == startEnd ? w->distAlong(startEnd, p) : len - w->distAlong(startEnd, p);
  vlistScan scan(w, s, -1);
  vertex* before = nullptr;
  vertex* last = nullptr;
  vertex* start = nullptr;
  while (vertex* v = scan.next()) {
    const int i = w->vertList.position(v);
    const double va = s == startEnd ? w->distAlong(startEnd, *v) : len - w->distAlong(startEnd, *v);
    if (std::fabs(va - a) < 0.1 && i > 1) {
      // A point at a tee would sit on two faces; step past it.
      p += walk;
      a += 1;
    }
    if (va > a) {
      // The trace must start at the last vertex before the point: with vertices at 0, 120 and 300
      // and the point at 150, that is the one at 120.
      start = last;
      break;
    }
    before = last;
    last = v;
  }
  if (!start) start = before ? before : last;
  if (!start) return nullptr;
  // A point beside a box standing inside a room lies in that room, not in the box's hole.
  if (roomentry* e = w->getRoomEntry(s, a))
    if (e->ownerRoom && e->ownerRoom->valid) {
      if (!e->ownerRoom->hole) return e->ownerRoom;
      if (room* host = holeHost(e->ownerRoom)) return host;
      return e->ownerRoom;
    }
  int failed = 0;
  room* r = makeRoom(w, start, s, 2, failed);
  if (!r) return nullptr;
  if (r->area < 0) {
    // The new ring is not in roomList yet, so holeHost gets it separately. When a host is found,
    // created stays false and the hole is listed at once, whatever addToList says.
    const std::vector<room*> ring{r};
    if (room* host = holeHost(r, &ring)) {
      // A new hole goes to the list like any ring; the room around it is the answer.
      r->hole = 1;
      r->setType(0, room::noName);
      r->listIndex = static_cast<int16>(roomList.pAdd(r));
      return host;
    }
  }
  created = bTrue;
  if (addToList) r->listIndex = static_cast<int16>(roomList.pAdd(r));
  return r;
}

int room::isInRoom(location& p, tagFRECT* box, int all) {
  if (numEntries == 0) return 0;
  tagFRECT own;
  if (!box) {
    setFRect(own);
    box = &own;
  }
  // The box is a cheap first test; a caller asking about many points passes it in so that it is
  // not worked out each time. A point inside it still needs the nearest face to be one of this
  // room's.
  if (p.x < box->left || p.x > box->right || p.y < box->bottom || p.y > box->top) return 0;
  plan* pl = roomPlan();
  if (!pl) return 0;
  double d = 0;
  wall* w = pl->closestWall(p, d, all);
  if (!w) return 0;
  const int o = d < 0 ? 1 : 0;
  const double fromStart = w->distAlong(startEnd, p);
  const double along = o ? w->vGetlength() - fromStart : fromStart;
  for (int i = 0; i < numEntries; ++i) {
    const roomentry& e = entries[i];
    if (e.entryWall != w || e.side != o) continue;
    if (e.walkDist(e.startVert) < along && along < e.walkDist(e.endVert)) return 1;
  }
  return 0;
}

roomentry* plan::inRoom(location& p) {
  double d = 0;
  wall* w = closestWall(p, d, 1);
  if (!w) return nullptr;
  const whichEnd s = d < 0 ? endEnd : startEnd;
  const double fromStart = w->distAlong(startEnd, p);
  return w->getRoomEntry(s, s ? w->vGetlength() - fromStart : fromStart);
}

roomentry* plan::inOutsideRoom(location& p, double limit) {
  roomentry* best = nullptr;
  double bestS = 32766;
  alistScan rs(roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    // Takes in rings of negative area larger than limit: with a limit of 1000, an area of -1500
    // counts and -800 does not.
    if (!(r->area < -limit)) continue;
    for (int i = 0; i < r->numEntries; ++i) {
      roomentry* e = &r->entries[i];
      if (!e->entryWall) continue;
      double s = e->entryWall->DistToLoc(p);
      // After this, s is positive behind the face and negative in front of it. The final test thus
      // accepts a point when it lies behind the nearest face of such a ring, or on its line.
      if (e->side == 0) s = -s;
      if (!e->roomEpVC().locInPvect(p)) continue;
      if (std::fabs(s) < std::fabs(bestS)) {
        bestS = s;
        best = e;
      }
    }
  }
  return best && bestS >= 0 ? best : nullptr;
}

location getCorner(const location& base, const vector& dirA, double offA, const vector& dirB, double offB) {
  // Both lines are shifted to their right and crossed. With dirA (1, 0), dirB (0, 1) and offsets 3
  // and 2, s is 1 and the corner lies at base plus (2, -3). Nearly parallel lines would throw the
  // crossing far away, so below 0.01 base is just moved sideways by offA.
  const double s = dirA.x * dirB.y - dirA.y * dirB.x;
  if (std::fabs(s) >= 0.01)
    return location(base.x - dirB.x * (offA / s) + dirA.x * (offB / s),
                    base.y - dirB.y * (offA / s) + dirA.y * (offB / s));
  const vector r = dirA.unitVectRight();
  return location(base.x + r.x * offA, base.y + r.y * offA);
}

location wall::getCorner(whichSide fs, whichEnd e, wall* other, whichEnd oe) {
  if (!other) return getLoc(e);
  location base = getLoc(e);
  if (!parallelWalls(*this, *other)) {
    int par = 0;
    const location x = cross(*other, par);
    if (!par) base = x;
  }
  vector od = other->unitVector();
  double ooff;
  // Two walls meeting start to start or end to end run against each other. Reversing the other's
  // direction swaps its left and right, hence the opposite side and the changed sign.
  if (e == oe) {
    od = -od;
    ooff = -other->shalfthick(otherSide(fs));
  } else {
    ooff = other->shalfthick(fs);
  }
  return ::getCorner(base, unitVector(), shalfthick(fs), od, ooff);
}

// ---- Contents ----

namespace {

location cabRefPoint(const cabinet& c) {
  return c.locAlong(c.length / 2, startEnd);
}

bool isFurniture(const cabinet& c) { return c.fixture && c.fixture->isFurniture(); }

}  // namespace

void room::setCabList(tagFRECT& box) {
  cabinets.clearList();
  plan* pl = roomPlan();
  if (!pl) return;
  alistScan s(pl->cabList);
  while (lobject* o = s.next()) {
    cabinet* c = static_cast<cabinet*>(o);
    location at = cabRefPoint(*c);
    if (isInRoom(at, &box, 0)) cabinets.pAddStart(c);
  }
}

void room::setServiceList(tagFRECT& box, plist& out) {
  out.clearList();
  for (int i = 0; i < numEntries; ++i) {
    roomentry& e = entries[i];
    wall* w = e.entryWall;
    if (!w) continue;
    float pos[2];
    int kind[2];
    e.setDist(pos, kind);
    double lo = pos[0], hi = pos[1];
    // On side 1 the distances count from the wall's end, while a service's along counts from its
    // start: 50 to 80 on a wall 200 long becomes 120 to 150.
    if (e.side) {
      lo = w->vGetlength() - pos[1];
      hi = w->vGetlength() - pos[0];
    }
    if (lo > hi) std::swap(lo, hi);
    const int toward = otherSide(e.side);
    plistScan s(w->servList);
    while (lobject* o = s.next()) {
      service* v = static_cast<service*>(o);
      if (v->side == toward && v->along >= lo && v->along <= hi) out.pAddEnd(v);
    }
  }
  if (roomClass() == 0) return;
  plan* pl = roomPlan();
  if (!pl) return;
  plistScan s(pl->servList);
  while (lobject* o = s.next()) {
    service* v = static_cast<service*>(o);
    if (v->wall) continue;
    location at = v->servPosition();
    if (isInRoom(at, &box, 1)) out.pAddEnd(v);
  }
}

double room::distAcrossRoom(wall* w, double along) {
  roomentry* first = nullptr;
  for (int i = 0; i < numEntries && !first; ++i)
    if (entries[i].entryWall == w) first = &entries[i];
  if (!first) return 32766;
  const pvector f = first->roomEpV();
  const location at = w->locAlong(along, startEnd);
  for (int i = 0; i < numEntries; ++i) {
    roomentry& e = entries[i];
    wall* ew = e.entryWall;
    if (!ew) continue;
    const int code = e.side ? -ew->getAngle() : ew->getAngle();
    // A face across the room runs the opposite way round the ring, so its code is the negative of
    // this one's. The first such face whose wall spans the point gives the distance.
    if (code != -f.getAngle()) continue;
    const double a = ew->distAlong(startEnd, at);
    if (a < 0 || a > ew->vGetlength()) continue;
    const pvector g = e.roomEpV();
    return f.DistToLoc(g.getLoc(startEnd));
  }
  return 32766;
}

// Returns 4 when no side fits. dist goes in as the largest gap allowed and comes out as the gap
// measured, even when that is refused; an overlap of less than 1 into the wall is accepted. span
// is where the side starts and ends along the face, and may reach past either end of it.
int cabinet::closeSide(const pvector& face, double& dist, double span[2]) const {
  // The side that runs along the face the same way, with the body beyond it.
  const int fc = face.getAngle();
  int b = 4;
  for (int s = 0; s < 4 && b == 4 && fc; ++s)
    if (getSide(s).getAngle() == fc) b = s;
  if (b == 4) return 4;
  const pvector side = getSide(b);
  const double d = face.DistToLoc(side.getLoc(startEnd));
  const double limit = dist;
  dist = d;
  if (!(d > -1 && d <= limit)) return 4;
  span[0] = face.distAlong(startEnd, side.getLoc(startEnd));
  span[1] = span[0] + side.vGetlength();
  return span[0] <= face.vGetlength() && span[1] > 0 ? b : 4;
}

void room::attachCabs() {
  for (int i = 0; i < numEntries; ++i) {
    roomentry& e = entries[i];
    wall* w = e.entryWall;
    if (!w || (w->wallFlags & (wfInvisible | wfBeam | wfRailing))) continue;
    const pvector f = e.roomEpV();
    const whichSide a = otherSide(e.side);
    plistScan s(cabinets);
    while (lobject* o = s.next()) {
      cabinet* c = static_cast<cabinet*>(o);
      if (c->connect[0] && c->connect[1] && c->connect[2]) continue;
      double dist = 0.5, span[2] = {0, 0};
      const int b = c->closeSide(f, dist, span);
      // A side already connected keeps its first wall. Results 3 and 4 are both turned away here,
      // so connect is indexed with 0 to 2.
      if (b > 2 || c->connect[b] || (c->which() == cc::stairs && b > 1)) continue;
      if (b != 2 && c->fixture &&
          (c->fixture->isFurniture() || !(c->fixture->flags & fixtHeader::cabinetFlags)))
        continue;
      const double h = c->getSide(b).vGetlength() / 2;
      // At least half the side must lie along the face. A side 24 long that starts 12 before the
      // face still counts, as 12 of it remain; one that starts 13 before does not.
      if (span[1] < h || f.vGetlength() - span[0] < h) continue;
      c->connect[b] = w;
      c->connectSide[b] = a;
      w->addCab(c, a);
    }
  }
}

// Shortens or removes wall runs hidden behind cabinets less than 18 from the face of runs[k]. Each
// cabinet affects at most one run, the first from k on that contains its span to within 1, and n
// drops with each run removed.
void room::endCover(wlStruct* runs, int k, int& n) {
  if (k < 0 || k >= n || !runs[k].entry) return;
  const pvector f = runs[k].entry->roomEpV();
  int b = k;
  plistScan cs(cabinets);
  while (lobject* o = cs.next()) {
    cabinet* c = static_cast<cabinet*>(o);
    if (isFurniture(*c)) continue;
    double dist = 18, span[2] = {0, 0};
    if (c->closeSide(f, dist, span) == 4 || !(dist < 18)) continue;
    for (int i = b; i < n; ++i) {
      if (!isWallItem(runs[i].object)) {
        if (i == b) ++b;
        continue;
      }
      const double s = runs[i].start, e = runs[i].end;
      if (s - 1 > span[0] || e + 1 < span[1]) continue;
      bool remove = false;
      // Remainders of 12 or less are not kept. For a run from 0 to 100, a cabinet from 5 to 60
      // moves the start to 60, one from 5 to 90 removes the run, and one from 30 to 95 moves the
      // end to 30. One from 30 to 70 leaves it whole.
      if (span[0] < s + 12) {
        if (e <= span[1] + 12)
          remove = true;
        else
          runs[i].start = static_cast<float>(span[1]);
      } else if (span[1] > e - 12) {
        if (span[0] - 12 > s)
          runs[i].end = static_cast<float>(span[0]);
        else
          remove = true;
      }
      if (remove) {
        for (int j = i; j + 1 < n; ++j) runs[j] = runs[j + 1];
        --n;
      }
      break;
    }
  }
}
