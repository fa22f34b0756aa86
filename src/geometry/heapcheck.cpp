#include "geometry/heapcheck.h"

#include "geometry/messages.h"

heapcheck* cHeap = nullptr;
std::int16_t heapTrackingStopped = 0;

heapcheck::heapcheck() : nextFree_(0), last_(-1) {
  for (const void*& b : blocks_) b = nullptr;
}

const void* heapcheck::newcheck(const void* block, int site) {
  if (!block) {
    memError(site);
    return nullptr;
  }
  if (heapTrackingStopped) return block;
  if (nextFree_ >= kSlots) {
    heapTrackingStopped = 1;
    return block;
  }
  int slot = nextFree_;
  blocks_[slot] = block;
  if (slot > last_) last_ = static_cast<std::int16_t>(slot);
  int n = slot + 1;
  while (n <= last_ && blocks_[n]) ++n;
  nextFree_ = static_cast<std::int16_t>(n);
  return block;
}

void heapcheck::delcheck(const void* block) {
  if (heapTrackingStopped || !block) return;
  for (int i = 0; i <= last_; ++i) {
    if (blocks_[i] != block) continue;
    blocks_[i] = nullptr;
    if (i < nextFree_) nextFree_ = static_cast<std::int16_t>(i);
    if (i == last_) {
      int l = i - 1;
      while (l >= 0 && !blocks_[l]) --l;
      last_ = static_cast<std::int16_t>(l);
    }
    return;
  }
  error(3101);
}

bool heapcheck::registered(const void* block) const {
  for (int i = 0; i <= last_; ++i)
    if (blocks_[i] == block) return true;
  return false;
}

void cHeapUnregister(const void* block) {
  if (cHeap && block) cHeap->delcheck(block);
}
