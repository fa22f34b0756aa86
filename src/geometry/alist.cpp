#include "geometry/alist.h"

#include <algorithm>

#include "geometry/heapcheck.h"

bool alist::grow() {
  const int cap = capacity();
  if (cap >= maxSlots) return false;
  items_.resize(std::min(std::max(cap * 3 / 2, cap + 1), maxSlots), nullptr);
  return true;
}

int alist::pAdd(lobject* item) {
  if (next_ >= capacity() && !grow()) return -1;
  const int slot = next_;
  items_[slot] = item;
  last_ = std::max(last_, slot);
  while (next_ <= last_ && items_[next_]) ++next_;
  return slot;
}

int alist::pAddNo(lobject* item, int n) {
  if (n < 0) return -1;
  while (n >= capacity())
    if (!grow()) return -1;
  for (int i = last_ + 1; i < n; ++i) items_[i] = nullptr;
  items_[n] = item;
  last_ = std::max(last_, n);
  if (n == next_)
    while (next_ <= last_ && items_[next_]) ++next_;
  return n;
}

int alist::pRemNo(int n) {
  if (n < 0 || n > last_) return -1;
  items_[n] = nullptr;
  next_ = std::min(next_, n);
  if (n == last_)
    while (last_ >= 0 && !items_[last_]) --last_;
  return n;
}

int alist::pRem(lobject* item) {
  const int i = position(item);
  return i < 0 ? -1 : pRemNo(i);
}

int alist::position(const lobject* item) const {
  for (int i = 0; i <= last_; ++i)
    if (items_[i] == item) return i;
  return -1;
}

int alist::numNodes() const {
  int n = 0;
  for (int i = 0; i <= last_; ++i)
    if (items_[i]) ++n;
  return n;
}

void alist::deleteList() {
  for (int i = 0; i <= last_; ++i) {
    lobject* item = items_[i];
    if (!item) continue;
    items_[i] = nullptr;
    if (cHeap) cHeap->delcheck(item);
    delete item;
  }
  next_ = 0;
  last_ = -1;
}
