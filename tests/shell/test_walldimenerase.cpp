// A selected wall shows the stored dimension lines that measure it in a window that does not show
// such lines; pressing an end handle to lengthen the wall takes them off the screen again, leaving
// not a stroke of them behind.
#include "shellfixture.h"
#include "windowpixels.h"

#include "plan/dimenline.h"
#include "platform/gdi.h"

namespace {

using WallDimenErase = shellFixture;

// A room 240 by 120 inches with two partitions 60 and 150 inches in, and a manual line across
// all four walls: marks at 0, 60, 150 and 240 along it. X shifts it into the window's view. The
// window shows neither manual nor exterior lines. The wall at 60 is selected; the test looks at
// the stretch of the line beyond the partition at 150, which is not next to the wall's mark.
// With repaint, the whole window is painted again while the wall is selected.
void selectAndLengthen(shellFixture& f, bool repaint) {
  const double X = -140;
  f.planWall(X, 0, X + 240, 0);
  f.planWall(X + 240, 0, X + 240, 120);
  f.planWall(X + 240, 120, X, 120);
  f.planWall(X, 120, X, 0);
  f.planWall(X + 60, 0, X + 60, 120);
  f.planWall(X + 150, 0, X + 150, 120);
  f.activateSlot(0);
  auto* line = new dimenLine(location(X - 10, 60.0), location(X + 250, 60.0), 24, 1, 0);
  ASSERT_EQ(line->numMarks, 4);
  wAp->displayed &= ~0x3u;
  HWND w = wA[0].hWnd;
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  const POINT a = f.dev(0, X + 160, 40), b = f.dev(0, X + 230, 80);
  const std::vector<QRgb> idle = pixelsIn(w, a, b);
  ASSERT_FALSE(idle.empty());
  ASSERT_TRUE(plat::backingImage(w)->valid(b.x, b.y)) << "the stretch is in view";

  f.command(359);
  f.press(w, f.dev(0, X + 60, 30));
  f.release(w, f.dev(0, X + 60, 30));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->which(), cc::editWall);
  ASSERT_GE(eState->dimens.position(line), 0) << "the wall's tool shows the stored line";
  const std::vector<QRgb> selected = pixelsIn(w, a, b);
  EXPECT_GT(differing(selected, idle), 0) << "the whole line is up while the wall is selected";
  if (repaint) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    EXPECT_EQ(differing(selected, pixelsIn(w, a, b)), 0) << "what the selection drew is what a repaint draws";
  }

  // A press on the handle of the wall's far end starts lengthening the wall.
  const POINT end = f.dev(0, X + 60, 120);
  SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(end.x, end.y));
  f.press(w, end);
  plat::pumpMessages();
  ASSERT_NE(eMove, nullptr);
  EXPECT_EQ(differing(pixelsIn(w, a, b), idle), 0) << "no piece of the line stays beyond the partition";
  const POINT further = f.dev(0, X + 60, 150);
  f.move(w, further);
  f.release(w, further);
  plat::pumpMessages();
  EXPECT_EQ(differing(pixelsIn(w, a, b), idle), 0);
}

TEST_F(WallDimenErase, PressingAnEndHandleLeavesNoPieceOfAStoredLineTheWindowDoesNotShow) {
  selectAndLengthen(*this, false);
}

TEST_F(WallDimenErase, ARepaintWhileTheWallIsSelectedShowsTheLineAsTheSelectionDrewIt) {
  selectAndLengthen(*this, true);
}

}  // namespace
