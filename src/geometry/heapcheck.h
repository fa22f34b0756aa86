#pragma once
// The allocation registry: every block the program allocates is registered under a call-site
// number and unregistered before it is freed.
#include <unordered_set>

class heapcheck {
 public:
  const void* newcheck(const void* block, int site);
  void delcheck(const void* block);
  bool registered(const void* block) const { return live_.count(block) != 0; }

 private:
  std::unordered_set<const void*> live_;
};

extern heapcheck* cHeap;
