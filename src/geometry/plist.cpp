#include "geometry/plist.h"

#include "geometry/heapcheck.h"

void plist::clearList() {
  while (first_) {
    pnode* n = first_;
    first_ = n->next;
    delete n;
  }
}

void plist::deleteList() {
  while (first_) {
    pnode* n = first_;
    first_ = n->next;
    lobject* item = n->item;
    delete n;
    if (item) {
      if (cHeap) cHeap->delcheck(item);
      delete item;
    }
  }
}

pnode* plist::pAddStart(lobject* item) {
  pnode* n = new pnode;
  n->item = item;
  n->next = first_;
  first_ = n;
  return n;
}

pnode* plist::pAddEnd(lobject* item) {
  pnode* n = new pnode;
  n->item = item;
  pnode** p = &first_;
  while (*p) p = &(*p)->next;
  *p = n;
  return n;
}

void plist::pAddAt(int n, lobject* item) {
  if (n <= 0 || !first_) {
    pAddStart(item);
    return;
  }
  pnode* p = first_;
  for (int i = 1; i < n && p->next; ++i) p = p->next;
  pnode* nn = new pnode;
  nn->item = item;
  nn->next = p->next;
  p->next = nn;
}

int plist::pRem(lobject* item) {
  int i = 0;
  for (pnode** p = &first_; *p; p = &(*p)->next, ++i) {
    if ((*p)->item == item) {
      pnode* n = *p;
      *p = n->next;
      delete n;
      return i;
    }
  }
  return -1;
}

int plist::pReplace(lobject* old, lobject* nu) {
  int i = 0;
  for (pnode* p = first_; p; p = p->next, ++i) {
    if (p->item == old) {
      p->item = nu;
      return i;
    }
  }
  return -1;
}

int plist::position(const lobject* item) const {
  int i = 0;
  for (pnode* p = first_; p; p = p->next, ++i)
    if (p->item == item) return i;
  return -1;
}

lobject* plist::at(int n) const {
  pnode* p = first_;
  if (!p) return nullptr;
  for (int i = 0; i < n && p->next; ++i) p = p->next;
  return p->item;
}

int plist::numNodes() const {
  int i = 0;
  for (pnode* p = first_; p; p = p->next) ++i;
  return i;
}

lobject* plistScan::next() {
  if (!next_) {
    if (cur_) prev_ = cur_;
    cur_ = nullptr;
    return nullptr;
  }
  prev_ = cur_;
  cur_ = next_;
  next_ = cur_->next;
  return cur_->item;
}

void plistScan::addBefore(lobject* item) {
  if (!list_) return;
  pnode* n = new pnode;
  n->item = item;
  if (!prev_ || (cur_ && cur_ == list_->first_) || (!cur_ && !prev_)) {
    if (cur_ == nullptr && prev_ != nullptr) {
      n->next = prev_->next;
      prev_->next = n;
    } else {
      n->next = list_->first_;
      list_->first_ = n;
    }
  } else {
    n->next = prev_->next;
    prev_->next = n;
  }
  prev_ = n;
}

void plistScan::remove() {
  if (!cur_ || !list_) return;
  if (prev_)
    prev_->next = next_;
  else
    list_->first_ = next_;
  delete cur_;
  cur_ = prev_;
}

void plistScan::deleteItem() {
  if (!cur_) return;
  lobject* item = cur_->item;
  remove();
  if (item) {
    if (cHeap) cHeap->delcheck(item);
    delete item;
  }
}
