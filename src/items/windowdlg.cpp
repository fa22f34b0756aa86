// The window dialog ("WindowSpec") and the plan's window defaults ("WindowDefault").
#include "items/openingdlg.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "geometry/classcode.h"
#include "geometry/colorbutton.h"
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

using namespace openingDlg;

namespace {

// A combo row is an index into both lists, so their order must match. Row 0 leaves the choice to
// the plan; the defaults dialog therefore starts at entry 1 and adds 1 to the row it reads back.
const BYTE matMap[] = {0, 4, 5};
const char* const matNames[] = {"plan default", "wood", "aluminum"};

// Entry i belongs to control 104 + i. Limits are in sixteenths: 96 to 2304 allows heights from 6
// to 144.
const sizeField windFields[8] = {{96, 2304, true, false}, {96, 4608, true, false}, {0, 2112, true, false},
                                 {0, 3600, true, false},  {0, 192, false, true},   {0, 1920, false, true},
                                 {0, 192, false, true},   {0, 192, false, true}};
// The fields' values in sixteenths. gWindDef marks those that follow the plan, which only fields 4
// to 7 can do.
int gWindVal[8];
bool gWindDef[8];
int gPlanDef[4];  // frame width, frame width (bottom), frame thickness, trim width
// Set while a dialog handles a message or fills its controls; its procedure then ignores the
// notifications this causes.
bool gWindBusy = false, gDefBusy = false;
// Set by defOK when a default used by other windows changes. DoWindowDlg then regenerates the
// whole plan, which replaces the update of this one window.
bool updateAll = false;
// Carries the new defaults from defOK back to the window dialog, in the order of gPlanDef.
int16 dvalTrans[4];

// The window's values from before the first edit, for Cancel. Colours are not among them, so
// Cancel keeps a colour change.
struct windSaved {
  BYTE windType, material, movableSize, frameWidth, frameDepth, trimWidth;
  int16 top, bottom, frameBottom;
  double width;
} gWindSaved;

// Null when the dialog's opening is of another class. WINDSETUPDLG tests this before it calls the
// helpers, which use the result unchecked.
nwindow* dlgWindow() { return windDlg && windDlg->which() == cc::nwindow ? static_cast<nwindow*>(windDlg) : nullptr; }

// Gives field i in sixteenths. Position and opening sizes are stored in whole units and
// multiplied; frame and trim sizes are stored in sixteenths already. The small addition stops
// truncation from losing a sixteenth: a width of 35.9999999 gives 576, not 575.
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

// A reserved value in the window means "as the plan": 255 in the byte fields. The limit of 192 for
// those fields keeps an entered size from being mistaken for it.
bool windIsDefault(const nwindow& w, int i) {
  switch (i) {
    case 4: return w.frameWidth == 255;
    case 5: return w.frameBottom == nwindow::frameBottomDefault;
    case 6: return w.frameDepth == 255;
    case 7: return w.trimWidth == 255;
    default: return false;
  }
}

// Both frame widths start from the plan's single one. Without a plan the frame sizes fall back to
// 24 sixteenths, which is 1.5.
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
  // Must come before any control can change the window, since windRestore puts exactly these
  // values back.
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
    // The index i - 4 is valid here because windIsDefault is false for fields 0 to 3.
    gWindVal[i] = gWindDef[i] ? gPlanDef[i - 4] : windValueOf(*w, i);
    setDlgItem16(dlg, 104 + i, gWindVal[i], gWindDef[i] ? 1 : 0, 1);
  }
  // The window as it was, which update3DPair later receives together with the edited one.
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
  // Taken before the switch so that a new top moves the window without resizing it: with top 80
  // and bottom 20, a top of 84 gives bottom 24. A new height instead keeps the top and moves the
  // bottom.
  const int height = (w->top - w->bottom);
  switch (i) {
    case 0: w->bottom = static_cast<int16>(w->top - v / 16); break;
    case 1:
      w->setWidth(v / 16);
      // The width is read back because the stored one can differ from the entry. An entry of 584
      // asks for 36; if 36 is stored, the field is rewritten as 576.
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

// Assigns the width directly, not through setWidth, so the old value returns unaltered.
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
// Working values in sixteenths; the plan receives them only in defOK.
int gDefVal[7];

void defInit(HWND dlg) {
  const plan* p = dlgPlan();
  if (!p) return;
  const char* types[numWindTypes - 1];
  int typeSel = 0;
  // The first type code is not offered as a default, so row i - 1 stands for code i.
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
  // A missing selection (-1) is clamped to row 0 and so picks the first type offered.
  const BYTE type = windTypeCodes[std::clamp(typeSel, 0, numWindTypes - 2) + 1];
  const BYTE mat = matMap[std::clamp(matSel, 0, 1) + 1];
  // The comparison has to precede the assignments below, which overwrite the old defaults.
  if (type != p->windType || gDefVal[3] != p->frameWidth || gDefVal[4] != p->frameThick ||
      gDefVal[5] != p->roomDefaults.trimWidth)
    updateAll = true;
  p->windType = type;
  p->windMaterial = mat;
  p->windTop = static_cast<int16>(gDefVal[2] / 16);
  // Needs the new top, set just above: a top of 1280 and a height of 960 sixteenths give 80 and a
  // sill of 20.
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

}  // namespace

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
        // Moving the focus to OK makes the field being edited send EN_KILLFOCUS. The flag is
        // lowered for that moment so that the nested call reads the last entry before defOK stores
        // it.
        gDefBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        gDefBusy = true;
        defOK(dlg);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 30);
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
        if (colorButton(dlg, cc::nwindow, "WindowColors", {&w->frameColor, &w->trimColor})) gColorsChanged = true;
        repaintPreview(dlg);
      } else if (id == 117) {
        const int r = helpedDialog(cG ? cG->hInstance : nullptr, "WindowDefault", dlg, WINDDEFAULTDLG, 30);
        if (r == 1) {
          // The plan's defaults are already changed and cancelling the window dialog does not undo
          // them.
          SetWindowText(GetDlgItem(dlg, IDCANCEL), "Close");
          for (int i = 4; i < 8; ++i) {
            // Only fields that follow the plan show the new default. If trim goes from 40 to 56, a
            // window with its own 32 keeps it.
            if (gPlanDef[i - 4] != dvalTrans[i - 4] && gWindDef[i]) {
              gWindVal[i] = dvalTrans[i - 4];
              setDlgItem16(dlg, 104 + i, gWindVal[i], 1, 1);
            }
            gPlanDef[i - 4] = dvalTrans[i - 4];
          }
          repaintPreview(dlg);
        }
      } else if (id == IDOK) {
        // As in the defaults dialog, the last edited field must reach the window before the dialog
        // ends.
        gWindBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        gWindBusy = true;
        EndDialog(dlg, 1);
        if (w->width != gWindSaved.width) keepInside(w);
        if (!updateAll) update3DPair(gCopy, w);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        windRestore();
        // After windRestore only a colour can still differ, so the 3D view needs updating for that
        // alone.
        if (gColorsChanged && !updateAll) update3DPair(gCopy, w);
      } else if (id == 10) {
        helpFcn(helpDialog, 29);
      }
      gWindBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Runs the dialog and returns its result. The plan is regenerated and counted as changed even
// after Cancel, because defaults accepted in the nested dialog remain.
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

