#include "view3d/pairsearch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "view3d/surface.h"

bool whollyNearer(const surface* a, const surface* b, int m) { return a->devMax[2] - m < b->devMin[2]; }

bool screenBoxesMeet(const surface* a, const surface* b, int m) {
  return !(a->devMax[0] - m < b->devMin[0] || b->devMax[0] - m < a->devMin[0] || a->devMax[1] - m < b->devMin[1] ||
           b->devMax[1] - m < a->devMin[1]);
}

int nextPairByWalk(const std::vector<surface*>& d, int i, int j, int furthest, int m) {
  const surface* a = d[static_cast<std::size_t>(i)];
  for (const int n = static_cast<int>(d.size()); j < n; ++j) {
    const surface* b = d[static_cast<std::size_t>(j)];
    if (whollyNearer(a, b, m)) {
      if (j > furthest) return -1;
      continue;
    }
    if (screenBoxesMeet(a, b, m)) return j;
  }
  return -1;
}

pairIndex::pairIndex(const std::vector<surface*>& list, int m) : d_(list), m_(m) {
  const int n = static_cast<int>(d_.size());
  int lo[2] = {INT_MAX, INT_MAX}, hi[2] = {INT_MIN, INT_MIN};
  for (const surface* s : d_)
    for (int c = 0; c < 2; ++c) {
      lo[c] = std::min<int>(lo[c], s->devMin[c]);
      hi[c] = std::max<int>(hi[c], s->devMax[c]);
    }
  if (n > 0) {
    // About one cell per entry, square in device units: most boxes then meet a few cells.
    const double w = std::max(1, hi[0] - lo[0] + 1), h = std::max(1, hi[1] - lo[1] + 1);
    const double side = std::max(1.0, std::sqrt(w * h / n));
    x0_ = lo[0], y0_ = lo[1];
    cellW_ = cellH_ = static_cast<int>(std::ceil(side));
    cols_ = std::max(1, static_cast<int>(std::ceil(w / cellW_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(h / cellH_)));
  }
  cells_.resize(static_cast<std::size_t>(cols_) * rows_);
  while (leaves_ < n + 1) leaves_ *= 2;
  depth_.assign(2 * static_cast<std::size_t>(leaves_), INT_MIN);
  surf_.reserve(static_cast<std::size_t>(n));
  idAt_.reserve(static_cast<std::size_t>(n));
  for (int p = 0; p < n; ++p) idAt_.push_back(add(d_[static_cast<std::size_t>(p)], p));
  markDepths(0, n - 1);
}

pairIndex::cellRange pairIndex::cellsOf(int xMin, int xMax, int yMin, int yMax) const {
  auto col = [&](int x) { return std::clamp((x - x0_) / cellW_, 0, cols_ - 1); };
  auto row = [&](int y) { return std::clamp((y - y0_) / cellH_, 0, rows_ - 1); };
  return {col(xMin), col(xMax), row(yMin), row(yMax)};
}

int pairIndex::add(surface* s, int p) {
  const int id = static_cast<int>(surf_.size());
  surf_.push_back(s);
  pos_.push_back(p);
  seen_.push_back(0);
  const cellRange r = cellsOf(s->devMin[0], s->devMax[0], s->devMin[1], s->devMax[1]);
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) cells_[static_cast<std::size_t>(y) * cols_ + x].push_back(id);
  return id;
}

void pairIndex::replaced(int p) {
  pos_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(p)])] = -1;
  idAt_[static_cast<std::size_t>(p)] = add(d_[static_cast<std::size_t>(p)], p);
  markDepths(p, p);
}

void pairIndex::inserted(int p) {
  idAt_.insert(idAt_.begin() + p, add(d_[static_cast<std::size_t>(p)], p));
  const int n = static_cast<int>(idAt_.size());
  for (int q = p + 1; q < n; ++q) pos_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(q)])] = q;
  if (n + 1 > leaves_) {
    while (leaves_ < n + 1) leaves_ *= 2;
    depth_.assign(2 * static_cast<std::size_t>(leaves_), INT_MIN);
    markDepths(0, n - 1);
  } else {
    markDepths(p, n - 1);
  }
}

void pairIndex::movedToFront(int i, int j) {
  std::rotate(idAt_.begin() + i, idAt_.begin() + j, idAt_.begin() + j + 1);
  for (int q = i; q <= j; ++q) pos_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(q)])] = q;
  markDepths(i, j);
}

void pairIndex::markDepths(int lo, int hi) {
  foundValid_ = false;  // every change of the list moves or replaces what was found
  if (lo > hi) return;
  if (dirtyLo_ > dirtyHi_) {
    dirtyLo_ = lo, dirtyHi_ = hi;
  } else {
    dirtyLo_ = std::min(dirtyLo_, lo), dirtyHi_ = std::max(dirtyHi_, hi);
  }
}

void pairIndex::settleDepths() {
  if (dirtyLo_ > dirtyHi_) return;
  const int n = static_cast<int>(d_.size());
  int lo = dirtyLo_ + leaves_, hi = dirtyHi_ + leaves_;
  for (int p = dirtyLo_; p <= dirtyHi_; ++p)
    depth_[static_cast<std::size_t>(p + leaves_)] = p < n ? d_[static_cast<std::size_t>(p)]->devMin[2] : INT_MIN;
  while (lo > 1) {
    lo /= 2, hi /= 2;
    for (int k = lo; k <= hi; ++k)
      depth_[static_cast<std::size_t>(k)] =
          std::max(depth_[static_cast<std::size_t>(2 * k)], depth_[static_cast<std::size_t>(2 * k + 1)]);
  }
  dirtyLo_ = 0, dirtyHi_ = -1;
}

// The first position from p on whose nearest depth exceeds depth; the list's size when none.
int pairIndex::firstNearerFrom(int p, int depth) {
  const int n = static_cast<int>(d_.size());
  if (p >= n) return n;
  settleDepths();
  auto at = [&](int k) { return depth_[static_cast<std::size_t>(k)]; };
  int k = p + leaves_;
  if (at(k) <= depth) {
    // Up to the first subtree right of the path whose deepest entry is deep enough.
    for (;;) {
      while (k & 1) {
        k /= 2;
        if (k == 0) return n;
      }
      ++k;
      if (at(k) > depth) break;
    }
    while (k < leaves_) {
      k *= 2;
      if (at(k) <= depth) ++k;
    }
  }
  return std::min(k - leaves_, n);
}

// Every later entry that is not wholly nearer than the entry at i and whose screen box meets
// its own, by position.
void pairIndex::gather(int i) {
  const surface* a = d_[static_cast<std::size_t>(i)];
  found_.clear();
  foundFor_ = a;
  foundAt_ = i;
  foundValid_ = true;
  // The boxes that meet a's, taken in by m, are those meeting the span between its sides so
  // taken in (which run the other way round when a is narrower than twice m).
  const int xa = a->devMin[0] + m_, xb = a->devMax[0] - m_, ya = a->devMin[1] + m_, yb = a->devMax[1] - m_;
  const cellRange r = cellsOf(std::min(xa, xb), std::max(xa, xb), std::min(ya, yb), std::max(ya, yb));
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    stamp_ = 1;
  }
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      for (const int id : cells_[static_cast<std::size_t>(y) * cols_ + x]) {
        unsigned& seen = seen_[static_cast<std::size_t>(id)];
        if (seen == stamp_) continue;
        seen = stamp_;
        const int p = pos_[static_cast<std::size_t>(id)];
        if (p <= i) continue;
        const surface* b = surf_[static_cast<std::size_t>(id)];
        if (!whollyNearer(a, b, m_) && screenBoxesMeet(a, b, m_)) found_.push_back(p);
      }
  std::sort(found_.begin(), found_.end());
}

int pairIndex::next(int i, int j, int furthest) {
  const surface* a = d_[static_cast<std::size_t>(i)];
  if (!foundValid_ || foundFor_ != a || foundAt_ != i) gather(i);
  const auto c = std::lower_bound(found_.begin(), found_.end(), j);
  if (c == found_.end()) return -1;
  const int stop = firstNearerFrom(std::max(j, furthest + 1), a->devMax[2] - m_);
  return *c < stop ? *c : -1;
}

std::string pairIndex::check() {
  const int n = static_cast<int>(d_.size());
  if (static_cast<int>(idAt_.size()) != n) return "the index holds " + std::to_string(idAt_.size()) + " positions";
  int live = 0;
  for (const int p : pos_) live += p >= 0 ? 1 : 0;
  if (live != n) return std::to_string(live) + " surfaces have a position";
  settleDepths();
  for (int p = 0; p < n; ++p) {
    const std::string at = " at position " + std::to_string(p);
    const int id = idAt_[static_cast<std::size_t>(p)];
    const surface* s = d_[static_cast<std::size_t>(p)];
    if (pos_[static_cast<std::size_t>(id)] != p || surf_[static_cast<std::size_t>(id)] != s)
      return "another surface" + at;
    const cellRange r = cellsOf(s->devMin[0], s->devMax[0], s->devMin[1], s->devMax[1]);
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        const std::vector<int>& c = cells_[static_cast<std::size_t>(y) * cols_ + x];
        if (std::find(c.begin(), c.end(), id) == c.end()) return "a cell misses the surface" + at;
      }
    if (depth_[static_cast<std::size_t>(p + leaves_)] != s->devMin[2]) return "another depth" + at;
  }
  for (int p = n; p < leaves_; ++p)
    if (depth_[static_cast<std::size_t>(p + leaves_)] != INT_MIN) return "a depth past the end at " + std::to_string(p);
  for (int k = 1; k < leaves_; ++k)
    if (depth_[static_cast<std::size_t>(k)] !=
        std::max(depth_[static_cast<std::size_t>(2 * k)], depth_[static_cast<std::size_t>(2 * k + 1)]))
      return "depth node " + std::to_string(k) + " is not the deeper of its two";
  return "";
}
