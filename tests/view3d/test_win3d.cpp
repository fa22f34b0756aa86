// Opening the 3D windows from the plan window of the shell: the overview, wall elevations and
// camera views get a window of their kind with their scene in the right slot of the model, a
// fifth camera is refused, and closing a window frees its scene. The model checker runs after
// every step.
#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "shell/toolbar.h"
#include "shell/windarray.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "modelcheck.h"

namespace {

// Starts each test with only the plan window, in slot 0, so that the first 3D window opened lands
// in slot 1. The tests find a new window by that order or through elevWindNo, and its scene
// through the slot.
struct Win3D : shellFixture {
  plan* p = nullptr;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
    // The name is set without a file behind it; the captions of the 3D windows are made from its
    // last part.
    p->fileName = "/plans/HOUSE.PL1";
  }
  // The plan window active and current: the frame sends commands to the active window.
  void planCurrent() {
    activateSlot(0);
  }
  wall* stroke(double x1, double y1, double x2, double y2) {
    return planWall(x1, y1, x2, y2);
  }
  // A closed 240 x 180 inch room.
  room* box() {
    // Each stroke starts where the one before ended and the last returns to (0, 0), since only a
    // closed ring of walls gives a room.
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    planCurrent();
    // The rooms have to be worked out from the new walls before a point can be looked up in them.
    p->updateRooms(1);
    location in(120, 90);
    boolean created = bFalse;
    return p->setInSide(in, created, 1);
  }
  int slotOf(const viewScene* s) const {
    for (int i = 0; i < kWindowSlots; ++i)
      if (wA[i].hWnd && wA[i].mPlan == s) return i;
    return -1;
  }
  // Null for an empty slot and for the plan window too, whose mPlan is not a scene.
  viewScene* sceneIn(int slot) const { return dynamic_cast<viewScene*>(wA[slot].mPlan); }
  int windows() const {
    int n = 0;
    for (int i = 0; i < kWindowSlots; ++i) n += wA[i].hWnd ? 1 : 0;
    return n;
  }
  // A missing model gives the same empty answer as one without findings, so a test that depends on
  // the model has to assert that it exists.
  std::string checked(plan3D* m) { return m ? modelCheck::check(*m) : std::string(); }
  // The messages are pumped as well, so that whatever the close has posted is done before the test
  // looks at the slot.
  void close(int slot) {
    SendMessage(wA[slot].hWnd, WM_CLOSE, 0, 0);
    plat::pumpMessages();
  }
  // Looks for the message number anywhere in the text or caption of the boxes shown since the last
  // clear, so the wording does not matter.
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Win3D, PlanOverviewOpensAnOverviewWindowWithItsSceneInTheTopSlotOfTheSharedModel) {
  planCurrent();
  command(418);
  plat::pumpMessages();
  ASSERT_EQ(windows(), 2);
  const int slot = 1;
  viewScene* s = sceneIn(slot);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(wA[slot].kind, 3);
  EXPECT_EQ(title(wA[slot].hWnd), "HOUSE.PL1: Overview");
  EXPECT_EQ(s->kind, 0);
  EXPECT_EQ(s->windowSlot, slot);
  ASSERT_NE(p->model3D, nullptr);
  EXPECT_EQ(s->sceneModel, p->model3D);
  // Overviews fill the model's scene slots from the top down, which leaves the low ones to the
  // cameras.
  EXPECT_EQ(s->sceneSlot, kSceneSlots - 1);
  EXPECT_EQ(p->model3D->scenes[kSceneSlots - 1], s);
  EXPECT_EQ(s->elevRoom, -1);
  // The mask holds three bits, 0x4000, 0x0800 and 0x0400, and all of them have to be set.
  EXPECT_EQ(s->displayed & 0x4C00, 0x4C00) << "mouldings, stairs and floors are shown";
  EXPECT_TRUE(p->model3D->lightSet);
  auto* t = s->getDevTrans();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->perspective, 0);
  EXPECT_EQ(activeChild(), wA[slot].hWnd) << "the new window is activated";
  EXPECT_EQ(checked(p->model3D), "");

  // A second overview takes the next slot down and its own instance number.
  planCurrent();
  // The first overview became active when it opened, so the plan window is activated again before
  // this command.
  command(418);
  plat::pumpMessages();
  viewScene* s2 = sceneIn(2);
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->sceneSlot, kSceneSlots - 2);
  EXPECT_EQ(title(wA[2].hWnd), "HOUSE.PL1: Overview2");
  EXPECT_EQ(checked(p->model3D), "");

  close(slot);
  EXPECT_EQ(wA[slot].hWnd, nullptr);
  EXPECT_EQ(wA[slot].mPlan, nullptr);
  EXPECT_EQ(p->model3D->scenes[kSceneSlots - 1], nullptr) << "the closed window's scene left the model";
  // The second scene keeps its slot; scenes are not moved up when one leaves.
  EXPECT_EQ(p->model3D->scenes[kSceneSlots - 2], s2);
  EXPECT_EQ(checked(p->model3D), "");
  EXPECT_NE(wA[0].hWnd, nullptr) << "the plan window stays";
}

TEST_F(Win3D, ElevateWallOpensAnElevationOfTheClickedRoomWithAPrivateModel) {
  room* r = box();
  ASSERT_NE(r, nullptr);
  ASSERT_GT(r->area, 0);
  planCurrent();
  ASSERT_EQ(p->elevate(r, location(120, 30)), 1);
  plat::pumpMessages();
  // A copy is taken because elevWindNo changes with the next window that is opened.
  const int slot = elevWindNo;
  ASSERT_GE(slot, 1);
  viewScene* s = sceneIn(slot);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(wA[slot].kind, 3);
  EXPECT_EQ(title(wA[slot].hWnd), "HOUSE.PL1: Elevation");
  EXPECT_EQ(s->kind, 1);
  ASSERT_NE(s->sceneModel, nullptr);
  EXPECT_EQ(s->sceneModel->privateModel, 1);
  EXPECT_NE(s->sceneModel, p->model3D) << "an elevation does not share the plan's model";
  EXPECT_EQ(s->elevRoom, r->listIndex);
  auto* t = s->getDevTrans();
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->eye.x, 120, 1e-3);
  EXPECT_NEAR(t->eye.y, 30, 1e-3);
  // The eye stands at the clicked point, 48 inches above the floor.
  EXPECT_NEAR(t->eye.z, 48, 1e-3);
  EXPECT_NEAR(t->viewVector.z, 0, 1e-3) << "an elevation looks level";
  EXPECT_TRUE(s->sceneModel->lightSet);
  EXPECT_EQ(checked(s->sceneModel), "");

  // The 3D window's mode word names the elevation.
  EXPECT_EQ(get3DType(&wA[slot]), 1);
  // The pointers are taken while the window is open. After the close they serve only as keys for
  // the heap's list and must not be followed.
  const plan3D* model = s->sceneModel;
  ASSERT_TRUE(cHeap && cHeap->registered(model) && cHeap->registered(t));
  close(slot);
  EXPECT_EQ(wA[slot].hWnd, nullptr);
  EXPECT_FALSE(cHeap->registered(model)) << "the private model went with the window";
  EXPECT_FALSE(cHeap->registered(t)) << "and so did its view";
}

TEST_F(Win3D, ClickingInElevateWallModeElevatesTheRoomUnderThePoint) {
  room* r = box();
  ASSERT_NE(r, nullptr);
  planCurrent();
  command(416);
  EXPECT_EQ(cState, 416);
  auto* view = static_cast<devTrans*>(wA[0].conv);
  // The click has to arrive in pixels of the plan window, so the point in the room is converted
  // with that window's own view.
  const location at = view->toDev(location(120, 40));
  const LPARAM lp = MAKELPARAM(static_cast<int>(at.x), static_cast<int>(at.y));
  SendMessage(wA[0].hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  SendMessage(wA[0].hWnd, WM_LBUTTONUP, 0, lp);
  plat::pumpMessages();
  ASSERT_EQ(windows(), 2);
  viewScene* s = sceneIn(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, 1);
  EXPECT_EQ(s->elevRoom, r->listIndex);
  EXPECT_EQ(checked(s->sceneModel), "");
}

TEST_F(Win3D, AnotherViewOfAnElevationElevatesTheSameRoomFromUnderItsEye) {
  room* r = box();
  ASSERT_NE(r, nullptr);
  planCurrent();
  ASSERT_EQ(p->elevate(r, location(60.0, 150.0)), 1);
  plat::pumpMessages();
  const int first = elevWindNo;
  // Command 407 acts on the active window, so the elevation has to be in front for it to be the
  // one repeated.
  ASSERT_EQ(activeChild(), wA[first].hWnd);
  command(407);
  plat::pumpMessages();
  ASSERT_EQ(windows(), 3);
  const int second = elevWindNo;
  ASSERT_NE(second, first);
  viewScene* s = sceneIn(second);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, 1);
  EXPECT_EQ(s->elevRoom, r->listIndex);
  EXPECT_NEAR(s->getDevTrans()->eye.x, 60, 1e-3);
  EXPECT_NEAR(s->getDevTrans()->eye.y, 150, 1e-3);
  EXPECT_EQ(title(wA[second].hWnd), "HOUSE.PL1: Elevation2");
  EXPECT_EQ(checked(s->sceneModel), "");
  // An overview has no other view.
  planCurrent();
  command(418);
  plat::pumpMessages();
  // Earlier boxes are dropped, so the message found below can only come from the second 407.
  boxes.clear();
  command(407);
  plat::pumpMessages();
  EXPECT_TRUE(shown(30033));
}

TEST_F(Win3D, CameraViewsTakeTheCameraSlotsAndAFifthIsRefused) {
  planCurrent();
  std::vector<viewScene*> scenes;
  for (int k = 0; k < 4; ++k) {
    planCurrent();
    ASSERT_EQ(p->perspectProc(pvector(location(20.0 * k, 10.0), location(20.0 * k, 200.0), 0)), 1);
    plat::pumpMessages();
    viewScene* s = sceneIn(elevWindNo);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, 2);
    // Cameras fill their slots downwards: the first takes kCameraSlots - 1 and the fourth
    // kCameraSlots - 4.
    EXPECT_EQ(s->sceneSlot, kCameraSlots - 1 - k);
    EXPECT_EQ(title(wA[elevWindNo].hWnd), k ? "HOUSE.PL1: Camera" + std::to_string(k + 1) : "HOUSE.PL1: Camera");
    // This number is not the scene's kind: a camera has kind 2 and type 3 here, while an elevation
    // has 1 for both.
    EXPECT_EQ(get3DType(&wA[elevWindNo]), 3);
    camera* c = s->getCamera();
    ASSERT_NE(c, nullptr) << "the camera stands in the scene's slot";
    EXPECT_EQ(c->windowSlot, elevWindNo);
    EXPECT_NEAR(c->location::x, 20.0 * k, 1e-9);
    auto* t = s->getDevTrans();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->perspective, 1);
    EXPECT_NE(t->clipState, 0) << "a camera view clips: due (1), or done by its first paint (2)";
    EXPECT_EQ(checked(p->model3D), "");
    scenes.push_back(s);
  }
  const int before = windows();
  boxes.clear();
  planCurrent();
  // The line is 100 inches long, well over the shortest length allowed, so only the lack of a
  // camera slot can refuse it.
  EXPECT_EQ(p->perspectProc(pvector(location(0, 0), location(0, 100), 0)), 0);
  plat::pumpMessages();
  EXPECT_TRUE(shown(31007));
  EXPECT_EQ(windows(), before);
  EXPECT_EQ(checked(p->model3D), "");

  // The overview still finds a slot above the cameras'.
  planCurrent();
  command(418);
  plat::pumpMessages();
  EXPECT_EQ(windows(), before + 1);

  // Closing a camera window frees its slot and its camera; the slot takes a camera again.
  const int slot = scenes[0]->windowSlot;
  // Both numbers are read before the close, because closing the window frees the scene they are
  // read from.
  const int sceneSlot = scenes[0]->sceneSlot;
  close(slot);
  EXPECT_EQ(p->model3D->scenes[sceneSlot], nullptr);
  EXPECT_EQ(p->model3D->cameras[sceneSlot], nullptr);
  EXPECT_EQ(checked(p->model3D), "");
  planCurrent();
  EXPECT_EQ(p->perspectProc(pvector(location(0, 0), location(0, 100), 0)), 1);
  plat::pumpMessages();
  // The freed slot is the only one open to a camera, so the new one has to land exactly there.
  EXPECT_EQ(sceneIn(elevWindNo)->sceneSlot, sceneSlot);
  EXPECT_EQ(checked(p->model3D), "");
}

TEST_F(Win3D, ACameraLineShorterThanAFootDoesNothing) {
  planCurrent();
  // The limit is 12 inches, and 11.9 lies just below it. Such a line is dropped silently, without
  // a window or a message.
  EXPECT_EQ(p->perspectProc(pvector(location(0.0, 0.0), location(0.0, 11.9), 0)), 0);
  plat::pumpMessages();
  EXPECT_EQ(windows(), 1);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Win3D, NoFreeWindowSlotIsReportedAndNothingIsMade) {
  for (int i = 1; i < kWindowSlots; ++i) {
    planCurrent();
    command(418);
    plat::pumpMessages();
  }
  // Eight scenes fit one model; the ninth overview is refused by the model, not by the windows.
  EXPECT_TRUE(shown(31007));
  boxes.clear();
  // The remaining slots are filled with further plan windows, which need no scene in the model.
  // The loop ends only if each 407 opens a window.
  while (windows() < kWindowSlots) {
    planCurrent();
    command(407);
    plat::pumpMessages();
  }
  planCurrent();
  command(418);
  plat::pumpMessages();
  // With every window slot taken the message is a different one, although the model has no free
  // scene either.
  EXPECT_TRUE(shown(12035));
  EXPECT_EQ(checked(p->model3D), "");
}

TEST_F(Win3D, TheFoundationHasNo3DView) {
  planCurrent();
  // The extension PL0 is what makes the plan count as a foundation; nothing else about it is
  // changed.
  p->fileName = "/plans/HOUSE.PL0";
  command(418);
  plat::pumpMessages();
  EXPECT_TRUE(shown(31008));
  EXPECT_EQ(windows(), 1);
  EXPECT_EQ(p->model3D, nullptr) << "nothing was made for it";
}

}  // namespace

namespace {

// Quitting the program after 3D windows came and went finds every block where it left it.
struct Win3DQuit : Win3D {};

TEST_F(Win3DQuit, QuittingAfterAnOverviewCameAndWentReportsNothing) {
  planCurrent();
  command(418);
  plat::pumpMessages();
  close(1);
  // Cleared just before quitting, so that only an error reported on the way out is seen.
  lastError = 0;
  // With no changes counted, quitting does not have to ask about saving the plan.
  p->changeCount = 0;
  SendMessage(frame, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_EQ(lastError, 0);
}

TEST_F(Win3DQuit, QuittingAfterAnElevationCameAndWentReportsNothing) {
  room* r = box();
  ASSERT_NE(r, nullptr);
  planCurrent();
  ASSERT_EQ(p->elevate(r, location(120.0, 30.0)), 1);
  plat::pumpMessages();
  // The elevation takes its own model and view with it, so this checks other blocks than the
  // overview test, where the model belongs to the plan.
  close(elevWindNo);
  lastError = 0;
  p->changeCount = 0;
  SendMessage(frame, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_EQ(lastError, 0);
}

}  // namespace

namespace {

TEST_F(Win3D, AnEditOfThePlanRepaintsAnOpenOverviewWithTheChange) {
  box();
  planCurrent();
  command(418);
  plat::pumpMessages();
  const int slot = 1;
  ASSERT_NE(sceneIn(slot), nullptr);
  // State 2 means that the overview has built its model and painted it. The edit below is then
  // applied to a finished model.
  ASSERT_EQ(p->model3D->modelState, 2);
  // Empties the update region, and the check below confirms it. Otherwise a repaint still pending
  // from the opening would pass for the effect of the edit.
  ValidateRect(wA[slot].hWnd, nullptr);
  RECT r{};
  ASSERT_FALSE(GetUpdateRect(wA[slot].hWnd, &r, FALSE));
  // The first wall gets thicker: the overview must show it, wherever on the screen it lands.
  plistScan ws(p->wallList);
  wall* w = static_cast<wall*>(ws.next());
  ASSERT_NE(w, nullptr);
  planCurrent();
  // An edit is enclosed by two calls, with 1 before the wall changes and 2 after it, so the model
  // meets the wall in its old and its new shape.
  p->update3D(w, 1, 0);
  w->changeThickness(6.0);
  p->update3D(w, 2, 0);
  // No messages are pumped between the edit and this check, because painting would empty the
  // update region again.
  EXPECT_TRUE(GetUpdateRect(wA[slot].hWnd, &r, FALSE)) << "the 3D window is painted again";
  EXPECT_EQ(checked(p->model3D), "");
}

}  // namespace
