/*
 * Runs the modal dialog that edits a plan's option flags, minimum wall length, scroll step and
 * four wall thicknesses. DoGenSetupDlg holds the current plan in setupPlan while the dialog runs,
 * and the dialog procedure passes events to open, the field checks and confirm. The checks correct
 * only the fields and lastValid; confirm alone writes to the plan, so Cancel leaves it as it was.
 */
#include <algorithm>
#include <iterator>

#include "geometry/dlgfield.h"
#include "geometry/graphics.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "shell/globals.h"
#include "shell/setupdlg.h"

namespace {

constexpr int kOptionBoxes = 101, kMinLength = 111, kArrowScroll = 112, kThick = 120, kHelp = 10;
constexpr unsigned kOptionBits[4] = {0x0002, 0x0004, 0x0008, 0x0010};
constexpr int kThickMin[4] = {16, 48, 80, 112}, kThickMax[4] = {48, 80, 112, 160};

plan* setupPlan = nullptr;
// Set while a message is handled: writing an edit field sends EN_CHANGE straight back into the
// dialog procedure, and that nested call must return at once.
bool busy = false;
int lastValid[2] = {0, 0};

struct Range {
  int id, min, max;
};
// The order matches lastValid, and the two ids must stay consecutive because id - kMinLength is
// the index.
constexpr Range kNumbers[2] = {{kMinLength, 1, 48}, {kArrowScroll, 0, 240}};

// A number out of range is pulled to the nearest limit at once; other text keeps the last value.
void checkNumber(HWND dlg, int k) {
  BOOL ok = FALSE;
  const int v = static_cast<int16>(GetDlgItemInt(dlg, kNumbers[k].id, &ok, TRUE));
  if (!ok) return;
  const int c = std::clamp(v, kNumbers[k].min, kNumbers[k].max);
  lastValid[k] = c;
  if (c != v) SetDlgItemInt(dlg, kNumbers[k].id, static_cast<UINT>(c), TRUE);
}

// The thickness in the field, clamped to its nominal's range; the field is rewritten when it was
// changed. An unreadable field keeps the plan's thickness.
int checkThickness(HWND dlg, int i) {
  long v = 0;
  int t = setupPlan->nominalThick[i] & 0xFF;
  if (getDlgItem16(dlg, kThick + i, 0, v) == kFieldNumber) t = static_cast<int>(std::clamp<long>(v, 0, 4096));
  const int c = std::clamp(t, kThickMin[i], kThickMax[i]);
  // Also rewrites unreadable text and values the first clamp changed: in field 0, -5 becomes t = 0
  // and then c = 16, while 200 becomes 48.
  if (c != t || getDlgItem16(dlg, kThick + i, 0, v) != kFieldNumber || v != c) setDlgItem16(dlg, kThick + i, c, 0, 1);
  return c;
}

void open(HWND dlg) {
  plan* p = setupPlan;
  for (int i = 0; i < 4; ++i) CheckDlgButton(dlg, kOptionBoxes + i, (p->planFlags & kOptionBits[i]) ? 1 : 0);
  // The fourth box stays hidden and confirm skips it, so bit 0x0010 of planFlags survives
  // unchanged.
  ShowWindow(GetDlgItem(dlg, kOptionBoxes + 3), SW_HIDE);
  // Filled here because the EN_CHANGE from the writes below is ignored while busy; confirm falls
  // back on these values if a field is unreadable.
  lastValid[0] = std::clamp<int>(p->minWallLength, 1, 48);
  lastValid[1] = std::clamp<int>(p->scrollStep, 0, 240);
  SetDlgItemInt(dlg, kMinLength, static_cast<UINT>(p->minWallLength), TRUE);
  SetDlgItemInt(dlg, kArrowScroll, static_cast<UINT>(p->scrollStep), TRUE);
  for (int i = 0; i < 4; ++i) setDlgItem16(dlg, kThick + i, p->nominalThick[i] & 0xFF, 0, 1);
  SetFocus(GetDlgItem(dlg, IDOK));
}

void confirm(HWND dlg) {
  plan* p = setupPlan;
  // A field losing the focus here sends its EN_KILLFOCUS while busy is set, so confirm repeats all
  // the checks itself.
  SetFocus(GetDlgItem(dlg, IDOK));
  struct {
    uint16 flags;
    int minLength, scroll;
    int16 thick[4];
  } before{p->planFlags, p->minWallLength, p->scrollStep, {p->nominalThick[0], p->nominalThick[1], p->nominalThick[2], p->nominalThick[3]}};
  unsigned flags = p->planFlags;
  for (int i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(dlg, kOptionBoxes + i)) flags |= kOptionBits[i];
    else flags &= ~kOptionBits[i];
  }
  p->planFlags = static_cast<uint16>(flags);
  for (int k = 0; k < 2; ++k) checkNumber(dlg, k);
  p->minWallLength = static_cast<BYTE>(lastValid[0]);
  p->scrollStep = static_cast<int16>(lastValid[1]);
  for (int i = 0; i < 4; ++i) p->nominalThick[i] = static_cast<int16>(checkThickness(dlg, i));
  // These settings are saved with the plan: a change must be offered for saving when the plan closes.
  if (p->planFlags != before.flags || p->minWallLength != before.minLength || p->scrollStep != before.scroll ||
      !std::equal(std::begin(before.thick), std::end(before.thick), std::begin(p->nominalThick)))
    ++p->changeCount;
  // Commands 368 to 371 pick thickness 0 to 3, so a wall thickness already in use follows the
  // edit: 370 with a stored 96 gives 96 * 0.0625 = 6.0.
  if (cG && cG->wallThicknessCmd >= 368 && cG->wallThicknessCmd <= 371)
    cG->wallThickness = p->nominalThick[cG->wallThicknessCmd - 368] * 0.0625;
  EndDialog(dlg, 1);
}

}  // namespace

BOOL GENSETUPDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (busy || !setupPlan) return FALSE;
  busy = true;
  BOOL r = FALSE;
  if (message == WM_INITDIALOG) {
    open(dlg);
    r = FALSE;  // the focus is on OK
  } else if (message == WM_COMMAND) {
    const int id = static_cast<int>(wParam), code = HIWORD(lParam);
    r = TRUE;
    if (id == kMinLength || id == kArrowScroll) {
      if (code == EN_CHANGE) checkNumber(dlg, id - kMinLength);
    } else if (id >= kThick && id < kThick + 4) {
      if (code == EN_KILLFOCUS) checkThickness(dlg, id - kThick);
    } else if (id == IDOK) {
      confirm(dlg);
    } else if (id == IDCANCEL) {
      EndDialog(dlg, 0);
    } else if (id == kHelp) {
      helpFcn(helpDialog, 44);
    }
  }
  busy = false;
  return r;
}

int DoGenSetupDlg(HINSTANCE instance, HWND owner) {
  plan* p = currentPlan();
  if (!p) return 0;
  setupPlan = p;
  const int r = helpedDialog(instance, "GenSetup", owner, GENSETUPDLGPROC, 44);
  setupPlan = nullptr;
  // Only OK ends with 1; Cancel and a failed dialog both give 0.
  return r == 1 ? 1 : 0;
}
