/*
 * Turns Qt's mouse, key, wheel and focus events into Windows-style messages and keeps the input
 * state they are read against. Mouse and key handlers record modifiers and buttons, then hand the
 * message to postInput for the shared queue; activation, cursor and focus messages go straight to
 * the window procedure instead. Keys first pass an application-wide event filter, where a keyboard
 * hook can swallow them. Focus runs both ways between Qt and focusWnd, and settingFocus keeps one
 * direction from answering the other.
 */
#include "platform/window.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/windowstate.h"

struct CursorRec {
  std::string name;
  Qt::CursorShape shape = Qt::ArrowCursor;
};
struct HookRec {
  HOOKPROC proc = nullptr;
};

namespace plat {
namespace {

// Climbs from the widget to the nearest ancestor carrying the plat_hwnd property. That ancestor
// decides: if its record is no longer live the result is null and the climb stops. The stored
// number is looked up by address in the live set, so a stale one is not dereferenced.
HWND hwndOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property("plat_hwnd");
    if (v.isValid()) {
      auto* r = reinterpret_cast<WindowRec*>(v.value<quintptr>());
      return live().count(r) ? r : nullptr;
    }
  }
  return nullptr;
}

std::vector<HookRec*>& hooks() {
  static std::vector<HookRec*> v;
  return v;
}

// Every key of the program meets the hooks before any widget sees it.
class KeyHookFilter : public QObject {
 public:
  using QObject::QObject;
  // Returning true stops the event, so when a hook answers nonzero no widget posts the key and
  // keysDown stays as it was.
  bool eventFilter(QObject*, QEvent* e) override {
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || hooks().empty()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    WPARAM vk = virtualKey(k->key());
    if (!vk) return false;
    // A key no widget takes travels up the parents as the same event: the hooks see it once.
    static const QEvent* last = nullptr;
    static int lastKey = 0, lastType = 0;
    // The address alone does not identify an event, as a later one can lie at the same place; key
    // and type have to match as well.
    if (e == last && k->key() == lastKey && e->type() == lastType) return false;
    last = e;
    lastKey = k->key();
    lastType = e->type();
    noteModifiers(k->modifiers(), buttons);
    return keyToHooks(vk, e->type() == QEvent::KeyPress, k->isAutoRepeat());
  }
};

}  // namespace

void ensureFocusTracking() {
  static bool done = false;
  // Without an application object nothing is marked done, so a later call can still install the
  // filter.
  if (done || !qApp) return;
  done = true;
  qApp->installEventFilter(new KeyHookFilter(qApp));
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    // Set while SetFocus moves the Qt focus itself; answering here would start a second focus
    // change inside the first.
    if (settingFocus) return;
    // A press on an MDI child's frame focuses the frame, which hands the focus on to the child's
    // own widgets; taking it to the window that holds the frame meanwhile would fight that hand-on
    // without end.
    if (qobject_cast<QMdiSubWindow*>(now)) return;
    qtFocusMoved(hwndOf(now));
  });
}

// The merge looks at the last entry alone, so a move does not jump over a button message: move,
// press, move stays three entries, while move, move becomes one with the second position.
void postInput(HWND w, UINT msg, WPARAM wp, LPARAM lp, int ch) {
  auto& q = queue();
  // Moves are merged as Windows merges them: only the latest position waits in the queue.
  if (msg == WM_MOUSEMOVE && !q.empty() && q.back().message == WM_MOUSEMOVE && q.back().hwnd == w) {
    q.back().wParam = wp;
    q.back().lParam = lp;
    return;
  }
  // PostMessage appends to the same queue, so on success back() is the new entry and takes the
  // character for TranslateMessage. For a window that is gone it returns FALSE, and the entry
  // before must stay untouched.
  if (PostMessage(w, msg, wp, lp)) q.back().keyChar = ch;
}

// Mouse messages go to the capture window while there is one, in its own client coordinates.
void mouseInput(PlatWidget* self, UINT msg, const QPointF& global) {
  HWND target = captureWnd && IsWindow(captureWnd) ? captureWnd : self->rec;
  QWidget* tw = target->widget;
  QPoint p = tw ? tw->mapFromGlobal(global.toPoint()) : QPoint();
  // x goes in the low word and y in the high one: 10, 20 gives 20 * 65536 + 10 = 1310730.
  postInput(target, msg, mouseKeyFlags(), MAKELPARAM(p.x(), p.y()));
}

// A press in a window that is not active: the window is asked whether the click activates it and
// whether the click is then used or eaten.
bool pressActivates(WindowRec* r, UINT msg) {
  // A result of true means the press is eaten and mousePressEvent posts nothing. Outside an MDI
  // child the climb ends at null and the press goes on.
  WindowRec* child = r;
  while (child && child->kind != WinKind::MdiChild) child = child->parent;
  if (!child || !child->parent || !child->parent->mdi) return false;
  MdiClientRec* m = child->parent->mdi;
  WindowRec* top = child;
  while (top->parent) top = top->parent;
  if (m->active == child) {
    // Qt may have activated the child before this press arrived; activatedByQt remembers that, so
    // the question is still asked, once. The child is active by then, so the answer only settles
    // whether the press is eaten.
    if (m->activatedByQt != child) return false;
    m->activatedByQt = nullptr;
    return SendMessage(r, WM_MOUSEACTIVATE, handleWord(top), MAKELPARAM(HTCLIENT, msg)) == MA_ACTIVATEANDEAT;
  }
  LRESULT a = SendMessage(r, WM_MOUSEACTIVATE, handleWord(top), MAKELPARAM(HTCLIENT, msg));
  // MA_NOACTIVATE leaves the active child alone but still lets the press through.
  if (a == MA_NOACTIVATE) return false;
  if (IsWindow(child->parent)) SendMessage(child->parent, WM_MDIACTIVATE, handleWord(child), 0);
  return a == MA_ACTIVATEANDEAT;
}

BOOL keyToHooks(WPARAM vk, bool down, bool repeat) {
  if (hooks().empty()) return FALSE;
  // Bit 0 is a repeat count of 1, bit 30 says the key was already down, bit 31 that it is going
  // up. A first press gives 1, a repeat 0x40000001, a release 0xC0000001.
  LPARAM data = 1 | (repeat || !down ? (1 << 30) : 0) | (down ? 0 : static_cast<LPARAM>(0x80000000u));
  return CallNextHookEx(nullptr, HC_ACTION, vk, data) ? TRUE : FALSE;
}

std::string cursorName(HCURSOR c) { return c ? c->name : std::string(); }

// GetKeyState and mouseKeyFlags answer from this, so they tell how things stood at the last
// recorded event, not at the moment of the call. Key handlers pass the old buttons back in, as a
// key event carries none.
void noteModifiers(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  mods = m;
  buttons = b;
}

// Qt's buttons() already counts the button being pressed and no longer the one being released, so
// a left press carries MK_LBUTTON and its release does not.
WPARAM mouseKeyFlags() {
  WPARAM f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

void setKeyDown(WPARAM vk, bool down) {
  if (down) keysDown.insert(vk);
  else keysDown.erase(vk);
}

// Letters and digits use their upper-case ASCII codes, so Key_C gives 67 with or without Shift.
// Zero means no code, and callers drop the key or leave it to Qt.
WPARAM virtualKey(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<WPARAM>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<WPARAM>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<WPARAM>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

// A null w, as when focus goes to a widget outside these windows, leaves focusWnd as it is. The
// flag also covers the messages SetFocus sends, so a Qt focus change made by their handlers is not
// taken up.
void qtFocusMoved(HWND w) {
  if (w && w != focusWnd) {
    settingFocus = true;
    SetFocus(w);
    settingFocus = false;
  }
}

void PlatWidget::mousePressEvent(QMouseEvent* e) {
  if (!plat::rec(rec)) return;
  noteModifiers(e->modifiers(), e->buttons());
  UINT msg = e->button() == Qt::RightButton ? WM_RBUTTONDOWN
             : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  if (pressActivates(rec, msg)) return;
  mouseInput(this, msg, e->globalPosition());
}

void PlatWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!plat::rec(rec)) return;
  noteModifiers(e->modifiers(), e->buttons());
  UINT msg = e->button() == Qt::RightButton ? WM_RBUTTONUP
             : e->button() == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
  mouseInput(this, msg, e->globalPosition());
}

void PlatWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!plat::rec(rec)) return;
  noteModifiers(e->modifiers(), e->buttons());
  // A class without CS_DBLCLKS gets a second plain press, so quick clicking shows there as down,
  // up, down, up.
  bool dbl = rec->classStyle & CS_DBLCLKS;
  UINT msg;
  if (e->button() == Qt::RightButton) msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
  else if (e->button() == Qt::MiddleButton) msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
  else msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  mouseInput(this, msg, e->globalPosition());
}

void PlatWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!plat::rec(rec)) return;
  noteModifiers(e->modifiers(), e->buttons());
  // Set before WM_SETCURSOR goes out, because SetCursor, called from its handler, changes the
  // widget of mouseWnd unless a capture window takes precedence.
  mouseWnd = rec;
  SendMessage(rec, WM_SETCURSOR, handleWord(rec), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // The WM_SETCURSOR handler may have destroyed the window.
  if (!plat::rec(rec)) return;
  mouseInput(this, WM_MOUSEMOVE, e->globalPosition());
}

void PlatWidget::keyPressEvent(QKeyEvent* e) {
  // In a dialog the keys belong to its controls and its frame (Enter, Esc).
  if (!plat::rec(rec) || rec->kind == WinKind::Dialog) {
    QWidget::keyPressEvent(e);
    return;
  }
  noteModifiers(e->modifiers(), buttons);
  WPARAM vk = virtualKey(e->key());
  if (!vk) {
    QWidget::keyPressEvent(e);
    return;
  }
  setKeyDown(vk, true);
  bool alt = e->modifiers() & Qt::AltModifier;
  int ch = 0;
  QString t = e->text();
  // Codes 8 to 255 pass, so Backspace (8) gives a character, while code 3 or a text of several
  // units leaves ch at 0.
  if (t.size() == 1 && t[0].unicode() < 256 && t[0].unicode() >= 8) ch = t[0].unicode();
  // Bit 29 marks Alt as held and bit 30 a repeat, so a repeating key with Alt gives 0x60000001.
  LPARAM lp = 1 | (e->isAutoRepeat() ? (1 << 30) : 0) | (alt ? (1 << 29) : 0);
  // TranslateMessage looks at WM_KEYDOWN alone, so Alt combinations and F10 produce no WM_CHAR.
  postInput(rec, alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lp, ch);
}

void PlatWidget::keyReleaseEvent(QKeyEvent* e) {
  if (!plat::rec(rec) || rec->kind == WinKind::Dialog) {
    QWidget::keyReleaseEvent(e);
    return;
  }
  noteModifiers(e->modifiers(), buttons);
  WPARAM vk = virtualKey(e->key());
  if (!vk) return;
  setKeyDown(vk, false);
  bool alt = e->modifiers() & Qt::AltModifier;
  LPARAM lp = 1 | (1 << 30) | (1 << 31) | (alt ? (1 << 29) : 0);
  postInput(rec, alt ? WM_SYSKEYUP : WM_KEYUP, vk, lp);
}

void PlatWidget::wheelEvent(QWheelEvent* e) {
  if (!plat::rec(rec)) return;
  // A turn of whatever size becomes one line, up for a positive delta. A purely sideways turn has
  // y 0 and posts nothing.
  int d = e->angleDelta().y();
  if (d == 0) return;
  PostMessage(rec, WM_VSCROLL, d > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

}  // namespace plat

using plat::rec;

// Returns the earlier focus window, also when nothing changes because w is dead or has the focus
// already. The order matters: focusWnd is set first, so a WM_KILLFOCUS handler calling GetFocus
// sees the new owner; then Qt's focus moves, and WM_SETFOCUS goes out last.
HWND SetFocus(HWND w) {
  HWND old = rec(plat::focusWnd);
  if (w && !rec(w)) return old;
  if (old == w) return old;
  plat::focusWnd = w;
  if (old) SendMessage(old, WM_KILLFOCUS, plat::handleWord(w), 0);
  // A window that took the focus back while losing it keeps it.
  if (plat::focusWnd != w) return old;
  if (w) {
    if (w->widget) {
      // The earlier value is restored rather than false, since qtFocusMoved may be holding the
      // flag around this call.
      bool prev = plat::settingFocus;
      plat::settingFocus = true;
      w->widget->setFocus(Qt::OtherFocusReason);
      plat::settingFocus = prev;
    }
    SendMessage(w, WM_SETFOCUS, plat::handleWord(old), 0);
  }
  return old;
}

HWND GetFocus() { return rec(plat::focusWnd); }

HWND SetCapture(HWND w) {
  HWND old = rec(plat::captureWnd);
  // Qt keeps delivering a pressed button's moves to its widget; the rest is our redirection.
  plat::captureWnd = rec(w);
  return old;
}

void ReleaseCapture() { plat::captureWnd = nullptr; }

HWND GetCapture() { return rec(plat::captureWnd); }


namespace {

// Cursors and icons are shared and live as long as the program.
HCURSOR cursorFor(const std::string& name, Qt::CursorShape shape) {
  static std::map<std::string, std::unique_ptr<CursorRec>> cache;
  auto& c = cache[name];
  if (!c) c = std::make_unique<CursorRec>(CursorRec{name, shape});
  return c.get();
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE, UINT id) {
  switch (id) {
    case IDC_ARROW: return cursorFor("IDC_ARROW", Qt::ArrowCursor);
    case IDC_IBEAM: return cursorFor("IDC_IBEAM", Qt::IBeamCursor);
    case IDC_WAIT: return cursorFor("IDC_WAIT", Qt::WaitCursor);
    case IDC_CROSS: return cursorFor("IDC_CROSS", Qt::CrossCursor);
    case IDC_UPARROW: return cursorFor("IDC_UPARROW", Qt::UpArrowCursor);
    case IDC_SIZE: return cursorFor("IDC_SIZE", Qt::SizeAllCursor);
    case IDC_ICON: return cursorFor("IDC_ICON", Qt::ArrowCursor);
    case IDC_SIZENWSE: return cursorFor("IDC_SIZENWSE", Qt::SizeFDiagCursor);
    case IDC_SIZENESW: return cursorFor("IDC_SIZENESW", Qt::SizeBDiagCursor);
    case IDC_SIZEWE: return cursorFor("IDC_SIZEWE", Qt::SizeHorCursor);
    case IDC_SIZENS: return cursorFor("IDC_SIZENS", Qt::SizeVerCursor);
    default: return nullptr;
  }
}

// The program's own cursors are named resources; each shows as a cross hair until it has a bitmap.
HCURSOR LoadCursor(HINSTANCE, const char* name) {
  if (!name || !*name) return nullptr;
  return cursorFor(name, Qt::CrossCursor);
}

// A null cursor hides the pointer over the widget. That widget is the capture window's if there is
// one, else that of the window the last move came to.
HCURSOR SetCursor(HCURSOR c) {
  HCURSOR old = plat::currentCursor;
  plat::currentCursor = c;
  WindowRec* r = rec(plat::captureWnd) ? plat::captureWnd : rec(plat::mouseWnd);
  if (r && r->widget) {
    if (c) r->widget->setCursor(QCursor(c->shape));
    else r->widget->setCursor(QCursor(Qt::BlankCursor));
  }
  return old;
}

HCURSOR GetCursor() { return plat::currentCursor; }

BOOL GetCursorPos(POINT* p) {
  if (!p) return FALSE;
  QPoint q = QCursor::pos();
  *p = POINT{q.x(), q.y()};
  return TRUE;
}

int GetKeyState(int vk) {
  bool down = false;
  switch (vk) {
    case VK_SHIFT: down = plat::mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = plat::mods & Qt::ControlModifier; break;
    case VK_MENU: down = plat::mods & Qt::AltModifier; break;
    case 0x01: down = plat::buttons & Qt::LeftButton; break;
    case 0x02: down = plat::buttons & Qt::RightButton; break;
    default: down = plat::keysDown.count(vk) > 0; break;
  }
  // -128 is negative and has bit 0x8000 set, so tests for < 0 and for & 0x8000 both see the key as
  // down; the low bit stays 0.
  return down ? -128 : 0;
}

// New hooks go in front, so the latest is asked first. The handle is the record itself, which
// lives until UnhookWindowsHookEx deletes it.
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, void*) {
  if (kind != WH_KEYBOARD || !proc) return nullptr;
  plat::ensureFocusTracking();
  auto* h = new HookRec{proc};
  plat::hooks().insert(plat::hooks().begin(), h);
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& v = plat::hooks();
  // The handle is searched for by address before it is used, so one not in the chain gives FALSE
  // and is not deleted.
  auto it = std::find(v.begin(), v.end(), hook);
  if (it == v.end()) return FALSE;
  v.erase(it);
  delete hook;
  return TRUE;
}

// The hook after `hook` in the chain (the first with a null hook); 0 at the end of the chain.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM key, LPARAM data) {
  auto v = plat::hooks();
  auto it = hook ? std::find(v.begin(), v.end(), hook) : v.begin();
  // With B installed after A the chain is B, A: null calls B, B calls A, and A gets 0. A handle
  // not in the chain also gives 0. A procedure that does not call on keeps the key from the hooks
  // behind it.
  if (hook && it != v.end()) ++it;
  return it == v.end() ? 0 : (*it)->proc(code, key, data);
}
