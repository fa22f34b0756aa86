// The room's dialog "RoomSpec" (name, flooring, heights and trim, ceiling in 3D) and the same
// template opened from it as "Plan Defaults", where the plan's room defaults are edited.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "geometry/colorbutton.h"
#include "geometry/dlgfield.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "items/textobj.h"
#include "plan/editroom.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

namespace {

// Value arrays of this length share one order, that of roomParTrans: floor, ceiling, chair rail
// and crown height, then base, chair rail and crown width. Field i sits in control kFirstField +
// i, so 101 to 107.
constexpr int kFields = 7;
constexpr int kFirstField = 101;
constexpr int kNameBox = 120, kNameCaption = 121, kFloorBox = 124, kCeilingBox = 131;
constexpr int kDefaultButton = 117, kColorButton = 118, kHelpButton = 10, kFloorCaption = 111;
// The value that means "use the plan's default": the four heights have one marker and the three
// widths another, so comparisons go field by field.
constexpr int kMarker[kFields] = {roomParam::planHeight, roomParam::planHeight, roomParam::planHeight,
                                  roomParam::planHeight, roomParam::planWidth,  roomParam::planWidth,
                                  roomParam::planWidth};
// Limits per field in the same order. The widths end at 248 and so fit the BYTE they are stored
// in.
constexpr int kMin[kFields] = {-10752, -10752, 0, 768, 0, 0, 0};
constexpr int kMax[kFields] = {10752, 10752, 1536, 8000, 248, 248, 248};
// Room type for each row of the name box: row 0 is type 8, row 20 is type 2. nameChanged turns a
// row back into a type through this table, so the rows must keep the order in which roomInit adds
// them.
constexpr int kNameOrder[25] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                21, 22, 23, 24, 25, 26, 27, 2,  3,  4,  6,  7};
constexpr int kMaterials = 12;
constexpr unsigned kShowLabels = 0x4;

// "RoomSpec" while it runs.
room* gRoom = nullptr;
// The type on entry. roomCancel puts it back, and roomOK compares with it to see whether the name
// changed.
int gFirstType = 0;
plan* gPlan = nullptr;
int gValue[kFields];     // the room's values; a value equal to its marker defers to the plan
int gDefault[kFields];   // the plan's defaults
int gMaterial = 0;       // 0 the room type's default
// Set when "Plan Defaults" changed a default. The plan already holds the new value, so even Cancel
// has to regenerate.
int gUpdateAll = 0;
int gColorsChanged = 0;
// Set while a message is handled. Notifications raised by the handler's own calls, such as
// EN_KILLFOCUS from SetFocus, are then turned away at the top of ROOMSETUPDLG.
bool gBusy = false;

// "Plan Defaults" while it runs.
int pValue[kFields];
// Runs from 1 to kMaterials. The plan's floor box has no default row, so the row is this value
// less one.
int pMaterial = 1;
// Separate from gBusy, because the plan dialog runs inside a command of the room dialog while
// gBusy is set; one shared flag would make it ignore its own messages.
bool pBusy = false;

// Row of a type in the name box, for example 20 for type 2; -1 for a type that is not offered,
// such as 0 or noName.
int listPlace(int type) {
  for (int i = 0; i < 25; ++i)
    if (kNameOrder[i] == type) return i;
  return -1;
}

// Clamping comes before the cast, which would otherwise wrap: 300 is stored as 255, not 44.
BYTE narrowWidth(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

// The inverse of roomParTrans; the two must keep the same index for the same member.
void storeValues(roomParam& p, const int v[kFields]) {
  p.floorHeight = static_cast<int16>(v[0]);
  p.ceilingHeight = static_cast<int16>(v[1]);
  p.chairRailHeight = static_cast<int16>(v[2]);
  p.crownHeight = static_cast<int16>(v[3]);
  p.baseWidth = narrowWidth(v[4]);
  p.chairRailWidth = narrowWidth(v[5]);
  p.crownWidth = narrowWidth(v[6]);
}

void showField(HWND dlg, int i) {
  const bool deflt = gValue[i] == kMarker[i];
  setDlgItem16(dlg, kFirstField + i, deflt ? gDefault[i] : gValue[i], deflt ? 1 : 0, 1);
}

// Row 0 names the default floor of the room's current type, so it is replaced after each type
// change. The material rows keep their numbers, which gMaterial relies on.
void fillFloorDefault(HWND dlg) {
  char text[64];
  setFloorDefault(gRoom, text);
  // Read before the delete, since removing the selected row loses the selection; with nothing
  // selected, row 0 is chosen.
  const LRESULT sel = SendDlgItemMessage(dlg, kFloorBox, CB_GETCURSEL, 0, 0);
  SendDlgItemMessage(dlg, kFloorBox, CB_DELETESTRING, 0, 0);
  SendDlgItemMessage(dlg, kFloorBox, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendDlgItemMessage(dlg, kFloorBox, CB_SETCURSEL, sel < 0 ? 0 : sel, 0);
}

void helpAt(int context) { helpFcn(helpDialog, context); }

// Reads every field once more as leaving it would: Enter ends the dialog without a focus change.
bool commitRoomFields(HWND dlg) {
  for (int i = 0; i < kFields; ++i) {
    long v = 0;
    // The first unreadable field stops the loop, gets its last good value back and takes the
    // focus. Nothing has reached the room yet, because the values are stored only by roomOK.
    if (getDlgItem16(dlg, kFirstField + i, 0, v) == kFieldInvalid) {
      userErr2(15401, nullptr);
      showField(dlg, i);
      SetFocus(GetDlgItem(dlg, kFirstField + i));
      return false;
    }
    defaultHandler16OK(dlg, kFirstField + i, gValue[i], gDefault[i], kMarker[i], 0, kMin[i], kMax[i]);
  }
  return true;
}

void roomOK(HWND dlg) {
  if (!commitRoomFields(dlg)) return;
  // EndDialog only marks the dialog for closing; the controls exist until the procedure returns,
  // so the check box can still be read below.
  EndDialog(dlg, 1);
  storeValues(gRoom->params, gValue);
  gRoom->params.floorMaterial = static_cast<BYTE>(gMaterial);
  // 255 stands for a ceiling not shown, the value roomInit tests for.
  gRoom->params.ceilingShown = IsDlgButtonChecked(dlg, kCeilingBox) ? 0 : 255;
  if (gRoom->roomType != gFirstType && wAp) {
    wAp->displayed |= kShowLabels;
    // The label's own rectangle can fall short of the text drawn (and labels of other rooms
    // appear with the display flag): the window is painted whole.
    if (wAp->hWnd) InvalidateRect(wAp->hWnd, nullptr, TRUE);
  }
  if (gPlan) {
    gPlan->regenAll(0);
    ++gPlan->changeCount;
  }
}

// The type is the one setting here that nameChanged applies to the room at once, so it must be
// taken back. Heights, floor and ceiling were held in the dialog and are simply dropped.
void roomCancel(HWND dlg) {
  gRoom->setType(0, gFirstType);
  EndDialog(dlg, 0);
  if (!gPlan) return;
  // Tested first: with both flags set, the single regenAll(0) is run and the colour pass is
  // skipped.
  if (gUpdateAll) {
    gPlan->regenAll(0);
    ++gPlan->changeCount;
  } else if (gColorsChanged) {
    gPlan->regenAll(512);
    ++gPlan->changeCount;
  }
}

void nameChanged(HWND dlg) {
  const LRESULT sel = SendDlgItemMessage(dlg, kNameBox, CB_GETCURSEL, 0, 0);
  if (sel < 0 || sel >= 25) return;
  const int t = kNameOrder[sel];
  // Picking the same name again leaves the ceiling box as the user set it.
  if (t == gRoom->roomType) return;
  // Types 2, 4 and 6 start without a ceiling and the others with one; the user can still change
  // the box before OK.
  CheckDlgButton(dlg, kCeilingBox, (t == 4 || t == 2 || t == 6) ? 0 : 1);
  // The type has to be set before the floor row is refilled, because the default text is worked
  // out from the room itself.
  gRoom->setType(0, t);
  fillFloorDefault(dlg);
  EnableWindow(GetDlgItem(dlg, kFloorBox), t != 7);
}

void planDefaults(HWND dlg) {
  const int r = helpedDialog(cG ? cG->hInstance : nullptr, "RoomSpec", dlg, ROOMSETUPDLGP, 35);
  if (r != 1 || !gPlan) return;
  // The plan's defaults are already stored and this dialog's Cancel does not undo them, hence the
  // new caption.
  SetDlgItemText(dlg, IDCANCEL, "Close");
  int now[kFields];
  roomParTrans(now, &gPlan->roomDefaults);
  fillFloorDefault(dlg);
  // Compares the plan's defaults with those shown so far. Only fields that defer to the plan are
  // redrawn; a room's own value stays as it is.
  for (int i = 0; i < kFields; ++i) {
    if (now[i] == gDefault[i]) continue;
    gDefault[i] = now[i];
    gUpdateAll = 1;
    if (gValue[i] == kMarker[i]) showField(dlg, i);
  }
}

void roomInit(HWND dlg) {
  char caption[120];
  const char* name = gRoom->label && !gRoom->label->text.empty() ? gRoom->label->text.c_str() : "Room";
  std::snprintf(caption, sizeof caption, "%s Specification", name);
  SetWindowText(dlg, caption);
  gFirstType = gRoom->roomType;
  gUpdateAll = 0;
  gColorsChanged = 0;
  roomParTrans(gValue, &gRoom->params);
  roomParTrans(gDefault, &gPlan->roomDefaults);
  for (int i = 0; i < kFields; ++i) showField(dlg, i);
  // The floor height is hidden but still filled in, because OK reads and stores this field with
  // the rest.
  ShowWindow(GetDlgItem(dlg, kFirstField), SW_HIDE);
  ShowWindow(GetDlgItem(dlg, kFloorCaption), SW_HIDE);
  char text[64];
  for (int t : kNameOrder) {
    room::getRoomName(t, text);
    SendDlgItemMessage(dlg, kNameBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  const int place = listPlace(gRoom->roomType);
  // A type outside the list (unnamed, the outline's) shows no name.
  SendDlgItemMessage(dlg, kNameBox, CB_SETCURSEL, place >= 0 ? static_cast<WPARAM>(place) : 0xFFFF, 0);
  // The default goes in first as row 0, so that rows 1 to 12 equal the stored floorMaterial.
  setFloorDefault(gRoom, text);
  SendDlgItemMessage(dlg, kFloorBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  for (int m = 1; m <= kMaterials; ++m)
    SendDlgItemMessage(dlg, kFloorBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(room::floorString(static_cast<BYTE>(m))));
  // A stored material beyond the list is shown as the default, and OK then stores 0.
  gMaterial = gRoom->params.floorMaterial <= kMaterials ? gRoom->params.floorMaterial : 0;
  SendDlgItemMessage(dlg, kFloorBox, CB_SETCURSEL, gMaterial, 0);
  EnableWindow(GetDlgItem(dlg, kFloorBox), gRoom->roomType != 7);
  CheckDlgButton(dlg, kCeilingBox, gRoom->params.ceilingShown == 255 ? 0 : 1);
}

// ---- "Plan Defaults" ----

void showPlanField(HWND dlg, int i) { setDlgItem16(dlg, kFirstField + i, pValue[i], 0, 1); }

// Leaving a field: an unreadable entry is reported and the stored value shown again.
bool planField(HWND dlg, int i) {
  long v = 0;
  const int r = getDlgItem16(dlg, kFirstField + i, 0, v);
  // Stricter than the room dialog: only a plain number passes, since the plan has no further
  // default to defer to.
  if (r != kFieldNumber) {
    userErr2(15414, nullptr);
    showPlanField(dlg, i);
    return false;
  }
  // An unchanged value is kept even if it lies outside the limits; a changed one is clamped, so
  // 9000 for the crown height becomes 8000. The text is then rewritten to show what was kept.
  if (v != pValue[i]) pValue[i] = std::clamp(static_cast<int>(std::min<long>(v, 32767)), kMin[i], kMax[i]);
  showPlanField(dlg, i);
  return true;
}

void planInit(HWND dlg) {
  for (int id : {kDefaultButton, kNameBox, kNameCaption, kCeilingBox, kFirstField, kFloorCaption})
    ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
  SetWindowText(dlg, "Plan Defaults");
  roomParTrans(pValue, &gPlan->roomDefaults);
  for (int i = 0; i < kFields; ++i) showPlanField(dlg, i);
  for (int m = 1; m <= kMaterials; ++m)
    SendDlgItemMessage(dlg, kFloorBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(room::floorString(static_cast<BYTE>(m))));
  // A stored 0 has no row here and becomes material 1.
  pMaterial = std::clamp<int>(gPlan->roomDefaults.floorMaterial, 1, kMaterials);
  SendDlgItemMessage(dlg, kFloorBox, CB_SETCURSEL, pMaterial - 1, 0);
}

// All fields must pass before the plan is touched, so a bad last field leaves roomDefaults
// unchanged.
void planOK(HWND dlg) {
  for (int i = 0; i < kFields; ++i)
    if (!planField(dlg, i)) {
      SetFocus(GetDlgItem(dlg, kFirstField + i));
      return;
    }
  storeValues(gPlan->roomDefaults, pValue);
  gPlan->roomDefaults.floorMaterial = static_cast<BYTE>(pMaterial);
  ++gPlan->changeCount;
  EndDialog(dlg, 1);
}

}  // namespace

void roomParTrans(int values[7], const roomParam* p) {
  values[0] = p->floorHeight;
  values[1] = p->ceilingHeight;
  values[2] = p->chairRailHeight;
  values[3] = p->crownHeight;
  values[4] = p->baseWidth;
  values[5] = p->chairRailWidth;
  values[6] = p->crownWidth;
}

// Sets the room's own material to 0 for a moment so that getFloorType gives the default, then
// restores it. The text buffer needs at least 40 characters.
int setFloorDefault(room* r, char* text) {
  const BYTE own = r->params.floorMaterial;
  r->params.floorMaterial = 0;
  const int d = r->getFloorType();
  r->params.floorMaterial = own;
  std::snprintf(text, 40, "%s (D)", room::floorString(static_cast<BYTE>(d)));
  return d;
}

BOOL ROOMSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gBusy || !gRoom || !gPlan) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      gBusy = true;
      roomInit(dlg);
      gBusy = false;
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      // Commands arrive in the 16-bit Windows layout: the control id is all of wParam and the
      // notification is the high word of lParam.
      const int note = HIWORD(lParam);
      gBusy = true;
      if (id >= kFirstField && id < kFirstField + kFields) {
        if (note == EN_KILLFOCUS) {
          const int i = id - kFirstField;
          defaultHandler16(dlg, id, gValue[i], gDefault[i], EN_KILLFOCUS, kMarker[i], 0, kMin[i], kMax[i]);
        }
      } else if (id == kNameBox) {
        if (note == CBN_SELCHANGE) nameChanged(dlg);
      } else if (id == kFloorBox) {
        if (note == CBN_SELCHANGE) {
          const LRESULT s = SendDlgItemMessage(dlg, kFloorBox, CB_GETCURSEL, 0, 0);
          if (s >= 0 && s <= kMaterials) gMaterial = static_cast<int>(s);
        }
      } else if (id == IDOK) {
        roomOK(dlg);
      } else if (id == IDCANCEL) {
        roomCancel(dlg);
      } else if (id == kHelpButton) {
        helpAt(34);
      } else if (id == kDefaultButton) {
        planDefaults(dlg);
      } else if (id == kColorButton) {
        if (colorButton(dlg, cc::room, "RoomColors", gRoom->colors, 4)) gColorsChanged = 1;
      }
      gBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL ROOMSETUPDLGP(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (pBusy || !gPlan) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      pBusy = true;
      planInit(dlg);
      pBusy = false;
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(lParam);
      pBusy = true;
      if (id >= kFirstField && id < kFirstField + kFields) {
        if (note == EN_KILLFOCUS) planField(dlg, id - kFirstField);
      } else if (id == kFloorBox) {
        if (note == CBN_SELCHANGE) {
          const LRESULT s = SendDlgItemMessage(dlg, kFloorBox, CB_GETCURSEL, 0, 0);
          if (s >= 0 && s < kMaterials) pMaterial = static_cast<int>(s) + 1;
        }
      } else if (id == IDOK) {
        planOK(dlg);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == kHelpButton) {
        helpAt(35);
      } else if (id == kColorButton) {
        colorButton(dlg, cc::plan, "RoomColors", nullptr, 4);
      }
      pBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Returns 1 only for OK. The previous room and plan are put back afterwards, so an outer call gets
// its own pointers again.
int DoRoomDlg(HINSTANCE instance, HWND owner, room* r) {
  plan* p = currentPlan();
  if (!r || !p) return 0;
  room* keepRoom = gRoom;
  plan* keepPlan = gPlan;
  gRoom = r;
  gPlan = p;
  const int result = helpedDialog(instance, "RoomSpec", owner, ROOMSETUPDLG, 34);
  gRoom = keepRoom;
  gPlan = keepPlan;
  return result == 1 ? 1 : 0;
}
