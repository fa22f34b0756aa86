// The materials window's choice of the categories it shows. The choice is kept in the list and
// takes effect at the next load of the sheet; hidden categories can never be chosen.
#include "geometry/windutil.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

namespace {

constexpr int kFirstBox = 100, kHelp = 10;
materialList* chosen = nullptr;
bool busy = false;

// The place of a box within the dialog.
RECT placeOf(HWND dlg, HWND box) {
  RECT r;
  GetWindowRect(box, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(dlg, &a);
  ScreenToClient(dlg, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// The shown boxes close up in category order into the first places, leaving no gaps where the
// hidden ones stand.
void open(HWND dlg) {
  RECT places[kMatUsedCategories];
  for (int c = 0; c < kMatUsedCategories; ++c)
    if (HWND b = GetDlgItem(dlg, kFirstBox + c)) places[c] = placeOf(dlg, b);
  int next = 0;
  for (int c = 0; c < kMatUsedCategories; ++c) {
    const int id = kFirstBox + c;
    HWND b = GetDlgItem(dlg, id);
    if (!b) continue;
    if (matHide[c]) {
      CheckDlgButton(dlg, id, 0);
      ShowWindow(b, SW_HIDE);
      continue;
    }
    const RECT& r = places[next++];
    MoveWindow(b, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    SetDlgItemText(dlg, id, matName[c]);
    CheckDlgButton(dlg, id, (chosen->shownMask >> c) & 1u ? 1 : 0);
  }
  SetFocus(GetDlgItem(dlg, IDOK));
}

// Bits that name no box, or a hidden one, come out cleared.
void confirm(HWND dlg) {
  uint32 mask = 0;
  for (int c = 0; c < kMatUsedCategories; ++c)
    if (!matHide[c] && GetDlgItem(dlg, kFirstBox + c) && IsDlgButtonChecked(dlg, kFirstBox + c)) mask |= 1u << c;
  chosen->shownMask = mask;
}

}  // namespace

BOOL SHOWMATDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (!chosen) return FALSE;
  return whileNotBusy(busy, [&] {
    BOOL r = TRUE;
    if (message == WM_INITDIALOG) {
      open(dlg);
      r = FALSE;
    } else if (message == WM_COMMAND) {
      switch (static_cast<int>(wParam)) {
        case IDOK:
          confirm(dlg);
          EndDialog(dlg, 1);
          break;
        case IDCANCEL: EndDialog(dlg, 0); break;
        case kHelp: helpFcn(helpDialog, 47); break;
        default: r = FALSE; break;
      }
    } else {
      r = FALSE;
    }
    return r;
  });
}

int DoShowMatDlg(HINSTANCE instance, HWND owner) {
  plan* p = currentPlan();
  if (!p || !p->matList) return 0;
  chosen = p->matList;
  const int res = helpedDialog(instance, "ShowMatItems", owner, SHOWMATDLGPROC, 47);
  chosen = nullptr;
  return res == 1 ? 1 : 0;
}
