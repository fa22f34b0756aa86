// A scene shown in a real 3D window of the shell: its extent, its regeneration from the camera's
// eye, the checks of the current 3D window, and the window closed when the shared model goes.
#include <cmath>

#include "geometry/devtrans3.h"
#include "geometry/messages.h"
#include "shell/windarray.h"
#include "platform/dialog.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "modelcheck.h"

namespace {

// Every test calls open() first, since scene, view and slot stay unset until then. The fixture's
// plan 0 supplies what the scene shows, and wA[0] is the plan's own window, so the 3D window takes
// another slot.
struct SceneWindow : shellFixture {
  viewScene* scene = nullptr;
  devTrans3* view = nullptr;
  int slot = -1;

  void open(int kind) {
    plan* p = planOf(0);
    ASSERT_NE(p, nullptr);
    // The window slot deletes its scene when the window closes.
    scene = new viewScene(p, kind);
    ASSERT_NE(scene->scenePlan, nullptr);
    view = cHeapNew(new devTrans3(400, 300), 1);
    // The scene and view go to the new window together. The slot number that comes back is then
    // stored in the scene, so that each can be found from the other.
    slot = newChildWindow(scene, wA[0].master, view, 2);
    ASSERT_GE(slot, 0);
    scene->windowSlot = static_cast<int16>(slot);
    // Messages queued by the creation are handled here, before a test looks at the window.
    plat::pumpMessages();
  }
  // Adds a right triangle with device corners (x0,y0), (x1,y0) and (x0,y1). The model corners are
  // the same for every surface; tests vary only the device corners and the stamp. surfaceSetup
  // runs after the corners are overwritten, so it works on the final ones.
  surface* addSurf(int x0, int y0, int x1, int y1, BYTE stamp) {
    const location3 v[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    const int16 e[3] = {1, 1, 1};
    surface* s = plan3D::makeGenSurf(scene->sceneModel, v, e, 3, 0);
    s->partCode = 50;
    s->devVerts()[0] = devVert{static_cast<int16>(x0), static_cast<int16>(y0), 0};
    s->devVerts()[1] = devVert{static_cast<int16>(x1), static_cast<int16>(y0), 0};
    s->devVerts()[2] = devVert{static_cast<int16>(x0), static_cast<int16>(y1), 0};
    surfaceSetup(s);
    s->devStamp = stamp;
    return s;
  }
};

TEST_F(SceneWindow, TheWindowIsA3DWindowAndItsExtentCoversTheSurfacesOfThisView) {
  open(3);
  EXPECT_EQ(wA[slot].kind, 3);
  EXPECT_EQ(scene->getDevTrans(), view);
  // Four device units make one pixel here, so x 400 .. 4400 becomes 100 .. 1100.
  view->subPixel = 4;
  view->stamp = 9;
  addSurf(400, 800, 4400, 2000, 9);
  addSurf(-4000, -4000, 100, 100, 3);  // transformed for another view: not counted
  surface* piece = newSurf(3, false);
  piece->surfFlags = kSurfClipPiece;
  piece->ownerNo = 0;
  // These points have x 800 .. 1600 and y 4000. The stamped surface ends at y 2000, or 500 pixels,
  // so the bottom of 1000 can come only from this clip piece.
  for (int i = 0; i < 3; ++i) piece->devVerts()[i] = devVert{static_cast<int16>(800 + 400 * i), 4000, 0};
  surfaceSetup(piece);
  scene->clipList.pAdd(piece);
  scene->initSetRect();
  // x 100 .. 1100 and y 200 .. 1000 pixels, widened by a fortieth.
  EXPECT_EQ(view->devExtent.left, 100 - 25);
  EXPECT_EQ(view->devExtent.right, 1100 + 25);
  EXPECT_EQ(view->devExtent.top, 200 - 20);
  EXPECT_EQ(view->devExtent.bottom, 1000 + 20);
  RECT r{};
  scene->setRect(r);
  EXPECT_EQ(r.left, 75);
  EXPECT_EQ(r.bottom, 1020);
  // Ten pixels or less is no extent.
  view->devExtent = tagLRECT{1, 2, 3, 4};
  scene->clipList.freeAll();
  scene->sceneModel->clear3D(0);
  // 40 units at 4 per pixel is exactly 10 pixels, the largest size that still counts as no extent.
  // The odd values set above must therefore survive the call.
  addSurf(0, 0, 40, 40, 9);
  scene->initSetRect();
  EXPECT_EQ(view->devExtent, (tagLRECT{1, 2, 3, 4}));
}

TEST_F(SceneWindow, RegenDropsEverythingAndRebuildsACameraViewFromItsEye) {
  open(2);
  view->perspective = 1;
  view->makeDevTransP(pvector(location(100, 50), location(160, 50), 0), 60);
  view->setDevPers();
  // Two matrix entries stand for the whole transform: they are compared again after regen.
  const float m01 = view->toDevT.matrix[0][1], m03 = view->toDevT.matrix[0][3];
  const location3 eye = view->eye;
  view->toDevT.settrans(3, 2.0f, 0, 0);  // a view that has drifted from its eye
  // The drift must be real, or the comparison after regen would pass without anything being
  // rebuilt.
  ASSERT_GT(std::fabs(view->toDevT.matrix[0][1] - m01) + std::fabs(view->toDevT.matrix[0][3] - m03), 0.1);
  surface* s = addSurf(0, 0, 40, 40, 1);
  // Both lists get an entry first, so that the zero counts below show they were emptied.
  scene->displayList.pAdd(s);
  surface* piece = newSurf(3, false);
  piece->surfFlags = kSurfClipPiece;
  scene->clipList.pAdd(piece);
  windArray* here = wAp;
  masterPlan* herePlan = cPlan;
  scene->regen();
  EXPECT_EQ(scene->displayList.numNodes(), 0);
  EXPECT_EQ(scene->clipList.numNodes(), 0);
  EXPECT_NEAR(view->toDevT.matrix[0][1], m01, 1e-3);
  EXPECT_NEAR(view->toDevT.matrix[0][3], m03, 1e-2);
  EXPECT_NEAR(view->eye.x, eye.x, 1e-3);
  EXPECT_NEAR(view->eye.z, 60, 1e-3);
  EXPECT_EQ(wAp, here) << "the current window is given back";
  EXPECT_EQ(cPlan, herePlan);
}

TEST_F(SceneWindow, TheChecksOfTheCurrent3DWindowPassForASoundModel) {
  open(3);
  addSurf(0, 0, 10, 10, 0);
  makeSlotCurrent(&wA[slot]);
  // memCheckX reports through lastError, so it is cleared before the sound model is checked.
  lastError = 0;
  memCheckX();
  EXPECT_EQ(lastError, 0);
  EXPECT_EQ(modelCheck::check(*scene->sceneModel), "");
  // The surface was built with three vertices; a count of 4 no longer agrees with it and must be
  // reported.
  scene->sceneModel->at(0)->vertexCount = 4;
  memCheckX();
  EXPECT_EQ(lastError, 11116);
  // The true count goes back before teardown handles the model, and the plan window becomes
  // current again.
  scene->sceneModel->at(0)->vertexCount = 3;
  makeSlotCurrent(&wA[0]);
}

TEST_F(SceneWindow, PreferencesInA3DWindowSetTheOptionsOfThePlanItShows) {
  open(3);
  plan* p = planOf(0);
  // Clears the six 3D option bits and keeps the lower ten, so that the one click on box 103 must
  // give exactly 0x1000.
  p->planFlags = static_cast<uint16>(p->planFlags & 0x03FF);
  makeSlotCurrent(&wA[slot]);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("Setup3D", plat::DialogScript().click(103).click(IDOK));
  EXPECT_EQ(Do3DSetupDlg(cG->hInstance, cG->hwndFrame), 1);
  EXPECT_EQ(p->planFlags & 0xFC00, 0x1000);
  makeSlotCurrent(&wA[0]);
}

TEST_F(SceneWindow, RemovingTheSharedModelClosesItsWindows) {
  open(3);
  plan* p = planOf(0);
  // The handle is copied because the slot's own hWnd is null once the window has closed.
  HWND w = wA[slot].hWnd;
  ASSERT_TRUE(IsWindow(w));
  cHeapDelete(p->model3D);
  // Pumped before the checks so that any message posted by the deletion has been handled.
  plat::pumpMessages();
  EXPECT_EQ(p->model3D, nullptr);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(wA[slot].hWnd, nullptr);
  EXPECT_EQ(wA[slot].mPlan, nullptr);
  EXPECT_NE(wA[0].hWnd, nullptr) << "the plan window stays";
}

}  // namespace
