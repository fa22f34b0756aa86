#include "geometry/heapcheck.h"

heapcheck* cHeap = nullptr;

const void* heapcheck::newcheck(const void* block, int site) {
  (void)site;
  if (block) live_.insert(block);
  return block;
}

void heapcheck::delcheck(const void* block) { live_.erase(block); }
