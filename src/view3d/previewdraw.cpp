/*
 * Paints a small scene into a pane by emptying its model, letting the caller's build function fill
 * it and drawing it through the scene's normal path. That path works on the globals conv, vScene
 * and conv3D, so they are pointed at the preview for the paint and put back afterwards.
 */
#include "view3d/previewdraw.h"

#include <cmath>
#include <cstdint>

#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "platform/gdi.h"
#include "plan/plan.h"
#include "shell/shelllink.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

void paintPreviewScene(HDC dc, const RECT& pane, viewScene* scene, devTrans3* view,
                       const std::function<void(plan3D& model)>& build) {
  RECT rc = pane;
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!scene || !view || !scene->sceneModel) return;
  genTrans* keepConv = conv;
  viewScene* keepScene = vScene;
  devTrans3* keep3D = conv3D;
  conv = view;
  vScene = scene;
  conv3D = view;
  HWND real = wAp ? wAp->hWnd : nullptr;
  if (wAp) getPlanPal(real);
  plan3D& model = *scene->sceneModel;
  model.clear3D(0);
  model.setup();
  // A model of one item counts as built: loading the scene never builds the plan into it.
  model.modelState = 1;
  if (build) build(model);
  plan* p = scene->scenePlan;
  HPALETTE oldPal = nullptr;
  if (p && p->hPalette) {
    oldPal = SelectPalette(dc, p->hPalette, FALSE);
    RealizePalette(dc);
  }
  // The window record carries the handle value 1 only while the scene draws; the real handle,
  // already used for the palette, must be put back afterwards.
  if (wAp) wAp->hWnd = reinterpret_cast<HWND>(std::intptr_t{1});
  SelectClipRect(dc, &rc);
  int stage = 0;
  scene->drawPlan(dc, rc, stage, 0);
  SelectClipRect(dc, nullptr);
  if (wAp) wAp->hWnd = real;
  if (oldPal) SelectPalette(dc, oldPal, FALSE);
  conv = keepConv;
  vScene = keepScene;
  conv3D = keep3D;
}

void dropPreviewScene(viewScene*& scene, devTrans3*& view) {
  // The globals are compared before the deletes, so none is left pointing at a freed scene or
  // view.
  if (vScene == scene) vScene = nullptr;
  if (conv3D == view) conv3D = nullptr;
  if (conv == view) conv = nullptr;
  delete scene;
  cHeapDelete(view);
  scene = nullptr;
  view = nullptr;
}

void drawPreviewFloor(HDC dc, const RECT& pane, const devTrans3& view) {
  float depth = 0;
  const location floor = view.toDev(location3(0, 0, 0), depth);
  const int y = static_cast<int>(std::lround(floor.y));
  // The bottom row is outside the pane, as in any RECT; a floor beyond either edge is not drawn.
  if (y < pane.top || y >= pane.bottom) return;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, pane.left, y, nullptr);
  LineTo(dc, pane.right, y);
  SelectObject(dc, oldPen);
}
