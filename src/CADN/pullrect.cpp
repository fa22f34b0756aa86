#include "CADN/pullrect.h"

#include <algorithm>
#include <cmath>

#include "CADN/picture.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/windutil.h"
#include "platform/window.h"
#include "shell/shelllink.h"

bool zoomBox(RECT& r, double perInch, bool layout) {
  if (layout) return true;
  if (!(perInch > 0)) return false;
  const int width = r.right - r.left;
  const double m = width / perInch;
  if (m < 2.0) return false;
  if (m < 36.0) {
    const int grow = static_cast<int>(std::trunc(width * (36.0 / m - 1.0) / 2.0));
    r.left -= grow;
    r.right += grow;
  }
  return true;
}

editGen* (*editPullRect::areaMove)(RECT& r) = nullptr;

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
  RECT r{std::min(band.x0, band.x1), std::min(band.y0, band.y1), std::max(band.x0, band.x1),
         std::max(band.y0, band.y1)};
  if (cState == 646 && areaMove) {
    if (editGen* g = areaMove(r)) {
      g->mode = mode;
      mode = 0;
      eState = g;
    }
    return;
  }
  if (mode != 401 || !conv) return;
  const bool layout = wAp && printWindNo >= 0 && wAp == wA + printWindNo;
  if (!zoomBox(r, conv->devOvrLog(), layout)) return;
  conv->toDevSave();
  conv->rescale(r);
  setScrollThumb(w, conv);
  InvalidateRect(w, nullptr, TRUE);
  picture::setMin(dynamic_cast<devTrans*>(conv), picture::gI);
}

void editPullRect::dblClick(HWND w) { (void)w; }
lobject* editPullRect::getObject() { return nullptr; }
void editPullRect::memCheck() { memCheckBlock(this, sizeof(editPullRect)); }
int16 editPullRect::which() const { return cc::editPullRect; }
