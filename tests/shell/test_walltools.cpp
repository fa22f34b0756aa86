// The wall tools driven by real mouse messages in the shell's first plan window: strokes become walls, a click selects, a drag moves the selected wall.
#include <cmath>

#include "plan/editwall.h"
#include "plan/plantools.h"
#include "shellfixture.h"

namespace {

struct WallToolsInShell : shellFixture {
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  wall* only(int s) {
    plan* p = planOf(s);
    return p && p->wallList.get() ? static_cast<wall*>(p->wallList.get()->item) : nullptr;
  }
};

TEST_F(WallToolsInShell, AStrokeAt37DegreesBecomesAWallAt30) {
  ASSERT_NE(planOf(0), nullptr);
  const double a = 37.0 * M_PI / 180.0;
  stroke(0, 100, 100, 100 + 90 * std::cos(a), 100 + 90 * std::sin(a));
  ASSERT_EQ(walls(0), 1);
  wall* w = only(0);
  EXPECT_NEAR(w->angleDeg(), 30.0, 1e-6);
  EXPECT_NEAR(w->vGetlength(), std::round(w->vGetlength()), 1e-6);
}

TEST_F(WallToolsInShell, AClickSelectsAndADragMovesTheWall) {
  ASSERT_NE(planOf(0), nullptr);
  stroke(0, 100, 100, 220, 100);
  ASSERT_EQ(walls(0), 1);
  HWND w = wA[0].hWnd;
  press(w, dev(0, 160, 100));
  release(w, dev(0, 160, 100));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), 55);
  // The middle handle, dragged 24 inches north.
  stroke(0, 160, 100, 160, 124);
  wall* moved = only(0);
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR(moved->location::y, 124, 1.01);
  EXPECT_EQ(walls(0), 1);
}

}  // namespace
