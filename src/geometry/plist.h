#pragma once
// Singly linked lists of item pointers, and the cursor that edits a list while scanning it.
#include "geometry/lobject.h"

struct pnode {
  lobject* item = nullptr;
  pnode* next = nullptr;
};

class plist {
 public:
  plist() = default;
  ~plist() { clearList(); }
  plist(const plist&) = delete;
  plist& operator=(const plist&) = delete;

  void clear() { first_ = nullptr; }
  pnode* get() const { return first_; }
  void transferTo(plist& d) {
    d.first_ = first_;
    first_ = nullptr;
  }
  void clearList();
  void deleteList();
  pnode* pAddStart(lobject* item);
  pnode* pAddEnd(lobject* item);
  void pAddAt(int n, lobject* item);
  int pRem(lobject* item);
  int pReplace(lobject* old, lobject* nu);
  int position(const lobject* item) const;
  lobject* at(int n) const;
  int numNodes() const;

 private:
  friend class plistScan;
  pnode* first_ = nullptr;
};

class plistScan {
 public:
  plistScan() = default;
  explicit plistScan(plist& l) { reset(l); }
  void reset(plist& l) {
    list_ = &l;
    prev_ = cur_ = nullptr;
    next_ = l.first_;
  }
  lobject* next();
  void addBefore(lobject* item);
  void remove();
  void deleteItem();
  void replace(lobject* item) {
    if (cur_) cur_->item = item;
  }

 private:
  pnode* prev_ = nullptr;
  pnode* cur_ = nullptr;
  pnode* next_ = nullptr;
  plist* list_ = nullptr;
};
