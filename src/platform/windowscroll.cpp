/*
 * Connects Qt scroll bars with the Windows scrolling calls. A user's action on a bar is posted as
 * WM_HSCROLL or WM_VSCROLL and, except in a drag, the thumb is put back; the window answers with
 * SetScrollPos, which moves it. Range and position live in the window record, also where no bar
 * widget exists. ScrollWindow shifts the picture itself and marks what it uncovers for painting.
 */
#include "platform/window.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/windowstate.h"

namespace plat {

// On false *code is left unset, so callers must test the result first.
bool scrollCode(int action, WPARAM* code) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: *code = SB_LINEDOWN; return true;
    case QAbstractSlider::SliderSingleStepSub: *code = SB_LINEUP; return true;
    case QAbstractSlider::SliderPageStepAdd: *code = SB_PAGEDOWN; return true;
    case QAbstractSlider::SliderPageStepSub: *code = SB_PAGEUP; return true;
    case QAbstractSlider::SliderToMinimum: *code = SB_TOP; return true;
    case QAbstractSlider::SliderToMaximum: *code = SB_BOTTOM; return true;
    case QAbstractSlider::SliderMove: *code = SB_THUMBTRACK; return true;
    default: return false;
  }
}

QWidget* withScrollBars(WindowRec* r, QWidget* client) {
  // The client sits at the top left of the grid, the vertical bar to its right and the horizontal
  // one below. The holder is returned without a parent, so the caller has to take it over.
  auto* holder = new QWidget;
  auto* g = new QGridLayout(holder);
  g->setContentsMargins(0, 0, 0, 0);
  g->setSpacing(0);
  client->setParent(holder);
  g->addWidget(client, 0, 0);
  for (int b = 0; b < 2; ++b) {
    auto* bar = new QScrollBar(b == SB_VERT ? Qt::Vertical : Qt::Horizontal, holder);
    r->bars[b] = bar;
    g->addWidget(bar, b == SB_VERT ? 0 : 1, b == SB_VERT ? 1 : 0);
    bar->hide();
    UINT msg = b == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // Qt emits this after the slider position has moved but before the value follows. From 40 a
    // line step of 1 posts 41, the thumb returns to 40, and a SetScrollPos to 41 by the window
    // moves it.
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [r, bar, msg, b](int action) {
      WPARAM code;
      if (!rec(r) || !scrollCode(action, &code)) return;
      PostMessage(r, msg, code, MAKELPARAM(bar->sliderPosition(), 0));
      // The window decides where the thumb goes (SetScrollPos); until then it stays.
      if (action != QAbstractSlider::SliderMove) {
        const QSignalBlocker quiet(bar);
        bar->setSliderPosition(r->scroll[b].pos);
      }
    });
    // Ends a drag: SB_THUMBTRACK messages went out on the way, and this one gives the final place.
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, [r, bar, msg]() {
      if (rec(r)) PostMessage(r, msg, SB_THUMBPOSITION, MAKELPARAM(bar->sliderPosition(), 0));
    });
  }
  return holder;
}

}  // namespace plat

using plat::rec;
using plat::WinKind;

void ScrollWindow(HWND w, int dx, int dy, const RECT* area, const RECT* clip) {
  WindowRec* r = rec(w);
  if (!r || (dx == 0 && dy == 0)) return;
  QRect all(0, 0, r->image.width(), r->image.height());
  QRect src = area ? plat::toQRect(*area) & all : all;
  QRect lim = clip ? plat::toQRect(*clip) & all : all;
  // Source and target can overlap in the same image, so the pixels are copied out first.
  QImage copy = r->image.copy(src);
  {
    QPainter p(&r->image);
    p.setClipRect(lim);
    p.drawImage(src.topLeft() + QPoint(dx, dy), copy);
  }
  QRegion moved = QRegion(src.translated(dx, dy)) & lim;
  // In a 100x100 image moved by dy -10, rows 0 to 89 are filled by the move and rows 90 to 99 are
  // freed.
  QRegion freed = (QRegion(src) & lim) - moved;
  // Areas still waiting for paint move with the picture: a strip pending at row 50 waits at row 40
  // after that move.
  r->update = (r->update.translated(dx, dy) & lim) + freed + (r->update - QRegion(src));
  r->erase = true;
  if (r->widget) r->widget->update();
}

int SetScrollPos(HWND w, int bar, int pos, BOOL) {
  WindowRec* r = rec(w);
  if (bar == SB_CTL) bar = 0;
  if (!r || bar < 0 || bar > 1) return 0;
  int old = r->scroll[bar].pos;
  // The inner max covers a range whose max lies below its min, for which std::clamp is undefined.
  // With 0 to 100, a pos of 120 becomes 100.
  r->scroll[bar].pos = std::clamp(pos, r->scroll[bar].min, std::max(r->scroll[bar].min, r->scroll[bar].max));
  if (r->bars[bar]) {
    // Moving the thumb from the program is no scroll: the window hears of it from no message.
    const QSignalBlocker quiet(r->bars[bar]);
    r->bars[bar]->setSliderPosition(r->scroll[bar].pos);
  }
  return old;
}

int GetScrollPos(HWND w, int bar) {
  WindowRec* r = rec(w);
  if (bar == SB_CTL) bar = 0;
  return r && bar >= 0 && bar <= 1 ? r->scroll[bar].pos : 0;
}

void SetScrollRange(HWND w, int bar, int min, int max, BOOL) {
  WindowRec* r = rec(w);
  if (!r) return;
  if (bar == SB_CTL) bar = 0;
  for (int b = 0; b < 2; ++b) {
    if (bar != b && bar != SB_BOTH) continue;
    r->scroll[b].min = min;
    r->scroll[b].max = max;
    // A narrower range pulls the position in: 80 becomes 50 when the range shrinks to 0 to 50.
    r->scroll[b].pos = std::clamp(r->scroll[b].pos, min, std::max(min, max));
    r->scroll[b].shown = max > min;
    if (r->bars[b]) {
      r->bars[b]->setRange(min, max);
      // A page is a tenth of the range, 25 for 0 to 250, and at least 1 so that short ranges still
      // page.
      r->bars[b]->setPageStep(std::max(1, (max - min) / 10));
      if (r->kind != WinKind::Control) r->bars[b]->setVisible(max > min);
    }
  }
  // A bar shown or hidden changes the room left for the client.
  plat::syncGeometry(r);
}

void GetScrollRange(HWND w, int bar, int* min, int* max) {
  WindowRec* r = rec(w);
  if (bar == SB_CTL) bar = 0;
  // An unknown window or bar gives 0 for both ends; either pointer may be null.
  bool ok = r && bar >= 0 && bar <= 1;
  if (min) *min = ok ? r->scroll[bar].min : 0;
  if (max) *max = ok ? r->scroll[bar].max : 0;
}

void ShowScrollBar(HWND w, int bar, BOOL show) {
  WindowRec* r = rec(w);
  if (!r) return;
  for (int b = 0; b < 2; ++b) {
    if (bar != b && bar != SB_BOTH) continue;
    // Remembered even if the window has no bar widget; range and position stay as they are.
    r->scroll[b].shown = show != 0;
    if (r->bars[b]) r->bars[b]->setVisible(show != 0);
  }
  plat::syncGeometry(r);
}
