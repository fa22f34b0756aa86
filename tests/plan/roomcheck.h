#pragma once
// Invariants of a plan's rooms: entries name live walls, rings close, chains and rooms agree.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "planfixture.h"

namespace roomCheck {

inline std::string check(plan& p) {
  std::ostringstream bad;
  std::set<wall*> live;
  {
    plistScan s(p.wallList);
    while (lobject* o = s.next()) live.insert(static_cast<wall*>(o));
  }
  std::set<const roomentry*> owned;
  alistScan rs(p.roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    if (p.roomList.at(r->listIndex) != r) bad << "room not at its listIndex " << r->listIndex << "\n";
    if (!r->valid) {
      if (r->numEntries) bad << "invalid room keeps entries\n";
      continue;
    }
    if (r->numEntries == 0) bad << "valid room without entries\n";
    for (int i = 0; i < r->numEntries; ++i) {
      const roomentry& e = r->entries[i];
      owned.insert(&e);
      if (e.ownerRoom != r) bad << "entry names another room\n";
      if (!live.count(e.entryWall)) {
        bad << "entry on a deleted wall\n";
        continue;
      }
      if (e.side != 0 && e.side != 1) bad << "entry side " << e.side << "\n";
      if (e.startVert >= e.entryWall->numVerts() || e.endVert >= e.entryWall->numVerts()) {
        bad << "entry vertex index out of range\n";
        continue;
      }
      const roomentry& n = r->entries[(i + 1) % r->numEntries];
      if (live.count(n.entryWall) && n.startVert < n.entryWall->numVerts() && e.getVert(endEnd) != n.getVert(startEnd))
        bad << "ring does not close between entries " << i << " and " << i + 1 << "\n";
      bool linked = false;
      for (const roomentry* c = e.entryWall->roomEntries[e.side]; c; c = c->next)
        if (c == &e) linked = true;
      if (!linked) bad << "entry of a valid room is not linked into its wall\n";
    }
  }
  for (wall* w : live)
    for (int s = 0; s < 2; ++s) {
      long prev = -100000;
      for (const roomentry* c = w->roomEntries[s]; c; c = c->next) {
        if (!owned.count(c)) bad << "chain entry of wall " << w->wallNo << " belongs to no listed room\n";
        if (c->chainKey() <= prev) bad << "chain of wall " << w->wallNo << " out of order\n";
        prev = c->chainKey();
      }
    }
  return bad.str();
}

}  // namespace roomCheck

// Small plans for room tests.
namespace roomPlan {

inline void box(planFixture& f, double x0, double y0, double x1, double y1, double t = 6) {
  f.stroke(x0, y0, x1, y0, t);
  f.stroke(x1, y0, x1, y1, t);
  f.stroke(x1, y1, x0, y1, t);
  f.stroke(x0, y1, x0, y0, t);
}

inline std::vector<room*> rooms(plan& p) {
  std::vector<room*> out;
  alistScan s(p.roomList);
  while (lobject* o = s.next()) out.push_back(static_cast<room*>(o));
  return out;
}

// The rooms of the plan traced, the ring around the house taken as its outline, as the plan
// check names it.
inline void traceWithOutline(plan& p) {
  p.makeAllRooms(nullptr);
  for (room* r : rooms(p)) {
    r->setArea();
    if (r->area < 0 && !r->hole) r->roomType = 0;
  }
}

// The room at a point, traced there when needed but not added to the list.
inline room* roomAt(plan& p, double x, double y) {
  location at(x, y);
  boolean created = bFalse;
  return p.setInSide(at, created, 0);
}

// A width x 120 box split at x = split, rooms traced, the two rooms named.
inline void twoRooms(planFixture& f, double width, double split, int typeA, int typeB, room*& a, room*& b) {
  box(f, 0, 0, width, 120);
  f.stroke(split, 0, split, 120);
  f.p.updateRooms(1);
  a = roomAt(f.p, split / 2, 60);
  b = roomAt(f.p, (split + width) / 2, 60);
  a->setType(0, typeA);
  b->setType(0, typeB);
}

// One 120-inch square room, traced; the inner room.
inline room* oneRoom(planFixture& f) {
  box(f, 0, 0, 120, 120);
  f.p.makeAllRooms(nullptr);
  return roomAt(f.p, 60, 60);
}

}  // namespace roomPlan
