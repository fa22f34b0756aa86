#include "platform/window.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

#include "platform/gdiimage.h"
#include "platform/timer.h"
#include "platform/windowimpl.h"

struct InstanceRec {
  int unused = 0;
};
struct CursorRec {
  std::string name;
  Qt::CursorShape shape = Qt::ArrowCursor;
};
struct IconRec {
  std::string name;
};
struct HookRec {
  HOOKPROC proc = nullptr;
};

namespace plat {
namespace {

struct ClassInfo {
  WNDCLASS wc;
  std::string name;
  WinKind kind = WinKind::Plain;
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::map<std::string, ClassInfo>& classes() {
  static std::map<std::string, ClassInfo> m;
  return m;
}
std::set<WindowRec*>& live() {
  static std::set<WindowRec*> s;
  return s;
}
std::map<WORD, WindowRec*>& byWord() {
  static std::map<WORD, WindowRec*> m;
  return m;
}
std::deque<MSG>& queue() {
  static std::deque<MSG> q;
  return q;
}

InstanceRec theInstance;
WORD nextWord = 0;
bool quitPending = false;
int quitValue = 0;
HWND focusWnd = nullptr;
HWND captureWnd = nullptr;
HWND activeWnd = nullptr;
HWND mouseWnd = nullptr;
HCURSOR currentCursor = nullptr;
bool settingFocus = false;
Qt::KeyboardModifiers mods;
Qt::MouseButtons buttons;
std::set<int> keysDown;
ImageDCHooks dcHooks;

WORD allocWord() {
  for (int i = 0; i < 0xFFFF; ++i) {
    nextWord = static_cast<WORD>(nextWord % 0xFFFF + 1);
    if (!byWord().count(nextWord)) return nextWord;
  }
  return 0;
}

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
  bool eventFilter(QObject*, QEvent* e) override {
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || hooks().empty()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    WPARAM vk = virtualKey(k->key());
    if (!vk) return false;
    // A key no widget takes travels up the parents as the same event: the hooks see it once.
    static const QEvent* last = nullptr;
    static int lastKey = 0, lastType = 0;
    if (e == last && k->key() == lastKey && e->type() == lastType) return false;
    last = e;
    lastKey = k->key();
    lastType = e->type();
    noteModifiers(k->modifiers(), buttons);
    return keyToHooks(vk, e->type() == QEvent::KeyPress, k->isAutoRepeat());
  }
};

void ensureFocusTracking() {
  static bool done = false;
  if (done || !qApp) return;
  done = true;
  qApp->installEventFilter(new KeyHookFilter(qApp));
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    if (settingFocus) return;
    qtFocusMoved(hwndOf(now));
  });
}

// The widget that is moved, sized and shown for a window.
QWidget* outer(WindowRec* r) { return r->host ? r->host.data() : r->widget.data(); }

QRect clientQRect(WindowRec* r) { return r->widget ? r->widget->rect() : QRect(); }

RECT toRECT(const QRect& q) { return RECT{q.left(), q.top(), q.right() + 1, q.bottom() + 1}; }
QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The class background: a system colour number + 1 as the class gives it, white otherwise.
QColor background(WindowRec* r) {
  auto code = reinterpret_cast<std::intptr_t>(r->background);
  if (code == 13) return QColor(128, 128, 128);                               // application workspace
  if (code == 16) return QApplication::palette().color(QPalette::Window);     // button face
  return Qt::white;
}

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
    if (w > oldW) r->update += QRect(oldW, 0, w - oldW, h);
    if (h > oldH) r->update += QRect(0, oldH, w, h - oldH);
  }
  r->erase = true;
}

void postInput(HWND w, UINT msg, WPARAM wp, LPARAM lp, int ch = 0) {
  auto& q = queue();
  // Moves are merged as Windows merges them: only the latest position waits in the queue.
  if (msg == WM_MOUSEMOVE && !q.empty() && q.back().message == WM_MOUSEMOVE && q.back().hwnd == w) {
    q.back().wParam = wp;
    q.back().lParam = lp;
    return;
  }
  if (PostMessage(w, msg, wp, lp)) q.back().keyChar = ch;
}

// Mouse messages go to the capture window while there is one, in its own client coordinates.
void mouseInput(PlatWidget* self, UINT msg, const QPointF& global) {
  HWND target = captureWnd && IsWindow(captureWnd) ? captureWnd : self->rec;
  QWidget* tw = target->widget;
  QPoint p = tw ? tw->mapFromGlobal(global.toPoint()) : QPoint();
  postInput(target, msg, mouseKeyFlags(), MAKELPARAM(p.x(), p.y()));
}

// A press in a window that is not active: the window is asked whether the click activates it and
// whether the click is then used or eaten.
bool pressActivates(WindowRec* r, UINT msg) {
  WindowRec* child = r;
  while (child && child->kind != WinKind::MdiChild) child = child->parent;
  if (!child || !child->parent || !child->parent->mdi) return false;
  MdiClientRec* m = child->parent->mdi;
  if (m->active == child) return false;
  WindowRec* top = child;
  while (top->parent) top = top->parent;
  LRESULT a = SendMessage(r, WM_MOUSEACTIVATE, handleWord(top), MAKELPARAM(HTCLIENT, msg));
  if (a == MA_NOACTIVATE) return false;
  if (IsWindow(child->parent)) SendMessage(child->parent, WM_MDIACTIVATE, handleWord(child), 0);
  return a == MA_ACTIVATEANDEAT;
}

// Closing, moving, state changes and activation of the windows that carry a frame.
class HostFilter : public QObject {
 public:
  explicit HostFilter(WindowRec* r, QObject* parent) : QObject(parent), r_(r) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!rec(r_) || o != r_->host.data()) return false;
    switch (e->type()) {
      case QEvent::Close:
        e->ignore();
        PostMessage(r_, WM_CLOSE, 0, 0);
        return true;
      case QEvent::Move:
      case QEvent::WindowStateChange:
        syncGeometry(r_);
        return false;
      case QEvent::ActivationChange:
        if (r_->kind != WinKind::MdiChild && r_->host->isActiveWindow() && activeWnd != r_) SetActiveWindow(r_);
        return false;
      default:
        return false;
    }
  }

 private:
  WindowRec* r_;
};

}  // namespace

void installHostFilter(QWidget* host, WindowRec* r) { host->installEventFilter(new HostFilter(r, host)); }

HINSTANCE programInstance() { return &theInstance; }

BOOL keyToHooks(WPARAM vk, bool down, bool repeat) {
  if (hooks().empty()) return FALSE;
  LPARAM data = 1 | (repeat || !down ? (1 << 30) : 0) | (down ? 0 : static_cast<LPARAM>(0x80000000u));
  return CallNextHookEx(nullptr, HC_ACTION, vk, data) ? TRUE : FALSE;
}

WORD handleWord(HWND w) { return w && live().count(w) ? w->handle : 0; }
HWND windowFromWord(WORD h) {
  auto it = byWord().find(h);
  return it == byWord().end() ? nullptr : it->second;
}

WindowRec* rec(HWND w) { return w && live().count(w) && !w->destroyed ? w : nullptr; }

std::string className(HWND w) { return rec(w) ? w->cls : std::string(); }
std::string cursorName(HCURSOR c) { return c ? c->name : std::string(); }

ImageDCHooks setImageDCHooks(ImageDCHooks hooks) {
  ImageDCHooks old = std::move(dcHooks);
  dcHooks = std::move(hooks);
  return old;
}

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

void noteModifiers(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  mods = m;
  buttons = b;
}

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

void qtFocusMoved(HWND w) {
  if (w && w != focusWnd) {
    settingFocus = true;
    SetFocus(w);
    settingFocus = false;
  }
}

QWidget* childParentWidget(HWND w) {
  WindowRec* r = rec(w);
  if (!r) return nullptr;
  if (r->mdi && r->mdi->area) return r->mdi->area->viewport();
  return r->widget;
}

QMainWindow* frameHost(HWND w) {
  WindowRec* r = rec(w);
  return r ? qobject_cast<QMainWindow*>(r->host.data()) : nullptr;
}

void syncGeometry(WindowRec* r) {
  if (!rec(r) || !r->widget) return;
  QWidget* o = outer(r);
  if (o && o->layout() && !o->isVisible()) {
    o->layout()->invalidate();
    o->layout()->activate();
  }
  if (r->widget->parentWidget() && r->widget->parentWidget()->layout() && !r->widget->isVisible()) {
    r->widget->parentWidget()->layout()->invalidate();
    r->widget->parentWidget()->layout()->activate();
  }
  QSize s = r->widget->size();
  if (r->kind != WinKind::Control) resizeImage(r, s.width(), s.height());
  if (s.width() != r->sentW || s.height() != r->sentH) {
    r->sentW = s.width();
    r->sentH = s.height();
    WPARAM kind = SIZE_RESTORED;
    if (o && o->isMinimized()) kind = SIZE_MINIMIZED;
    else if (o && o->isMaximized()) kind = SIZE_MAXIMIZED;
    SendMessage(r, WM_SIZE, kind, MAKELPARAM(s.width(), s.height()));
  }
  if (!rec(r)) return;
  QPoint pos = o ? o->pos() : QPoint();
  if (pos.x() != r->sentX || pos.y() != r->sentY) {
    r->sentX = pos.x();
    r->sentY = pos.y();
    SendMessage(r, WM_MOVE, 0, MAKELPARAM(pos.x(), pos.y()));
  }
}

void sendPaint(WindowRec* r) {
  if (!rec(r)) return;
  SendMessage(r, WM_PAINT, 0, 0);
  if (rec(r)) r->update = QRegion();
}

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
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [r, bar, msg, b](int action) {
      WPARAM code;
      if (!rec(r) || !scrollCode(action, &code)) return;
      PostMessage(r, msg, code, MAKELPARAM(bar->sliderPosition(), 0));
      // The window decides where the thumb goes (SetScrollPos); until then it stays.
      if (action != QAbstractSlider::SliderMove) bar->setSliderPosition(r->scroll[b].pos);
    });
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, [r, bar, msg]() {
      if (rec(r)) PostMessage(r, msg, SB_THUMBPOSITION, MAKELPARAM(bar->sliderPosition(), 0));
    });
  }
  return holder;
}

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
  r->cls = ci.name;
  r->proc = ci.wc.lpfnWndProc;
  r->classStyle = ci.wc.style;
  r->classCursor = ci.wc.hCursor;
  r->background = ci.wc.hbrBackground;
  r->style = style;
  r->extra.assign(static_cast<std::size_t>(std::max(0, ci.wc.cbWndExtra)), 0);
  r->parent = rec(parent);
  r->id = id;
  r->menu = menu;
  r->text = title ? title : "";
  r->kind = kind == WinKind::Plain ? ci.kind : kind;
  r->enabled = !(style & WS_DISABLED);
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
      r->host = holder ? holder : pw;
    }
  }
  if (r->widget) r->widget->setProperty("plat_hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(r)));
  if (r->host && r->host != r->widget)
    r->host->setProperty("plat_hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(r)));
  if (r->host) {
    QObject::connect(r->host.data(), &QObject::destroyed, [r]() {
      delete r->control;
      delete r->mdi;
      delete r;
    });
    if (r->host->isWindow() || r->kind == WinKind::MdiChild) installHostFilter(r->host, r);
  }

  // Placement: the default takes the system's choice.
  QWidget* o = outer(r);
  if (o && !(r->kind == WinKind::MdiChild)) {
    bool defPos = x == CW_USEDEFAULT;
    bool defSize = cx == CW_USEDEFAULT;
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
    if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0)
      r->host->setMinimumSize(std::max(mmi.ptMinTrackSize.x, 0), std::max(mmi.ptMinTrackSize.y, 0));
  }
  if (SendMessage(r, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(r);
    return nullptr;
  }
  if (!rec(r)) return nullptr;
  syncGeometry(r);
  if (rec(r) && (style & WS_VISIBLE)) ShowWindow(r, SW_SHOW);
  return rec(r);
}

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
        quitPending = true;
        quitValue = static_cast<int>(m.wParam);
        return;
      }
      TranslateMessage(&m);
      DispatchMessage(&m);
      did = true;
    }
    for (WindowRec* r : std::vector<WindowRec*>(live().begin(), live().end())) {
      if (rec(r) && !r->update.isEmpty() && r->widget && r->widget->isVisible()) {
        sendPaint(r);
        did = true;
      }
    }
    if (!did && queue().empty()) return;
  }
}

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
  if (qApp) return QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

int queuedMessages() { return static_cast<int>(queue().size()); }
int quitCode() { return quitValue; }
void clearQuit() {
  quitPending = false;
  quitValue = 0;
}

void ensureBuiltinClasses();

// ---- PlatWidget ----

PlatWidget::PlatWidget(WindowRec* r, QWidget* parent) : QWidget(parent), rec(r) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlatWidget::paintEvent(QPaintEvent*) {
  if (!plat::rec(rec)) return;
  if (!rec->update.isEmpty()) sendPaint(rec);
  if (!plat::rec(rec)) return;
  QPainter p(this);
  p.drawImage(0, 0, rec->image);
}

void PlatWidget::resizeEvent(QResizeEvent*) {
  if (plat::rec(rec)) syncGeometry(rec);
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
  mouseWnd = rec;
  SendMessage(rec, WM_SETCURSOR, handleWord(rec), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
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
  if (t.size() == 1 && t[0].unicode() < 256 && t[0].unicode() >= 8) ch = t[0].unicode();
  LPARAM lp = 1 | (e->isAutoRepeat() ? (1 << 30) : 0) | (alt ? (1 << 29) : 0);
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
  int d = e->angleDelta().y();
  if (d == 0) return;
  PostMessage(rec, WM_VSCROLL, d > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

}  // namespace plat

using plat::rec;
using plat::WinKind;

BOOL RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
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
  if (out) *out = it->second.wc;
  return TRUE;
}

HWND CreateWindow(const char* cls, const char* title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE inst, void* param) {
  bool child = style & WS_CHILD;
  int id = child ? static_cast<int>(reinterpret_cast<std::intptr_t>(menu)) : 0;
  plat::ensureBuiltinClasses();
  std::function<void(WindowRec*)> make;
  switch (plat::builtinKind(cls ? cls : "")) {
    case WinKind::MdiClient: make = [param](WindowRec* r) { plat::makeMdiClient(r, param); }; break;
    case WinKind::Control: make = [](WindowRec* r) { plat::makeControl(r); }; break;
    default: break;
  }
  return plat::createWindowRec(cls, title, style, x, y, w, h, parent, id, child ? nullptr : menu, inst, param,
                               WinKind::Plain, make);
}

BOOL DestroyWindow(HWND w) {
  WindowRec* r = rec(w);
  if (!r) return FALSE;
  if (r->parent && r->parent->mdi && r->kind == WinKind::MdiChild) plat::mdiChildGone(r->parent, r);
  SendMessage(r, WM_DESTROY, 0, 0);
  for (WindowRec* c : std::vector<WindowRec*>(r->children)) DestroyWindow(c);
  if (!rec(r)) return TRUE;
  r->destroyed = true;
  if (plat::focusWnd == r) plat::focusWnd = nullptr;
  if (plat::captureWnd == r) plat::captureWnd = nullptr;
  if (plat::activeWnd == r) plat::activeWnd = nullptr;
  if (plat::mouseWnd == r) plat::mouseWnd = nullptr;
  KillAllTimers(r);
  auto& q = plat::queue();
  q.erase(std::remove_if(q.begin(), q.end(), [r](const MSG& m) { return m.hwnd == r; }), q.end());
  if (r->parent) {
    auto& ch = r->parent->children;
    ch.erase(std::remove(ch.begin(), ch.end(), r), ch.end());
  }
  if (r->dialog) plat::dialogDestroyed(r);
  plat::live().erase(r);
  plat::byWord().erase(r->handle);
  if (auto* pw = dynamic_cast<plat::PlatWidget*>(r->widget.data())) pw->rec = nullptr;
  QWidget* o = plat::outer(r);
  if (o) {
    o->hide();
    o->deleteLater();  // the record goes with it
  } else {
    delete r->control;
    delete r->mdi;
    delete r;
  }
  return TRUE;
}

BOOL IsWindow(HWND w) { return rec(w) ? TRUE : FALSE; }
HWND GetParent(HWND w) { return rec(w) ? w->parent : nullptr; }
int GetDlgCtrlID(HWND w) { return rec(w) ? w->id : 0; }
HWND GetDesktopWindow() { return nullptr; }

LRESULT SendMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  WindowRec* r = rec(w);
  if (!r || !r->proc) return 0;
  return r->proc(w, msg, wp, lp);
}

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
      int n = std::min<int>(static_cast<int>(r->text.size()), max - 1);
      std::memcpy(buf, r->text.data(), static_cast<std::size_t>(n));
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(r->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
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
      if ((wp & 0xFFF0) == 0xF060) SendMessage(w, WM_CLOSE, 0, 0);  // SC_CLOSE
      return 0;
    default:
      return 0;
  }
}

BOOL GetMessage(MSG* m, HWND w, UINT first, UINT last) {
  for (;;) {
    if (PeekMessage(m, w, first, last, PM_REMOVE)) return m->message == WM_QUIT ? FALSE : TRUE;
    bool painted = false;
    for (WindowRec* r : std::vector<WindowRec*>(plat::live().begin(), plat::live().end())) {
      if (rec(r) && !r->update.isEmpty() && r->widget && r->widget->isVisible()) {
        plat::sendPaint(r);
        painted = true;
      }
    }
    if (painted) continue;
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
    if ((first || last) && (it->message < first || it->message > last)) continue;
    *m = *it;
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
  plat::queue().push_front(c);
  return TRUE;
}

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

WORD GetWindowWord(HWND w, int off) {
  WindowRec* r = rec(w);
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
  return static_cast<LONG>(GetWindowWord(w, off) | (static_cast<DWORD>(GetWindowWord(w, off + 2)) << 16));
}

LONG SetWindowLong(HWND w, int off, LONG v) {
  WindowRec* r = rec(w);
  if (!r) return 0;
  LONG old = GetWindowLong(w, off);
  if (off == GWL_STYLE) {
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
      if (o->isMaximized() || o->isMinimized()) o->showNormal();
      else o->show();
      r->style |= WS_VISIBLE;
      break;
    default: o->show(); r->style |= WS_VISIBLE; break;
  }
  if (r->widget && r->widget != o) r->widget->show();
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
  if (!(flags & (SWP_NOMOVE | SWP_NOSIZE)) || g != o->geometry()) o->setGeometry(g);
  if (!(flags & SWP_NOZORDER)) {
    if (after == HWND_TOP) o->raise();
    else if (after == HWND_BOTTOM) o->lower();
    else if (WindowRec* a = rec(after)) {
      if (QWidget* ao = plat::outer(a)) {
        o->raise();
        o->stackUnder(ao);
      }
    }
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(w, SW_SHOWNOACTIVATE);
  if (flags & SWP_HIDEWINDOW) ShowWindow(w, SW_HIDE);
  if (rec(r)) plat::syncGeometry(r);
  return TRUE;
}

BOOL BringWindowToTop(HWND w) { return SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void GetClientRect(HWND w, RECT* out) {
  if (!out) return;
  WindowRec* r = rec(w);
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
  if (max > 0xFFFF) max = 0xFFFF;
  return static_cast<int>(SendMessage(w, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND w) { return static_cast<int>(SendMessage(w, WM_GETTEXTLENGTH, 0, 0)); }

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
  plat::activeWnd = w;
  if (old && rec(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(plat::handleWord(w), 0));
  if (QWidget* o = plat::outer(r)) o->activateWindow();
  SendMessage(w, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(plat::handleWord(old), 0));
  return old;
}

HWND GetActiveWindow() { return rec(plat::activeWnd); }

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

void InvalidateRect(HWND w, const RECT* rc, BOOL erase) {
  WindowRec* r = rec(w);
  if (!r || r->kind == WinKind::Control) return;
  QRect all(0, 0, r->image.width(), r->image.height());
  QRect q = rc ? plat::toQRect(*rc).normalized() & all : all;
  if (q.isEmpty()) return;
  r->update += q;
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
  QRect b = r->update.boundingRect();
  ps->rcPaint = b.isEmpty() ? RECT{} : plat::toRECT(b);
  ps->fErase = r->erase ? TRUE : FALSE;
  if (r->erase && !b.isEmpty()) {
    QColor bg = plat::background(r);
    QPainter p(&r->image);
    for (const QRect& q : r->update) p.fillRect(q, bg);
  }
  r->erase = false;
  r->update = QRegion();
  ps->hdc = plat::beginImageDC(r->image, ps->rcPaint);
  return ps->hdc;
}

void EndPaint(HWND w, const PAINTSTRUCT* ps) {
  if (!ps) return;
  plat::endImageDC(ps->hdc);
  plat::imageChanged(w, &ps->rcPaint);
}

void ScrollWindow(HWND w, int dx, int dy, const RECT* area, const RECT* clip) {
  WindowRec* r = rec(w);
  if (!r || (dx == 0 && dy == 0)) return;
  QRect all(0, 0, r->image.width(), r->image.height());
  QRect src = area ? plat::toQRect(*area) & all : all;
  QRect lim = clip ? plat::toQRect(*clip) & all : all;
  QImage copy = r->image.copy(src);
  {
    QPainter p(&r->image);
    p.setClipRect(lim);
    p.drawImage(src.topLeft() + QPoint(dx, dy), copy);
  }
  QRegion moved = QRegion(src.translated(dx, dy)) & lim;
  QRegion freed = (QRegion(src) & lim) - moved;
  r->update = (r->update.translated(dx, dy) & lim) + freed + (r->update - QRegion(src));
  r->erase = true;
  if (r->widget) r->widget->update();
}

int SetScrollPos(HWND w, int bar, int pos, BOOL) {
  WindowRec* r = rec(w);
  if (bar == SB_CTL) bar = 0;
  if (!r || bar < 0 || bar > 1) return 0;
  int old = r->scroll[bar].pos;
  r->scroll[bar].pos = std::clamp(pos, r->scroll[bar].min, std::max(r->scroll[bar].min, r->scroll[bar].max));
  if (r->bars[bar]) r->bars[bar]->setSliderPosition(r->scroll[bar].pos);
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
    r->scroll[b].pos = std::clamp(r->scroll[b].pos, min, std::max(min, max));
    r->scroll[b].shown = max > min;
    if (r->bars[b]) {
      r->bars[b]->setRange(min, max);
      r->bars[b]->setPageStep(std::max(1, (max - min) / 10));
      if (r->kind != WinKind::Control) r->bars[b]->setVisible(max > min);
    }
  }
  plat::syncGeometry(r);
}

void GetScrollRange(HWND w, int bar, int* min, int* max) {
  WindowRec* r = rec(w);
  if (bar == SB_CTL) bar = 0;
  bool ok = r && bar >= 0 && bar <= 1;
  if (min) *min = ok ? r->scroll[bar].min : 0;
  if (max) *max = ok ? r->scroll[bar].max : 0;
}

void ShowScrollBar(HWND w, int bar, BOOL show) {
  WindowRec* r = rec(w);
  if (!r) return;
  for (int b = 0; b < 2; ++b) {
    if (bar != b && bar != SB_BOTH) continue;
    r->scroll[b].shown = show != 0;
    if (r->bars[b]) r->bars[b]->setVisible(show != 0);
  }
  plat::syncGeometry(r);
}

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

HICON LoadIcon(HINSTANCE, const char* name) {
  static std::map<std::string, std::unique_ptr<IconRec>> cache;
  std::string n = name ? name : "";
  auto& i = cache[n];
  if (!i) i = std::make_unique<IconRec>(IconRec{n});
  return i.get();
}

HICON LoadIcon(HINSTANCE inst, UINT id) { return LoadIcon(inst, ("#" + std::to_string(id)).c_str()); }

BOOL DestroyIcon(HICON) { return TRUE; }  // icons are shared and live as long as the program

int GetSystemMetrics(int index) {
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
  int n = std::min<int>(static_cast<int>(p.size()), size - 1);
  std::memcpy(buf, p.data(), static_cast<std::size_t>(n));
  buf[n] = 0;
  return n;
}

BOOL MessageBeep(UINT) {
  if (qApp) QApplication::beep();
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
  return down ? -128 : 0;
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, void*) {
  if (kind != WH_KEYBOARD || !proc) return nullptr;
  plat::ensureFocusTracking();
  auto* h = new HookRec{proc};
  plat::hooks().insert(plat::hooks().begin(), h);
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& v = plat::hooks();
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
  if (hook && it != v.end()) ++it;
  return it == v.end() ? 0 : (*it)->proc(code, key, data);
}
