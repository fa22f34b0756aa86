// The door dialog ("DoorSpec").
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

// Style code stored in the door for each entry of list 101, used in both directions: picking entry
// 2 stores 10, and a door with style 10 opens with entry 2 selected.
const BYTE sDoorMap[] = {0, 1, 10};
// twoLeaves has no entry of its own; typeEntryOf shows it under hinged.
const int16 tDoorMap[] = {door::doorway, door::hinged, door::sliding, door::pocket, door::bifold, door::garage};
constexpr int numDoorStyles = 3, numDoorTypes = 6;

// The door is edited in place so that the preview follows, and these are the values that Cancel
// puts back. The colours are not among them, which is why Cancel still refreshes the 3D view after
// a colour change.
struct doorSaved {
  BYTE doorStyle, leafCode, thickness, trimWidth, foundMark, doorFlags, frameWidth;
  int16 doorKind, top, frameBottom;
  double width;
} gDoorSaved;

// Limits in sixteenths of an inch, indexed by control id minus 104: height, width, thickness,
// frame width, frame bottom and trim width. The upper limits 255 and 192 keep frame and trim
// within a BYTE, and 192 also keeps a typed trim away from 255, the mark for the default.
const sizeField doorFields[6] = {{96, 2304, true, false}, {96, 4608, true, false}, {8, 64, false, false},
                                 {1, 255, false, false},  {1, 1920, false, false}, {0, 192, false, true}};
int gDoorVal[6];
bool gDoorDef[6];
int gStyleEntry = 0, gTypeEntry = 0;
// True while the procedure is handling a message. Changing a control sends notifications back to
// the dialog, and these must not be taken for input from the user.
bool gDoorBusy = false;
int16 gRailTop = 0;
bool gRailing = false;

door* dlgDoor() { return windDlg && windDlg->which() == cc::door ? static_cast<door*>(windDlg) : nullptr; }

// Gives the entry of list 102 for a kind; one that is not in the map falls back to entry 0, the
// doorway.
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
  // Taken before a railing door gets its display height, so that the saved top is the real one.
  gDoorSaved = {d->doorStyle, d->leafCode, d->thickness, d->trimWidth, d->foundMark, d->doorFlags, d->frameWidth,
                d->doorKind,  d->top,      d->frameBottom, d->width};
  gRailing = d->inRailing();
  if (gRailing) {
    gRailTop = d->top;
    // In a railing the preview works with a top of 36 and the height field is hidden. The real top
    // waits in gRailTop for OK, and Cancel gets it from gDoorSaved.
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
  // The small addition keeps truncation from losing a sixteenth: a width held as 35.9999999 gives
  // 575.9999984, which becomes 576 and not 575.
  gDoorVal[1] = static_cast<int>(d->width * 16 + 0.00001);
  gDoorVal[2] = d->thickness;
  gDoorVal[3] = d->frameWidth;
  gDoorVal[4] = d->frameBottom;
  gDoorVal[5] = d->trimWidth == 255 ? planTrim : d->trimWidth;
  for (int i = 0; i < 6; ++i) {
    // Trim is the one field that can stand at a default: 255 in the door means the plan's room
    // trim, and the field then shows that number.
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
  // The glass style opens the frame fields, so the values in effect, which may come from a default
  // of 0, are written into the door and shown as plain numbers to edit.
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

// Checks the new kind against the width and the wall before touching the door. A refusal leaves
// the door alone and sets the list back to gTypeEntry, so list and door keep agreeing.
void doorTypeChanged(HWND dlg) {
  door* d = dlgDoor();
  const int sel = comboSel(dlg, 102);
  if (sel < 0 || sel >= numDoorTypes || sel == gTypeEntry) return;
  const int16 kind = tDoorMap[sel];
  int refusal = 0;
  // The widths are in sixteenths: a garage door needs 1152 / 16 = 72 inches, a sliding door 768 /
  // 16 = 48.
  if (kind == door::garage && gDoorVal[1] < 1152) refusal = 28010;
  if (kind == door::sliding && gDoorVal[1] < 768) refusal = 28011;
  // A kind the door could not have been placed as in its wall is refused as placing refuses it.
  if (!refusal) refusal = d->refusalFor(kind, maxWinA - minWinA);
  if (refusal) {
    userErr(refusal);
    SendDlgItemMessage(dlg, 102, CB_SETCURSEL, static_cast<WPARAM>(gTypeEntry), 0);
  } else {
    // The kind goes back to doorway before hingeSet, the same order that OK and finishEdit use, so
    // the hinging is worked out afresh for this width.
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
  // The width is also held to what widthMax16 allows, and never above 4608, the 288 inches at
  // which dragging a handle stops too.
  if (i == 1) f.max = std::min(widthMax16(), 4608);
  int& v = gDoorVal[i];
  bool& def = gDoorDef[i];
  const leave r = readField(dlg, id, f, v, def, planTrim, 15411);
  if (r == leave::nothing) return;
  switch (i) {
    case 0: d->top = static_cast<int16>(d->bottom + v / 16); break;
    case 1:
      // The integer division drops part inches: 584 is 36.5 inches and setWidth gets 36. The
      // door's width is then read back, and if it differs from the entry the field is corrected,
      // here to 576 when setWidth takes the 36 as given.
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

}  // namespace

// Enables the fields that have a meaning for the door's kind and style, so it must run after each
// change of either. A doorway has no leaf and so no thickness.
void setDoorStuff(HWND dlg, const door* d) {
  if (!d) return;
  const bool thick = d->doorKind != door::doorway;
  enableItem(dlg, 106, thick);
  enableItem(dlg, 136, thick);
  enableItem(dlg, 100, d->doorKind != door::doorway && d->doorKind != door::bifold && d->doorKind != door::garage);
  // Of the listed styles only glass, 10, is above 1; slab and default doors have no frame to set.
  const bool frame = d->doorKind != door::doorway && d->doorKind != door::garage && d->doorStyle > 1;
  for (int id : {107, 137, 108, 138}) enableItem(dlg, id, frame);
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
      // The id is the whole wParam and the notification the high word of lParam, the 16-bit layout
      // of WM_COMMAND.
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
        if (colorButton(dlg, cc::door, "DoorColors", {&d->doorColor, &d->trimColor})) gColorsChanged = true;
        repaintPreview(dlg);
      } else if (id == IDOK) {
        // Busy must be off here: SetFocus brings EN_KILLFOCUS back into this procedure at once,
        // and the value being typed would be dropped otherwise.
        gDoorBusy = false;
        // Leaving the field being edited takes its value first.
        SetFocus(GetDlgItem(dlg, IDOK));
        gDoorBusy = true;
        door* d = dlgDoor();
        if (gRailing) d->top = gRailTop;
        EndDialog(dlg, 1);
        // A door that became hinged is hinged again at its final width, since the width may have
        // changed after the kind was picked.
        if ((d->doorKind == door::hinged || d->doorKind == door::twoLeaves) && d->doorKind != gDoorSaved.doorKind) {
          d->doorKind = door::doorway;
          d->hingeSet(2, d->swing);
        }
        if (d->width != gDoorSaved.width) keepInside(d);
        update3DPair(gCopy, d);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        doorRestore();
        // The restore leaves the colours as picked, so the 3D view has to be told even though the
        // dialog was cancelled.
        if (gColorsChanged) update3DPair(gCopy, dlgDoor());
      } else if (id == 10) {
        helpFcn(helpDialog, 31);
      }
      gDoorBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoDoorDlg(HINSTANCE inst, HWND owner, door* d) {
  return runOpeningDlg(inst, owner, d, "DoorSpec", DOORSETUPDLG, 31);
}

