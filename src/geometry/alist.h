#pragma once
// Growable arrays of item pointers where an item's index matters. An emptied slot stays a hole
// and is reused by the next addition, so the other entries keep their indexes. A place-holder
// slot keeps an item's place while it is away; lookups and scans see nothing there.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "geometry/lobject.h"
class cadComponent;

class alist {
 public:
  static constexpr int maxSlots = 16374;
  static std::int16_t exceedLimit;  // set when an addition failed at the limit

  explicit alist(int capacity);
  virtual ~alist();
  alist(const alist&) = delete;
  alist& operator=(const alist&) = delete;

  virtual int pRemNo(int n);

  // An addition into the next slot at the end, as a plan being read makes them, is inline.
  int pAdd(lobject* item) {
    const int s = nextFree_;
    if (s != last_ + 1 || s >= capacity_ || !item) return pAddAny(item);
    items_[s] = item;
    last_ = s;
    nextFree_ = s + 1;
    return s;
  }
  int pAddNo(lobject* item, int n) {
    if (n != last_ + 1 || n != nextFree_ || n >= capacity_ || !item) return pAddNoAny(item, n);
    items_[n] = item;
    last_ = n;
    nextFree_ = n + 1;
    return n;
  }
  bool expandList();
  int pRem(lobject* item);
  void pRemTemp(int n);
  void pAddAt(lobject* item, int n);
  lobject* at(int n) const {
    if (n < 0 || n > last_ || items_[n] == placeHolder()) return nullptr;
    return items_[n];
  }
  int position(const lobject* item) const;
  int numNodes() const;
  void deleteList();

  // Calls f on each item in slot order, holes and place-holders skipped, with the item's slot when
  // f takes one. The slots are held where a scan reloads its list at every step: a save walks
  // thousands of items so. f must leave the list as it is.
  template <class F>
  void forEach(F&& f) const {
    lobject* const* const items = items_;
    const int end = last_ < capacity_ ? last_ : capacity_ - 1;
    lobject* const holder = placeHolder();
    for (int i = 0; i <= end; ++i)
      if (lobject* o = items[i]; o && o != holder) {
        if constexpr (std::is_invocable_v<F&, lobject*, int>)
          f(o, i);
        else
          f(o);
      }
  }

  int capacity() const { return capacity_; }
  int nextFree() const { return nextFree_; }
  int lastSlot() const { return last_; }
  bool isPlaceHolder(int n) const;

  // The address a place-holder slot holds: never a real item, never null.
  static unsigned char placeHolderMark;
  static lobject* placeHolder() { return reinterpret_cast<lobject*>(&placeHolderMark); }

 protected:
  lobject* slot(int n) const { return items_[n]; }  // raw, place-holders included
  bool isEmpty(int n) const { return items_[n] == nullptr; }
  void advanceNextFree();
  void lowerLast();
  int pAddAny(lobject* item);
  int pAddNoAny(lobject* item, int n);

  int capacity_;
  int nextFree_ = 0;
  int last_ = -1;
  lobject** items_ = nullptr;
  const lobject* deleting_ = nullptr;   // the item deleteList is deleting now

  friend class alistScan;
};

// The list of drafting figures: each figure's listIndex stays equal to its slot.
class cadList : public alist {
 public:
  explicit cadList(int capacity) : alist(capacity) {}

  int pRemNo(int n) override;

  int pAdd(cadComponent* figure);
  int pAddNo(cadComponent* figure, int n);
  int pRem(cadComponent* figure);
  int pRemComp(cadComponent* figure);
  int pRemNoComp(int n);
  void deleteList();

 private:
  cadComponent* figure(int n) const;  // null for an empty slot or a place-holder
  bool makeRoom(int n);
};

class alistScan {
 public:
  alistScan() = default;
  explicit alistScan(alist& l) { reset(l); }

  void reset(alist& l);
  lobject* next();
  void set(int n) { cursor = n; }
  void remove();
  void deleteItem();

 private:
  bool onItem() const;

  alist* list = nullptr;
  int cursor = -1;
  int last = -1;
};

// Inline: a save walks thousands of items through scans.
inline lobject* alistScan::next() {
  if (!list) return nullptr;
  const int end = last < list->capacity_ ? last : list->capacity_ - 1;
  lobject* const holder = alist::placeHolder();
  while (cursor < end) {
    lobject* o = list->items_[++cursor];
    if (o && o != holder) return o;
  }
  cursor = last + 1;
  return nullptr;
}

// True when a pointer other than null or a place-holder appears more than once among items.
bool hasRepeats(lobject* const* items, std::size_t n);

// Shell sorts, ascending; gaps 1, 4, 13, 40 ... Records are read at a byte offset of twice the
// word index, as their 16-bit images lay them out.
void shel9i(std::int16_t* a, int n);
void shel9(void** rows, int n, int k);
void shell9(void** rows, int n, int k);
