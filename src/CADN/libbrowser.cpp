/*
 * Runs the modal dialog in which the user steps down through a library's levels and picks an item.
 * accessLib resets libState, shows the dialog and passes the chosen item to its caller, who then
 * owns it. The picture area forwards its clicks to the dialog, where a category opens the next
 * level of openLib and an item becomes the selection; OK, View or a double click then turns the
 * selection into libState.result. Listing or drawing a level leaves its cell count, width and
 * place-holder marks in libState, and hit testing depends on them.
 */
#include "CADN/libbrowser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "geometry/devtrans.h"
#include "geometry/dlgpane.h"
#include "geometry/drawprim.h"
#include "geometry/filebounds.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/windutil.h"
#include "platform/bytes.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

// One global state serves the dialog, its picture area and the readGroup drawing methods, so only
// one browser can be open at a time.
libBrowserState libState;
void (*previewFixtHook)(HWND dlg, fixtHeader* item) = nullptr;

namespace {

constexpr int kArea = 19, kFiles = 111, kBack = 102, kView = 112, kHelp = 10;
// The library list's notification that it drops down.
constexpr WORD kDropDown = 7;

using plat::i16At;
using plat::f64At;

HWND areaOf(HWND dlg) { return GetDlgItem(dlg, kArea); }
// Cells are never wider than a quarter of the area, even on a level with one item. libDisp applies
// the same minimum of 4, and the two must agree for outlines to fall on their cells.
int columns() { return std::max(libState.cells, 4); }
void enable(HWND dlg, int id, bool on) { EnableWindow(GetDlgItem(dlg, id), on ? TRUE : FALSE); }

bool sameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // tolower is defined only for unsigned char values and EOF, so a negative char has to be cast
  // first.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The base names of the library files of a kind in the program directory. A name longer than
// the 8 characters a library name may have is not offered: it could not be kept as the kind's name.
std::vector<std::string> libraryFiles(int kind) {
  std::vector<std::string> names;
  std::string dir = cG ? cG->progDir : std::string();
  std::error_code ec;
  const std::filesystem::path where = dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir);
  const std::string suffix = libSuffix[kind];
  // With the error code, a directory that cannot be read gives a short or empty list instead of an
  // exception.
  for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string f = it->path().filename().string();
    if (f.size() <= suffix.size() || !sameNoCase(f.substr(f.size() - suffix.size()), suffix)) continue;
    const std::string base = f.substr(0, f.find('.'));
    if (base.empty() || base.size() > 8) continue;
    if (std::find_if(names.begin(), names.end(), [&](const std::string& n) { return sameNoCase(n, base); }) == names.end())
      names.push_back(base);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The names, types and place-holder marks of the cells of the level shown, and the cell width.
void listCells(HWND dlg) {
  libBrowserState& s = libState;
  // The count is cleared first, so without an open library or with a level out of range no click
  // finds a cell.
  s.cells = 0;
  readGroup* g = openLib;
  if (!g || s.level < 0 || s.level >= readGroup::kLevels) return;
  const int n = std::min<int>(g->count[s.level], libBrowserState::kCells);
  for (int i = 0; i < n; ++i) {
    char text[23];
    long at = 0;
    const std::uint8_t* h = g->getEntry(s.level, i, at, text);
    std::memcpy(s.fileNames[i], text, 12);
    s.fileNames[i][12] = 0;
    s.itemTypes[i] = h ? i16At(h + 74) : 0;
    // A text of a single character marks a place-holder, which libCellAt refuses to select.
    s.isPlaceHolder[i] = std::strlen(text) == 1;
  }
  // columns() reads this count, so it has to be stored before the width is worked out.
  s.cells = n;
  RECT rc;
  GetClientRect(areaOf(dlg), &rc);
  s.cellWidth = std::max(1, static_cast<int>((rc.right - rc.left) / columns()));
}

void redraw(HWND dlg) {
  listCells(dlg);
  if (HWND a = areaOf(dlg)) {
    InvalidateRect(a, nullptr, TRUE);
    UpdateWindow(a);
  }
}

// Level 1 of the open library, nothing selected: as the dialog starts and after a new file.
void startLevels(HWND dlg) {
  // openLib is used without a test further down, so setupLibrary must have succeeded before this
  // is called.
  libBrowserState& s = libState;
  enable(dlg, kBack, false);
  enable(dlg, IDOK, false);
  enable(dlg, kView, false);
  // Kind 2 has no View: the button is hidden here and click() does not enable it.
  if (s.kind == 2) ShowWindow(GetDlgItem(dlg, kView), SW_HIDE);
  bool items = false;
  openLib->setupNextLevel(0, 0, items);
  s.level = 1;
  s.isItems = items;
  s.selCell = -1;
  s.preview = false;
}

// The selected item becomes the result (a result taken before is replaced). An item whose
// drawing no plan record could hold is refused: placed without it, it would be lost with the
// next save.
bool takeItem() {
  libBrowserState& s = libState;
  if (!openLib || s.selCell < 0) return false;
  fixtHeader* f = openLib->storeFixt(s.level, s.selCell, s.kind);
  if (s.result) cHeapDelete(s.result);
  // Cleared before the new item is examined, so a refused item leaves no result rather than the
  // one taken earlier.
  s.result = nullptr;
  if (f && f->drawing.empty()) {
    cHeapDelete(f);
    userErr(7004);
    return false;
  }
  s.result = f;
  return f != nullptr;
}

// The item alone, scaled to fill the picture area, with its outline.
void drawAlone(HWND area, fixtHeader* f) {
  HDC dc = GetDC(area);
  if (!dc) return;
  RECT rc;
  GetClientRect(area, &rc);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &rc, white);
  DeleteObject(white);
  const double W = rc.right - rc.left, H = rc.bottom - rc.top;
  // The factor 0.9 leaves a margin around the item.
  const double s = cellScale(0.9 * W, 0.9 * H, f->width, f->depth);
  const double d = f->depth > 0.01 ? f->depth : 1.0;
  devTrans t(W, H, 1, 1);
  t.toDevT = transform();
  t.toDevT.settrans(tScale, s, s * genTrans::statAspect);
  // The item's origin is the middle of its back edge, so it goes to the middle of the width.
  // Vertically it gets half of the height left over: with H 400 and s * d 300, the back edge lies
  // at 50.
  t.toDevT.settrans(tTranslate, W / 2, (H - s * d) / 2);
  t.setMatrices();
  // conv will point at a local transform, so it must be put back before returning or it would be
  // left dangling.
  genTrans* keep = conv;
  conv = &t;
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  const location l(-f->width / 2.0, 0.0), r(f->width / 2.0, 0.0), fl(-f->width / 2, -f->depth), fr(f->width / 2, -f->depth);
  drawLine(dc, l, r);
  drawLine(dc, r, fr);
  drawLine(dc, fr, fl);
  drawLine(dc, fl, l);
  f->draw(dc, 0);
  SelectObject(dc, oldBrush);
  conv = keep;
  ReleaseDC(area, dc);
}

void showPreview(HWND dlg) {
  libBrowserState& s = libState;
  if (!s.result) return;
  if (previewFixtHook) {
    // The hook gets a copy, so the item in libState.result remains available for OK.
    if (fixtHeader* copy = s.result->copyFixt()) previewFixtHook(dlg, copy);
  } else {
    drawAlone(areaOf(dlg), s.result);
  }
}

// The picture area's paint: the level with its selection, or the item alone under View.
void paintArea(HWND dlg) {
  libBrowserState& s = libState;
  HWND a = areaOf(dlg);
  if (!openLib || !a) return;
  if (s.preview) {
    showPreview(dlg);
  } else {
    // libDisp clears the area, so the outline of the selection has to be drawn after it. It also
    // supplies the cell width that indicateItem uses.
    s.cellWidth = openLib->libDisp(a);
    if (s.selCell >= 0) openLib->indicateItem(a, s.selCell);
  }
  // The focus goes to Back, but not out of the library list while the user works in it.
  HWND back = GetDlgItem(dlg, kBack);
  if (back && IsWindowEnabled(back) && GetFocus() != back && GetFocus() != GetDlgItem(dlg, kFiles)) SetFocus(back);
}

LRESULT LIBPICTUREPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // This pair only validates the window and lets its background be erased. The real drawing
      // uses contexts of its own and must come afterwards.
      BeginPaint(w, &ps);
      EndPaint(w, &ps);
      paintArea(GetParent(w));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The dialog takes the clicks, in its own coordinates.
      forwardToDialog(w, msg, wp, lp);
      return 0;
    }
    default: return DefWindowProc(w, msg, wp, lp);
  }
}

// The click point in the picture area's coordinates; false above it or beside it.
bool inArea(HWND dlg, LPARAM lp, POINT& p) {
  HWND a = areaOf(dlg);
  if (!a) return false;
  // The casts to short keep the sign of coordinates left of or above the dialog's client area,
  // which a plain LOWORD would turn into large positive numbers.
  p = POINT{static_cast<short>(LOWORD(static_cast<DWORD>(lp))), static_cast<short>(HIWORD(static_cast<DWORD>(lp)))};
  ClientToScreen(dlg, &p);
  ScreenToClient(a, &p);
  RECT rc;
  GetClientRect(a, &rc);
  return p.y >= 0 && p.x >= 0 && p.x < rc.right && p.y < rc.bottom;
}

void click(HWND dlg, LPARAM lp) {
  libBrowserState& s = libState;
  if (s.preview || !openLib) return;
  // After the library list has been dropped down, the first click in the dialog takes the focus
  // back from it.
  if (s.dropped) {
    s.dropped = false;
    SetFocus(GetDlgItem(dlg, kBack));
  }
  POINT p;
  if (!inArea(dlg, lp, p)) return;
  const int cell = libCellAt(p.x);
  if (cell < 0) return;
  if (s.isItems) {
    HWND a = areaOf(dlg);
    // The outline is drawn in an inverting mode, so drawing it a second time removes it. This must
    // happen before selCell changes.
    if (s.selCell >= 0) openLib->indicateItem(a, s.selCell);
    s.selCell = cell;
    openLib->indicateItem(a, cell);
    if (s.kind != 2) enable(dlg, kView, true);
    enable(dlg, IDOK, true);
    return;
  }
  // The deepest level has no room for another below it, so a category there does not open.
  if (s.level + 1 >= readGroup::kLevels) return;
  bool items = false;
  // setupNextLevel is given the level being left and the cell opened in it, which is why level is
  // raised only afterwards.
  openLib->setupNextLevel(s.level, cell, items);
  ++s.level;
  s.isItems = items;
  s.selCell = -1;
  enable(dlg, kBack, true);
  redraw(dlg);
}

void doubleClick(HWND dlg, LPARAM lp) {
  libBrowserState& s = libState;
  POINT p;
  // Windows sends the first press as an ordinary click, which has already selected the item. If
  // that click opened a category instead, selCell is -1 and the double click does nothing, so it
  // goes down one level and not two.
  if (s.preview || s.selCell < 0 || !inArea(dlg, lp, p) || libCellAt(p.x) != s.selCell) return;
  if (takeItem()) EndDialog(dlg, 1);
}

void back(HWND dlg) {
  libBrowserState& s = libState;
  // From the item shown alone, Back returns to the same level with the selection kept; only
  // another Back goes up.
  if (s.preview) {
    s.preview = false;
    enable(dlg, kView, true);
    redraw(dlg);
    return;
  }
  if (s.level <= 1 || !openLib) return;
  --s.level;
  // The level below is set up again when a category is opened.
  openLib->deepest = static_cast<int16>(s.level);
  s.isItems = false;
  s.selCell = -1;
  enable(dlg, IDOK, false);
  enable(dlg, kView, false);
  if (s.level == 1) enable(dlg, kBack, false);
  redraw(dlg);
}

void view(HWND dlg) {
  libBrowserState& s = libState;
  if (s.selCell < 0 || s.preview) return;
  // The item is fetched now, not at OK, because the preview draws from libState.result. If it is
  // refused, the level stays on show.
  if (!takeItem()) return;
  s.preview = true;
  enable(dlg, kView, false);
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  showPreview(dlg);
  SetCursor(old);
}

void fillFiles(HWND dlg) {
  libBrowserState& s = libState;
  SendDlgItemMessage(dlg, kFiles, CB_RESETCONTENT, 0, 0);
  // Stays -1 when the current library is not among the files found, and then any choice counts as
  // a new one.
  s.fileIndex = -1;
  const std::vector<std::string> names = libraryFiles(s.kind);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SendDlgItemMessage(dlg, kFiles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
    // The position in names serves as the position in the box, so the box must keep the strings in
    // the order they were added.
    if (sameNoCase(names[i], currLibName[s.kind])) s.fileIndex = static_cast<int>(i);
  }
  if (s.fileIndex >= 0) SendDlgItemMessage(dlg, kFiles, CB_SETCURSEL, static_cast<WPARAM>(s.fileIndex), 0);
}

void fileChosen(HWND dlg) {
  libBrowserState& s = libState;
  const int sel = static_cast<int>(SendDlgItemMessage(dlg, kFiles, CB_GETCURSEL, 0, 0));
  // Choosing the library already open only moves the focus, and the level and selection stay as
  // they are.
  if (sel < 0 || sel == s.fileIndex) {
    SetFocus(GetDlgItem(dlg, kBack));
    return;
  }
  char name[64] = {};
  const LRESULT len = SendDlgItemMessage(dlg, kFiles, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
  if (len > 0 && len < static_cast<LRESULT>(sizeof name))
    SendDlgItemMessage(dlg, kFiles, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(name));
  // Nine bytes hold a full name of 8 characters and its NUL.
  char previous[9];
  std::memcpy(previous, currLibName[s.kind], sizeof previous);
  if (!setLibName(s.kind, name) || !setupLibrary(s.kind)) {
    // If the new library cannot be opened, the old name is restored for the next use and the
    // dialog closes without a result.
    setLibName(s.kind, previous);
    EndDialog(dlg, 0);
    return;
  }
  s.fileIndex = sel;
  startLevels(dlg);
  redraw(dlg);
}

}  // namespace

int libCellAt(int x) {
  const libBrowserState& s = libState;
  if (x < 0 || s.cellWidth <= 0) return -1;
  // With a cell width of 100, x = 250 falls in cell 2. On a level of two items that is the blank
  // space to their right, so the answer is -1.
  const int cell = x / s.cellWidth;
  if (cell >= s.cells || s.isPlaceHolder[cell]) return -1;
  return cell;
}

int readGroup::libDisp(HWND area) {
  RECT rc;
  GetClientRect(area, &rc);
  const int W = rc.right - rc.left, H = rc.bottom - rc.top;
  const int level = libState.level;
  const int n = level >= 0 && level < kLevels ? std::min<int>(count[level], libBrowserState::kCells) : 0;
  // Taken from the level's own count, since libState.cells is not brought up to date until the
  // end.
  const int w = std::max(1, W / std::max(n, 4));
  HDC dc = GetDC(area);
  if (!dc) return w;
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &rc, white);
  DeleteObject(white);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int line = std::max<int>(tm.tmHeight, 1);
  double levelW = 0, levelD = 0;
  levelExtents(*this, level, levelW, levelD);
  // One scale serves the whole level, so its items appear in true proportion to each other. The
  // drawing gets the upper 0.7 of the height and the text goes below.
  const double s = cellScale(0.8 * w, 0.7 * H, levelW, levelD);
  const double depthShown = levelD > 0.01 ? levelD : 1.0;
  genTrans* keep = conv;
  for (int i = 0; i < n; ++i) {
    char text[23];
    long at = 0;
    const std::uint8_t* h = getEntry(level, i, at, text);
    const int centre = w / 2 + i * w;
    // The text: at most 20 characters, in two lines where an at sign splits it.
    text[20] = 0;
    // Tested before the split at the at sign; otherwise a first line of one character would make
    // an item a place-holder.
    libState.isPlaceHolder[i] = std::strlen(text) == 1;
    char* second = std::strchr(text, '@');
    if (second) *second++ = 0;
    SIZE sz;
    // With H 300 and a line height of 16, the first line starts at 300 - 40 = 260 and the second
    // at (260 + 300) / 2 = 280.
    const int y1 = H - (5 * line) / 2;
    GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &sz);
    TextOut(dc, centre - sz.cx / 2, y1, text, static_cast<int>(std::strlen(text)));
    if (second) {
      GetTextExtentPoint(dc, second, static_cast<int>(std::strlen(second)), &sz);
      TextOut(dc, centre - sz.cx / 2, (y1 + H) / 2, second, static_cast<int>(std::strlen(second)));
    }
    std::memcpy(libState.fileNames[i], text, 12);
    libState.fileNames[i][12] = 0;
    libState.itemTypes[i] = h ? i16At(h + 74) : 0;
    // A cell without a header record shows just its text.
    if (!h) continue;
    devTrans t(W, H, 1, 1);
    t.toDevT = transform();
    t.toDevT.settrans(tScale, s, s * genTrans::statAspect);
    t.toDevT.settrans(tTranslate, centre, (0.7 * H - s * depthShown) / 2);
    t.setMatrices();
    conv = &t;
    const uint16 flags = static_cast<uint16>(i16At(h + 72));
    const double iw = f64At(h + 16), id = f64At(h + 8);
    // Bit 0x400 suppresses the outline. Otherwise each of the four bits that showSide reads adds
    // one edge: 0x20 right, 0x40 left, 0x80 back and 0x100 front.
    if (!(flags & 0x400) && saneCoord(iw) && saneCoord(id)) {
      const location l(-iw / 2, 0.0), r(iw / 2, 0.0), fl(-iw / 2, -id), fr(iw / 2, -id);
      if (flags & 0x80) drawLine(dc, l, r);
      if (flags & 0x100) drawLine(dc, fl, fr);
      if (flags & 0x20) drawLine(dc, r, fr);
      if (flags & 0x40) drawLine(dc, l, fl);
    }
    char name[13];
    std::memcpy(name, h + 40, 12);
    // The 12-byte name field may be filled to the end, so the copy gets its own terminator.
    name[12] = 0;
    // The drawing is read from where getEntry left the stream, so nothing that moves the stream
    // may come between the two calls.
    dispLow2(dc, stream, name);
    // t ends with this pass, so conv must not go on pointing at it.
    conv = keep;
  }
  conv = keep;
  libState.cells = n;
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  ReleaseDC(area, dc);
  return w;
}

void readGroup::indicateItem(HWND area, int cell) {
  RECT rc;
  GetClientRect(area, &rc);
  const int W = rc.right - rc.left, H = rc.bottom - rc.top;
  const int w = libState.cellWidth;
  // The frame is inset by a twentieth of the cell on either side: with W 400, four columns and
  // cell 2, it runs from 205 to 295.
  const int x0 = cell * W / columns() + w / 20, x1 = x0 + w - w / 10, y1 = (3 * H) / 4;
  HDC dc = GetDC(area);
  if (!dc) return;
  {
    // The enclosing block makes the destructor of pen run before the context is released.
    fontclass pen(dc, nullptr, PS_SOLID, RGB(0, 0, 0), R2_NOTXORPEN, nullptr, 0, 1);
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    MoveToEx(dc, x0, 0, nullptr);
    LineTo(dc, x1, 0);
    LineTo(dc, x1, y1);
    LineTo(dc, x0, y1);
    LineTo(dc, x0, 0);
    SetROP2(dc, oldRop);
  }
  ReleaseDC(area, dc);
}

BOOL LIBDLGPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  libBrowserState& s = libState;
  switch (msg) {
    case WM_INITDIALOG: {
      const std::string caption = std::string(holdlibname[s.kind]) + " Library";
      SetWindowText(dlg, caption.c_str());
      fillFiles(dlg);
      if (!setupLibrary(s.kind)) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      startLevels(dlg);
      // Cells are listed at once so that clicks can be resolved; the picture itself is drawn when
      // the area receives its paint message.
      listCells(dlg);
      return TRUE;
    }
    case WM_LBUTTONDOWN: click(dlg, lp); return TRUE;
    case WM_LBUTTONDBLCLK: doubleClick(dlg, lp); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      // The notification code is taken from the high word of lp, not of wp.
      const int note = HIWORD(static_cast<DWORD>(lp));
      switch (id) {
        case IDOK:
          if (s.selCell >= 0 && takeItem()) EndDialog(dlg, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        case kBack: back(dlg); return TRUE;
        case kView: view(dlg); return TRUE;
        case kFiles:
          if (note == CBN_SELCHANGE) fileChosen(dlg);
          else if (note == kDropDown) s.dropped = true;
          return TRUE;
        case kHelp:
          if (s.selCell >= 0 && s.preview) {
            s.preview = false;
            enable(dlg, kView, true);
          }
          helpFcn(helpDialog, 22 + s.kind);
          return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

fixtHeader* accessLib(HWND owner, HINSTANCE inst, int kind) {
  if (kind < 0 || kind >= kLibKinds) return nullptr;
  // This drops any result pointer without freeing it, which is harmless because each call moves
  // the result out before it returns.
  libState = libBrowserState();
  libState.kind = kind;
  registerPaneClass("LibPicture", LIBPICTUREPROC, CS_DBLCLKS);
  const int16 keepDialog = currentDialog;
  currentDialog = static_cast<int16>(22 + kind);
  genTrans* keepConv = conv;
  const int r = DialogBox(inst, "PictLib", owner, LIBDLGPROC);
  currentDialog = keepDialog;
  conv = keepConv;
  closeLibrary();
  fixtHeader* chosen = libState.result;
  libState.result = nullptr;
  // View stores an item even if the user cancels afterwards, so a result without OK or a double
  // click has to be deleted here.
  if (r != 1 && chosen) {
    cHeapDelete(chosen);
    chosen = nullptr;
  }
  return chosen;
}
