/*
 * Draws, moves and removes reference points while keeping the picture's points list and its
 * current mark in step. A mark goes off when it is drawn a second time at the same size, so move
 * draws it before and after the coordinates change. Deleting a point also takes it out of the
 * picture's list, and move relies on this when it deletes points that coincide with the moved one.
 */
#include "CADN/point.h"

#include <cmath>

#include "CADN/caddialogs.h"
#include "CADN/cadobject.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"

point::point(const location& p) : location(p.x, p.y) {}

point::~point() {
  picture* pic = cadPicture();
  if (!pic) return;
  if (pic->currPoint == this) pic->currPoint = nullptr;
  if (pic->points.pRem(this) < 0) return;
  // The new head becomes current without being drawn, so a caller that wants its large mark on
  // screen must redraw it.
  if (current)
    if (pnode* n = pic->points.get()) static_cast<point*>(n->item)->current = 1;
}

int16 point::which() const { return cc::point; }

void point::draw(HDC hdc) {
  devTrans* view = cadView();
  if (!view || !hdc || isDisplayList(hdc) || !cG) return;
  const location d = view->toDev(*this);
  const int x = trunc32(d.x), y = trunc32(d.y);
  const int a = current ? 5 : 3;
  const COLORREF colour = current ? cG->tempPenColor : 0;
  cG->penManage(hdc, cG->tempPenStyle, colour, 100);
  MoveTo(hdc, x - a, y - a);
  LineTo(hdc, x + a + 1, y + a + 1);
  MoveTo(hdc, x - a, y + a);
  LineTo(hdc, x + a + 1, y - a - 1);
  cG->penManage(hdc, 0, 0, -1);
}

void point::setRect(RECT& r) {
  devTrans* view = cadView();
  if (!view) return;
  const location d = view->toDev(*this);
  r.left = trunc32(d.x - 5);
  r.top = trunc32(d.y - 5);
  r.right = r.left + 10;
  r.bottom = r.top + 10;
}

void point::tdraw(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  draw(dc);
  ReleaseDC(hwnd, dc);
}

void point::edit(HWND hwnd) { DoNewCadDlg(hwnd, cadEdit::move); }

void point::move(HWND hwnd, const location& p) {
  tdraw(hwnd);
  x = p.x, y = p.y;
  tdraw(hwnd);
  picture* pic = cadPicture();
  if (!pic) return;
  // A deletion changes the list, so the scan starts afresh until no other point lies within
  // 0.0001.
  for (;;) {
    point* twin = nullptr;
    plistScan s(pic->points);
    while (lobject* o = s.next())
      if (o != this && static_cast<point*>(o)->RoughDist(*this) < 0.0001) {
        twin = static_cast<point*>(o);
        break;
      }
    if (!twin) return;
    twin->tdraw(hwnd);
    const bool wasCurrent = twin->current != 0;
    cHeapDelete(twin);
    // The list's new head became current unseen: redraw it large.
    if (wasCurrent)
      if (pnode* n = pic->points.get()) {
        point* h = static_cast<point*>(n->item);
        h->current = 0;
        h->tdraw(hwnd);
        h->current = 1;
        h->tdraw(hwnd);
      }
  }
}
