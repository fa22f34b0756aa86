#pragma once
// Every invariant of a plan's wall network and its rooms, for tests that edit plans step by step:
// the walls (planCheck), the room entries (roomCheck), every room-defining face in exactly one
// room, and the signed areas of all rings summing to zero.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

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

// How many stretches between neighbouring vertices of its wall an entry covers.
inline int stretchCount(const roomentry& e) {
  wall* w = e.entryWall;
  auto rank = [&](int i) { return i == 0 ? 0 : i == 1 ? w->numVerts() - 1 : i - 1; };
  return std::abs(rank(e.endVert) - rank(e.startVert));
}

// Whether the ring from this face encloses too little to be a room (the tracer drops those), as
// around a free-standing wall; its area, shared out over its faces, goes into `area`.
inline bool tiny(plan& p, wall* w, int b, int s, double& area) {
  int failed = 0;
  room* r = p.makeRoom(w, w->vert(b), static_cast<whichEnd>(s), 1, failed);
  if (!r) return false;
  const bool small = std::fabs(r->area) <= 10;
  // An entry may run past tee points: the ring's area is shared out over its stretches.
  int stretches = 0;
  for (int i = 0; i < r->numEntries; ++i) stretches += stretchCount(r->entries[i]);
  if (small && stretches > 0) area += r->area / stretches;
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
      // The wall's vertices in walking order of this side.
      std::vector<int> order{0};
      for (int i = 2; i < w->numVerts(); ++i) order.push_back(i);
      order.push_back(1);
      if (s == 1) std::reverse(order.begin(), order.end());
      // Every face of a stretch between b and `to` that no room holds must be in a tiny ring.
      auto gap = [&](int b, int to) {
        std::size_t k = 0;
        while (k < order.size() && order[k] != b) ++k;
        for (; k + 1 < order.size() && order[k] != to; ++k)
          if (!tiny(p, w, order[k], s, sum)) {
            bad << "wall " << w->wallNo << " side " << s << " has a face in no room\n";
            return;
          }
      };
      int b = s;
      for (const roomentry* e = w->roomEntries[s]; e; e = e->next) {
        if (e->startVert != b) gap(b, e->startVert);
        b = e->endVert;
      }
      if (b != (s == 0 ? 1 : 0)) gap(b, s == 0 ? 1 : 0);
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
