#pragma once
// Singly linked lists of item pointers, with nodes drawn from a pool of fixed blocks so that the
// many short lists of a plan do not fragment the heap. A list does not own its items: clearing it
// frees nodes only; deleteList and the scanner's deleteItem also delete the items.
#include <cstddef>
#include <cstdint>

#include "geometry/lobject.h"

class pnode {
 public:
  // A block is a power of two in bytes and aligned to its size, so that a node finds its block
  // from its address alone and each block can keep a count of its free nodes.
  static constexpr int kBlockNodes = 512;
  static constexpr std::size_t kBlockBytes = 8192;

  pnode() = default;
  // Null when a new block of nodes could not be had (the registry has reported it). Inline, as
  // opening a plan takes a node for every wall, every wall's vertex and every vertex's wall.
  static void* operator new(std::size_t) noexcept {
    pnode* n = pnFree;
    if (n) pnFree = n->next;
    else if (pnBump != pnBumpEnd) n = pnBump++;
    else return takeFromNewBlock();
    taken(n);
    return n;
  }
  // n nodes in a row, for a caller that fills and links each (with plist::putStart): those the
  // one-by-one takes would hand out next, in the same order. Null when they would not come from
  // the block in hand (free nodes go first, or the block has fewer left): the caller then takes
  // them one by one. Opening a plan takes a wall's nodes so.
  static pnode* takeRun(int n) noexcept {
    if (pnFree || n <= 0 || pnBumpEnd - pnBump < n) return nullptr;
    pnode* run = pnBump;
    pnBump += n;
    freeCount -= n;
    pnode* b = reinterpret_cast<pnode*>(reinterpret_cast<std::uintptr_t>(run) & ~(kBlockBytes - 1));
    b->item = reinterpret_cast<lobject*>(reinterpret_cast<std::uintptr_t>(b->item) - static_cast<std::uintptr_t>(n));
    return run;
  }
  static void operator delete(void* p) noexcept;
  // Relinks the free nodes in the order of memory. Lists let go of their nodes in no order of
  // memory, so after a plan is closed each node taken from the pool would be a cache miss, and so
  // would every step along the lists built from them.
  static void orderFree();

  lobject* item = nullptr;
  pnode* next = nullptr;

  static pnode* pnFree;    // free nodes, linked through next
  static pnode* pnBlock;   // the pool blocks, linked through their first node, whose item slot
                           // holds the block's count of free nodes
  static long freeCount;   // free nodes in the pool
  static pnode* pnWhole;   // wholly free blocks not in pnFree, linked through their second node
  static pnode* pnBump;    // the next node to hand out of the block in hand, and its end; these
  static pnode* pnBumpEnd; // nodes are free and counted, but in no list

 private:
  // A block is taken (a wholly free one, or a new one) and its first node handed out.
  static void* takeFromNewBlock() noexcept;
  // Counts n as no longer free, in the pool and in its block.
  static void taken(pnode* n) {
    --freeCount;
    pnode* b = reinterpret_cast<pnode*>(reinterpret_cast<std::uintptr_t>(n) & ~(kBlockBytes - 1));
    b->item = reinterpret_cast<lobject*>(reinterpret_cast<std::uintptr_t>(b->item) - 1);
  }
};

static_assert(sizeof(pnode) * pnode::kBlockNodes == pnode::kBlockBytes);

class plist {
 public:
  plist() = default;
  ~plist() { clearList(); }
  plist(const plist&) = delete;
  plist& operator=(const plist&) = delete;

  void clear() { first = nullptr; }
  pnode* get() const { return first; }
  void transferTo(plist& d);
  void clearList();
  void deleteList();

  // Each answers the new node, or null when no node could be had.
  pnode* pAddStart(lobject* item) {
    pnode* n = new pnode;
    if (!n) return nullptr;
    n->item = item;
    n->next = first;
    first = n;
    return n;
  }
  // Puts item at the start in a node of a run taken with pnode::takeRun.
  void putStart(pnode* n, lobject* item) {
    n->item = item;
    n->next = first;
    first = n;
  }
  pnode* pAddEnd(lobject* item);
  pnode* pAddAt(int n, lobject* item);

  int pRem(lobject* item);
  int pReplace(lobject* old, lobject* now);
  int position(const lobject* item) const;
  lobject* at(int n) const;
  int numNodes() const;

 private:
  pnode* first = nullptr;
  const lobject* deleting_ = nullptr;   // the item deleteList is deleting now, already out of the list
  friend class plistScan;
};

class plistScan {
 public:
  plistScan() = default;
  explicit plistScan(plist& l) { reset(l); }

  void reset(plist& l);
  lobject* next();
  void addBefore(lobject* item);
  void remove();
  void deleteItem();
  void replace(lobject* item);

 private:
  pnode* prev = nullptr;
  pnode* cur = nullptr;
  pnode* nxt = nullptr;
  plist* list = nullptr;
};
