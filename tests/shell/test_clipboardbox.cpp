// The clipboard box: command 108 arms the rubber-band box, and the box drawn next is copied to
// the clipboard as a picture of the window; then the mode the user was in comes back.
#include <QClipboard>
#include <QGuiApplication>

#include "shellfixture.h"

namespace {

using ClipboardBox = shellFixture;

TEST_F(ClipboardBox, theBoxDrawnAfterTheCommandIsCopiedAndTheModeComesBack) {
  HWND w = wA[0].hWnd;
  command(360);
  QGuiApplication::clipboard()->clear();
  command(108);
  EXPECT_EQ(cState, 108);
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), cc::editPullRect);
  press(w, POINT{40, 30});
  move(w, POINT{90, 60});
  move(w, POINT{139, 79});
  release(w, POINT{139, 79});
  plat::pumpMessages();
  const QImage got = QGuiApplication::clipboard()->image();
  EXPECT_EQ(got.width(), 100);
  EXPECT_EQ(got.height(), 50);
  EXPECT_EQ(cState, 360);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(eMove, nullptr);
  // The rubber band was taken off before the copy: the plan is empty, so the picture is white.
  int dark = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) dark += qGray(got.pixel(x, y)) < 128;
  EXPECT_EQ(dark, 0);
}

}  // namespace
