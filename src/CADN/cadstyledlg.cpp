/*
 * Runs the modal dialogs that edit a figure's line colour, line style and fill, and paints their
 * owner-drawn list samples. The two entry points put the figure into file-level pointers, run
 * LINESTYLEDLG and clear the pointers again, so only one such dialog can be active at a time. On
 * opening, the controls are loaded from the figure; nothing is written back until OK. The same
 * procedure serves the different templates by testing which controls exist.
 */
#include "CADN/cadstyledlg.h"

#include <cstdio>

#include "CADN/box.h"
#include "CADN/cadobject.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "geometry/windutil.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

namespace {

constexpr int kColours = 16;
constexpr int kPenStyles = 5;
constexpr int kHatches = 6;
constexpr BYTE kDefault = 255;
constexpr int kDefaultColour = 3;  // the colour that stands for the default in the lists

// Not null only while a dialog runs; without it the procedure answers nothing but measure and draw
// messages.
cadObjectC* styleFigure = nullptr;
box* fillFigure = nullptr;  // the figure whose fill the dialog edits, null when it has none
// Set while a command is handled, so that commands caused by changing the controls are declined
// instead of handled recursively.
bool busy = false;
int defaultFill = kDefaultColour;  // the colour a default fill shows as

bool lineLike(int16 c) { return c == cc::line || c == cc::arcc || c == cc::northPoint || c == cc::cirArc; }

// Labels count from 1 but entries from 0, so a list index is directly the stored value: entry 3
// reads "4".
void fillList(HWND dlg, int id, int count, int selection) {
  char text[8];
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "%d", i + 1);
    SendDlgItemMessage(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

// An empty selection comes back as a negative CB_ERR and counts as entry 0.
int selectionOf(HWND dlg, int id, int count) {
  const LRESULT r = SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0);
  return r >= 0 && r < count ? static_cast<int>(r) : 0;
}

void showPattern(HWND dlg) {
  const bool hatch = IsDlgButtonChecked(dlg, 121) != 0;
  ShowWindow(GetDlgItem(dlg, 120), hatch ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dlg, 124), hatch ? SW_SHOW : SW_HIDE);
}

void initFill(HWND dlg);

// A template without list 100 has only the fill part. A default or out-of-range line colour
// selects entry 3, a default or out-of-range style entry 0; confirmStyle maps those two entries
// back to 255.
void initStyle(HWND dlg) {
  if (!GetDlgItem(dlg, 100)) {
    initFill(dlg);
    return;
  }
  const BYTE c = styleFigure->lineColor;
  fillList(dlg, 100, kColours, c == kDefault || c >= kColours ? kDefaultColour : c);
  const BYTE st = styleFigure->lineStyle;
  fillList(dlg, 110, kPenStyles, st == kDefault || st >= kPenStyles ? 0 : st);
  initFill(dlg);
}

void initFill(HWND dlg) {
  if (!GetDlgItem(dlg, 101)) return;
  const BYTE fc = fillFigure ? fillFigure->fillColor : kDefault;
  fillList(dlg, 101, kColours, fc == kDefault || fc >= kColours ? defaultFill : fc);
  const BYTE pat = fillFigure ? fillFigure->fillPattern : kDefault;
  fillList(dlg, 120, kHatches, pat < kHatches ? pat : 0);
  // The lists are filled even for a figure without a fill, so the disabled controls still show
  // something.
  if (!fillFigure) {
    for (int id : {121, 122, 101, 120, 123, 124, 108}) EnableWindow(GetDlgItem(dlg, id), FALSE);
    return;
  }
  CheckDlgButton(dlg, 108, fc == kDefault ? 1 : 0);
  // Patterns 0 to 15 check 121, 16 to 254 check 122, and 255 checks neither. Only 0 to 5 have a
  // list entry; 6 to 15 show entry 0, which OK then stores.
  CheckDlgButton(dlg, 121, pat < 16 ? 1 : 0);
  CheckDlgButton(dlg, 122, pat != kDefault && pat >= 16 ? 1 : 0);
  showPattern(dlg);
}

// Reverses initStyle and initFill. Line colour entry 3 is stored as 255, but a fill colour of 3
// stays 3, because check box 108 alone marks the default fill. In the hatch dialog the line values
// land in a temporary box and are dropped with it.
void confirmStyle(HWND dlg) {
  const int c = selectionOf(dlg, 100, kColours);
  styleFigure->lineColor = static_cast<BYTE>(c == kDefaultColour ? kDefault : c);
  const int st = selectionOf(dlg, 110, kPenStyles);
  styleFigure->lineStyle = static_cast<BYTE>(st == 0 ? kDefault : st);
  if (!fillFigure) return;
  if (IsDlgButtonChecked(dlg, 121)) fillFigure->fillPattern = static_cast<BYTE>(selectionOf(dlg, 120, kHatches));
  else if (IsDlgButtonChecked(dlg, 122)) fillFigure->fillPattern = 16;
  else fillFigure->fillPattern = kDefault;
  fillFigure->fillColor =
      IsDlgButtonChecked(dlg, 108) ? kDefault : static_cast<BYTE>(selectionOf(dlg, 101, kColours));
}

BOOL LINESTYLEDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Measure and draw messages come before the busy test, since they can arrive before
  // WM_INITDIALOG or while a command is changing a list, and the samples still need their size and
  // picture.
  if (message == WM_MEASUREITEM) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (m && (m->CtlID == 100 || m->CtlID == 101)) showColorMeasure(m);
    else showLineMeasure(m);
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (d && (d->CtlID == 100 || d->CtlID == 101)) showColorItem(d);
    else showLineItem(d, d && d->CtlID == 120);
    return TRUE;
  }
  if (busy || !styleFigure) return FALSE;
  switch (message) {
    case WM_INITDIALOG: initStyle(dlg); return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      busy = true;
      // Choosing a fill colour by hand ends the default; checking 108 moves the list back to the
      // colour that the default shows as.
      if (id == 101 && HIWORD(lParam) == CBN_SELCHANGE) {
        CheckDlgButton(dlg, 108, 0);
      } else if (id == 108 && IsDlgButtonChecked(dlg, 108)) {
        SendDlgItemMessage(dlg, 101, CB_SETCURSEL, static_cast<WPARAM>(defaultFill), 0);
      } else if ((id == 121 || id == 122) && IsDlgButtonChecked(dlg, id)) {
        // 121 and 122 exclude each other, yet both may be cleared, which confirmStyle stores as
        // pattern 255.
        CheckDlgButton(dlg, id == 121 ? 122 : 121, 0);
        showPattern(dlg);
      } else if (id == 121 || id == 122) {
        showPattern(dlg);
      } else if (id == IDOK) {
        confirmStyle(dlg);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 66);
      }
      busy = false;
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

void showLineItem(const DRAWITEMSTRUCT* d, int hatch) {
  if (!d || !d->hDC) return;
  const RECT r = d->rcItem;
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(d->hDC, &r, white);
  DeleteObject(white);
  HPEN frame = CreatePen(PS_SOLID, 1, (d->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(128, 128, 128));
  HGDIOBJ oldPen = SelectObject(d->hDC, frame);
  // The item number serves directly as the hatch style, 0 to 5. An item without a number, sent as
  // the largest UINT, fails the unsigned comparison and gets an empty frame.
  HBRUSH fill = hatch && d->itemID < static_cast<UINT>(kHatches)
                    ? CreateHatchBrush(static_cast<int>(d->itemID), RGB(0, 0, 0))
                    : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  HGDIOBJ oldBrush = SelectObject(d->hDC, fill);
  Rectangle(d->hDC, r.left, r.top, r.right, r.bottom);
  SelectObject(d->hDC, oldBrush);
  if (hatch) DeleteObject(fill);
  SelectObject(d->hDC, oldPen);
  DeleteObject(frame);
  if (hatch) return;
  // Item numbers 0 to 4 equal the GDI pen styles from PS_SOLID to PS_DASHDOTDOT; others fall back
  // to solid.
  HPEN pen = CreatePen(static_cast<int>(d->itemID < static_cast<UINT>(kPenStyles) ? d->itemID : 0), 1, RGB(0, 0, 0));
  oldPen = SelectObject(d->hDC, pen);
  const int mid = (r.top + r.bottom) / 2;
  MoveToEx(d->hDC, r.left + 4, mid, nullptr);
  LineTo(d->hDC, r.right - 4, mid);
  SelectObject(d->hDC, oldPen);
  DeleteObject(pen);
}

void showLineMeasure(MEASUREITEMSTRUCT* m) {
  if (!m) return;
  m->itemWidth = 32;
  m->itemHeight = 8;
}

int DoLineStyleDlg(HWND owner, HWND window, cadObjectC* figure) {
  if (!figure) return 0;
  const int16 c = figure->which();
  styleFigure = figure;
  // A closed polyline of lines fills as a box does; an open one has nothing to fill.
  const bool closedChain = c == cc::polyLine && static_cast<polyLine*>(figure)->isClosed();
  // The cast is valid only as long as circle and polyLine derive from box, since the dialog reads
  // and writes the fill through that type.
  fillFigure = c == cc::box || c == cc::circle || closedChain ? static_cast<box*>(figure) : nullptr;
  const int r = helpedDialog(cG ? cG->hInstance : nullptr, lineLike(c) ? "LineStyle" : "CadStyle", owner, LINESTYLEDLG, 66);
  styleFigure = nullptr;
  fillFigure = nullptr;
  if (r == 1 && window) {
    // Starting from an empty rectangle means that a figure which sets no extent causes no repaint.
    RECT rc{0, 0, 0, 0};
    figure->setRect(rc);
    if (rc.right > rc.left && rc.bottom > rc.top) InvalidateRect(window, &rc, TRUE);
  }
  return r;
}

// Both references change only when the result is 1. A defaultColour of 16 or more is shown as
// entry 3, and defaultFill is reset afterwards because the figure dialog reads it too.
int DoHatchDlg(HWND owner, BYTE& pattern, BYTE& colour, BYTE defaultColour) {
  // A box that no drawing holds carries the fill through the style dialog.
  box temp;
  static_cast<pvector&>(temp) = pvector(location(0.0, 0.0), vector(angleX::unitX(2), angleX::unitY(2), 1.0, 2));
  temp.fillPattern = pattern;
  temp.fillColor = colour;
  styleFigure = &temp;
  fillFigure = &temp;
  defaultFill = defaultColour < kColours ? defaultColour : kDefaultColour;
  const int r = helpedDialog(cG ? cG->hInstance : nullptr, "HatchStyle", owner, LINESTYLEDLG, 66);
  styleFigure = nullptr;
  fillFigure = nullptr;
  defaultFill = kDefaultColour;
  if (r == 1) {
    pattern = temp.fillPattern;
    colour = temp.fillColor;
  }
  return r;
}
