#pragma once
// Inside the window layer: the record behind each HWND and the Qt widgets that carry it.
// Only files of src/platform include this header.
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

class QScrollBar;
class QMdiArea;
class QMainWindow;

namespace plat {

enum class WinKind { Plain, Frame, MdiClient, MdiChild, Dialog, Control };

struct ScrollInfo {
  int min = 0, max = 100, pos = 0;
  bool shown = false;
};

struct DialogRec;
struct ControlRec;
struct MdiClientRec;

}  // namespace plat

struct WindowRec {
  WORD handle = 0;
  std::string cls;
  WNDPROC proc = nullptr;
  UINT classStyle = 0;
  DWORD style = 0;
  HCURSOR classCursor = nullptr;
  HBRUSH background = nullptr;
  std::vector<BYTE> extra;
  WindowRec* parent = nullptr;
  std::vector<WindowRec*> children;
  int id = 0;
  HMENU menu = nullptr;
  HMENU sysMenu = nullptr;   // the system menu, once GetSystemMenu asked for it (owned)
  std::string text;
  plat::WinKind kind = plat::WinKind::Plain;
  QPointer<QWidget> widget;  // the client area
  QPointer<QWidget> host;    // what is moved and shown: the widget itself, a frame or an MDI sub-window
  QImage image;              // backing image of the client area
  QRegion update;
  bool erase = false;
  plat::ScrollInfo scroll[2];
  QScrollBar* bars[2] = {nullptr, nullptr};
  plat::DialogRec* dialog = nullptr;    // set on dialog windows
  plat::ControlRec* control = nullptr;  // set on built-in controls
  plat::MdiClientRec* mdi = nullptr;    // set on the MDI client
  bool destroyed = false;
  bool enabled = true;
  int sentW = -1, sentH = -1;              // the client size the last WM_SIZE reported
  int sentX = -100000, sentY = -100000;    // the position the last WM_MOVE reported
};

namespace plat {

// The hook through which the drawing layer gives device contexts on images: BeginPaint passes the
// window's backing image and the paint area, owner-drawn items an image of the item.
struct ImageDCHooks {
  std::function<HDC(QImage&, const RECT& clip)> begin;
  std::function<void(HDC)> end;
};
ImageDCHooks setImageDCHooks(ImageDCHooks hooks);   // returns the previous ones
// Gives BeginPaint and GetDC the device contexts of the drawing layer (done at the first window).
void linkDrawing();
HDC beginImageDC(QImage& image, const RECT& clip);
void endImageDC(HDC dc);

// The backing image of a window's client area (null for a control or an unknown window), and the
// call that shows what was drawn into it outside painting (r null: all of it).
QImage* backingImage(HWND w);
void imageChanged(HWND w, const RECT* r);

WindowRec* rec(HWND w);               // null unless a live window
HWND createWindowRec(const char* cls, const char* title, DWORD style, int x, int y, int cx, int cy,
                     HWND parent, int id, HMENU menu, HINSTANCE inst, void* param, WinKind kind,
                     const std::function<void(WindowRec*)>& makeWidgets);
// The Qt widget children of w are placed in (the MDI client's viewport, a frame's client).
QWidget* childParentWidget(HWND w);
// Sent by the widgets: input, size and paint, with the parameters packed as the procedures expect.
void sendPaint(WindowRec* r);
void noteModifiers(Qt::KeyboardModifiers m, Qt::MouseButtons b);
WPARAM mouseKeyFlags();
WPARAM virtualKey(int qtKey);
// The focus moved in Qt to a widget of window w (null: out of our windows).
void qtFocusMoved(HWND w);
// A scroll action of a Qt bar as the code of WM_HSCROLL and WM_VSCROLL; false for none.
bool scrollCode(int action, WPARAM* code);
// The client widget inside a holder with the window's two scroll bars (hidden until given a range).
QWidget* withScrollBars(WindowRec* r, QWidget* client);
// Built-in classes of the other files register their procedures here at first use.
void ensureBuiltinClasses();
void registerMdiClass();
void registerDialogClass();
void makeMdiClient(WindowRec* r, void* param);
void makeControl(WindowRec* r);
// The grid of a spreadsheet-kit control.
QWidget* makeSpreadWidget(HWND w, QWidget* parent);
void installHostFilter(QWidget* host, WindowRec* r);
void registerBuiltin(const char* name, WNDPROC proc, WinKind kind, HBRUSH background = nullptr);
WinKind builtinKind(const std::string& cls);

// The client widget of every window with a backing image.
class PlatWidget : public QWidget {
 public:
  explicit PlatWidget(WindowRec* r, QWidget* parent = nullptr);
  WindowRec* rec = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
};

// A built-in control: what kind of Qt widget carries it and its own state.
struct ControlRec {
  enum Type { Push, Check, Radio, Group, Edit, Static, List, Combo, Scroll } type = Push;
  bool autoCheck = false;
  bool ownerDraw = false;
  bool sorted = false;
  int check = 0;
  bool quiet = false;              // set while the program itself changes the widget
  std::vector<LPARAM> itemData;
  int itemHeight = 16;
  HFONT font = nullptr;            // given by WM_SETFONT, null for the system font
};
// A list or combo item selected as the user selects it (with the notification).
void controlUserPick(HWND control, int index);

// The MDI client's list of children and the window menu it keeps.
struct MdiClientRec {
  QMdiArea* area = nullptr;
  HMENU windowMenu = nullptr;
  int firstChild = 1000;
  std::vector<HWND> order;   // children in creation order (the window list)
  std::vector<HWND> zorder;  // most recently activated first
  HWND active = nullptr;
  bool listSeparator = false;  // the window list added a separator to the menu
  HMENU sysMenu = nullptr;     // the maximised child's system menu, first on the frame's menu bar
  HMENU sysMenuIn = nullptr;   // the menu it stands in, null when it is not shown
  bool activating = false;
  HWND activatedByQt = nullptr;  // made active by Qt in the event being handled (a press's focus)
};
// Whether the window's system menu has Close greyed: the title bar and Alt+F4 then do not close it.
bool closeGreyed(HWND w);
void mdiRefreshWindowMenu(HWND client);
void mdiChildGone(HWND client, HWND child);
// Puts the system menu of a maximised active child first on the frame's menu bar, or takes it away.
void mdiUpdateSysMenu(HWND client);

// Menus: rebuilds the Qt menu bar of a top-level window from its menu model.
void rebuildMenuBar(HWND w);
QMainWindow* frameHost(HWND w);

// Dialog windows (dialog.cpp): the record goes with its window.
void dialogDestroyed(WindowRec* r);
// Sends WM_SIZE and WM_MOVE when the client size or place changed since the last report.
void syncGeometry(WindowRec* r);
// Key state kept from the last input event, and the character a key message types.
void setKeyDown(WPARAM vk, bool down);

}  // namespace plat
