// A 3D window paints its scene: white behind, the polygons through the plan's palette.
#include "geometry/devtrans3.h"
#include "plan/planpalette.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/windarray.h"
#include "view3d/plan3d.h"
#include "view3d/scenedraw.h"
#include "view3d/setup3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "modelcheck.h"

namespace {

struct ElevPaint : shellFixture {};

TEST_F(ElevPaint, TheWindowShowsItsSceneInColourOnWhite) {
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  auto* scene = new viewScene(p, 1);  // the window slot deletes it with the window
  ASSERT_NE(scene->scenePlan, nullptr);
  auto* view = cHeapNew(new devTrans3(400, 300), 1);
  const int slot = newChildWindow(scene, wA[0].master, view, 2);
  ASSERT_GE(slot, 0);
  scene->windowSlot = static_cast<int16>(slot);
  plat::pumpMessages();
  debugValDefaults();
  // An elevation looking north at a wall face 60 inches wide, facing the viewer.
  view->makeDevTrans(location3(0, 0, 48), 0, 90, 0, 200, 0);
  const location3 v[4] = {{30, 10, 0}, {-30, 10, 0}, {-30, 10, 96}, {30, 10, 96}};
  const int16 e[4] = {1, 1, 1, 1};
  surface* s = plan3D::makeGenSurf(scene->sceneModel, v, e, 4, 0);
  ASSERT_NE(s, nullptr);
  s->partCode = 25;
  s->colorByte = 8 * 3 + 2;
  scene->shaded = 1;
  const HWND w = wA[slot].hWnd;
  InvalidateRect(w, nullptr, TRUE);
  makeSlotCurrent(&wA[slot]);  // as the window's procedure does before it paints
  DoElevPaint(w);
  EXPECT_EQ(wA[slot].rectPending, 0);
  EXPECT_GE(scene->displayList.position(s), 0);
  EXPECT_EQ(modelCheck::check(*scene->sceneModel), "");
  HDC dc = GetDC(w);
  EXPECT_EQ(GetPixel(dc, 220, 200), paletteColor(*p, s->colorByte));
  EXPECT_EQ(GetPixel(dc, 20, 150), RGB(255, 255, 255));
  ReleaseDC(w, dc);
  // Nothing to paint: the scene is left alone.
  scene->displayList.clearList();
  DoElevPaint(w);
  EXPECT_EQ(scene->displayList.numNodes(), 0);
}

}  // namespace
