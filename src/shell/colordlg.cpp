/*
 * Lets the user pick and edit a plan's colours in three dialogs that share one pane window class.
 * Each entry function sets file-level state and the paneDraw callback, runs its dialog, then puts
 * the callback back and clears its plan pointer. The pane paints through paneDraw and forwards
 * presses to its dialog, which turns the point into a grid cell. The picker edits the plan's
 * palette at once, while the other two dialogs collect colour numbers in work arrays that are
 * copied back after OK. Colours count from 0 inside and from 1 in the fields.
 */
#include "shell/colordlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/dlgfield.h"
#include "geometry/dlgpane.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "plan/planpalette.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/shelllink.h"
#include "shell/usererr.h"
#include "shell/windarray.h"
#include "view3d/viewscene.h"

// Set to 0 when the picker opens and read when it closes, where a nonzero count together with
// noPalette turns a cancel into result 1.
int16 paintCount3D = 0;
// Set to 1 at each opening of the picker when the screen device does not report RC_PALETTE,
// otherwise to 0.
int16 noPalette = 0;

namespace {

constexpr int kPane = 19, kHelp = 10;

// ---- the colour pane ----

// The dialog whose pane is painted, and how it draws it.
void (*paneDraw)(HWND pane) = nullptr;

LRESULT PANEPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint mark the pane as painted; without them Windows would keep sending
    // WM_PAINT. The drawing follows on a DC of its own, so it is not clipped to the update region
    // and the whole pane is drawn.
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    if (paneDraw) paneDraw(w);
    return 0;
  }
  if (msg == WM_LBUTTONDOWN) {
    // A press in the pane is a press in the dialog.
    forwardToDialog(w, msg, wp, lp);
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}

// Takes 2 pixels off for the border, then rounds down so that 5 columns and 8 rows get whole-pixel
// cells. A client area of 203 by 163 gives 200 by 160, hence cells of 40 by 20. Painting and
// hit-testing both use this size, so they must keep sharing it.
void paneSize(HWND pane, int& width, int& height) {
  RECT r;
  GetClientRect(pane, &r);
  width = std::max(0, static_cast<int>(r.right - r.left) - 2) / 5 * 5;
  height = std::max(0, static_cast<int>(r.bottom - r.top) - 2) / 8 * 8;
}

// The 40 colours in 5 columns, or the eight shades of one colour in 4 columns; the colour framed
// in black in the 40-colour grid.
void setColorPaint(HWND pane, plan& p, int color, bool all) {
  if (!pane) return;
  int width = 0, height = 0;
  paneSize(pane, width, height);
  if (width <= 0 || height <= 0) return;
  const int cells = all ? kPlanColors : 8, cols = all ? 5 : 4, rows = cells / cols;
  const int cw = width / cols, ch = height / rows;
  HDC dc = GetDC(pane);
  if (!dc) return;
  for (int i = 0; i < cells; ++i) {
    RECT c;
    c.left = (i % cols) * cw + 1;
    c.top = (i / cols) * ch + 1;
    c.right = c.left + cw;
    c.bottom = c.top + ch;
    // Stretches the last column over what the division left. A width of 205 in 4 columns gives
    // cells of 51, so the last one would end at 205 and is moved to 206, under the outline drawn
    // at the end.
    if (c.right > width - 6) c.right = width + 1;
    if (c.bottom > height - 6) c.bottom = height + 1;
    // A shaded colour owns eight consecutive palette entries: shade 5 of colour 3 is entry 29. A
    // colour from kShadedColors up has a single entry, so all eight cells look the same.
    int entry;
    if (all) entry = colorEntry(i);
    else entry = color < kShadedColors ? 8 * color + i : colorEntry(color);
    const COLORREF rgb = paletteColor(p, entry);
    HBRUSH brush = CreateSolidBrush(rgb);
    // The pen has the cell's own colour, so no lines show between cells.
    HPEN pen = CreatePen(PS_SOLID, 1, rgb);
    HGDIOBJ ob = SelectObject(dc, brush), op = SelectObject(dc, pen);
    Rectangle(dc, c.left, c.top, c.right, c.bottom);
    // A colour of -1 matches no cell and leaves the grid without a frame. The thick pen is drawn
    // inset to stay within the cell, with a null brush that keeps the colour visible, and it is
    // deselected before it is deleted.
    if (all && i == color) {
      HPEN frame = CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
      SelectObject(dc, frame);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, c.left + 2, c.top + 2, c.right - 1, c.bottom - 1);
      SelectObject(dc, pen);
      DeleteObject(frame);
    }
    // The old objects go back first, because a brush or pen must not be deleted while it is
    // selected into a DC.
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(brush);
    DeleteObject(pen);
  }
  HGDIOBJ ob = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ op = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, 1, 1, width + 1, height + 1);
  SelectObject(dc, ob);
  SelectObject(dc, op);
  ReleaseDC(pane, dc);
}

// The colour under a dialog point, in the 40-colour grid whatever the pane shows.
int pickColorRect(HWND dlg, LPARAM lp) {
  HWND pane = GetDlgItem(dlg, kPane);
  if (!pane) return -1;
  // The int16 casts keep the sign of the coordinates. The point is relative to the dialog, so it
  // goes through screen coordinates to reach the pane's own.
  POINT pt{static_cast<int16>(LOWORD(lp)), static_cast<int16>(HIWORD(lp))};
  ClientToScreen(dlg, &pt);
  ScreenToClient(pane, &pt);
  int width = 0, height = 0;
  paneSize(pane, width, height);
  return pickColorCell(width, height, pt.x, pt.y);
}

// Returns null when there is no plan to colour. The entry functions test for that before they open
// a dialog, and pickerOpen relies on it.
plan* ownerPlan() {
  if (!cPlan) return nullptr;
  if (cPlan->which() == cc::plan) return static_cast<plan*>(cPlan);
  // A 3D window's colours are those of the plan its scene shows.
  return currentScenePlan();
}

void showNumber(HWND dlg, int id, int value) { SetDlgItemInt(dlg, id, static_cast<UINT>(value), FALSE); }

// ---- the colour picker ----

int16 onlyColor = -1;
// Screen position shared by the picker and the item dialogs, written just before either opens.
int dialogPositionX = 0, dialogPositionY = 0;
// Set by pickerOpen and cleared when DoColorDlg returns; while it is null the picker paints
// nothing and ignores its scroll bars.
plan* colorPlan = nullptr;
HWND colorPane = nullptr;
int selColor = 0;
bool showAllColors = true;
// Bars 0 to 2 are red, green and blue, bar 3 holds what setShades returns and bar 4 the setting
// kept in localSeg. scrollBase holds the values from before the current thumb drag, from which bar
// 3 scales the channels.
int scrollVals[5] = {}, scrollBase[5] = {};
// True while COLORDLGPROC handles a message, so that messages caused by its own calls are dropped.
bool pickerBusy = false;

void drawPicker(HWND pane) {
  if (colorPlan) setColorPaint(pane, *colorPlan, selColor, showAllColors);
}

// A scroll bar control does not keep its thumb at a new position by itself, so the value is stored
// and the thumb set together.
void setScroll(HWND dlg, int k, int v) {
  scrollVals[k] = v;
  SetScrollPos(GetDlgItem(dlg, 101 + k), SB_CTL, v, TRUE);
}

// Loads all five bars from the selected colour's palette entry and makes them the new base for
// scaling.
void setColorScroll(HWND dlg) {
  plan& p = *colorPlan;
  const PALETTEENTRY e = paletteEntry(p, colorEntry(selColor));
  const int ch[3] = {e.peRed, e.peGreen, e.peBlue};
  for (int k = 0; k < 3; ++k) {
    setScroll(dlg, k, ch[k]);
    showNumber(dlg, 111 + k, ch[k]);
  }
  setScroll(dlg, 3, setShades(p, selColor));
  // Undoes the v * v / 2048 stored by pickerScroll: position 128 is stored as 8, and sqrt(8 *
  // 2048) gives 128 again. Colours without shades show 0.
  setScroll(dlg, 4, selColor < kShadedColors ? static_cast<int>(std::sqrt(localSeg[selColor] * 2048.0)) : 0);
  std::copy(std::begin(scrollVals), std::end(scrollVals), std::begin(scrollBase));
}

void showColorNumber(HWND dlg) {
  char text[32];
  std::snprintf(text, sizeof text, "Color No.:  %d", selColor + 1);
  SetDlgItemText(dlg, 12, text);
}

// UpdateWindow makes the pane paint at once instead of when the message queue is empty. The paint
// goes to PANEPROC, so pickerBusy does not hold it back.
void redrawPicker() {
  if (colorPane) InvalidateRect(colorPane, nullptr, TRUE);
  if (colorPane) UpdateWindow(colorPane);
}

void pushAll(plan& p) {
  for (int c = 0; c < kPlanColors; ++c) pushColorEntries(p, c);
}

void pickerScroll(HWND dlg, WPARAM code, LPARAM lp) {
  // The message carries the bar's window in the high word of lp and the thumb position in the low
  // word.
  HWND bar = plat::windowFromWord(HIWORD(lp));
  int k = -1;
  for (int i = 0; i < 5; ++i)
    if (GetDlgItem(dlg, 101 + i) == bar) k = i;
  if (k < 0) return;
  int v = scrollVals[k];
  switch (code) {
    case SB_LINEUP: v -= 1; break;
    case SB_LINEDOWN: v += 1; break;
    case SB_PAGEUP: v -= 10; break;
    case SB_PAGEDOWN: v += 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = static_cast<int16>(LOWORD(lp)); break;
    default: return;
  }
  // Keeps the value within the bars' range, which is also what a palette byte can hold.
  v = std::clamp(v, 0, 255);
  setScroll(dlg, k, v);
  plan& p = *colorPlan;
  const int entry = colorEntry(selColor);
  PALETTEENTRY e = paletteEntry(p, entry);
  if (k < 3) {
    showNumber(dlg, 111 + k, v);
    (k == 0 ? e.peRed : k == 1 ? e.peGreen : e.peBlue) = static_cast<BYTE>(v);
    setPaletteEntry(p, entry, e);
    // Changing one channel changes the result of setShades, so bar 3 has to follow.
    setScroll(dlg, 3, setShades(p, selColor));
  } else if (k == 3) {
    // Scales the three channels by v / base, working from the values before the drag so that
    // rounding does not build up with each tracking message. With base 200 and a channel of 100, v
    // = 100 gives 50 and v = 255 gives 127. A base of 0 has no proportions to keep, so all three
    // channels take v and the colour becomes a grey.
    const long base = scrollBase[3];
    for (int c = 0; c < 3; ++c) {
      const long b = scrollBase[c];
      const int n = base == 0 ? v : static_cast<int>(std::min<long>(255, b * v / base));
      (c == 0 ? e.peRed : c == 1 ? e.peGreen : e.peBlue) = static_cast<BYTE>(n);
      setScroll(dlg, c, n);
      showNumber(dlg, 111 + c, n);
    }
    setPaletteEntry(p, entry, e);
    setShades(p, selColor);
  } else if (selColor < kShadedColors) {
    // Stores the position squared and scaled down, so the largest value, 255, becomes 31 and fits
    // the byte.
    localSeg[selColor] = static_cast<BYTE>(v * v / 2048);
    setShades(p, selColor);
  }
  // The base stays fixed during a drag and is renewed by any other handled scroll code, including
  // the thumb's release.
  if (code != SB_THUMBTRACK) std::copy(std::begin(scrollVals), std::end(scrollVals), std::begin(scrollBase));
  pushColorEntries(p, selColor);
  redrawPicker();
}

void pickerOpen(HWND dlg) {
  colorPlan = ownerPlan();
  SetFocus(GetDlgItem(dlg, IDOK));
  for (int i = 0; i < 5; ++i) SetScrollRange(GetDlgItem(dlg, 101 + i), SB_CTL, 0, 255, FALSE);
  colorPane = GetDlgItem(dlg, kPane);
  // A negative onlyColor opens the full grid and leaves the dialog where it is. Otherwise the
  // picker is tied to that one colour, starts on its shades and moves to the given position.
  if (onlyColor < 0) {
    selColor = 0;
    showAllColors = true;
  } else {
    selColor = std::min<int>(onlyColor, kPlanColors - 1);
    showAllColors = false;
    SetWindowPos(dlg, nullptr, dialogPositionX, dialogPositionY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  // Must come before setColorScroll, which reads the plan's palette entries.
  setupColors(*colorPlan);
  setColorScroll(dlg);
  HDC sdc = GetDC(nullptr);
  noPalette = (GetDeviceCaps(sdc, RASTERCAPS) & RC_PALETTE) ? 0 : 1;
  ReleaseDC(nullptr, sdc);
  paintCount3D = 0;
  ShowWindow(GetDlgItem(dlg, 14), SW_HIDE);
  // The button names the view it switches to, not the one on show.
  SetDlgItemText(dlg, 11, showAllColors ? "Shades" : "Colors");
  showColorNumber(dlg);
}

}  // namespace

int pickColorCell(int width, int height, int x, int y) {
  // The size test also prevents a division by zero, since a width below 5 or a height below 8
  // would give cells of size 0.
  if (width < 5 || height < 8 || x < 0 || y < 0) return -1;
  const int col = x / (width / 5), row = y / (height / 8);
  // The column needs its own test: column 5 of row 0 would otherwise count as cell 5, the first of
  // the next row. At 200 by 160, the point (85, 45) is column 2, row 2, cell 12.
  if (col >= 5 || 5 * row + col >= kPlanColors) return -1;
  return 5 * row + col;
}

BOOL COLORDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Calls made below, such as SetFocus and SetDlgItemText, send messages back to this procedure
  // while it runs; those are left unhandled.
  if (pickerBusy) return FALSE;
  pickerBusy = true;
  BOOL r = TRUE;
  switch (message) {
    case WM_INITDIALOG:
      pickerOpen(dlg);
      // FALSE tells Windows to leave the focus where pickerOpen put it.
      r = FALSE;
      break;
    case WM_LBUTTONDOWN: {
      const int c = pickColorRect(dlg, lParam);
      if (c < 0) break;
      // Another colour can be chosen only in the full grid and when the picker was not opened for
      // one colour; the message shown otherwise depends on the view.
      if (showAllColors && onlyColor < 0) {
        selColor = c;
        showColorNumber(dlg);
        setColorScroll(dlg);
        redrawPicker();
      } else {
        userErr2(showAllColors ? 31013 : 31012);
      }
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (colorPlan) pickerScroll(dlg, wParam, lParam);
      break;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam), code = HIWORD(lParam);
      plan& p = *colorPlan;
      if (id == IDOK) {
        // The palette already holds the edits made with the bars; OK calls setBackColors and
        // counts the change.
        setBackColors(p);
        ++p.changeCount;
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL || id == 124) {
        // The bars have changed the palette directly, so leaving it alone would not cancel
        // anything: initColors runs and the entries of all colours are pushed again. Button 124
        // does the same but keeps the dialog open and reloads the bars.
        initColors(p);
        pushAll(p);
        redrawPicker();
        if (id == IDCANCEL) EndDialog(dlg, 0);
        else setColorScroll(dlg);
      } else if (id == kHelp) {
        helpFcn(helpDialog, 25);
      } else if (id == 11) {
        showAllColors = !showAllColors;
        redrawPicker();
        SetDlgItemText(dlg, 11, showAllColors ? "Shades" : "Colors");
      } else if ((id == 12 || (id >= 111 && id <= 113)) && code == EN_SETFOCUS) {
        // The number fields are for display, so the focus goes straight back to OK.
        SetFocus(GetDlgItem(dlg, IDOK));
      }
      break;
    }
    default:
      r = FALSE;
  }
  // Each case must end here: a return inside the switch would leave the flag set and the dialog
  // deaf to later messages.
  pickerBusy = false;
  return r;
}

void getPlanPal(HWND w) {
  plan* p = ownerPlan();
  // The palette is made once per plan and kept in it; later calls return here.
  if (!p || p->hPalette) return;
  setupColors(*p);
  std::vector<PALETTEENTRY> entries(kPaletteEntries);
  for (int i = 0; i < kPaletteEntries; ++i) entries[static_cast<std::size_t>(i)] = paletteEntry(*p, i);
  LOGPALETTE lp;
  lp.palVersion = 0x300;
  lp.palNumEntries = kPaletteEntries;
  lp.palPalEntry = entries.data();
  p->hPalette = CreatePalette(&lp);
  if (!p->hPalette || !w) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  // Selecting and realizing maps the new palette's colours to the screen. The previous palette is
  // then selected back, so the DC is not released with the plan's palette in it.
  HPALETTE old = SelectPalette(dc, p->hPalette, FALSE);
  RealizePalette(dc);
  if (old) SelectPalette(dc, old, TRUE);
  ReleaseDC(w, dc);
}

int16 DoColorDlg(HINSTANCE instance, HWND owner, int16& color, int x, int y) {
  if (!ownerPlan()) return 0;
  registerPaneClass("ColorPane", PANEPROC);
  onlyColor = color;
  dialogPositionX = x;
  dialogPositionY = y;
  gReserved = 1;
  getPlanPal(owner);
  // The picker can be opened from the plan colours dialog, whose pane needs its own drawing
  // function again afterwards.
  void (*keepDraw)(HWND) = paneDraw;
  paneDraw = drawPicker;
  int r = helpedDialog(instance, "ColorSetup", owner, COLORDLGPROC, 25);
  paneDraw = keepDraw;
  colorPlan = nullptr;
  colorPane = nullptr;
  if (r != 1) r = (paintCount3D && noPalette) ? 1 : 0;
  return static_cast<int16>(r);
}

// ---- the plan default colours ----

namespace {

// Working copy of the plan's category colours, written back on OK, so a cancel has nothing to
// restore.
BYTE planColorWork[kColorCategories] = {};
// The category whose field has the focus and the colour framed in the grid, both -1 for none.
int planColorCat = -1, planColorSel = -1;
bool planBusy = false;
plan* planColorsOf = nullptr;

// Category k has field 100 + k. Categories 7 and 8 have no field, and their bytes pass through the
// working copy unchanged.
bool isCategory(int id) { return id >= 100 && id < 100 + kColorCategories && id != 107 && id != 108; }

void drawPlanColors(HWND pane) {
  if (planColorsOf) setColorPaint(pane, *planColorsOf, planColorSel, true);
}

void redraw(HWND dlg) {
  HWND pane = GetDlgItem(dlg, kPane);
  InvalidateRect(pane, nullptr, TRUE);
  UpdateWindow(pane);
}

// Reads a category field: a number 1 to 40 becomes its colour; a field left holding anything
// else is reported and set to the nearest of 1 and 40.
void categoryField(HWND dlg, int k, int code) {
  BOOL ok = FALSE;
  const int v = static_cast<int16>(GetDlgItemInt(dlg, 100 + k, &ok, TRUE));
  if (ok && v >= 1 && v <= kPlanColors) {
    if (v - 1 != planColorSel) {
      planColorWork[k] = static_cast<BYTE>(v - 1);
      planColorSel = v - 1;
      redraw(dlg);
    }
    return;
  }
  // While the user types, an empty or unfinished number is let be; it is corrected when the field
  // loses the focus. 57 becomes 40, and 0 or an empty field becomes 1.
  if (code != EN_KILLFOCUS) return;
  userErr2(31010);
  const int c = ok && v > kPlanColors ? kPlanColors : 1;
  planColorWork[k] = static_cast<BYTE>(c - 1);
  planColorSel = c - 1;
  showNumber(dlg, 100 + k, c);
  redraw(dlg);
}

}  // namespace

BOOL PLANCOLORSDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // The flag also keeps the EN_CHANGE caused by showNumber from being read as typing.
  if (planBusy || !planColorsOf) return FALSE;
  planBusy = true;
  BOOL r = TRUE;
  switch (message) {
    case WM_INITDIALOG:
      planColorCat = planColorSel = -1;
      std::memcpy(planColorWork, planColorsOf->itemColors, sizeof planColorWork);
      for (int k = 0; k < kColorCategories; ++k)
        if (isCategory(100 + k)) showNumber(dlg, 100 + k, std::min<int>(planColorWork[k], kPlanColors - 1) + 1);
      SetFocus(GetDlgItem(dlg, IDOK));
      r = FALSE;
      break;
    case WM_LBUTTONDOWN: {
      planColorSel = pickColorRect(dlg, lParam);
      if (planColorSel < 0) break;
      if (planColorCat < 0) {
        userErr2(31014);
        break;
      }
      redraw(dlg);
      showNumber(dlg, 100 + planColorCat, planColorSel + 1);
      planColorWork[planColorCat] = static_cast<BYTE>(planColorSel);
      break;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam), code = HIWORD(lParam);
      if (isCategory(id)) {
        // Remembers which category a press in the grid or button 147 applies to. Buttons report
        // focus with a different code from edit fields, so pressing 147 does not clear it below.
        if (code == EN_SETFOCUS) planColorCat = id - 100;
        if (code == EN_CHANGE || code == EN_KILLFOCUS || code == EN_SETFOCUS) categoryField(dlg, id - 100, code);
        break;
      }
      if (code == EN_SETFOCUS) planColorCat = -1;
      if (id == 147) {
        if (planColorCat < 0) {
          userErr(31011);
          break;
        }
        EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
        EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
        RECT pr, dr;
        GetWindowRect(GetDlgItem(dlg, kPane), &pr);
        GetWindowRect(dlg, &dr);
        int16 c = static_cast<int16>(std::max(planColorSel, 0));
        void (*keepDraw)(HWND) = paneDraw;
        // The flag is released while the picker runs its own message loop; otherwise this dialog
        // would ignore all messages that reach it meanwhile.
        planBusy = false;
        const int16 changed = DoColorDlg(cG ? cG->hInstance : nullptr, dlg, c, pr.left, dr.top);
        planBusy = true;
        paneDraw = keepDraw;
        // Palette changes confirmed in the picker are already in the plan and this dialog's cancel
        // does not take them back, so the button now says "Close".
        if (changed) SetDlgItemText(dlg, IDCANCEL, "Close");
        EnableWindow(GetDlgItem(dlg, IDOK), TRUE);
        EnableWindow(GetDlgItem(dlg, IDCANCEL), TRUE);
        redraw(dlg);
        const int cat = planColorCat;
        SetFocus(GetDlgItem(dlg, 100 + cat));
        planColorCat = cat;
      } else if (id == IDOK) {
        // Only here do the chosen colours reach the plan; the change is counted and the plan
        // regenerated before the dialog ends.
        std::memcpy(planColorsOf->itemColors, planColorWork, sizeof planColorWork);
        ++planColorsOf->changeCount;
        planColorsOf->regenAll(512);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == kHelp) {
        helpFcn(helpDialog, 8);
      }
      break;
    }
    default:
      r = FALSE;
  }
  planBusy = false;
  return r;
}

int16 DoPlanColorDlg(HINSTANCE instance, HWND owner) {
  plan* p = ownerPlan();
  if (!p) return 0;
  registerPaneClass("ColorPane", PANEPROC);
  getPlanPal(owner);
  planColorsOf = p;
  void (*keepDraw)(HWND) = paneDraw;
  paneDraw = drawPlanColors;
  currentDialog = 8;
  const int r = DialogBox(instance, "PlanColors", owner, PLANCOLORSDLGPROC);
  currentDialog = 0;
  paneDraw = keepDraw;
  planColorsOf = nullptr;
  // Any result but 1 counts as cancelled, including the -1 DialogBox gives when it cannot create
  // the dialog.
  return static_cast<int16>(r == 1 ? 1 : 0);
}

// ---- the item colours ----

namespace {

constexpr int kFirstField = 20, kMaxFields = 7;
int dialogWhich = 0;
// Colours from 0, one per field. In itemColorVals, 255 means the item follows its category's
// colour, which itemColorDefs holds; kind 30 does not use that mark.
int itemColorVals[kMaxFields] = {}, itemColorDefs[kMaxFields] = {};
int itemFields = 0, itemField = 0, itemSel = -1;
bool itemAll = true, itemBusy = false;
plan* itemPlan = nullptr;

void drawItem(HWND pane) {
  if (itemPlan) setColorPaint(pane, *itemPlan, itemSel, itemAll);
}

// The plan room defaults are colours themselves: they have no default to fall back on.
bool withDefault() { return dialogWhich != 30; }

void itemFieldRead(HWND dlg, int k, int code) {
  // The frame starts on the default colour and moves below if the field holds a colour of its own,
  // so a value of 255 leaves it on the default.
  itemSel = itemColorDefs[k];
  if (code != EN_CHANGE && code != EN_KILLFOCUS) return;
  const int marker = withDefault() ? 255 : -1;
  int v = itemColorVals[k];
  defaultHandler(dlg, kFirstField + k, v, itemColorDefs[k], code, marker, -1, 1, kPlanColors);
  // Kind 30 uses -1 as its marker, and a negative value falls back to the category colour because
  // there is no default to store.
  if (!withDefault() && v < 0) v = itemColorDefs[k];
  itemColorVals[k] = v;
  if (v != 255 && v >= 0 && v < kPlanColors) itemSel = v;
  redraw(dlg);
}

}  // namespace

BOOL ITEMCOLORSDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (itemBusy || !itemPlan) return FALSE;
  itemBusy = true;
  BOOL r = TRUE;
  switch (message) {
    case WM_INITDIALOG:
      for (int k = 0; k < itemFields; ++k) {
        const bool def = itemColorVals[k] == 255;
        setDlgItem1(dlg, kFirstField + k, (def ? itemColorDefs[k] : itemColorVals[k]) + 1, def ? 1 : 0);
      }
      itemField = 0;
      itemSel = itemColorVals[0] == 255 ? itemColorDefs[0] : itemColorVals[0];
      itemAll = true;
      setupColors(*itemPlan);
      if (dialogWhich == 30) SetWindowText(dlg, "Plan Colors");
      SetFocus(GetDlgItem(dlg, kFirstField));
      SetWindowPos(dlg, nullptr, dialogPositionX, dialogPositionY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      r = FALSE;
      break;
    case WM_LBUTTONDOWN: {
      itemSel = pickColorRect(dlg, lParam);
      if (itemSel >= 0) {
        itemAll = true;
        redraw(dlg);
        showNumber(dlg, kFirstField + itemField, itemSel + 1);
        // Stored directly, since itemBusy drops the change notice that showNumber causes.
        itemColorVals[itemField] = itemSel;
      }
      SetFocus(GetDlgItem(dlg, kFirstField + itemField));
      break;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam), code = HIWORD(lParam);
      if (id >= kFirstField && id < kFirstField + itemFields) {
        itemField = id - kFirstField;
        itemFieldRead(dlg, itemField, code);
      } else if (id == 11 || id == 12) {
        // Button 11 shows the full grid and button 12 the shades of the framed colour; the focus
        // then returns to the field in use.
        itemAll = id == 11;
        redraw(dlg);
        SetFocus(GetDlgItem(dlg, kFirstField + itemField));
      } else if (id == IDOK) {
        // Enter ends the dialog without moving the focus: the field being edited is read here.
        itemFieldRead(dlg, itemField, EN_KILLFOCUS);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == kHelp) {
        helpFcn(helpDialog, 46);
      }
      break;
    }
    default:
      r = FALSE;
  }
  itemBusy = false;
  return r;
}

int showColorDlg(HWND itemDlg, int kind, const char* templateName, BYTE* values, int count, const BYTE* categories) {
  plan* p = ownerPlan();
  static constexpr BYTE kWindow[] = {4, 3}, kDoor[] = {5, 3}, kWallFire[] = {18}, kFreeFire[] = {10},
                        kStair[] = {21, 21, 20, 0, 19, 19, 20}, kRoom[] = {0, 1, 2, 3}, kCabinet[] = {9, 10, 11};
  // The categories give, for each field, the index in itemColors of its default. Without them the
  // kind selects a table and its length, and a positive count can shorten it: kind 44 with count 5
  // uses the first 5 of 7 fields.
  const BYTE* cats = categories;
  int n = count;
  if (!cats) {
    switch (kind) {
      case 9: cats = kDoor; n = 2; break;
      case 10: cats = kWindow; n = 2; break;
      case 13: cats = kWallFire; n = 1; break;
      case 15: cats = kCabinet; n = 3; break;
      case 17: cats = kFreeFire; n = 1; break;
      case 44: cats = kStair; n = 7; break;
      case 23:
      case 30: cats = kRoom; n = 4; break;
      default: return 0;
    }
  }
  if (!p || !templateName || n <= 0 || n > kMaxFields || (kind != 30 && !values)) return 0;
  n = std::min(n, count > 0 ? count : n);
  // Kind 30 edits the plan's own colours and needs no values array. Its table lists categories 0
  // to 3 in order, so target[k] is the colour of category k.
  BYTE* target = kind == 30 ? p->itemColors : values;
  dialogWhich = kind;
  itemFields = n;
  itemPlan = p;
  for (int k = 0; k < n; ++k) {
    itemColorDefs[k] = std::min<int>(p->itemColors[cats[k]], kPlanColors - 1);
    const int v = target[k];
    // Keeps 255 as the default mark except for kind 30, and brings other values down to the last
    // colour, so a stored 60 opens as 39.
    itemColorVals[k] = v == 255 && kind != 30 ? 255 : std::min(v, kPlanColors - 1);
  }
  // The item's dialog cannot be confirmed or cancelled while the colour dialog is open on top of
  // it.
  EnableWindow(GetDlgItem(itemDlg, IDOK), FALSE);
  EnableWindow(GetDlgItem(itemDlg, IDCANCEL), FALSE);
  RECT r;
  GetWindowRect(itemDlg, &r);
  dialogPositionX = r.left;
  dialogPositionY = r.top;
  registerPaneClass("ColorPane", PANEPROC);
  void (*keepDraw)(HWND) = paneDraw;
  paneDraw = drawItem;
  const int res = helpedDialog(cG ? cG->hInstance : nullptr, templateName, itemDlg, ITEMCOLORSDLG, 46);
  paneDraw = keepDraw;
  itemPlan = nullptr;
  EnableWindow(GetDlgItem(itemDlg, IDOK), TRUE);
  EnableWindow(GetDlgItem(itemDlg, IDCANCEL), TRUE);
  if (res != 1) return 0;
  // Reached only after OK, so a cancel leaves the target as it was. For kinds other than 30 the
  // caller's array is changed and no plan change is counted here.
  for (int k = 0; k < n; ++k) target[k] = static_cast<BYTE>(itemColorVals[k]);
  if (kind == 30) ++p->changeCount;
  return 1;
}

void colorCommand(HWND w, int command) {
  if (!ownerPlan()) {
    userErr(25002, nullptr);
    return;
  }
  HWND owner = cG ? cG->hwndFrame : w;
  if (command == cmd::colorDialog) {
    // -1 opens the picker on the full grid, where the position passed with it is not applied.
    int16 c = -1;
    DoColorDlg(cG ? cG->hInstance : nullptr, owner, c, 10, 10);
  } else {
    DoPlanColorDlg(cG ? cG->hInstance : nullptr, owner);
  }
}
