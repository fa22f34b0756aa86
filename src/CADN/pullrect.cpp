/*
 * Lets the user drag out a rectangle and gives it to whichever command is waiting. initEdit
 * captures the mouse, execEdit moves the band, and finishEdit removes it, puts the corners in
 * order and branches on cState, with the zoom as the last case. The function pointers are checked
 * before use, so a command without a handler ends quietly. The zoom works on the tool's own window
 * or, from the overview, on the window named by overZoom.
 */
#include "CADN/pullrect.h"

#include <algorithm>
#include <cmath>

#include "CADN/picture.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/windutil.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/shelllink.h"

bool zoomBox(RECT& r, double perInch, bool layout) {
  if (layout) return true;
  // Written as a negation so that a NaN scale is refused along with zero and negative ones.
  if (!(perInch > 0)) return false;
  const int width = r.right - r.left;
  const double m = width / perInch;
  if (m < 2.0) return false;
  if (m < 36.0) {
    // Half of the missing width goes on each side. At 10 pixels an inch a box 120 wide spans 12
    // inches, so grow is 120 * (3 - 1) / 2 = 120 and the box becomes 360 wide, which is 36 inches.
    // The height stays as drawn.
    const int grow = static_cast<int>(std::trunc(width * (36.0 / m - 1.0) / 2.0));
    r.left -= grow;
    r.right += grow;
  }
  return true;
}

editGen* (*editPullRect::areaMove)(RECT& r) = nullptr;
void (*editPullRect::metaExport)(HWND w, RECT& r) = nullptr;
void (*editPullRect::areaMaterials)(const tagFRECT& area) = nullptr;

editPullRect* editPullRect::startEdit(int mode) {
  editPullRect* t = cHeapNew(new editPullRect, 11);
  t->mode = static_cast<int16>(mode);
  t->armed = 1;
  return t;
}

editGen* editPullRect::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  if (position == 0) return nullptr;
  SetCapture(w);
  captured = 1;
  band.kind = tempBox::rectangle;
  const POINT p = unpack(position);
  band.init(location(p.x, p.y));
  // Nothing is on the screen yet, so the first execEdit must not try to take a rectangle off.
  // finishEdit relies on the same flag after a click without a move.
  band.drawn = 0;
  return this;
}

void editPullRect::execEdit(HWND w, LPARAM position) {
  if (band.drawn) band.draw(w);
  const POINT p = unpack(position);
  band.x1 = static_cast<int16>(p.x);
  band.y1 = static_cast<int16>(p.y);
  band.draw(w);
  band.drawn = 1;
}

void editPullRect::finishEdit(HWND w) {
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  if (band.drawn) band.draw(w);
  band.drawn = 0;
  // The drag may run in any direction, so the smaller coordinates become left and top.
  RECT r{std::min(band.x0, band.x1), std::min(band.y0, band.y1), std::max(band.x0, band.x1),
         std::max(band.y0, band.y1)};
  if (cState == cmd::moveArea && areaMove) {
    if (editGen* g = areaMove(r)) {
      // The new tool inherits the mode to return to, and clearing it here leaves one owner of that
      // mode.
      g->mode = mode;
      mode = 0;
      eState = g;
    }
    return;
  }
  if (cState == cmd::metafile) {
    if (metaExport) metaExport(w, r);
    return;
  }
  if (cState == cmd::clipboardCopy) {
    copyToClip(w, r);
    return;
  }
  if (cState == cmd::materialsFromArea) {
    // The former mode comes back before the build, which may open the materials window.
    if (mode != 0) setDlgTitle(cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr, mode);
    mode = 0;
    auto* view = dynamic_cast<devTrans*>(conv);
    if (!view || !wAp || wAp->kind != 1 || !areaMaterials) return;
    const location a = view->toLog(location(r.left, r.top)), b = view->toLog(location(r.right, r.bottom));
    tagFRECT area;
    area.left = std::min(a.x, b.x);
    area.right = std::max(a.x, b.x);
    // Plan y grows upward while device y grows downward, so top takes the larger value.
    area.top = std::max(a.y, b.y);
    area.bottom = std::min(a.y, b.y);
    areaMaterials(area);
    return;
  }
  if (mode != cmd::zoom || !conv) return;
  const bool layout = wAp && printWindNo >= 0 && wAp == wA + printWindNo;
  if (!zoomBox(r, conv->devOvrLog(), layout)) {
    // The overview's target is dropped on a refused box too, so that it cannot steer a later zoom.
    overZoom = -1;
    return;
  }
  HWND target = w;
  genTrans* view = conv;
  // A box drawn in the small overview window zooms the window it serves: the box goes over
  // through plan coordinates.
  const bool fromOverview = cG && w == cG->hwndZoom && overZoom >= 0 && overZoom < kWindowSlots;
  // If one of these tests fails, the box zooms the window it was drawn in.
  if (fromOverview && wA[overZoom].hWnd && wA[overZoom].hWnd != w && wA[overZoom].conv &&
      wA[overZoom].kind == 1) {
    devTrans* from = dynamic_cast<devTrans*>(conv);
    devTrans* to = dynamic_cast<devTrans*>(wA[overZoom].conv);
    if (from && to) {
      const location a = to->toDev(from->toLog(location(r.left, r.top)));
      const location b = to->toDev(from->toLog(location(r.right, r.bottom)));
      r = RECT{trunc32(std::min(a.x, b.x)), trunc32(std::min(a.y, b.y)), trunc32(std::max(a.x, b.x)),
               trunc32(std::max(a.y, b.y))};
      target = wA[overZoom].hWnd;
      view = to;
    }
  }
  overZoom = -1;
  view->toDevSave();
  view->rescale(r);
  setScrollThumb(target, view);
  InvalidateRect(target, nullptr, TRUE);
  // The zoomed window is brought to the front when it is not the one the box was drawn in.
  if (target != w && cG && cG->hwndClient) SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(target), 0);
  // The print layout snaps to the fine grid entry, every other window to the first.
  const bool targetIsLayout = printWindNo >= 0 && target == wA[printWindNo].hWnd;
  picture::setMin(dynamic_cast<devTrans*>(view), targetIsLayout ? 1 : 0);
}

void editPullRect::dblClick(HWND w) { (void)w; }
lobject* editPullRect::getObject() { return nullptr; }
void editPullRect::memCheck() { memCheckBlock(this, sizeof(editPullRect)); }
int16 editPullRect::which() const { return cc::editPullRect; }
