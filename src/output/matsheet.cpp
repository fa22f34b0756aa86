// The materials window's sheet: laying the list out, its formulas and locks, reading the edits
// back, printing it, and the operations that show and rebuild the list.
#include "output/matsheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "geometry/geometry.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pvector.h"
#include "output/materiallist.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/spreadkit.h"
#include "platform/window.h"
#include "platform/winconst.h"
#include "shell/shelllink.h"

namespace {

constexpr int kSheetSite = 23;  // the heap checker's sites of the window state and its groups
constexpr int kGroupSite = 24;
constexpr int kColumns = 10;

struct column {
  const char* header;
  double width;
  enum { text, integer, decimal } type;
};
// The order here is the column order of the sheet. The other functions use fixed column numbers
// counted from 1, such as 4 for Count and 6 for Price, so moving an entry means changing them too.
const column kColumn[kColumns] = {{"ID", 5, column::text},      {"Size", 12, column::text},
                                  {"Item", 21, column::text},   {"Count", 7, column::integer},
                                  {"Un", 3, column::text},      {"Price", 10, column::decimal},
                                  {"Tot. Cost", 11, column::decimal}, {"Supplier", 0, column::text},
                                  {"Code", 0, column::text},    {"Job Stage", 0, column::text}};
// What the Count and Price cells take.
constexpr long kMaxCount = 9999;
// 99999.99 in cents, the same limit as the price cell type set in InitSpread.
constexpr long kMaxPriceCents = 9999999;

void staticText(HWND h, int col, int row, const char* text) {
  SS_CELLTYPE t;
  SSSETTYPESTATICTEXT(h, &t, 2);
  SSSETCELLTYPE(h, col, row, &t);
  SSSETDATA(h, col, row, text);
}

std::string cellValue(HWND h, int col, int row) {
  char buf[64];
  SSGETVALUE(h, col, row, buf, sizeof buf);
  return buf;
}

// A leading whole number of a text, bounded; 0 when it does not begin with a digit.
long leadingNumber(const char* s, long most) {
  if (!s || *s < '0' || *s > '9') return 0;
  long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    // Stopping at the limit also keeps v from overflowing on a long row of digits: "12345" with a
    // limit of 9999 gives 9999.
    if (v > most) return most;
  }
  return v;
}

}  // namespace

// Opens the window for a list and returns its slot in wA. matDisplay treats a null hook like a
// failed opening.
int (*gOpenSpreadSheet)(materialList* list) = nullptr;
std::string materialList::fontName = "Modern";

spreadStruct::spreadStruct(int r, int c) : rows(static_cast<int16>(r)), columns(static_cast<int16>(c)) {}

spreadStruct::~spreadStruct() {
  if (groups) cHeapDeleteArray(groups);
  groups = nullptr;
}

// Returns null when the list has no sheet, its slot is out of range or the window is gone. Reading
// back and printing then stop without a message.
HWND matSheetControl(const materialList* list) {
  if (!list || !list->sheet || !wA) return nullptr;
  const int slot = list->sheet->windowSlot;
  if (slot < 0 || slot >= kWindowSlots || !wA[slot].hWnd) return nullptr;
  return GetDlgItem(wA[slot].hWnd, kSheetControl);
}

int InitSpread(HWND h, spreadStruct* s) {
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  HFONT font = nullptr;
  // "Modern" stands for the control's own font: no font is created and none is set.
  if (materialList::fontName != "Modern") {
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = 400;
    lf.lfOutPrecision = 4;
    char face[sizeof lf.lfFaceName] = {};
    // The name is cut to the size of the face field, so a long one cannot run past the end of the
    // LOGFONT.
    std::snprintf(face, sizeof face, "%s", materialList::fontName.c_str());
    STRCPY(lf.lfFaceName, face);
    font = CreateFontIndirect(&lf);
  }
  s->columns = kColumns;
  SSSETMAXCOLS(h, kColumns);
  SSSETMAXROWS(h, s->rows);
  if (font) {
    SSSETFONT(h, -1, -1, font, FALSE);
    SSSETFONT(h, -1, kSsHeader, font, TRUE);
  }
  for (int c = 0; c < kColumns; ++c) SSSETDATA(h, c + 1, kSsHeader, kColumn[c].header);
  SSSETCOLWIDTH(h, kSsHeader, 4.0);
  for (int c = 0; c < kColumns; ++c) {
    SSSETCOLWIDTH(h, c + 1, kColumn[c].width);
    SS_CELLTYPE t;
    if (kColumn[c].type == column::integer)
      SSSETTYPEINTEGER(h, &t, 0, kMaxCount);
    else if (kColumn[c].type == column::decimal)
      SSSETTYPEFLOAT(h, &t, 0x3000, static_cast<int>(kColumn[c].width) - 3, 2, 0.0, 99999.99);
    else
      SSSETTYPEEDIT(h, &t, 0, 40, 0, 1);
    SSSETCELLTYPE(h, c + 1, -1, &t);
  }
  SetCursor(old);
  return 1;
}

void spreadLoadItem(HWND h, matRecord& r, int row, spreadStruct* s) {
  // The row links the record to its line; matReadOut later finds the edited cells through it.
  r.sheetRow = static_cast<int16>(row);
  // The sheet grows 30 rows at a time and before it is full, leaving room for a subtotal and the
  // total. spreadLoad trims the rest at the end.
  if (row + 4 > s->rows) {
    s->rows = static_cast<int16>(s->rows + 30);
    SSSETMAXROWS(h, s->rows);
  }
  SSSETDATA(h, 2, row, r.sizeText);
  SSSETDATA(h, 3, row, r.itemText);
  SSSETDATA(h, 4, row, std::to_string(r.count).c_str());
  // The unit is handled as two characters with no end mark, so one is added here. If the first is
  // null the second is ignored.
  const char unit[3] = {r.unit[0], r.unit[0] ? r.unit[1] : '\0', 0};
  SSSETDATA(h, 5, row, unit);
  // A price of 0 leaves the cell empty, and matReadOut turns an empty cell back into 0.
  if (r.priceCents != 0) {
    char price[32];
    const long cents = r.priceCents;
    // Taking the cents without their sign keeps a second minus out of the text: 1250 gives "12.50"
    // and -1250 gives "-12.50".
    std::snprintf(price, sizeof price, "%ld.%02ld", cents / 100, (cents < 0 ? -cents : cents) % 100);
    SSSETDATA(h, 6, row, price);
  }
}

void subSetup(HWND h, int category, int firstRow, int& row, spreadStruct* s) {
  if (s->groups && s->groupCount < spreadStruct::kGroups) {
    s->groups[s->groupCount++] = {static_cast<int16>(firstRow), static_cast<int16>(row - 1),
                                  static_cast<int16>(category)};
  }
  if (row - firstRow >= 2) {
    SSSETROWHEIGHT(h, row, 20.0);
    staticText(h, 3, row, "Subtotal: ");
    ++row;
  }
}

// Sets the formulas and locks once the rows are final, from the groups subSetup stored. Both must
// agree that a group of two or more lines has its subtotal in the row after lastRow.
void setupSheet(HWND h, spreadStruct* s) {
  SSSETMAXROWS(h, s->rows);
  // Each row starts with count times price. Subtotal rows and the last row have this replaced
  // further down, so this loop must come first.
  for (int row = 1; row <= s->rows; ++row) SSSETFORMULA(h, 7, row, "D#*F#", 0);
  // The ID, size and total cost are not to be edited; the item, count and price stay open.
  for (int col : {1, 2, 7}) SSSETLOCK(h, col, -1, 1);
  std::string total;
  for (int g = 0; s->groups && g < s->groupCount; ++g) {
    const spreadStruct::group& e = s->groups[g];
    int term;
    if (e.firstRow < e.lastRow) {
      char f[32];
      std::snprintf(f, sizeof f, "#%d:#%d", e.firstRow, e.lastRow);
      SSSETFORMULA(h, 7, e.lastRow + 1, f, 0);
      SSSETLOCK(h, -1, e.lastRow + 1, 1);
      SSSETLOCK(h, -1, e.lastRow + 2, 1);
      // The grand total takes the subtotal of a longer group but the line itself of a group of
      // one. Groups ending at 4 and 8, the second a single line, give "G5+G8".
      term = e.lastRow + 1;
    } else {
      SSSETLOCK(h, -1, e.lastRow + 1, 1);
      term = e.lastRow;
    }
    if (!total.empty()) total += '+';
    total += 'G' + std::to_string(term);
  }
  SSSETFORMULA(h, 7, s->rows, total.c_str(), 0);
  SSSETLOCK(h, -1, s->rows, 1);
  SSBUILDDEPENDENCIES(h);
  SSSETBOOL(h, kSsProtect, 1);
  SSSETBOOL(h, 18, 1);
  SSSETBOOL(h, 20, 0);
}

// Lays the whole list out afresh. Edits not read back by matReadOut beforehand are lost, since the
// cells are cleared and filled from the records.
void materialList::spreadLoad(HWND window) {
  spreadStruct* s = sheet;
  HWND h = GetDlgItem(window, kSheetControl);
  if (!s || !h) return;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  SSSETBOOL(h, kSsRedraw, 0);
  SSCLEAR(h, -1, -1);
  if (!InitSpread(h, s)) {
    SetCursor(old);
    return;
  }
  // The group table is allocated once per sheet and used again by later loads; the sheet's
  // destructor frees it.
  if (!s->groups) s->groups = cHeapNewArray<spreadStruct::group>(spreadStruct::kGroups, kGroupSite);
  s->groupCount = 0;
  // Calculation stays off while cells and formulas are being set, and the single recalculation at
  // the end does the work.
  SSSETBOOL(h, kSsAutoCalc, 0);
  SSCLEARDATA(h, -1, -1);
  // Rows of an earlier load mean nothing now: only the records laid out below are read back.
  for (category& cat : categories)
    for (int i = 0; cat.records && i < cat.capacity; ++i) cat.records[i].sheetRow = -1;
  int row = 1;
  itemsListed = 0;
  for (int c = 0; c < kMatCategories; ++c) {
    category& cat = categories[c];
    if (!(shownMask & (1u << c)) || cat.capacity <= 0 || !cat.records) continue;
    // Leaves an empty row ahead of the category. If no record in it has a count, the step is taken
    // back below so that no gap is left.
    ++row;
    int number = 1;
    const int first = row;
    for (int i = 0; i < cat.capacity; ++i) {
      matRecord& r = cat.records[i];
      if (r.count <= 0) continue;
      ++itemsListed;
      spreadLoadItem(h, r, row, s);
      SSSETDATA(h, 1, row, matLineId(c, number++).c_str());
      ++row;
    }
    if (row == first)
      --row;
    else
      subSetup(h, c, first, row, s);
  }
  // The row count is cut to what was used, with the total in the last row. It must be set before
  // setupSheet, which puts the sum formula in that row.
  s->rows = static_cast<int16>(row + 1);
  SSSETMAXROWS(h, s->rows);
  staticText(h, 3, s->rows, "TOTAL:");
  setupSheet(h, s);
  SetCursor(old);
  SSSETBOOL(h, kSsRedraw, 1);
  SSSETBOOL(h, kSsAutoCalc, 1);
  SSRECALC(h);
  InvalidateRect(window, nullptr, TRUE);
}

// Copies the item texts, counts and prices from the sheet into the records. Code that saves or
// rebuilds the list calls it first, as the edits exist only in the cells until then.
void materialList::matReadOut() {
  HWND h = matSheetControl(this);
  if (!h) return;
  for (category& cat : categories) {
    for (int i = 0; cat.records && i < cat.capacity; ++i) {
      matRecord& r = cat.records[i];
      // Records without a row were not laid out, because their category is hidden or their count
      // is 0, so they keep their values.
      if (r.sheetRow <= 0) continue;
      const int row = r.sheetRow;
      char item[64];
      SSGETDATA(h, 3, row, item, sizeof item);
      r.setItem(item);
      // A count or price beyond what its cell takes could not be shown: the list keeps it, where
      // the empty cell would otherwise have read back as 0.
      const std::string count = cellValue(h, 4, row);
      if (!(count.empty() && r.count > kMaxCount)) r.count = static_cast<int>(leadingNumber(count.c_str(), kMaxCount));
      const std::string price = cellValue(h, 6, row);
      if (price.empty() && (r.priceCents > kMaxPriceCents || r.priceCents < 0)) continue;
      const std::size_t point = price.find('.');
      if (point == std::string::npos) {
        r.priceCents = 0;
        continue;
      }
      // The text "12.50" is read as 12 and 50 and stored as 1250. The part after the point is
      // taken as whole cents, which relies on the two decimals of the price cell type.
      const long dollars = leadingNumber(price.c_str(), 99999);
      const long cents = leadingNumber(price.c_str() + point + 1, 99);
      r.priceCents = static_cast<int32>(dollars * 100 + cents);
    }
  }
}

bool materialList::matPrint() {
  HWND h = matSheetControl(this);
  if (!h) return false;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  SS_PRINTFORMAT f;
  f.range = 2;
  f.firstCol = 1;
  f.firstRow = 1;
  f.lastCol = kColumns;
  // The range goes to the last row, so the total is printed as well.
  f.lastRow = sheet->rows;
  const BOOL ok = SSPRINT(h, "Materials List", &f, nullptr, 0, 0, nullptr);
  SetCursor(old);
  return ok != 0;
}

void materialList::matDisplay() {
  if (sheet) {
    userErr(29309);
    return;
  }
  int rows = 100;
  bool empty = true;
  // The list is empty when no category has any capacity. Only then is it built here; a list that
  // was read or built before is shown as it is.
  for (const category& c : categories) empty = empty && c.capacity == 0;
  if (empty) {
    builtFromArea = 0;
    rows = matBuild(nullptr, 0);
  }
  if (rows < 1) rows = 1;
  sheetFree = [](spreadStruct* st) { cHeapDelete(st); };
  sheet = cHeapNew(new spreadStruct(rows, 0), kSheetSite);
  const int slot = gOpenSpreadSheet ? gOpenSpreadSheet(this) : -1;
  if (slot < 0 || !wA || !wA[slot].hWnd) {
    if (sheet) cHeapDelete(sheet);
    sheet = nullptr;
    userErr(12035);
    return;
  }
  // The slot is stored once the window exists; matSheetControl needs it to find the control
  // afterwards.
  sheet->windowSlot = static_cast<int16>(slot);
  spreadLoad(wA[slot].hWnd);
}

namespace {
// A build from the list's own area, or from the whole floor.
int buildAgain(materialList& l) {
  if (!l.builtFromArea) return l.matBuild(nullptr, 0);
  pvector box[4];
  // matBuild takes an area as four sides, so the stored rectangle is turned into vectors first.
  frectToPvect(box, l.buildArea);
  return l.matBuild(box, 4);
}
}  // namespace

void materialList::matRebuild(const tagFRECT* rectangle) {
  if (rectangle) {
    // The area is kept in the list, so that a later rebuildSheet covers the same part of the floor
    // without being told again.
    buildArea = *rectangle;
    builtFromArea = 1;
  } else {
    builtFromArea = 0;
  }
  if (!sheet) {
    buildAgain(*this);
    matDisplay();
  } else {
    rebuildSheet();
  }
}

void materialList::rebuildSheet() {
  if (!sheet) {
    error(4325);
    return;
  }
  // The edits are read back first, while the sheet's rows still belong to the records they were
  // laid out from.
  matReadOut();
  buildAgain(*this);
  HWND h = matSheetControl(this);
  // spreadLoad looks the control up in its window, so it is given the parent and not the control.
  if (h) spreadLoad(GetParent(h));
}

void materialList::matBuildRoom(room* r) {
  // The room is set only for the length of this rebuild and cleared afterwards, so that later
  // builds do not find it still set.
  gMatRoom = r;
  matRebuild(nullptr);
  gMatRoom = nullptr;
}
