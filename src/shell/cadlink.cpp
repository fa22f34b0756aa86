#include "shell/shelllink.h"

#include "CADN/picture.h"
#include "geometry/heapcheck.h"

void cadLinkDel(picture* p) {
  if (!p) return;
  if (cHeap) cHeap->delcheck(p);
  delete p;
}
