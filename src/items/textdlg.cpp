// "TextEntry", the text dialog, and "CalloutEntry" / "CalloutEdit", the callout dialog.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "geometry/geometry.h"
#include "geometry/lengthtext.h"
#include "geometry/windutil.h"
#include "items/edittext.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

constexpr int kSize = 101, kText = 102, kDefault = 105, kArrow = 106, kHelp = 10;
// The four shape boxes run from kCircle to kHexagon without a gap, 112 to 115; checkShape and the
// shape codes count on that range.
constexpr int kBottom = 103, kDelete = 104, kSection = 111, kCircle = 112, kHexagon = 115;

// Shared by both dialogs while one runs.
std::string* textDlg = nullptr;
// Points straight at the caller's buffer, of which 16 bytes are read and written. It is set only
// while DoCalloutDlg runs, and the dialog procedure ignores messages while it is null.
char* calloutText = nullptr;
float txchsizeDlg = 0;
// Negative on entry means that no arrow can be chosen: the box is disabled and the value becomes
// 0.
int16 arrowButton = 0;
// The circle is 0 and the next three boxes are 11, 12 and 13. The section mark adds 1, so a circle
// with it is 1 and a hexagon with it is 14.
int atypeTrans = 0;

float workSize = 0;
// Set while a command is handled, so that messages sent back by the handler's own calls are
// refused. Each way out has to clear it, because it outlives the dialog and would block the next
// one.
bool textBusy = false, calloutBusy = false;

void showSize(HWND dlg, double v) {
  char buf[40];
  cscf(v, buf);
  SetDlgItemText(dlg, kSize, buf);
}

// Texts of the print layout are measured on the page.
bool inPrintLayout() { return wA && wAp && printWindNo >= 0 && wAp == wA + printWindNo; }

// The typed height, clamped and shown again when clamping changed it: 2 to 120 inches, or with
// page sizes 0.05 to 4.
float readSize(HWND dlg, float old, bool pageSizes) {
  char buf[32];
  GetDlgItemText(dlg, kSize, buf, sizeof buf);
  double v = icnf(buf);
  if (!std::isfinite(v)) v = old;
  const double c = pageSizes ? std::clamp(v, 0.05, 4.0) : std::clamp(v, 2.0, 120.0);
  if (c != v) showSize(dlg, c);
  return static_cast<float>(c);
}

// Line ends as the items keep them: CR LF.
std::string withCrLf(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only a bare LF gets a CR, so text that already has CR LF passes unchanged.
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    out += s[i];
  }
  return out;
}

BOOL TEXTSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (textBusy || !textDlg) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      workSize = txchsizeDlg;
      showSize(dlg, workSize);
      if (!textDlg->empty()) SetDlgItemText(dlg, kText, textDlg->c_str());
      if (arrowButton < 0) {
        arrowButton = 0;
        EnableWindow(GetDlgItem(dlg, kArrow), FALSE);
      } else if (arrowButton > 0) {
        CheckDlgButton(dlg, kArrow, 1);
      }
      SetFocus(GetDlgItem(dlg, kText));
      // FALSE keeps the focus just set; TRUE would let the dialog manager choose the control.
      return FALSE;
    case WM_COMMAND: {
      // The id is the whole of wParam and the notification code the high word of lParam, the
      // 16-bit Windows packing of WM_COMMAND.
      const int id = static_cast<int>(wParam);
      if (id == kSize && HIWORD(lParam) == EN_KILLFOCUS) {
        workSize = readSize(dlg, workSize, inPrintLayout());
        return TRUE;
      }
      textBusy = true;
      if (id == IDOK) {
        // A height still being typed is read and clamped first.
        workSize = readSize(dlg, workSize, inPrintLayout());
        txchsizeDlg = workSize;
        if (IsDlgButtonChecked(dlg, kDefault))
          if (plan* p = currentPlan()) p->textSize = workSize;
        std::string s(32768, '\0');
        const int n = GetDlgItemText(dlg, kText, s.data(), static_cast<int>(s.size()));
        s.resize(static_cast<std::size_t>(std::max(n, 0)));
        *textDlg = withCrLf(s);
        arrowButton = IsDlgButtonChecked(dlg, kArrow) ? 1 : 0;
        textBusy = false;
        EndDialog(dlg, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        textBusy = false;
        EndDialog(dlg, 0);
        return TRUE;
      }
      if (id == kHelp) helpFcn(helpDialog, 14);
      textBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void checkShape(HWND dlg, int box) {
  for (int b = kCircle; b <= kHexagon; ++b) CheckDlgButton(dlg, b, b == box ? 1 : 0);
}

BOOL CALLOUTSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (calloutBusy || !calloutText) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      workSize = txchsizeDlg;
      showSize(dlg, workSize);
      if (calloutText[0]) SetDlgItemText(dlg, kText, calloutText);
      // The rows arrive as two zero-terminated strings in one field, so the bottom row starts just
      // past the first terminator: at byte 3 after a top row "A1". The test against 16 keeps a
      // full top row from leading beyond the field.
      const std::size_t top = std::strlen(calloutText);
      if (top + 1 < 16 && calloutText[top + 1]) SetDlgItemText(dlg, kBottom, calloutText + top + 1);
      int t = atypeTrans;
      // Takes the section mark off again: 1 becomes 0, the circle, and 14 becomes 13, which plus
      // 102 is box 115.
      if (t == 1 || t == 14) {
        CheckDlgButton(dlg, kSection, 1);
        --t;
      }
      checkShape(dlg, t <= 10 ? kCircle : t + 102);
      SetFocus(GetDlgItem(dlg, kText));
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      calloutBusy = true;
      if (id == kSection) {
        // The mark goes only with circle or hexagon. Added to code 11 it would give 12, which
        // already stands for the next shape.
        if (IsDlgButtonChecked(dlg, kSection) && !IsDlgButtonChecked(dlg, kCircle) && !IsDlgButtonChecked(dlg, kHexagon))
          checkShape(dlg, kCircle);
      } else if (id >= kCircle && id <= kHexagon) {
        checkShape(dlg, id);
        if (id == kCircle + 1 || id == kCircle + 2) CheckDlgButton(dlg, kSection, 0);
      } else if (id == IDOK) {
        txchsizeDlg = readSize(dlg, workSize, false);
        if (IsDlgButtonChecked(dlg, kDefault))
          if (plan* p = currentPlan()) p->textSize = txchsizeDlg;
        char top[16] = {}, bottom[16] = {};
        GetDlgItemText(dlg, kText, top, sizeof top);
        // With ten characters at most on top and the '/', four are left for the bottom row before
        // the final zero.
        top[10] = 0;
        GetDlgItemText(dlg, kBottom, bottom, sizeof bottom);
        // The top row, a '/' and as much of the bottom row as the 16-byte field holds.
        std::string s = top;
        s += '/';
        s.append(bottom, std::min(std::strlen(bottom), 15 - s.size()));
        if (!bottom[0]) s = top;
        std::memset(calloutText, 0, 16);
        std::memcpy(calloutText, s.data(), std::min<std::size_t>(s.size(), 15));
        int shape = 10;
        for (int b = kCircle; b <= kHexagon; ++b)
          if (IsDlgButtonChecked(dlg, b)) shape = 10 + (b - kCircle);
        if (shape == 10) shape = 0;
        if (IsDlgButtonChecked(dlg, kSection)) shape += 1;
        atypeTrans = shape;
        calloutBusy = false;
        EndDialog(dlg, 1);
        return TRUE;
      } else if (id == IDCANCEL) {
        // OK stores the rows joined by '/', so cancelling also joins them again before the caller
        // gets its buffer back.
        const std::size_t top = std::strlen(calloutText);
        if (top + 1 < 16 && calloutText[top + 1]) calloutText[top] = '/';
        calloutBusy = false;
        EndDialog(dlg, 0);
        return TRUE;
      } else if (id == kDelete) {
        // Ends with 1 like OK, so the caller recognises a deletion by the empty text.
        std::memset(calloutText, 0, 16);
        calloutBusy = false;
        EndDialog(dlg, 1);
        return TRUE;
      } else if (id == kHelp) {
        helpFcn(helpDialog, 15);
      }
      calloutBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int DoTextDlg(HINSTANCE inst, HWND owner, float& size, std::string& text, int& arrow) {
  // The dialog changes this copy, so a cancelled run leaves the caller's text as it was.
  std::string work = text;
  textDlg = &work;
  txchsizeDlg = size;
  arrowButton = static_cast<int16>(arrow);
  const int r = helpedDialog(inst, "TextEntry", owner, TEXTSETUPDLG, 14);
  textDlg = nullptr;
  if (r != 1) return 0;
  size = txchsizeDlg;
  text = work;
  arrow = arrowButton;
  return 1;
}

int DoCalloutDlg(HINSTANCE inst, HWND owner, float& size, char* text, int& kind) {
  calloutText = text;
  txchsizeDlg = size;
  arrowButton = 0;
  atypeTrans = kind < 0 ? 0 : kind;
  // A kind of -1 picks the entry template; any other negative kind also starts as a plain circle,
  // but in the edit template.
  const int r = helpedDialog(inst, kind == -1 ? "CalloutEntry" : "CalloutEdit", owner, CALLOUTSETUPDLG, 15);
  calloutText = nullptr;
  if (r != 1) return 0;
  size = txchsizeDlg;
  kind = atypeTrans;
  return 1;
}
