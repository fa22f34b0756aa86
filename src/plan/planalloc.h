#pragma once
// Allocation of plan items through the registry: registered when made, unregistered when freed.
#include "geometry/heapcheck.h"

template <class T>
T* cHeapNew(T* p, int site) {
  if (cHeap) cHeap->newcheck(p, site);
  return p;
}

template <class T>
void cHeapDelete(T* p) {
  if (!p) return;
  if (cHeap) cHeap->delcheck(p);
  delete p;
}

template <class T>
void cHeapDeleteArray(T* p) {
  if (!p) return;
  if (cHeap) cHeap->delcheck(p);
  delete[] p;
}
