#pragma once
// The real shell started headless: the frame, its menus and the first plan window, with
// helpers that press, move and release in a plan window's own coordinates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <iterator>
#include <string>

#include "CADN/editgen.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/vector.h"
#include "geometry/anglex.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "platform/windowimpl.h"
#include "shell/commands.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/mouseroad.h"
#include "shell/windarray.h"

struct shellFixture : ::testing::Test {
  HWND frame = nullptr;
  plat::ScriptedMessageBoxes boxes;

  editGen* (*savedWallTool)(int) = shellTools::wallTool;
  editGen* (*savedFinders[shellTools::kKinds])(location&, int) = {};

  void SetUp() override {
    std::copy(std::begin(shellTools::findByKind), std::end(shellTools::findByKind), std::begin(savedFinders));
    start();
  }
  void start() {
    ASSERT_TRUE(frameSetup::registerClasses(plat::programInstance()));
    frame = frameSetup::start(plat::programInstance(), "", SW_SHOW);
    ASSERT_TRUE(frame);
    plat::pumpMessages();
  }
  void TearDown() override {
    if (frame && IsWindow(frame)) {
      for (int i = 0; i < kWindowSlots; ++i)
        if (plan* p = planOf(i)) p->changeCount = 0;
      SendMessage(frame, WM_CLOSE, 0, 0);
    }
    plat::pumpMessages();
    plat::clearQuit();
    shellTools::wallTool = savedWallTool;
    std::copy(std::begin(savedFinders), std::end(savedFinders), std::begin(shellTools::findByKind));
    cState = 360;
  }
  static plan* planOf(int slot) {
    const windArray& s = wA[slot];
    return s.hWnd && s.mPlan && s.mPlan->which() == cc::plan ? static_cast<plan*>(s.mPlan) : nullptr;
  }
  static std::string title(HWND w) {
    char buf[128] = "";
    GetWindowText(w, buf, sizeof buf);
    return buf;
  }
  HWND activeChild() const { return reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0)); }
  // Makes window slot s the active and the current window, as a click on its title bar does.
  static void activateSlot(int s) {
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[s].hWnd), 0);
    plat::pumpMessages();
    makeSlotCurrent(&wA[s]);
  }
  // A 6-inch wall from (x1, y1) to (x2, y2) in the plan of the first window, made active first.
  static wall* planWall(double x1, double y1, double x2, double y2) {
    activateSlot(0);
    const location a(x1, y1), b(x2, y2);
    vector d(a, b, 0);
    return FormNewWall(nullptr, a, b, angleX::closeAngle(&d, 0.0001), 3.0, planOf(0)->snapDist, 0, nullptr);
  }
  void command(int id) {
    SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(id), 0);
    plat::pumpMessages();
  }
  // The device point of a plan point in window slot s.
  static POINT dev(int s, double x, double y) {
    const location d = static_cast<devTrans*>(wA[s].conv)->toDev(location(x, y));
    return POINT{static_cast<int>(d.x), static_cast<int>(d.y)};
  }
  static void press(HWND w, POINT p, WPARAM keys = MK_LBUTTON) { SendMessage(w, WM_LBUTTONDOWN, keys, MAKELPARAM(p.x, p.y)); }
  static void move(HWND w, POINT p) { SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  static void release(HWND w, POINT p) { SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  // A stroke in plan inches, through the window's own view.
  void stroke(int s, double x0, double y0, double x1, double y1) {
    HWND w = wA[s].hWnd;
    press(w, dev(s, x0, y0));
    move(w, dev(s, (x0 + x1) / 2, (y0 + y1) / 2));
    move(w, dev(s, x1, y1));
    release(w, dev(s, x1, y1));
    plat::pumpMessages();
  }
  // How many of 19 points along a wall's reference line have a dark pixel near them in the
  // window's image: the faces of a wall lie either side of the line, a few pixels off it.
  static int darkPixelsAlong(HWND w, POINT a, POINT b) {
    plat::pumpMessages();
    QImage* img = plat::backingImage(w);
    if (!img) return -1;
    int dark = 0;
    for (int i = 1; i < 20; ++i) {
      const int x = a.x + (b.x - a.x) * i / 20, y = a.y + (b.y - a.y) * i / 20;
      bool found = false;
      for (int dy = -5; dy <= 5 && !found; ++dy)
        for (int dx = -5; dx <= 5 && !found; ++dx)
          if (img->valid(x + dx, y + dy) && qGray(img->pixel(x + dx, y + dy)) < 128) found = true;
      dark += found;
    }
    return dark;
  }
  // A real press through Qt, as a user's click arrives.
  static void qtClick(HWND w, POINT at) {
    QWidget* wd = plat::rec(w)->widget;
    const QPoint p(at.x, at.y);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), QPointF(wd->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(wd, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), QPointF(wd->mapToGlobal(p)), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(wd, &up);
    plat::pumpMessages();
  }
  static int walls(int s) { return planOf(s) ? planOf(s)->wallList.numNodes() : -1; }
  static int rooms(int s, bool inner) {
    plan* p = planOf(s);
    if (!p) return -1;
    p->updateRooms(0);
    int n = 0;
    alistScan rs(p->roomList);
    while (lobject* o = rs.next())
      if ((static_cast<room*>(o)->area > 0) == inner) ++n;
    return n;
  }
};
