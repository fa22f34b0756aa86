// Tool-bar buttons of commands that are not built yet look greyed, as their menu items do, and a
// click on them does nothing; the ZOOM button still shows its family of view commands.
#include "shellfixture.h"

#include "resources/commands.h"
#include "shell/toolbar.h"

namespace {

using GreyButtons = shellFixture;

int positionOf(int command) {
  int c[32];
  const int n = shownButtons(c, 32);
  for (int i = 0; i < n; ++i)
    if (c[i] == command) return i;
  return -1;
}

POINT centre(int position) {
  const int main = mainButtonCount();
  const int x = position < main ? 24 * position : kSecLeft + 24 * (position - main);
  return POINT{x + 12, 12};
}

int darkPixels(int position) {
  plat::pumpMessages();
  const QImage* img = plat::backingImage(buttonhWnd);
  const POINT c = centre(position);
  int n = 0;
  for (int y = 1; y < 23; ++y)
    for (int x = c.x - 11; x < c.x + 11; ++x) n += img->valid(x, y) && qGray(img->pixel(x, y)) < 64;
  return n;
}

void clickButton(int position) {
  const POINT p = centre(position);
  SendMessage(buttonhWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessage(buttonhWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  plat::pumpMessages();
}

TEST_F(GreyButtons, AButtonOfACommandNotBuiltIsGreyedAndDoesNothing) {
  // The first main button of a family that nothing is built of yet (cabinets, while they are not).
  int c[32];
  const int n = mainButtonCount();
  ASSERT_GE(shownButtons(c, 32), n);
  int off = -1;
  for (int i = 0; i < n && off < 0; ++i)
    if (c[i] >= 1000 && res::commandNotBuilt(static_cast<unsigned>(c[i] % 1000)) && buttonGreyed(c[i])) off = i;
  if (off < 0) GTEST_SKIP() << "every family has a built command";
  const int select = positionOf(359);
  ASSERT_GE(select, 0);
  EXPECT_FALSE(buttonGreyed(359));
  EXPECT_EQ(darkPixels(off), 0) << "drawn greyed";
  EXPECT_GT(darkPixels(select), 0) << "drawn as it is";
  const int mode = cState;
  clickButton(off);
  EXPECT_EQ(cState, mode) << "the click changes nothing";
  EXPECT_FALSE(buttonPushed(c[off]));
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

TEST_F(GreyButtons, TheZoomButtonShowsItsRowAndFillWindowWorksFromIt) {
  const int zoom = positionOf(1401);
  ASSERT_GE(zoom, 0);
  EXPECT_FALSE(buttonGreyed(1401)) << "its family holds built commands";
  stroke(0, 100, 60, 300, 60);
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
