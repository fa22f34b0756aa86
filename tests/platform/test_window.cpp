// Windows headless: Qt input arrives as packed messages, paint passes fill the backing image, timers follow the test clock, MDI children and menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>
#include <vector>

#include "platform/accel.h"
#include "platform/gdi.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/windowimpl.h"

namespace {

// One message exactly as a window procedure got it. The parameters stay packed, so each test does
// its own unpacking with LOWORD and HIWORD and checks the packing too.
struct Seen {
  HWND w;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// Filled by childProc and frameProc in call order, which lets a test compare whole sequences.
// Creating and activating windows is recorded as well, so tests pump and clear it just before the
// step they measure.
std::vector<Seen> seen;
RECT lastPaint;
// Global, so it outlives the fixture: a test that turns it on has to turn it off again, or later
// tests would paint red too.
bool paintRed = false;
// Set while the frame handles WM_CREATE, so it is valid as soon as CreateWindow returns the frame.
// Each new frame replaces it.
HWND client = nullptr;

// Decides what childProc records. A message left out here is still handled but never shows up in
// of(), so a test that counts a new message has to add it here first.
bool input(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN || m == WM_MOUSEMOVE || m == WM_KEYDOWN ||
         m == WM_CHAR || m == WM_KEYUP || m == WM_TIMER || m == WM_LBUTTONDBLCLK || m == WM_PAINT || m == WM_SIZE ||
         m == WM_MDIACTIVATE || m == WM_COMMAND || m == WM_USER + 5 || m == WM_USER + 6;
}

// Records before it handles, so an outer message stands in the list ahead of any message sent from
// inside its handling.
LRESULT childProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (input(msg)) seen.push_back({w, msg, wp, lp});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    // Copied out because ps is gone when the handler returns, while the test looks at the area
    // afterwards.
    lastPaint = ps.rcPaint;
    if (paintRed) {
      // Painting is clipped to the paint area: filling everything changes only that.
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      // Far larger than the 800 by 600 frame, so the only thing that can limit the fill is the
      // clip of the paint context.
      RECT all{0, 0, 2000, 2000};
      FillRect(dc, &all, red);
      DeleteObject(red);
    }
    EndPaint(w, &ps);
    return 0;
  }
  if (msg == WM_USER + 5) {
    // Nested sends run at once, inside this one.
    SendMessage(w, WM_USER + 6, 1, 0);
    // An unusual value, so that a test can tell that the result came from here and not from
    // default handling.
    return 55;
  }
  return DefMDIChildProc(w, msg, wp, lp);
}

// Makes the MDI client during creation and hands it to DefFrameProc with every later message.
// WM_COMMAND is recorded and still passed on, because the default handling is what turns a
// window-list id such as 1000 into an activation.
LRESULT frameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) {
    CLIENTCREATESTRUCT ccs;
    // The first popup of the frame's menu receives the list of children. With ids starting at
    // 1000, the first child is command 1000 and the second 1001.
    ccs.hWindowMenu = GetSubMenu(GetMenu(w), 0);
    ccs.idFirstChild = 1000;
    client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, w, childId(1), nullptr, &ccs);
    return 0;
  }
  if (msg == WM_COMMAND) seen.push_back({w, msg, wp, lp});
  return DefFrameProc(w, client, msg, wp, lp);
}

// Gives each test a fresh shown frame with a menu and an MDI client, an empty queue and an empty
// record. Children are made by the tests themselves through newChild.
class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs once per test, but the window classes stay registered for the whole process, so
    // they are registered only the first time.
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = frameProc;
      wc.lpszClassName = "TestFrame";
      RegisterClass(&wc);
      WNDCLASS cc;
      // Without this style a second quick press is reported as another WM_LBUTTONDOWN instead of
      // WM_LBUTTONDBLCLK.
      cc.style = CS_DBLCLKS;
      cc.lpfnWndProc = childProc;
      // Room for two 16-bit window words, at offsets 0 and 2.
      cc.cbWndExtra = 4;
      cc.lpszClassName = "TestChild";
      RegisterClass(&cc);
      registered = true;
    }
    menu = CreateMenu();
    HMENU win = CreatePopupMenu();
    // The one fixed item of the window list. The item counts in the MDI test start from it: 1 with
    // no children, 4 with two children and a separator.
    AppendMenu(win, MF_STRING, 501u, "&Tile");
    AppendMenu(menu, MF_POPUP, win, "&Window");
    frame = CreateWindow("TestFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, menu, nullptr, nullptr);
    ShowWindow(frame, SW_SHOW);
    plat::pumpMessages();
    seen.clear();
  }
  // The queue is drained after the frame is destroyed, so that no leftover message reaches the
  // next test. Clearing comes last because pumping can record more.
  void TearDown() override {
    DestroyWindow(frame);
    plat::pumpMessages();
    seen.clear();
  }
  // Goes through the client's WM_MDICREATE, as a program would, and reads the window handle from
  // the message result. The messages this causes are recorded, hence the pump and clear that
  // usually follow.
  HWND newChild(const char* title) {
    MDICREATESTRUCT mc;
    mc.szClass = "TestChild";
    mc.szTitle = title;
    mc.style = WS_VSCROLL | WS_HSCROLL;
    return reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
  }
  // Returns copies in arrival order. A result kept in a variable does not grow, so a test calls
  // this again after further messages.
  std::vector<Seen> of(UINT msg) {
    std::vector<Seen> v;
    for (auto& s : seen)
      if (s.msg == msg) v.push_back(s);
    return v;
  }
  HWND frame = nullptr;
  HMENU menu = nullptr;
};

// Delivers a Qt event straight to the window's widget. `b` is the button that changed and `held`
// the buttons down after the event, so a left release passes LeftButton with NoButton held.
// Callers pump afterwards to let the messages reach the window procedure.
void mouse(HWND w, QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
  QWidget* wd = plat::rec(w)->widget;
  QMouseEvent e(type, QPointF(at), QPointF(wd->mapToGlobal(at)), b, held, mods);
  QApplication::sendEvent(wd, &e);
}

TEST_F(Windows, MouseInputArrivesPackedWithKeyFlags) {
  HWND c = newChild("A");
  ASSERT_TRUE(c);
  plat::pumpMessages();
  seen.clear();
  mouse(c, QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  mouse(c, QEvent::MouseButtonRelease, {31, 41}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  mouse(c, QEvent::MouseButtonPress, {5, 6}, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  plat::pumpMessages();
  auto downs = of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].w, c);
  // Built from the held buttons and the modifiers: MK_LBUTTON is 1 and MK_SHIFT is 4, so the value
  // is 5. At the release below no button is held any more and only the Control flag is left.
  EXPECT_EQ(downs[0].wp, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(LOWORD(downs[0].lp), 30);
  EXPECT_EQ(HIWORD(downs[0].lp), 40);
  auto ups = of(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].wp, MK_CONTROL);
  EXPECT_EQ(LOWORD(ups[0].lp), 31);
  ASSERT_EQ(of(WM_RBUTTONDOWN).size(), 1u);
  EXPECT_EQ(of(WM_RBUTTONDOWN)[0].wp, MK_RBUTTON);
}

TEST_F(Windows, CapturedMovesOutsideCarryNegativeSixteenBitCoordinates) {
  HWND c = newChild("A");
  plat::pumpMessages();
  SetCapture(c);
  seen.clear();
  // A move reported to the frame's client lands on the captured child in its own coordinates.
  QWidget* cw = plat::rec(c)->widget;
  // A point 7 left of and 5 above the child's corner, taken to the screen and back so that both
  // positions in the event agree.
  QPoint global = cw->mapToGlobal(QPoint(-7, -5));
  QMouseEvent e(QEvent::MouseMove, QPointF(cw->mapFromGlobal(global)), QPointF(global), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(cw, &e);
  plat::pumpMessages();
  ReleaseCapture();
  auto moves = of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // Each coordinate fills one 16-bit half: -7 travels as 0xFFF9, which LOWORD gives as 65529. The
  // signed cast brings it back to -7.
  EXPECT_EQ(static_cast<int16>(LOWORD(moves[0].lp)), -7);
  EXPECT_EQ(static_cast<int16>(HIWORD(moves[0].lp)), -5);
  EXPECT_EQ(moves[0].wp, MK_LBUTTON);
}

TEST_F(Windows, DoubleClickOfADoubleClickClass) {
  HWND c = newChild("A");
  plat::pumpMessages();
  seen.clear();
  // Qt reports a double click as press, release, double click, release. The test sends the same
  // four events and expects one message for each, in that order.
  mouse(c, QEvent::MouseButtonPress, {9, 9}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  mouse(c, QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  mouse(c, QEvent::MouseButtonDblClick, {9, 9}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  mouse(c, QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  plat::pumpMessages();
  std::vector<UINT> order;
  // Moves are left out, since only the order of the button messages matters here.
  for (auto& s : seen)
    if (s.msg != WM_MOUSEMOVE) order.push_back(s.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(Windows, KeysArriveAsVirtualKeysAndCharacters) {
  HWND c = newChild("A");
  plat::pumpMessages();
  seen.clear();
  QWidget* cw = plat::rec(c)->widget;
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(cw, &a);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  QApplication::sendEvent(cw, &esc);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(cw, &up);
  plat::pumpMessages();
  auto downs = of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 3u);
  // The virtual key is the capital letter whatever the typed text is; the small 'a' arrives
  // separately as WM_CHAR.
  EXPECT_EQ(downs[0].wp, 'A');
  EXPECT_EQ(downs[1].wp, VK_ESCAPE);
  EXPECT_EQ(downs[2].wp, VK_UP);
  auto chars = of(WM_CHAR);
  // The arrow key carries no text, so three key presses give only two characters.
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wp, 'a');
  EXPECT_EQ(chars[1].wp, 27);
}

TEST_F(Windows, AcceleratorTurnsKeyIntoCommand) {
  HWND c = newChild("A");
  plat::pumpMessages();
  seen.clear();
  HACCEL acc = LoadAccelerators(nullptr, "VandoAccel");
  ASSERT_TRUE(acc);
  QWidget* cw = plat::rec(c)->widget;
  // The cases pair one key with and without a modifier: F5 alone is 415 but with Shift 502, and Z
  // is a command only with Control. This shows that modifiers have to match exactly.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int cmd;   // 0: no accelerator
  } cases[] = {{Qt::Key_F2, Qt::NoModifier, 660}, {Qt::Key_F5, Qt::ShiftModifier, 502},
               {Qt::Key_F5, Qt::NoModifier, 415}, {Qt::Key_Z, Qt::ControlModifier, 655},
               {Qt::Key_Z, Qt::NoModifier, 0}};
  for (const Case& k : cases) {
    seen.clear();
    QKeyEvent e(QEvent::KeyPress, k.key, k.mods);
    QApplication::sendEvent(cw, &e);
    MSG m;
    // Takes the key message off the queue without dispatching it, as a message loop does before it
    // offers the message to TranslateAccelerator.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    int done = TranslateAccelerator(frame, acc, &m);
    EXPECT_EQ(done != 0, k.cmd != 0) << k.cmd;
    if (k.cmd) {
      ASSERT_EQ(of(WM_COMMAND).size(), 1u);
      EXPECT_EQ(of(WM_COMMAND)[0].wp, k.cmd);
      // The high word tells the origin of a command: 1 for an accelerator, 0 for a menu choice.
      EXPECT_EQ(HIWORD(of(WM_COMMAND)[0].lp), 1);
    }
    // Empties the queue, so that the next PeekMessage returns the next case's key and not a
    // remainder of this one.
    plat::pumpMessages();
  }
}

// The program's hook: F1 is swallowed, everything else passes on.
std::vector<std::pair<WPARAM, bool>> hooked;
HHOOK hook = nullptr;
// Bit 31 of the data is clear for a press and set for a release, so the stored bool is true for a
// press. F1 is recorded before the nonzero return swallows it, which lets the test see both facts.
LRESULT keyHook(int code, WPARAM key, LPARAM data) {
  if (code == HC_ACTION) hooked.push_back({key, (data & static_cast<LPARAM>(0x80000000u)) == 0});
  if (key == VK_F1) return 1;
  return CallNextHookEx(hook, code, key, data);
}

TEST_F(Windows, KeyboardHookSeesEveryKeyAndMaySwallowIt) {
  HWND c = newChild("A");
  plat::pumpMessages();
  hook = SetWindowsHookEx(WH_KEYBOARD, keyHook, nullptr, nullptr);
  hooked.clear();
  seen.clear();
  QWidget* cw = plat::rec(c)->widget;
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(cw, &f1);
  QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QApplication::sendEvent(cw, &shiftDown);
  QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(cw, &shiftUp);
  plat::pumpMessages();
  // Removed before the checks, so that a failing ASSERT cannot leave the hook installed for later
  // tests.
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(hooked, (std::vector<std::pair<WPARAM, bool>>{{VK_F1, true}, {VK_SHIFT, true}, {VK_SHIFT, false}}));
  auto downs = of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);   // F1 never reached the window
  EXPECT_EQ(downs[0].wp, VK_SHIFT);
  QKeyEvent after(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(cw, &after);
  plat::pumpMessages();
  // With the hook gone the list stays at three entries, and F1 now reaches the window as its
  // second key-down after Shift.
  EXPECT_EQ(hooked.size(), 3u);
  EXPECT_EQ(of(WM_KEYDOWN).size(), 2u);
}

// A global because the procedure in the next test has to convert to a plain function pointer, and
// a lambda that captures cannot.
HWND zoom = nullptr;

TEST_F(Windows, PositionChangingLetsAWindowStayBelowAnother) {
  HWND a = newChild("A");
  zoom = newChild("Zoom");
  HWND b = newChild("B");
  plat::pumpMessages();
  // A window brought to the top is put after the zoom window instead (as the plan windows do).
  auto proc = [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_WINDOWPOSCHANGING && w != zoom) {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      // Steps in only when the order is really about to change and the top is asked for. Plain
      // moves and sizes pass through unaltered.
      if (!(pos->flags & SWP_NOZORDER) && pos->hwndInsertAfter == HWND_TOP && IsWindow(zoom)) pos->hwndInsertAfter = zoom;
    }
    return childProc(w, msg, wp, lp);
  };
  // Swapped on these two windows alone; the zoom window keeps the class procedure.
  plat::rec(a)->proc = proc;
  plat::rec(b)->proc = proc;
  SendMessage(client, WM_MDIACTIVATE, plat::handleWord(a), 0);
  QWidget* za = plat::rec(zoom)->host;
  QWidget* wa = plat::rec(a)->host;
  const auto& kids = za->parentWidget()->children();
  EXPECT_GT(kids.indexOf(za), kids.indexOf(wa));   // later in the list is higher
  zoom = nullptr;
}

TEST_F(Windows, PaintPassDrawsIntoTheBackingImage) {
  HWND c = newChild("A");
  plat::pumpMessages();
  paintRed = true;
  QImage* img = plat::backingImage(c);
  ASSERT_TRUE(img);
  // A known background, so that any pixel painted outside the update area would show.
  img->fill(Qt::white);
  seen.clear();
  RECT r{10, 20, 30, 25};
  InvalidateRect(c, &r, FALSE);
  UpdateWindow(c);
  ASSERT_EQ(of(WM_PAINT).size(), 1u);
  EXPECT_EQ(lastPaint, r);
  // Right and bottom are exclusive: {10, 20, 30, 25} covers columns 10 to 29 and rows 20 to 24.
  // The checks take both extreme corners and one pixel just outside on either side.
  EXPECT_EQ(img->pixelColor(10, 20), QColor(Qt::red));
  EXPECT_EQ(img->pixelColor(29, 24), QColor(Qt::red));
  EXPECT_EQ(img->pixelColor(30, 24), QColor(Qt::white));
  EXPECT_EQ(img->pixelColor(9, 20), QColor(Qt::white));
  // Nothing left to paint: a second update sends nothing.
  UpdateWindow(c);
  EXPECT_EQ(of(WM_PAINT).size(), 1u);
  paintRed = false;
}

TEST_F(Windows, DrawingOutsidePaintGoesToTheBackingImage) {
  HWND c = newChild("A");
  plat::pumpMessages();
  HDC dc = GetDC(c);
  ASSERT_TRUE(dc);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{1, 2, 4, 5};
  FillRect(dc, &r, red);
  ReleaseDC(c, dc);
  DeleteObject(red);
  // The last pixel inside the rectangle, whose right 4 and bottom 5 are exclusive.
  EXPECT_EQ(plat::backingImage(c)->pixelColor(3, 4), QColor(Qt::red));
}

TEST_F(Windows, ScrollWindowMovesPixelsAndInvalidatesTheStrip) {
  HWND c = newChild("A");
  plat::pumpMessages();
  QImage* img = plat::backingImage(c);
  img->fill(Qt::white);
  img->setPixelColor(50, 50, Qt::blue);
  // Clears whatever was still waiting to be painted, so that the update rectangle read below comes
  // from the scroll alone.
  ValidateRect(c, nullptr);
  ScrollWindow(c, 0, 10, nullptr, nullptr);
  EXPECT_EQ(img->pixelColor(50, 60), QColor(Qt::blue));
  RECT u;
  ASSERT_TRUE(GetUpdateRect(c, &u, FALSE));
  RECT cr;
  GetClientRect(c, &cr);
  // Moving the content down by 10 uncovers the top 10 rows over the full client width.
  EXPECT_EQ(u, (RECT{0, 0, cr.right, 10}));
}

TEST_F(Windows, TimerFiresWhenTheTestClockPassesItsInterval) {
  plat::ManualClock clock(1000);
  HWND c = newChild("A");
  plat::pumpMessages();
  seen.clear();
  // Set at tick 1000 and due at 1500: 499 ms later nothing may fire, and one more millisecond
  // brings the first message.
  ASSERT_EQ(SetTimer(c, 7, 500, nullptr), 7u);
  clock.advance(499);
  plat::pumpMessages();
  EXPECT_TRUE(of(WM_TIMER).empty());
  clock.advance(1);
  plat::pumpMessages();
  ASSERT_EQ(of(WM_TIMER).size(), 1u);
  EXPECT_EQ(of(WM_TIMER)[0].wp, 7);
  EXPECT_EQ(GetTickCount(), 1500u);
  // Three intervals pass while the program is busy: one WM_TIMER waits, not three.
  clock.advance(1500);
  plat::pumpMessages();
  // The total so far: one from the first interval and a single one for the three that passed
  // together.
  EXPECT_EQ(of(WM_TIMER).size(), 2u);
  KillTimer(c, 7);
  clock.advance(5000);
  plat::pumpMessages();
  EXPECT_EQ(of(WM_TIMER).size(), 2u);
}

TEST_F(Windows, SendCallsAtOncePostWaitsForTheLoop) {
  HWND c = newChild("A");
  plat::pumpMessages();
  seen.clear();
  PostMessage(c, WM_USER + 6, 2, 0);
  EXPECT_TRUE(of(WM_USER + 6).empty());
  // The post above is still queued when this send runs. The nested message with 1 is therefore
  // recorded first, and the earlier posted one with 2 only after the pump.
  EXPECT_EQ(SendMessage(c, WM_USER + 5, 0, 0), 55);
  ASSERT_EQ(of(WM_USER + 6).size(), 1u);
  EXPECT_EQ(of(WM_USER + 6)[0].wp, 1);
  plat::pumpMessages();
  ASSERT_EQ(of(WM_USER + 6).size(), 2u);
  EXPECT_EQ(of(WM_USER + 6)[1].wp, 2);
}

TEST_F(Windows, MdiActivationWindowListAndDestroy) {
  HWND a = newChild("HOUSE.PL1: Plan");
  HWND b = newChild("HOUSE.PL1: Plan2");
  plat::pumpMessages();
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), b);
  HMENU win = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(win), 4);   // Tile, separator, two windows
  EXPECT_EQ(plat::menuText(win, 1000, MF_BYCOMMAND), "&1 HOUSE.PL1: Plan");
  EXPECT_EQ(plat::menuText(win, 1001, MF_BYCOMMAND), "&2 HOUSE.PL1: Plan2");
  EXPECT_EQ(GetMenuState(win, 1001, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  seen.clear();
  // Choosing a window from the list activates it; both sides hear of it.
  SendMessage(frame, WM_COMMAND, 1000, 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), a);
  auto acts = of(WM_MDIACTIVATE);
  // The window losing activation is told first, with FALSE, then the one gaining it, with TRUE.
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[0].w, b);
  EXPECT_EQ(acts[0].wp, FALSE);
  EXPECT_EQ(acts[1].w, a);
  EXPECT_EQ(acts[1].wp, TRUE);
  // Both handles travel in one parameter as 16-bit words: the activated window in the low half,
  // the deactivated one in the high half.
  EXPECT_EQ(plat::windowFromWord(LOWORD(acts[1].lp)), a);
  EXPECT_EQ(plat::windowFromWord(HIWORD(acts[1].lp)), b);
  EXPECT_EQ(GetFocus(), a);
  // Closing the active child activates the other and the list shrinks.
  SendMessage(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), b);
  EXPECT_EQ(GetMenuItemCount(win), 3);
  // The list is numbered afresh when a child goes: Plan2 moves from id 1001 and "&2" to id 1000
  // and "&1".
  EXPECT_EQ(plat::menuText(win, 1000, MF_BYCOMMAND), "&1 HOUSE.PL1: Plan2");
  DestroyWindow(b);
  // The separator leaves with the last window, so only Tile remains.
  EXPECT_EQ(GetMenuItemCount(win), 1);
}

TEST_F(Windows, MaximiseAndTileSkippingDisabled) {
  HWND a = newChild("A");
  HWND b = newChild("B");
  HWND z = newChild("Zoom");
  plat::pumpMessages();
  HMENU win = GetSubMenu(menu, 0);
  SendMessage(client, WM_MDIMAXIMIZE, plat::handleWord(b), 0);
  EXPECT_TRUE(IsZoomed(b));
  // The maximised child's system menu stands first on the menu bar, moving the others one on.
  EXPECT_EQ(GetSubMenu(menu, 1), win);
  EXPECT_EQ(plat::menuText(GetSubMenu(menu, 0), SC_CLOSE, MF_BYCOMMAND), "&Close\tCtrl+F4");
  SendMessage(client, WM_MDIRESTORE, plat::handleWord(b), 0);
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(GetSubMenu(menu, 0), win);
  RECT zr0;
  GetWindowRect(z, &zr0);
  // Disabled only for the duration of the tiling, so that the skip flag applies to it. Its
  // rectangle, noted just before, must come out the same.
  EnableWindow(z, FALSE);
  SendMessage(client, WM_MDITILE, MDITILE_SKIPDISABLED, 0);
  EnableWindow(z, TRUE);
  RECT ra, rb, zr;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  GetWindowRect(z, &zr);
  EXPECT_EQ(zr, zr0);
  EXPECT_NE(ra, rb);
  EXPECT_EQ(ra.top, rb.top);
  // The two enabled windows share the area side by side, with the same top and one common edge.
  EXPECT_EQ(ra.right, rb.left);
}

// Cascade brings each window forward in turn and leaves the active one in front, where the user
// sees the window that the commands go to.
TEST_F(Windows, CascadeLeavesTheActiveWindowInFront) {
  HWND a = newChild("A");
  HWND b = newChild("B");
  HWND c = newChild("C");
  plat::pumpMessages();
  // Asks Qt itself which window is on top, independently of the active window that the MDI client
  // reports. Stacking order runs from bottom to top, so the last entry is in front.
  auto front = [&]() -> HWND {
    const QList<QMdiSubWindow*> subs = plat::rec(client)->mdi->area->subWindowList(QMdiArea::StackingOrder);
    return subs.isEmpty() ? nullptr : reinterpret_cast<HWND>(subs.last()->property("plat_hwnd").value<quintptr>());
  };
  for (HWND active : {a, b, c}) {
    SendMessage(client, WM_MDIACTIVATE, plat::handleWord(active), 0);
    SendMessage(client, WM_MDICASCADE, 0, 0);
    plat::pumpMessages();
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), active);
    EXPECT_EQ(front(), active) << GetWindowWord(active, 0);
    RECT ra, others;
    GetWindowRect(active, &ra);
    for (HWND o : {a, b, c}) {
      if (o == active) continue;
      GetWindowRect(o, &others);
      // Each step of the cascade lies further right, so the front window has the largest left
      // edge.
      EXPECT_GT(ra.left, others.left) << "the window in front is the last of the cascade";
    }
  }
}

// A title-bar button acts on the first click, also just after a click on the title bar itself
// (the one that activates a window behind, or one on the active window) when the pointer reaches
// the button in a single move, as a quick hand does.
TEST_F(Windows, MaximiseButtonActsOnTheFirstClickAfterATitleBarClick) {
  HWND back = newChild("Back");
  HWND front = newChild("Front");
  plat::pumpMessages();
  // The window already active is tried first, then the one behind it, whose title-bar click also
  // has to activate it.
  for (HWND w : {front, back}) {
    auto* sub = qobject_cast<QMdiSubWindow*>(plat::rec(w)->host.data());
    ASSERT_NE(sub, nullptr);
    QWidget* top = sub->window();
    QWindow* win = top->windowHandle();
    ASSERT_NE(win, nullptr);
    // Describes the title bar to the style as the subwindow has it, so that the button's place
    // comes from the current style and no pixel position is fixed in the test.
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    opt.rect = QRect(border, border, sub->width() - 2 * border, height);
    const QPoint button =
        sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarMaxButton, sub).center();
    // A third of the way across at mid-height: on the title bar but clear of the buttons at its
    // ends.
    const QPoint label = QPoint(sub->width() / 3, border + height / 2);
    // Through the top-level window, so that Qt gives the focus and the grab as it does for a real press.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
      const QPointF p(sub->mapTo(top, at));
      QMouseEvent e(type, p, p, QPointF(top->mapToGlobal(p.toPoint())), b, held, Qt::NoModifier);
      QGuiApplication::sendEvent(win, &e);
      plat::pumpMessages();
    };
    // One move straight to the target, then press and release. Extra moves on the way would hide
    // the case this test is about.
    auto click = [&](QPoint at) {
      send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
      send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    click(label);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), w);
    // The click on the label must not maximise by itself, or the check after the button click
    // would prove nothing.
    ASSERT_FALSE(IsZoomed(w));
    click(button);
    EXPECT_TRUE(IsZoomed(w)) << (w == back ? "the window activated by its title bar" : "the active window");
    // A maximised child would cover the other one, whose title bar has to be within reach in the
    // next round.
    SendMessage(client, WM_MDIRESTORE, plat::handleWord(w), 0);
    plat::pumpMessages();
  }
}

TEST_F(Windows, WindowWordsAndText) {
  HWND c = newChild("A");
  SetWindowWord(c, 0, 7);
  SetWindowWord(c, 2, 0xBEEF);
  EXPECT_EQ(GetWindowWord(c, 0), 7);
  EXPECT_EQ(GetWindowWord(c, 2), 0xBEEF);
  // A word at offset 3 would need bytes 3 and 4, but the class has only bytes 0 to 3, so the read
  // gives 0.
  EXPECT_EQ(GetWindowWord(c, 3), 0);   // past the extra bytes
  SetWindowText(c, "HOUSE.PL1: Plan");
  char buf[8];
  // The 8-byte buffer holds 7 characters and the terminator, and the result counts the characters
  // alone.
  EXPECT_EQ(GetWindowText(c, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "HOUSE.P");
}

TEST(Menus, ChecksGreysInsertsAndStrings) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101u, "&New");
  AppendMenu(file, MF_STRING | MF_GRAYED, 102u, "&Open...");
  AppendMenu(file, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(bar, MF_POPUP, file, "&File");
  // Called on the bar, yet the item is in its popup: a search by command goes down into submenus.
  // The result is the state before the call, so the second call returns the check set by the
  // first.
  EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
  EXPECT_EQ(EnableMenuItem(bar, 102, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
  EXPECT_EQ(CheckMenuItem(bar, 999, MF_BYCOMMAND), -1);
  InsertMenu(file, 1, MF_BYPOSITION | MF_STRING, 660u, "&CAD On\tF2");
  EXPECT_EQ(GetMenuItemID(file, 1), 660u);
  char buf[32];
  // The length counts the ampersand and the tab: 7 characters before the tab, the tab itself and 2
  // for F2.
  EXPECT_EQ(GetMenuString(bar, 660, buf, sizeof buf, MF_BYCOMMAND), 10);
  EXPECT_STREQ(buf, "&CAD On\tF2");
  ModifyMenu(bar, 660, MF_BYCOMMAND | MF_STRING, 661u, "CAD &Off");
  EXPECT_EQ(GetMenuItemID(file, 1), 661u);
  // A popup removed from the bar lives on and can be put back greyed.
  EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(bar), 0);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  // A position past the end appends.
  InsertMenu(bar, 0xFFFF, MF_BYPOSITION | MF_POPUP | MF_GRAYED, file, "&CAD");
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  DestroyMenu(bar);
  // Destroying the bar also destroys the popup attached to it, so the old handle no longer names a
  // menu.
  EXPECT_EQ(GetMenuItemCount(file), -1);
}

TEST(Menus, LoadsTheStartMenu) {
  HMENU m = LoadMenu(nullptr, "VandoInit");
  ASSERT_TRUE(m);
  HMENU file = GetSubMenu(m, 0);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(plat::menuText(m, 116, MF_BYCOMMAND), "E&xit");
  EXPECT_EQ(GetMenuItemCount(file), 7);
  EXPECT_EQ(plat::menuText(m, 807, MF_BYCOMMAND), "&About");
  // This menu was never given to a window, so the test has to destroy it itself.
  DestroyMenu(m);
}

}  // namespace
