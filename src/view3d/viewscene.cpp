#include "view3d/viewscene.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "platform/window.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "shell/shelllink.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"

viewScene* vScene = nullptr;
devTrans3* conv3D = nullptr;
int16 elevWindNo = -1;

viewScene::viewScene(plan* p, int kind) {
  this->kind = static_cast<int16>(kind == 1 || kind == 2 ? kind : 0);
  if (!p) return;
  title = p->fileName;
  plan3D* model = nullptr;
  bool madeHere = false;
  if (kind == 1) {
    model = cHeapNew(new plan3D(p, 1), 7104);
    madeHere = true;
  } else {
    model = p->model3D ? p->model3D : cHeapNew(new plan3D(p, 0), 7105);
  }
  // Cameras take the highest free camera slot; the other views the highest free slot of all,
  // so that they leave the camera slots to the cameras as long as they can.
  const int top = kind == 2 ? kCameraSlots - 1 : kSceneSlots - 1;
  int slot = -1;
  for (int k = top; k >= 0 && slot < 0; --k)
    if (!model->scenes[k]) slot = k;
  if (slot < 0) {
    if (madeHere) cHeapDelete(model);
    return;
  }
  model->scenes[slot] = this;
  sceneSlot = static_cast<int16>(slot);
  sceneModel = model;
  scenePlan = p;
}

viewScene::~viewScene() {
  if (vScene == this) vScene = nullptr;
  if (!scenePlan || !sceneModel) return;
  clear();
  cHeapDeleteArray(spare);
  spare = nullptr;
  plan3D* model = sceneModel;
  if (sceneSlot >= 0 && sceneSlot < kSceneSlots && model->scenes[sceneSlot] == this) model->scenes[sceneSlot] = nullptr;
  if (sceneSlot >= 0 && sceneSlot < kCameraSlots) {
    // The slot is emptied first: a camera that goes away closes the window of its scene when it
    // still finds itself in the slot.
    camera* c = model->cameras[sceneSlot];
    model->cameras[sceneSlot] = nullptr;
    cHeapDelete(c);
  }
  if (model->privateModel) cHeapDelete(model);
  sceneModel = nullptr;
  scenePlan = nullptr;
}

void viewScene::detach() {
  if (sceneModel && sceneSlot >= 0 && sceneSlot < kSceneSlots && sceneModel->scenes[sceneSlot] == this) {
    tempclear(0);
    clipList.freeAll();
    sceneModel->scenes[sceneSlot] = nullptr;
  }
  // The marks of the plan's walls mean nothing without the plan; the destructor of a scene let
  // go of would not reach them.
  cHeapDeleteArray(wallFlags);
  wallFlags = nullptr;
  wallFlagCount = 0;
  cHeapDeleteArray(spare);
  spare = nullptr;
  sceneModel = nullptr;
  scenePlan = nullptr;
}

void viewScene::clear() {
  tempclear(0);
  tempclear(1);
  // The clip pieces and culled marks are gone, and the surfaces kept still carry the clipped
  // mark of the last pass: a camera view is clipped afresh at its next paint.
  if (devTrans3* t = getDevTrans(); t && t->clipState == 2) t->clipState = 1;
  cHeapDeleteArray(wallFlags);
  wallFlags = nullptr;
  wallFlagCount = 0;
}

void viewScene::tempclear(int which) {
  if (which == 0) {
    for (int i = displayList.lastIndex(); i >= 0; --i) {
      surface* s = displayList.at(i);
      displayList.pRemNo(i);
      if (s && (s->surfFlags & kSurfSplitPiece)) freeSurf(s);
    }
    return;
  }
  // The display list may still point at clip pieces; they are about to go.
  for (int i = displayList.lastIndex(); i >= 0; --i) {
    surface* s = displayList.at(i);
    if (s && (s->surfFlags & kSurfClipPiece)) displayList.pRemNo(i);
  }
  clipList.freeAll();
  // Only the camera slots have culled marks.
  if (sceneModel && sceneSlot >= 0 && sceneSlot < kCameraSlots) {
    const BYTE bit = static_cast<BYTE>(1u << sceneSlot);
    surfScan m(*sceneModel);
    while (surface* s = m.next()) s->cullBits = static_cast<BYTE>(s->cullBits & ~bit);
  }
}

camera* viewScene::getCamera() const {
  if (!sceneModel || sceneSlot < 0 || sceneSlot >= kCameraSlots) return nullptr;
  return sceneModel->cameras[sceneSlot];
}

void viewScene::memCheck() {
  memCheckBlock(this, sizeof(viewScene));
  if (wallFlags && cHeap) {
    const std::size_t n = cHeap->sizeOf(wallFlags);
    if (n != 0 && n != static_cast<std::size_t>(wallFlagCount)) error(11115);
  }
}

plan* currentScenePlan() {
  if (const viewScene* v = dynamic_cast<const viewScene*>(cPlan)) return v->scenePlan;
  return currentPlan();
}

void delViewScene(viewScene* scene) {
  if (!scene || !wA) return;
  for (int i = 0; i < kWindowSlots; ++i) {
    windArray& s = wA[i];
    if (!s.hWnd || s.mPlan != scene) continue;
    HWND w = s.hWnd;
    const bool closed = SendMessage(w, WM_QUERYENDSESSION, 0, 0) != 0;
    if (!closed) error(22221);
    if (cG && cG->hwndClient) SendMessage(cG->hwndClient, WM_MDIDESTROY, plat::handleWord(w), 0);
    else DestroyWindow(w);
    // A window that refused still goes; the scene it held goes with it.
    if (!closed && s.mPlan == scene) {
      s.mPlan = nullptr;
      s.hWnd = nullptr;
      delete scene;
    }
    // Either way the scene went with its window; no other window may still be asked about it.
    return;
  }
}

void viewScene::setRect(RECT& r) {
  if (cG && cG->printMode) return;
  if (!wA || windowSlot < 0 || windowSlot >= kWindowSlots || !wA[windowSlot].conv) return;
  const tagLRECT& e = wA[windowSlot].conv->devExtent;
  r.left = e.left;
  r.top = e.top;
  r.right = e.right;
  r.bottom = e.bottom;
}

devTrans3* viewScene::getDevTrans() const {
  if (!wA || windowSlot < 0 || windowSlot >= kWindowSlots) return nullptr;
  genTrans* t = wA[windowSlot].conv;
  return t && t->which() == cc::devTrans3 ? static_cast<devTrans3*>(t) : nullptr;
}

void viewScene::regen() {
  clear();
  devTrans3* t = getDevTrans();
  if (!t) return;
  keepCurrentWindow keep;
  makeSlotCurrent(&wA[windowSlot]);
  if (t->perspective) {
    float height = 0.0f;
    const location eye = t->eye.getPlanLoc(height);
    // The view vector points back toward the viewer.
    const vector ahead = (t->viewVector * -60.0f).getPlanVect();
    t->makeDevTransP(pvector(eye, ahead), height);
    t->setDevPers();
    // What the last clip pass cut or passed whole was for the old eye: clip everything again.
    t->clipState = 1;
  }
  invalRect(nullptr, TRUE);
}

void viewScene::initSetRect() {
  if (cG && cG->printMode) return;
  devTrans3* t = getDevTrans();
  if (!t || !sceneModel) return;
  bool any = false;
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto take = [&](const surface* s) {
    if (!any) {
      x0 = s->devMin[0];
      y0 = s->devMin[1];
      x1 = s->devMax[0];
      y1 = s->devMax[1];
      any = true;
      return;
    }
    x0 = std::min<long>(x0, s->devMin[0]);
    y0 = std::min<long>(y0, s->devMin[1]);
    x1 = std::max<long>(x1, s->devMax[0]);
    y1 = std::max<long>(y1, s->devMax[1]);
  };
  if (t->stamp) {
    surfScan m(*sceneModel);
    while (surface* s = m.next())
      if (s->devStamp == t->stamp) take(s);
  }
  surfScan c(clipList);
  while (surface* s = c.next()) take(s);
  if (!any) return;
  const long k = std::max<long>(t->subPixel, 1);
  x0 /= k;
  y0 /= k;
  x1 /= k;
  y1 /= k;
  const long w = x1 - x0, h = y1 - y0;
  if (w <= 10) return;
  t->devExtent.left = static_cast<int32>(x0 - w / 40);
  t->devExtent.right = static_cast<int32>(x1 + w / 40);
  t->devExtent.top = static_cast<int32>(y0 - h / 40);
  t->devExtent.bottom = static_cast<int32>(y1 + h / 40);
}
