// Rooms inside rooms. The tracer finds a free-standing ring of walls inside a room as two rings:
// its inside, and its outside traced the other way round with a negative area, as the outline of
// a building is. Such a negative ring that lies inside another room's ring is a hole of the
// innermost room around it: it has no name, its faces are no exterior faces, and the room around
// it excludes what it encloses.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"

namespace {

struct ring {
  room* r = nullptr;
  std::vector<location> pts;  // the ring's vertices on the walls' lines, in tracing order
  std::set<const wall*> walls;
  double area = 0;            // signed, as the tracer measures it before any correction
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

ring ringOf(room* r) {
  ring g;
  g.r = r;
  g.x0 = g.y0 = std::numeric_limits<double>::max();
  g.x1 = g.y1 = -std::numeric_limits<double>::max();
  for (int i = 0; i < r->numEntries; ++i) {
    const vertex* a = r->entries[i].getVert(startEnd);
    const vertex* b = r->entries[i].getVert(endEnd);
    if (!a || !b) continue;
    g.pts.push_back(location(a->x, a->y));
    g.walls.insert(r->entries[i].entryWall);
    g.area += (b->x - a->x) * (a->y + b->y) / 2;
    g.x0 = std::min(g.x0, a->x), g.x1 = std::max(g.x1, a->x);
    g.y0 = std::min(g.y0, a->y), g.y1 = std::max(g.y1, a->y);
  }
  return g;
}

bool inside(const ring& g, const location& q) {
  if (q.x < g.x0 || q.x > g.x1 || q.y < g.y0 || q.y > g.y1) return false;
  bool in = false;
  const std::size_t n = g.pts.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const location& a = g.pts[i];
    const location& b = g.pts[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::vector<ring> ringsOf(plan& p, const std::vector<room*>* more) {
  std::vector<ring> out;
  auto add = [&](room* r) {
    if (r && r->valid && r->numEntries > 0) out.push_back(ringOf(r));
  };
  alistScan s(p.roomList);
  while (lobject* o = s.next()) add(static_cast<room*>(o));
  if (more)
    for (room* r : *more)
      if (p.roomList.position(r) < 0) add(r);
  return out;
}

// The innermost ring of positive area around a negative ring, sharing no wall with it.
const ring* hostOf(const ring& h, const std::vector<ring>& all) {
  if (h.area >= 0 || h.pts.empty()) return nullptr;
  const ring* best = nullptr;
  for (const ring& g : all) {
    if (g.r == h.r || g.area <= -h.area || (best && g.area >= best->area)) continue;
    bool shared = false;
    for (const wall* w : h.walls) shared = shared || g.walls.count(w) > 0;
    if (!shared && inside(g, h.pts[0])) best = &g;
  }
  return best;
}

// A point of the room's floor: its centroid unless that lies in a hole, else the middle of the
// widest stretch of floor on the line through the centroid.
location floorPoint(const ring& outer, const std::vector<const ring*>& holes, const location& c) {
  bool inHole = false;
  for (const ring* h : holes) inHole = inHole || inside(*h, c);
  if (!inHole) return c;
  std::vector<double> xs;
  auto cut = [&](const ring& g) {
    const std::size_t n = g.pts.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const location& a = g.pts[i];
      const location& b = g.pts[j];
      if ((a.y > c.y) != (b.y > c.y)) xs.push_back((b.x - a.x) * (c.y - a.y) / (b.y - a.y) + a.x);
    }
  };
  cut(outer);
  for (const ring* h : holes) cut(*h);
  std::sort(xs.begin(), xs.end());
  double bestW = -1, bestX = c.x;
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
    if (xs[i + 1] - xs[i] > bestW) {
      bestW = xs[i + 1] - xs[i];
      bestX = (xs[i] + xs[i + 1]) / 2;
    }
  return location(bestX, c.y);
}

}  // namespace

room* plan::holeHost(const room* hole, const std::vector<room*>* more) {
  const std::vector<ring> all = ringsOf(*this, more);
  for (const ring& g : all)
    if (g.r == hole) {
      const ring* h = hostOf(g, all);
      return h ? h->r : nullptr;
    }
  return nullptr;
}

void plan::settleHoles(const std::vector<room*>* more) {
  // A hole needs a second ring of negative area besides the outline; most plans have none, and
  // they pay no more than a look at their rooms' signs.
  int negative = 0;
  bool anyHole = false;
  auto look = [&](const room* r) {
    if (!r || !r->valid || r->numEntries == 0) return;
    negative += r->area < 0;
    anyHole = anyHole || r->hole;
  };
  {
    alistScan s(roomList);
    while (lobject* o = s.next()) look(static_cast<room*>(o));
    if (more)
      for (const room* r : *more) look(r);
  }
  if (negative < 2 && !anyHole) return;
  const std::vector<ring> all = ringsOf(*this, more);
  std::vector<std::pair<const ring*, const ring*>> holes;  // hole, host
  std::set<room*> across;                                    // rooms whose exterior faces changed
  auto acrossOf = [&](room* r) {
    for (int i = 0; i < r->numEntries; ++i) {
      const roomentry& e = r->entries[i];
      if (!e.entryWall) continue;
      for (roomentry* o = e.entryWall->roomEntries[e.side ? 0 : 1]; o; o = o->next)
        if (o->ownerRoom && o->ownerRoom != r && e.oppositeOverlap(o) == 0) across.insert(o->ownerRoom);
    }
  };
  for (const ring& g : all) {
    if (g.area >= 0) continue;
    const ring* host = hostOf(g, all);
    room* r = g.r;
    if (host) {
      holes.push_back({&g, host});
      if (!r->hole) {
        r->hole = 1;
        if (r->roomType == 0) r->setType(0, room::noName);
        acrossOf(r);
      }
    } else if (r->hole) {
      // Its room is gone: the ring is the outline of a building again.
      r->hole = 0;
      r->setType(0, 0);
      acrossOf(r);
    }
  }
  // The rooms inside a ring that became a hole, or stopped being one, have other exterior faces.
  for (room* r : across) {
    r->setArea();
    r->correctArea();
  }
  // Each room with holes is measured afresh from its own ring, less what its holes enclose.
  for (const ring& g : all) {
    std::vector<const ring*> mine;
    for (const auto& h : holes)
      if (h.second == &g) mine.push_back(h.first);
    if (mine.empty()) continue;
    room* r = g.r;
    r->setArea();
    r->correctArea();
    for (const ring* h : mine) r->area += h->area;
    r->labelLoc = floorPoint(g, mine, r->labelLoc);
    r->orientation();
  }
}
