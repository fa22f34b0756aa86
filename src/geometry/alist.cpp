#include "geometry/alist.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "CADN/cadcomponent.h"
#include "geometry/messages.h"
#include "geometry/heapcheck.h"
#include "geometry/plist.h"

std::int16_t alist::exceedLimit = 0;
unsigned char alist::placeHolderMark = 0;

namespace {
lobject** newArray(int n, int site) {
  lobject** a = cHeapNew(new (std::nothrow) lobject*[n], site);
  if (a) std::memset(a, 0, sizeof(lobject*) * static_cast<std::size_t>(n));
  return a;
}
}  // namespace

bool hasRepeats(lobject* const* items, std::size_t n) {
  std::vector<const lobject*> sorted;
  sorted.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (items[i] && items[i] != alist::placeHolder()) sorted.push_back(items[i]);
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

alist::alist(int capacity) {
  // Grows by half; a list of fewer than two slots would never grow.
  capacity_ = capacity < 2 ? 2 : capacity > maxSlots ? maxSlots : capacity;
  items_ = newArray(capacity_, 25);
  if (!items_) capacity_ = 0;
}

alist::~alist() {
  if (items_) {
    cHeapDeleteArray(items_);
  }
}

bool alist::isPlaceHolder(int n) const { return n >= 0 && n <= last_ && items_[n] == alist::placeHolder(); }

void alist::advanceNextFree() {
  int n = nextFree_;
  while (n <= last_ && items_[n]) ++n;
  nextFree_ = n;
}

void alist::lowerLast() {
  while (last_ >= 0 && !items_[last_]) --last_;
}

bool alist::expandList() {
  if (capacity_ >= maxSlots) return false;
  int grown = capacity_ * 3 / 2;
  if (grown <= capacity_) grown = capacity_ + 1;
  if (grown > maxSlots) grown = maxSlots;
  lobject** a = newArray(grown, 17);
  if (!a) return false;
  if (items_) {
    std::memcpy(a, items_, sizeof(lobject*) * static_cast<std::size_t>(capacity_));
    cHeapDeleteArray(items_);
  }
  items_ = a;
  capacity_ = grown;
  return true;
}

int alist::pAddAny(lobject* item) {
  if (nextFree_ >= capacity_) {
    if (capacity_ >= maxSlots) {
      exceedLimit = 1;
      return -1;
    }
    if (!expandList()) return -1;
  }
  int s = nextFree_;
  items_[s] = item;
  if (s > last_) last_ = s;
  advanceNextFree();
  return s;
}

int alist::pAddNoAny(lobject* item, int n) {
  if (n < 0) return -1;
  while (nextFree_ >= capacity_ || n >= capacity_)
    if (!expandList()) return -1;
  for (int i = last_ + 1; i < n; ++i) items_[i] = nullptr;
  items_[n] = item;
  if (n > last_) last_ = n;
  if (n == nextFree_) advanceNextFree();
  return n;
}

int alist::pRem(lobject* item) {
  int s = position(item);
  if (s < 0) return -1;
  return alist::pRemNo(s);
}

int alist::pRemNo(int n) {
  // Slots past the last in use are empty already; the array ends there too.
  if (n < 0 || n > last_) return -1;
  items_[n] = nullptr;
  if (n < nextFree_) nextFree_ = n;
  if (n == last_) lowerLast();
  return n;
}

void alist::pRemTemp(int n) {
  if (n >= 0 && n <= last_) items_[n] = alist::placeHolder();
}

void alist::pAddAt(lobject* item, int n) {
  if (n >= 0 && n <= last_) items_[n] = item;
}

int alist::position(const lobject* item) const {
  // An item being deleted by deleteList was taken out first; its destructor asking after its
  // place must not cost a scan of the whole list each time, which made closing a plan quadratic.
  if (!item || item == deleting_) return -1;
  for (int i = 0; i <= last_; ++i)
    if (items_[i] == item) return i;
  return -1;
}

int alist::numNodes() const {
  int k = 0;
  for (int i = 0; i <= last_; ++i)
    if (items_[i]) ++k;
  return k;
}

void alist::deleteList() {
  // An item held twice must still be found (and taken out) by its destructor the first time it
  // goes; only a list without repeats may skip that search.
  const bool once = last_ < 0 || !hasRepeats(items_, static_cast<std::size_t>(last_) + 1);
  for (int i = 0; i <= last_; ++i) {
    lobject* item = items_[i];
    items_[i] = nullptr;  // empty before the item goes, in case its destructor looks here
    if (item == alist::placeHolder()) continue;
    if (once) deleting_ = item;
    cHeapDelete(item);
  }
  deleting_ = nullptr;
  nextFree_ = 0;
  last_ = -1;
}

// --- cadList ---

cadComponent* cadList::figure(int n) const {
  lobject* o = n >= 0 && n < capacity_ ? items_[n] : nullptr;
  return o && o != alist::placeHolder() ? static_cast<cadComponent*>(o) : nullptr;
}

int cadList::pAdd(cadComponent* f) {
  if (!f) return -1;
  if (f->listIndex >= 0) error(3401);
  int s = alist::pAdd(f);
  f->listIndex = static_cast<int16>(s);
  return s;
}

bool cadList::makeRoom(int n) {
  while (nextFree_ >= capacity_ || n >= capacity_)
    if (!expandList()) return false;
  bool taken = n <= last_ && items_[n];
  while (taken && last_ + 1 >= capacity_)
    if (!expandList()) return false;
  return true;
}

int cadList::pAddNo(cadComponent* f, int n) {
  if (!f || n < 0) return -1;
  if (f->listIndex >= 0) error(3402);
  if (!makeRoom(n)) return -1;
  for (int i = last_ + 1; i < n; ++i) items_[i] = nullptr;
  if (n <= last_ && items_[n]) {
    for (int i = last_; i >= n; --i) {
      items_[i + 1] = items_[i];
      if (cadComponent* moved = figure(i + 1)) moved->listIndex = static_cast<int16>(i + 1);
    }
    ++last_;
    if (n < nextFree_) ++nextFree_;
  }
  items_[n] = f;
  f->listIndex = static_cast<int16>(n);
  if (n > last_) last_ = n;
  if (n == nextFree_) advanceNextFree();
  return n;
}

int cadList::pRem(cadComponent* f) {
  int s = alist::pRem(f);
  if (f && s >= 0) f->listIndex = -1;
  return s;
}

int cadList::pRemNo(int n) {
  if (n < 0 || n > last_ || !items_[n]) return -1;
  if (cadComponent* f = figure(n)) f->listIndex = -1;
  return alist::pRemNo(n);
}

int cadList::pRemComp(cadComponent* f) {
  int s = position(f);
  return s < 0 ? -1 : pRemNoComp(s);
}

int cadList::pRemNoComp(int n) {
  if (n < 0 || n > last_) return -1;
  if (cadComponent* f = figure(n)) f->listIndex = -1;
  for (int i = n; i < last_; ++i) {
    items_[i] = items_[i + 1];
    if (cadComponent* moved = figure(i)) moved->listIndex = static_cast<int16>(i);
  }
  items_[last_] = nullptr;
  --last_;
  if (nextFree_ == n) {
    int k = n;
    while (k <= last_ && items_[k]) ++k;
    nextFree_ = k;
  } else if (nextFree_ > n) {
    --nextFree_;
  }
  // Closing the gap at the top may leave holes below as the highest slots.
  lowerLast();
  if (nextFree_ > last_ + 1) nextFree_ = last_ + 1;
  return n;
}

void cadList::deleteList() {
  for (int i = 0; i <= last_; ++i)
    if (cadComponent* f = figure(i)) f->listIndex = -1;
  alist::deleteList();
}

// --- alistScan ---

void alistScan::reset(alist& l) {
  list = &l;
  cursor = -1;
  last = l.last_;
}

bool alistScan::onItem() const {
  return list && cursor >= 0 && cursor <= last && cursor < list->capacity_ && list->items_[cursor] &&
         list->items_[cursor] != alist::placeHolder();
}

void alistScan::remove() {
  if (onItem()) list->pRemNo(cursor);
}

void alistScan::deleteItem() {
  if (!onItem()) return;
  lobject* item = list->items_[cursor];
  // Taken out through the list first, so that a figure list can still clear the figure's index.
  list->pRemNo(cursor);
  cHeapDelete(item);
}

// --- shell sorts ---

namespace {
// The largest h of 1, 4, 13, 40, ... with 3h + 1 <= n (1 for short arrays).
int firstGap(int n) {
  int h = 1;
  while (3 * (3 * h + 1) + 1 <= n) h = 3 * h + 1;
  return h;
}

template <class T, class Key>
void shellSort(T* a, int n, Key key) {
  if (!a || n < 2) return;
  for (int h = firstGap(n); h >= 1; h /= 3) {
    for (int i = h; i < n; ++i) {
      T v = a[i];
      auto kv = key(v);
      int j = i;
      while (j >= h && key(a[j - h]) > kv) {
        a[j] = a[j - h];
        j -= h;
      }
      a[j] = v;
    }
  }
}

template <class T>
T fieldAt(const void* row, int k) {
  T v;
  std::memcpy(&v, static_cast<const char*>(row) + 2 * k, sizeof v);
  return v;
}
}  // namespace

void shel9i(std::int16_t* a, int n) {
  shellSort(a, n, [](std::int16_t v) { return v; });
}

void shel9(void** rows, int n, int k) {
  shellSort(rows, n, [k](void* r) { return fieldAt<std::int16_t>(r, k); });
}

void shell9(void** rows, int n, int k) {
  shellSort(rows, n, [k](void* r) { return fieldAt<float>(r, k); });
}
