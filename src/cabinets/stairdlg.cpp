// The staircase dialog (riser arithmetic and flight by flight length, tread width and tread
// count) and the stair style dialog; both work on the staircase in gStairPtr.
#include <algorithm>
#include <cmath>

#include "cabinets/stairtools.h"
#include "geometry/dlgfield.h"
#include "geometry/graphics.h"
#include "geometry/windutil.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

// Runs two modal dialogs that edit one staircase. The setup dialog copies the flights into
// file-level arrays when it opens, recalculates those as fields lose focus, and writes them back
// only on OK; the style dialog writes straight to the staircase on its own OK. Each procedure
// turns messages away while its busy flag is set, because filling a field sends notifications of
// its own. The flag is therefore dropped wherever a nested message has to be handled, as when
// moving the focus commits the last typed field.
BOOL STAIRSETUPDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL STAIRSTYLEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void stairTitle(HWND dlg, int risers, int best);

namespace {

constexpr int kRows = 4;
stairSection* secFlight[kRows];
// Lengths and tread widths are in sixteenths of an inch, secTreads is a plain count. The orig
// values date from the opening and let apply tell which flights were edited.
int secLen[kRows], secTread[kRows], secTreads[kRows], origLen[kRows], origTread[kRows];
int numRisers = 0, bestRisers = 0, flightCount = 0, landingCount = 0;
int styleChanged = 0, colorChanged = 0;
bool setupBusy = false, styleBusy = false;

// The small addend keeps a value stored a hair low from losing a sixteenth: 7.4375 held as
// 7.4374999 still gives 119.
int riser16(double r) { return static_cast<int>(r * 16 + 0.001); }

// Both are lengths in sixteenths, shown in inches and fractions as the best riser height is.
void showRiser(HWND dlg, int h) {
  setDlgItem16(dlg, 44, h, 0, 0);
  // A riser of 120 sixteenths (7 1/2) shows 18688 / 120 = 155, which is 9 11/16; the test avoids
  // dividing by zero.
  setDlgItem16(dlg, 45, h > 0 ? 18688 / h : 0, 0, 0);
}

void list(HWND dlg, bool opening) {
  stairCase* s = gStairPtr;
  if (opening) styleChanged = colorChanged = 0;
  flightCount = landingCount = numRisers = 0;
  for (int i = 0; i <= s->last() && flightCount < kRows; ++i) {
    box2* b = s->part(i);
    if (!b) continue;
    if (b->which() == cc::landing) {
      ++landingCount;
      continue;
    }
    auto* f = static_cast<stairSection*>(b);
    const int k = flightCount++;
    secFlight[k] = f;
    secLen[k] = static_cast<int>(f->length * 16 + 0.001);
    secTread[k] = static_cast<int>(f->treadWidth * 16 + 0.001);
    if (opening) origLen[k] = secLen[k], origTread[k] = secTread[k];
    secTreads[k] = f->treads;
    // A flight has one riser more than it has treads: flights of 6 and 7 treads give 7 + 8 = 15
    // risers.
    numRisers += f->treads + 1;
  }
  setupBusy = true;
  SetDlgItemInt(dlg, 41, static_cast<UINT>(flightCount), FALSE);
  SetDlgItemInt(dlg, 42, static_cast<UINT>(landingCount), FALSE);
  // Truncating after adding one keeps the riser at or below about 7.55: a rise of 106 gives 14.04
  // + 1, so 15 risers of about 7.07.
  bestRisers = static_cast<int>(s->totalRise / 7.55 + 1);
  setDlgItem16(dlg, 51, static_cast<int>(s->totalRise / bestRisers * 16 + 0.001), 0, 0);
  SetDlgItemInt(dlg, 52, static_cast<UINT>(bestRisers), FALSE);
  // Rounded to a whole inch before scaling, so 106.4 shows as 106.
  setDlgItem16(dlg, 53, static_cast<int>(s->totalRise + 0.5) * 16, 0, 1);
  SetDlgItemInt(dlg, 43, static_cast<UINT>(numRisers), FALSE);
  showRiser(dlg, riser16(s->riserHeight));
  for (int i = 0; i < kRows; ++i) {
    const bool shown = i < flightCount;
    for (int base : {61, 101, 111, 121}) ShowWindow(GetDlgItem(dlg, base + i), shown ? SW_SHOW : SW_HIDE);
    if (!shown) continue;
    SetDlgItemInt(dlg, 61 + i, static_cast<UINT>(i + 1), FALSE);
    setDlgItem16(dlg, 101 + i, secLen[i], 0, 1);
    setDlgItem16(dlg, 111 + i, secTread[i], 0, 0);
    SetDlgItemInt(dlg, 121 + i, static_cast<UINT>(secTreads[i]), FALSE);
  }
  setupBusy = false;
  stairTitle(dlg, numRisers, bestRisers);
  SetFocus(GetDlgItem(dlg, IDOK));
}

// A length field read and clamped; unreadable or default text counts as below the range.
int readClamped16(HWND dlg, int id, int lo, int hi) {
  long v = 0;
  const int st = getDlgItem16(dlg, id, EN_KILLFOCUS, v);
  // One below the range differs from the clamped value, so bad text is also overwritten in the
  // field with the lower limit.
  const long typed = st == kFieldNumber ? v : lo - 1;
  const int c = static_cast<int>(std::clamp<long>(typed, lo, hi));
  if (c != typed) setDlgItem16(dlg, id, c, 0, id < 111);
  return c;
}

// A new tread count keeps the tread width and lets the flight length follow.
void treadsLeft(HWND dlg, int row) {
  BOOL ok = FALSE;
  const UINT got = GetDlgItemInt(dlg, 121 + row, &ok, FALSE);
  const long typed = ok ? static_cast<long>(got) : 0;
  const int n = static_cast<int>(std::clamp<long>(typed, 1, 24));
  if (n != typed) SetDlgItemInt(dlg, 121 + row, static_cast<UINT>(n), FALSE);
  const int k = n - secTreads[row];
  // Leaving the field unchanged must not recompute the length: 1000 sixteenths over 7 treads gives
  // a width of 142, and 142 * 7 would shorten the flight to 994.
  if (k == 0) return;
  secTreads[row] = n;
  secLen[row] = secTread[row] * n;
  setDlgItem16(dlg, 101 + row, secLen[row], 0, 1);
  numRisers += k;
  SetDlgItemInt(dlg, 43, static_cast<UINT>(numRisers), FALSE);
  // The height shown stops at 8.5, the limit stairTitle uses: a rise of 106 over 12 risers would
  // need 8.83, so 8.5 appears with the warning.
  const double r = std::min(gStairPtr->totalRise / numRisers, 8.5);
  showRiser(dlg, riser16(r));
  stairTitle(dlg, numRisers, bestRisers);
}

void fieldLeft(HWND dlg, int id) {
  if (id >= 101 && id < 101 + flightCount) {
    const int row = id - 101;
    // From 6 1/4 inches to 24 feet; the tread count stays and the width follows.
    secLen[row] = readClamped16(dlg, id, 100, 4608);
    // A flight without treads keeps its tread width.
    if (secTreads[row] > 0) secTread[row] = secLen[row] / secTreads[row];
    setDlgItem16(dlg, 111 + row, secTread[row], 0, 0);
  } else if (id >= 111 && id < 111 + flightCount) {
    const int row = id - 111;
    secTread[row] = readClamped16(dlg, id, 100, 224);
    secLen[row] = secTread[row] * std::max(secTreads[row], 1);
    setDlgItem16(dlg, 101 + row, secLen[row], 0, 1);
  } else if (id >= 121 && id < 121 + flightCount) {
    treadsLeft(dlg, id - 121);
  }
}

void apply() {
  stairCase* s = gStairPtr;
  double sum = 0;
  for (int i = 0; i < flightCount; ++i) {
    stairSection* f = secFlight[i];
    if (secLen[i] != origLen[i] || secTread[i] != origTread[i]) {
      const int n = std::max(secTreads[i], 1);
      f->treads = static_cast<int16>(n);
      // Divided afresh from the length, since secTread has lost its remainder: 1000 over 7 gives
      // 8.93 inches here, not 142 / 16 = 8.875.
      f->treadWidth = secLen[i] / 16.0 / n;
      const double d = (secLen[i] - origLen[i]) / 16.0;
      // The last of several flights changes at side 3; a single flight, like the earlier ones, at
      // side 2.
      const int side = (i == flightCount - 1 && flightCount > 1) ? 3 : 2;
      f->moveSide(side, d, 0);
      vector v = f->unitVector();
      v.length = std::fabs(d);
      if (d < 0) v = -v;
      // A flight whose length came out the same has nothing to pass on.
      if (v.length > 0) {
        if (side == 3)
          s->movePropCall(f, 1, v);
        else
          s->movePropCall(f, 0, -v);
      }
    }
    // Unedited flights count too, so stairTread is the mean over all listed flights.
    sum += f->treadWidth;
  }
  if (flightCount > 0) s->stairTread = sum / flightCount;
  s->setHeights();
  if (s->last() > 0) invalAll23DRect(s, 1);
}

}  // namespace

void stairTitle(HWND dlg, int risers, int best) {
  const char* text = "Staircase reaches next floor";
  bool reach = false;
  // With a rise of 106 and a best count of 15, 12 risers reach only 102 and bring up button 131,
  // 13 or 14 are steep, and 16 are shallow.
  if (risers * 8.5 < gStairPtr->totalRise) {
    text = "Staircase does NOT reach next floor";
    reach = true;
  } else if (risers < best) {
    text = "Steep staircase reaches next floor";
  } else if (risers > best) {
    text = "Shallow staircase reaches next floor";
  }
  SetDlgItemText(dlg, 22, text);
  ShowWindow(GetDlgItem(dlg, 131), reach ? SW_SHOW : SW_HIDE);
}

BOOL STAIRSETUPDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (setupBusy || !gStairPtr) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      list(dlg, true);
      // FALSE makes Windows leave the focus where list has put it.
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(static_cast<DWORD>(lParam));
      setupBusy = true;
      if (id >= 101 && id <= 124 && note == EN_KILLFOCUS) {
        fieldLeft(dlg, id);
      } else if (id == 131) {
        // The first flight takes the whole difference: 4 treads with 12 risers against a best of
        // 15 become 7. treadsLeft then treats the number as if typed, including its limit of 24.
        const int n = secTreads[0] + bestRisers - numRisers;
        SetDlgItemInt(dlg, 121, static_cast<UINT>(n > 0 ? n : 1), FALSE);
        treadsLeft(dlg, 0);
      } else if (id == IDOK) {
        // The focus change must get through here, or a value typed just before OK would miss the
        // arrays that apply reads.
        setupBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        setupBusy = true;
        apply();
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        // Style and colour changes are already in the staircase, so Cancel drops only the flight
        // edits and still reports a change.
        if (styleChanged || colorChanged) {
          gStairPtr->setHeights();
          if (gStairPtr->last() > 0) invalAll23DRect(gStairPtr, 1);
          EndDialog(dlg, 1);
        } else {
          EndDialog(dlg, 0);
        }
      } else if (id == 17) {
        setupBusy = false;
        // Rereading discards edits not yet applied, but keeps the style and colour flags for
        // Cancel.
        list(dlg, false);
        setupBusy = true;
      } else if (id == 119) {
        EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
        EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
        const int16 keep = currentDialog;
        currentDialog = 39;
        setupBusy = false;
        const int r = DialogBox(cG ? cG->hInstance : nullptr, "StairStyle", dlg, STAIRSTYLEDLGPROC);
        setupBusy = true;
        currentDialog = keep;
        if (r == 1) {
          styleChanged = 1;
          SetDlgItemText(dlg, IDCANCEL, "Close");
        }
        EnableWindow(GetDlgItem(dlg, IDOK), TRUE);
        EnableWindow(GetDlgItem(dlg, IDCANCEL), TRUE);
      } else if (id == 118) {
        const int16 keep = currentDialog;
        currentDialog = 46;
        setupBusy = false;
        colorChanged = showColorDlg(dlg, cc::stairCase, "StairColors", gStairPtr->colors, 7);
        setupBusy = true;
        currentDialog = keep;
      } else if (id == 10) {
        helpFcn(helpDialog, 38);
      }
      setupBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL STAIRSTYLEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (styleBusy || !gStairPtr) return FALSE;
  stairCase* s = gStairPtr;
  switch (msg) {
    case WM_INITDIALOG:
      styleBusy = true;
      for (int i = 0; i < 6; ++i)
        if (i != 4) CheckDlgButton(dlg, 101 + i, s->style[i] ? 1 : 0);
      {
        // A railSize of 32 selects button 121 and 64 selects 122.
        const int pick = 120 + s->railSize / 32;
        CheckDlgButton(dlg, 121, pick == 121);
        CheckDlgButton(dlg, 122, pick == 122);
      }
      styleBusy = false;
      SetFocus(GetDlgItem(dlg, IDOK));
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      styleBusy = true;
      if (id == IDOK) {
        styleBusy = false;
        SetFocus(GetDlgItem(dlg, IDOK));
        styleBusy = true;
        // Entry 4 has no check box here and is stored as 0.
        for (int i = 0; i < 6; ++i) s->style[i] = (i != 4 && IsDlgButtonChecked(dlg, 101 + i)) ? 1 : 0;
        s->treadThick = s->style[1] ? 25 : 16;
        s->railSize = IsDlgButtonChecked(dlg, 121) ? 32 : 64;
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 39);
      } else if (id == 121 || id == 122) {
        // Set by hand so that one of the pair is on and the other off.
        CheckDlgButton(dlg, id, 1);
        CheckDlgButton(dlg, id == 121 ? 122 : 121, 0);
      }
      styleBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Returns 1 after OK, or after Cancel when style or colours had changed, and 0 after a plain
// Cancel.
int stairSetupDialog(HWND owner) {
  return DialogBox(cG ? cG->hInstance : nullptr, "StairSetup", owner, STAIRSETUPDLGPROC);
}
