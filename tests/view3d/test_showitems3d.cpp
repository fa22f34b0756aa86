// Show Items in a 3D window: what the user switches off there leaves the window's next paint.
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/windarray.h"
#include "view3d/plan3d.h"
#include "view3d/scenedraw.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"

namespace {

struct ShowItems3D : shellFixture {
  plan* p = nullptr;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
    // The four walls run end to end and return to (0, 0), enclosing a 240 by 180 room whose floor
    // and ceiling the test counts.
    planWall(0, 0, 240, 0);
    planWall(240, 0, 240, 180);
    planWall(240, 180, 0, 180);
    planWall(0, 180, 0, 0);
    activateSlot(0);
    p->updateRooms(1);
  }
  // Returns the slot of the active child window of kind 3 after command 418, or -1 if there is
  // none. Slot 0 holds the plan and is not searched.
  int overview() {
    activateSlot(0);
    command(418);
    plat::pumpMessages();
    for (int i = kWindowSlots - 1; i > 0; --i)
      if (wA[i].hWnd && wA[i].kind == 3 && activeChild() == wA[i].hWnd) return i;
    return -1;
  }
  // Calls the paint routine directly, so the display list can be read as soon as this returns.
  void paint(int slot) {
    InvalidateRect(wA[slot].hWnd, nullptr, TRUE);
    makeSlotCurrent(&wA[slot]);
    DoElevPaint(wA[slot].hWnd);
  }
  // Floor and ceiling faces of the shared model that the window's last paint loaded.
  int floorsShown(int slot) {
    auto* scene = dynamic_cast<viewScene*>(wA[slot].mPlan);
    // -1 keeps a slot without a scene model distinct from 0, a scene that shows no floor or
    // ceiling.
    if (!scene || !scene->sceneModel) return -1;
    int n = 0;
    surfScan scan(*scene->sceneModel);
    while (surface* s = scan.next())
      if (s->partCode >= 60 && s->partCode <= 63 && scene->displayList.position(s) >= 0) ++n;
    return n;
  }
};

TEST_F(ShowItems3D, FloorAndCeilingSwitchedOffInAnOverviewLeaveItsPaint) {
  const int slot = overview();
  ASSERT_GT(slot, 0);
  paint(slot);
  ASSERT_GT(floorsShown(slot), 0) << "the overview shows the room's floor to begin with";

  plat::ScriptedDialogs dialogs;
  // The script must be queued before command 406 brings up the dialog that consumes it.
  dialogs.expect("ShowItem3D", plat::DialogScript().click(115).click(IDOK));
  activateSlot(slot);
  command(406);
  plat::pumpMessages();
  EXPECT_EQ(wA[slot].displayed & 0x4000u, 0u);
  paint(slot);
  EXPECT_EQ(floorsShown(slot), 0);

  // The same click on 115 now turns the item back on, since it toggles the state left by the first
  // dialog.
  dialogs.expect("ShowItem3D", plat::DialogScript().click(115).click(IDOK));
  activateSlot(slot);
  command(406);
  plat::pumpMessages();
  paint(slot);
  EXPECT_GT(floorsShown(slot), 0) << "switched on again, the floor comes back";
}

}  // namespace
