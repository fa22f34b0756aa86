/*
 * Runs the dialogs for typed points, lines and arcs, for the CAD settings and for editing one
 * figure. The Do... functions set the shared variables, run a dialog procedure through
 * helpedDialog and act on the drawing when it returns 1, though the setup and edit procedures
 * store their values themselves on OK. For points and lines, setupTypeIn loads the base positions,
 * the fields update holdXY, and typeInLine turns holdXY into a figure or a move. Since this state
 * is shared and not kept per window, one such dialog is expected at a time. The last formats and
 * several choices stay in it between openings.
 */
#include "CADN/caddialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/cadfigures.h"
#include "CADN/cadobject.h"
#include "CADN/cadstyledlg.h"
#include "CADN/modclass.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/plist.h"
#include "geometry/pvector.h"
#include "geometry/windutil.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

// The position being typed, in drawing coordinates. It starts at the current point, so an entry
// that is left alone means no movement.
location holdXY;
// The bases for radio buttons 101 to 103: the origin, the current point and the point before it.
location refXY[3];
// The direction in which the last typed line or arc ended, in radians; the New Arc dialog offers
// it as the start angle.
double prevRadians = 0.0;
// The format codes of the last length and angle read, so values are shown again in the manner the
// user typed them.
unsigned char entryType1 = 0;
unsigned char entryType2 = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegPerRad = 180.0 / kPi;
// The quarter turn the arc's end angles are offset by; its digits are those the stored
// drawings were made with, so arcs typed the same way meet them exactly.
constexpr double kQuarter = 1.5707963268794;
constexpr double kLimit = 32000.0;

// What the typed-entry dialog works on.
int gCurrState = 0;
// The drawing window, kept apart from the dialog's own handle because new figures and repaints
// belong to it.
HWND callinghWnd = nullptr;
picture* gCadPict = nullptr;
point* gHoldPt = nullptr;
line* gRefLine = nullptr;
// The end of gRefLine from which a distance along the line is counted.
whichEnd gRefEnd = startEnd;

// Kept between openings, so each dialog must first replace a mode that it does not offer.
int lastMode = 102;  // the mode radio button chosen last
int lastPolar = 0;
// Set while a command is handled. Changing fields or focus can send messages back into the same
// procedure, and these are ignored while it is set.
bool busy = false;

// The relative entry shown in the dialog.
double shownXY[2] = {0.0, 0.0};
double shownDist = 0.0, shownAngle = 0.0;

// Without a drawing, north is 324000 seconds, that is 90 degrees, straight up.
long northOf() { return gCadPict ? gCadPict->north : 324000; }

void repaint(HWND window, cadObjectC* f) {
  if (!f) return;
  RECT r{0, 0, 0, 0};
  f->setRect(r);
  if (r.right > r.left && r.bottom > r.top) InvalidateRect(window, &r, TRUE);
}

void setLength(HWND dlg, int id, double inches) {
  char buf[64];
  cscAll(buf, inches, entryType1);
  SetDlgItemText(dlg, id, buf);
}

void setAngle(HWND dlg, int id, double degrees, long north) {
  char buf[64];
  cscAngle(buf, degrees, entryType2, north);
  SetDlgItemText(dlg, id, buf);
}

// A length typed in a field, clamped to the plan's range and written back when clamped.
// ok is cleared for text that cannot be read; code receives its format.
double readLength(HWND dlg, int id, uchar& code, bool& ok) {
  char buf[128] = {0};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  int err = 0;
  double v = icnfAll(buf, code, err);
  // Text that gives an infinity or no number is refused here, before the clamp, and reads as 0.
  ok = err == 0 && std::isfinite(v);
  if (!ok) return 0.0;
  // An entry of 40000 becomes 32000, and the field is rewritten so that the user sees the value in
  // use.
  const double c = std::clamp(v, -kLimit, kLimit);
  if (c != v) {
    char out[64];
    // Code 4 marks a percentage, which is no format for a length, so the last length format is
    // used for the text.
    cscAll(out, c, code == 4 ? entryType1 : code);
    SetDlgItemText(dlg, id, out);
  }
  return c;
}

// Unlike a length, an angle is not clamped; unreadable text gives 0 with ok cleared, so callers
// must test ok to tell it from a typed 0.
double readAngle(HWND dlg, int id, long north, uchar& code, bool& ok) {
  char buf[128] = {0};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  int err = 0;
  const double v = icnAngle(buf, code, err, north);
  ok = err == 0 && std::isfinite(v);
  return ok ? v : 0.0;
}

// A mode outside 101 to 103 is measured from the current point.
location modeBase(int mode) {
  if (mode >= 101 && mode <= 103) return refXY[mode - 101];
  return refXY[1];
}

// Shows holdXY in the chosen mode's terms.
void showMode(HWND dlg) {
  // Along a line one distance is enough, so the second field is hidden and the polar box is
  // switched off. The field starts empty, because holdXY need not lie on the line.
  if (lastMode == 104 && gRefLine) {
    CheckDlgButton(dlg, 109, 0);
    SetDlgItemText(dlg, 111, "");
    ShowWindow(GetDlgItem(dlg, 112), SW_HIDE);
    SetDlgItemText(dlg, 21, "Along Line");
    SetDlgItemText(dlg, 22, "");
    EnableWindow(GetDlgItem(dlg, 109), FALSE);
    return;
  }
  ShowWindow(GetDlgItem(dlg, 112), SW_SHOW);
  EnableWindow(GetDlgItem(dlg, 109), lastMode != 101);
  const location base = modeBase(lastMode);
  // The fields show the offset from the base, so switching modes changes the numbers but not the
  // position in holdXY.
  shownXY[0] = holdXY.x - base.x;
  shownXY[1] = holdXY.y - base.y;
  polarConvert(dlg, lastMode != 101, shownXY, shownDist, shownAngle);
}

void showCurrent(HWND dlg) {
  setLength(dlg, 113, refXY[1].x);
  setLength(dlg, 114, refXY[1].y);
}

// A field left: its value becomes part of holdXY.
void readField(HWND dlg, int id) {
  if (lastMode == 104 && gRefLine) {
    if (id != 111) return;
    uchar code = 0;
    bool ok = false;
    double d = readLength(dlg, 111, code, ok);
    if (!ok) return;
    // A percentage is a share of the line's length.
    if (code == 4) d = d / 100.0 * gRefLine->vGetlengthC();
    holdXY = gRefLine->locAlongC(d, gRefEnd);
    return;
  }
  const int polar = lastMode != 101 && IsDlgButtonChecked(dlg, 109);
  const int r = polarInput(dlg, id, polar, shownXY, shownDist, shownAngle);
  // Unreadable text leaves holdXY as it was before the field was edited.
  if (r < 0) return;
  const location base = modeBase(lastMode);
  holdXY = location(base.x + shownXY[0], base.y + shownXY[1]);
}

// The side of a plain box that a point move runs along; it belongs to no drawing.
line* gBoxSide = nullptr;

// The member of the figure under the point that a point move may run along.
void findRefLine() {
  gRefLine = nullptr;
  // A null gRefLine means that there is nothing to run along, and the dialog then disables that
  // choice.
  if (!gCadPict || !gHoldPt) return;
  double dist = 0.0;
  whichEnd end = startEnd;
  line* part = nullptr;
  cadObjectC* f = gCadPict->findObject(gHoldPt, nullptr, dist, end, &part, 0);
  if (!f) return;
  // For a polyline the member that was hit is used, not the whole chain.
  if (f->which() == cc::polyLine && part) {
    gRefLine = part;
    gRefEnd = end;
  } else if (f->which() == cc::line || f->which() == cc::cirArc || f->which() == cc::arcc) {
    gRefLine = static_cast<line*>(f);
    gRefEnd = end;
  } else if (f->which() == cc::box && gBoxSide && static_cast<int>(end) >= 0 && static_cast<int>(end) < 4) {
    static_cast<pvector&>(*gBoxSide) = static_cast<box*>(f)->getSide(static_cast<int>(end));
    gRefLine = gBoxSide;
    gRefEnd = static_cast<whichEnd>(2);
  } else {
    return;
  }
  // A hit near the middle counts from the nearer end.
  if (static_cast<int>(gRefEnd) > 1) {
    const double along = gRefLine->distAlongC(startEnd, *gHoldPt);
    gRefEnd = along >= gRefLine->vGetlengthC() / 2 ? endEnd : startEnd;
  }
}

BOOL NEWCADDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (busy) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CheckDlgButton(dlg, 109, lastPolar);
      showCurrent(dlg);
      if (gCurrState == cmd::cadPoint) {
        SetWindowText(dlg, "New Point");
        SetDlgItemText(dlg, 20, "");
      }
      if (gCurrState == cadEdit::move && !gRefLine) {
        EnableWindow(GetDlgItem(dlg, 104), FALSE);
        // Mode 104 may be left from an earlier move that had a line, so it gives way to the
        // current point here.
        if (lastMode == 104) lastMode = 102;
      }
      // Outside a move the dialog offers buttons 101 and 102 only, so a remembered 103 or 104
      // becomes 102.
      if (gCurrState != cadEdit::move && lastMode > 102) lastMode = 102;
      CheckRadioButton(dlg, 101, gCurrState == cadEdit::move ? 104 : 102, lastMode);
      showMode(dlg);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      busy = true;
      // The identifier is the whole of wParam and the notification sits in the high word of
      // lParam, the 16-bit Windows layout of WM_COMMAND, on which the other procedures here rely
      // too.
      if ((id == 111 || id == 112) && HIWORD(lParam) == EN_KILLFOCUS) {
        readField(dlg, id);
      } else if (id >= 101 && id <= 104) {
        lastMode = id;
        showMode(dlg);
      } else if (id == 109) {
        lastPolar = IsDlgButtonChecked(dlg, 109) ? 1 : 0;
        showMode(dlg);
      } else if (id == IDOK) {
        // With busy off, moving the focus to OK lets the field being left send its EN_KILLFOCUS,
        // so readField brings holdXY up to date before the dialog ends.
        busy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        EndDialog(dlg, 1);
      } else if (id == 90) {
        busy = false;
        SetFocus(GetDlgItem(dlg, 90));
        // Button 90 carries out the entry and keeps the dialog open. setupTypeIn then makes the
        // new current point the base, so a chain of lines can be typed without closing.
        typeInLine(callinghWnd, gHoldPt, gCurrState);
        gHoldPt = setupTypeIn();
        showCurrent(dlg);
        showMode(dlg);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 62);
      }
      busy = false;
      return TRUE;
    }
    default: return FALSE;
  }
}

// ---- New Arc ----

int arcRight = 1;  // the side chosen last
// The radius and sweep stay as the next dialog's first values; the angles are in degrees.
double arcRadius = 0.0, arcSweep = 0.0, arcStart = 0.0;

BOOL ARCDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (busy) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // The start angle shown is where the last line or arc left off, not the one typed last time.
      setAngle(dlg, 101, prevRadians * kDegPerRad, northOf());
      setLength(dlg, 102, arcRadius);
      CheckRadioButton(dlg, 111, 112, arcRight ? 111 : 112);
      // The sweep is an amount of turning and not a direction, so it is read and shown with a
      // north of 0 instead of the drawing's.
      setAngle(dlg, 103, arcSweep, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      busy = true;
      if (id == IDOK) {
        uchar code = 0;
        bool ok = false;
        arcStart = readAngle(dlg, 101, northOf(), code, ok);
        if (ok) entryType2 = code;
        arcRadius = readLength(dlg, 102, code, ok);
        if (ok && code != 4) entryType1 = code;
        arcSweep = readAngle(dlg, 103, 0, code, ok);
        arcRight = IsDlgButtonChecked(dlg, 111) ? 1 : 0;
        // A radius or sweep that cannot be read comes back as 0, so the dialog then ends with 0
        // like Cancel and no arc is made.
        EndDialog(dlg, arcRadius > 0.0001 && arcSweep != 0.0 ? 1 : 0);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 63);
      }
      busy = false;
      return TRUE;
    }
    default: return FALSE;
  }
}

// ---- CAD Setup ----

// The values being edited; stored only on OK.
double setupRotJump = 0.0;  // radians
double setupConJump = 0.0;
int setupGrid = 16;         // sixteenths

constexpr long kUpright = 324000;  // north straight up, for the rotate jump

void showGrid(HWND dlg) {
  char buf[64];
  int pos = 0;
  csc16(setupGrid, buf, pos, 0);
  SetDlgItemText(dlg, 110, buf);
}

void readGrid(HWND dlg) {
  uchar code = 0;
  bool ok = false;
  const double inches = readLength(dlg, 110, code, ok);
  // The entry is rounded to sixteenths: 0.7 inch is 11.2 and becomes 11. Unreadable, zero or
  // negative input gives 16, one inch, and the upper limit of 768 is 48 inches.
  long v = ok ? std::lround(inches * 16.0) : 0;
  if (v <= 0) v = 16;
  if (v > 768) v = 768;
  setupGrid = static_cast<int>(v);
  showGrid(dlg);
}

void readConJump(HWND dlg) {
  uchar code = 0;
  bool ok = false;
  setupConJump = readLength(dlg, 120, code, ok);
  // A jump has no whole to take a share of, so a percentage is replaced by 0. The drawing tools
  // treat a jump of 0 as none.
  if (ok && code == 4) {
    setupConJump = 0.0;
    SetDlgItemText(dlg, 120, "0");
  }
  if (!ok) setupConJump = 0.0;
}

void enableSetupFields(HWND dlg) {
  // The grid field follows button 108, and the jump field follows button 121 alone of the three
  // state buttons.
  EnableWindow(GetDlgItem(dlg, 110), IsDlgButtonChecked(dlg, 108) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dlg, 120), IsDlgButtonChecked(dlg, 121) ? TRUE : FALSE);
}

BOOL CADDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (busy) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CheckRadioButton(dlg, 105, 106, picture::mRotPt == 1 ? 106 : 105);
      setupRotJump = picture::mRotJump;
      setAngle(dlg, 100, setupRotJump * kDegPerRad, kUpright);
      CheckRadioButton(dlg, 101, 102, picture::mRangle == 1 ? 101 : 102);
      // There are two grids and gI picks one; this dialog shows and stores that one and leaves the
      // other alone.
      const int g = picture::mGrid[picture::gI == 1 ? 1 : 0];
      setupGrid = g > 0 ? std::min(g, 768) : 16;
      CheckRadioButton(dlg, 108, 109, g > 0 ? 108 : 109);
      if (g > 0) showGrid(dlg);
      const int st = picture::mState;
      // Other states check none of the three buttons, and OK then leaves mState as it is.
      if (st == cadEdit::concentric || st == cadEdit::resize || st == cadEdit::fillet)
        CheckRadioButton(dlg, 121, 123, st == cadEdit::concentric ? 121 : st == cadEdit::resize ? 122 : 123);
      setupConJump = picture::mConJump;
      setLength(dlg, 120, setupConJump);
      CheckDlgButton(dlg, 131, picture::gSnapType == 1 ? 1 : 0);
      CheckDlgButton(dlg, 133, picture::mPoly ? 1 : 0);
      enableSetupFields(dlg);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const bool leaving = HIWORD(lParam) == EN_KILLFOCUS;
      busy = true;
      if (id == 110 && leaving) {
        readGrid(dlg);
      } else if (id == 120 && leaving) {
        readConJump(dlg);
      } else if (id == 100 && leaving) {
        uchar code = 0;
        bool ok = false;
        const double a = readAngle(dlg, 100, kUpright, code, ok);
        if (ok) {
          setupRotJump = a / kDegPerRad;
          entryType2 = code;
        }
      } else if (id == 108) {
        showGrid(dlg);
        enableSetupFields(dlg);
      } else if (id == 109 || (id >= 121 && id <= 123)) {
        enableSetupFields(dlg);
      } else if (id == IDOK) {
        busy = false;
        // The focus change makes the field being left store its value through the handlers above,
        // so it must come before the settings are copied.
        SetFocus(GetDlgItem(dlg, IDOK));
        picture::mRotPt = static_cast<int16>(IsDlgButtonChecked(dlg, 106) ? 1 : 0);
        picture::mRotJump = setupRotJump;
        picture::mRangle = static_cast<int16>(IsDlgButtonChecked(dlg, 101) ? 1 : 0);
        // A grid that is switched off is stored as 0, which the drawing tools and this dialog's
        // opening read as no grid.
        picture::mGrid[picture::gI == 1 ? 1 : 0] = static_cast<int16>(IsDlgButtonChecked(dlg, 108) ? setupGrid : 0);
        if (IsDlgButtonChecked(dlg, 121)) picture::mState = cadEdit::concentric;
        else if (IsDlgButtonChecked(dlg, 122)) picture::mState = cadEdit::resize;
        else if (IsDlgButtonChecked(dlg, 123)) picture::mState = cadEdit::fillet;
        picture::mConJump = setupConJump;
        picture::gSnapType = static_cast<BYTE>(IsDlgButtonChecked(dlg, 131) ? 1 : 0);
        picture::mPoly = static_cast<int16>(IsDlgButtonChecked(dlg, 133) ? 1 : 0);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 65);
      }
      busy = false;
      return TRUE;
    }
    default: return FALSE;
  }
}

// ---- Edit CAD Item ----

cadObjectC* gEditFig = nullptr;
int editPolar = 0;          // the polar box as last time
double editStartAngle = 0.0;  // the direction shown at the start, degrees
double editLength = 0.0, editWidth = 0.0;  // the values kept for OK

// The positioned vector the dialog shows and edits: a two-ended figure's from end to end.
pvector figureVector(cadObjectC* f) {
  // These kinds are handled as lines and give their vector through getPvect; the rest use their
  // own positioned-vector base.
  if (isJoinable(f->which()) || f->which() == cc::northPoint || f->which() == cc::dimenLine2)
    return static_cast<line*>(f)->getPvect();
  return static_cast<const pvector&>(*f);
}

// A member of a polyline joined to its neighbours at both ends keeps its place in the chain.
bool joinedBothEnds(cadObjectC* f) {
  if (!isJoinable(f->which())) return false;
  line* l = static_cast<line*>(f);
  whichEnd ne = startEnd;
  // Membership in a polyline is required as well as the two links, so a line outside one gives
  // false whatever it touches.
  return l->owner && l->isLinkedTo(startEnd, ne) && l->isLinkedTo(endEnd, ne);
}

// The end that stays when the figure turns or changes length: a line or arc joined at one end
// keeps that end, anything else its middle (3).
int pivotEnd(cadObjectC* f) {
  const int code = f->which();
  if (code != cc::line && code != cc::cirArc) return 3;
  line* l = static_cast<line*>(f);
  whichEnd ne = startEnd;
  // The start is tested first, so a figure linked at both ends keeps its start.
  if (l->isLinkedTo(startEnd, ne)) return 0;
  if (l->isLinkedTo(endEnd, ne)) return 1;
  return 3;
}

// Run at the opening and after a click on one of the four check boxes, so fields can be typed in
// only while their change is switched on.
void grayEditCad(HWND dlg) {
  const BOOL move = IsDlgButtonChecked(dlg, 138) ? TRUE : FALSE;
  for (int id : {109, 21, 22, 111, 112}) EnableWindow(GetDlgItem(dlg, id), move);
  EnableWindow(GetDlgItem(dlg, 141), IsDlgButtonChecked(dlg, 140) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dlg, 143), IsDlgButtonChecked(dlg, 142) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dlg, 145), IsDlgButtonChecked(dlg, 144) ? TRUE : FALSE);
}

// A length field left: read, clamped and kept; unreadable text counts as 0 and stays.
void readEditLength(HWND dlg, int id, double& kept) {
  uchar code = 0;
  bool ok = false;
  const double v = readLength(dlg, id, code, ok);
  if (!ok) {
    kept = 0.0;
    return;
  }
  // A percentage is not remembered as the length format, since later lengths could not be shown in
  // it.
  if (code != 4) entryType1 = code;
  kept = v;
}

void applyEdit(HWND dlg) {
  cadObjectC* f = gEditFig;
  const int code = f->which();
  // The changes are applied in a fixed order: move, turn, length, width. Each box must be enabled
  // as well as checked, because a disabled one can still carry a mark.
  if (IsDlgButtonChecked(dlg, 138) && IsWindowEnabled(GetDlgItem(dlg, 138)))
    f->move(location(shownXY[0], shownXY[1]) - location(0.0, 0.0));
  if (IsDlgButtonChecked(dlg, 140) && IsWindowEnabled(GetDlgItem(dlg, 140))) {
    uchar c = 0;
    bool ok = false;
    const double a = readAngle(dlg, 141, northOf(), c, ok);
    // Showing an angle as text rounds it, so a difference of up to 0.0002 degrees counts as no
    // change and the figure is not turned by the rounding.
    if (ok && std::fabs(a - editStartAngle) > 0.0002) {
      entryType2 = c;
      // The field holds the new direction and not the amount of turning: from 30 to 75 degrees is
      // a turn of 45, about 0.785 radians.
      const double turn = (a - editStartAngle) / 57.29577951;
      const pvector v = figureVector(f);
      const int pe = pivotEnd(f);
      const location pivot = pe == 0 ? v.getLoc(startEnd) : pe == 1 ? v.getLoc(endEnd) : v.locAlong(v.length / 2, startEnd);
      transform t;
      rotMatrix(pivot, std::cos(turn), std::sin(turn), t);
      f->rotate(t);
      // The drawing's north must follow its pointer: a direction of 90 degrees is stored as
      // 324000.
      if (code == cc::northPoint && gCadPict) gCadPict->north = static_cast<int32>(std::lround(a * 3600.0));
    }
  }
  if (IsDlgButtonChecked(dlg, 142) && IsWindowEnabled(GetDlgItem(dlg, 142))) {
    // The vector is read again because the move or turn above may have changed it.
    const pvector v = figureVector(f);
    const double diff = editLength - v.length;
    if (std::fabs(diff) > 0.001) {
      // The unit direction is kept from before the change, so both ends move along the same line.
      const vector u(v.vector::x, v.vector::y, 1.0, 0);
      const int pe = pivotEnd(f);
      if (pe == 0) {
        f->extendToLoc(endEnd, v.getLoc(startEnd) + u * editLength);
      } else if (pe == 1) {
        f->extendToLoc(startEnd, v.getLoc(endEnd) - u * editLength);
      } else {
        // Growing from 10 to 14 gives a difference of 4: the start moves back 2 and the end
        // forward 2, so the middle stays. The vector is read again between the steps because the
        // first has already changed it.
        f->extendToLoc(startEnd, v.getLoc(startEnd) - u * (diff / 2));
        const pvector w = figureVector(f);
        f->extendToLoc(endEnd, w.getLoc(endEnd) + u * (diff / 2));
      }
    }
  }
  if ((code == cc::box || code == cc::oval) && IsDlgButtonChecked(dlg, 144) && IsWindowEnabled(GetDlgItem(dlg, 144)))
    static_cast<box*>(f)->height = editWidth;
  // This runs for an oval after its length and height are final, so that whatever ovalSet works
  // out uses the new values.
  if (code == cc::oval) static_cast<oval*>(f)->ovalSet();
  f->changedNow();
}

BOOL EDITCADDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (busy) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      cadObjectC* f = gEditFig;
      const int code = f->which();
      CheckDlgButton(dlg, 109, editPolar);
      shownXY[0] = shownXY[1] = 0.0;
      shownDist = shownAngle = 0.0;
      polarConvert(dlg, 1, shownXY, shownDist, shownAngle);
      const pvector v = figureVector(f);
      // A polyline has no single direction or length, so its angle starts at 0, its length field
      // is blank, and the length and width boxes are disabled below.
      editStartAngle = code == cc::polyLine ? 0.0 : std::atan2(v.vector::y, v.vector::x) * kDegPerRad;
      setAngle(dlg, 141, editStartAngle, northOf());
      editLength = v.length;
      if (code == cc::polyLine) SetDlgItemText(dlg, 143, "");
      else setLength(dlg, 143, v.length);
      if (code == cc::box || code == cc::oval) {
        editWidth = static_cast<box*>(f)->height;
        setLength(dlg, 145, editWidth);
      } else {
        ShowWindow(GetDlgItem(dlg, 144), SW_HIDE);
        ShowWindow(GetDlgItem(dlg, 145), SW_HIDE);
      }
      if (code == cc::polyLine) {
        EnableWindow(GetDlgItem(dlg, 142), FALSE);
        EnableWindow(GetDlgItem(dlg, 144), FALSE);
      }
      grayEditCad(dlg);
      // Moving or reshaping such a member would pull it out of its chain, so the four changes are
      // disabled and the focus goes to OK.
      if (joinedBothEnds(f)) {
        for (int id : {138, 140, 142, 144}) EnableWindow(GetDlgItem(dlg, id), FALSE);
        SetFocus(GetDlgItem(dlg, IDOK));
      } else {
        SetFocus(GetDlgItem(dlg, 138));
      }
      // FALSE tells the dialog manager that the focus has been set here; TRUE would let it choose
      // the first control instead.
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const bool leaving = HIWORD(lParam) == EN_KILLFOCUS;
      busy = true;
      if ((id == 111 || id == 112) && leaving) {
        const int polar = IsDlgButtonChecked(dlg, 109) ? 1 : 0;
        // The entry is worked out on copies, so a refused one leaves the offset that OK would
        // apply unchanged.
        double xy[2] = {shownXY[0], shownXY[1]};
        double dist = shownDist, angle = shownAngle;
        const int r = polarInput(dlg, id, polar, xy, dist, angle);
        if (r == 4) {
          // A move is a distance, never a share of something.
          busy = false;
          userErr(100);
          busy = true;
        } else if (r >= 0) {
          shownXY[0] = xy[0], shownXY[1] = xy[1];
          shownDist = dist, shownAngle = angle;
        }
      } else if (id == 143 && leaving) {
        readEditLength(dlg, 143, editLength);
      } else if (id == 145 && leaving) {
        readEditLength(dlg, 145, editWidth);
      } else if (id == 109) {
        editPolar = IsDlgButtonChecked(dlg, 109) ? 1 : 0;
        polarConvert(dlg, 1, shownXY, shownDist, shownAngle);
      } else if (id == 138 || id == 140 || id == 142 || id == 144) {
        grayEditCad(dlg);
      } else if (id == 160) {
        // The style dialog runs inside this call, so busy is cleared for this dialog to keep
        // answering messages behind it.
        busy = false;
        DoLineStyleDlg(dlg, callinghWnd, gEditFig);
      } else if (id == IDOK) {
        busy = false;
        // The field being left stores its value during the focus change, with busy off. Busy is
        // then set again while the edit is applied.
        SetFocus(GetDlgItem(dlg, IDOK));
        busy = true;
        applyEdit(dlg);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 67);
      }
      busy = false;
      return TRUE;
    }
    default: return FALSE;
  }
}

HINSTANCE appInstance() { return cG ? cG->hInstance : nullptr; }

}  // namespace

// Null, with the bases unchanged, means that there is no current point to type from. With a single
// point in the list, the previous point is taken to be the current one.
point* setupTypeIn() {
  picture* pic = cadPicture();
  point* cur = pic ? pic->currentPoint() : nullptr;
  if (!cur) return nullptr;
  refXY[0] = location(0.0, 0.0);
  refXY[1] = location(cur->x, cur->y);
  refXY[2] = refXY[1];
  pnode* n = pic->points.get();
  if (n && n->next) {
    const point* prev = static_cast<point*>(n->next->item);
    refXY[2] = location(prev->x, prev->y);
  }
  holdXY = refXY[1];
  return cur;
}

// Offsets of 3 and 4 show as distance 5 and an angle of 53.13 degrees before north is taken into
// account. dist and angle are written in polar form only; an absolute position is shown as x and y
// whatever the box says.
int polarConvert(HWND dlg, int relative, double* xy, double& dist, double& angle) {
  const int polar = relative && IsDlgButtonChecked(dlg, 109);
  if (!relative) {
    SetDlgItemText(dlg, 21, "X Position:");
    SetDlgItemText(dlg, 22, "Y Position:");
  } else if (!polar) {
    SetDlgItemText(dlg, 21, "X Distance:");
    SetDlgItemText(dlg, 22, "Y Distance:");
  } else {
    SetDlgItemText(dlg, 21, "Distance:");
    SetDlgItemText(dlg, 22, "Angle:");
  }
  if (polar) {
    dist = std::sqrt(xy[0] * xy[0] + xy[1] * xy[1]);
    angle = std::atan2(xy[1], xy[0]) * kDegPerRad;
    setLength(dlg, 111, dist);
    setAngle(dlg, 112, angle, northOf());
  } else {
    setLength(dlg, 111, xy[0]);
    setLength(dlg, 112, xy[1]);
  }
  return polar;
}

// Returns -1 with the values untouched when the text cannot be read, otherwise the format code.
// Code 4 is a percentage, whose number is stored like a length, so a caller that cannot use a
// share must test for it.
int polarInput(HWND dlg, int control, int polar, double* xy, double& dist, double& angle) {
  uchar code = 0;
  bool ok = false;
  if (polar && control == 112) {
    const double a = readAngle(dlg, 112, northOf(), code, ok);
    if (!ok) return -1;
    angle = a;
    entryType2 = code;
  } else {
    const double v = readLength(dlg, control, code, ok);
    if (!ok) return -1;
    if (code != 4) entryType1 = code;
    if (polar) dist = v;
    else xy[control == 112 ? 1 : 0] = v;
  }
  if (polar) {
    // Either polar field recomputes both offsets from the pair: distance 10 at 30 degrees gives
    // about 8.66 and 5.
    xy[0] = std::cos(angle / kDegPerRad) * dist;
    xy[1] = std::sin(angle / kDegPerRad) * dist;
  }
  return code;
}

void typeInLine(HWND window, point* from, int state) {
  if (!from) return;
  // A target on the starting point does nothing. That is how OK straight after button 90 adds no
  // second figure: setupTypeIn has put holdXY back on the current point.
  if (std::fabs(holdXY.x - from->x) + std::fabs(holdXY.y - from->y) < 0.05) return;
  picture* pic = cadPicture();
  if (!pic) return;
  const location start(from->x, from->y);
  switch (state) {
    case cmd::cadLine: {
      const vector dir(start, holdXY, 0);
      // A direction that closeAngle matches within 0.0001 gives the line that angle's code, as a
      // line drawn with the mouse gets from its drag.
      const int code = angleX::closeAngle(&dir, 0.0001);
      line* l = cHeapNew(new line(pvector(start, holdXY, code)), 22);
      repaint(window, l->connectNew(window, picture::gSnapType, 1));
      prevRadians = std::atan2(holdXY.y - start.y, holdXY.x - start.x);
      break;
    }
    case cmd::cadPoint: pic->placePoint(window, holdXY, 1); break;
    case cadEdit::move: {
      line* owner = from->owner;
      const whichEnd e = static_cast<whichEnd>(from->ownerEnd != 0 ? 1 : 0);
      from->move(window, holdXY);
      if (owner) {
        // The line is repainted before and after its end moves, to clear the old place and draw
        // the new one.
        repaint(window, owner);
        owner->moveEnd(e, holdXY);
        repaint(window, owner);
      }
      break;
    }
    default: break;
  }
}

int DoNewCadDlg(HWND window, int state) {
  gCurrState = state;
  callinghWnd = window;
  gCadPict = cadPicture();
  gHoldPt = setupTypeIn();
  if (!gHoldPt) {
    userErr(8001);
    return 0;
  }
  gRefLine = nullptr;
  // A line local to this call serves as the box side. gBoxSide and gRefLine may point to it while
  // the dialog runs, so both are cleared before it goes out of scope.
  line boxSide;
  gBoxSide = &boxSide;
  if (state == cadEdit::move) findRefLine();
  const int r = helpedDialog(appInstance(), state == cadEdit::move ? "MovePoint" : "NewLine", window, NEWCADDLG, 62);
  if (r == 1) typeInLine(window, gHoldPt, state);
  gRefLine = nullptr;
  gBoxSide = nullptr;
  return r;
}

int DoArcDlg(HWND window) {
  gCadPict = cadPicture();
  point* cur = setupTypeIn();
  if (!cur) {
    userErr(8001);
    return 0;
  }
  if (cur->owner) {
    // Leaving the end of a line: the arc carries on in the line's direction there.
    const vector in = cur->owner->vgetVect(static_cast<whichEnd>(cur->ownerEnd != 0 ? 1 : 0));
    // The vector at that end is reversed to get the direction of leaving. Without an owner,
    // prevRadians stays as the last entry left it.
    prevRadians = std::atan2(-in.y, -in.x);
  }
  const int r = helpedDialog(appInstance(), "NewArc", window, ARCDLGPROC, 63);
  if (r != 1) return r;
  const double theta = arcStart / kDegPerRad;
  const double sweep = arcSweep / kDegPerRad;
  const double R = arcRadius;
  const location p(cur->x, cur->y);
  const double side = arcRight ? 1.0 : -1.0;
  // The centre lies a radius to the right or left of the start direction. From the origin heading
  // along x with radius 10, a right arc has its centre at (0, -10).
  const location c(p.x + side * R * std::sin(theta), p.y - side * R * std::cos(theta));
  // In that example a sweep of 90 degrees gives an end angle of 0 and an end point of (10, -10).
  const double endAngle = arcRight ? theta + kQuarter - sweep : theta - kQuarter + sweep;
  const location e(c.x + R * std::cos(endAngle), c.y + R * std::sin(endAngle));
  // The side of the chord the arc bulges to: left of the chord for a clockwise arc.
  whichSide s = arcRight ? leftSide : rightSide;
  // A negative sweep runs the other way round the same centre, so the bulge lies on the opposite
  // side of the chord.
  if (sweep < 0) s = s == leftSide ? rightSide : leftSide;
  cirArc* a = cHeapNew(new cirArc(), 22);
  a->setup(pvector(p, e, 0), c, s, 0);
  // The drawing cannot be null here, because setupTypeIn found a current point in it.
  gCadPict->addA(a);
  cadObjectC* made = a->connectNew(window, picture::gSnapType, 1);
  repaint(window, made ? made : a);
  // The direction at the end is a quarter turn from the radius there: -90 degrees in the example,
  // so a further arc carries on smoothly.
  prevRadians = arcRight ? endAngle - kQuarter : endAngle + kQuarter;
  return r;
}

int DoCadDlg(HWND window) {
  const int r = helpedDialog(appInstance(), "CadSetup", window, CADDLGPROC, 65);
  return r;
}

int DoEditCadDlg(HWND window, cadObjectC* figure) {
  if (!figure) return 0;
  gEditFig = figure;
  callinghWnd = window;
  gCadPict = cadPicture();
  // The figure's own rectangles: a turned north pointer's letter lies beyond its line.
  RECT before{0, 0, 0, 0};
  // Taken before the dialog runs, because OK changes the figure while the dialog is still open and
  // its old place could not be found afterwards.
  figure->setRect(before);
  const int r = helpedDialog(appInstance(), "EditCadItem", window, EDITCADDLG, 67);
  gEditFig = nullptr;
  if (r != 1) return r;
  // Reached only after OK, when the figure has its new shape; Cancel has returned above with the
  // figure's geometry unchanged.
  moveLinePoints(window, figure);
  RECT after{0, 0, 0, 0};
  figure->setRect(after);
  RECT both = before;
  // Joining the old and new rectangles lets one repaint clear the old place and show the new one.
  mergeRect(both, after);
  if (both.right > both.left && both.bottom > both.top) InvalidateRect(window, &both, TRUE);
  return r;
}
