// Scrolling with the arrow keys while a wall or dimension stroke is dragged: the drag goes on
// after the scroll, so the new item runs from the press to the release, not to where the mouse was
// when the view moved, and the release leaves no piece of the stroke's band on the screen.
#include "shellfixture.h"

#include "plan/dimenline.h"

namespace {

struct ScrollDuringStroke : shellFixture, ::testing::WithParamInterface<int> {};

int differingPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST_P(ScrollDuringStroke, TheStrokeRunsOnAfterTheScrollAndLeavesNoBand) {
  const int mode = GetParam();
  if (mode == 459) {
    // A dimension stroke measures walls: two walls for it to cross.
    planWall(100, 40, 100, 160);
    planWall(260, 40, 260, 160);
    activateSlot(0);
  }
  const int before = mode == 459 ? planOf(0)->dimenList.numNodes() : walls(0);
  command(mode);
  HWND w = wA[0].hWnd;
  // Each message is handled, paints included, before the next arrives, as a user's are.
  press(w, dev(0, 80, 100));
  plat::pumpMessages();
  move(w, dev(0, 150, 100));
  plat::pumpMessages();
  move(w, dev(0, 200, 100));
  plat::pumpMessages();
  const POINT pressed = dev(0, 80, 100);
  SendMessage(w, WM_KEYDOWN, VK_DOWN, 0);
  plat::pumpMessages();
  SendMessage(w, WM_KEYDOWN, VK_DOWN, 0);
  plat::pumpMessages();
  ASSERT_LT(dev(0, 80, 100).y, pressed.y) << "the view scrolled down";
  move(w, dev(0, 250, 100));
  plat::pumpMessages();
  move(w, dev(0, 280, 100));
  plat::pumpMessages();
  release(w, dev(0, 280, 100));
  plat::pumpMessages();

  EXPECT_EQ(paintPending, 0) << "no paint is awaited once the scroll has painted";
  if (mode != 459) {
    // (A new dimension line is drawn by its own rules, not as a repaint draws it; the wall is.)
    const QImage shown = plat::backingImage(w)->copy();
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    plat::pumpMessages();
    EXPECT_EQ(differingPixels(shown, *plat::backingImage(w)), 0) << "what a full repaint shows, nothing more";
  }
  plan* p = planOf(0);
  if (mode == 459) {
    ASSERT_EQ(p->dimenList.numNodes(), before + 1) << "one dimension line made";
  } else {
    ASSERT_EQ(walls(0), before + 1) << "one wall made";
    const wall* made = static_cast<const wall*>(p->wallList.get()->item);
    const location a = made->getLoc(startEnd), b = made->getLoc(endEnd);
    EXPECT_NEAR(std::min(a.x, b.x), 80, 2.0) << "from the press";
    EXPECT_NEAR(std::max(a.x, b.x), 280, 2.0) << "to the release";
    EXPECT_NEAR(a.y, 100, 2.0);
  }
}

// A wall, and a manual dimension line.
INSTANTIATE_TEST_SUITE_P(Modes, ScrollDuringStroke, ::testing::Values(360, 459));

}  // namespace
