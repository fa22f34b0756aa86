/*
 * Keeps the tuning values of the 3D drawing and runs the two dialogs that change them. Both
 * dialogs fill their fields when they open and write to debugVal on OK, so Cancel leaves the
 * values alone. The preferences also edit six option bits of the current plan, reached through
 * prefsPlan, which Do3DSetupDlg must set before the dialog starts. A busy flag in each dialog
 * procedure turns away messages that its own calls cause.
 */
#include "view3d/setup3d.h"

#include <algorithm>
#include <cstring>

#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"
#include "view3d/viewscene.h"

namespace {

constexpr int16 kDefaults[kDebugVals] = {1, 100, 1, 0, 1, 1024, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

int16 debugVal[kDebugVals];

void debugValDefaults() { std::memcpy(debugVal, kDefaults, sizeof debugVal); }

namespace {
// The values start from their defaults before anything runs.
const bool defaultsSet = (debugValDefaults(), true);
}  // namespace

namespace {

constexpr int kFirstBox = 101, kTolerance = 111, kOverlap = 120, kHelp = 10;
// Entry i belongs to check box 101 + i, so the order must follow the dialog's control numbers.
constexpr unsigned kBoxBits[6] = {kOpt3DColorElev,    kOpt3DColorPersp,    kOpt3DColorOverview,
                                  kOpt3DNoScrollElev, kOpt3DNoScrollPersp, kOpt3DNoScrollOverview};

plan* prefsPlan = nullptr;
bool prefsBusy = false;
// The last acceptable tolerance while the dialog is open; it reaches debugVal[1] on OK.
int keptTolerance = 100;

// The tolerance field as the user left it: a number is pulled into range and kept (the field
// shows what was kept); anything else leaves the kept value as it was.
void readTolerance(HWND dlg) {
  BOOL ok = FALSE;
  const int v = static_cast<int16>(GetDlgItemInt(dlg, kTolerance, &ok, TRUE));
  if (!ok) return;
  // An entry of 20 becomes 50 and 30000 becomes 20000; the field is rewritten just when the value
  // changed.
  keptTolerance = std::clamp(v, kSortTolMin, kSortTolMax);
  if (keptTolerance != v) SetDlgItemInt(dlg, kTolerance, static_cast<UINT>(keptTolerance), TRUE);
}

void prefsOpen(HWND dlg) {
  for (int i = 0; i < 6; ++i) CheckDlgButton(dlg, kFirstBox + i, (prefsPlan->planFlags & kBoxBits[i]) ? 1 : 0);
  keptTolerance = debugVal[1];
  SetDlgItemInt(dlg, kTolerance, static_cast<UINT>(keptTolerance), TRUE);
  CheckDlgButton(dlg, kOverlap, debugVal[3] ? 1 : 0);
  SetFocus(GetDlgItem(dlg, IDOK));
}

void prefsConfirm(HWND dlg) {
  // Moving the focus can send EN_KILLFOCUS at once, but prefsBusy is still set and the procedure
  // ignores it, so this move alone does not read the field.
  SetFocus(GetDlgItem(dlg, IDOK));
  // Enter ends the dialog with the focus still in the field: it is read here in any case.
  readTolerance(dlg);
  // Starts from the present flags so that bits without a check box survive.
  unsigned flags = prefsPlan->planFlags;
  for (int i = 0; i < 6; ++i) {
    if (IsDlgButtonChecked(dlg, kFirstBox + i)) flags |= kBoxBits[i];
    else flags &= ~kBoxBits[i];
  }
  prefsPlan->planFlags = static_cast<uint16>(flags);
  debugVal[1] = static_cast<int16>(keptTolerance);
  debugVal[3] = IsDlgButtonChecked(dlg, kOverlap) ? 1 : 0;
  EndDialog(dlg, 1);
}

}  // namespace

BOOL THREEDSETUPDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (prefsBusy || !prefsPlan) return FALSE;
  prefsBusy = true;
  BOOL r = FALSE;
  if (message == WM_INITDIALOG) {
    // r stays FALSE, which tells Windows to keep the focus that prefsOpen set.
    prefsOpen(dlg);
  } else if (message == WM_COMMAND) {
    // The control number is the whole of wParam and the notification code the high word of lParam,
    // as in 16-bit Windows messages.
    const int id = static_cast<int>(wParam), code = HIWORD(lParam);
    r = TRUE;
    if (id == kTolerance) {
      if (code == EN_KILLFOCUS) readTolerance(dlg);
    } else if (id == IDOK) {
      prefsConfirm(dlg);
    } else if (id == IDCANCEL) {
      EndDialog(dlg, 0);
    } else if (id == kHelp) {
      helpFcn(helpDialog, 45);
    }
  }
  prefsBusy = false;
  return r;
}

int Do3DSetupDlg(HINSTANCE instance, HWND owner) {
  plan* p = currentScenePlan();
  if (!p) return 0;
  prefsPlan = p;
  const int r = helpedDialog(instance, "Setup3D", owner, THREEDSETUPDLGPROC, 45);
  // Cleared so that the procedure refuses messages once the dialog is gone.
  prefsPlan = nullptr;
  return r == 1 ? 1 : 0;
}

namespace {

constexpr int kFirstValue = 100;
bool debBusy = false;

}  // namespace

BOOL DEBDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (debBusy) return FALSE;
  debBusy = true;
  BOOL r = FALSE;
  if (message == WM_INITDIALOG) {
    // Value i is shown in control 100 + i, so the twenty fields are 100 to 119.
    for (int i = 0; i < kDebugVals; ++i) SetDlgItemInt(dlg, kFirstValue + i, static_cast<UINT>(debugVal[i]), TRUE);
    SetFocus(GetDlgItem(dlg, IDOK));
  } else if (message == WM_COMMAND) {
    const int id = static_cast<int>(wParam);
    r = TRUE;
    if (id == IDOK) {
      for (int i = 0; i < kDebugVals; ++i) {
        BOOL ok = FALSE;
        const int v = static_cast<int16>(GetDlgItemInt(dlg, kFirstValue + i, &ok, TRUE));
        // A field that holds no number leaves its value as it was. Unlike the preferences, no
        // limits are applied to the tolerance here.
        if (ok) debugVal[i] = static_cast<int16>(v);
      }
      EndDialog(dlg, 1);
    } else if (id == IDCANCEL) {
      EndDialog(dlg, 0);
    } else if (id == kHelp) {
      helpFcn(helpDialog, 49);
    }
  }
  debBusy = false;
  return r;
}

int DoDebDlg(HINSTANCE instance, HWND owner) {
  const int r = DialogBox(instance, "DebugSetup", owner, DEBDLGPROC);
  // Cancel and a dialog that could not be created, for which DialogBox returns -1, both count as
  // not confirmed.
  return r == 1 ? 1 : 0;
}
