#pragma once
// Growable arrays of item pointers whose emptied slots stay as holes, so indexes never change.
#include <vector>

#include "geometry/lobject.h"

class alist {
 public:
  static constexpr int maxSlots = 16374;
  explicit alist(int capacity) : items_(capacity > 0 ? capacity : 1, nullptr) {}
  virtual ~alist() = default;
  alist(const alist&) = delete;
  alist& operator=(const alist&) = delete;

  virtual int pRemNo(int n);
  int pAdd(lobject* item);
  int pAddNo(lobject* item, int n);
  int pRem(lobject* item);
  lobject* at(int n) const { return n < 0 || n > last_ ? nullptr : items_[n]; }
  int position(const lobject* item) const;
  int numNodes() const;
  void deleteList();

  int capacity() const { return static_cast<int>(items_.size()); }
  int nextFree() const { return next_; }
  int lastSlot() const { return last_; }

 protected:
  friend class alistScan;
  bool grow();
  std::vector<lobject*> items_;
  int next_ = 0;
  int last_ = -1;
};

class cadList : public alist {
 public:
  explicit cadList(int capacity) : alist(capacity) {}
};

class alistScan {
 public:
  explicit alistScan(alist& l) { reset(l); }
  void reset(alist& l) {
    list_ = &l;
    cur_ = -1;
    last_ = l.last_;
  }
  lobject* next() {
    while (++cur_ <= last_) {
      if (cur_ < static_cast<int>(list_->items_.size()) && list_->items_[cur_]) return list_->items_[cur_];
    }
    return nullptr;
  }

 private:
  alist* list_ = nullptr;
  int cur_ = -1;
  int last_ = -1;
};
