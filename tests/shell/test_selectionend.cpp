// Ending a selection: Esc, a double click, Open Item and Next take the selected wall's handles off
// the screen, grey Edit > Delete and put the mode's own buttons back in place of NEXT/OPEN/DEL.
#include "shellfixture.h"

#include <string>

#include "platform/dialog.h"
#include "shell/toolbar.h"

namespace {

using SelectionEnd = shellFixture;

bool menuEnabled(int command) {
  const UINT s = GetMenuState(GetMenu(cG->hwndFrame), static_cast<UINT>(command), MF_BYCOMMAND);
  return s != 0xFFFFFFFFu && !(s & (MF_GRAYED | MF_DISABLED));
}

int pixelsChanged(const QImage& before, HWND w) {
  plat::pumpMessages();
  const QImage* now = plat::backingImage(w);
  int n = 0;
  for (int y = 0; y < before.height() && y < now->height(); ++y)
    for (int x = 0; x < before.width() && x < now->width(); ++x) n += before.pixel(x, y) != now->pixel(x, y);
  return n;
}

struct Ending {
  const char* name;
  void (*end)(HWND w, POINT at);
};

const Ending endings[] = {
    {"Esc", [](HWND w, POINT) { SendMessage(w, WM_KEYDOWN, VK_ESCAPE, 0); }},
    {"a double click", [](HWND w, POINT at) { SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }},
    {"Open Item", [](HWND w, POINT) { SendMessage(w, WM_COMMAND, 651, 0); }},
    {"Next", [](HWND w, POINT) { SendMessage(w, WM_COMMAND, 650, 0); }},
};

TEST_F(SelectionEnd, EachEndingErasesTheHandlesAndResetsTheToolBarAndMenu) {
  stroke(0, 100, 100, 220, 100);
  ASSERT_EQ(walls(0), 1);
  command(359);
  HWND w = wA[0].hWnd;
  const POINT at = dev(0, 160, 100);
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    InvalidateRect(w, nullptr, TRUE);
    plat::pumpMessages();
    const QImage before = plat::backingImage(w)->copy();
    press(w, at);
    release(w, at);
    plat::pumpMessages();
    ASSERT_NE(eState, nullptr);
    EXPECT_GT(pixelsChanged(before, w), 0) << "the handles are drawn";
    EXPECT_TRUE(menuEnabled(654)) << "Delete is there for the selected wall";
    EXPECT_NE(lowerButtonGroup(), -1) << "the wall's NEXT/OPEN/DEL row";

    // A double click and Open Item open the wall's dialog; Cancel leaves the wall as it was.
    plat::ScriptedDialogs dialogs;
    const bool opens = std::string(e.name) == "a double click" || std::string(e.name) == "Open Item";
    if (opens) dialogs.expect("WallSpec", plat::DialogScript().click(IDCANCEL));
    e.end(w, at);
    plat::pumpMessages();
    EXPECT_EQ(dialogs.shown().size(), opens ? 1u : 0u);
    if (eState) SendMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);  // Next may select the room
    ASSERT_EQ(eState, nullptr);
    EXPECT_EQ(pixelsChanged(before, w), 0) << "nothing of the selection is left on the screen";
    EXPECT_FALSE(menuEnabled(654)) << "nothing to delete";
    EXPECT_EQ(lowerButtonGroup(), -1) << "the mode's own row again";
    EXPECT_EQ(walls(0), 1);
  }
}

}  // namespace
