// Copy, Cut and Paste of a selected item in a plan window: the copy waits in the paste buffer,
// Paste arms it with its check shown while the mode stays, and the next click places it.
#include "items/door.h"
#include "plan/plantools.h"
#include "platform/menu.h"
#include "shellfixture.h"

namespace {

struct CopyPaste : shellFixture {
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  int doors(wall* w) { return w ? w->openList.numNodes() : 0; }
  static UINT menuState(int id) { return GetMenuState(GetMenu(cG->hwndFrame), static_cast<UINT>(id), MF_BYCOMMAND); }
  // A wall with a door placed 60 inches along it, then selected in select mode.
  wall* selectedDoor(HWND h) {
    stroke(0, 0, 0, 300, 0);
    location at(150, 0);
    wall* w = planOf(0)->findWall(at, bFalse);
    if (!w) return nullptr;
    command(335);
    click(h, 60, 0);
    command(359);
    click(h, 60, 0);
    return w;
  }
  void click(HWND h, double x, double y) {
    press(h, dev(0, x, y));
    release(h, dev(0, x, y));
    plat::pumpMessages();
  }
};

TEST_F(CopyPaste, aCopiedDoorIsPastedByAClickInSelectMode) {
  HWND h = wA[0].hWnd;
  wall* w = selectedDoor(h);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(doors(w), 1);
  ASSERT_NE(eState, nullptr);
  EXPECT_FALSE(menuState(653) & MF_GRAYED);
  command(652);
  EXPECT_EQ(cG->pasteState, -335) << "a door copy is held, not armed";
  ASSERT_NE(cG->pasteItem, nullptr);
  EXPECT_FALSE(menuState(657) & MF_GRAYED);

  if (eState) command(359);
  command(657);
  EXPECT_EQ(cG->pasteState, 335);
  EXPECT_EQ(cState, 359) << "the mode stays";
  EXPECT_TRUE(menuState(657) & MF_CHECKED);
  click(h, 200, 0);
  EXPECT_EQ(doors(w), 2) << "the click placed the copy";
  EXPECT_LT(cG->pasteState, 0) << "placed once; the copy is held again";
  EXPECT_FALSE(menuState(657) & MF_CHECKED);
  // The door tool that placed it brings its own mode with it.
  EXPECT_TRUE(menuState(cState) & MF_CHECKED);
}

TEST_F(CopyPaste, cutHoldsTheCopyAndDeletesTheItem) {
  HWND h = wA[0].hWnd;
  wall* w = selectedDoor(h);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(eState, nullptr);
  command(653);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(doors(w), 0);
  EXPECT_EQ(cG->pasteState, -335);
  EXPECT_NE(cG->pasteItem, nullptr);
}

}  // namespace
