// Doors and windows placed and dragged by real mouse messages in the shell's first plan window,
// and the commands that choose their modes.
#include "items/door.h"
#include "items/nwindow.h"
#include "plan/plantools.h"
#include "shellfixture.h"

namespace {

// Walls are drawn with the mouse, so the tests start in mode 360 and find the wall again by a
// point on it.
struct OpeningToolsInShell : shellFixture {
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  wall* wallAt(double x, double y) {
    location at(x, y);
    plan* p = planOf(0);
    return p ? p->findWall(at, bFalse) : nullptr;
  }
  opening* first(wall* w) { return w && w->openList.get() ? static_cast<opening*>(w->openList.get()->item) : nullptr; }
  // A message counts if its number appears in the text or in the caption.
  bool shown(int number) {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
  // SendMessage returns only after the frame has handled the command, so cState can be checked
  // straight away.
  void command(int c) { SendMessage(cG->hwndFrame, WM_COMMAND, static_cast<WPARAM>(c), 0); }
};

TEST_F(OpeningToolsInShell, AClickInDoorModePlacesADoorAndADragSlidesIt) {
  ASSERT_NE(planOf(0), nullptr);
  stroke(0, 0, 0, 300, 0);
  wall* w = wallAt(150, 0);
  ASSERT_NE(w, nullptr);
  command(336);
  EXPECT_EQ(cState, 336);
  EXPECT_TRUE(wA[0].displayed & 0x10) << "sliding doors show doors";
  command(335);
  ASSERT_EQ(cState, 335);
  HWND h = wA[0].hWnd;
  press(h, dev(0, 100, 0));
  release(h, dev(0, 100, 0));
  plat::pumpMessages();
  opening* d = first(w);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->which(), cc::door);
  // A press lands on a whole pixel, so the position is compared with about an inch of allowance.
  EXPECT_NEAR(d->pos, 100, 1.01);
  EXPECT_EQ(d->editState, 0);
  // Selected by a click, then slid by its middle 40 inches along the wall.
  command(359);
  press(h, dev(0, 100, 0));
  release(h, dev(0, 100, 0));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), cc::editOpening);
  // The drag has to begin on the selected door, at 100. The count below shows that it moved that
  // door and did not place another.
  stroke(0, 100, 0, 140, 0);
  EXPECT_NEAR(d->pos, 140, 1.01);
  EXPECT_EQ(w->openList.numNodes(), 1);
}

TEST_F(OpeningToolsInShell, AWindowClickedAwayFromEveryWallIsRefused) {
  ASSERT_NE(planOf(0), nullptr);
  stroke(0, 0, 0, 300, 0);
  command(341);
  HWND h = wA[0].hWnd;
  // The press is 100 inches from the only wall, so there is nothing to hold the window.
  press(h, dev(0, 100, 100));
  release(h, dev(0, 100, 100));
  plat::pumpMessages();
  EXPECT_EQ(first(wallAt(150, 0)), nullptr);
  EXPECT_TRUE(shown(28026));
}

}  // namespace
