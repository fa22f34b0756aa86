// Color Off and Remove 3D in the 3D windows of a one-room plan: Color Off turns a shaded
// window plain and a plain one shaded, with the menu saying which comes next (also on a window
// that opened in colour); Remove 3D closes
// the overview and camera windows and ends the shared model, leaving the plan window current.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "geometry/anglex.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/menu.h"
#include "platform/windowimpl.h"
#include "shell/toolbar.h"
#include "shell/windarray.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "modelcheck.h"

namespace {

struct ColourOff : shellFixture {
  plan* p = nullptr;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
    p->fileName = "/plans/HOUSE.PL1";
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    planCurrent();
    p->updateRooms(1);
  }
  void planCurrent() {
    activateSlot(0);
  }
  void stroke(double x1, double y1, double x2, double y2) {
    planWall(x1, y1, x2, y2);
  }
  // Opens an overview from the plan window; its slot.
  int overview() {
    planCurrent();
    command(418);
    plat::pumpMessages();
    for (int i = kWindowSlots - 1; i > 0; --i)
      if (wA[i].hWnd && wA[i].kind == 3 && activeChild() == wA[i].hWnd) return i;
    return -1;
  }
  void current(int slot) {
    activateSlot(slot);
  }
  viewScene* sceneIn(int slot) const { return dynamic_cast<viewScene*>(wA[slot].mPlan); }
  int windows3D() const {
    int n = 0;
    for (int i = 0; i < kWindowSlots; ++i) n += wA[i].hWnd && wA[i].kind == 3 ? 1 : 0;
    return n;
  }
  // The text of a 3D menu item as the user sees it when opening the menu.
  std::string shownIn3DMenu(int id) {
    QMenuBar* bar = plat::frameHost(cG->hwndFrame)->menuBar();
    for (QAction* top : bar->actions()) {
      QMenu* m = top->menu();
      if (!m || top->text() != "&3D") continue;
      emit m->aboutToShow();
      const QString want = QString::fromStdString(plat::menuText(cG->hMainMenu, static_cast<UINT>(id), MF_BYCOMMAND));
      for (QAction* a : m->actions())
        if (!a->isSeparator() && a->text() == want) return a->text().toStdString();
      return "(item " + std::to_string(id) + " not shown: " + want.toStdString() + ")";
    }
    return "(no 3D menu)";
  }
  std::string menuText(int id) {
    char buf[64] = {};
    GetMenuString(GetMenu(cG->hwndFrame), static_cast<UINT>(id), buf, sizeof buf, MF_BYCOMMAND);
    return buf;
  }
  // Shaded surfaces carry a palette colour; an unshaded model leaves them at 255.
  static int colouredSurfaces(plan3D& m) {
    int n = 0;
    surfScan scan(m);
    while (surface* s = scan.next()) n += s->colorByte != 255 ? 1 : 0;
    return n;
  }
};

TEST_F(ColourOff, ColorOffTogglesTheWindowBetweenPlainAndShaded) {
  const int slot = overview();
  ASSERT_GT(slot, 0);
  viewScene* s = sceneIn(slot);
  ASSERT_NE(s, nullptr);
  current(slot);
  const int16 before = s->shaded;
  for (int round = 0; round < 3; ++round) {
    command(427);
    plat::pumpMessages();
    const bool nowShaded = round % 2 == 0 ? before == 0 : before != 0;
    EXPECT_EQ(s->shaded != 0, nowShaded) << "round " << round;
    EXPECT_EQ(menuText(427), nowShaded ? "&Color Off" : "&Color On") << "round " << round;
    if (nowShaded) {
      ASSERT_NE(s->sceneModel, nullptr);
      EXPECT_EQ(s->sceneModel->shadedFlag, 1);
      EXPECT_GT(colouredSurfaces(*s->sceneModel), 0) << "turning colour on shades the model";
    }
    EXPECT_EQ(modelCheck::check(*p->model3D), "");
  }
}

TEST_F(ColourOff, ColorOffInThePlanWindowLeavesEveryThreeDWindowAlone) {
  const int slot = overview();
  ASSERT_GT(slot, 0);
  const int16 before = sceneIn(slot)->shaded;
  planCurrent();
  command(427);
  plat::pumpMessages();
  EXPECT_EQ(sceneIn(slot)->shaded, before);
}

TEST_F(ColourOff, RemoveThreeDFromAThreeDWindowClosesTheSharedViewsAndEndsTheModel) {
  const int a = overview();
  const int b = overview();
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_NE(p->model3D, nullptr);
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
  current(b);
  command(421);
  plat::pumpMessages();
  EXPECT_EQ(windows3D(), 0);
  EXPECT_EQ(p->model3D, nullptr);
  EXPECT_EQ(wA[a].mPlan, nullptr);
  EXPECT_EQ(wA[b].mPlan, nullptr);
  EXPECT_NE(wA[0].hWnd, nullptr) << "the plan window stays";
  EXPECT_EQ(cPlan, wA[0].mPlan) << "the plan window becomes current";

  // A new overview builds a fresh model that checks clean.
  ASSERT_GT(overview(), 0);
  ASSERT_NE(p->model3D, nullptr);
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(ColourOff, RemoveThreeDFromThePlanWindowAndWithNoModelIsHarmless) {
  ASSERT_GT(overview(), 0);
  planCurrent();
  command(421);
  plat::pumpMessages();
  EXPECT_EQ(windows3D(), 0);
  EXPECT_EQ(p->model3D, nullptr);
  command(421);
  plat::pumpMessages();
  EXPECT_EQ(p->model3D, nullptr);
  EXPECT_NE(wA[0].hWnd, nullptr);
}


// The plan's 3D preferences may open a window in colour; the menu then offers to turn it off.
TEST_F(ColourOff, TheMenuOffersWhatColorOffWillDoInAWindowJustOpened) {
  struct Case {
    const char* what;
    uint16 colourBits;
  } cases[] = {{"overview in colour", 0x1000}, {"plain overview", 0}, {"camera in colour", 0x0800}, {"plain camera", 0}};
  for (const Case& c : cases) {
    planCurrent();
    p->planFlags = static_cast<uint16>((p->planFlags & ~0x1C00) | c.colourBits);
    int slot = -1;
    if (std::string(c.what).find("camera") != std::string::npos) {
      ASSERT_EQ(p->perspectProc(pvector(location(60, 40), location(160, 140), 0)), 1) << c.what;
      plat::pumpMessages();
      slot = elevWindNo;
    } else {
      slot = overview();
    }
    ASSERT_GT(slot, 0) << c.what;
    ASSERT_EQ(sceneIn(slot)->shaded != 0, c.colourBits != 0) << c.what;
    EXPECT_EQ(shownIn3DMenu(427), c.colourBits ? "&Color Off" : "&Color On") << c.what;
    command(427);
    EXPECT_EQ(shownIn3DMenu(427), c.colourBits ? "&Color On" : "&Color Off") << c.what << ", toggled";
    command(427);
    EXPECT_EQ(shownIn3DMenu(427), c.colourBits ? "&Color Off" : "&Color On") << c.what << ", toggled back";
  }
}

}  // namespace
