// Program start and end: the frame with its menus and first plan window, greyed commands of
// missing subsystems, the settings read and written back, Close All and the slot limit.
#include "shellfixture.h"

namespace {

using Frame = shellFixture;

TEST_F(Frame, StartOpensTheFirstPlanWindowWithTheMainMenuAndWallMode) {
  ASSERT_TRUE(wA[0].hWnd);
  EXPECT_EQ(wA[0].kind, 1);
  EXPECT_EQ(title(wA[0].hWnd), "Untitled: Plan");
  EXPECT_EQ(activeChild(), wA[0].hWnd);
  EXPECT_EQ(GetMenu(frame), cG->hMainMenu);
  EXPECT_EQ(cState, 360);
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 360, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(origWindow, 1);
  EXPECT_EQ(cG->toolBarState, 1);
  // Menu positions count from zero, so this is the first item of the sixth popup.
  EXPECT_EQ(plat::menuText(GetSubMenu(cG->hMainMenu, 5), 0, MF_BYPOSITION), "&Refresh Display");
}

TEST_F(Frame, CommandsOfSubsystemsNotBuiltArePresentAndGreyed) {
  struct Case {
    UINT id;
    bool greyed;
  };
  // Of these commands 655 alone is expected grey; the others must be present and usable.
  const Case cases[] = {{655, true}, {106, false}, {342, false}, {335, false}, {341, false}, {330, false}, {455, false}, {520, false}, {420, false},
                        {561, false}, {562, false}, {660, false}, {101, false}, {360, false}, {359, false}, {654, false},
                        {501, false}, {807, false}, {367, false}};
  for (const Case& c : cases) {
    const UINT st = GetMenuState(cG->hMainMenu, c.id, MF_BYCOMMAND);
    // A missing command gives 0xFFFFFFFF, in which the grey bit is set as well. Without this check
    // first, a missing 655 would pass as a greyed one.
    ASSERT_NE(st, 0xFFFFFFFFu) << c.id << " is missing";
    EXPECT_EQ((st & MF_GRAYED) != 0, c.greyed) << c.id;
  }
  // The CAD popup stays greyed until CAD mode is switched on.
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 6, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(Frame, PrintOverlapIsClampedAndEverySettingWrittenBackAtTheEnd) {
  const struct {
    const char* stored;
    // The kept value is held within 0 to 20: -5 becomes 0, 35 becomes 20, and 7 is inside and
    // stays.
    int kept;
  } cases[] = {{"-5", 0}, {"35", 20}, {"7", 7}};
  for (const auto& c : cases) {
    // Settings are read at program start, so each stored value needs a full close and a new start.
    // The close comes before the value is written, because closing writes the settings back and
    // would overwrite it. The quit left behind by the close is cleared so that the next start can
    // run.
    SendMessage(frame, WM_CLOSE, 0, 0);
    plat::pumpMessages();
    plat::clearQuit();
    ASSERT_FALSE(IsWindow(frame));
    WritePrivateProfileString("Printing", "overlap", c.stored, "KORVEL.INI");
    start();
    EXPECT_EQ(printOverlap, c.kept) << c.stored;
  }
  SendMessage(frame, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  // The last case left 7 in force. The default of -1 tells a missing entry from a stored number.
  EXPECT_EQ(GetPrivateProfileInt("Printing", "overlap", -1, "KORVEL.INI"), 7);
  char face[32];
  GetPrivateProfileString("Fonts", "dimen", "", face, sizeof face, "KORVEL.INI");
  EXPECT_STREQ(face, "Arial");
  EXPECT_GT(GetPrivateProfileInt("Windows", "windwidth", 0, "KORVEL.INI"), 0);
  // The window is already gone, so the handle is cleared for whatever runs after the test.
  frame = nullptr;
}

TEST_F(Frame, ClosingWithAChangedPlanAsksAndCancelKeepsEverything) {
  planOf(0)->changeCount = 2;
  // The answer has to be waiting before the message is sent: the question comes up inside
  // SendMessage, which returns only once the close has been dealt with.
  boxes.answer(IDCANCEL);
  SendMessage(frame, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_TRUE(IsWindow(frame));
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().text, "File for floor 1 modified.  Save?");
  EXPECT_TRUE(wA[0].hWnd);
  // The cancelled close left the plan changed, so the same question comes again; No lets the
  // program end without saving.
  boxes.answer(IDNO);
  SendMessage(frame, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(plat::quitCode(), 0);
  frame = nullptr;
}

TEST_F(Frame, WithTenWindowsNewPlanReportsNoFreeSlotAndOpensNothing) {
  planOf(0)->changeCount = 1;   // keeps the first window from giving way
  // Slot 0 is taken from the start, so the loop begins at 1 and fills the rest.
  for (int i = 1; i < kWindowSlots; ++i) command(101);
  for (int i = 0; i < kWindowSlots; ++i) ASSERT_TRUE(wA[i].hWnd) << i;
  // Leaves only the message of the one further attempt to be counted.
  boxes.clear();
  command(101);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].caption.find("12035"), std::string::npos);
  EXPECT_EQ(plat::mdiChildren(cG->hwndClient).size(), 10u);
}

TEST_F(Frame, CloseAllClosesEveryWindowAndTheMenuReturnsToTheSmallOne) {
  command(101);
  command(407);
  // The first plan is untouched and gives way to the one opened by 101, so with the window of 407
  // there are two and not three.
  ASSERT_EQ(plat::mdiChildren(cG->hwndClient).size(), 2u);
  command(504);
  EXPECT_TRUE(plat::mdiChildren(cG->hwndClient).empty());
  for (int i = 0; i < kWindowSlots; ++i) EXPECT_FALSE(wA[i].hWnd);
  EXPECT_EQ(GetMenu(frame), hMenuInit);
  EXPECT_EQ(cG->toolBarState, 2);
  EXPECT_EQ(cPlan, nullptr);
  // The slots are all free again, so the new plan lands in slot 0 and brings back the main menu
  // and tool bar.
  command(101);
  ASSERT_TRUE(wA[0].hWnd);
  EXPECT_EQ(cG->toolBarState, 1) << "the next first window shows the tool bar again";
  EXPECT_EQ(GetMenu(frame), cG->hMainMenu);
}

}  // namespace

namespace {

using Keys = shellFixture;

TEST_F(Keys, ShiftUpAndF1AreSwallowedAndOtherKeysPassOn) {
  plat::pumpMessages();
  // True means the hook swallowed the key. The second argument tells a press from a release: F1
  // goes in pressed, Shift released.
  EXPECT_TRUE(plat::keyToHooks(VK_F1, true, false));
  EXPECT_TRUE(plat::keyToHooks(VK_SHIFT, false, false));
  EXPECT_EQ(keyHookFlag, 1);
  EXPECT_FALSE(plat::keyToHooks('A', true, false)) << "other keys pass on";
  EXPECT_FALSE(plat::keyToHooks(VK_F5, true, false)) << "F2 to F10 only cancel the tool bar's mode";
}

TEST_F(Keys, TileLeavesTheZoomWindowWhereItIsAndKeepsItOnTop) {
  if (cG->hwndZoom) SendMessage(cG->hwndZoom, WM_LBUTTONDOWN, 0, 0);
  plat::pumpMessages();
  command(407);
  command(408);
  HWND zoom = cG->hwndZoom;
  ASSERT_TRUE(zoom);
  RECT before, after;
  GetWindowRect(zoom, &before);
  command(501);
  GetWindowRect(zoom, &after);
  EXPECT_EQ(before, after);
  EXPECT_TRUE(IsWindowEnabled(zoom));
  WINDOWPOS pos;
  // A request to go to the top without moving or resizing. The window procedure may rewrite the
  // structure during WM_WINDOWPOSCHANGING, so the answer is read from pos after the call.
  pos.hwnd = wA[0].hWnd;
  pos.hwndInsertAfter = HWND_TOP;
  pos.flags = SWP_NOMOVE | SWP_NOSIZE;
  SendMessage(wA[0].hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  EXPECT_EQ(pos.hwndInsertAfter, zoom) << "a window brought to the top goes under the zoom window";
}

}  // namespace
