// The tool bar on its own under a frame that records the commands it gets: press, slide and
// release, the ignored clicks, the thickness cycle, Copy with Paste, double clicks, and the rows
// and menu items that follow the window kind and mode.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/graphics.h"
#include "geometry/location.h"
#include "platform/gdi.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/toolbar.h"
#include "shell/windarray.h"

namespace {

std::vector<int> sent;
HWND standInClient = nullptr;

LRESULT recordingFrame(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    sent.push_back(wp);
    return 0;
  }
  return DefFrameProc(w, standInClient, msg, wp, lp);
}

LRESULT plainChild(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefMDIChildProc(w, msg, wp, lp); }

struct PadTest : ::testing::Test {
  graphics app;
  HWND frame = nullptr, child = nullptr, pad = nullptr;
  std::vector<int> shown;

  void SetUp() override {
    padAllBuilt = true;  // these tests are about the buttons, whatever is built yet
    static bool registered = false;
    HINSTANCE inst = plat::programInstance();
    if (!registered) {
      WNDCLASS f;
      f.lpfnWndProc = recordingFrame;
      f.lpszClassName = "PadTestFrame";
      ASSERT_TRUE(RegisterClass(&f));
      WNDCLASS c;
      c.lpfnWndProc = plainChild;
      c.lpszClassName = "PadTestChild";
      ASSERT_TRUE(RegisterClass(&c));
      WNDCLASS p;
      p.style = CS_DBLCLKS;
      p.lpfnWndProc = PADPROC;
      p.lpszClassName = "PadTestPad";
      ASSERT_TRUE(RegisterClass(&p));
      registered = true;
    }
    cG = &app;
    app.hInstance = inst;
    app.hMainMenu = LoadMenu(inst, "Vandotes");
    frame = CreateWindow("PadTestFrame", "Pad", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 500, nullptr,
                         app.hMainMenu, inst, nullptr);
    app.hwndFrame = frame;
    CLIENTCREATESTRUCT ccs;
    standInClient = app.hwndClient =
        CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 25, 800, 400, frame, childId(1), inst, &ccs);
    MDICREATESTRUCT mc;
    mc.szClass = "PadTestChild";
    mc.szTitle = "Plan";
    child = reinterpret_cast<HWND>(SendMessage(app.hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
    resetPad();
    pad = CreateWindow("PadTestPad", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 25, frame, childId(3), inst, nullptr);
    ShowWindow(frame, SW_SHOW);
    plat::pumpMessages();
    wArray[0] = windArray();
    wArray[0].hWnd = child;
    wAp = &wArray[0];
    cState = 360;
    setupPad(0);
    sent.clear();
  }
  void TearDown() override {
    padAllBuilt = false;
    inDoWMCommand = 0;
    ignoreFlag = 0;
    DestroyWindow(frame);
    plat::pumpMessages();
    wArray[0] = windArray();
    wAp = nullptr;
    cG = nullptr;
    resetPad();
    cState = 360;
  }
  std::vector<int> buttons() {
    int c[32];
    const int n = shownButtons(c, 32);
    return std::vector<int>(c, c + n);
  }
  std::vector<int> secondary() {
    std::vector<int> all = buttons();
    return std::vector<int>(all.begin() + mainButtonCount(), all.end());
  }
  // The middle of main button i, or of secondary button j.
  static LPARAM mainAt(int i) { return MAKELPARAM(24 * i + 12, 12); }
  static LPARAM secAt(int j) { return MAKELPARAM(464 + 24 * j + 12, 12); }
  void press(LPARAM at) { SendMessage(pad, WM_LBUTTONDOWN, MK_LBUTTON, at); }
  void move(LPARAM at) { SendMessage(pad, WM_MOUSEMOVE, MK_LBUTTON, at); }
  void release(LPARAM at) { SendMessage(pad, WM_LBUTTONUP, 0, at); }
  void click(LPARAM at) {
    press(at);
    release(at);
  }
  UINT state(UINT where, UINT how = MF_BYCOMMAND) { return GetMenuState(app.hMainMenu, where, how); }
};

}  // namespace

TEST_F(PadTest, AClickSendsTheButtonsCommandAndAFamilyButtonItsMode) {
  click(mainAt(0));
  click(mainAt(1));
  EXPECT_EQ(sent, (std::vector<int>{359, 360}));
  EXPECT_EQ(pressedBtn, 0);
}

TEST_F(PadTest, SlidingOffSendsNothingAndSlidingBackSends) {
  press(mainAt(0));
  move(mainAt(1));
  release(mainAt(1));
  EXPECT_TRUE(sent.empty());
  press(mainAt(0));
  move(mainAt(1));
  EXPECT_EQ(pressedBtn, -359);
  move(mainAt(0));
  release(mainAt(0));
  EXPECT_EQ(sent, (std::vector<int>{359}));
}

TEST_F(PadTest, LeavingTheBarCancelsTheHeldButtonForGood) {
  for (LPARAM away : {MAKELPARAM(12, 30), MAKELPARAM(400, 12), MAKELPARAM(464 + 24 * 5 + 2, 12)}) {
    press(mainAt(0));
    move(away);
    move(mainAt(0));
    release(mainAt(0));
    EXPECT_EQ(pressedBtn, 0);
  }
  press(mainAt(0));
  SendMessage(pad, WM_CANCELMODE, 0, 0);
  release(mainAt(0));
  EXPECT_TRUE(sent.empty());
}

TEST_F(PadTest, ClicksWhileACommandRunsOrThatOnlyActivatedAreIgnored) {
  inDoWMCommand = 1;
  click(mainAt(0));
  inDoWMCommand = 0;
  EXPECT_TRUE(sent.empty());
  ignoreFlag = 1;
  click(mainAt(0));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ignoreFlag, 0);
  click(mainAt(0));
  EXPECT_EQ(sent, (std::vector<int>{359}));
}

TEST_F(PadTest, TheThicknessButtonCycles) {
  const struct {
    int current, next;
  } cases[] = {{369, 370}, {370, 368}, {371, 368}, {372, 368}, {368, 369}};
  for (const auto& c : cases) {
    setThickButton(app.hMainMenu, c.current);
    ASSERT_EQ(secondary().back(), c.current);
    sent.clear();
    click(secAt(4));
    EXPECT_EQ(sent, (std::vector<int>{c.next})) << c.current;
  }
}

TEST_F(PadTest, CopyAlsoArmsThePaste) {
  setLower4Buttons(child, 43);
  EXPECT_EQ(secondary(), (std::vector<int>{650, 651, 652, 654}));
  click(secAt(2));
  EXPECT_EQ(sent, (std::vector<int>{652, 657}));
}

TEST_F(PadTest, DoubleClicksOnTheDimensionAndThreeDFamiliesOpenTheirSetup) {
  SendMessage(pad, WM_LBUTTONDBLCLK, MK_LBUTTON, mainAt(10));
  SendMessage(pad, WM_LBUTTONDBLCLK, MK_LBUTTON, mainAt(12));
  EXPECT_EQ(sent, (std::vector<int>{510, 426}));
  // Elsewhere the second click is a press like the first.
  SendMessage(pad, WM_LBUTTONDBLCLK, MK_LBUTTON, mainAt(0));
  release(mainAt(0));
  EXPECT_EQ(sent.back(), 359);
}

TEST_F(PadTest, TheRowsFollowTheWindowKind) {
  const std::vector<int> planMain = {359, 1360, 1335, 1341, 1330, 455, 458, 546, 1462, 460, 1459, 1401, 1420};
  std::vector<int> all = planMain;
  all.insert(all.end(), {360, 365, 355, 367, 369});
  EXPECT_EQ(buttons(), all);
  EXPECT_TRUE(buttonPushed(1360));
  EXPECT_TRUE(buttonPushed(360));

  wArray[0].kind = 4;
  setupPad(0);
  EXPECT_EQ(buttons(), (std::vector<int>{359}));
  EXPECT_EQ(padMode, kPadMaterials);

  wArray[0].kind = 1;
  setupPad(1);
  EXPECT_EQ(buttons(), (std::vector<int>{200, 202, 203, 205, 206, 207, 201, 460, 210, 1401, 270, 271, 272, 273, 274, 275}));
  EXPECT_EQ(cState, 202);

  setupPad(-1);
  EXPECT_TRUE(buttons().empty());
  // Each kind comes back with the mode it had.
  setupPad(0);
  EXPECT_EQ(cState, 360);
  EXPECT_EQ(buttons(), all);
}

TEST_F(PadTest, ModeChangesMoveTheButtonsAndTheFamilyRow) {
  // Select Items clears the family row; Std Wall brings the walls family back.
  click(mainAt(0));
  pushAndReleaseButtons(360, 359);
  EXPECT_TRUE(secondary().empty());
  EXPECT_TRUE(buttonPushed(359));
  EXPECT_FALSE(buttonPushed(1360));
  pushAndReleaseButtons(359, 365);
  EXPECT_EQ(secondary(), (std::vector<int>{360, 365, 355, 367, 369}));
  EXPECT_TRUE(buttonPushed(1360));
  EXPECT_TRUE(buttonPushed(365));
  EXPECT_FALSE(buttonPushed(359));
  // A mode of another family pushes that family's button and releases the walls'.
  pushAndReleaseButtons(365, 462);
  EXPECT_EQ(secondary(), (std::vector<int>{462, 464, 465, 468, 642, 470}));
  EXPECT_FALSE(buttonPushed(1360));
  EXPECT_TRUE(buttonPushed(1462));
}

TEST_F(PadTest, TheZoomFamilyLeadsWithTheReferenceFloorWhileThereIsOne) {
  setLower4Buttons(pad, 11);
  EXPECT_EQ(secondary(), (std::vector<int>{401, 402, 403, 404}));
  wArray[0].refFloor = 0;
  setLower4Buttons(pad, 11);
  EXPECT_EQ(secondary(), (std::vector<int>{410, 411, 401, 402, 403, 404}));
}

TEST_F(PadTest, EditRowsEnableTheirCommandsAndTheModesRowGreysThem) {
  setLower4Buttons(child, 47);
  EXPECT_EQ(secondary(), (std::vector<int>{650, 652, 654}));
  EXPECT_EQ(lowerButtonGroup(), 47);
  setLower4Buttons(child, -1);
  EXPECT_EQ(secondary(), (std::vector<int>{360, 365, 355, 367, 369}));
  EXPECT_EQ(lowerButtonGroup(), -1);
  EXPECT_TRUE(state(654) & MF_GRAYED);
  setLower4Buttons(child, 45);
  EXPECT_FALSE(state(654) & MF_GRAYED);
}

TEST_F(PadTest, MenusFollowThePadModeWithThePopupsShiftedWhenMaximised) {
  EXPECT_FALSE(state(404) & MF_GRAYED);
  EXPECT_FALSE(state(2, MF_BYPOSITION) & MF_GRAYED);
  wArray[0].kind = 4;
  setupPad(0);
  EXPECT_TRUE(state(404) & MF_GRAYED);
  EXPECT_TRUE(state(2, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(state(4, MF_BYPOSITION) & MF_GRAYED);
  // A maximised child puts its system menu first: the popups stand one place further on.
  SendMessage(app.hwndClient, WM_MDIMAXIMIZE, plat::handleWord(child), 0);
  plat::pumpMessages();
  ASSERT_TRUE(IsZoomed(child));
  wArray[0].kind = 1;
  setupPad(0);
  EXPECT_FALSE(state(404) & MF_GRAYED);
  EXPECT_FALSE(state(3, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(state(5, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(PadTest, TheMenuTextsFollowTheWindow) {
  auto text = [&](UINT id) { return plat::menuText(app.hMainMenu, id, MF_BYCOMMAND); };
  app.toolBarState = 1;
  wArray[0].options = 0x8000;
  menuUpdate();
  EXPECT_EQ(text(415), "&Hide Toolbar\tF5");
  EXPECT_EQ(text(427), "&Color On");
  EXPECT_EQ(text(660), "&CAD On\tF2");
  app.toolBarState = 0;
  wArray[0].options = 0;
  wArray[0].cadMode = 1;
  menuUpdate();
  EXPECT_EQ(text(415), "S&how Toolbar\tF5");
  EXPECT_EQ(text(427), "&Color Off");
  EXPECT_EQ(text(660), "&CAD Off\tF2");
  EXPECT_FALSE(state(660) & MF_GRAYED);  // a plan window can always switch CAD mode
}

TEST_F(PadTest, TheFieldShowsWhatTheToolsReport) {
  showLengthDeg(location(0.0, 0.0), location(0.0, 120.0), 0.0);
  char buf[64] = "";
  GetWindowText(hWndBarEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "10'          90d ");
}

TEST_F(PadTest, CursorsFollowTheModeOfTheWindowsKind) {
  app.hwndChild = child;
  padLastMode[kPadPlan] = 401;
  setChildCursor();
  EXPECT_EQ(app.childCursor, 10);
  // The choice is made again only for another window or after a mode change.
  padLastMode[kPadPlan] = 359;
  setChildCursor();
  EXPECT_EQ(app.childCursor, 10);
  cursorWindow = nullptr;
  setChildCursor();
  EXPECT_EQ(app.childCursor, 1);
  setNewCursor(655);
  EXPECT_EQ(app.childCursor, 0);
}

TEST_F(PadTest, AButtonLetGoShowsItsKeptStateEvenWhenItsCommandChangedNothing) {
  // The frame stand-in carries out nothing, as with a command not built yet: the doors button
  // must not stay drawn down. Its top edge is white when up and black when inverted.
  auto topEdge = [&](int position) {
    HDC dc = GetDC(pad);
    const COLORREF c = GetPixel(dc, 24 * position + 5, 0);
    ReleaseDC(pad, dc);
    return c;
  };
  press(mainAt(2));
  EXPECT_EQ(topEdge(2), RGB(0, 0, 0));
  release(mainAt(2));
  EXPECT_EQ(sent, (std::vector<int>{335}));
  EXPECT_EQ(topEdge(2), RGB(255, 255, 255));
}

namespace {

TEST_F(PadTest, AModeOfNoFamilyReleasesOnlyTheOldModesButton) {
  // Move Area from Std Wall: no button of its own, so the walls family stays down with its row
  // and only Std Wall comes up; back in Std Wall its button goes down again.
  ASSERT_TRUE(buttonPushed(1360));
  pushAndReleaseButtons(360, 646);
  EXPECT_TRUE(buttonPushed(1360));
  EXPECT_FALSE(buttonPushed(360));
  EXPECT_EQ(secondary(), (std::vector<int>{360, 365, 355, 367, 369}));
  pushAndReleaseButtons(646, 360);
  EXPECT_TRUE(buttonPushed(1360));
  EXPECT_TRUE(buttonPushed(360));
}

}  // namespace
