// Stepping through the findings of the plan check in the "PlanCheck" box, the item of each one
// marked in the plan window while its finding is shown.
#include <cstdio>

#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "plan/plancheck.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

namespace {

constexpr int kText = 100, kThis = 101, kTotal = 102, kHold = 120, kHelp = 10;
constexpr const char* kNoText =
    "Cannot open file ERROR.INT in installation directory or, missing ERROR.INT entries.";

// The dialog procedure gets no argument of its own, so DoCheckDlg leaves the finding here before
// the box opens and reads the box's last position back afterwards.
int planCheckErrno = 0;
int errorNums = 0;
int totalErrors = 0;
location devErrorLoc(20, 20);
bool positionKnown = false;
int checkReturn = 0;
// Set while a command is handled. SetFocus and EndDialog can send messages back into the
// procedure, and those return FALSE at once instead of being handled inside the first.
bool busy = false;

bool lastFinding() { return errorNums >= totalErrors; }

void remember(HWND dlg) {
  RECT r;
  GetWindowRect(dlg, &r);
  devErrorLoc = location(r.left, r.top);
  positionKnown = true;
}

}  // namespace

// Closes with 2 for the next finding, 1 to hold the check for later and 0 to end it. On the last
// finding OK and hold are disabled, which leaves Cancel as the way out.
BOOL CHECKSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (busy) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      char text[801];
      if (!checkError(planCheckErrno, text, sizeof text)) std::snprintf(text, sizeof text, "%s", kNoText);
      SetDlgItemText(dlg, kText, text);
      SetWindowPos(dlg, nullptr, static_cast<int>(devErrorLoc.x), static_cast<int>(devErrorLoc.y), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
      SetDlgItemInt(dlg, kThis, static_cast<UINT>(errorNums), FALSE);
      SetDlgItemInt(dlg, kTotal, static_cast<UINT>(totalErrors), FALSE);
      if (lastFinding()) {
        EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
        EnableWindow(GetDlgItem(dlg, kHold), FALSE);
        SetFocus(GetDlgItem(dlg, IDCANCEL));
      } else {
        SetFocus(GetDlgItem(dlg, IDOK));
      }
      // FALSE keeps the focus just set; TRUE would let the dialog manager move it to its own
      // default control.
      return FALSE;
    }
    case WM_COMMAND: {
      busy = true;
      const int id = static_cast<int>(wParam);
      if (id == IDOK) {
        remember(dlg);
        EndDialog(dlg, 2);
      } else if (id == kHold) {
        remember(dlg);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == kHelp) {
        // Help leaves the box open, so the same finding stays on show.
        helpFcn(helpDialog, 16);
      } else if ((id == kText || id == kThis || id == kTotal) && HIWORD(lParam) == EN_SETFOCUS) {
        SetFocus(GetDlgItem(dlg, lastFinding() ? IDCANCEL : IDOK));
      }
      busy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoCheckDlg(HINSTANCE instance, HWND owner, int number, location& pos, int thisIndex, int total) {
  planCheckErrno = number;
  errorNums = thisIndex;
  totalErrors = total;
  // The position goes in and out through pos, so each box opens where the previous one was left by
  // OK or hold; Cancel does not record it.
  devErrorLoc = pos;
  const int r = helpedDialog(instance, "PlanCheck", owner, CHECKSETUPDLG, 16);
  pos = devErrorLoc;
  // A box that could not be opened gives a negative result and counts as Cancel, which ends the
  // stepping.
  checkReturn = r < 0 ? 0 : r;
  return checkReturn;
}

// Shows findings until the box returns something other than 2. Returns 1 when the user holds the
// check, and 0 on Cancel or when getError has no number left; errorManage deletes the log on 0.
int errorLogger::errorScanner() {
  HWND w = wAp ? wAp->hWnd : nullptr;
  HINSTANCE inst = cG ? cG->hInstance : nullptr;
  for (;;) {
    int number = 0;
    lobject* item = getError(number);
    if (number == 0) return 0;
    int r;
    if (item && w) {
      HDC dc = GetDC(w);
      item->showCircle(dc);
      if (cG) cG->markedItem = item;
      r = DoCheckDlg(inst, w, number, devErrorLoc, nextShown, count);
      item->showCircle(dc);
      if (cG) cG->markedItem = nullptr;
      ReleaseDC(w, dc);
    } else {
      r = DoCheckDlg(inst, w, number, devErrorLoc, nextShown, count);
    }
    if (r != 2) return r == 1 ? 1 : 0;
  }
}

// Resumes a held log if it belongs to the current plan and has findings left, otherwise runs a new
// check. Returns 1 only when a new check found something, so resuming a held log gives 0.
int errorLogger::errorManage() {
  plan* p = currentPlan();
  if (!p) return 0;
  // A reference, because planCheck puts its log into gErrorLog and the test after the call must
  // see it.
  errorLogger*& log = gErrorLog;
  if (log && (log->checkedPlan != p || log->nextShown >= log->count)) {
    delete log;
    log = nullptr;
  }
  int result = 0;
  if (!log) {
    p->planCheck();
    if (!log || log->count == 0) {
      delete log;
      log = nullptr;
      userErr2(19001);
      return 0;
    }
    result = 1;
  }
  if (log->errorScanner() == 0) {
    delete log;
    log = nullptr;
  }
  return result;
}
