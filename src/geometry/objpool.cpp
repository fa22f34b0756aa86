#include "geometry/objpool.h"

#include <new>

void* objectPool::takeFresh(std::size_t size) {
  if (!pooled(size)) return ::operator new(size);
  if (freshLeft_ < size_) {
    // Blocks stay for the run, as the list nodes' do: the next plan takes their items again.
    fresh_ = static_cast<char*>(::operator new(kBlockBytes));
    freshLeft_ = kBlockBytes;
  }
  void* p = fresh_;
  fresh_ += size_;
  freshLeft_ -= size_;
  return p;
}

void objectPool::give(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!pooled(size)) {
    ::operator delete(p);
    return;
  }
  freeItem* f = static_cast<freeItem*>(p);
  f->next = free_;
  free_ = f;
}
