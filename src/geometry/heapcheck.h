#pragma once
// The allocation registry: every block the program allocates is registered under the number of
// its call site and unregistered before it is freed, so that a failed allocation is reported with
// that number and a double or stray free is reported as an internal error. It only watches: the
// program does the same with or without it.
#include <cstddef>
#include <cstdint>
#include <new>

class heapcheck {
 public:
  static constexpr int kSlots = 800;

  heapcheck();
  heapcheck(const heapcheck&) = delete;
  heapcheck& operator=(const heapcheck&) = delete;

  // Registers a block just allocated and returns it; a null block is reported as out of memory.
  // `size` is the size the block was allocated with (0: not known).
  const void* newcheck(const void* block, int site, std::size_t size = 0);
  // Unregisters a block about to be freed; one never registered raises internal error 3101.
  void delcheck(const void* block);

  std::int16_t nextFree() const { return nextFree_; }
  std::int16_t last() const { return last_; }
  bool registered(const void* block) const;
  // The size a registered block was allocated with; 0 when it is not registered or not known.
  std::size_t sizeOf(const void* block) const;

 private:
  const void* blocks_[kSlots];
  std::size_t sizes_[kSlots];
  std::int16_t nextFree_;
  std::int16_t last_;
};

extern heapcheck* cHeap;
// Set for good once a block arrives with every slot in use; tracking stops for the rest of the run.
extern std::int16_t heapTrackingStopped;

// Registration that also works before the registry exists (and in code run without it): a
// failed allocation is reported with its site either way.
template <class T>
T* cHeapNew(T* block, int site);
template <class T>
void cHeapDelete(T* block);
template <class T>
void cHeapDeleteArray(T* block);
void cHeapUnregister(const void* block);
// The heap-block check of an item's memCheck: a registered block smaller than the item's class
// (memory reused by something else) raises internal error 11114. Blocks the registry does not
// know (items on the stack or inside other objects) are not judged.
void memCheckBlock(const void* self, std::size_t classSize);

int memError(int site);

template <class T>
T* cHeapNew(T* block, int site) {
  if (cHeap) {
    cHeap->newcheck(block, site, sizeof(T));
  } else if (!block) {
    memError(site);
  }
  return block;
}

template <class T>
void cHeapDelete(T* block) {
  // Deleting through a type only declared would skip its destructor.
  static_assert(sizeof(T) > 0, "cHeapDelete needs the whole type");
  if (!block) return;
  cHeapUnregister(block);
  delete block;
}

template <class T>
void cHeapDeleteArray(T* block) {
  if (!block) return;
  cHeapUnregister(block);
  delete[] block;
}

// A zeroed array of n entries, registered with its whole size (so that checks may compare the
// size the heap holds with a count); null when n is not positive or memory is short.
template <class T>
T* cHeapNewArray(int n, int site) {
  if (n <= 0) return nullptr;
  T* block = new (std::nothrow) T[static_cast<std::size_t>(n)]();
  if (cHeap) {
    cHeap->newcheck(block, site, sizeof(T) * static_cast<std::size_t>(n));
  } else if (!block) {
    memError(site);
  }
  return block;
}
