// Window slots: titles of several views, the first window giving way only to a new plan's
// window, the current slot through nested messages and error paths, and repainting every view.
#include "shellfixture.h"

#include "shell/shelllink.h"

namespace {

using Slots = shellFixture;

// At the start hwndZoom holds the splash window, which closes on a left press. The zoom window
// uses the same field, so the splash has to be gone before a test looks at it.
void closeSplash() {
  if (cG->hwndZoom) SendMessage(cG->hwndZoom, WM_LBUTTONDOWN, 0, 0);
  plat::pumpMessages();
}

// Two views share the plan and the Master, but each has its own conversion. The first view's title
// has no number and the second gets 2. When the first is closed, the next view takes slot 0 and
// the title without a number again.
TEST_F(Slots, ViewsOfOnePlanAreNumberedAndAFreedNumberIsTakenAgain) {
  command(407);
  ASSERT_TRUE(wA[1].hWnd);
  EXPECT_EQ(wA[1].mPlan, wA[0].mPlan);
  EXPECT_EQ(wA[1].master, wA[0].master);
  EXPECT_NE(wA[1].conv, wA[0].conv);
  EXPECT_EQ(title(wA[1].hWnd), "Untitled: Plan2");
  SendMessage(wA[0].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_FALSE(wA[0].hWnd);
  ASSERT_TRUE(wA[1].hWnd) << "the plan stays with its other view";
  command(407);
  ASSERT_TRUE(wA[0].hWnd);
  EXPECT_EQ(title(wA[0].hWnd), "Untitled: Plan");
}

// The untouched first window gives way to a new plan's window only: another view and the zoom
// window show that very plan.
TEST_F(Slots, TheUntouchedFirstWindowGivesWayOnlyToANewPlansWindow) {
  const struct {
    int command;
    bool firstStays;
    const char* newTitle;
  } cases[] = {{407, true, "Untitled: Plan2"}, {408, true, "Untitled: Zoom"}, {101, false, "Untitled: Plan"}};
  for (const auto& c : cases) {
    closeSplash();
    // A value of 1 means the first window still counts as untouched, which is the condition for it
    // to give way at all.
    ASSERT_EQ(origWindow, 1);
    // The handle is kept from before the command, since a window that has given way can be found
    // only through its old handle.
    HWND first = wA[0].hWnd;
    masterPlan* p = wA[0].mPlan;
    command(c.command);
    ASSERT_TRUE(wA[1].hWnd) << c.command;
    EXPECT_EQ(title(wA[1].hWnd), c.newTitle) << c.command;
    EXPECT_EQ(IsWindow(first) != 0, c.firstStays) << c.command;
    if (c.firstStays) {
      EXPECT_EQ(wA[0].hWnd, first);
      EXPECT_EQ(wA[1].mPlan, p) << "the view keeps its plan";
      EXPECT_NE(planOf(1), nullptr);
    }
    // Each case needs a shell whose first window is untouched, so it is taken down and started by
    // hand. The last start() leaves a shell for the fixture's own TearDown.
    TearDown();
    start();
  }
}

// A change count of 1 is enough for the first window to stay, even though command 101 opens a new
// plan.
TEST_F(Slots, AChangedFirstWindowStaysWhenAnotherPlanOpens) {
  planOf(0)->changeCount = 1;
  command(101);
  EXPECT_TRUE(wA[0].hWnd);
  EXPECT_TRUE(wA[1].hWnd);
}

TEST_F(Slots, AfterTheZoomWindowOpensTheWindowBeforeItIsActiveAgain) {
  closeSplash();
  HWND before = activeChild();
  command(408);
  ASSERT_TRUE(cG->hwndZoom);
  EXPECT_EQ(activeChild(), before);
  // Empties the record so that the second zoom command, which is refused while the window is open,
  // can be checked for exactly one box.
  boxes.clear();
  command(408);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].caption.find("30031"), std::string::npos);
}

// A tool that, inside its press, sends a message to another window and notes what was current after.
class nestingTool : public editGen {
 public:
  HWND other = nullptr;
  UINT msg = WM_NULL;
  // Static because the tool is gone once it has refused the press, and the test reads this
  // afterwards.
  static windArray* seenAfter;
  // The message goes to the other window while this press is still being handled, so the slot
  // noted next is the one the nested call put back. Returning null refuses the press and makes the
  // shell drop the tool.
  editGen* initEdit(HWND, int, LPARAM) override {
    SendMessage(other, msg, 0, 0);
    seenAfter = wAp;
    return nullptr;
  }
  void execEdit(HWND, LPARAM) override {}
  void finishEdit(HWND) override {}
  void dblClick(HWND) override {}
  lobject* getObject() override { return nullptr; }
  void memCheck() override {}
  int16 which() const override { return cc::editWall; }
};
windArray* nestingTool::seenAfter = nullptr;

// The nested message is first a harmless one and then a close that is cancelled at the save
// question. Either way slot 0 must be current again when SendMessage returns to the tool.
TEST_F(Slots, ANestedMessageAndItsErrorPathRestoreTheOuterSlot) {
  planOf(0)->changeCount = 1;
  command(101);
  ASSERT_TRUE(wA[1].hWnd);
  // Makes the second plan changed, so that WM_CLOSE has a save question to ask.
  planOf(1)->changeCount = 3;
  HWND a = wA[0].hWnd, b = wA[1].hWnd;
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(a), 0);
  for (UINT msg : {UINT(WM_NULL), UINT(WM_CLOSE)}) {
    boxes.answer(IDCANCEL);   // the close of b is refused at its save question
    // A new tool for each pass, because the refused press disposes of the one before.
    auto* t = cHeapNew(new nestingTool, 9003);
    nestingTool::seenAfter = nullptr;
    t->other = b;
    t->msg = msg;
    t->armed = 1;
    eState = t;
    press(a, POINT{5, 5});
    release(a, POINT{5, 5});
    EXPECT_EQ(nestingTool::seenAfter, &wA[0]) << msg;
    EXPECT_EQ(eState, nullptr) << "the tool that refused the press is gone";
    EXPECT_TRUE(IsWindow(b));
  }
  // Between messages the globals name the active window, also after a message to another one.
  SendMessage(b, WM_NULL, 0, 0);
  EXPECT_EQ(wAp, &wA[0]);
  EXPECT_EQ(cPlan, wA[0].mPlan);
  // Zero means that each entry into a window's handling has been left again, the cancelled close
  // included.
  EXPECT_EQ(shellState::nesting(), 0);
}

TEST_F(Slots, ARepaintInOneViewReachesTheOtherThroughItsOwnView) {
  command(407);
  HWND a = wA[0].hWnd, b = wA[1].hWnd;
  static_cast<devTrans*>(wA[1].conv)->setScale(2.0, 2.0);
  wA[1].conv->translate(13, -7);
  // Lets the updates already waiting be painted, so that GetUpdateRect below reports only what
  // invalAllRect adds.
  plat::pumpMessages();
  makeSlotCurrent(&wA[0]);
  RECT r{40, 30, 90, 70};
  invalAllRect(&r, TRUE);
  tagFRECT inPlan{};
  // Follows the way the area should travel: from the first window's pixels to plan coordinates,
  // then through the second view's scale and shift to that window's pixels.
  wA[0].conv->RectTofRect(inPlan, r);
  RECT expected{};
  wA[1].conv->fRectToRect(expected, inPlan);
  RECT ua{}, ub{};
  ASSERT_TRUE(GetUpdateRect(a, &ua, FALSE));
  ASSERT_TRUE(GetUpdateRect(b, &ub, FALSE));
  EXPECT_EQ(ua, r);
  EXPECT_EQ(ub, expected);
  EXPECT_EQ(wAp, &wA[0]) << "the current slot is put back";
}

// The wall is drawn in the first window only. Dark pixels are then counted along the same plan
// points in both, dev() converting them with each window's own view.
TEST_F(Slots, AWallDrawnInOneViewShowsInTheOtherAtItsOwnScale) {
  command(407);
  static_cast<devTrans*>(wA[1].conv)->setScale(0.5, 0.5);
  wA[1].conv->translate(40, 30);
  plat::pumpMessages();
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[0].hWnd), 0);
  stroke(0, -60, 20, 60, 20);
  ASSERT_EQ(walls(0), 1);
  EXPECT_GE(darkPixelsAlong(wA[0].hWnd, dev(0, -50, 20), dev(0, 50, 20)), 17);
  EXPECT_GE(darkPixelsAlong(wA[1].hWnd, dev(1, -50, 20), dev(1, 50, 20)), 17);
  // Guards the test itself: were both views alike, the second count would say nothing about scale.
  EXPECT_NE(dev(0, 50, 20).x, dev(1, 50, 20).x) << "the views differ";
}

// The first rectangle has its right edge at 5, left of its start at 10, so it is empty and leaves
// nothing pending. The other two are joined into the smallest area around both, 10,5 to 40,20.
// After two additions rectPending is still 1: it is a flag, not a count.
TEST_F(Slots, AddRectCollectsOnePendingAreaAndIgnoresEmptyOnes) {
  makeSlotCurrent(&wA[0]);
  wA[0].rectPending = 0;
  addRect(RECT{10, 10, 5, 20});
  EXPECT_EQ(wA[0].rectPending, 0);
  addRect(RECT{10, 10, 20, 20});
  addRect(RECT{30, 5, 40, 15});
  EXPECT_EQ(wA[0].rectPending, 1);
  EXPECT_EQ(wA[0].pendingRect, (RECT{10, 5, 40, 20}));
}

}  // namespace
