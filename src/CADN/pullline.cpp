/*
 * Stretches a line from the press to the release and acts on it once at the end. initEdit captures
 * the mouse and anchors the band, execEdit redraws it at each move, and finishEdit lets the mouse
 * go, takes the line off and either hands its ends to cameraLine or shifts the view. A tool that
 * cameraLine returns becomes the armed one in eState.
 */
#include "CADN/pullline.h"

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/windutil.h"
#include "platform/window.h"
#include "shell/shelllink.h"

editGen* (*editPullLine::cameraLine)(HWND w, POINT from, POINT to) = nullptr;

editPullLine* editPullLine::startEdit(int mode) {
  editPullLine* t = cHeapNew(new editPullLine, 11);
  if (!t) return nullptr;
  t->mode = static_cast<int16>(mode);
  t->armed = 1;
  return t;
}

editGen* editPullLine::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  // A position of 0 starts nothing, and the mouse is not captured.
  if (position == 0) return nullptr;
  SetCapture(w);
  captured = 1;
  band.kind = tempBox::line;
  band.bandX = band.bandY = 0;
  const POINT p = unpack(position);
  band.init(location(p.x, p.y));
  return this;
}

void editPullLine::execEdit(HWND w, LPARAM position) {
  // This draw must come before x1 and y1 change, since it goes over the old line.
  band.draw(w);
  const POINT p = unpack(position);
  band.x1 = static_cast<int16>(p.x);
  band.y1 = static_cast<int16>(p.y);
  band.draw(w);
}

void editPullLine::finishEdit(HWND w) {
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  band.draw(w);
  // The camera line of mode 420 belongs to the 3D views; every other mode pans.
  if (mode == cmd::placeCamera) {
    editGen* t = cameraLine ? cameraLine(w, POINT{band.x0, band.y0}, POINT{band.x1, band.y1}) : nullptr;
    if (t) {
      t->armed = 1;
      eState = t;
    }
    return;
  }
  if (!conv) return;
  const int dx = band.x1 - band.x0, dy = band.y1 - band.y0;
  if (dx == 0 && dy == 0) return;
  // A drag from (100, 80) to (130, 60) shifts the view by 30 and -20 device pixels.
  conv->translate(dx, dy);
  InvalidateRect(w, nullptr, TRUE);
  setScrollThumb(w, conv);
}

void editPullLine::dblClick(HWND w) { (void)w; }
lobject* editPullLine::getObject() { return nullptr; }
void editPullLine::memCheck() { memCheckBlock(this, sizeof(editPullLine)); }
int16 editPullLine::which() const { return cc::editPullLine; }
