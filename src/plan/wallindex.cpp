#include "plan/wallindex.h"

#include <algorithm>
#include <cmath>

#include "plan/plan.h"
#include "plan/wall.h"

namespace {

// The same test as every wall look-up of a stroke makes of a wall's ends against its box; a wall
// with an end that is not a number meets every box, as it does there.
bool meets(const wallIndex::box& b, double sx, double sy, double ex, double ey) {
  if ((sx < b.x0 && ex < b.x0) || (sx > b.x1 && ex > b.x1)) return false;
  return !((sy < b.y0 && ey < b.y0) || (sy > b.y1 && ey > b.y1));
}

}  // namespace

bool wallIndex::cellRange(double x0, double y0, double x1, double y1, int& cx0, int& cy0, int& cx1, int& cy1) {
  constexpr double kFar = 1e9;
  for (double v : {x0, y0, x1, y1})
    if (!(std::fabs(v) < kFar)) return false;
  cx0 = static_cast<int>(std::floor(std::min(x0, x1) / kCell));
  cx1 = static_cast<int>(std::floor(std::max(x0, x1) / kCell));
  cy0 = static_cast<int>(std::floor(std::min(y0, y1) / kCell));
  cy1 = static_cast<int>(std::floor(std::max(y0, y1) / kCell));
  return true;
}

void wallIndex::place(int s) {
  entry& e = slots_[static_cast<std::size_t>(s)];
  e.big = !cellRange(e.sx, e.sy, e.ex, e.ey, e.cx0, e.cy0, e.cx1, e.cy1) ||
          static_cast<long>(e.cx1 - e.cx0 + 1) * (e.cy1 - e.cy0 + 1) > kMaxCells;
  if (e.big) {
    bigs_.push_back(s);
    return;
  }
  for (int cx = e.cx0; cx <= e.cx1; ++cx)
    for (int cy = e.cy0; cy <= e.cy1; ++cy) cells_[key(cx, cy)].push_back(s);
}

void wallIndex::unplace(int s) {
  const entry& e = slots_[static_cast<std::size_t>(s)];
  auto drop = [s](std::vector<int>& v) {
    auto it = std::find(v.begin(), v.end(), s);
    if (it != v.end()) {
      *it = v.back();
      v.pop_back();
    }
  };
  if (e.big) {
    drop(bigs_);
    return;
  }
  for (int cx = e.cx0; cx <= e.cx1; ++cx)
    for (int cy = e.cy0; cy <= e.cy1; ++cy) {
      auto it = cells_.find(key(cx, cy));
      if (it == cells_.end()) continue;
      drop(it->second);
      if (it->second.empty()) cells_.erase(it);
    }
}

void wallIndex::sync(plan& p) {
  list_.clear();
  for (pnode* n = p.wallList.get(); n; n = n->next) list_.push_back(static_cast<wall*>(n->item));
  const int n = static_cast<int>(list_.size());
  ++gen_;
  next_.assign(static_cast<std::size_t>(n), -1);
  // Places are counted from the tail, where they stay put as new walls go in at the head.
  for (int t = 0; t < n; ++t) {
    wall* w = list_[static_cast<std::size_t>(n - 1 - t)];
    int s = -1;
    if (t < static_cast<int>(order_.size()) && order_[t] >= 0 && slots_[static_cast<std::size_t>(order_[t])].w == w &&
        slots_[static_cast<std::size_t>(order_[t])].seen != gen_) {
      s = order_[t];
    } else {
      auto it = slotOf_.find(w);
      if (it != slotOf_.end() && slots_[static_cast<std::size_t>(it->second)].seen != gen_) s = it->second;
    }
    if (s < 0)
      s = newSlot(w);  // new to the grid, or in the list twice: every appearance is an entry of its own
    else
      rekey(s);
    entry& e = slots_[static_cast<std::size_t>(s)];
    e.seen = gen_;
    e.ord = t;
    next_[static_cast<std::size_t>(t)] = s;
  }
  // Walls no longer in the list leave the grid.
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    entry& e = slots_[s];
    if (!e.live || e.seen == gen_) continue;
    unplace(static_cast<int>(s));
    auto it = slotOf_.find(e.w);
    if (it != slotOf_.end() && it->second == static_cast<int>(s)) slotOf_.erase(it);
    e.live = false;
    e.w = nullptr;
    free_.push_back(static_cast<int>(s));
  }
  order_.swap(next_);
  maxOrd_ = n - 1;
}

int wallIndex::newSlot(wall* w) {
  int s;
  if (!free_.empty()) {
    s = free_.back();
    free_.pop_back();
  } else {
    s = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  entry& e = slots_[static_cast<std::size_t>(s)];
  e = entry{};
  e.w = w;
  e.live = true;
  e.sx = w->pGetx(), e.sy = w->pGety(), e.ex = w->eGetx(), e.ey = w->eGety();
  slotOf_[w] = s;
  place(s);
  return s;
}

void wallIndex::rekey(int s) {
  entry& e = slots_[static_cast<std::size_t>(s)];
  const double sx = e.w->pGetx(), sy = e.w->pGety(), ex = e.w->eGetx(), ey = e.w->eGety();
  // Bitwise, so that a wall whose ends became not-a-number is also taken in again.
  auto same = [](double a, double b) { return a == b || (a != a && b != b); };
  if (same(e.sx, sx) && same(e.sy, sy) && same(e.ex, ex) && same(e.ey, ey)) return;
  unplace(s);
  e.sx = sx, e.sy = sy, e.ex = ex, e.ey = ey;
  place(s);
}

void wallIndex::forget(const wall* w) {
  auto it = slotOf_.find(w);
  if (it == slotOf_.end()) return;
  const int s = it->second;
  slotOf_.erase(it);
  unplace(s);
  entry& e = slots_[static_cast<std::size_t>(s)];
  e.live = false;
  e.w = nullptr;
  free_.push_back(s);
  // Its place in the order stays taken until the next sync; look-ups pass over it.
  for (int& o : order_)
    if (o == s) o = -1;
}

void wallIndex::refresh(plan& p, const box& area) {
  // Walls made since go in at the head of the list.
  std::vector<wall*>& made = list_;
  made.clear();
  for (pnode* n = p.wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    if (slotOf_.count(w)) break;
    made.push_back(w);
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    const int s = newSlot(*it);
    slots_[static_cast<std::size_t>(s)].ord = ++maxOrd_;
    slots_[static_cast<std::size_t>(s)].seen = gen_;
  }
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  if (!cellRange(area.x0, area.y0, area.x1, area.y1, cx0, cy0, cx1, cy1) ||
      static_cast<double>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > static_cast<double>(slots_.size()) + 64.0) {
    sync(p);
    return;
  }
  near_.clear();
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cy = cy0; cy <= cy1; ++cy) {
      auto it = cells_.find(key(cx, cy));
      if (it != cells_.end()) near_.insert(near_.end(), it->second.begin(), it->second.end());
    }
  near_.insert(near_.end(), bigs_.begin(), bigs_.end());
  std::sort(near_.begin(), near_.end());
  near_.erase(std::unique(near_.begin(), near_.end()), near_.end());
  for (int s : near_) rekey(s);
}

void wallIndex::query(const box& b, std::vector<hit>& out) {
  out.clear();
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  const bool ranged = cellRange(b.x0, b.y0, b.x1, b.y1, cx0, cy0, cx1, cy1) && b.x0 <= b.x1 && b.y0 <= b.y1;
  std::vector<int>& found = found_;
  found.clear();
  auto take = [&](int s) {
    const entry& e = slots_[static_cast<std::size_t>(s)];
    if (mark_[static_cast<std::size_t>(s)] == stamp_) return;
    mark_[static_cast<std::size_t>(s)] = stamp_;
    if (meets(b, e.sx, e.sy, e.ex, e.ey)) found.push_back(s);
  };
  if (mark_.size() < slots_.size()) mark_.resize(slots_.size(), 0);
  ++stamp_;
  if (!ranged || static_cast<double>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > static_cast<double>(slots_.size()) + 64.0) {
    // A box with no sensible cells, or more cells than walls: every wall is looked at.
    for (std::size_t s = 0; s < slots_.size(); ++s)
      if (slots_[s].live) take(static_cast<int>(s));
  } else {
    for (int cx = cx0; cx <= cx1; ++cx)
      for (int cy = cy0; cy <= cy1; ++cy) {
        auto it = cells_.find(key(cx, cy));
        if (it == cells_.end()) continue;
        for (int s : it->second) take(s);
      }
    for (int s : bigs_) take(s);
  }
  std::sort(found.begin(), found.end(), [this](int a, int c) {
    return slots_[static_cast<std::size_t>(a)].ord > slots_[static_cast<std::size_t>(c)].ord;
  });
  for (int s : found) {
    const entry& e = slots_[static_cast<std::size_t>(s)];
    out.push_back({e.w, maxOrd_ - e.ord});
  }
}
