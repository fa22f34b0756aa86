#include "view3d/editcamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CADN/pullline.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/dlgfield.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"

namespace {

constexpr int kHelpContext = 42;
constexpr double kHandleAhead = 24.0;

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }

location devPoint(LPARAM position) {
  const POINT p = editGen::unpack(position);
  return location(static_cast<double>(p.x), static_cast<double>(p.y));
}

void xorHandles(editGen* t, HWND w) {
  if (!w) return;
  if (HDC dc = GetDC(w)) {
    t->paintHandles(dc);
    ReleaseDC(w, dc);
  }
}

}  // namespace

editCamera::editCamera(camera* c, const location& p) : editGen(p, 0), cam(c), start(p) {}

editCamera::~editCamera() = default;

camera* editCamera::find(const location& p) {
  if (!wAp || wAp->kind != 1 || !wAp->mPlan || wAp->mPlan->which() != cc::plan) return nullptr;
  plan* pl = static_cast<plan*>(wAp->mPlan);
  if (!pl->model3D) return nullptr;
  for (int k = 0; k < kCameraSlots; ++k) {
    camera* c = pl->model3D->cameras[k];
    if (!c) continue;
    const vector u = c->unitVector();
    const double ax = c->location::x + u.x * 7, ay = c->location::y + u.y * 7;
    if (std::fabs(ax - p.x) + std::fabs(ay - p.y) < 10) return c;
  }
  return nullptr;
}

editCamera* editCamera::startEdit(location& p, int unused) {
  (void)unused;
  camera* c = find(p);
  if (!c) return nullptr;
  auto* t = cHeapNew(new editCamera(c, p), 61);
  if (!t) return nullptr;
  t->placeHandles();
  t->drawHandles(wAp ? wAp->hWnd : nullptr, 0);
  return t;
}

void editCamera::placeHandles() {
  devTrans* t = view();
  editHandle* hs = makeHandles(2);
  if (!t || !cam || !hs) return;
  const vector u = cam->unitVector();
  const location eye(cam->location::x, cam->location::y);
  const location pts[2] = {eye, location(eye.x + u.x * kHandleAhead, eye.y + u.y * kHandleAhead)};
  for (int i = 0; i < 2; ++i) {
    const location q = t->toDev(pts[i]);
    hs[i].x = static_cast<int16>(std::trunc(q.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(q.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    hs[i].kind = static_cast<BYTE>(i == 0 ? 1 : 2);
    hs[i].help = static_cast<int16>(i == 0 ? 191 : 192);
    hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(1, i == 0 ? 2 : 3));
  }
  handleSize = static_cast<int16>(std::max(1.0, std::trunc(4 * t->toDevT.sx)));
  hitTol = handleSize;
}

void editCamera::drawHere(HWND w) {
  if (!w || !cam) return;
  if (HDC dc = GetDC(w)) {
    cam->draw(dc);
    ReleaseDC(w, dc);
  }
}

editGen* editCamera::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  (void)position;
  xorHandles(this, w);
  if (!cam || currHandle < 0) return nullptr;
  if (cG && cG->cursors[0]) SetCursor(cG->cursors[0]);
  // While it is dragged the camera is shown in this window only.
  if (cam->drawn == 1) {
    cam->tdrawAll();
    drawHere(w);
  }
  return this;
}

void editCamera::execEdit(HWND w, LPARAM position) {
  devTrans* t = view();
  if (!t || !cam) return;
  const location q = t->toLog(devPoint(position));
  currPt = q;
  if (cam->drawn == 1) drawHere(w);
  if (currHandle == 0) {
    cam->location::x = q.x;
    cam->location::y = q.y;
  } else {
    const location eye(cam->location::x, cam->location::y);
    const vector aim(eye, q, 0);
    // A zero vector keeps the old direction; the camera is hidden all the same.
    if (aim.length > 0) static_cast<vector&>(*cam) = aim;
    else cam->length = 0;
    cam->drawn = aim.length >= kMinAim ? 1 : 0;
  }
  if (cam->drawn == 1) drawHere(w);
}

void editCamera::finishEdit(HWND w) {
  if (!cam) return;
  if (cam->drawn == 1) {
    cam->changed = 1;
    drawHere(w);
    cam->tdrawAll();
    return;
  }
  // Aimed at its own eye: the camera goes, and its view with it.
  camera* c = cam;
  cam = nullptr;
  cHeapDelete(c);
}

void editCamera::dblClick(HWND w) {
  (void)w;
  if (!cam) return;
  DoCameraDlg(cG ? cG->hInstance : nullptr, cG && cG->hwndFrame ? cG->hwndFrame : w, cam);
}

lobject* editCamera::getObject() { return cam; }
void editCamera::memCheck() { memCheckBlock(this, sizeof(editCamera)); }
int16 editCamera::which() const { return cc::editCamera; }

namespace {

// The camera line released: a drag opens a camera view along it, a click selects the camera
// there.
editGen* cameraLineDone(HWND w, POINT from, POINT to) {
  (void)w;
  devTrans* t = view();
  if (!t || !wAp || wAp->kind != 1 || !wAp->mPlan || wAp->mPlan->which() != cc::plan) {
    userErr(30025);
    return nullptr;
  }
  const location a = t->toLog(location(from.x, from.y));
  if (std::abs(to.x - from.x) > 2 || std::abs(to.y - from.y) > 2) {
    const pvector line(a, t->toLog(location(to.x, to.y)), 0);
    if (line.length > 0 && openCameraView) openCameraView(static_cast<plan*>(wAp->mPlan), line);
    return nullptr;
  }
  location p = a;
  editCamera* c = editCamera::startEdit(p, 420);
  if (!c) userErr(30024);
  return c;
}

}  // namespace

void installCameraTool() {
  shellTools::findByKind[cc::editCamera - shellTools::kFirstKind] = [](location& p, int mode) -> editGen* {
    return editCamera::startEdit(p, mode);
  };
  editPullLine::cameraLine = cameraLineDone;
}

// The Camera Setup dialog: the camera's own values (101 to 105, each may stand for the default)
// beside the program-wide defaults (111 to 115), and "unless opening" (120).
namespace {

constexpr int kOwnField = 101, kDefaultField = 111, kUnlessOpening = 120, kHelp = 10;

camera* dlgCamera = nullptr;
bool dlgBusy = false;
int working[camera::kParams];
int workingDefault[camera::kParams];
int effectiveBefore[camera::kParams];
int boxBefore = 0;

void showOwn(HWND dlg, int i) {
  if (working[i] == camera::kUseDefault) setDlgItem1(dlg, kOwnField + i, workingDefault[i], 1);
  else setDlgItem1(dlg, kOwnField + i, working[i], 0);
}

// A default field left by the user: a number is pulled into its limits, anything else keeps the
// previous default and says so; the field shows what was kept.
void readDefault(HWND dlg, int i) {
  BOOL ok = FALSE;
  const UINT raw = GetDlgItemInt(dlg, kDefaultField + i, &ok, FALSE);
  const int before = workingDefault[i];
  if (ok) {
    const long v = std::clamp<long>(static_cast<long>(std::min<UINT>(raw, 32767)), editCamera::kMin[i], editCamera::kMax[i]);
    workingDefault[i] = static_cast<int>(v);
    if (static_cast<long>(raw) != v) SetDlgItemInt(dlg, kDefaultField + i, static_cast<UINT>(v), FALSE);
  } else {
    userErr2(31001, nullptr);
    SetDlgItemInt(dlg, kDefaultField + i, static_cast<UINT>(workingDefault[i]), FALSE);
  }
  if (working[i] == camera::kUseDefault && workingDefault[i] != before) showOwn(dlg, i);
}

void readOwn(HWND dlg, int i, int notify) {
  defaultHandler(dlg, kOwnField + i, working[i], workingDefault[i], notify, camera::kUseDefault, 0, editCamera::kMin[i],
                 editCamera::kMax[i]);
}

void dlgOpen(HWND dlg) {
  for (int i = 0; i < camera::kParams; ++i) {
    working[i] = dlgCamera->params[i];
    workingDefault[i] = camera::defMoveJump[i];
    showOwn(dlg, i);
    SetDlgItemInt(dlg, kDefaultField + i, static_cast<UINT>(workingDefault[i]), FALSE);
    effectiveBefore[i] = dlgCamera->camParam(i);
  }
  boxBefore = dlgCamera->removeOpenWalls;
  CheckDlgButton(dlg, kUnlessOpening, dlgCamera->removeOpenWalls == 0 ? 1 : 0);
  SetFocus(GetDlgItem(dlg, IDOK));
}

void dlgConfirm(HWND dlg) {
  HWND focused = GetFocus();
  SetFocus(GetDlgItem(dlg, IDOK));
  // Enter ends the dialog with the focus still in a field, and the focus move above comes back
  // into this procedure while it is busy: the field the user was in is read here.
  for (int i = 0; i < camera::kParams; ++i) {
    if (focused == GetDlgItem(dlg, kDefaultField + i)) readDefault(dlg, i);
    if (focused == GetDlgItem(dlg, kOwnField + i)) readOwn(dlg, i, EN_KILLFOCUS);
  }
  EndDialog(dlg, 1);
  camera* c = dlgCamera;
  for (int i = 0; i < camera::kParams; ++i) {
    c->params[i] = static_cast<int16>(working[i]);
    camera::defMoveJump[i] = static_cast<int16>(workingDefault[i]);
  }
  c->removeOpenWalls = IsDlgButtonChecked(dlg, kUnlessOpening) ? 0 : 1;
  // The step sizes of the commands do not change the view; the height and the two distances do.
  bool viewChanged = c->removeOpenWalls != boxBefore;
  for (int i = 2; i < camera::kParams; ++i)
    if (c->camParam(i) != effectiveBefore[i]) viewChanged = true;
  if (viewChanged) c->changed = 1;
}

}  // namespace

BOOL CAMERADLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (dlgBusy || !dlgCamera) return FALSE;
  dlgBusy = true;
  BOOL r = FALSE;
  if (message == WM_INITDIALOG) {
    dlgOpen(dlg);
  } else if (message == WM_COMMAND) {
    const int id = static_cast<int>(wParam), code = HIWORD(lParam);
    r = TRUE;
    if (id >= kOwnField && id < kOwnField + camera::kParams) {
      // While typing only a request for the default is taken; numbers are read when the field is left.
      if (code == EN_KILLFOCUS || (code == EN_CHANGE && asksDefault(dlg, id))) readOwn(dlg, id - kOwnField, code);
    } else if (id >= kDefaultField && id < kDefaultField + camera::kParams) {
      if (code == EN_KILLFOCUS) readDefault(dlg, id - kDefaultField);
    } else if (id == IDOK) {
      dlgConfirm(dlg);
    } else if (id == IDCANCEL) {
      EndDialog(dlg, 0);
    } else if (id == kHelp) {
      helpFcn(helpDialog, kHelpContext);
    }
  }
  dlgBusy = false;
  return r;
}

int DoCameraDlg(HINSTANCE instance, HWND owner, camera* c) {
  if (!c) return 0;
  dlgCamera = c;
  const int r = helpedDialog(instance, "CameraSetup", owner, CAMERADLGPROC, kHelpContext);
  dlgCamera = nullptr;
  return r == 1 ? 1 : 0;
}
