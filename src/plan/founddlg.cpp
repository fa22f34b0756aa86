// "Foundation Setup": the foundation's wall, footing and pier sizes and whether it stands on
// continuous footings or on piers.
#include <algorithm>

#include "geometry/graphics.h"
#include "geometry/windutil.h"
#include "plan/foundation.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

namespace {

constexpr int kFirstField = 101, kFootings = 121, kPiers = 122, kHelp = 10;
// The dialog procedure finds the settings through this pointer, which DoFoundDlg sets before the
// dialog opens and puts back afterwards.
foundation* gFound = nullptr;
int gWork[6];
bool gBusy = false;

// Each size is stored within its limits: a wall thickness entered as 30 becomes 24. Text that does
// not read as an unsigned number leaves gWork at the value the dialog opened with, and that value
// is clamped and stored instead.
void done(HWND dlg) {
  gFound->foundType = IsDlgButtonChecked(dlg, kFootings) ? 0 : 1;
  for (int i = 0; i < 6; ++i) {
    BOOL ok = FALSE;
    const UINT v = GetDlgItemInt(dlg, kFirstField + i, &ok, FALSE);
    if (ok) gWork[i] = static_cast<int>(v);
    const foundation::limits& l = foundation::sizeLimits[i];
    *gFound->size(i) = static_cast<int16>(std::clamp<int>(gWork[i], l.low, l.high));
  }
  EndDialog(dlg, 1);
}

}  // namespace

BOOL FOUNDDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (gBusy || !gFound) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      for (int i = 0; i < 6; ++i) {
        gWork[i] = *gFound->size(i);
        SetDlgItemInt(dlg, kFirstField + i, static_cast<UINT>(gWork[i]), FALSE);
      }
      CheckRadioButton(dlg, kFootings, kPiers, kFootings + (gFound->foundType ? 1 : 0));
      SetFocus(GetDlgItem(dlg, kFirstField));
      // FALSE keeps the focus just set; TRUE would let the dialog manager choose the control.
      return FALSE;
    case WM_COMMAND: {
      // While a command is being handled, a message that reaches the procedure meanwhile returns
      // FALSE at the gBusy test.
      gBusy = true;
      const int id = static_cast<int>(wParam);
      if (id == kFootings || id == kPiers)
        CheckRadioButton(dlg, kFootings, kPiers, id);
      else if (id == IDOK)
        done(dlg);
      else if (id == IDCANCEL)
        EndDialog(dlg, 0);
      else if (id == kHelp)
        helpFcn(helpDialog, 19);
      gBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoFoundDlg(HINSTANCE instance, HWND owner, foundation* f) {
  if (!f) return 0;
  foundation* keep = gFound;
  gFound = f;
  const int r = helpedDialog(instance, "Foundation", owner, FOUNDDLGPROC, 19);
  gFound = keep;
  return r == 1 ? 1 : 0;
}
