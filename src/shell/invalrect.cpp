#include "shell/invalrect.h"

#include <algorithm>

#include "platform/window.h"
#include "shell/globals.h"
#include "shell/windarray.h"

void invalRect(RECT* r, int erase) {
  if (!wAp || !wAp->hwnd) return;
  if (r && wAp->pendingFlag) {
    const RECT& p = wAp->pendingRect;
    r->left = std::min(r->left, p.left);
    r->top = std::min(r->top, p.top);
    r->right = std::max(r->right, p.right);
    r->bottom = std::max(r->bottom, p.bottom);
  }
  wAp->pendingFlag = 0;
  InvalidateRect(wAp->hwnd, r, erase);
}

void addRect(const RECT& r) {
  if (!wAp || r.left >= r.right) return;
  RECT& p = wAp->pendingRect;
  if (!wAp->pendingFlag) {
    p = r;
    wAp->pendingFlag = 1;
    return;
  }
  p.left = std::min(p.left, r.left);
  p.top = std::min(p.top, r.top);
  p.right = std::max(p.right, r.right);
  p.bottom = std::max(p.bottom, r.bottom);
}
