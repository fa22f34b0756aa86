/*
 * Opens 3D windows from a plan: an elevation facing a wall line of a room, an overview of the
 * plan, or a perspective view along a camera line. Each path checks for a free window slot, gets a
 * scene and transform from elevPrep, publishes them as vScene and conv3D and then opens the
 * window. Only after that are the transform, light and surfaces set up, and the window is shown
 * last. If the window cannot be opened, the scene and transform are destroyed and the globals
 * pointing at them cleared.
 */
#include "view3d/elevate.h"

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "platform/window.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "shell/shelllink.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

namespace sceneBuild {
// The faced line is written even on failure, so callers must go by the result; a line of zero
// length counts as failure too.
bool (*mainView)(viewScene& scene, const location& point, int roomIndex, pvector& faced) =
    [](viewScene& scene, const location& point, int roomIndex, pvector& faced) {
      bool failed = false;
      faced = scene.mainView(point, roomIndex, failed);
      return !failed && faced.length > 0;
    };
void (*mainViewAll)(plan& p, int mode) = [](plan& p, int mode) { p.mainViewAll(mode); };
}  // namespace sceneBuild

namespace {

constexpr float kEyeHeight = 48.0f;        // inches, elevations and overviews
constexpr float kElevHeight = 144.0f;      // inches shown in an elevation
constexpr float kElevMargin = 24.0f;       // added to the faced line's length
constexpr double kMinCameraLine = 12.0;    // inches

bool anySlotFree() {
  if (!wA) return false;
  for (int i = 0; i < kWindowSlots; ++i)
    if (!wA[i].hWnd) return true;
  return false;
}

// A zero vector has no direction, so it becomes straight down instead of dividing by zero.
vector3 unitOf(float x, float y, float z) {
  const float n = std::sqrt(x * x + y * y + z * z);
  return n > 0 ? vector3(x / n, y / n, z / n, 1.0f) : vector3(0, 0, -1, 1.0f);
}

// A window that could not be made leaves nothing behind.
void discard(viewScene* scene, devTrans3* t) {
  // The globals are cleared only if they still point at these two objects, and before the deletes,
  // so none is left dangling.
  if (vScene == scene) vScene = nullptr;
  if (conv3D == t) conv3D = nullptr;
  delete scene;
  cHeapDelete(t);
}

// Opens the 3D window on the scene; a window that could not be made leaves nothing behind.
bool openWindow(viewScene* scene, devTrans3* t, int flags) {
  const int slot = newChildWindow(scene, cM, t, flags);
  if (slot < 0) {
    discard(scene, t);
    return false;
  }
  // Callers read the new slot from elevWindNo, which is set only on success.
  elevWindNo = static_cast<int16>(slot);
  scene->windowSlot = elevWindNo;
  return true;
}

void showWindow(int slot) {
  HWND w = wA[slot].hWnd;
  if (cG && cG->hwndClient) SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(w), 0);
  ShowWindow(w, SW_SHOW);
}

// The wall line faced from the point when no model builder gives one: the nearest wall's line.
bool nearestWallLine(plan& p, const location& point, pvector& faced) {
  location at = point;
  double d = 0;
  wall* w = p.closestWall(at, d, 1);
  if (!w) return false;
  faced = *w;
  return faced.length > 0;
}

}  // namespace

// On refusal the result and transform are both null and the user has been told why.
viewScene* elevPrep(plan* p, room* r, int kind, devTrans3*& transform) {
  transform = nullptr;
  if (!p || p->which() != cc::plan) {
    userErr(31006, nullptr);
    return nullptr;
  }
  if (p->getFloor() == 0) {
    userErr(31008, nullptr);
    return nullptr;
  }
  auto* scene = new viewScene(p, kind);
  if (!scene->scenePlan) {
    delete scene;
    userErr(31007, nullptr);
    return nullptr;
  }
  unsigned bits = (wAp ? wAp->displayed : 0u) | 0x4C00u;
  // Bits 0x20 and 0x80 go together: a plan window showing 0x0020 gives 0x4C20 above and 0x4CA0
  // here.
  if (bits & (0x20u | 0x80u)) bits |= 0x20u | 0x80u;
  scene->displayed = static_cast<int16>(static_cast<uint16>(bits));
  const int w = conv ? conv->devWidth : 400, h = conv ? conv->devHeight : 300;
  transform = cHeapNew(new devTrans3(static_cast<float>(w), static_cast<float>(h)), 7106);
  scene->elevRoom = r ? r->listIndex : static_cast<int16>(-1);
  scene->roomName = r && r->roomType != room::noName ? room::typeName(r->roomType) : "";
  scene->title = p->fileName;
  return scene;
}

int plan::elevate(room* r, const location& point) {
  if (!anySlotFree()) {
    userErr(12035, nullptr);
    return 0;
  }
  // The overview is framed on the plan window it is asked from; take that view before the new
  // window becomes current.
  genTrans* planView = conv;
  devTrans3* t = nullptr;
  viewScene* scene = elevPrep(this, r, r ? 1 : 0, t);
  if (!scene) return 0;
  vScene = scene;
  conv3D = t;
  if (r) {
    if (!openWindow(scene, t, (planFlags & 0x2000) ? 2 : 0)) return 0;
    pvector faced;
    bool got = sceneBuild::mainView ? sceneBuild::mainView(*scene, point, r->listIndex, faced)
                                    : nearestWallLine(*this, point, faced);
    if (!got) faced = pvector(point, location(point.x + 120.0, point.y), 0);
    // Ceiling heights count 32nds of an inch, so 3072 gives 96 inches. The planHeight marker must
    // be replaced by the default before the division.
    int16 ceiling = r->params.ceilingHeight;
    if (ceiling == roomParam::planHeight) ceiling = roomDefaults.ceilingHeight;
    const float h = static_cast<float>(ceiling) / 32.0f;
    const location mid = faced.locAlong(faced.length / 2, startEnd);
    // The line's own angle code is preferred, then a code matching within 1e-4; failing both, the
    // direction is rounded to whole degrees, so (3, 4) gives 53.
    const int code = faced.angle ? faced.angle : angleX::closeAngle(&faced, 1e-4);
    const int degrees = code ? angleX::diffAngle360(1, code)
                             : static_cast<int>(std::lround(std::atan2(faced.vector::y, faced.vector::x) * 180.0 / M_PI));
    t->makeDevTrans(location3(static_cast<float>(mid.x), static_cast<float>(mid.y), h), degrees, 90, 0,
                    static_cast<float>(faced.length) + kElevMargin, kElevHeight);
    t->eye = location3(static_cast<float>(point.x), static_cast<float>(point.y), kEyeHeight);
    const vector3& V = t->viewVector;
    // (rx, ry) is the unit vector square to the view in plan, zero when looking straight up or
    // down. It shifts the light sideways: a view along (0, 1, 0) gives (0.3, -1, -0.8) before
    // scaling.
    const float pl = std::sqrt(V.x * V.x + V.y * V.y);
    const float rx = pl > 0 ? V.y / pl : 0, ry = pl > 0 ? -V.x / pl : 0;
    if (scene->sceneModel) scene->sceneModel->lightVectSet(unitOf(-V.x + 0.3f * rx, -V.y + 0.3f * ry, -V.z - 0.8f));
    if (planFlags & 0x0400) scene->shadeAllSurfaces(0);
  } else {
    location centre, corner;
    if (planView && planView->which() == cc::devTrans) {
      const auto* pv = static_cast<devTrans*>(planView);
      centre = pv->toLog(location(planView->devWidth / 2.0, planView->devHeight / 2.0));
      corner = pv->toLog(location(planView->devWidth, 0));
    }
    const location3 target(static_cast<float>(centre.x), static_cast<float>(centre.y), kEyeHeight);
    // 1.8 times the half width covers 90% of the plan window: a half width of 200 inches gives 360
    // of 400. An extent of 1 inch or less is replaced by 120 below.
    const float ex = static_cast<float>(1.8 * std::fabs(corner.x - centre.x));
    const float ey = static_cast<float>(1.8 * std::fabs(corner.y - centre.y));
    if (!openWindow(scene, t, (planFlags & 0x8000) ? 2 : 0)) return 0;
    t->makeDevTrans(target, 30, 60, 0, ex > 1 ? ex : 120.0f, ey > 1 ? ey : 120.0f);
    if (scene->sceneModel) scene->sceneModel->lightVectSet(unitOf(0.3f, 1.0f, -1.0f));
    t->devExtent = tagLRECT{0, 0, t->devWidth, t->devHeight};
    if (sceneBuild::mainViewAll) sceneBuild::mainViewAll(*this, 0);
    if (planFlags & 0x1000) scene->shadeAllSurfaces(0);
  }
  showWindow(elevWindNo);
  return 1;
}

// The room comes from the far end of the line. Rooms are updated before the length test, so even a
// line refused as too short refreshes them.
int plan::perspectProc(const pvector& viewLine) {
  updateRooms(0);
  location end = viewLine.getLoc(endEnd);
  boolean created = bFalse;
  room* r = setInSide(end, created, 1);
  if (viewLine.length < kMinCameraLine) return 0;
  if (!anySlotFree()) {
    userErr(12035, nullptr);
    return 0;
  }
  devTrans3* t = nullptr;
  viewScene* scene = elevPrep(this, r, 2, t);
  if (!scene) return 0;
  vScene = scene;
  conv3D = t;
  if (!openWindow(scene, t, (planFlags & 0x4000) ? 6 : 4)) return 0;
  const int slot = elevWindNo;
  pvector line = viewLine;
  // Only the start and direction matter from here on: lines of 12 and 300 inches give the same
  // view. The length test has to use the original line.
  line.length = 48;
  t->perspective = 1;
  t->makeDevTransP(line, kEyeHeight);
  t->setDevPers();
  t->clipState = 1;
  wA[slot].titleNumber = 255;
  newSetTitle(slot);
  const vector3& V = t->viewVector;
  if (scene->sceneModel) scene->sceneModel->lightVectSet(unitOf(-V.x, -V.y, -V.z - 1.0f));
  plan3D* model = scene->sceneModel;
  // The camera is filed under the scene's own sceneSlot; with an index outside the array the view
  // opens without a camera.
  if (model && scene->sceneSlot >= 0 && scene->sceneSlot < kCameraSlots) {
    auto* c = cHeapNew(new camera(line, slot), 7107);
    c->ownerPlan = this;
    model->cameras[scene->sceneSlot] = c;
    c->tdrawAll();
  }
  if (sceneBuild::mainViewAll) sceneBuild::mainViewAll(*this, 0);
  if (planFlags & 0x0800) scene->shadeAllSurfaces(0);
  showWindow(slot);
  return 1;
}
