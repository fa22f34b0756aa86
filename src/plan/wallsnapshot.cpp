#include "plan/wallsnapshot.h"

#include <set>

#include "items/opening.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"

void wallSnapshot::take(plan& p) {
  for (pnode* n = p.wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    rec r;
    r.w = w;
    r.line = pvector(w->getLoc(startEnd), static_cast<const vector&>(*w));
    r.thick = w->thick;
    r.refOffset = w->refOffset;
    r.flags = w->wallFlags;
    r.rail = w->railStyle;
    r.wallNo = w->wallNo;
    for (pnode* v = w->vertList.get(); v; v = v->next) r.verts.push_back(vertexId(static_cast<vertex*>(v->item)));
    for (pnode* o = w->openList.get(); o; o = o->next) r.openings.push_back(static_cast<opening*>(o->item)->pos);
    walls_.push_back(r);
  }
}

void wallSnapshot::finish() {
  std::map<wall*, std::size_t> index;
  for (std::size_t i = 0; i < walls_.size(); ++i) index[walls_[i].w] = i;
  for (std::size_t k = 0; k < pending_.size(); ++k)
    for (pnode* n = pending_[k]->wallsHere.get(); n; n = n->next) {
      auto it = index.find(static_cast<wall*>(n->item));
      if (it != index.end()) vertWalls_[k].push_back(it->second);
    }
}

void wallSnapshot::restore(plan& p, wall* lifted) {
  lifted_ = lifted;
  std::set<wall*> known;
  for (const rec& r : walls_) known.insert(r.w);
  // Which walls of the snapshot still stand is settled before anything is freed or made here:
  // a wall made below may take the place in memory of one that was deleted.
  std::vector<char> live;
  for (const rec& r : walls_) live.push_back(alive(p, r.w) ? 1 : 0);
  std::vector<wall*> made;
  for (pnode* n = p.wallList.get(); n; n = n->next)
    if (!known.count(static_cast<wall*>(n->item))) made.push_back(static_cast<wall*>(n->item));
  for (wall* w : made) cHeapDelete(w);
  // Every wall of the snapshot lets go of its vertices; lonely vertices go with them.
  for (std::size_t i = 0; i < walls_.size(); ++i) {
    if (!live[i]) continue;
    walls_[i].w->remove();
    p.wallList.pRem(walls_[i].w);
  }
  std::vector<vertex*> verts;
  for (const location& l : vertLocs_) verts.push_back(cHeapNew(new vertex(l), 51));
  for (std::size_t i = 0; i < walls_.size(); ++i) {
    rec& r = walls_[i];
    wall* w = r.w;
    if (!live[i]) {
      // Lost in the rebuild: made again with the same line.
      w = new wall(r.line, nullptr, nullptr, r.thick / 16.0);
      cHeapNew(w, 56);
      w->remove();
      p.wallList.pRem(w);
      p.wallArray.pRem(w);
      r.w = w;
    }
    const int16 heldSlot = w->wallNo;
    w->setlocation(r.line.location::x, r.line.location::y);
    w->setvector(static_cast<const vector&>(r.line));
    w->thick = r.thick;
    w->refOffset = r.refOffset;
    w->wallFlags = r.flags;
    w->railStyle = r.rail;
    w->wallNo = r.wallNo;
    w->regen = 1;
    for (int id : r.verts) w->vertList.pAddEnd(verts[static_cast<std::size_t>(id)]);
    std::size_t k = 0;
    for (pnode* o = w->openList.get(); o && k < r.openings.size(); o = o->next, ++k)
      static_cast<opening*>(o->item)->pos = r.openings[k];
    // A wall made since in the place of a deleted one may hold another slot as well.
    if (live[i] && heldSlot != r.wallNo && w != lifted_)
      while (p.wallArray.position(w) >= 0) p.wallArray.pRem(w);
    if (p.wallArray.at(r.wallNo) != w) p.wallArray.pAddNo(w, r.wallNo);
    if (p.wallArray.at(r.wallNo) != w) p.wallArray.pAddAt(w, r.wallNo);
  }
  // The walls at each vertex in their old order.
  for (std::size_t k = 0; k < vertWalls_.size(); ++k)
    for (auto it = vertWalls_[k].rbegin(); it != vertWalls_[k].rend(); ++it) verts[k]->wallsHere.pAddStart(walls_[*it].w);
  for (auto it = walls_.rbegin(); it != walls_.rend(); ++it) p.wallList.pAddStart(it->w);
  for (rec& r : walls_) r.w->invalidateRoom();
}

int wallSnapshot::vertexId(vertex* v) {
  auto it = ids_.find(v);
  if (it != ids_.end()) return it->second;
  const int id = static_cast<int>(vertLocs_.size());
  ids_[v] = id;
  vertLocs_.push_back(location(v->x, v->y));
  vertWalls_.emplace_back();
  // The walls here by their future index in walls_, filled once all are known.
  pending_.push_back(v);
  return id;
}

bool wallSnapshot::alive(plan& p, wall* w) const {
  return (w && w == lifted_) || p.wallList.position(w) >= 0 || p.wallArray.position(w) >= 0;
}
