/*
 * Drags a rubber-band rectangle in device units. The press takes the mouse capture, moves redraw
 * the band, and the release removes it and may hand the area to areaMove, whose tool becomes the
 * selected one.
 */
#include "CADN/editpull.h"

#include <algorithm>

#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "platform/window.h"
#include "shell/shelllink.h"

editGen* (*editPullRect::areaMove)(RECT& r) = nullptr;

editPullRect* editPullRect::startEdit(int m) {
  editPullRect* t = cHeapNew(new editPullRect(), 11);
  t->mode = static_cast<int16>(m);
  t->armed = 1;
  return t;
}

editGen* editPullRect::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  // editAbort presses with position 0; refusing it makes editPress delete the tool.
  if (position == 0) return nullptr;
  SetCapture(w);
  captured = 1;
  const POINT p = unpack(position);
  band.init(location(p.x, p.y));
  band.kind = tempBox::rectangle;
  return this;
}

void editPullRect::execEdit(HWND w, LPARAM position) {
  // The old band must be drawn over before its corner changes, or it would stay on screen.
  if (shown_) band.draw(w);
  const POINT p = unpack(position);
  band.x1 = static_cast<int16>(p.x);
  band.y1 = static_cast<int16>(p.y);
  band.draw(w);
  shown_ = true;
}

void editPullRect::finishEdit(HWND w) {
  if (shown_) band.draw(w);
  shown_ = false;
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  // Sorting allows drags in any direction: (50,40) to (10,90) gives 10, 40, 50, 90.
  RECT r{std::min(band.x0, band.x1), std::min(band.y0, band.y1), std::max(band.x0, band.x1), std::max(band.y0, band.y1)};
  // The other modes of the box belong to the view and export commands.
  if (cState == 646 && areaMove) {
    if (editGen* g = areaMove(r)) {
      g->mode = mode;
      // editRelease reads the mode after this call, and 0 keeps it from setting the title.
      mode = 0;
      eState = g;
    }
  }
}

void editPullRect::dblClick(HWND w) { (void)w; }
lobject* editPullRect::getObject() { return nullptr; }
void editPullRect::memCheck() { memCheckBlock(this, sizeof(editPullRect)); }
int16 editPullRect::which() const { return cc::editPullRect; }
