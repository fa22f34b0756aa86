/*
 * Keeps the message queue and moves messages from it to the window procedures. Posted messages
 * wait in the queue; sent ones call the procedure at once. A loop takes a message with GetMessage
 * or PeekMessage, lets TranslateMessage add a character, then dispatches it. PostQuitMessage and
 * painting make no queue entries: a flag and the windows' update regions are looked at when no
 * fitting message is left.
 */
#include "platform/window.h"

#include <QApplication>
#include <algorithm>

#include "platform/timer.h"
#include "platform/windowstate.h"

namespace plat {

std::deque<MSG>& queue() {
  static std::deque<MSG> q;
  return q;
}

// Runs until a round finds no message and nothing to paint. The cap of 1000 rounds ends the call
// even when painting keeps making new work.
void pumpMessages() {
  for (int round = 0; round < 1000; ++round) {
    if (qApp) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents(QEventLoop::AllEvents);
    }
    bool did = false;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        // PeekMessage has cleared the flag by now; setting it again leaves the quit for the
        // program's own loop to find.
        quitPending = true;
        quitValue = static_cast<int>(m.wParam);
        return;
      }
      TranslateMessage(&m);
      DispatchMessage(&m);
      did = true;
    }
    // Iterates over a copy, because a paint handler may create or destroy windows; rec(r) then
    // skips those gone meanwhile.
    for (WindowRec* r : std::vector<WindowRec*>(live().begin(), live().end())) {
      if (rec(r) && !r->update.isEmpty() && r->widget && r->widget->isVisible()) {
        sendPaint(r);
        did = true;
      }
    }
    if (!did && queue().empty()) return;
  }
}

int queuedMessages() { return static_cast<int>(queue().size()); }
int quitCode() { return quitValue; }
void clearQuit() {
  quitPending = false;
  quitValue = 0;
}

}  // namespace plat

using plat::rec;
using plat::WinKind;

LRESULT SendMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  WindowRec* r = rec(w);
  if (!r || !r->proc) return 0;
  return r->proc(w, msg, wp, lp);
}

// A null window is accepted; such a message reaches no procedure on dispatch unless it is a timer
// message with a callback.
BOOL PostMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (w && !rec(w)) return FALSE;
  MSG m;
  m.hwnd = w;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = GetTickCount();
  plat::queue().push_back(m);
  return TRUE;
}

// A flag and not an entry, so messages already queued are handled before an unfiltered PeekMessage
// reports WM_QUIT.
void PostQuitMessage(int code) {
  plat::quitPending = true;
  plat::quitValue = code;
}

LRESULT CallWindowProc(WNDPROC proc, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(w, msg, wp, lp) : 0;
}

LRESULT DefWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  WindowRec* r = rec(w);
  if (!r) return 0;
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(w);
      return 0;
    case WM_SETTEXT: {
      r->text = lp ? reinterpret_cast<const char*>(lp) : "";
      QString t = QString::fromLocal8Bit(r->text.c_str());
      if (r->kind == WinKind::MdiChild || r->kind == WinKind::Frame || r->kind == WinKind::Dialog) {
        if (r->host) r->host->setWindowTitle(t);
        if (r->parent && r->parent->mdi) plat::mdiRefreshWindowMenu(r->parent);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buf = reinterpret_cast<char*>(lp);
      int max = wp;
      if (!buf || max <= 0) return 0;
      // max counts the closing zero: for a text of 5 bytes and max 4, 3 bytes are copied, the zero
      // follows and 3 is returned.
      int n = std::min<int>(static_cast<int>(r->text.size()), max - 1);
      std::memcpy(buf, r->text.data(), static_cast<std::size_t>(n));
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(r->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // This pair alone still fills the background where an erase is pending and empties the
      // update region.
      BeginPaint(w, &ps);
      EndPaint(w, &ps);
      return 0;
    }
    case WM_SETCURSOR:
      if (r->classCursor) {
        SetCursor(r->classCursor);
        return TRUE;
      }
      return FALSE;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_QUERYENDSESSION:
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SYSCOMMAND:
      // The low four bits are masked off, so 0xF063 counts as 0xF060 too. WM_CLOSE is sent rather
      // than acted on here, so the window's own procedure can refuse.
      if ((wp & 0xFFF0) == 0xF060 && !plat::closeGreyed(w)) SendMessage(w, WM_CLOSE, 0, 0);  // SC_CLOSE
      return 0;
    default:
      return 0;
  }
}

BOOL GetMessage(MSG* m, HWND w, UINT first, UINT last) {
  for (;;) {
    if (PeekMessage(m, w, first, last, PM_REMOVE)) return m->message == WM_QUIT ? FALSE : TRUE;
    // Painting waits until no fitting message is left, and the queue is looked at again after it,
    // as paint handlers may post.
    bool painted = false;
    for (WindowRec* r : std::vector<WindowRec*>(plat::live().begin(), plat::live().end())) {
      if (rec(r) && !r->update.isEmpty() && r->widget && r->widget->isVisible()) {
        plat::sendPaint(r);
        painted = true;
      }
    }
    if (painted) continue;
    // With no application object there are no events to wait for, so the loop is ended with a
    // quit.
    if (!qApp) {
      m->message = WM_QUIT;
      return FALSE;
    }
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

BOOL PeekMessage(MSG* m, HWND w, UINT first, UINT last, UINT remove) {
  auto& q = plat::queue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (w && it->hwnd != w) continue;
    // first and last both 0 mean no range.
    if ((first || last) && (it->message < first || it->message > last)) continue;
    *m = *it;
    // The iterator is invalid after erase, so the search has to end here.
    if (remove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  if (plat::quitPending && !w) {
    *m = MSG{};
    m->message = WM_QUIT;
    m->wParam = static_cast<WPARAM>(plat::quitValue);
    if (remove & PM_REMOVE) plat::quitPending = false;
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* m) {
  if (!m || m->message != WM_KEYDOWN || !m->keyChar) return FALSE;
  MSG c = *m;
  c.message = WM_CHAR;
  c.wParam = static_cast<WPARAM>(m->keyChar);
  c.keyChar = 0;
  // Goes to the front so the character comes right after its key-down: with a WM_KEYUP waiting,
  // the queue becomes WM_CHAR, WM_KEYUP.
  plat::queue().push_front(c);
  return TRUE;
}

// A timer with a callback in lParam bypasses the window procedure. The disabled check spans the
// button messages; WM_MOUSEMOVE lies below that range and still goes through.
LRESULT DispatchMessage(const MSG* m) {
  if (!m) return 0;
  if (m->message == WM_TIMER && m->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(m->lParam);
    proc(m->hwnd, WM_TIMER, m->wParam, static_cast<DWORD>(GetTickCount()));
    return 0;
  }
  if (m->message == WM_TIMER) plat::timerDelivered(m->hwnd, m->wParam);
  // Mouse buttons reach no window that is disabled or inside a disabled one: the release of a
  // double click that opened a modal dialog is not handed to the window under the dialog.
  if (m->message >= WM_LBUTTONDOWN && m->message <= WM_MBUTTONDBLCLK)
    for (WindowRec* r = rec(m->hwnd); r; r = r->parent)
      if (!r->enabled) return 0;
  return SendMessage(m->hwnd, m->message, m->wParam, m->lParam);
}
