#pragma once
// The real shell started headless: the frame, its menus and the first plan window, with
// helpers that press, move and release in a plan window's own coordinates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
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

// A stroke tool that makes one wall from the press to the release, as the wall tool does.
class strokeTool : public editGen {
 public:
  explicit strokeTool(int m) { mode = static_cast<int16>(m); }
  wall* made = nullptr;
  int moves = 0;
  editGen* initEdit(HWND, int, LPARAM position) override {
    startPt = currPt = at(position);
    return this;
  }
  void execEdit(HWND, LPARAM position) override {
    currPt = at(position);
    ++moves;
  }
  void finishEdit(HWND) override {
    vector d(startPt, currPt, 0);
    const int code = angleX::closeAngle(&d, 0.0001);
    plan* p = currentPlan();
    made = FormNewWall(nullptr, startPt, currPt, code, 3.0, p ? p->snapDist : 0.0, 0, nullptr);
  }
  void dblClick(HWND) override {}
  lobject* getObject() override { return made; }
  void memCheck() override {}
  int16 which() const override { return cc::editW; }
  static location at(LPARAM position) {
    const POINT p = unpack(position);
    return static_cast<devTrans*>(conv)->toLog(location(p.x, p.y));
  }
};

// A selection tool for the wall under a point: a press away from the wall refuses it.
class wallPickTool : public editGen {
 public:
  wallPickTool(wall* w, int m) : picked(w) { mode = static_cast<int16>(m); }
  wall* picked;
  editGen* initEdit(HWND, int, LPARAM position) override {
    location p = strokeTool::at(position);
    plan* pl = currentPlan();
    return pl && pl->findWall(p, bFalse) == picked ? this : nullptr;
  }
  void execEdit(HWND, LPARAM) override {}
  void finishEdit(HWND) override {}
  void dblClick(HWND) override { ++dialogs; }
  lobject* getObject() override { return picked; }
  void memCheck() override {}
  int16 which() const override { return cc::editWall; }
  static int dialogs;
};
inline int wallPickTool::dialogs = 0;

struct shellFixture : ::testing::Test {
  HWND frame = nullptr;
  plat::ScriptedMessageBoxes boxes;

  void SetUp() override {
    shellTools::wallTool = [](int m) -> editGen* { return cHeapNew(new strokeTool(m), 9001); };
    shellTools::findByKind[cc::editWall - shellTools::kFirstKind] = [](location& p, int m) -> editGen* {
      plan* pl = currentPlan();
      wall* w = pl ? pl->findWall(p, bFalse) : nullptr;
      return w ? cHeapNew(new wallPickTool(w, m), 9002) : nullptr;
    };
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
    shellTools::wallTool = nullptr;
    for (auto& f : shellTools::findByKind) f = nullptr;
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
