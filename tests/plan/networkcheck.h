#pragma once
// Every invariant of a plan's wall network and its rooms, for tests that edit plans step by step:
// the walls (planCheck), the room entries (roomCheck), every room-defining face in exactly one
// room, and the signed areas of all rings summing to zero.
#include <cmath>
#include <sstream>
#include <string>

#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "roomcheck.h"

namespace networkCheck {

// The signed area of a room's ring on its walls' lines, as the tracer measures it.
inline double ringArea(const room& r) {
  double a = 0;
  for (int i = 0; i < r.numEntries; ++i) {
    const vertex* v0 = r.entries[i].getVert(startEnd);
    const vertex* v1 = r.entries[i].getVert(endEnd);
    if (v0 && v1) a += (v1->x - v0->x) * (v0->y + v1->y) / 2;
  }
  return a;
}

// Whether the ring from this face encloses too little to be a room (the tracer drops those), as
// around a free-standing wall; its area, shared out over its faces, goes into `area`.
inline bool tiny(plan& p, wall* w, int b, int s, double& area) {
  int failed = 0;
  room* r = p.makeRoom(w, w->vert(b), static_cast<whichEnd>(s), 1, failed);
  if (!r) return false;
  const bool small = std::fabs(r->area) <= 10;
  if (small && r->numEntries > 0) area += r->area / r->numEntries;
  cHeapDelete(r);
  return small;
}

// Faces of room-defining walls: each side of each wall is covered, stretch by stretch from its
// walking start to its walking end, by the entries of exactly one room each. Rooms must be traced.
inline std::string faces(plan& p) {
  std::ostringstream bad;
  double sum = 0, scale = 1;
  for (wall* w : planCheck::walls(p)) {
    if (w->wallFlags & wfNoRoom) continue;
    for (int s = 0; s < 2; ++s) {
      int b = s;
      for (const roomentry* e = w->roomEntries[s]; e; e = e->next) {
        if (e->startVert != b && !tiny(p, w, b, s, sum))
          bad << "wall " << w->wallNo << " side " << s << " has a face in no room\n";
        b = e->endVert;
      }
      if (b != (s == 0 ? 1 : 0) && !tiny(p, w, b, s, sum))
        bad << "wall " << w->wallNo << " side " << s << " ends in no room\n";
    }
  }
  alistScan rs(p.roomList);
  while (lobject* o = rs.next()) {
    const room* r = static_cast<room*>(o);
    if (!r->valid) continue;
    const double a = ringArea(*r);
    sum += a;
    scale += std::fabs(a);
  }
  if (std::fabs(sum) > 1e-7 * scale) bad << "the areas of the rings sum to " << sum << "\n";
  return bad.str();
}

// Walls and, with rooms set, rooms traced afresh and checked too.
inline std::string check(plan& p, bool outlines = true, bool rooms = true) {
  std::string bad = planCheck::check(p, outlines);
  if (rooms) {
    p.updateRooms(1);
    bad += roomCheck::check(p);
    bad += faces(p);
  }
  return bad;
}

}  // namespace networkCheck

namespace networkCheck {

// The outline records of a wall, one a line, for messages of failed checks.
inline std::string outline(wall* w) {
  std::ostringstream o;
  w->lineGen();
  for (int i = 0; i < w->outlineCount(); ++i) {
    const logline& l = w->outline[i];
    o << "  side " << int(l.side) << " kind " << int(l.kind) << " (" << l.p[0].x << "," << l.p[0].y << ")-(" << l.p[1].x
      << "," << l.p[1].y << ")\n";
  }
  return o.str();
}

}  // namespace networkCheck
