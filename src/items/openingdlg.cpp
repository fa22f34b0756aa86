// What the door, window and fireplace dialogs share: the preview of the opening in its stretch of
// wall, the length fields and the run of a dialog on an opening.
#include "items/openingdlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/classcode.h"
#include "geometry/dlgfield.h"
#include "geometry/dlgpane.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/openingdlgcommon.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "geometry/devtrans3.h"
#include "view3d/plan3d.h"
#include "view3d/previewdraw.h"
#include "view3d/viewscene.h"
#include "view3d/windoor3d.h"

opening* windDlg = nullptr;
double minWinA = 0.0, maxWinA = 0.0;

namespace openingDlg {

// ---- the preview ----

HWND gPreview = nullptr;
devTrans3* gPreviewView = nullptr;
viewScene* gPreviewScene = nullptr;
const firePreview* gFreePreview = nullptr;
int gNoPreviewError = 22224;

void dropPreview() { dropPreviewScene(gPreviewScene, gPreviewView); }

// Opening a dialog: the preview of o in control 19.
void openPreview(HWND dlg, opening* o, int lift) {
  dropPreview();
  gPreview = GetDlgItem(dlg, 19);
  if (gPreview) setupOpenDlg(gPreview, o, lift, &gPreviewView, &gPreviewScene);
}

namespace {
LRESULT PREVIEWPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    paintPreviewPane(w, gPreview, windDlg && !gPreviewView, gNoPreviewError, [] {
      if (!windDlg && gFreePreview && gFreePreview->paint) gFreePreview->paint();
      paintWind();
    });
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}
}  // namespace

void registerOpeningPreview() { registerPaneClass("OpenPreview", PREVIEWPROC); }

bool gColorsChanged = false;

void shadePreview(HWND dlg) {
  if (!gPreviewScene || gPreviewScene->shaded) return;
  gPreviewScene->shaded = 1;
  repaintPreview(dlg);
}

void repaintPreview(HWND dlg) {
  if (HWND p = GetDlgItem(dlg, 19)) {
    gPreview = p;
    InvalidateRect(p, nullptr, TRUE);
    UpdateWindow(p);
  }
}

// The free stretch of the edited opening's wall at the opening.
void takeStretch(opening* o) {
  minWinA = 0.0;
  maxWinA = o->owner ? o->owner->vGetlength() : o->width;
  if (o->owner) o->owner->checkOpening(o, o->pos, minWinA, maxWinA, 0);
}

int widthMax16() { return static_cast<int>(std::min((maxWinA - minWinA) * 16.0, 4608.0)); }

// After OK: an opening that grew is moved back inside its free stretch.
void keepInside(opening* o) {
  if (o->owner && o->owner->which() == cc::wall) static_cast<wall*>(o->owner)->regen = 1;
  if (o->pos - o->width / 2 < minWinA)
    o->pos += minWinA - (o->pos - o->width / 2);
  else if (o->pos + o->width / 2 > maxWinA)
    o->pos -= (o->pos + o->width / 2) - maxWinA;
}

plan* dlgPlan() { return currentPlan(); }

// Whether the field still ends in the default marker the program wrote.
bool showsMarker(HWND dlg, int id) {
  char buf[40] = "";
  const int n = GetDlgItemText(dlg, id, buf, sizeof buf);
  return n >= 2 && (buf[n - 2] == 'D' || buf[n - 2] == 'd');
}

void fillCombo(HWND dlg, int id, const char* const* names, int n, int sel) {
  SendDlgItemMessage(dlg, id, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < n; ++i) SendDlgItemMessage(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i]));
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
}

int comboSel(HWND dlg, int id) { return static_cast<int>(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0)); }

void showItem(HWND dlg, int id, bool on) {
  if (HWND c = GetDlgItem(dlg, id)) ShowWindow(c, on ? SW_SHOW : SW_HIDE);
}
void enableItem(HWND dlg, int id, bool on) {
  if (HWND c = GetDlgItem(dlg, id)) EnableWindow(c, on ? TRUE : FALSE);
}

// The common part of leaving a length field; value and isDefault are the field's stored state.
leave readField(HWND dlg, int id, const sizeField& f, int& value, bool& isDefault, int planDefault,
                int defaultMessage) {
  long v = 0;
  const int status = getDlgItem16(dlg, id, EN_KILLFOCUS, v);
  if (status == kFieldDefault) {
    if (!f.mayDefault) {
      userErr(defaultMessage);
      setDlgItem16(dlg, id, value, isDefault ? 1 : 0, 1);
      return leave::nothing;
    }
    value = planDefault;
    isDefault = true;
    setDlgItem16(dlg, id, value, 1, 1);
    return leave::toDefault;
  }
  if (status == kFieldInvalid || v < 0) {
    setDlgItem16(dlg, id, value, isDefault ? 1 : 0, 1);
    return leave::nothing;
  }
  if (v == value && !isDefault) return leave::nothing;
  long c = std::clamp<long>(v, f.min, std::max(f.min, f.max));
  if (f.wholeInches) c -= c % 16;
  if (isDefault && c == planDefault && showsMarker(dlg, id)) return leave::nothing;
  const bool rewrite = c != v || isDefault;
  value = static_cast<int>(c);
  isDefault = false;
  if (rewrite) setDlgItem16(dlg, id, value, 0, 1);
  return leave::value;
}
opening* gCopy = nullptr;

void update3DPair(lobject* before, lobject* after) {
  if (plan* p = dlgPlan()) {
    p->update3D(before, 1, 0);
    p->update3D(after, 2, 0);
  }
}

void dropCopy(opening*& copy) {
  if (!copy) return;
  copy->owner = nullptr;
  // The copy was never in a list nor measured: it goes without the opening's own leave-taking.
  opening* c = copy;
  copy = nullptr;
  cHeapDelete(c);
}

bool onFoundationFloor() {
  const plan* p = dlgPlan();
  return p && p->foundSetup;
}

// The run shared by the opening dialogs: refused on the foundation floor, else the dialog on o
// with its help context, the view put back and the old-state copy gone afterwards.
int runOpeningDlg(HINSTANCE inst, HWND owner, opening* o, const char* name, DLGPROC proc, int context) {
  if (!o) return 0;
  if (onFoundationFloor()) {
    userErr2(31009);
    return 0;
  }
  registerOpeningPreview();
  windDlg = o;
  genTrans* keepConv = conv;
  const int16 keepDialog = currentDialog;
  currentDialog = static_cast<int16>(context);
  const int r = DialogBox(inst, name, owner, proc);
  dropPreview();
  currentDialog = keepDialog;
  conv = keepConv;
  dropCopy(gCopy);
  windDlg = nullptr;
  gPreview = nullptr;
  return r == 1 ? 1 : 0;
}

}  // namespace openingDlg

using namespace openingDlg;

viewScene* openingPreviewScene() { return gPreviewScene; }
devTrans3* openingPreviewView() { return gPreviewView; }

void setupOpenDlg(HWND preview, opening* o, int lift, devTrans3** view, viewScene** scene) {
  if (view) *view = nullptr;
  if (scene) *scene = nullptr;
  if (!preview || !o || !o->owner) return;
  // Nine inches of wall beyond each side of the opening, seen from its outside face.
  const subWall& w = *o->owner;
  const location A = w.locAlong(o->pos - o->width / 2 - 9.0, startEnd);
  const location B = w.locAlong(o->pos + o->width / 2 + 9.0, startEnd);
  bool reverse = o->side == 1;
  if (o->which() == cc::firePlaceO && o->side > 1 && static_cast<const firePlaceO*>(o)->fire.fireSide == 0)
    reverse = !reverse;
  pvector line = reverse ? pvector(B, A, 0) : pvector(A, B, 0);
  const float centre = static_cast<float>((o->top + o->bottom) / 2.0 - lift);
  const float high = static_cast<float>(o->top - o->bottom + 24.0);
  RECT rc;
  GetClientRect(preview, &rc);
  setupDispDlg(line, centre, high, rc, view, scene, 0);
}

void paintWind() {
  if ((cG && cG->msgBoxUp) || !windDlg || !gPreview || !gPreviewView || !gPreviewScene) return;
  HDC dc = GetDC(gPreview);
  if (!dc) return;
  RECT rc;
  GetClientRect(gPreview, &rc);
  paintPreviewScene(dc, rc, gPreviewScene, gPreviewView, [](plan3D& model) {
    makeWindDoor(windDlg, &model);
    if (gPreviewScene->shaded) model.shadeAllSurfaces(1);
  });
  drawPreviewFloor(dc, rc, *gPreviewView);
  ReleaseDC(gPreview, dc);
}

