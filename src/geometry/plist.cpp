#include "geometry/plist.h"

#include <cstdint>
#include <new>
#include <vector>

#include "geometry/alist.h"
#include "geometry/messages.h"
#include "geometry/heapcheck.h"
#include "geometry/lobject.h"

pnode* pnode::pnFree = nullptr;
pnode* pnode::pnBlock = nullptr;
long pnode::freeCount = 0;
pnode* pnode::pnWhole = nullptr;
pnode* pnode::pnBump = nullptr;
pnode* pnode::pnBumpEnd = nullptr;

namespace {
// What a free node holds as its item, so that the pool can tell its free nodes from the others
// by looking at the blocks alone.
lobject* const kFreeMark = reinterpret_cast<lobject*>(&pnode::pnFree);

pnode* blockOf(pnode* n) {
  return reinterpret_cast<pnode*>(reinterpret_cast<std::uintptr_t>(n) & ~(pnode::kBlockBytes - 1));
}
// The free count lives in the item slot of the block's first node, which holds no item.
std::uintptr_t freeIn(const pnode* block) { return reinterpret_cast<std::uintptr_t>(block[0].item); }
void setFreeIn(pnode* block, std::uintptr_t count) { block[0].item = reinterpret_cast<lobject*>(count); }
}  // namespace

void* pnode::takeFromNewBlock() noexcept {
  // Nodes of a wholly free block, and of a new one, are handed out in turn without first being
  // linked one by one: after a plan is closed, linking every node again cost as much as reading.
  pnode* block = pnWhole;
  if (block) {
    pnWhole = block[1].next;
  } else {
    block = cHeapNew(static_cast<pnode*>(::operator new(kBlockBytes, std::align_val_t{kBlockBytes}, std::nothrow)), 44);
    if (!block) return nullptr;
    // The first node only links the block into the chain.
    block[0].next = pnBlock;
    pnBlock = block;
    setFreeIn(block, kBlockNodes - 1);
    freeCount += kBlockNodes - 1;
  }
  pnBump = &block[2];
  pnBumpEnd = &block[kBlockNodes];
  taken(&block[1]);
  return &block[1];
}

void pnode::operator delete(void* p) noexcept {
  if (!p) return;
  pnode* n = static_cast<pnode*>(p);
  n->item = kFreeMark;
  n->next = pnFree;
  pnFree = n;
  ++freeCount;
  pnode* b = blockOf(n);
  setFreeIn(b, freeIn(b) + 1);
}

void pnode::orderFree() {
  // The nodes not yet handed out of the block in hand become ordinary free nodes again.
  for (pnode* n = pnBump; n != pnBumpEnd; ++n) n->item = kFreeMark;
  pnBump = pnBumpEnd = nullptr;
  // Linked from the newest block back and from each block's top down, so that the list starts at
  // the oldest block's first node and climbs through each block; reading the blocks in turn costs
  // far less than a miss per node. A block with no free node is passed over unread, and one that
  // is wholly free is set aside whole, its nodes unread, to be handed out in turn.
  pnode* head = nullptr;
  pnWhole = nullptr;
  for (pnode* b = pnBlock; b; b = b[0].next) {
    const std::uintptr_t free = freeIn(b);
    if (free == 0) continue;
    if (free == kBlockNodes - 1) {
      b[1].next = pnWhole;
      pnWhole = b;
      continue;
    }
    for (int i = kBlockNodes - 1; i >= 1; --i)
      if (b[i].item == kFreeMark) {
        b[i].next = head;
        head = &b[i];
      }
  }
  pnFree = head;
}

void plist::transferTo(plist& d) {
  d.first = first;
  first = nullptr;
}

void plist::clearList() {
  while (first) {
    pnode* n = first;
    first = n->next;
    delete n;
  }
}

void plist::deleteList() {
  // An item that takes itself out of the list as it goes would otherwise search all the rest
  // each time, which made closing a plan of many dimension lines quadratic. An item held twice
  // must still be found the first time it goes, so only a list without repeats skips the search.
  std::vector<lobject*> items;
  for (pnode* n = first; n; n = n->next) items.push_back(n->item);
  const bool once = !hasRepeats(items.data(), items.size());
  while (first) {
    pnode* n = first;
    first = n->next;
    lobject* item = n->item;
    delete n;
    if (once) deleting_ = item;
    cHeapDelete(item);
    deleting_ = nullptr;
  }
}

pnode* plist::pAddEnd(lobject* item) {
  pnode* n = new pnode;
  if (!n) return nullptr;
  n->item = item;
  pnode** link = &first;
  while (*link) link = &(*link)->next;
  *link = n;
  return n;
}

pnode* plist::pAddAt(int n, lobject* item) {
  if (n <= 0 || !first) return pAddStart(item);
  pnode* after = first;
  for (int i = 1; i < n && after->next; ++i) after = after->next;
  pnode* node = new pnode;
  if (!node) return nullptr;
  node->item = item;
  node->next = after->next;
  after->next = node;
  return node;
}

int plist::pRem(lobject* item) {
  if (item && item == deleting_) return -1;
  int i = 0;
  for (pnode** link = &first; *link; link = &(*link)->next, ++i) {
    if ((*link)->item != item) continue;
    pnode* n = *link;
    *link = n->next;
    delete n;
    return i;
  }
  return -1;
}

int plist::pReplace(lobject* old, lobject* now) {
  int i = 0;
  for (pnode* n = first; n; n = n->next, ++i) {
    if (n->item == old) {
      n->item = now;
      return i;
    }
  }
  return -1;
}

int plist::position(const lobject* item) const {
  int i = 0;
  for (pnode* n = first; n; n = n->next, ++i)
    if (n->item == item) return i;
  return -1;
}

lobject* plist::at(int n) const {
  pnode* node = first;
  for (int i = 0; node && i < n; ++i) {
    if (!node->next) {
      userErrStack(2300);  // past the end: the caller gets the last entry
      return node->item;
    }
    node = node->next;
  }
  if (!node) {
    userErrStack(2300);
    return nullptr;
  }
  return node->item;
}

int plist::numNodes() const {
  int k = 0;
  for (pnode* n = first; n; n = n->next) ++k;
  return k;
}

void plistScan::reset(plist& l) {
  list = &l;
  prev = cur = nullptr;
  nxt = l.first;
}

lobject* plistScan::next() {
  if (cur) prev = cur;
  cur = nxt;
  if (!cur) return nullptr;
  nxt = cur->next;
  return cur->item;
}

void plistScan::addBefore(lobject* item) {
  if (!list) return;
  pnode* n = new pnode;
  if (!n) return;
  n->item = item;
  // prev is always the node before the scan's place (null at the front), so this also appends
  // once the scan has ended.
  if (prev) {
    n->next = prev->next;
    prev->next = n;
  } else {
    n->next = list->first;
    list->first = n;
  }
  prev = n;
}

void plistScan::remove() {
  if (!cur || !list) return;
  if (prev) prev->next = cur->next;
  else list->first = cur->next;
  delete cur;
  // The scan now stands between prev and the following node; a second remove finds nothing to
  // remove rather than unlinking prev through a node it no longer knows the predecessor of.
  cur = nullptr;
}

void plistScan::deleteItem() {
  if (!cur) return;
  lobject* item = cur->item;
  remove();
  cHeapDelete(item);
}

void plistScan::replace(lobject* item) {
  if (cur) cur->item = item;
}
