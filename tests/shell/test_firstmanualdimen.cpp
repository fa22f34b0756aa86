// The first manual dimension line drawn in a window that hid manual lines shows them without
// taking the exterior lines already on the screen off it.
#include "plan/dimenline.h"
#include "shellfixture.h"

namespace {

using FirstManualDimen = shellFixture;

// How many of the points along the plan's lines of a kind show dark on the window.
int shownAlong(HWND h, plan* p, int kind) {
  plat::pumpMessages();
  int n = 0;
  for (plistScan s(p->dimenList); lobject* o = s.next();) {
    dimenLine* d = static_cast<dimenLine*>(o);
    if (d->kind != kind) continue;
    const location a = d->vgetLoc(whichEnd::startEnd), b = d->vgetLoc(whichEnd::endEnd);
    n += shellFixture::darkPixelsAlong(h, shellFixture::dev(0, a.x, a.y), shellFixture::dev(0, b.x, b.y));
  }
  return n;
}

TEST_F(FirstManualDimen, exteriorLinesStayOnTheScreen) {
  command(360);
  plan* p = planOf(0);
  HWND h = wA[0].hWnd;
  stroke(0, 0, 0, 240, 0);
  stroke(0, 240, 0, 240, 144);
  stroke(0, 240, 144, 0, 144);
  stroke(0, 0, 144, 0, 0);
  ASSERT_EQ(walls(0), 4);
  command(648);
  wA[0].displayed &= ~0x1u;  // manual lines hidden, as in a window that never showed one
  const int exterior = shownAlong(h, p, 0);
  ASSERT_GT(exterior, 40);
  command(459);
  stroke(0, 60, -30, 60, 174);
  plat::pumpMessages();
  ASSERT_TRUE(wA[0].displayed & 0x1) << "manual lines are shown from now on";
  EXPECT_GT(shownAlong(h, p, 1), 15) << "the new line is on the screen";
  EXPECT_EQ(shownAlong(h, p, 0), exterior) << "the exterior lines are still on the screen";
  // A repaint shows the same.
  InvalidateRect(h, nullptr, TRUE);
  EXPECT_EQ(shownAlong(h, p, 0), exterior);
}

}  // namespace
