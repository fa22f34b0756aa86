#include "plan/wallsnapshot.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "items/opening.h"
#include "plan/curvewall.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "plan/wallindex.h"

bool wallSnapshot::area::meets(const wall& w) const {
  const double sx = w.pGetx(), ex = w.eGetx(), sy = w.pGety(), ey = w.eGety();
  if ((sx < x0 && ex < x0) || (sx > x1 && ex > x1)) return false;
  return !((sy < y0 && ey < y0) || (sy > y1 && ey > y1));
}

void wallSnapshot::take(plan& p, const area* within, bool gridInStep) {
  partial_ = within != nullptr;
  if (within) within_ = *within;
  // Only the walls near the area are looked at, from the plan's grid, in the order of the list.
  std::vector<wallIndex::hit> hits;
  if (within) {
    wallIndex& g = p.wallGrid();
    if (!gridInStep) g.sync(p);
    g.query(wallIndex::box{within->x0, within->y0, within->x1, within->y1}, hits);
  } else {
    int pos = 0;
    for (pnode* n = p.wallList.get(); n; n = n->next, ++pos) hits.push_back({static_cast<wall*>(n->item), pos});
  }
  for (const wallIndex::hit& h : hits) {
    wall* w = h.w;
    const int pos = h.pos;
    if (within && !within->meets(*w)) continue;
    rec r;
    r.w = r.orig = w;
    r.line = pvector(w->getLoc(startEnd), static_cast<const vector&>(*w));
    r.thick = w->thick;
    r.refOffset = w->refOffset;
    r.flags = w->wallFlags;
    r.rail = w->railStyle;
    r.wallNo = w->wallNo;
    r.listPos = pos;
    if (w->which() == cc::curveWall) {
      r.endOffset[0] = static_cast<curveWall*>(w)->endOffset[0];
      r.endOffset[1] = static_cast<curveWall*>(w)->endOffset[1];
    }
    for (pnode* v = w->vertList.get(); v; v = v->next) r.verts.push_back(vertexId(static_cast<vertex*>(v->item)));
    for (pnode* o = w->openList.get(); o; o = o->next) r.openings.push_back(static_cast<opening*>(o->item)->pos);
    walls_.push_back(r);
  }
}

void wallSnapshot::finish() {
  std::vector<std::pair<wall*, std::size_t>> index;
  index.reserve(walls_.size());
  for (std::size_t i = 0; i < walls_.size(); ++i) index.emplace_back(walls_[i].w, i);
  std::sort(index.begin(), index.end());
  const std::size_t nv = vertPtrs_.size();
  vertWalls_.clear();
  anchorWalls_.clear();
  vwStart_.assign(1, 0);
  anStart_.assign(1, 0);
  vwStart_.reserve(nv + 1);
  anStart_.reserve(nv + 1);
  for (std::size_t k = 0; k < nv; ++k) {
    bool anchor = false;
    for (pnode* n = vertPtrs_[k]->wallsHere.get(); n; n = n->next) {
      wall* w = static_cast<wall*>(n->item);
      auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(w, std::size_t{0}));
      if (it != index.end() && it->first == w) {
        // A wall in the snapshot twice is found as it was by a map: the last of its records.
        while (it + 1 != index.end() && (it + 1)->first == w) ++it;
        vertWalls_.push_back(it->second);
      } else {
        anchor = true;
      }
    }
    vwStart_.push_back(vertWalls_.size());
    if (anchor)
      for (pnode* n = vertPtrs_[k]->wallsHere.get(); n; n = n->next) anchorWalls_.push_back(static_cast<wall*>(n->item));
    anStart_.push_back(anchorWalls_.size());
  }
}

void wallSnapshot::restore(plan& p, wall* lifted) {
  lifted_ = lifted;
  // Walls go back to places in the middle of the list: the grids take the list in afresh.
  wallIndex::noteReordered();
  std::set<wall*> known;
  for (const rec& r : walls_) known.insert(r.w);
  // Which walls of the snapshot still stand is settled before anything is freed or made here:
  // a wall made below may take the place in memory of one that was deleted.
  std::vector<char> live;
  for (const rec& r : walls_) live.push_back(alive(p, r.w) ? 1 : 0);
  // Anchors were out of the change's reach: they stand as they were, serving walls outside too.
  std::set<vertex*> anchors;
  for (std::size_t k = 0; k < vertPtrs_.size(); ++k)
    if (isAnchor(k)) anchors.insert(vertPtrs_[k]);
  std::vector<wall*> made;
  for (pnode* n = p.wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    if (!known.count(w) && (!partial_ || within_.meets(*w))) made.push_back(w);
  }
  for (wall* w : made) cHeapDelete(w);
  // Every wall of the snapshot lets go of its vertices; lonely vertices go with them.
  for (std::size_t i = 0; i < walls_.size(); ++i) {
    if (!live[i]) continue;
    wall* w = walls_[i].w;
    std::vector<vertex*> held;
    for (pnode* n = w->vertList.get(); n; n = n->next) held.push_back(static_cast<vertex*>(n->item));
    for (vertex* v : held)
      if (anchors.count(v)) {
        v->wallsHere.pRem(w);
        w->vertList.pRem(v);
      }
    w->remove();
    p.wallList.pRem(w);
  }
  std::vector<vertex*> verts;
  for (std::size_t k = 0; k < vertLocs_.size(); ++k)
    verts.push_back(!isAnchor(k) ? cHeapNew(new vertex(vertLocs_[k]), 51) : vertPtrs_[k]);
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
    if (w->which() == cc::curveWall) {
      static_cast<curveWall*>(w)->endOffset[0] = r.endOffset[0];
      static_cast<curveWall*>(w)->endOffset[1] = r.endOffset[1];
    }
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
  std::map<wall*, wall*> now;  // a wall of the snapshot as it was -> as it is now
  for (const rec& r : walls_) now[r.orig] = r.w;
  for (std::size_t k = 0; k < vertPtrs_.size(); ++k) {
    if (!isAnchor(k)) {
      for (std::size_t i = vwStart_[k + 1]; i-- > vwStart_[k];) verts[k]->wallsHere.pAddStart(walls_[vertWalls_[i]].w);
      continue;
    }
    // An anchor gets its whole list back, the walls of the snapshot as they are now.
    vertex* v = verts[k];
    v->wallsHere.clearList();
    for (std::size_t i = anStart_[k]; i < anStart_[k + 1]; ++i) {
      wall* w = anchorWalls_[i];
      auto it = now.find(w);
      v->wallsHere.pAddEnd(it != now.end() ? it->second : w);
    }
  }
  // Back to their places in the wall list, among the walls the change did not reach.
  std::vector<const rec*> byPos;
  for (const rec& r : walls_) byPos.push_back(&r);
  std::sort(byPos.begin(), byPos.end(), [](const rec* a, const rec* b) { return a->listPos < b->listPos; });
  for (const rec* r : byPos) p.wallList.pAddAt(r->listPos, r->w);
  for (rec& r : walls_) r.w->invalidateRoom();
}

int wallSnapshot::vertexId(vertex* v) {
  if (ids_.size() < 2 * (vertPtrs_.size() + 1)) {
    // Kept at most half full; grown by rehashing what is there.
    std::vector<std::pair<vertex*, int>> old;
    old.swap(ids_);
    ids_.assign(std::max<std::size_t>(64, old.size() * 2), {nullptr, -1});
    for (const auto& e : old)
      if (e.first) {
        std::size_t h = slotFor(e.first);
        while (ids_[h].first) h = (h + 1) & (ids_.size() - 1);
        ids_[h] = e;
      }
  }
  std::size_t h = slotFor(v);
  for (; ids_[h].first; h = (h + 1) & (ids_.size() - 1))
    if (ids_[h].first == v) return ids_[h].second;
  const int id = static_cast<int>(vertLocs_.size());
  ids_[h] = {v, id};
  vertLocs_.push_back(location(v->x, v->y));
  vertPtrs_.push_back(v);
  return id;
}

std::size_t wallSnapshot::slotFor(const vertex* v) const {
  auto k = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(v));
  k ^= k >> 29;
  k *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(k >> 20) & (ids_.size() - 1);
}

bool wallSnapshot::alive(plan& p, wall* w) const {
  return (w && w == lifted_) || p.wallList.position(w) >= 0 || p.wallArray.position(w) >= 0;
}
