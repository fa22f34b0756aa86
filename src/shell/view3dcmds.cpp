/*
 * Carries out the menu commands that open 3D views, choose colours and remove the 3D model. A
 * command either leaves a new mode with the caller or acts at once on the current window, which it
 * finds through the globals wAp, cPlan and conv. The wall elevation takes two steps: view3DCommand
 * sets the mode, and elevateAt opens the view for a point on the plan.
 */
#include "shell/view3dcmds.h"
#include "resources/commandids.h"

#include "geometry/graphics.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/toolbar.h"
#include "shell/usererr.h"
#include "shell/windarray.h"
#include "geometry/devtrans3.h"
#include "view3d/plan3d.h"
#include "view3d/viewangle.h"
#include "view3d/viewscene.h"

namespace {

bool inPlanWindow() { return wAp && wAp->hWnd && wAp->kind == 1 && currentPlan(); }

}  // namespace

void elevateAt(const location& at) {
  plan* p = currentPlan();
  if (!inPlanWindow() || !p) return;
  // The room search works on a copy, so elevate gets the point unchanged.
  location q = at;
  if (room* r = p->clickedRoom(q)) p->elevate(r, at);
}

void view3DCommand(HWND w, int command, int16& mode) {
  const bool zoomOpen = cG && cG->hwndZoom;
  switch (command) {
    case cmd::elevateWall:
    case cmd::placeCamera:
      // An open zoom window is enough, even when the current window is no plan window. On refusal
      // mode keeps its old value.
      if (inPlanWindow() || zoomOpen) mode = static_cast<int16>(command);
      else userErr(25002, nullptr);
      break;
    case cmd::planOverview:
      if (!inPlanWindow()) {
        userErr(25002, nullptr);
        break;
      }
      currentPlan()->elevate(nullptr, location());
      break;
    case cmd::selectColor: {
      mode = cmd::selectColor;
      setDlgTitle(cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr, cmd::selectColor);
      auto* scene = wAp && wAp->kind == 3 ? dynamic_cast<viewScene*>(cPlan) : nullptr;
      if (scene && scene->shadeAllSurfaces(0)) {
        menuUpdate();
        InvalidateRect(wAp->hWnd, nullptr, TRUE);
      }
      break;
    }
    case cmd::colorOff: {
      auto* scene = wAp && wAp->kind == 3 ? dynamic_cast<viewScene*>(cPlan) : nullptr;
      if (!scene) break;
      // Works as a toggle: a shaded scene only loses its flag, while an unshaded one is shaded
      // again.
      if (scene->shaded) scene->shaded = 0;
      else scene->shadeAllSurfaces(0);
      menuUpdate();
      if (wAp->hWnd) InvalidateRect(wAp->hWnd, nullptr, TRUE);
      break;
    }
    case cmd::remove3D: remove3D(); break;
    case cmd::viewAngle: {
      auto* t = wAp && wAp->kind == 3 ? dynamic_cast<devTrans3*>(conv) : nullptr;
      if (!t) {
        userErr(25001, nullptr);
        break;
      }
      installViewAngleDialog(cG ? cG->hInstance : nullptr, cG ? cG->hwndFrame : w);
      if (t->viewDirection() && wAp->hWnd) InvalidateRect(wAp->hWnd, nullptr, TRUE);
      break;
    }
    default: break;
  }
}

void remove3D() {
  plan* p = nullptr;
  if (auto* scene = dynamic_cast<viewScene*>(cPlan)) p = scene->scenePlan;
  else p = currentPlan();
  if (!p || !p->model3D) return;
  plan3D* m = p->model3D;
  // The current window may be one of those about to close: the plan's own window takes over.
  windArray* planSlot = nullptr;
  // With several windows on the plan, the highest slot wins.
  for (int i = 0; wA && i < kWindowSlots; ++i)
    if (wA[i].hWnd && wA[i].kind == 1 && wA[i].mPlan == p) planSlot = &wA[i];
  bool currentGoes = false;
  // Must be settled before the delete, because the list of scenes belongs to the model.
  for (viewScene* v : m->scenes)
    if (v && v == cPlan) currentGoes = true;
  delete m;
  if (currentGoes) {
    if (planSlot) makeSlotCurrent(planSlot);
    else cPlan = nullptr;
  }
  menuUpdate();
}
