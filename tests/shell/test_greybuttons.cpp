// The ZOOM button is not greyed, shows its family of view commands, and Fill Window works from it.
#include "shellfixture.h"

#include "shell/toolbar.h"

namespace {

using GreyButtons = shellFixture;

// Gives the place among the buttons now shown, or -1 if the command is not among them. Places
// change when another family is shown, so look them up again after each click.
int positionOf(int command) {
  int c[32];
  const int n = shownButtons(c, 32);
  for (int i = 0; i < n; ++i)
    if (c[i] == command) return i;
  return -1;
}

// Buttons are 24 wide. The main ones start at 0, the others at kSecLeft, and 12 more reaches the
// middle: main position 2 gives x = 60.
POINT centre(int position) {
  const int main = mainButtonCount();
  const int x = position < main ? 24 * position : kSecLeft + 24 * (position - main);
  return POINT{x + 12, 12};
}

void clickButton(int position) {
  const POINT p = centre(position);
  SendMessage(buttonhWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessage(buttonhWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  plat::pumpMessages();
}

TEST_F(GreyButtons, TheZoomButtonShowsItsRowAndFillWindowWorksFromIt) {
  const int zoom = positionOf(1401);
  ASSERT_GE(zoom, 0);
  EXPECT_FALSE(buttonGreyed(1401)) << "its family holds built commands";
  stroke(0, 100, 60, 300, 60);
  // Fill Window changes the view, so the same plan point must land on another x afterwards.
  const POINT before = dev(0, 100, 60);
  clickButton(zoom);
  EXPECT_GE(positionOf(404), mainButtonCount()) << "the view commands are shown beside it";
  EXPECT_FALSE(buttonGreyed(401)) << "the zoom box is built";
  EXPECT_FALSE(buttonGreyed(404));
  clickButton(positionOf(404));
  EXPECT_NE(dev(0, 100, 60).x, before.x) << "Fill Window ran";
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace
