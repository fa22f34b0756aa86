/*
 * Places a camera in a plan's 3D model, moves it on command and passes its position to the
 * perspective view. Camera and scene are tied by a shared index: cameras[k] and scenes[k] of the
 * model belong together, and modelSlot finds k by looking for the camera itself. A move changes
 * only the plan geometry and sets changed; displayCamera later takes that flag, fills in the
 * window's transform and regenerates the scene. Since a second drawing erases the symbol, geometry
 * may change only between two tdrawAll calls, the first still using the old position.
 */
#include "view3d/camera.h"

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

int16 camera::defMoveJump[camera::kParams] = {12, 10, 48, 24, 48};

void (*openCameraView)(plan* p, const pvector& line) = [](plan* p, const pvector& line) { p->perspectProc(line); };

namespace {

// Null also covers slot -1, which a camera placed without a window carries.
windArray* slotAt(int i) { return wA && i >= 0 && i < kWindowSlots ? &wA[i] : nullptr; }

viewScene* sceneOf(masterPlan* m) {
  return m && m->which() == cc::viewScene ? static_cast<viewScene*>(m) : nullptr;
}

// The 3D window slot that shows the scene, or -1.
int windowOfScene(const viewScene* v) {
  for (int i = 0; v && i < kWindowSlots; ++i)
    if (windArray* s = slotAt(i); s && s->hWnd && s->mPlan == v) return i;
  return -1;
}

}  // namespace

// drawn starts at 1 before anything is on screen, so the creator must call tdrawAll once;
// otherwise the destructor's call would paint the symbol instead of erasing it.
camera::camera(const pvector& line, int slot) : pvector(line), windowSlot(static_cast<int16>(slot)), drawn(1) {
  if (windArray* s = slotAt(slot))
    if (viewScene* v = sceneOf(s->mPlan)) ownerPlan = v->scenePlan;
}

camera::~camera() {
  if (drawn == 1) tdrawAll();
  drawn = 0;
  viewScene* held = heldScene;
  heldScene = nullptr;
  const int k = modelSlot();
  if (k >= 0) {
    plan3D* model = ownerPlan->model3D;
    viewScene* v = model->scenes[k];
    // Emptied before the scene closes, so that a lookup in the model from there no longer finds
    // this dying camera.
    model->cameras[k] = nullptr;
    if (v && windowOfScene(v) >= 0) delViewScene(v);
    // The slot's scene and the held one can be the same object; forgetting it here prevents a
    // second delete below.
    if (v && v == held) held = nullptr;
    // A scene that no window showed goes here: nothing else would end it.
    if (v && model->scenes[k] == v) cHeapDelete(v);
  }
  // The model went first and let go of the scene.
  cHeapDelete(held);
}

int camera::modelSlot() const {
  if (!ownerPlan || !ownerPlan->model3D) return -1;
  for (int k = 0; k < kCameraSlots; ++k)
    if (ownerPlan->model3D->cameras[k] == this) return k;
  return -1;
}

viewScene* camera::scene() const {
  const int k = modelSlot();
  return k < 0 ? nullptr : ownerPlan->model3D->scenes[k];
}

// The sentinel is resolved at each call, so a changed default reaches every camera that has no
// value of its own.
int camera::camParam(int i) const {
  if (i < 0 || i >= kParams) return 0;
  return params[i] == kUseDefault ? defMoveJump[i] : params[i];
}

void drawLines(HDC hdc, const location* points, int count, int closed) {
  if (!hdc || !points || count < 1) return;
  moveToLoc(hdc, points[0]);
  for (int i = 1; i < count; ++i) lineToLoc(hdc, points[i]);
  if (closed) lineToLoc(hdc, points[0]);
}

void camera::draw(HDC hdc) {
  if (!hdc || !conv) return;
  const vector u = unitVector();
  const vector r = u.unitVectRight();
  // Both bases have an x and a y, so the base must be named.
  const location p(location::x, location::y);
  // Turns camera-relative offsets into plan points: with p = (100, 50), u = (1, 0) and r = (0,
  // -1), at(-10, 8) is (108, 60).
  auto at = [&](double right, double ahead) {
    return location(p.x + r.x * right + u.x * ahead, p.y + r.y * right + u.y * ahead);
  };
  const location body[4] = {at(-10, 0), at(-10, 8), at(10, 8), at(10, 0)};
  // The lens starts one device unit ahead of the body, so that the not-xor pen does not cross
  // the body line twice and wipe a dot out of it.
  const double devUnit = conv->devOvrLog() > 0 ? 1.0 / conv->devOvrLog() : 0.0;
  const location lens[4] = {at(-5, 8 + devUnit), at(-5, 14.4), at(5, 14.4), at(5, 8)};
  if (cG) cG->penManage(hdc, cG->tempPenStyle, cG->tempPenColor, 100);
  drawLines(hdc, body, 4, 1);
  // Left open, because a closing stroke would run along the body's front line and wipe part of it
  // out.
  drawLines(hdc, lens, 4, 0);
  // Both ends lie on one ray from the eye, 22.5 / 30 = 45 / 60, about 37 degrees to each side.
  moveLine(hdc, at(-22.5, 30), at(-45, 60));
  moveLine(hdc, at(22.5, 30), at(45, 60));
  if (cG) cG->penManage(hdc, 0, 0, -1);
}

void camera::tdrawAll(int unused) {
  (void)unused;
  if (!wA || !ownerPlan) return;
  // draw reads the global conv, so each window's transform is installed in turn and the caller's
  // put back afterwards.
  genTrans* keep = conv;
  for (int i = 0; i < kWindowSlots; ++i) {
    windArray& s = wA[i];
    if (!s.hWnd || s.kind != 1 || s.mPlan != ownerPlan || !s.conv) continue;
    HDC dc = GetDC(s.hWnd);
    if (!dc) continue;
    conv = s.conv;
    draw(dc);
    ReleaseDC(s.hWnd, dc);
  }
  conv = keep;
}

void camera::memCheck() { memCheckBlock(this, sizeof(camera)); }

int16 camera::which() const { return cc::camera; }

void camera::moveCamera(int kind) {
  viewScene* v = wAp && wAp->hWnd && wAp->kind == 3 ? sceneOf(wAp->mPlan) : nullptr;
  camera* c = v ? v->getCamera() : nullptr;
  if (!c) {
    userErr(31006);
    return;
  }
  c->changed = 1;
  if (c->drawn == 1) c->tdrawAll();
  // The camera's own vector carries the aimed distance; the unit vector keeps a step of 12 at 12.
  const vector u = c->unitVector();
  if (kind == 0 || kind == 1) {
    const double d = kind == 0 ? c->camParam(0) : -c->camParam(0);
    c->location::x += u.x * d;
    c->location::y += u.y * d;
  } else if (kind == 2 || kind == 3) {
    const vector left = u.unitVectLeft();
    const double d = kind == 2 ? c->camParam(0) : -c->camParam(0);
    c->location::x += left.x * d;
    c->location::y += left.y * d;
  } else if (kind == 4 || kind == 5) {
    int deg = angleX::getAngle(static_cast<const vector&>(*c)) + (kind == 4 ? c->camParam(1) : -c->camParam(1));
    // The remainder of a negative number is negative in C++: 5 - 10 gives -5, which becomes 355.
    deg = ((deg % 360) + 360) % 360;
    // A whole multiple of 15 degrees keeps its standard code, so the turned camera stays exact.
    if (deg % 15 == 0) {
      static_cast<vector&>(*c) = vector(static_cast<int>(angleX::angOrder[deg / 15]));
    } else {
      const double a = deg * 3.14159265358979323846 / 180.0;
      static_cast<vector&>(*c) = vector(std::cos(a), std::sin(a), 1.0, 0);
    }
  }
  if (c->drawn == 1) c->tdrawAll();
}

// askable is separate from the result: a 3D window without a perspective camera gives null yet may
// ask, so displayCamera stays silent there.
camera* camera::currentCamera(bool& askable) {
  askable = false;
  if (!wAp || !wAp->hWnd) return nullptr;
  if (wAp->kind == 3) {
    viewScene* v = sceneOf(wAp->mPlan);
    auto* t = wAp->conv && wAp->conv->which() == cc::devTrans3 ? static_cast<devTrans3*>(wAp->conv) : nullptr;
    askable = true;
    return v && t && t->perspective == 1 ? v->getCamera() : nullptr;
  }
  if (wAp->kind != 1 || !wAp->mPlan || wAp->mPlan->which() != cc::plan) return nullptr;
  plan* p = static_cast<plan*>(wAp->mPlan);
  if (!p->model3D) return nullptr;
  camera* first = nullptr;
  for (int k = 0; k < kCameraSlots; ++k) {
    camera* c = p->model3D->cameras[k];
    if (!c) continue;
    askable = true;
    // A changed camera wins over unchanged ones in earlier slots.
    if (c->changed) return c;
    if (!first) first = c;
  }
  return first;
}

void camera::displayCamera() {
  bool askable = false;
  camera* c = currentCamera(askable);
  if (!askable) {
    userErr(31003);
    return;
  }
  if (!c || !c->changed) return;
  // Cleared even when no window shows the camera, so the next call from a plan window moves on to
  // another changed camera.
  c->changed = 0;
  windArray* s = slotAt(c->windowSlot);
  viewScene* v = s && s->hWnd ? sceneOf(s->mPlan) : nullptr;
  // A slot number alone does not prove that the window still shows this camera's scene.
  if (!v || v != c->scene()) return;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (s->conv && s->conv->which() == cc::devTrans3) {
    auto* t = static_cast<devTrans3*>(s->conv);
    t->perspective = 1;
    t->eye = location3(static_cast<float>(c->location::x), static_cast<float>(c->location::y),
                       static_cast<float>(c->camParam(2)));
    // The view vector points back towards the eye: looking along (1, 0) stores (-1, 0, 0), and the
    // zero height keeps the view level.
    t->viewVector = vector3(static_cast<float>(-c->vector::x), static_cast<float>(-c->vector::y), 0.0f, 1.0f);
  }
  v->regen();
  SetCursor(old);
}

camera* placeCameraOnly(plan* p, const pvector& line) {
  if (!p) return nullptr;
  auto* v = cHeapNew(new viewScene(p, 2), 7161);
  if (!v) return nullptr;
  // sceneSlot indexes the model's cameras below, so it is checked before a camera exists.
  if (!v->sceneModel || v->sceneSlot < 0 || v->sceneSlot >= kCameraSlots) {
    cHeapDelete(v);
    return nullptr;
  }
  auto* c = cHeapNew(new camera(line, -1), 7162);
  if (!c) {
    cHeapDelete(v);
    return nullptr;
  }
  // With slot -1 the constructor finds no plan, and tdrawAll draws nothing without one, so this
  // must come first.
  c->ownerPlan = p;
  c->heldScene = v;
  v->sceneModel->cameras[v->sceneSlot] = c;
  c->tdrawAll();
  return c;
}
