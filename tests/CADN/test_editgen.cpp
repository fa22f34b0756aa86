// The edit-tool base: the press-move-release road, handles drawn and erased in not-xor, the hover test, drag magnification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CADN/editdrive.h"
#include "CADN/editgen.h"
#include "plan/dimenline.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/toolbar.h"

namespace {

// Log of the calls made on a tool, in order, which the protocol tests compare with the expected
// sequence. A tool waiting for a press is held in eState; an accepted press moves it to eMove,
// where moves and the release find it, and the release deletes it. The log is global because it
// must outlive the tool, whose own deletion is one of the entries. The later tests use the same
// recording tool directly for handles, hovering, magnification and dimension lines.
std::vector<std::string> calls;

// Stands in for a real tool and logs its operations. It starts armed, so that a press is taken;
// setting accept to false makes initEdit return null, which is how a tool refuses a press.
class recordedTool : public editGen {
 public:
  bool accept = true;
  explicit recordedTool(int m) : editGen(location(0, 0), m) { armed = 1; }
  ~recordedTool() override { calls.push_back("delete"); }
  editGen* initEdit(HWND, int, LPARAM p) override {
    calls.push_back("initEdit " + std::to_string(unpack(p).x) + "," + std::to_string(unpack(p).y));
    return accept ? this : nullptr;
  }
  void execEdit(HWND, LPARAM p) override {
    currPt = location(unpack(p).x, unpack(p).y);
    calls.push_back("execEdit " + std::to_string(unpack(p).x));
  }
  void finishEdit(HWND) override { calls.push_back("finishEdit"); }
  void dblClick(HWND) override { calls.push_back("dblClick"); }
  lobject* getObject() override { return nullptr; }
  void memCheck() override {}
  // Logged as well, so the expected sequences also fix when the tool is asked for its class. A new
  // call of which in the press or release code would change them.
  int16 which() const override {
    calls.push_back("which");
    return 55;
  }
};

// Passes everything to the default handling, so tools get their calls from the test and not from
// window messages.
LRESULT plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

struct toolWindow {
  HWND w = nullptr;
  toolWindow() {
    static bool registered = false;
    // The window class lasts for the whole process and cannot be registered twice under one name,
    // hence the flag kept across tests.
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = plainProc;
      wc.lpszClassName = "EditToolTest";
      RegisterClass(&wc);
      registered = true;
    }
    w = CreateWindow("EditToolTest", "tool", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOW);
    plat::pumpMessages();
    // Tools that live on a test's stack log their "delete" when that test ends, so the log must be
    // emptied before the next one.
    calls.clear();
  }
  ~toolWindow() {
    // Clears the global tool pointers so that the next test does not find a tool left by this one.
    eState = nullptr;
    eMove = nullptr;
    DestroyWindow(w);
  }
  // Reads row by row, with x1 and y1 excluded, so two readings of the same area can be compared
  // directly.
  std::vector<COLORREF> pixels(int x0, int y0, int x1, int y1) {
    std::vector<COLORREF> v;
    HDC dc = GetDC(w);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) v.push_back(GetPixel(dc, x, y));
    ReleaseDC(w, dc);
    return v;
  }
};

// The tool is made for mode 360 while 359 is current, which makes the change at release visible.
// Both the press and the release ask for the class once, and the two moves arrive between them.
TEST(editProtocol, aToolDrivenByPressMovesAndReleaseSeesItsOperationsInOrder) {
  toolWindow tw;
  cState = 359;
  eState = new recordedTool(360);
  editGen* t = editPress(tw.w, 0, MAKELPARAM(10, 20));
  ASSERT_EQ(t, eMove);
  EXPECT_EQ(eState, nullptr);
  editMove(tw.w, MAKELPARAM(30, 20));
  editMove(tw.w, MAKELPARAM(40, 20));
  editRelease(tw.w);
  const std::vector<std::string> want = {"initEdit 10,20", "which", "execEdit 30", "execEdit 40",
                                         "which", "finishEdit", "delete"};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(eMove, nullptr);
  EXPECT_EQ(cState, 360);  // the tool's mode is current again
  EXPECT_EQ(editGen::currentEdit, nullptr);
}

// An unarmed tool stays in eState without being called. A refused one is deleted and eState
// cleared, so t must not be used after the second press.
TEST(editProtocol, aRefusedPressDeletesTheToolAndAnUnarmedOneIgnoresIt) {
  toolWindow tw;
  recordedTool* t = new recordedTool(0);
  t->armed = 0;
  eState = t;
  EXPECT_EQ(editPress(tw.w, 0, MAKELPARAM(1, 1)), nullptr);
  EXPECT_EQ(eState, t);
  EXPECT_TRUE(calls.empty());
  t->armed = 1;
  t->accept = false;
  EXPECT_EQ(editPress(tw.w, 0, MAKELPARAM(1, 1)), nullptr);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(calls.back(), "delete");
}

// The tool is unarmed, so the logged initEdit at 0,0 shows that the abort armed it first. Refusing
// that press leads to deletion, and the tool's mode 361 becomes current.
TEST(editProtocol, escapeArmsTheToolAndPressesAtZero) {
  toolWindow tw;
  recordedTool* t = new recordedTool(361);
  t->armed = 0;
  t->accept = false;
  eState = t;
  cState = 0;
  editAbort(tw.w);
  const std::vector<std::string> want = {"initEdit 0,0", "delete"};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(cState, 361);
  EXPECT_EQ(eState, nullptr);
}

TEST(editProtocol, doubleClickOpensTheDialogAndEndsTheTool) {
  toolWindow tw;
  eState = new recordedTool(0);
  editDblClick(tw.w);
  const std::vector<std::string> want = {"dblClick", "delete"};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(eState, nullptr);
}

TEST(editHandles, drawnTwiceTheyLeaveTheWindowImageAsItWas) {
  toolWindow tw;
  recordedTool t(0);
  t.handleSize = 5;  // drawn at most 3 half-size: 6 pixels wide
  editHandle* h = t.makeHandles(3);
  // The fifth value selects the shape: 1 is the square, 2 the triangle and 10 a hidden handle.
  h[0] = {50, 50, 0, 0, 1, 0};
  h[1] = {100, 60, 0, 0, 2, 0};
  h[2] = {150, 50, 0, 0, 10, 0};
  const std::vector<COLORREF> before = tw.pixels(40, 40, 170, 70);
  t.drawHandles(tw.w, 4);
  EXPECT_EQ(lowerButtonGroup(), 46);
  const std::vector<COLORREF> drawn = tw.pixels(40, 40, 170, 70);
  EXPECT_NE(drawn, before);
  // The square covers 47..52: six pixels.
  HDC dc = GetDC(tw.w);
  const COLORREF bg = GetPixel(dc, 60, 45);
  EXPECT_NE(GetPixel(dc, 47, 50), bg);
  EXPECT_NE(GetPixel(dc, 52, 50), bg);
  EXPECT_EQ(GetPixel(dc, 46, 50), bg);
  EXPECT_EQ(GetPixel(dc, 53, 50), bg);
  EXPECT_NE(GetPixel(dc, 100, 59), bg);  // the triangle
  EXPECT_EQ(GetPixel(dc, 150, 50), bg);  // a hidden handle is not drawn
  ReleaseDC(tw.w, dc);
  // Not-xor drawing undoes itself when the same shapes are drawn at the same places, so this
  // second call must bring back the exact pixels. It also takes back the lower button group.
  t.drawHandles(tw.w, 1);
  EXPECT_EQ(lowerButtonGroup(), -1);
  EXPECT_EQ(tw.pixels(40, 40, 170, 70), before);
}

// At 21,21 the handles at 22 and 24 are both within 4, and the earlier one wins although the
// hidden handle is just as near. At 27 the handle at 22 is 5 away and drops out, while the one at
// 24 is 3 away.
TEST(editHandles, hoverTakesTheFirstHandleWithinToleranceAndReleasesAwayFromAll) {
  toolWindow tw;
  recordedTool t(0);
  t.hitTol = 4;
  editHandle* h = t.makeHandles(3);
  h[0] = {20, 20, 0, 0, 10, 0};  // hidden: never hit
  h[1] = {22, 20, 0, 0, 1, 0};
  h[2] = {24, 20, 0, 0, 1, 0};
  t.cursorCheck(tw.w, 21, 21);
  EXPECT_EQ(t.currHandle, 1);
  EXPECT_EQ(t.captured, 1);
  // With the mouse captured, the window keeps getting moves after the pointer leaves it, so the
  // handle can still be released.
  EXPECT_EQ(GetCapture(), tw.w);
  t.cursorCheck(tw.w, 27, 20);  // only the third is within 4
  EXPECT_EQ(t.currHandle, 2);
  t.cursorCheck(tw.w, 60, 60);
  EXPECT_EQ(t.currHandle, -1);
  EXPECT_EQ(t.captured, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

// The item's offset is (currPt - startPt) / magnify, so changing the speed has to shift startPt as
// well. For speed 4 at offset 40 it becomes 40 - 160 = -120; with the mouse at 80 that gives 200 /
// 4 = 50. Going back to 1 sets it to 80 - 50 = 30.
TEST(editMagnify, digitsChangeTheFollowingSpeedWithoutMovingTheItem) {
  recordedTool t(0);
  t.startPt = location(0, 0);
  t.currPt = location(40, 0);
  t.magnifyMove(0);
  EXPECT_DOUBLE_EQ(t.startPt.x, 0.0);
  EXPECT_DOUBLE_EQ(t.magnify, 1.0);
  t.magnifyMove(4);
  EXPECT_DOUBLE_EQ((t.currPt.x - t.startPt.x) / t.magnify, 40.0);  // the item stays
  t.currPt = location(80, 0);                                         // the mouse moves 40 ...
  EXPECT_DOUBLE_EQ((t.currPt.x - t.startPt.x) / t.magnify, 50.0);   // ... the item a quarter of it
  t.magnifyMove(1);
  EXPECT_DOUBLE_EQ(t.currPt.x - t.startPt.x, 50.0);
  EXPECT_DOUBLE_EQ(t.magnify, 1.0);
}

// The tool's list holds pointers, so a line deleted elsewhere must take itself out or the list
// would keep a dangling one. It finds the list through currentEdit, which is why the test first
// requires that to be this tool.
TEST(editDimens, aDestroyedDimensionLineLeavesTheCurrentToolsList) {
  recordedTool t(0);
  ASSERT_EQ(editGen::currentEdit, &t);
  tempDimen* shownTemp = new tempDimen(location(0, 0), location(10, 0), 1, 0, 1, 1);
  dimenLine* l = new dimenLine(location(0, 0), location(10, 0), 1);
  l->kind = 1;
  t.dimens.pAddEnd(shownTemp);
  t.dimens.pAddEnd(l);
  delete l;
  EXPECT_EQ(t.dimens.numNodes(), 1);
  t.ownsDimens = 1;  // the tool's own lines go with it
}

}  // namespace
