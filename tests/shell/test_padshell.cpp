// The tool bar in the running shell: shown with the first window, its clicks change the mode
// as the menu does, the mode's name and button follow, and the thickness button cycles.
#include "shellfixture.h"

#include "plan/editw.h"
#include "shell/master.h"
#include "shell/toolbar.h"

namespace {

using PadShell = shellFixture;

// Presses and releases at one point, so the bar sees a whole click. SendMessage returns after the
// window has handled it; the pump then runs whatever the click posted, so callers can check the
// state at once. x = 12 is the middle of the first 24-wide button.
void clickPad(int x) {
  SendMessage(cG->hwndToolBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 12));
  SendMessage(cG->hwndToolBar, WM_LBUTTONUP, 0, MAKELPARAM(x, 12));
  plat::pumpMessages();
}

// The buffer limits the text to 63 characters and its terminator.
std::string field() {
  char buf[64] = "";
  GetWindowText(hWndBarEdit, buf, sizeof buf);
  return buf;
}

// The main buttons come first in the list and are skipped, so the result holds the current
// family's buttons in display order.
std::vector<int> shown() {
  int c[32];
  const int n = shownButtons(c, 32);
  return std::vector<int>(c + mainButtonCount(), c + n);
}

}  // namespace

TEST_F(PadShell, TheFirstWindowShowsTheBarWithTheWallsFamily) {
  ASSERT_EQ(buttonhWnd, cG->hwndToolBar);
  EXPECT_TRUE(IsWindowVisible(cG->hwndToolBar));
  EXPECT_EQ(padMode, kPadPlan);
  EXPECT_EQ(field(), "Std Wall ");
  // The fifth button is the thickness button, 369 at the start; the other four stay as they are
  // when the thickness changes.
  EXPECT_EQ(shown(), (std::vector<int>{360, 365, 355, 367, 369}));
  RECT c;
  GetClientRect(frame, &c);
  EXPECT_EQ(gPadWidth, c.right);
}

TEST_F(PadShell, SelectItemsClearsTheFamilyAndTheWallsButtonBringsItBack) {
  clickPad(12);
  EXPECT_EQ(cState, 359);
  EXPECT_EQ(field(), "Select Items ");
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 359, MF_BYCOMMAND) & MF_CHECKED);
  clickPad(24 + 12);
  EXPECT_EQ(cState, 360);
  EXPECT_EQ(field(), "Std Wall ");
  EXPECT_EQ(shown(), (std::vector<int>{360, 365, 355, 367, 369}));
  EXPECT_TRUE(buttonPushed(360));
  EXPECT_FALSE(buttonPushed(359));
}

TEST_F(PadShell, TheThicknessButtonSetsTheNextThicknessAndKeepsTheMode) {
  // The family starts at x = 464, so this is 572, the middle of its fifth button.
  clickPad(464 + 4 * 24 + 12);
  EXPECT_EQ(cState, 360);
  EXPECT_EQ(cG->wallThicknessCmd, 370);
  EXPECT_EQ(shown().back(), 370);
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 370, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(cG->hMainMenu, 369, MF_BYCOMMAND) & MF_CHECKED);
  clickPad(464 + 4 * 24 + 12);
  EXPECT_EQ(cG->wallThicknessCmd, 368);
  // Nominal thicknesses are in sixteenths of an inch: 72 would give 4.5. A plan with none for this
  // entry falls back to 2 inches.
  EXPECT_DOUBLE_EQ(cG->wallThickness, planOf(0)->nominalThick[0] > 0 ? planOf(0)->nominalThick[0] / 16.0 : 2.0);
}

TEST_F(PadShell, TheLastWindowClosingEmptiesTheBarAndTheNextBringsItsModeBack) {
  // A mode other than the starting 360 is chosen, so that its return at the end can be told from a
  // plain reset.
  command(365);
  ASSERT_EQ(cState, 365);
  command(115);
  EXPECT_FALSE(wA[0].hWnd);
  EXPECT_EQ(padMode, kPadNone);
  EXPECT_EQ(cState, 360);   // the mode the frame started with, before any window
  EXPECT_FALSE(IsWindowVisible(cG->hwndToolBar));
  command(101);
  EXPECT_EQ(padMode, kPadPlan);
  EXPECT_EQ(cState, 365);
  EXPECT_TRUE(IsWindowVisible(cG->hwndToolBar));
}

TEST_F(PadShell, TheWallToolsDragShowsItsLengthAndDirectionInTheField) {
  shellTools::wallTool = [](int m) -> editGen* { return editW::startEdit(m); };
  HWND w = wA[0].hWnd;
  press(w, dev(0, 20, 20));
  move(w, dev(0, 44, 20));
  // The last move counts: from (20,20) to (20,68) is 48 inches, so 4', straight along y, so 90
  // degrees. The two characters of "4'" are followed by (10 - 2) x 1.5 = 12 blanks.
  move(w, dev(0, 20, 68));
  EXPECT_EQ(field(), "4'            90d ");
  release(w, dev(0, 20, 68));
  plat::pumpMessages();
  EXPECT_EQ(walls(0), 1);
}

TEST_F(PadShell, TheReferenceToggleButtonFollowsTheHouse) {
  makeSlotCurrent(&wA[0]);
  wA[0].refShown = 1;
  // refShown is written directly here, so checkToggle has to carry it to the button.
  wA[0].master->checkToggle();
  EXPECT_TRUE(buttonPushed(410));
  wA[0].refShown = 0;
  wA[0].master->checkToggle();
  EXPECT_FALSE(buttonPushed(410));
  makeSlotCurrent(nullptr);
}
