// The door and window dialogs ("DoorSpec", "WindowSpec", "WindowDefault"), and the preview of the
// opening being edited in its stretch of wall.
#include "items/openingdlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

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

namespace {

// ---- the preview ----

HWND gPreview = nullptr;
// The preview's own view and scene (whose private model holds the opening alone), from the
// dialog's opening to its end.
devTrans3* gPreviewView = nullptr;
viewScene* gPreviewScene = nullptr;
// The free-standing fireplace's preview, which its caller paints.
const firePreview* gFreePreview = nullptr;
// The internal error of painting without a preview: the window dialog's or the others'.
int gNoPreviewError = 22224;

void dropPreview() { dropPreviewScene(gPreviewScene, gPreviewView); }

// Opening a dialog: the preview of o in control 19.
void openPreview(HWND dlg, opening* o, int lift) {
  dropPreview();
  gPreview = GetDlgItem(dlg, 19);
  if (gPreview) setupOpenDlg(gPreview, o, lift, &gPreviewView, &gPreviewScene);
}

LRESULT PREVIEWPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    gPreview = w;
    if (windDlg && !gPreviewView) {
      error(gNoPreviewError);
      return 0;
    }
    if (!windDlg && gFreePreview && gFreePreview->paint) gFreePreview->paint();
    paintWind();
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}

void repaintPreview(HWND dlg);
// Colours chosen with Color... take effect at once and outlive Cancel, so Cancel must still carry
// them into the 3D model and the other windows.
bool gColorsChanged = false;
// Color... shows the preview in colour from then on.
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

// One length field of a dialog: its bounds in sixteenths, whole inches or not, and its default.
struct sizeField {
  int min, max;
  bool wholeInches;
  bool mayDefault;
};

// What leaving a field asks for: nothing, a value, or the default.
enum class leave { nothing, value, toDefault };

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

// ---- the door dialog ----

const BYTE sDoorMap[] = {0, 1, 10};
const int16 tDoorMap[] = {door::doorway, door::hinged, door::sliding, door::pocket, door::bifold, door::garage};
constexpr int numDoorStyles = 3, numDoorTypes = 6;

struct doorSaved {
  BYTE doorStyle, leafCode, thickness, trimWidth, foundMark, doorFlags, frameWidth;
  int16 doorKind, top, frameBottom;
  double width;
} gDoorSaved;

const sizeField doorFields[6] = {{96, 2304, true, false}, {96, 4608, true, false}, {8, 64, false, false},
                                 {1, 255, false, false},  {1, 1920, false, false}, {0, 192, false, true}};
int gDoorVal[6];
bool gDoorDef[6];
int gStyleEntry = 0, gTypeEntry = 0;
bool gDoorBusy = false;
int16 gRailTop = 0;
bool gRailing = false;
// The opening as it was when its dialog opened, for the 3D update.
opening* gCopy = nullptr;

door* dlgDoor() { return windDlg && windDlg->which() == cc::door ? static_cast<door*>(windDlg) : nullptr; }

int typeEntryOf(int kind) {
  if (kind == door::twoLeaves) kind = door::hinged;
  for (int i = 0; i < numDoorTypes; ++i)
    if (tDoorMap[i] == kind) return i;
  return 0;
}

void doorInit(HWND dlg) {
  door* d = dlgDoor();
  gDoorBusy = true;
  gColorsChanged = false;
  gNoPreviewError = 22224;
  openPreview(dlg, d, 6);
  showItem(dlg, 91, false);
  showItem(dlg, 121, false);
  showItem(dlg, 117, false);
  setDoorStuff(dlg, d);
  gDoorSaved = {d->doorStyle, d->leafCode, d->thickness, d->trimWidth, d->foundMark, d->doorFlags, d->frameWidth,
                d->doorKind,  d->top,      d->frameBottom, d->width};
  gRailing = d->inRailing();
  if (gRailing) {
    gRailTop = d->top;
    d->top = 36;
    showItem(dlg, 104, false);
    showItem(dlg, 134, false);
  }
  const char* styles[numDoorStyles];
  int styleSel = 0;
  for (int i = 0; i < numDoorStyles; ++i) {
    styles[i] = doorStyleName(sDoorMap[i]);
    if (sDoorMap[i] == d->doorStyle) styleSel = i;
  }
  fillCombo(dlg, 101, styles, numDoorStyles, styleSel);
  const char* types[numDoorTypes];
  for (int i = 0; i < numDoorTypes; ++i) types[i] = doorKindName(tDoorMap[i]);
  gTypeEntry = typeEntryOf(d->doorKind);
  fillCombo(dlg, 102, types, numDoorTypes, gTypeEntry);
  const plan* p = dlgPlan();
  const int planTrim = p ? p->roomDefaults.trimWidth : 0;
  gDoorVal[0] = (d->top - d->bottom) * 16;
  gDoorVal[1] = static_cast<int>(d->width * 16 + 0.00001);
  gDoorVal[2] = d->thickness;
  gDoorVal[3] = d->frameWidth;
  gDoorVal[4] = d->frameBottom;
  gDoorVal[5] = d->trimWidth == 255 ? planTrim : d->trimWidth;
  for (int i = 0; i < 6; ++i) {
    gDoorDef[i] = i == 5 && d->trimWidth == 255;
    setDlgItem16(dlg, 104 + i, gDoorVal[i], gDoorDef[i] ? 1 : 0, 1);
  }
  CheckDlgButton(dlg, 100, (d->doorFlags & 1) ? 1 : 0);
  gDoorBusy = false;
  gStyleEntry = 0;
  door* copy = cHeapNew(new door(), 70);
  copy->copyDoor(*d);
  copy->trimWidth = 80;
  gCopy = copy;
  takeStretch(d);
}

void doorStyleChanged(HWND dlg) {
  door* d = dlgDoor();
  const int sel = comboSel(dlg, 101);
  if (sel < 0 || sel >= numDoorStyles || sel == gStyleEntry) return;
  gStyleEntry = sel;
  d->doorStyle = sDoorMap[sel];
  if (d->doorStyle == 10) {
    int style, code, th, fw, fb;
    d->getDoorVals(style, code, th, fw, fb);
    d->frameWidth = static_cast<BYTE>(std::min(fw, 255));
    d->frameBottom = static_cast<int16>(fb);
    gDoorVal[3] = d->frameWidth;
    gDoorVal[4] = d->frameBottom;
    setDlgItem16(dlg, 107, gDoorVal[3], 0, 1);
    setDlgItem16(dlg, 108, gDoorVal[4], 0, 1);
  }
  setDoorStuff(dlg, d);
  repaintPreview(dlg);
}

void doorTypeChanged(HWND dlg) {
  door* d = dlgDoor();
  const int sel = comboSel(dlg, 102);
  if (sel < 0 || sel >= numDoorTypes || sel == gTypeEntry) return;
  const int16 kind = tDoorMap[sel];
  int refusal = 0;
  if (kind == door::garage && gDoorVal[1] < 1152) refusal = 28010;
  if (kind == door::sliding && gDoorVal[1] < 768) refusal = 28011;
  // A kind the door could not have been placed as in its wall is refused as placing refuses it.
  if (!refusal) refusal = d->refusalFor(kind, maxWinA - minWinA);
  if (refusal) {
    userErr(refusal);
    SendDlgItemMessage(dlg, 102, CB_SETCURSEL, static_cast<WPARAM>(gTypeEntry), 0);
  } else {
    if (kind == door::hinged) {
      d->doorKind = door::doorway;
      d->hingeSet(2, d->swing);
    } else {
      d->doorKind = kind;
    }
    gTypeEntry = sel;
  }
  setDoorStuff(dlg, d);
  repaintPreview(dlg);
}

void doorFieldLeft(HWND dlg, int id) {
  door* d = dlgDoor();
  const int i = id - 104;
  const plan* p = dlgPlan();
  const int planTrim = p ? p->roomDefaults.trimWidth : 0;
  sizeField f = doorFields[i];
  if (i == 1) f.max = std::min(widthMax16(), 4608);
  int& v = gDoorVal[i];
  bool& def = gDoorDef[i];
  const leave r = readField(dlg, id, f, v, def, planTrim, 15411);
  if (r == leave::nothing) return;
  switch (i) {
    case 0: d->top = static_cast<int16>(d->bottom + v / 16); break;
    case 1:
      d->setWidth(v / 16);
      if (static_cast<int>(d->width * 16 + 0.0001) != v) {
        v = static_cast<int>(d->width * 16 + 0.0001);
        setDlgItem16(dlg, id, v, 0, 1);
      }
      break;
    case 2: d->thickness = static_cast<BYTE>(v); break;
    case 3: d->frameWidth = static_cast<BYTE>(v); break;
    case 4: d->frameBottom = static_cast<int16>(v); break;
    default: d->trimWidth = def ? 255 : static_cast<BYTE>(v); break;
  }
  repaintPreview(dlg);
}

void doorRestore() {
  door* d = dlgDoor();
  d->doorStyle = gDoorSaved.doorStyle;
  d->doorKind = gDoorSaved.doorKind;
  d->leafCode = gDoorSaved.leafCode;
  d->top = gDoorSaved.top;
  d->width = gDoorSaved.width;
  d->frameWidth = gDoorSaved.frameWidth;
  d->frameBottom = gDoorSaved.frameBottom;
  d->thickness = gDoorSaved.thickness;
  d->trimWidth = gDoorSaved.trimWidth;
  d->foundMark = gDoorSaved.foundMark;
  d->doorFlags = gDoorSaved.doorFlags;
}

// ---- the window dialog ----

const BYTE matMap[] = {0, 4, 5};
const char* const matNames[] = {"plan default", "wood", "aluminum"};

const sizeField windFields[8] = {{96, 2304, true, false}, {96, 4608, true, false}, {0, 2112, true, false},
                                 {0, 3600, true, false},  {0, 192, false, true},   {0, 1920, false, true},
                                 {0, 192, false, true},   {0, 192, false, true}};
int gWindVal[8];
bool gWindDef[8];
int gPlanDef[4];  // frame width, frame width (bottom), frame thickness, trim width
bool gWindBusy = false, gDefBusy = false;
bool updateAll = false;
int16 dvalTrans[4];

struct windSaved {
  BYTE windType, material, movableSize, frameWidth, frameDepth, trimWidth;
  int16 top, bottom, frameBottom;
  double width;
} gWindSaved;

nwindow* dlgWindow() { return windDlg && windDlg->which() == cc::nwindow ? static_cast<nwindow*>(windDlg) : nullptr; }

int windValueOf(const nwindow& w, int i) {
  switch (i) {
    case 0: return (w.top - w.bottom) * 16;
    case 1: return static_cast<int>(w.width * 16 + 0.00001);
    case 2: return w.top * 16;
    case 3: return w.movableSize * 16;
    case 4: return w.frameWidth;
    case 5: return w.frameBottom;
    case 6: return w.frameDepth;
    default: return w.trimWidth;
  }
}

bool windIsDefault(const nwindow& w, int i) {
  switch (i) {
    case 4: return w.frameWidth == 255;
    case 5: return w.frameBottom == nwindow::frameBottomDefault;
    case 6: return w.frameDepth == 255;
    case 7: return w.trimWidth == 255;
    default: return false;
  }
}

void takePlanDefaults() {
  const plan* p = dlgPlan();
  gPlanDef[0] = p ? p->frameWidth : 24;
  gPlanDef[1] = gPlanDef[0];
  gPlanDef[2] = p ? p->frameThick : 24;
  gPlanDef[3] = p ? p->roomDefaults.trimWidth : 0;
}

void windInit(HWND dlg) {
  nwindow* w = dlgWindow();
  gWindBusy = true;
  gColorsChanged = false;
  gNoPreviewError = 22223;
  openPreview(dlg, w, 6);
  updateAll = false;
  gWindSaved = {w->windType, w->material, w->movableSize, w->frameWidth, w->frameDepth, w->trimWidth,
                w->top,      w->bottom,   w->frameBottom, w->width};
  const char* types[numWindTypes];
  int typeSel = 0;
  for (int i = 0; i < numWindTypes; ++i) {
    types[i] = windTypeName(windTypeCodes[i]);
    if (windTypeCodes[i] == w->windType) typeSel = i;
  }
  fillCombo(dlg, 101, types, numWindTypes, typeSel);
  int matSel = 0;
  for (int i = 0; i < 3; ++i)
    if (matMap[i] == w->material) matSel = i;
  fillCombo(dlg, 102, matNames, 3, matSel);
  takePlanDefaults();
  for (int i = 0; i < 8; ++i) {
    gWindDef[i] = windIsDefault(*w, i);
    gWindVal[i] = gWindDef[i] ? gPlanDef[i - 4] : windValueOf(*w, i);
    setDlgItem16(dlg, 104 + i, gWindVal[i], gWindDef[i] ? 1 : 0, 1);
  }
  nwindow* copy = cHeapNew(new nwindow(), 71);
  *copy = *w;
  copy->trimWidth = 80;
  gCopy = copy;
  takeStretch(w);
  gWindBusy = false;
}

void windFieldLeft(HWND dlg, int id) {
  nwindow* w = dlgWindow();
  const int i = id - 104;
  sizeField f = windFields[i];
  if (i == 1) f.max = widthMax16();
  int& v = gWindVal[i];
  bool& def = gWindDef[i];
  const leave r = readField(dlg, id, f, v, def, i >= 4 ? gPlanDef[i - 4] : 0, 15411);
  if (r == leave::nothing) return;
  const int height = (w->top - w->bottom);
  switch (i) {
    case 0: w->bottom = static_cast<int16>(w->top - v / 16); break;
    case 1:
      w->setWidth(v / 16);
      if (static_cast<int>(w->width * 16 + 0.0001) != v) {
        v = static_cast<int>(w->width * 16 + 0.0001);
        setDlgItem16(dlg, id, v, 0, 1);
      }
      break;
    case 2:
      w->top = static_cast<int16>(v / 16);
      w->bottom = static_cast<int16>(w->top - height);
      break;
    case 3: w->movableSize = static_cast<BYTE>(std::min(v / 16, 255)); break;
    case 4: w->frameWidth = def ? 255 : static_cast<BYTE>(v); break;
    case 5: w->frameBottom = def ? nwindow::frameBottomDefault : static_cast<int16>(v); break;
    case 6: w->frameDepth = def ? 255 : static_cast<BYTE>(v); break;
    default: w->trimWidth = def ? 255 : static_cast<BYTE>(v); break;
  }
  repaintPreview(dlg);
}

void windRestore() {
  nwindow* w = dlgWindow();
  w->windType = gWindSaved.windType;
  w->material = gWindSaved.material;
  w->top = gWindSaved.top;
  w->bottom = gWindSaved.bottom;
  w->width = gWindSaved.width;
  w->movableSize = gWindSaved.movableSize;
  w->frameWidth = gWindSaved.frameWidth;
  w->frameBottom = gWindSaved.frameBottom;
  w->frameDepth = gWindSaved.frameDepth;
  w->trimWidth = gWindSaved.trimWidth;
}

// ---- the defaults dialog ----

const sizeField defFields[7] = {{96, 2304, true, false}, {96, 4608, true, false}, {0, 2112, true, false},
                                {0, 192, false, false},  {0, 192, false, false},  {0, 192, false, false},
                                {0, 192, false, false}};
int gDefVal[7];

void defInit(HWND dlg) {
  const plan* p = dlgPlan();
  if (!p) return;
  const char* types[numWindTypes - 1];
  int typeSel = 0;
  for (int i = 1; i < numWindTypes; ++i) {
    types[i - 1] = windTypeName(windTypeCodes[i]);
    if (windTypeCodes[i] == p->windType) typeSel = i - 1;
  }
  fillCombo(dlg, 101, types, numWindTypes - 1, typeSel);
  fillCombo(dlg, 102, matNames + 1, 2, p->windMaterial == 5 ? 1 : 0);
  enableItem(dlg, 93, false);
  enableItem(dlg, 103, false);
  gDefVal[0] = (p->windTop - p->windSill) * 16;
  gDefVal[1] = p->windWidth * 16;
  gDefVal[2] = p->windTop * 16;
  gDefVal[3] = p->frameWidth;
  gDefVal[4] = p->frameThick;
  gDefVal[5] = p->roomDefaults.trimWidth;
  gDefVal[6] = p->windSeparation;
  for (int i = 0; i < 7; ++i) setDlgItem16(dlg, 104 + i, gDefVal[i], 0, 1);
}

void defOK(HWND dlg) {
  plan* p = dlgPlan();
  if (!p) return;
  const int typeSel = comboSel(dlg, 101), matSel = comboSel(dlg, 102);
  const BYTE type = windTypeCodes[std::clamp(typeSel, 0, numWindTypes - 2) + 1];
  const BYTE mat = matMap[std::clamp(matSel, 0, 1) + 1];
  if (type != p->windType || gDefVal[3] != p->frameWidth || gDefVal[4] != p->frameThick ||
      gDefVal[5] != p->roomDefaults.trimWidth)
    updateAll = true;
  p->windType = type;
  p->windMaterial = mat;
  p->windTop = static_cast<int16>(gDefVal[2] / 16);
  p->windSill = static_cast<int16>(p->windTop - gDefVal[0] / 16);
  p->windWidth = static_cast<int16>(gDefVal[1] / 16);
  p->frameWidth = static_cast<BYTE>(gDefVal[3]);
  p->frameThick = static_cast<BYTE>(gDefVal[4]);
  p->roomDefaults.trimWidth = static_cast<BYTE>(gDefVal[5]);
  p->windSeparation = static_cast<BYTE>(gDefVal[6]);
  dvalTrans[0] = dvalTrans[1] = p->frameWidth;
  dvalTrans[2] = p->frameThick;
  dvalTrans[3] = p->roomDefaults.trimWidth;
}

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

}  // namespace

void setDoorStuff(HWND dlg, const door* d) {
  if (!d) return;
  const bool thick = d->doorKind != door::doorway;
  enableItem(dlg, 106, thick);
  enableItem(dlg, 136, thick);
  enableItem(dlg, 100, d->doorKind != door::doorway && d->doorKind != door::bifold && d->doorKind != door::garage);
  const bool frame = d->doorKind != door::doorway && d->doorKind != door::garage && d->doorStyle > 1;
  for (int id : {107, 137, 108, 138}) enableItem(dlg, id, frame);
}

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

BOOL DOORSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!dlgDoor()) return FALSE;
  if (gDoorBusy) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      doorInit(dlg);
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(static_cast<DWORD>(lParam));
      gDoorBusy = true;
      if (id == 101) {
        doorStyleChanged(dlg);
      } else if (id == 102) {
        doorTypeChanged(dlg);
      } else if (id == 100) {
        door* d = dlgDoor();
        d->doorFlags = static_cast<BYTE>(IsDlgButtonChecked(dlg, 100) ? (d->doorFlags | 1) : (d->doorFlags & ~1));
        repaintPreview(dlg);
      } else if (id >= 104 && id <= 109 && note == EN_KILLFOCUS) {
        doorFieldLeft(dlg, id);
      } else if (id == 118) {
        shadePreview(dlg);
        door* d = dlgDoor();
        BYTE colors[2] = {d->doorColor, d->trimColor};
        if (showColorDlg(dlg, cc::door, "DoorColors", colors, 2)) {
          d->doorColor = colors[0];
          d->trimColor = colors[1];
          gColorsChanged = true;
          SetWindowText(GetDlgItem(dlg, IDCANCEL), "Close");
        }
        repaintPreview(dlg);
      } else if (id == IDOK) {
        gDoorBusy = false;
        // Leaving the field being edited takes its value first.
        SetFocus(GetDlgItem(dlg, IDOK));
        gDoorBusy = true;
        door* d = dlgDoor();
        if (gRailing) d->top = gRailTop;
        EndDialog(dlg, 1);
        if ((d->doorKind == door::hinged || d->doorKind == door::twoLeaves) && d->doorKind != gDoorSaved.doorKind) {
          d->doorKind = door::doorway;
          d->hingeSet(2, d->swing);
        }
        if (d->width != gDoorSaved.width) keepInside(d);
        update3DPair(gCopy, d);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        doorRestore();
        if (gColorsChanged) update3DPair(gCopy, dlgDoor());
      } else if (id == 10) {
        helpFcn(10, 31);
      }
      gDoorBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL WINDDEFAULTDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gDefBusy) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      gDefBusy = true;
      defInit(dlg);
      gDefBusy = false;
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(static_cast<DWORD>(lParam));
      gDefBusy = true;
      if (id >= 104 && id <= 110 && note == EN_KILLFOCUS) {
        bool def = false;
        readField(dlg, id, defFields[id - 104], gDefVal[id - 104], def, 0, 15414);
      } else if (id == IDOK) {
        gDefBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        gDefBusy = true;
        defOK(dlg);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(10, 30);
      }
      gDefBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL WINDSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!dlgWindow() || gWindBusy) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      windInit(dlg);
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(static_cast<DWORD>(lParam));
      nwindow* w = dlgWindow();
      gWindBusy = true;
      if (id == 101) {
        const int sel = comboSel(dlg, 101);
        if (sel >= 0 && sel < numWindTypes) w->windType = windTypeCodes[sel];
        repaintPreview(dlg);
      } else if (id == 102) {
        const int sel = comboSel(dlg, 102);
        if (sel >= 0 && sel < 3) w->material = matMap[sel];
        repaintPreview(dlg);
      } else if (id >= 104 && id <= 111 && note == EN_KILLFOCUS) {
        windFieldLeft(dlg, id);
      } else if (id == 118) {
        shadePreview(dlg);
        BYTE colors[2] = {w->frameColor, w->trimColor};
        if (showColorDlg(dlg, cc::nwindow, "WindowColors", colors, 2)) {
          w->frameColor = colors[0];
          w->trimColor = colors[1];
          gColorsChanged = true;
          SetWindowText(GetDlgItem(dlg, IDCANCEL), "Close");
        }
        repaintPreview(dlg);
      } else if (id == 117) {
        const int16 keep = currentDialog;
        currentDialog = 30;
        const int r = DialogBox(cG ? cG->hInstance : nullptr, "WindowDefault", dlg, WINDDEFAULTDLG);
        currentDialog = keep;
        if (r == 1) {
          SetWindowText(GetDlgItem(dlg, IDCANCEL), "Close");
          for (int i = 4; i < 8; ++i) {
            if (gPlanDef[i - 4] != dvalTrans[i - 4] && gWindDef[i]) {
              gWindVal[i] = dvalTrans[i - 4];
              setDlgItem16(dlg, 104 + i, gWindVal[i], 1, 1);
            }
            gPlanDef[i - 4] = dvalTrans[i - 4];
          }
          repaintPreview(dlg);
        }
      } else if (id == IDOK) {
        gWindBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        gWindBusy = true;
        EndDialog(dlg, 1);
        if (w->width != gWindSaved.width) keepInside(w);
        if (!updateAll) update3DPair(gCopy, w);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        windRestore();
        if (gColorsChanged && !updateAll) update3DPair(gCopy, w);
      } else if (id == 10) {
        helpFcn(10, 29);
      }
      gWindBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

namespace {

// The run shared by the opening dialogs: refused on the foundation floor, else the dialog on o
// with its help context, the view put back and the old-state copy gone afterwards.
int runOpeningDlg(HINSTANCE inst, HWND owner, opening* o, const char* name, DLGPROC proc, int context) {
  if (!o) return 0;
  if (onFoundationFloor()) {
    userErr2(31009);
    return 0;
  }
  registerPaneClass("OpenPreview", PREVIEWPROC);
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

}  // namespace

int DoDoorDlg(HINSTANCE inst, HWND owner, door* d) {
  return runOpeningDlg(inst, owner, d, "DoorSpec", DOORSETUPDLG, 31);
}

int DoWindowDlg(HINSTANCE inst, HWND owner, nwindow* w) {
  const int r = runOpeningDlg(inst, owner, w, "WindowSpec", WINDSETUPDLG, 29);
  if (updateAll) {
    updateAll = false;
    if (plan* p = dlgPlan()) {
      p->regenAll(1);
      ++p->changeCount;
    }
  }
  return r;
}

// ---- The fireplace dialog ("FireSpec") ----

firePlaceO* gFireO = nullptr;

namespace {

// The record the dialog edits, the item that holds it (for its 3D model), and how the item takes
// the record back: a fireplace in a wall (gFireO) or a free-standing one.
firePlace* gFire = nullptr;
lobject* gFireItem = nullptr;
std::function<void()> gFireTake;
firePlace gFireSaved;
bool gFireBusy = false;
int gFireSign = 1;
// The item's one colour and its class for the colour dialog; whether the user confirmed a change
// of it, which Cancel does not take back.
BYTE* gFireColor = nullptr;
int gFireKind = 0;
bool gFireColorsChanged = false;

struct fireLimit {
  int low, high;
};
// Controls 100 to 107: height, width, depth, hearth depth, firebox height, width, depth, offset.
const fireLimit fireLimits[8] = {{24, 256}, {48, 256}, {31, 72}, {0, 72}, {12, 96}, {24, 96}, {18, 36}, {0, 24}};

int fireValue(const firePlace& f, int id) {
  switch (id) {
    case 100: return f.fireHeight;
    case 101: return f.fireWidth;
    case 102: return f.fireboxDepth + f.backDepth;
    case 103: return f.hearthDepth;
    case 104: return f.fireboxHeight;
    case 105: return f.fireboxWidth;
    case 106: return f.fireboxDepth;
    default: return std::abs(f.fireboxOffset);
  }
}

// The widest the fireplace may be: the free stretch of its wall at it.
int fireWidthMax() {
  if (!gFireO) return 256;
  const double room = maxWinA - minWinA;
  return static_cast<int>(std::clamp(std::floor(room + 1e-6), 0.0, 256.0));
}

void fireInit(HWND dlg) {
  if (gFireO) takeStretch(gFireO);
  gNoPreviewError = 22224;
  if (gFireO) openPreview(dlg, gFireO, -6);
  else if (gFreePreview && gFreePreview->open) gFreePreview->open(dlg);
  gFireSaved = *gFire;
  gFireColorsChanged = false;
  if (plan* p = dlgPlan()) p->update3D(gFireItem, -1, 0);
  for (int id = 100; id <= 107; ++id) setDlgItem1(dlg, id, fireValue(*gFire, id), 0);
  gFireSign = gFire->fireboxOffset < 0 ? -1 : 1;
  CheckDlgButton(dlg, 131, gFireSign < 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, 132, gFireSign < 0 ? BST_UNCHECKED : BST_CHECKED);
  showItem(dlg, 121, false);
  showItem(dlg, 122, false);
}

void fireFieldLeft(HWND dlg, int id) {
  firePlace& f = *gFire;
  long v = 0;
  const int status = getDlgItem1(dlg, id, v);
  const int old = fireValue(f, id);
  if (status == kFieldDefault) {
    userErr(15414);
    setDlgItem1(dlg, id, old, 0);
    return;
  }
  if (status != kFieldNumber || v < 0) {
    setDlgItem1(dlg, id, old, 0);
    return;
  }
  if (v == old) return;
  const fireLimit& L = fireLimits[id - 100];
  int x = static_cast<int>(std::clamp<long>(v, L.low, L.high));
  const int depth = f.fireboxDepth + f.backDepth;
  switch (id) {
    case 100:
      x = std::max<int>(x, f.fireboxHeight + 6);
      f.fireHeight = static_cast<int16>(x);
      break;
    case 101: {
      // The fireplace stays inside its wall's free stretch; a firebox that no longer fits narrows.
      const int most = std::max(fireWidthMax(), 48);
      x = std::min(std::max(x, f.fireboxWidth + 6), most);
      if (f.fireboxWidth > x - 6) {
        f.fireboxWidth = static_cast<int16>(std::max(x - 6, 24));
        setDlgItem1(dlg, 105, f.fireboxWidth, 0);
      }
      f.hearthWidth = static_cast<int16>(f.hearthWidth + (x - f.fireWidth));
      f.fireWidth = static_cast<int16>(x);
      break;
    }
    case 102:
      x = std::max<int>(x, f.fireboxDepth + 3);
      f.backDepth = static_cast<int16>(x - f.fireboxDepth);
      break;
    case 103: f.hearthDepth = static_cast<int16>(x); break;
    case 104:
      x = std::min<int>(x, f.fireHeight - 6);
      f.fireboxHeight = static_cast<int16>(x);
      break;
    case 105:
      x = std::min<int>(x, f.fireWidth - 6);
      f.fireboxWidth = static_cast<int16>(x);
      break;
    case 106:
      x = std::min(x, depth - 3);
      f.fireboxDepth = static_cast<int16>(x);
      f.backDepth = static_cast<int16>(depth - x);
      break;
    default:
      x = std::min(x, (f.fireWidth - f.fireboxWidth) / 2);
      f.fireboxOffset = static_cast<int16>(x * gFireSign);
      break;
  }
  if (x != v) setDlgItem1(dlg, id, x, 0);
  gFireTake();
  if (gFireO) gFireO->setDepth(gFireO->depth);
  repaintPreview(dlg);
}

void fireRestore() {
  *gFire = gFireSaved;
  gFireTake();
}

void fireColors(HWND dlg) {
  if (gFireO) shadePreview(dlg);
  else if (gFreePreview && gFreePreview->shade) gFreePreview->shade();
  if (gFireColor) {
    BYTE colors[1] = {*gFireColor};
    if (showColorDlg(dlg, gFireKind, "FireColors", colors, 1)) {
      *gFireColor = colors[0];
      gFireColorsChanged = true;
      SetWindowText(GetDlgItem(dlg, IDCANCEL), "Close");
    }
  }
  repaintPreview(dlg);
}

}  // namespace

BOOL FIRESETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!gFire || gFireBusy) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      gFireBusy = true;
      fireInit(dlg);
      gFireBusy = false;
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(static_cast<DWORD>(lParam));
      gFireBusy = true;
      if (id >= 100 && id <= 107 && note == EN_KILLFOCUS) {
        fireFieldLeft(dlg, id);
      } else if (id == 131 || id == 132) {
        gFireSign = id == 131 ? -1 : 1;
        CheckDlgButton(dlg, 131, gFireSign < 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dlg, 132, gFireSign < 0 ? BST_UNCHECKED : BST_CHECKED);
        gFire->fireboxOffset = static_cast<int16>(std::abs(gFire->fireboxOffset) * gFireSign);
        gFireTake();
        repaintPreview(dlg);
      } else if (id == 118) {
        fireColors(dlg);
      } else if (id == IDOK) {
        gFireBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        gFireBusy = true;
        EndDialog(dlg, 1);
        if (gFireO && gFire->fireWidth != gFireSaved.fireWidth) keepInside(gFireO);
        if (plan* p = dlgPlan()) p->update3D(gFireItem, 2, 0);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        fireRestore();
        // Confirmed colours stay: the item's 3D model is made again for them.
        if (plan* p = dlgPlan()) {
          if (gFireColorsChanged) p->update3D(gFireItem, 2, 0);
          else p->update3D(nullptr, 100, 0);
        }
      } else if (id == 10) {
        helpFcn(10, 33);
      }
      gFireBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoFireDlg(HINSTANCE inst, HWND owner, firePlaceO* inWall) {
  if (!inWall) return 0;
  gFireO = inWall;
  gFire = &inWall->fire;
  gFireItem = inWall;
  gFireTake = [inWall] { inWall->setFromFire(); };
  gFireColor = &inWall->trimColor;
  gFireKind = cc::firePlaceO;
  const int r = runOpeningDlg(inst, owner, inWall, "FireSpec", FIRESETUPDLG, 33);
  gFireColor = nullptr;
  gFireO = nullptr;
  gFire = nullptr;
  gFireItem = nullptr;
  gFireTake = nullptr;
  return r;
}

int DoFireDlgFree(HINSTANCE inst, HWND owner, firePlace& record, lobject* item, const std::function<void()>& takeRecord,
                  const firePreview* preview, BYTE* color) {
  if (onFoundationFloor()) {
    userErr2(31009);
    return 0;
  }
  gFireO = nullptr;
  windDlg = nullptr;
  gFire = &record;
  gFireItem = item;
  gFireTake = takeRecord ? takeRecord : [] {};
  genTrans* keepConv = conv;
  const int16 keepDialog = currentDialog;
  currentDialog = 33;
  registerPaneClass("OpenPreview", PREVIEWPROC);
  gFreePreview = preview;
  gFireColor = color;
  gFireKind = cc::firePlaceC;
  const int r = DialogBox(inst, "FireSpec", owner, FIRESETUPDLG);
  gFireColor = nullptr;
  if (preview && preview->close) preview->close();
  gFreePreview = nullptr;
  currentDialog = keepDialog;
  conv = keepConv;
  gFire = nullptr;
  gFireItem = nullptr;
  gFireTake = nullptr;
  gPreview = nullptr;
  return r == 1 ? 1 : 0;
}
