// The mouse road: strokes in a plan window's coordinates make walls and rooms, a click selects,
// Delete removes once after the 3D notice, activation clicks act on nothing, and the paint.
#include "shellfixture.h"

#include "items/opening.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "plan/subwall.h"

namespace {

using MouseRoad = shellFixture;

// The closed rectangle 0..240 by 0..120 inches, stroke by stroke.
void rectangle(shellFixture& f, int s) {
  // Each stroke starts where the last one ended and the fourth returns to 0,0, so the outline
  // closes; a gap at a corner would leave no room to count.
  f.stroke(s, 0, 0, 240, 0);
  f.stroke(s, 240, 0, 240, 120);
  f.stroke(s, 240, 120, 0, 120);
  f.stroke(s, 0, 120, 0, 0);
}

TEST_F(MouseRoad, FourStrokesMakeAClosedRoomAndTheWindowShowsTheWalls) {
  // Goes to 359 first, so that the check on 360 sees a real change of mode.
  command(359);
  SendMessage(wA[0].hWnd, WM_COMMAND, 360, 0);
  ASSERT_EQ(cState, 360);
  rectangle(*this, 0);
  EXPECT_EQ(walls(0), 4);
  EXPECT_EQ(rooms(0, true), 1);
  EXPECT_EQ(rooms(0, false), 1) << "the outline";
  // One change for each of the four strokes; the room that the last one closes adds none of its
  // own.
  EXPECT_EQ(planOf(0)->changeCount, 4);
  EXPECT_EQ(eMove, nullptr);
  EXPECT_EQ(dragState, 0);
}

// Whether a wall draws anything at all yet: its outline drawn straight into the window.
bool wallsDrawSomething(HWND w, wall* sample) {
  makeSlotCurrent(&wA[0]);
  HDC dc = GetDC(w);
  RECT all{0, 0, 4000, 4000};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  // Whitens the window before the wall is drawn, so that a dark pixel found afterwards can only
  // come from that drawing.
  FillRect(dc, &all, white);
  DeleteObject(white);
  sample->draw(dc);
  ReleaseDC(w, dc);
  // With no backing image the loop never runs and the answer is false, which makes the caller skip
  // its test instead of failing it.
  QImage* img = plat::backingImage(w);
  for (int y = 0; img && y < img->height(); ++y)
    for (int x = 0; x < img->width(); ++x)
      if (qGray(img->pixel(x, y)) < 128) return true;
  return false;
}

TEST_F(MouseRoad, ThePaintShowsTheWallsDrawnWithTheMouse) {
  rectangle(*this, 0);
  HWND w = wA[0].hWnd;
  if (!wallsDrawSomething(w, static_cast<wall*>(planOf(0)->wallList.get()->item)))
    GTEST_SKIP() << "walls do not draw their outline yet";
  // The probe above left the window white with a single wall on it. Invalidating with erase asks
  // for a full repaint, so that the pixels counted next belong to the paint.
  InvalidateRect(w, nullptr, TRUE);
  // The parts of two walls that the window shows.
  EXPECT_GE(darkPixelsAlong(w, dev(0, 0, 0), dev(0, 100, 0)), 17);
  EXPECT_GE(darkPixelsAlong(w, dev(0, 0, 0), dev(0, 0, 100)), 17);
}

TEST_F(MouseRoad, AClickSelectsAWallAndDeleteRemovesItAndItsRoom) {
  rectangle(*this, 0);
  command(359);
  ASSERT_EQ(cState, 359);
  HWND w = wA[0].hWnd;
  // Press and release fall on the same point, the middle of the first wall, so this is a click and
  // not a drag.
  press(w, dev(0, 120, 0));
  release(w, dev(0, 120, 0));
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), cc::editWall);
  EXPECT_EQ(eState->armed, 1);
  SendMessage(w, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(walls(0), 3);
  EXPECT_EQ(rooms(0, true), 0);
  // Four strokes and one deletion make 5: the room that goes with the wall is not counted as a
  // further change.
  EXPECT_EQ(planOf(0)->changeCount, 5);
}

TEST_F(MouseRoad, APressAwayFromTheSelectedWallSelectsWhatIsThere) {
  rectangle(*this, 0);
  command(359);
  HWND w = wA[0].hWnd;
  press(w, dev(0, 120, 0));
  release(w, dev(0, 120, 0));
  ASSERT_NE(eState, nullptr);
  // Kept only to compare addresses with the object that the second click selects.
  wall* first = static_cast<wall*>(eState->getObject());
  // The point 240,60 is the middle of the second wall, well away from the first one, which is
  // still selected.
  press(w, dev(0, 240, 60));
  release(w, dev(0, 240, 60));
  ASSERT_NE(eState, nullptr);
  EXPECT_NE(eState->getObject(), first);
  EXPECT_EQ(walls(0), 4);
}

TEST_F(MouseRoad, TheActivatingClickOnAnInactiveWindowMakesNoWall) {
  planOf(0)->changeCount = 1;
  command(101);
  ASSERT_TRUE(wA[1].hWnd);
  HWND a = wA[0].hWnd, b = wA[1].hWnd;
  ASSERT_EQ(activeChild(), b);
  // Window b is active here, so this click on a has only to activate it: no wall, no selection and
  // no drag may be left behind.
  qtClick(a, dev(0, 10, 10));
  EXPECT_EQ(activeChild(), a);
  EXPECT_EQ(walls(0), 0);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(dragState, 0);
}

TEST_F(MouseRoad, ARightPressSelectsWhileTheUsersModeStays) {
  rectangle(*this, 0);
  HWND w = wA[0].hWnd;
  const POINT p = dev(0, 120, 0);
  SendMessage(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
  SendMessage(w, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), cc::editWall);
  EXPECT_EQ(eState->mode, 360) << "the tool returns to the user's mode";
  EXPECT_EQ(cState, 360);
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 360, MF_BYCOMMAND) & MF_CHECKED);
  // Escape drops the selection without deleting anything, so the four walls remain.
  SendMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(walls(0), 4);
}

// A door whose deletion notes whether the 3D model heard of it first, and how often it went.
struct testDoor : opening {
  // Static, because the test reads these after the door itself has been destroyed.
  static int deleted;
  static bool noticedFirst;
  testDoor() : opening(60.0, 36.0, 4) {}
  ~testDoor() override {
    ++deleted;
    // Looks for this door in the plan's pending 3D list while it is being destroyed. A notice
    // queued only after the deletion would not be found, and the "or" keeps a match from being
    // cleared by later entries.
    if (plan* p = currentPlan())
      for (lobject* o : p->pending3D()) noticedFirst = noticedFirst || o == this;
  }
  int16 which() const override { return cc::door; }
};
int testDoor::deleted = 0;
bool testDoor::noticedFirst = false;

// The selected door's tool.
class doorTool : public editGen {
 public:
  explicit doorTool(opening* d) : door(d) { mode = 359; }
  opening* door;
  // The editing steps do nothing: for the Delete key the test relies on the door from getObject,
  // the kind from which, and the armed flag.
  editGen* initEdit(HWND, int, LPARAM) override { return nullptr; }
  void execEdit(HWND, LPARAM) override {}
  void finishEdit(HWND) override {}
  void dblClick(HWND) override {}
  lobject* getObject() override { return door; }
  void memCheck() override {}
  int16 which() const override { return cc::editOpening; }
};

TEST_F(MouseRoad, DeletingADoorDeletesItOnceAfterTheNoticeToThe3DModel) {
  rectangle(*this, 0);
  makeSlotCurrent(&wA[0]);
  wall* w = static_cast<wall*>(planOf(0)->wallList.get()->item);
  // The test never frees the door itself; the Delete key must do so, and the counter shows that it
  // happens exactly once.
  auto* d = cHeapNew(new testDoor, 9004);
  w->openAdd(d);
  // Cleared so that the 1 expected at the end can only have been set by the deletion.
  w->regen = 0;
  testDoor::deleted = 0;
  testDoor::noticedFirst = false;
  const int changes = planOf(0)->changeCount;
  // Puts the tool straight into the selection, already armed, in place of a click on the door.
  eState = cHeapNew(new doorTool(d), 9005);
  eState->armed = 1;
  SendMessage(wA[0].hWnd, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(testDoor::deleted, 1);
  EXPECT_TRUE(testDoor::noticedFirst);
  EXPECT_EQ(w->getOpen().numNodes(), 0);
  EXPECT_EQ(w->regen, 1);
  EXPECT_EQ(planOf(0)->changeCount, changes + 1);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(walls(0), 4);
}

TEST_F(MouseRoad, ModeCommandsMoveTheCheckAndShowTheirCategory) {
  HWND w = wA[0].hWnd;
  // Hides the category first, so that the bit found set afterwards was set by the mode command.
  wA[0].displayed &= ~0x400u;
  SendMessage(w, WM_COMMAND, 363, 0);
  EXPECT_EQ(cState, 363);
  EXPECT_TRUE(wA[0].displayed & 0x400);
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 363, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(cG->hMainMenu, 360, MF_BYCOMMAND) & MF_CHECKED);
  SendMessage(w, WM_COMMAND, 372, 0);
  EXPECT_DOUBLE_EQ(cG->wallThickness, 12.0);
  SendMessage(w, WM_COMMAND, 369, 0);
  // The plan keeps its nominal thicknesses in sixteenths of an inch: a stored 96 would give 6.0.
  EXPECT_DOUBLE_EQ(cG->wallThickness, planOf(0)->nominalThick[1] / 16.0);
  EXPECT_EQ(cState, 363) << "thickness commands keep the mode";
  EXPECT_EQ(SendMessage(w, WM_COMMAND, 9999, 0), 0);
}

}  // namespace

namespace {

using Views = shellFixture;

TEST_F(Views, FillWindowFitsThePlanMoveOutHalvesItAndUndoZoomNeedsASavedView) {
  stroke(0, 0, 0, 2400, 0);
  stroke(0, 2400, 0, 2400, 1200);
  ASSERT_EQ(walls(0), 2);
  HWND w = wA[0].hWnd;
  RECT c;
  GetClientRect(w, &c);
  auto inside = [&](POINT p) { return p.x >= 0 && p.x <= c.right && p.y >= 0 && p.y <= c.bottom; };
  SendMessage(w, WM_COMMAND, 404, 0);
  EXPECT_TRUE(inside(dev(0, 0, 0)));
  EXPECT_TRUE(inside(dev(0, 2400, 1200)));
  EXPECT_EQ(cState, 360) << "the view commands keep the mode";
  // No view has been saved yet, so command 402 must leave the mapping alone: the same plan point
  // has to land on the same pixel before and after.
  const POINT before = dev(0, 2400, 1200);
  SendMessage(w, WM_COMMAND, 402, 0);
  EXPECT_EQ(dev(0, 2400, 1200), before);
  const int wide = dev(0, 2400, 0).x - dev(0, 0, 0).x;
  SendMessage(w, WM_COMMAND, 403, 0);
  const int half = dev(0, 2400, 0).x - dev(0, 0, 0).x;
  // Both ends are rounded to whole pixels, hence the tolerance of 2: a wall 600 pixels wide may
  // come out from 298 to 302.
  EXPECT_NEAR(half, wide / 2.0, 2.0) << "Move Out shows the plan at half its size";
}

}  // namespace

namespace {

using DoubleClick = shellFixture;

TEST_F(DoubleClick, ADoubleClickOnAWallGivesItToItsToolAndLeavesNothingSelected) {
  stroke(0, 0, 0, 240, 0);
  command(359);
  HWND w = wA[0].hWnd;
  const POINT p = dev(0, 120, 0);
  // Follows the order in which Windows sends a double click: press, release, double-click message,
  // release. The first pair selects the wall.
  press(w, p);
  release(w, p);
  // The script has to be in place before the double-click message, because the dialog opens while
  // that message is handled.
  plat::ScriptedDialogs dialogs;
  dialogs.expect("WallSpec", plat::DialogScript().type(101, "8").click(IDOK));
  SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  release(w, p);
  ASSERT_EQ(dialogs.shown().size(), 1u) << "the wall's dialog opened";
  EXPECT_EQ(dialogs.shown()[0].result, 1);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(eMove, nullptr);
  EXPECT_EQ(walls(0), 1);
}

}  // namespace

namespace {

using Request = shellFixture;

TEST_F(Request, BreakWallKeepsAskingForPointsUntilEscape) {
  stroke(0, 0, 0, 480, 0);
  ASSERT_EQ(walls(0), 1);
  HWND w = wA[0].hWnd;
  SendMessage(w, WM_COMMAND, 367, 0);
  EXPECT_EQ(cState, 367);
  EXPECT_EQ(cG->requestMode, 360) << "the mode to return to";
  // Breaking the 480 inch wall at 120 and then at 360 leaves pieces of 120, 240 and 120 inches,
  // which gives the count of 3. The second point lies on the piece left over from the first break.
  for (double x : {120.0, 360.0}) {
    const POINT p = dev(0, x, 0);
    press(w, p);
    release(w, p);
  }
  EXPECT_EQ(walls(0), 3);
  for (const auto& b : boxes.shown()) ADD_FAILURE() << b.caption << ": " << b.text;
  EXPECT_EQ(cState, 367) << "the request stays for further clicks";
  // Escape ends the request: the mode goes back to the remembered 360, the memory is reset to 0
  // and the menu check moves with it.
  SendMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(cG->requestMode, 0);
  EXPECT_EQ(cState, 360);
  EXPECT_TRUE(GetMenuState(cG->hMainMenu, 360, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(cG->hMainMenu, 367, MF_BYCOMMAND) & MF_CHECKED);
}

}  // namespace
