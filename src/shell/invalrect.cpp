/*
 * Collects or issues repaint areas for the current window wAp and carries them over to the other
 * windows of the same plan. addRect grows one bounding rectangle per window, invalRect invalidates
 * at once, and invalAllRect chooses between them for each window.
 */
#include "shell/shelllink.h"

#include <algorithm>

#include "geometry/devtrans.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/windarray.h"

void addRect(const RECT& r) {
  if (!wAp || r.left >= r.right) return;
  if (wAp->rectPending) {
    // The union also covers the gap: (0,0,10,10) with (50,50,60,60) gives (0,0,60,60).
    RECT& p = wAp->pendingRect;
    p.left = std::min(p.left, r.left);
    p.top = std::min(p.top, r.top);
    p.right = std::max(p.right, r.right);
    p.bottom = std::max(p.bottom, r.bottom);
  } else {
    wAp->pendingRect = r;
    wAp->rectPending = 1;
  }
}

void invalRect(const RECT* r, BOOL erase) {
  if (!wAp || !wAp->hWnd) return;
  if (!r) {
    InvalidateRect(wAp->hWnd, nullptr, erase);
    return;
  }
  RECT c = *r;
  if (wAp->rectPending) {
    const RECT& p = wAp->pendingRect;
    c.left = std::min(c.left, p.left);
    c.top = std::min(c.top, p.top);
    c.right = std::max(c.right, p.right);
    c.bottom = std::max(c.bottom, p.bottom);
  }
  InvalidateRect(wAp->hWnd, &c, erase);
}

void invalAllRect(const RECT* r, BOOL now) {
  windArray* here = wAp;
  if (!here || !here->hWnd) return;
  if (now || !r)
    invalRect(r, FALSE);
  else
    addRect(*r);
  if (here->kind != 1 || !here->conv) return;
  tagFRECT plan{};
  RECT pix = r ? *r : RECT{};
  // Pixels fit only this window's view, so the area travels in plan coordinates and each window
  // converts it back.
  if (r) here->conv->RectTofRect(plan, pix);
  for (int i = 0; i < kWindowSlots; ++i) {
    windArray& o = wA[i];
    if (&o == here || !o.hWnd || o.kind != 1 || o.mPlan != here->mPlan || !o.conv) continue;
    // Both helpers act on wAp, so each window is made current in turn and the starting one
    // restored afterwards.
    makeSlotCurrent(&o);
    if (r) {
      RECT mine;
      o.conv->fRectToRect(mine, plan);
      if (now)
        invalRect(&mine, FALSE);
      else
        addRect(mine);
    } else if (now) {
      invalRect(nullptr, FALSE);
    } else {
      addRect(RECT{0, 0, 4000, 4000});
    }
  }
  makeSlotCurrent(here);
}
