/*
 * Records allocated blocks and their sizes in a fixed table. newcheck fills the lowest free slot,
 * nextFree_, and delcheck empties slots; both keep last_ at the highest slot in use, or -1, which
 * bounds every search.
 */
#include "geometry/heapcheck.h"

#include "geometry/messages.h"

heapcheck* cHeap = nullptr;
std::int16_t heapTrackingStopped = 0;

heapcheck::heapcheck() : nextFree_(0), last_(-1) {
  for (const void*& b : blocks_) b = nullptr;
  for (std::size_t& z : sizes_) z = 0;
}

const void* heapcheck::newcheck(const void* block, int site, std::size_t size) {
  if (!block) {
    // Reported even after tracking has stopped.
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
  sizes_[slot] = size;
  if (slot > last_) last_ = static_cast<std::int16_t>(slot);
  // Finds the next hole: with slots 0, 1, 2 and 4 in use, a block put in 3 moves nextFree_ past 4
  // to 5.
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
    sizes_[i] = 0;
    if (i < nextFree_) nextFree_ = static_cast<std::int16_t>(i);
    // Freeing the top slot also drops the empty ones beneath it.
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

std::size_t heapcheck::sizeOf(const void* block) const {
  for (int i = 0; i <= last_; ++i)
    if (blocks_[i] == block) return sizes_[i];
  return 0;
}

void memCheckBlock(const void* self, std::size_t classSize) {
  // Once tracking stops the table is no longer updated, so its sizes prove nothing.
  if (!cHeap || heapTrackingStopped || !self) return;
  const std::size_t size = cHeap->sizeOf(self);
  if (size != 0 && size < classSize) error(11114);
}

void cHeapUnregister(const void* block) {
  if (cHeap && block) cHeap->delcheck(block);
}
