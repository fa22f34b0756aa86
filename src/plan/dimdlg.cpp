// "DimSetup": how the current window finds and draws dimension lines, and the plan's dimension
// settings. The window's option word and the plan change only on OK.
#include <cctype>
#include <cstring>

#include "geometry/dlgfield.h"
#include "geometry/fontclass.h"
#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/editdimen.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "shell/shelllink.h"

namespace {

constexpr int kSnapField = 113, kInches = 114, kUnrestricted = 115, kCentre = 131, kSurface = 132, kHelp = 10;
constexpr int kFirstSetting = 123, kSettings = 8;

// Ties a check box to the bit of the window's option word that it shows and sets.
struct optionBox {
  int id;
  unsigned bit;
};
constexpr optionBox kBoxes[] = {{107, 0x0001}, {108, 0x0002}, {121, 0x0080}, {120, 0x0100}, {122, 0x0200}};
// The largest value for each setting, in the order of settingOf's fields; each fits the int16 it
// is stored in.
constexpr int kLimits[kSettings] = {40, 100, 20, 1200, 1200, 200, 200, 10000};

// The plan being edited. DIMDLGPROC refuses messages while it is null, so DoDimDlg sets it before
// the dialog opens.
plan* gPlan = nullptr;
bool gBusy = false;
// Working copies of the settings, so that Cancel leaves the plan as it was.
int gWork[kSettings];
int gSnap = 16;       // the working snap unit, sixteenths
int gLastTyped = 16;  // the field's last value, for a return to "Inches:"

// The index is also the control's distance from kFirstSetting and the place in kLimits, so the
// three orders must agree.
int16* settingOf(plan& p, int i) {
  int16* const fields[kSettings] = {&p.dimNumHeight, &p.minNumberSize, &p.moveSpeed, &p.autoReach,
                                    &p.manualReach, &p.firstLineOffset, &p.lineSeparation, &p.minDimenArea};
  return fields[i];
}

void init(HWND dlg) {
  const unsigned opts = wAp ? wAp->options : 0u;
  for (const optionBox& b : kBoxes) CheckDlgButton(dlg, b.id, (opts & b.bit) ? 1u : 0u);
  CheckRadioButton(dlg, kCentre, kSurface, (opts & 0x800) ? kSurface : kCentre);
  const int u = gPlan->snapUnit;
  // A snap unit of 0 means unrestricted. The disabled field still shows 16, one inch, so that a
  // return to "Inches:" has a value to use.
  if (u == 0) {
    gLastTyped = 16;
    setDlgItem16(dlg, kSnapField, 16, 0, 0);
    EnableWindow(GetDlgItem(dlg, kSnapField), FALSE);
    CheckRadioButton(dlg, kInches, kUnrestricted, kUnrestricted);
  } else {
    gLastTyped = u;
    setDlgItem16(dlg, kSnapField, u, 0, 0);
    CheckRadioButton(dlg, kInches, kUnrestricted, kInches);
  }
  gSnap = u;
  for (int i = 0; i < kSettings; ++i) {
    gWork[i] = *settingOf(*gPlan, i);
    SetDlgItemInt(dlg, kFirstSetting + i, static_cast<UINT>(gWork[i]), FALSE);
  }
  // The focus is set here, which is why WM_INITDIALOG returns FALSE: TRUE would let Windows set it
  // again.
  SetFocus(GetDlgItem(dlg, IDOK));
}

void readSnap(HWND dlg) {
  long v = 0;
  // Text that is no number leaves the last good unit in force.
  if (getDlgItem16(dlg, kSnapField, EN_KILLFOCUS, v) != kFieldNumber) return;
  if (v <= 0) v = 16;
  // 768 sixteenths are 48 inches.
  if (v > 768) v = 768;
  gLastTyped = static_cast<int>(v);
  gSnap = gLastTyped;
}

void readSetting(HWND dlg, int i) {
  char text[32] = "";
  GetDlgItemText(dlg, kFirstSetting + i, text, sizeof text);
  char* p = text;
  while (*p == ' ') ++p;
  long v = *p ? icn(p) : 0;
  // A minus sign or a letter in front counts as an error and brings back the last good value,
  // while an empty field reads as 0.
  if (*p && !std::isdigit(static_cast<unsigned char>(*p))) v = -1;
  if (v < 0) {
    userErr2(31001, nullptr);
    SetDlgItemInt(dlg, kFirstSetting + i, static_cast<UINT>(gWork[i]), FALSE);
    return;
  }
  // Too large a value is cut to the limit and shown again: 55 for the first setting becomes 40.
  if (v > kLimits[i]) {
    v = kLimits[i];
    SetDlgItemInt(dlg, kFirstSetting + i, static_cast<UINT>(v), FALSE);
  }
  gWork[i] = static_cast<int>(v);
}

void accept(HWND dlg) {
  // Without a current window only the plan's settings change.
  if (wAp) {
    unsigned opts = wAp->options;
    for (const optionBox& b : kBoxes) opts = IsDlgButtonChecked(dlg, b.id) ? (opts | b.bit) : (opts & ~b.bit);
    opts = IsDlgButtonChecked(dlg, kSurface) ? (opts | 0x800u) : (opts & ~0x800u);
    wAp->options = opts;
  }
  gPlan->snapUnit = static_cast<int16>(gSnap);
  // The snap distances are saved with the plan and follow the snap unit.
  gPlan->setMin();
  for (int i = 0; i < kSettings; ++i) *settingOf(*gPlan, i) = static_cast<int16>(gWork[i]);
  // This static is shared by all fonts, so it has to follow the plan's new minimum.
  fontclass::dimSizeMin = gPlan->minNumberSize;
  EndDialog(dlg, 1);
}

}  // namespace

BOOL DIMDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gBusy || !gPlan) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      gBusy = true;
      init(dlg);
      gBusy = false;
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(lParam);
      gBusy = true;
      if (id == kSnapField) {
        if (note == EN_KILLFOCUS) readSnap(dlg);
      } else if (id == kInches || id == kUnrestricted) {
        CheckRadioButton(dlg, kInches, kUnrestricted, id);
        EnableWindow(GetDlgItem(dlg, kSnapField), id == kInches ? TRUE : FALSE);
        // "Inches:" brings back the last unit typed, which choosing unrestricted leaves untouched
        // in gLastTyped.
        gSnap = id == kInches ? gLastTyped : 0;
      } else if (id >= kFirstSetting && id < kFirstSetting + kSettings) {
        readSetting(dlg, id - kFirstSetting);
      } else if (id == kCentre || id == kSurface) {
        CheckRadioButton(dlg, kCentre, kSurface, id);
      } else if (id == kHelp) {
        helpFcn(helpDialog, 12);
      } else if (id == IDOK) {
        accept(dlg);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      }
      gBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoDimDlg(HINSTANCE inst, HWND owner) {
  plan* p = currentPlan();
  if (!p) return 0;
  // The former value is put back afterwards, so a call made while another is open does not lose
  // the outer one's plan.
  plan* keep = gPlan;
  gPlan = p;
  const int r = helpedDialog(inst, "DimSetup", owner, DIMDLGPROC, 12);
  gPlan = keep;
  return r == 1 ? 1 : 0;
}
