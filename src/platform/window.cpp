/*
 * Carries window handles, classes, creation, placement, activation and destruction on top of Qt
 * widgets. A handle is a pointer to a WindowRec, and rec() decides whether it still names a living
 * window. Calls reach the window procedure through SendMessage, and Qt's own events come back
 * through a filter on the framed widgets, with syncGeometry turning both into WM_SIZE and WM_MOVE.
 * A handler may destroy its window, so code that goes on after a message asks rec() again. A
 * record leaves the tables in DestroyWindow but is freed only when its Qt widget dies.
 */
#include "platform/window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "platform/menu.h"
#include "platform/timer.h"
#include "platform/windowstate.h"

// Only the address of the one instance matters, as a handle that is not null.
struct InstanceRec {
  int unused = 0;
};
struct IconRec {
  std::string name;
};

namespace plat {

// The records that count as windows. Being a local static, the set exists from the first call,
// whatever the start-up order of other files.
std::set<WindowRec*>& live() {
  static std::set<WindowRec*> s;
  return s;
}
// Finds a window by the 16-bit number that stands for it where a message has only a word to spare,
// as in WM_ACTIVATE.
std::map<WORD, WindowRec*>& byWord() {
  static std::map<WORD, WindowRec*> m;
  return m;
}

bool quitPending = false;
int quitValue = 0;
// This and the next three window pointers are reset by DestroyWindow when they name the dying
// window, so a new pointer of this kind needs a line there too.
HWND focusWnd = nullptr;
HWND captureWnd = nullptr;
HWND activeWnd = nullptr;
HWND mouseWnd = nullptr;
HCURSOR currentCursor = nullptr;
bool settingFocus = false;
Qt::KeyboardModifiers mods;
Qt::MouseButtons buttons;
std::set<int> keysDown;

// The widget that is moved, sized and shown for a window.
QWidget* outer(WindowRec* r) { return r->host ? r->host.data() : r->widget.data(); }

// Empty when the widget is already gone.
QRect clientQRect(WindowRec* r) { return r->widget ? r->widget->rect() : QRect(); }

// QRect's right and bottom are the last pixel inside, RECT's the first one outside. A width of 100
// from 0 has right() 99 and gives 100 here.
RECT toRECT(const QRect& q) { return RECT{q.left(), q.top(), q.right() + 1, q.bottom() + 1}; }
QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

namespace {

// The map key is the lower-case name; name keeps the spelling of the registration in a copy of its
// own, and that is what className returns.
struct ClassInfo {
  WNDCLASS wc;
  std::string name;
  WinKind kind = WinKind::Plain;
};

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::map<std::string, ClassInfo>& classes() {
  static std::map<std::string, ClassInfo> m;
  return m;
}

InstanceRec theInstance;
WORD nextWord = 0;

// Steps round 1 to 65535 and skips words in use; 0 is left out because it means no window, and is
// the answer when all are taken. After 65535 the remainder is 0 and the next word is 1. Going on
// from the last word keeps a freed one from being reused at once.
WORD allocWord() {
  for (int i = 0; i < 0xFFFF; ++i) {
    nextWord = static_cast<WORD>(nextWord % 0xFFFF + 1);
    if (!byWord().count(nextWord)) return nextWord;
  }
  return 0;
}

// Qt raises a sub-window on its own (when it shows it, when it takes the focus): a window raised to
// the top of its siblings is asked, as a move to the top asks it, where it goes (a zoom window
// keeps the place above it).
void keepPlace(WindowRec* r) {
  // Restacking raises another z-order event, which would lead back into this function; the flag
  // stops that.
  static bool placing = false;
  QWidget* o = outer(r);
  QWidget* parent = o ? o->parentWidget() : nullptr;
  if (placing || !parent || !o->isVisible()) return;
  // Qt keeps children in stacking order, the topmost last, so the loop ends with the highest
  // visible sibling. Nothing is asked unless that is this window.
  QWidget* top = nullptr;
  for (QObject* c : parent->children())
    if (auto* w = qobject_cast<QWidget*>(c); w && w->isVisible() && !w->isWindow()) top = w;
  if (top != o) return;
  WINDOWPOS wp;
  wp.hwnd = r;
  wp.hwndInsertAfter = HWND_TOP;
  wp.x = wp.y = wp.cx = wp.cy = 0;
  wp.flags = SWP_NOMOVE | SWP_NOSIZE;
  SendMessage(r, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  // The procedure answers by changing hwndInsertAfter. If it names no living window, as when
  // HWND_TOP is left in place, the window stays on top. The window itself is checked again because
  // the message may have destroyed it.
  WindowRec* after = rec(wp.hwndInsertAfter);
  QWidget* ao = after && rec(r) ? outer(after) : nullptr;
  if (!ao || ao == o || ao->parentWidget() != parent) return;
  placing = true;
  o->stackUnder(ao);
  placing = false;
}

// Closing, moving, state changes and activation of the windows that carry a frame.
class HostFilter : public QObject {
 public:
  explicit HostFilter(WindowRec* r, QObject* parent) : QObject(parent), r_(r) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // The widget outlives the record's life as a window, since DestroyWindow only schedules its
    // deletion; events that arrive in between are left to Qt.
    if (!rec(r_) || o != r_->host.data()) return false;
    switch (e->type()) {
      case QEvent::Close:
        // Qt must not close the widget itself. The posted WM_CLOSE leaves the decision to the
        // window procedure, and a greyed close item drops the request.
        e->ignore();
        if (!closeGreyed(r_)) PostMessage(r_, WM_CLOSE, 0, 0);
        return true;
      case QEvent::Move:
        syncGeometry(r_);
        return false;
      case QEvent::WindowStateChange:
        syncGeometry(r_);
        // A child maximised or restored by its own title-bar buttons puts its system menu on the
        // frame's bar or takes it off, as ShowWindow does: the shell counts menu-bar positions by it.
        if (rec(r_) && r_->kind == WinKind::MdiChild && r_->parent) mdiUpdateSysMenu(r_->parent);
        return false;
      case QEvent::ActivationChange:
        // SetActiveWindow stores activeWnd before it activates the widget, so the event caused by
        // its own call stops at this comparison and sends no second WM_ACTIVATE.
        if (r_->kind != WinKind::MdiChild && r_->host->isActiveWindow() && activeWnd != r_) SetActiveWindow(r_);
        return false;
      case QEvent::ZOrderChange:
        if (r_->kind == WinKind::MdiChild) keepPlace(r_);
        return false;
      case QEvent::MouseButtonPress:
        if (r_->kind == WinKind::MdiChild) hoverAt(static_cast<QMouseEvent*>(e));
        return false;
      default:
        return false;
    }
  }

 private:
  // A child's frame takes the title-bar button under a press from the moves before it, and after a
  // click on the title bar it still counts the first move that arrives as part of moving the
  // window: a pointer that reaches a button in one move would press what it left, and the button
  // would need a second click. Two moves at the press itself end that and find the button.
  void hoverAt(const QMouseEvent* press) {
    if (press->button() != Qt::LeftButton) return;
    for (int i = 0; i < 2; ++i) {
      // The moves carry no button, so the frame takes them as hovering, not dragging. sendEvent
      // runs at once, which puts both ahead of the press that is being filtered.
      QMouseEvent move(QEvent::MouseMove, press->position(), press->scenePosition(), press->globalPosition(),
                       Qt::NoButton, Qt::NoButton, press->modifiers());
      QCoreApplication::sendEvent(r_->host.data(), &move);
    }
  }
  WindowRec* r_;
};

}  // namespace

// The filter is a child of the host and is deleted with it.
void installHostFilter(QWidget* host, WindowRec* r) { host->installEventFilter(new HostFilter(r, host)); }

HINSTANCE programInstance() { return &theInstance; }

WORD handleWord(HWND w) { return w && live().count(w) ? w->handle : 0; }
HWND windowFromWord(WORD h) {
  auto it = byWord().find(h);
  return it == byWord().end() ? nullptr : it->second;
}

// Looks the pointer up in the set before touching what it points to, so a stale handle gives null
// instead of a read of freed memory. The result holds only until the next message is sent.
WindowRec* rec(HWND w) { return w && live().count(w) && !w->destroyed ? w : nullptr; }

std::string className(HWND w) { return rec(w) ? w->cls : std::string(); }

// Replaces an entry of the same name, where RegisterClass refuses one.
void registerBuiltin(const char* name, WNDPROC proc, WinKind kind, HBRUSH background) {
  ClassInfo ci;
  ci.wc.lpfnWndProc = proc;
  ci.wc.hbrBackground = background;
  ci.wc.lpszClassName = name;
  ci.name = name;
  ci.kind = kind;
  classes()[lower(name)] = ci;
}

WinKind builtinKind(const std::string& cls) {
  auto it = classes().find(lower(cls));
  return it == classes().end() ? WinKind::Plain : it->second.kind;
}

// Children of an MDI client belong in the viewport of its area; for other windows it is the client
// widget.
QWidget* childParentWidget(HWND w) {
  WindowRec* r = rec(w);
  if (!r) return nullptr;
  if (r->mdi && r->mdi->area) return r->mdi->area->viewport();
  return r->widget;
}

// Null for windows whose host is not a main window, which callers use to tell frames from the
// rest.
QMainWindow* frameHost(HWND w) {
  WindowRec* r = rec(w);
  return r ? qobject_cast<QMainWindow*>(r->host.data()) : nullptr;
}

// Brings the program up to date with the widget's size and position. The sent values remember what
// the procedure was last told, so repeated calls send nothing, and a change of state without a
// change of size sends no WM_SIZE.
void syncGeometry(WindowRec* r) {
  if (!rec(r) || !r->widget) return;
  QWidget* o = outer(r);
  // Qt puts off the layout of a hidden widget until it is shown. Running it here makes the size
  // read below the real one, not a leftover.
  if (o && o->layout() && !o->isVisible()) {
    o->layout()->invalidate();
    o->layout()->activate();
  }
  if (r->widget->parentWidget() && r->widget->parentWidget()->layout() && !r->widget->isVisible()) {
    r->widget->parentWidget()->layout()->invalidate();
    r->widget->parentWidget()->layout()->activate();
  }
  QSize s = r->widget->size();
  // The image takes its new size before WM_SIZE, so a handler that draws at once has the full
  // area.
  if (r->kind != WinKind::Control) resizeImage(r, s.width(), s.height());
  if (s.width() != r->sentW || s.height() != r->sentH) {
    r->sentW = s.width();
    r->sentH = s.height();
    WPARAM kind = SIZE_RESTORED;
    if (o && o->isMinimized()) kind = SIZE_MINIMIZED;
    else if (o && o->isMaximized()) kind = SIZE_MAXIMIZED;
    SendMessage(r, WM_SIZE, kind, MAKELPARAM(s.width(), s.height()));
  }
  // The WM_SIZE handler may have destroyed the window.
  if (!rec(r)) return;
  QPoint pos = o ? o->pos() : QPoint();
  if (pos.x() != r->sentX || pos.y() != r->sentY) {
    r->sentX = pos.x();
    r->sentY = pos.y();
    SendMessage(r, WM_MOVE, 0, MAKELPARAM(pos.x(), pos.y()));
  }
}

// Builds the record, then its widgets, then sends the first messages, and returns null if the
// class is unknown or the window does not survive its creation. Without makeWidgets it makes a
// plain window, which becomes a frame when it has no parent.
HWND createWindowRec(const char* cls, const char* title, DWORD style, int x, int y, int cx, int cy, HWND parent,
                     int id, HMENU menu, HINSTANCE inst, void* param, WinKind kind,
                     const std::function<void(WindowRec*)>& makeWidgets) {
  ensureBuiltinClasses();
  ensureFocusTracking();
  auto it = classes().find(lower(cls ? cls : ""));
  if (it == classes().end()) return nullptr;
  const ClassInfo& ci = it->second;
  auto* r = new WindowRec;
  r->handle = allocWord();
  // What the window needs from its class is copied into the record, so a later UnregisterClass
  // does not disturb it.
  r->cls = ci.name;
  r->proc = ci.wc.lpfnWndProc;
  r->classStyle = ci.wc.style;
  r->classCursor = ci.wc.hCursor;
  r->background = ci.wc.hbrBackground;
  r->style = style;
  r->extra.assign(static_cast<std::size_t>(std::max(0, ci.wc.cbWndExtra)), 0);
  // A parent that is no longer alive counts as none, so a plain window becomes a top-level one.
  r->parent = rec(parent);
  r->id = id;
  r->menu = menu;
  r->text = title ? title : "";
  r->kind = kind == WinKind::Plain ? ci.kind : kind;
  r->enabled = !(style & WS_DISABLED);
  // Entered before widgets and messages exist, because rec() would otherwise refuse the handle in
  // each call made from a handler.
  live().insert(r);
  byWord()[r->handle] = r;
  if (r->parent) r->parent->children.push_back(r);

  if (makeWidgets) {
    makeWidgets(r);
  } else {
    // A plain window: a client widget with its scroll bars, in a main window when it has no parent.
    QWidget* parentW = r->parent ? childParentWidget(r->parent) : nullptr;
    bool top = !r->parent;
    QMainWindow* mw = top ? new QMainWindow : nullptr;
    QWidget* holder = nullptr;
    auto* pw = new PlatWidget(r);
    if (style & (WS_HSCROLL | WS_VSCROLL)) {
      holder = withScrollBars(r, pw);
      holder->setParent(top ? static_cast<QWidget*>(mw) : parentW);
    } else if (!top) {
      pw->setParent(parentW);
    }
    r->widget = pw;
    if (top) {
      mw->setCentralWidget(holder ? holder : pw);
      mw->setWindowTitle(QString::fromLocal8Bit(r->text.c_str()));
      r->host = mw;
      r->kind = WinKind::Frame;
    } else {
      // With scroll bars the holder is what gets moved and shown, while widget stays the client
      // area inside it.
      r->host = holder ? holder : pw;
    }
  }
  if (r->widget) r->widget->setProperty("plat_hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(r)));
  if (r->host && r->host != r->widget)
    r->host->setProperty("plat_hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(r)));
  if (r->host) {
    // Ties the record's memory to the host: whichever way the widget dies, the record goes at that
    // moment and not earlier.
    QObject::connect(r->host.data(), &QObject::destroyed, [r]() {
      delete r->control;
      delete r->mdi;
      delete r;
    });
    if (r->host->isWindow() || r->kind == WinKind::MdiChild) installHostFilter(r->host, r);
  }

  // Placement: the default takes the system's choice.
  QWidget* o = outer(r);
  // MDI children are left out here; their rectangle reaches WM_CREATE as it was passed in.
  if (o && !(r->kind == WinKind::MdiChild)) {
    bool defPos = x == CW_USEDEFAULT;
    bool defSize = cx == CW_USEDEFAULT;
    // Only cx is tested, and a default there replaces cy as well. A free screen area of 1600 by
    // 1200 gives 1200 by 900.
    if (defSize) {
      QScreen* s = QGuiApplication::primaryScreen();
      QSize scr = s ? s->availableGeometry().size() : QSize(800, 600);
      cx = scr.width() * 3 / 4;
      cy = scr.height() * 3 / 4;
    }
    if (defPos) x = y = 0;
    o->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
  }
  if (r->menu && r->kind == WinKind::Frame) rebuildMenuBar(r);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  // By now x, y, cx and cy are the resolved numbers, so except for an MDI child the procedure does
  // not see CW_USEDEFAULT as x or cx.
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  cs.style = style;
  cs.lpszName = title;
  cs.lpszClass = cls;
  if (r->widget && r->kind != WinKind::Control) {
    QSize s = r->widget->size();
    resizeImage(r, s.width(), s.height());
  }
  if (r->kind == WinKind::Frame && r->host) {
    MINMAXINFO mmi;
    SendMessage(r, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // Only the smallest tracking size is used; a procedure that leaves both values at 0 sets no
    // limit.
    if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0)
      r->host->setMinimumSize(std::max(mmi.ptMinTrackSize.x, 0), std::max(mmi.ptMinTrackSize.y, 0));
  }
  if (SendMessage(r, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(r);
    return nullptr;
  }
  // WM_CREATE may succeed and still have destroyed the window on the way.
  if (!rec(r)) return nullptr;
  // The first WM_SIZE and WM_MOVE go out here, after WM_CREATE, so handlers can rely on what that
  // message set up.
  syncGeometry(r);
  if (rec(r) && (style & WS_VISIBLE)) ShowWindow(r, SW_SHOW);
  return rec(r);
}

// Changes the title on the screen only. The record's text stays as it was, and a null text puts it
// back on show.
void showCaption(HWND w, const char* text) {
  WindowRec* r = rec(w);
  if (!r || !r->host) return;
  r->host->setWindowTitle(QString::fromLocal8Bit(text ? text : r->text.c_str()));
}

std::string shownCaption(HWND w) {
  WindowRec* r = rec(w);
  return r && r->host ? r->host->windowTitle().toLocal8Bit().toStdString() : std::string();
}

std::string programPath() {
  // Qt knows the path only once the application object exists; before that the link in /proc is
  // read. readlink adds no terminating zero, hence the string is built from the length.
  if (qApp) return QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace plat

using plat::rec;
using plat::WinKind;

BOOL RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
  // The built-in classes come first, so that a program cannot take one of their names. Names are
  // compared without regard to case: "Edit" and "EDIT" are the same class.
  plat::ensureBuiltinClasses();
  std::string key = plat::lower(wc->lpszClassName);
  if (plat::classes().count(key)) return FALSE;
  plat::ClassInfo ci;
  ci.wc = *wc;
  ci.name = wc->lpszClassName;
  plat::classes()[key] = ci;
  return TRUE;
}

BOOL UnregisterClass(const char* name, HINSTANCE) {
  return name && plat::classes().erase(plat::lower(name)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, const char* name, WNDCLASS* out) {
  plat::ensureBuiltinClasses();
  auto it = plat::classes().find(plat::lower(name ? name : ""));
  if (it == plat::classes().end()) return FALSE;
  // out may be null when the caller only asks whether the class exists.
  if (out) *out = it->second.wc;
  return TRUE;
}

HWND CreateWindow(const char* cls, const char* title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE inst, void* param) {
  bool child = style & WS_CHILD;
  // The menu argument has two meanings. For a WS_CHILD window the value 101 is the id 101 and no
  // menu is passed on; otherwise it is the menu and the id is 0.
  int id = child ? static_cast<int>(reinterpret_cast<std::intptr_t>(menu)) : 0;
  plat::ensureBuiltinClasses();
  std::function<void(WindowRec*)> make;
  // The class decides who builds the widgets. An empty function leaves the plain window to
  // createWindowRec.
  switch (plat::builtinKind(cls ? cls : "")) {
    case WinKind::MdiClient: make = [param](WindowRec* r) { plat::makeMdiClient(r, param); }; break;
    case WinKind::Control: make = [](WindowRec* r) { plat::makeControl(r); }; break;
    default: break;
  }
  return plat::createWindowRec(cls, title, style, x, y, w, h, parent, id, child ? nullptr : menu, inst, param,
                               WinKind::Plain, make);
}

// Takes a window down in a fixed order: the MDI parent is told, the procedure gets WM_DESTROY, the
// children go, then the record is taken out of everything that could still lead to it. The memory
// is freed last.
BOOL DestroyWindow(HWND w) {
  WindowRec* r = rec(w);
  if (!r) return FALSE;
  if (r->parent && r->parent->mdi && r->kind == WinKind::MdiChild) plat::mdiChildGone(r->parent, r);
  SendMessage(r, WM_DESTROY, 0, 0);
  // Walks a copy, because each child removes itself from r->children while it is destroyed.
  for (WindowRec* c : std::vector<WindowRec*>(r->children)) DestroyWindow(c);
  // A handler may have destroyed this window in a nested call, which has then done the rest.
  if (!rec(r)) return TRUE;
  // From here rec() answers null for it, so calls that check the handle treat the window as gone.
  r->destroyed = true;
  if (plat::focusWnd == r) plat::focusWnd = nullptr;
  if (plat::captureWnd == r) plat::captureWnd = nullptr;
  if (plat::activeWnd == r) plat::activeWnd = nullptr;
  if (plat::mouseWnd == r) plat::mouseWnd = nullptr;
  KillAllTimers(r);
  auto& q = plat::queue();
  // A queued message would otherwise be delivered later to a pointer whose memory is freed or
  // reused.
  q.erase(std::remove_if(q.begin(), q.end(), [r](const MSG& m) { return m.hwnd == r; }), q.end());
  if (r->parent) {
    auto& ch = r->parent->children;
    ch.erase(std::remove(ch.begin(), ch.end(), r), ch.end());
  }
  if (r->dialog) plat::dialogDestroyed(r);
  GetSystemMenu(r, TRUE);
  plat::live().erase(r);
  plat::byWord().erase(r->handle);
  // The widget lives on until Qt deletes it; without a record it cannot reach freed memory when a
  // late event arrives.
  if (auto* pw = dynamic_cast<plat::PlatWidget*>(r->widget.data())) pw->rec = nullptr;
  QWidget* o = plat::outer(r);
  if (o) {
    o->hide();
    // Deferred because this call may come from inside an event of that same widget.
    o->deleteLater();  // the record goes with it
  } else {
    // Without a widget there is no destroyed signal to free the record.
    delete r->control;
    delete r->mdi;
    delete r;
  }
  return TRUE;
}

BOOL IsWindow(HWND w) { return rec(w) ? TRUE : FALSE; }
HWND GetParent(HWND w) { return rec(w) ? w->parent : nullptr; }
int GetDlgCtrlID(HWND w) { return rec(w) ? w->id : 0; }
// Null stands for the desktop, and GetClientRect answers a null window with the size of the
// screen.
HWND GetDesktopWindow() { return nullptr; }

WORD GetWindowWord(HWND w, int off) {
  WindowRec* r = rec(w);
  // Both bytes have to lie inside the extra space: with 4 bytes, offset 2 works and offset 3 gives
  // 0. The low byte is stored first, so 0x34, 0x12 reads as 0x1234.
  if (!r || off < 0 || static_cast<std::size_t>(off) + 2 > r->extra.size()) return 0;
  return static_cast<WORD>(r->extra[off] | (r->extra[off + 1] << 8));
}

WORD SetWindowWord(HWND w, int off, WORD v) {
  WindowRec* r = rec(w);
  if (!r || off < 0 || static_cast<std::size_t>(off) + 2 > r->extra.size()) return 0;
  WORD old = GetWindowWord(w, off);
  r->extra[off] = static_cast<BYTE>(v & 0xFF);
  r->extra[off + 1] = static_cast<BYTE>(v >> 8);
  return old;
}

LONG GetWindowLong(HWND w, int off) {
  WindowRec* r = rec(w);
  if (!r) return 0;
  if (off == GWL_STYLE) return static_cast<LONG>(r->style);
  if (off == GWL_ID) return r->id;
  // Two words, the low one first: 2 at off and 1 at off + 2 give 0x00010002.
  return static_cast<LONG>(GetWindowWord(w, off) | (static_cast<DWORD>(GetWindowWord(w, off + 2)) << 16));
}

LONG SetWindowLong(HWND w, int off, LONG v) {
  WindowRec* r = rec(w);
  if (!r) return 0;
  LONG old = GetWindowLong(w, off);
  if (off == GWL_STYLE) {
    // Changes the record only; the widget is neither shown, hidden nor enabled by it.
    r->style = static_cast<DWORD>(v);
    return old;
  }
  if (off == GWL_ID) {
    r->id = v;
    return old;
  }
  SetWindowWord(w, off, LOWORD(static_cast<DWORD>(v)));
  SetWindowWord(w, off + 2, HIWORD(static_cast<DWORD>(v)));
  return old;
}

// Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND w, int cmd) {
  WindowRec* r = rec(w);
  if (!r) return FALSE;
  QWidget* o = plat::outer(r);
  if (!o) return FALSE;
  BOOL was = o->isVisible() ? TRUE : FALSE;
  switch (cmd) {
    case SW_HIDE: o->hide(); r->style &= ~WS_VISIBLE; break;
    case SW_SHOWMAXIMIZED: o->showMaximized(); r->style |= WS_VISIBLE; break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: o->showMinimized(); r->style |= WS_VISIBLE; break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // showNormal would be the wrong call for a window merely hidden in its ordinary state, so it
      // is kept for leaving the other two.
      if (o->isMaximized() || o->isMinimized()) o->showNormal();
      else o->show();
      r->style |= WS_VISIBLE;
      break;
    default: o->show(); r->style |= WS_VISIBLE; break;
  }
  if (r->widget && r->widget != o) r->widget->show();
  // Showing an MDI child also makes it the active one, except for the commands that promise not
  // to. The check of activating keeps a show made during an activation from starting another.
  if (cmd != SW_HIDE && r->kind == WinKind::MdiChild && r->parent && cmd != SW_SHOWNOACTIVATE &&
      cmd != SW_MINIMIZE && r->parent->mdi && !r->parent->mdi->activating)
    SendMessage(r->parent, WM_MDIACTIVATE, plat::handleWord(r), 0);
  if (rec(r)) plat::syncGeometry(r);
  if (rec(r) && r->kind == WinKind::MdiChild && r->parent) plat::mdiUpdateSysMenu(r->parent);
  return was;
}

BOOL MoveWindow(HWND w, int x, int y, int cx, int cy, BOOL repaint) {
  WindowRec* r = rec(w);
  if (!r) return FALSE;
  QWidget* o = plat::outer(r);
  if (!o) return FALSE;
  o->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
  plat::syncGeometry(r);
  if (repaint && rec(r)) InvalidateRect(w, nullptr, TRUE);
  return TRUE;
}

BOOL SetWindowPos(HWND w, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WindowRec* r = rec(w);
  if (!r) return FALSE;
  QWidget* o = plat::outer(r);
  if (!o) return FALSE;
  WINDOWPOS wp;
  wp.hwnd = w;
  wp.hwndInsertAfter = after;
  wp.x = x;
  wp.y = y;
  wp.cx = cx;
  wp.cy = cy;
  wp.flags = flags;
  // The procedure sees the request first and may alter it, so the values are read back below
  // before anything is moved.
  SendMessage(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (!rec(r)) return FALSE;
  after = wp.hwndInsertAfter;
  x = wp.x;
  y = wp.y;
  cx = wp.cx;
  cy = wp.cy;
  flags = wp.flags;
  QRect g = o->geometry();
  if (!(flags & SWP_NOMOVE)) g.moveTo(x, y);
  if (!(flags & SWP_NOSIZE)) g.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
  // With both NOMOVE and NOSIZE given the rectangle is unchanged and setGeometry is skipped, so a
  // mere restacking causes no move.
  if (!(flags & (SWP_NOMOVE | SWP_NOSIZE)) || g != o->geometry()) o->setGeometry(g);
  if (!(flags & SWP_NOZORDER)) {
    if (after == HWND_TOP) o->raise();
    else if (after == HWND_BOTTOM) o->lower();
    else if (WindowRec* a = rec(after)) {
      if (QWidget* ao = plat::outer(a)) {
        // stackUnder then puts the window directly below the named one; Qt does this only for
        // widgets of the same parent.
        o->raise();
        o->stackUnder(ao);
      }
    }
  }
  // Shown without activation, so placing an MDI child does not take the active state from another.
  if (flags & SWP_SHOWWINDOW) ShowWindow(w, SW_SHOWNOACTIVATE);
  if (flags & SWP_HIDEWINDOW) ShowWindow(w, SW_HIDE);
  if (rec(r)) plat::syncGeometry(r);
  return TRUE;
}

// Goes through SetWindowPos, so the procedure is asked by WM_WINDOWPOSCHANGING and can keep the
// window lower.
BOOL BringWindowToTop(HWND w) { return SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void GetClientRect(HWND w, RECT* out) {
  if (!out) return;
  WindowRec* r = rec(w);
  // A null window means the screen, while a dead one gives an empty rectangle.
  if (!r) {
    QScreen* s = QGuiApplication::primaryScreen();
    QSize sz = s ? s->geometry().size() : QSize(800, 600);
    *out = RECT{0, 0, w ? 0 : sz.width(), w ? 0 : sz.height()};
    return;
  }
  QRect q = plat::clientQRect(r);
  *out = RECT{0, 0, q.width(), q.height()};
}

void GetWindowRect(HWND w, RECT* out) {
  if (!out) return;
  WindowRec* r = rec(w);
  if (!r) {
    GetClientRect(nullptr, out);
    return;
  }
  QWidget* o = plat::outer(r);
  // The frame's rectangle, title bar included, which Qt gives in the parent's coordinates for a
  // child, hence the mapping.
  QRect g = o->frameGeometry();
  QPoint tl = o->parentWidget() ? o->parentWidget()->mapToGlobal(g.topLeft()) : g.topLeft();
  *out = RECT{tl.x(), tl.y(), tl.x() + g.width(), tl.y() + g.height()};
}

BOOL ClientToScreen(HWND w, POINT* p) {
  WindowRec* r = rec(w);
  if (!r || !p || !r->widget) return FALSE;
  QPoint g = r->widget->mapToGlobal(QPoint(p->x, p->y));
  *p = POINT{g.x(), g.y()};
  return TRUE;
}

BOOL ScreenToClient(HWND w, POINT* p) {
  WindowRec* r = rec(w);
  if (!r || !p || !r->widget) return FALSE;
  QPoint g = r->widget->mapFromGlobal(QPoint(p->x, p->y));
  *p = POINT{g.x(), g.y()};
  return TRUE;
}

void SetWindowText(HWND w, const char* text) { SendMessage(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

int GetWindowText(HWND w, char* buf, int max) {
  // The size travels in the word parameter, so it is held to what 16 bits can carry.
  if (max > 0xFFFF) max = 0xFFFF;
  return static_cast<int>(SendMessage(w, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND w) { return static_cast<int>(SendMessage(w, WM_GETTEXTLENGTH, 0, 0)); }

// Returns whether the window was disabled before, so FALSE is no sign of failure for a living
// window. WM_ENABLE is sent on each call, even when the state stays the same.
BOOL EnableWindow(HWND w, BOOL enable) {
  WindowRec* r = rec(w);
  if (!r) return FALSE;
  BOOL wasDisabled = r->enabled ? FALSE : TRUE;
  r->enabled = enable != 0;
  if (enable) r->style &= ~WS_DISABLED;
  else r->style |= WS_DISABLED;
  if (QMainWindow* mw = plat::frameHost(w)) {
    // Dialogs of a frame are its Qt children: only the frame's own parts go grey.
    if (mw->centralWidget()) mw->centralWidget()->setEnabled(r->enabled);
    mw->menuBar()->setEnabled(r->enabled);
  } else if (r->kind == WinKind::Dialog && r->host && r->widget) {
    // A dialog that owns another one: its Qt children include the owned dialog, which must stay
    // usable, so only the dialog's own face goes grey.
    r->widget->setEnabled(r->enabled);
  } else if (QWidget* o = plat::outer(r)) {
    o->setEnabled(r->enabled);
  }
  SendMessage(w, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND w) { return rec(w) && w->enabled ? TRUE : FALSE; }
BOOL IsWindowVisible(HWND w) {
  WindowRec* r = rec(w);
  QWidget* o = r ? plat::outer(r) : nullptr;
  // A child that is shown inside a parent not yet on the screen counts as visible, though Qt says
  // it is not; its own WS_VISIBLE bit decides then.
  return o && (o->isVisible() || (!o->isHidden() && !o->isWindow() && (r->style & WS_VISIBLE))) ? TRUE : FALSE;
}
BOOL IsIconic(HWND w) {
  WindowRec* r = rec(w);
  QWidget* o = r ? plat::outer(r) : nullptr;
  return o && o->isMinimized() ? TRUE : FALSE;
}
BOOL IsZoomed(HWND w) {
  WindowRec* r = rec(w);
  QWidget* o = r ? plat::outer(r) : nullptr;
  return o && o->isMaximized() ? TRUE : FALSE;
}

HWND SetActiveWindow(HWND w) {
  HWND old = plat::activeWnd;
  WindowRec* r = rec(w);
  if (!r || old == w) return old;
  // Set before any message, so a handler that asks already sees the new window. The old window
  // hears of its loss before the new one hears of its gain.
  plat::activeWnd = w;
  if (old && rec(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(plat::handleWord(w), 0));
  if (QWidget* o = plat::outer(r)) o->activateWindow();
  SendMessage(w, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(plat::handleWord(old), 0));
  return old;
}

HWND GetActiveWindow() { return rec(plat::activeWnd); }

HICON LoadIcon(HINSTANCE, const char* name) {
  // Each name has one record for the life of the program, so asking twice gives the same handle.
  // The overload for numbers uses names such as "#7" for 7.
  static std::map<std::string, std::unique_ptr<IconRec>> cache;
  std::string n = name ? name : "";
  auto& i = cache[n];
  if (!i) i = std::make_unique<IconRec>(IconRec{n});
  return i.get();
}

HICON LoadIcon(HINSTANCE inst, UINT id) { return LoadIcon(inst, ("#" + std::to_string(id)).c_str()); }

BOOL DestroyIcon(HICON) { return TRUE; }  // icons are shared and live as long as the program

int GetSystemMetrics(int index) {
  // Without an application object there is no screen to ask, and 800 by 600 is assumed. Other
  // answers are fixed numbers, and an index not listed gives 0.
  QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
  QSize scr = s ? s->geometry().size() : QSize(800, 600);
  switch (index) {
    case SM_CXSCREEN: return scr.width();
    case SM_CYSCREEN: return scr.height();
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 4;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CYMENU: return 20;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    default: return 0;
  }
}

int GetModuleFileName(HINSTANCE, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  std::string p = plat::programPath();
  // Leaves room for the closing zero: a size of 5 takes 4 characters of a longer path and returns
  // 4.
  int n = std::min<int>(static_cast<int>(p.size()), size - 1);
  std::memcpy(buf, p.data(), static_cast<std::size_t>(n));
  buf[n] = 0;
  return n;
}

BOOL MessageBeep(UINT) {
  if (qApp) QApplication::beep();
  return TRUE;
}
