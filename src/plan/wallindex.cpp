#include "plan/wallindex.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "plan/plan.h"
#include "plan/wall.h"

namespace {

// The same test as every wall look-up of a stroke makes of a wall's ends against its box; a wall
// with an end that is not a number meets every box, as it does there.
bool meets(const wallIndex::box& b, double sx, double sy, double ex, double ey) {
  if ((sx < b.x0 && ex < b.x0) || (sx > b.x1 && ex > b.x1)) return false;
  return !((sy < b.y0 && ey < b.y0) || (sy > b.y1 && ey > b.y1));
}

// The changes noted since the program started, shared by the grids of every open plan: walls
// know no plan of their own, and a wall may change while another plan is the current one. Each
// grid reads on from where it stood; the oldest notes are dropped once there are many, and a grid
// that had not read them then syncs.
struct note {
  const wall* w;
  bool gone;
};
struct noteLog {
  std::vector<note> notes;
  std::uint64_t base = 0;      // the number of notes dropped
  std::uint64_t reorders = 0;  // how often the list order changed other than at its head
};
noteLog& notes() {
  static noteLog l;
  return l;
}
constexpr std::size_t kMaxNotes = std::size_t{1} << 16;

void addNote(const wall* w, bool gone) {
  noteLog& l = notes();
  if (l.notes.size() >= kMaxNotes) {
    l.base += l.notes.size();
    l.notes.clear();
  }
  l.notes.push_back({w, gone});
}

}  // namespace

void wallIndex::noteMoved(const wall* w) { addNote(w, false); }

void wallIndex::noteReordered() { ++notes().reorders; }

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

void wallIndex::fenAdd(int ord, int d) {
  const int m = static_cast<int>(fen_.size()) - 1;
  for (int i = ord + 1; i <= m && i > 0; i += i & -i) fen_[static_cast<std::size_t>(i)] += d;
}

int wallIndex::fenBefore(int ord) const {
  int sum = 0;
  for (int i = std::min(ord, static_cast<int>(fen_.size()) - 1); i > 0; i -= i & -i)
    sum += fen_[static_cast<std::size_t>(i)];
  return sum;
}

void wallIndex::renumber() {
  // Ords in list order again, with room below the head for as many walls as there are now.
  std::vector<int>& live = found_;
  live.clear();
  for (std::size_t s = 0; s < slots_.size(); ++s)
    if (slots_[s].live) live.push_back(static_cast<int>(s));
  std::sort(live.begin(), live.end(), [this](int a, int c) {
    return slots_[static_cast<std::size_t>(a)].ord < slots_[static_cast<std::size_t>(c)].ord;
  });
  const int n = static_cast<int>(live.size()), room = n + 256;
  fen_.assign(static_cast<std::size_t>(room + n + 1), 0);
  for (int i = 0; i < n; ++i) {
    slots_[static_cast<std::size_t>(live[static_cast<std::size_t>(i)])].ord = room + i;
    fen_[static_cast<std::size_t>(room + i + 1)] = 1;
  }
  const int m = room + n;
  for (int i = 1; i <= m; ++i) {
    const int j = i + (i & -i);
    if (j <= m) fen_[static_cast<std::size_t>(j)] += fen_[static_cast<std::size_t>(i)];
  }
  minOrd_ = room;
}

void wallIndex::sync(plan& p) {
  ++syncs_;
  ++gen_;
  next_.clear();
  const int old = static_cast<int>(order_.size()), liveBefore = live_;
  int j = 0, found = 0, i = 0;  // j: where the walk stands in the order of the last sync
  for (pnode* n = p.wallList.get(); n; n = n->next, ++i) {
    wall* w = static_cast<wall*>(n->item);
    int s = -1;
    if (j < old) {
      const int c = order_[static_cast<std::size_t>(j)];
      const entry& e = slots_[static_cast<std::size_t>(c)];
      if (e.live && e.w == w && e.seen != gen_) s = c;
    }
    if (s < 0) {
      auto it = slotOf_.find(w);
      if (it != slotOf_.end() && slots_[static_cast<std::size_t>(it->second)].seen != gen_) s = it->second;
    }
    if (s < 0) {
      s = newSlot(w);  // new to the grid, or in the list twice: every appearance is an entry of its own
    } else {
      ++found;
      entry& e = slots_[static_cast<std::size_t>(s)];
      // The walk goes on after the wall's old place: nothing but a lookup is lost when the list
      // was reordered, and walls made at its head cost a lookup each.
      if (e.at >= 0) j = e.at + 1;
      if (e.sx != w->pGetx() || e.sy != w->pGety() || e.ex != w->eGetx() || e.ey != w->eGety()) rekey(s);
    }
    entry& e = slots_[static_cast<std::size_t>(s)];
    e.seen = gen_;
    e.at = i;
    next_.push_back(s);
  }
  order_.swap(next_);
  if (found != liveBefore) {
    // Walls no longer in the list leave the grid.
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      const entry& e = slots_[s];
      if (e.live && e.seen != gen_) drop(static_cast<int>(s), false);
    }
  }
  for (std::size_t k = 0; k < order_.size(); ++k) slots_[static_cast<std::size_t>(order_[k])].ord = static_cast<int>(k);
  renumber();
  // Every change noted so far is in.
  const noteLog& l = notes();
  noteCursor_ = l.base + l.notes.size();
  reordersSeen_ = l.reorders;
  synced_ = true;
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
  ++live_;
  e.sx = w->pGetx(), e.sy = w->pGety(), e.ex = w->eGetx(), e.ey = w->eGety();
  e.curve = w->which() == cc::curveWall;
  if (e.curve) curves_.push_back(s);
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

void wallIndex::drop(int s, bool counted) {
  entry& e = slots_[static_cast<std::size_t>(s)];
  unplace(s);
  auto it = slotOf_.find(e.w);
  if (it != slotOf_.end() && it->second == s) slotOf_.erase(it);
  if (counted && e.ord >= 0) fenAdd(e.ord, -1);
  if (e.curve) {
    auto c = std::find(curves_.begin(), curves_.end(), s);
    if (c != curves_.end()) curves_.erase(c);
    e.curve = false;
  }
  e.live = false;
  e.w = nullptr;
  --live_;
  // Its place in order_ stays until the next sync, which finds another wall, or none, there.
  free_.push_back(s);
}

void wallIndex::forget(const wall* w) {
  addNote(w, true);
  auto it = slotOf_.find(w);
  if (it != slotOf_.end()) drop(it->second, true);
}

bool wallIndex::takeNotes() {
  const noteLog& l = notes();
  if (!synced_ || reordersSeen_ != l.reorders || noteCursor_ < l.base) return false;
  const std::uint64_t end = l.base + l.notes.size();
  for (std::uint64_t k = noteCursor_; k < end; ++k) {
    const note& n = l.notes[static_cast<std::size_t>(k - l.base)];
    auto it = slotOf_.find(n.w);
    if (it == slotOf_.end()) continue;  // a wall of another plan, or one this grid let go already
    const int s = it->second;
    if (n.gone) {
      drop(s, true);
    } else if (!slots_[static_cast<std::size_t>(s)].dirty) {
      // Its ends are read only once all notes are in: a wall noted as moved may be gone since.
      slots_[static_cast<std::size_t>(s)].dirty = true;
      dirty_.push_back(s);
    }
  }
  noteCursor_ = end;
  for (int s : dirty_) {
    entry& e = slots_[static_cast<std::size_t>(s)];
    e.dirty = false;
    if (e.live) rekey(s);
  }
  dirty_.clear();
  return true;
}

void wallIndex::takeHead(plan& p) {
  // Walls made since go in at the head of the list; no known wall comes back there unnoted.
  std::vector<wall*>& made = list_;
  made.clear();
  for (pnode* n = p.wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    if (slotOf_.count(w)) break;
    made.push_back(w);
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    if (minOrd_ <= 0) renumber();
    const int s = newSlot(*it);
    entry& e = slots_[static_cast<std::size_t>(s)];
    e.ord = --minOrd_;
    e.seen = gen_;
    fenAdd(e.ord, 1);
  }
}

void wallIndex::update(plan& p) {
  if (!takeNotes()) {
    sync(p);
    return;
  }
  takeHead(p);
}

void wallIndex::refresh(plan& p, const box& area) {
  if (!takeNotes()) {
    sync(p);
    return;
  }
  takeHead(p);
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
    return slots_[static_cast<std::size_t>(a)].ord < slots_[static_cast<std::size_t>(c)].ord;
  });
  for (int s : found) {
    const entry& e = slots_[static_cast<std::size_t>(s)];
    out.push_back({e.w, fenBefore(e.ord)});
  }
}

void wallIndex::curves(plan& p, std::vector<wall*>& out) {
  update(p);
  std::vector<int>& found = found_;
  found = curves_;
  std::sort(found.begin(), found.end(), [this](int a, int c) {
    return slots_[static_cast<std::size_t>(a)].ord < slots_[static_cast<std::size_t>(c)].ord;
  });
  out.clear();
  for (int s : found) out.push_back(slots_[static_cast<std::size_t>(s)].w);
}
