#pragma once
// Storage for the objects of one class that a plan makes and drops by the thousand (its walls,
// vertices and rooms): carved from large blocks and kept on a free list when deleted, so that
// opening a plan is not one trip through the general heap per item and the items of one plan lie
// together in memory. Only the storage is pooled: items are made with new and deleted with
// delete by whoever owns them, as any other object. A derived class of another size (or a
// build under the address sanitizer, which must see each block) takes the general heap.
#include <cstddef>

class objectPool {
 public:
  explicit constexpr objectPool(std::size_t size) : size_((size + kAlign - 1) / kAlign * kAlign) {}
  objectPool(const objectPool&) = delete;
  objectPool& operator=(const objectPool&) = delete;

  // Throws std::bad_alloc, as new does, when no block can be had. Taking a freed item is inline:
  // opening a plan takes one for each of its walls, vertices and rooms.
  void* take(std::size_t size) {
    if (freeItem* f = free_; f && pooled(size)) {
      free_ = f->next;
      return f;
    }
    return takeFresh(size);
  }
  void give(void* p, std::size_t size) noexcept;

 private:
  void* takeFresh(std::size_t size);
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  struct freeItem {
    freeItem* next;
  };
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kSanitized = true;
#else
  static constexpr bool kSanitized = false;
#endif
#else
  static constexpr bool kSanitized = false;
#endif
  bool pooled(std::size_t size) const { return !kSanitized && size <= size_ && size + kAlign > size_; }

  std::size_t size_;
  freeItem* free_ = nullptr;
  char* fresh_ = nullptr;   // the unused end of the newest block
  std::size_t freshLeft_ = 0;
};

// Class-level new and delete through a pool of the class's own size; put in the public part of a
// class, with its pool defined once in the class's source file by OBJECT_POOL_DEFINE.
#define OBJECT_POOL_MEMBERS                                   \
  static void* operator new(std::size_t size);                \
  static void operator delete(void* p, std::size_t size) noexcept;

#define OBJECT_POOL_DEFINE(cls)                                                         \
  namespace {                                                                           \
  objectPool& cls##Pool() {                                                             \
    static objectPool pool(sizeof(cls));                                                \
    return pool;                                                                        \
  }                                                                                     \
  }                                                                                     \
  void* cls::operator new(std::size_t size) { return cls##Pool().take(size); }          \
  void cls::operator delete(void* p, std::size_t size) noexcept { cls##Pool().give(p, size); }
