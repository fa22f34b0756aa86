#pragma once
// A heap registry of the test's own for the test's length, so that record sizes and leaks can be
// checked; the previous registry comes back however the test ends.
#include "geometry/heapcheck.h"

struct withHeap {
  heapcheck h;
  heapcheck* saved = cHeap;
  withHeap() { cHeap = &h; }
  ~withHeap() { cHeap = saved; }
  withHeap(const withHeap&) = delete;
  withHeap& operator=(const withHeap&) = delete;
};
