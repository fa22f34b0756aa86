// Typed dimensions: a press on a number of a shown dimension line, and the dialog in which the
// user types the length that number should have; the wall then moves to make it so.
#include <algorithm>
#include <cmath>

#include "CADN/editgen.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/dlgfield.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/dimenline.h"
#include "plan/editwall.h"
#include "plan/forcedlg.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

BOOL FORCEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

// The dialog's state, in sixteenths of an inch.
int16 prevValue = 0;
// Signed move along the dimension line, already held within the two limits below, which are both
// stored as positive amounts.
int16 moveValue = 0;
int16 lowerLimit = 0;
int16 upperLimit = 0;
// Set while a command is handled: changing a field or the focus can send messages back to the
// dialog procedure, which ignores them meanwhile.
bool busy = false;
// The room another tool gives the dialog, in inches down and up.
double otherLow = 0.0, otherHigh = 0.0;

// Nudges the value away from zero before truncating, so a length a hair short is not cut down:
// 11.9999 inches make 191.9984, then 192.0084, and give 192.
int16 sixteenths(double inches) {
  double v = inches * 16.0 + (inches > 0 ? 0.01 : -0.01);
  v = std::clamp(v, -32766.0, 32766.0);
  return static_cast<int16>(std::trunc(v));
}

// A negative limit counts as no room. kUnlimited is held at 32766 sixteenths, about 2048 inches.
int16 limitSixteenths(double inches) {
  const double v = std::min(std::max(inches, 0.0) * 16.0 + 0.01, 32766.0);
  return static_cast<int16>(std::trunc(v));
}

// Turns the typed length into a move within the limits and shows the length that results. With
// dimenSide -1 a longer dimension means a negative move: from 1920, typing 1952 gives d = -32; a
// lowerLimit of 16 holds it to -16, and the field then shows 1936. Unreadable input leaves
// moveValue as it was.
void clampField(HWND hDlg) {
  editGen* t = gEdWall;
  if (!t) return;
  long v = 0;
  if (getDlgItem16(hDlg, 102, EN_KILLFOCUS, v) == kFieldInvalid) return;
  const long d = (v - prevValue) * t->dimenSide;
  if (d < 0)
    moveValue = static_cast<int16>(-std::min<long>(-d, lowerLimit));
  else
    moveValue = static_cast<int16>(std::min<long>(d, upperLimit));
  const long shown = prevValue + static_cast<long>(moveValue) * t->dimenSide;
  if (shown != v) setDlgItem16(hDlg, 102, static_cast<int>(shown), 0, 1);
}

}  // namespace

// Finds the line whose number was pressed: within 6 inches of the line and 12 of the middle of a
// section beside the selected mark. The section before the mark is tried first. With marks at 0
// and 120 and the second selected, a press at 55 sets dimenSide 1 and dimenValue 120.
dimenLine* editGen::findDimenNum() {
  devTrans* t = conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr;
  if (!t) return nullptr;
  const location p = t->toLog(startPt);
  for (pnode* n = dimens.get(); n; n = n->next) {
    dimenLine* D = static_cast<dimenLine*>(n->item);
    if (D->selMark < 0) {
      error(213);
      continue;
    }
    if (std::fabs(D->DistToLoc(p)) > 6.0) continue;
    const double a = D->distAlong(startEnd, p);
    const int m = D->selMark;
    if (m >= D->numMarks) continue;
    int first = -1;
    if (m > 0 && std::fabs((D->marks[m - 1].at() + D->marks[m].at()) / 2 - a) < 12.0) {
      dimenSide = 1;
      first = m - 1;
    } else if (m < D->numMarks - 1 && std::fabs((D->marks[m].at() + D->marks[m + 1].at()) / 2 - a) < 12.0) {
      dimenSide = -1;
      first = m;
    }
    if (first < 0) continue;
    dimenValue = D->marks[first + 1].at() - D->marks[first].at();
    return D;
  }
  return nullptr;
}

BOOL FORCEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  editGen* t = gEdWall;
  if (busy || !t) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      moveValue = 0;
      prevValue = sixteenths(t->dimenValue);
      if (t->which() == cc::editWall) {
        const editWall* w = static_cast<const editWall*>(t);
        lowerLimit = limitSixteenths(w->limit[0]);
        upperLimit = limitSixteenths(w->limit[1]);
      } else {
        // An opening tool sets its own range before it runs the dialog.
        lowerLimit = limitSixteenths(otherLow);
        upperLimit = limitSixteenths(otherHigh);
      }
      setDlgItem16(hDlg, 101, prevValue, 0, 1);
      setDlgItem16(hDlg, 102, prevValue, 0, 1);
      SetFocus(GetDlgItem(hDlg, 102));
      // FALSE tells Windows to leave the focus where it was just set.
      return FALSE;
    }
    case WM_COMMAND: {
      busy = true;
      const int id = static_cast<int>(wParam);
      if (id == 102 && HIWORD(lParam) == EN_KILLFOCUS) {
        clampField(hDlg);
      } else if (id == IDOK) {
        // Cleared first, because SetFocus brings EN_KILLFOCUS back into this procedure before it
        // returns, and a set flag would skip the clamping.
        busy = false;
        // Leaving the field clamps what was typed before it is used.
        SetFocus(GetDlgItem(hDlg, IDOK));
        t->forceValue = moveValue / 16.0;
        EndDialog(hDlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(hDlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 48);
      }
      busy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int runForceDialog(editGen* t, double low, double high) {
  gEdWall = t;
  otherLow = low;
  otherHigh = high;
  const int16 keepDialog = currentDialog;
  currentDialog = 48;
  t->forceValue = 0.0;
  const int r = DialogBox(cG ? cG->hInstance : nullptr, "ForceWall", wAp ? wAp->hWnd : nullptr, FORCEDLGPROC);
  currentDialog = keepDialog;
  gEdWall = nullptr;
  return r;
}

void editWall::forceWallProc() {
  gEdWall = this;
  const int16 keepDialog = currentDialog;
  currentDialog = 48;
  forceValue = 0.0;
  const int r = DialogBox(cG ? cG->hInstance : nullptr, "ForceWall", wAp ? wAp->hWnd : nullptr, FORCEDLGPROC);
  currentDialog = keepDialog;
  move = vector(0.0, 0.0, 0.0, 0);
  if (r != 1 || !selWall) return;
  const int s = forceValue > 0 ? 1 : 0;
  // With no move, or a guide missing on the side moved toward, the ends stay where the wall has
  // them now.
  if (forceValue == 0.0 || !guide[0][s] || !guide[1][s]) {
    newEnd[0] = selWall->getLoc(startEnd);
    newEnd[1] = selWall->getLoc(endEnd);
    return;
  }
  // move always carries a positive length and turns round for a negative value, while endsFor
  // takes the sign itself: -1.5 gives a vector 1.5 long to the left.
  move = selWall->unitVectRight();
  move.setlength(std::fabs(forceValue));
  if (forceValue < 0) move = -move;
  endsFor(forceValue);
}
