// The camera mode as the mouse reaches it: a line dragged in a plan window places a camera, and a
// press there on a camera that is selected drags it.
#include <gtest/gtest.h>

#include "camerafixture.h"
#include "shell/commands.h"
#include "shell/frame.h"
#include "shell/mouseroad.h"
#include "shell/toolbar.h"

namespace {

TEST(CameraMode, ALineDraggedInThePlanWindowPlacesACameraThatAClickThenSelects) {
  cameraFixture f;
  const std::vector<COLORREF> blank = f.image();
  cState = 420;
  DoLButtonDown(f.win, 0, f.at(40, 40));
  DoMouseMove(f.win, f.at(40, 70));
  DoMouseMove(f.win, f.at(40, 100));
  DoLButtonUp(f.win);
  ASSERT_NE(f.p.model3D, nullptr);
  camera* c = f.p.model3D->cameras[3];
  ASSERT_NE(c, nullptr) << "the line placed a camera";
  EXPECT_NEAR(c->location::y, 40, 0.5);
  EXPECT_NEAR(c->vector::y, 1, 1e-6);
  EXPECT_EQ(eState, nullptr);
  // A click 7 inches ahead of its eye selects it; the next press drags its eye.
  DoLButtonDown(f.win, 0, f.at(40, 47));
  DoLButtonUp(f.win);
  ButtonUpProc(f.win, f.at(40, 47));
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), 61);
  DoLButtonDown(f.win, 0, f.at(40, 40));
  DoMouseMove(f.win, f.at(60, 50));
  DoMouseMove(f.win, f.at(80, 60));
  DoLButtonUp(f.win);
  EXPECT_NEAR(c->location::x, 80, 0.5);
  EXPECT_NEAR(c->location::y, 60, 0.5);
  EXPECT_EQ(cState, 420) << "the camera mode stays";
  c->tdrawAll();
  EXPECT_EQ(f.image(), blank) << "no trail of the line, the handles or the camera";
  cHeapDelete(c);
}

}  // namespace

namespace {

TEST(CameraMode, StepsWithShiftHeldMoveOnlyTheSymbolAndLettingGoRegeneratesOnce) {
  cameraFixture f;
  camera* c = f.place(75, 70, 1);
  f.inCameraWindow();
  gShiftFlag = 1;
  f.camView.eye.x = -1;
  for (int i = 0; i < 5; ++i) DoWMCommand(f.camWin, nullptr, 490);
  EXPECT_NEAR(c->location::x, 75 + 5 * 12, 1e-9);
  EXPECT_EQ(c->changed, 1);
  EXPECT_EQ(f.camView.eye.x, -1) << "the view waits for Shift to be let go";
  gShiftFlag = 0;
  PADPROC(nullptr, kMsgShiftUp, 0, 0);
  EXPECT_EQ(c->changed, 0);
  EXPECT_NEAR(f.camView.eye.x, 135, 1e-3);
  // Without Shift each step regenerates at once.
  DoWMCommand(f.camWin, nullptr, 491);
  EXPECT_EQ(c->changed, 0);
  EXPECT_NEAR(f.camView.eye.x, 123, 1e-3);
  f.inPlanWindow();
}

}  // namespace

namespace {

TEST(CameraMode, DeletingTheSelectedCameraTakesItsSymbolAndItsSceneAway) {
  cameraFixture f;
  const std::vector<COLORREF> blank = f.image();
  camera* c = placeCameraOnly(&f.p, pvector(location(75, 70), vector(60, 0, 0)));
  ASSERT_NE(c, nullptr);
  const int k = c->modelSlot();
  cState = 359;
  location q(82, 70);
  eState = startEditProc(f.win, &q);
  ASSERT_NE(eState, nullptr);
  deleteItem(f.win);
  EXPECT_EQ(f.p.model3D->cameras[k], nullptr);
  EXPECT_EQ(f.p.model3D->scenes[k], nullptr);
  EXPECT_EQ(f.image(), blank);
}

}  // namespace
