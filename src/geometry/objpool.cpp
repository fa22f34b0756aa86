#include "geometry/objpool.h"

#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

bool objectPool::pooled(std::size_t size) const {
  return !kSanitized && size <= size_ && size + kAlign > size_;
}

void* objectPool::take(std::size_t size) {
  if (!pooled(size)) return ::operator new(size);
  if (freeItem* f = free_) {
    free_ = f->next;
    return f;
  }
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
