// While a modal dialog disables the frame every menu title shows grey, and afterwards each title
// shows as it was: a greyed popup stays grey, also when the bar was rebuilt or the popup's state
// changed while the frame was disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

#include "platform/menu.h"
#include "platform/window.h"
#include "platform/windowimpl.h"

namespace {

LRESULT plainFrame(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

// What the user sees of each title, read from the painted bar: 'E' when its text is drawn dark
// (enabled), 'g' when drawn grey.
std::string looks(HWND frame) {
  QMenuBar* bar = plat::frameHost(frame)->menuBar();
  bar->adjustSize();
  const QImage img = bar->grab().toImage();
  std::string s;
  for (QAction* a : bar->actions()) {
    const QRect r = bar->actionGeometry(a) & img.rect();
    int darkest = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    s += darkest < 80 ? 'E' : 'g';
  }
  return s;
}

class MenuGrey : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = plainFrame;
      wc.lpszClassName = "MenuGreyFrame";
      RegisterClass(&wc);
      registered = true;
    }
    menu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 101u, "&New");
    HMENU cad = CreatePopupMenu();
    AppendMenu(cad, MF_STRING, 202u, "&Line");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, 801u, "&Index");
    AppendMenu(menu, MF_POPUP, file, "&File");
    AppendMenu(menu, MF_POPUP | MF_GRAYED, cad, "&CAD");
    AppendMenu(menu, MF_POPUP, help, "&Help");
    frame = CreateWindow("MenuGreyFrame", "F", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, menu, nullptr, nullptr);
    ShowWindow(frame, SW_SHOW);
    plat::pumpMessages();
  }
  void TearDown() override {
    DestroyWindow(frame);
    plat::pumpMessages();
  }
  HWND frame = nullptr;
  HMENU menu = nullptr;
};

TEST_F(MenuGrey, ADisabledFrameGreysEveryTitleAndGivesEachItsOwnStateBack) {
  ASSERT_EQ(looks(frame), "EgE");
  EnableWindow(frame, FALSE);
  EXPECT_EQ(looks(frame), "ggg");
  EnableWindow(frame, TRUE);
  EXPECT_EQ(looks(frame), "EgE");
}

TEST_F(MenuGrey, ABarRebuiltWhileTheFrameIsDisabledKeepsTheGreyedTitleGrey) {
  EnableWindow(frame, FALSE);
  DrawMenuBar(frame);
  EXPECT_EQ(looks(frame), "ggg");
  EnableWindow(frame, TRUE);
  EXPECT_EQ(looks(frame), "EgE");
}

TEST_F(MenuGrey, ATitleEnabledOrGreyedWhileTheFrameIsDisabledShowsItsNewStateAfterwards) {
  EnableWindow(frame, FALSE);
  EnableMenuItem(menu, 1, MF_BYPOSITION | MF_ENABLED);
  EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED);
  DrawMenuBar(frame);
  EXPECT_EQ(looks(frame), "ggg");
  EnableWindow(frame, TRUE);
  EXPECT_EQ(looks(frame), "EEg");
}

}  // namespace
