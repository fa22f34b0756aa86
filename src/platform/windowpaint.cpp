/*
 * Lets windows draw into a backing image and tracks which part of it is out of date. Invalidating
 * grows the update region and asks Qt for a repaint; paintEvent then sends WM_PAINT, whose handler
 * draws between BeginPaint and EndPaint, and copies the image to the widget. Drawing contexts come
 * from two replaceable hooks, so BeginPaint gives a null context until linkDrawing or
 * setImageDCHooks has supplied them.
 */
#include "platform/window.h"

#include <QApplication>
#include <QPainter>

#include "platform/gdiimage.h"
#include "platform/windowstate.h"

namespace plat {
namespace {

ImageDCHooks dcHooks;

}  // namespace

// The class background: a system colour number + 1 as the class gives it, white otherwise.
QColor background(WindowRec* r) {
  auto code = reinterpret_cast<std::intptr_t>(r->background);
  if (code == 13) return QColor(128, 128, 128);                               // application workspace
  if (code == 16) return QApplication::palette().color(QPalette::Window);     // button face
  return Qt::white;
}

// Sizes below 1 are raised to 1, as an empty QImage cannot be painted on. The old picture stays at
// the top left and the rest starts in the background colour.
void resizeImage(WindowRec* r, int w, int h) {
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  if (r->image.width() == w && r->image.height() == h) return;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(background(r));
  if (!r->image.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, r->image);
  }
  int oldW = r->image.isNull() ? 0 : r->image.width();
  int oldH = r->image.isNull() ? 0 : r->image.height();
  r->image = img;
  bool whole = ((r->classStyle & CS_HREDRAW) && w != oldW) || ((r->classStyle & CS_VREDRAW) && h != oldH);
  if (whole) {
    r->update = QRegion(0, 0, w, h);
  } else {
    // Growing from 100x50 to 120x60 adds a strip 20 wide and 60 high at x 100 and one 120 wide and
    // 10 high at y 50; their overlap counts once in a region. Shrinking adds nothing.
    if (w > oldW) r->update += QRect(oldW, 0, w - oldW, h);
    if (h > oldH) r->update += QRect(0, oldH, w, h - oldH);
  }
  r->erase = true;
}

ImageDCHooks setImageDCHooks(ImageDCHooks hooks) {
  ImageDCHooks old = std::move(dcHooks);
  dcHooks = std::move(hooks);
  return old;
}

// Takes effect once, so a second call does not overwrite hooks set since by setImageDCHooks.
void linkDrawing() {
  static bool done = false;
  if (done) return;
  done = true;
  dcHooks.begin = [](QImage& img, const RECT& clip) { return createImageDC(&img, &clip); };
  dcHooks.end = [](HDC dc) { DeleteDC(dc); };
  // Drawing outside painting (rubber bands, handles) shows once the drawing code has returned:
  // Qt's update waits for the event loop.
  setWindowImageSource([](HWND w) {
    QImage* img = backingImage(w);
    if (img) imageChanged(w, nullptr);
    return img;
  });
}
HDC beginImageDC(QImage& image, const RECT& clip) { return dcHooks.begin ? dcHooks.begin(image, clip) : nullptr; }
void endImageDC(HDC dc) {
  if (dc && dcHooks.end) dcHooks.end(dc);
}

// The pointer leads into the window's record, so it must not be kept beyond the window's life.
QImage* backingImage(HWND w) {
  WindowRec* r = rec(w);
  if (!r || r->kind == WinKind::Control) return nullptr;
  return &r->image;
}

void imageChanged(HWND w, const RECT* rc) {
  WindowRec* r = rec(w);
  if (!r || !r->widget) return;
  if (rc) r->widget->update(toQRect(*rc));
  else r->widget->update();
}

void sendPaint(WindowRec* r) {
  if (!rec(r)) return;
  SendMessage(r, WM_PAINT, 0, 0);
  // A handler that skips BeginPaint leaves the region filled; emptying it here keeps the message
  // loops from sending WM_PAINT again and again. The handler may also have destroyed the window,
  // hence the second look.
  if (rec(r)) r->update = QRegion();
}

PlatWidget::PlatWidget(WindowRec* r, QWidget* parent) : QWidget(parent), rec(r) {
  // Without tracking Qt reports moves only while a button is held, and hovering would bring no
  // WM_SETCURSOR.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlatWidget::paintEvent(QPaintEvent*) {
  if (!plat::rec(rec)) return;
  // Brings the image up to date before it is copied. The repaint EndPaint asks for then finds the
  // region empty and just copies.
  if (!rec->update.isEmpty()) sendPaint(rec);
  if (!plat::rec(rec)) return;
  QPainter p(this);
  p.drawImage(0, 0, rec->image);
}

void PlatWidget::resizeEvent(QResizeEvent*) {
  if (plat::rec(rec)) syncGeometry(rec);
}

}  // namespace plat

using plat::rec;
using plat::WinKind;

void InvalidateRect(HWND w, const RECT* rc, BOOL erase) {
  WindowRec* r = rec(w);
  if (!r || r->kind == WinKind::Control) return;
  QRect all(0, 0, r->image.width(), r->image.height());
  // Clipped to the image, so an area wholly outside it changes nothing.
  QRect q = rc ? plat::toQRect(*rc).normalized() & all : all;
  if (q.isEmpty()) return;
  r->update += q;
  // FALSE does not withdraw an erase asked for earlier.
  if (erase) r->erase = true;
  if (r->widget) r->widget->update(q);
}

void ValidateRect(HWND w, const RECT* rc) {
  WindowRec* r = rec(w);
  if (!r) return;
  if (rc) r->update -= plat::toQRect(*rc);
  else r->update = QRegion();
}

BOOL GetUpdateRect(HWND w, RECT* out, BOOL) {
  WindowRec* r = rec(w);
  if (!r || r->update.isEmpty()) {
    if (out) *out = RECT{};
    return FALSE;
  }
  // Areas 0,0-10,10 and 50,50-60,60 are reported as the one rectangle 0,0-60,60.
  if (out) *out = plat::toRECT(r->update.boundingRect());
  return TRUE;
}

void UpdateWindow(HWND w) {
  WindowRec* r = rec(w);
  if (r && !r->update.isEmpty()) plat::sendPaint(r);
}

HDC BeginPaint(HWND w, PAINTSTRUCT* ps) {
  WindowRec* r = rec(w);
  if (!ps) return nullptr;
  *ps = PAINTSTRUCT{};
  if (!r) return nullptr;
  // Taken before the region is emptied below, as it also becomes the clip of the drawing context.
  QRect b = r->update.boundingRect();
  ps->rcPaint = b.isEmpty() ? RECT{} : plat::toRECT(b);
  ps->fErase = r->erase ? TRUE : FALSE;
  if (r->erase && !b.isEmpty()) {
    QColor bg = plat::background(r);
    // The painter has to end before the drawing context opens on the same image. The region's own
    // rectangles are filled, not the bounding one, so valid pixels between them survive.
    QPainter p(&r->image);
    for (const QRect& q : r->update) p.fillRect(q, bg);
  }
  r->erase = false;
  r->update = QRegion();
  ps->hdc = plat::beginImageDC(r->image, ps->rcPaint);
  return ps->hdc;
}

// Needs the structure BeginPaint filled: it holds the context to close and the area to show.
void EndPaint(HWND w, const PAINTSTRUCT* ps) {
  if (!ps) return;
  plat::endImageDC(ps->hdc);
  plat::imageChanged(w, &ps->rcPaint);
}
