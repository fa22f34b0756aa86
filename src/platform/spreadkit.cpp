// The spreadsheet kit over a QTableWidget. The cells live in a sheet of their own, keyed by the
// control; the table shows them, and what the user types goes through the cell's type and lock
// before it is taken.
#include "platform/spreadkit.h"

#include <QHeaderView>
#include <QTableWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/windowimpl.h"

namespace {

// What counts as the content depends on hasValue: valueText prints the value when it is set, and
// falls back to the text only for a cell with neither a number type nor a formula.
struct Cell {
  std::string text;  // as given, or the value as text for number cells
  std::string formula;
  SS_CELLTYPE type;
  bool locked = false;
  bool hasValue = false;
  double value = 0;
};

struct Sheet {
  int rows = 0, cols = 0;
  // The cell of column c and row r sits at r * (cols + 1) + c, so the stride changes with the
  // column count and resize has to move every cell.
  std::vector<Cell> cells;  // (rows + 1) x (cols + 1), row and column 0 unused
  std::vector<std::string> headers;
  std::vector<SS_CELLTYPE> columnTypes;  // what rows added later take
  // Measured in characters; show multiplies by the font's average character width plus one, and a
  // width of 0 hides the column.
  std::vector<double> widths;
  std::vector<double> heights;
  // While quiet is set, the table's itemChanged signals come from show itself and are not taken as
  // user edits.
  bool protect = false, autoCalc = true, redraw = true, quiet = false;
  QTableWidget* table = nullptr;
};

// A std::map keeps its entries in place, so a pointer from sheetOf stays good while other sheets
// come and go, until its own entry is erased.
std::map<HWND, Sheet>& sheets() {
  static std::map<HWND, Sheet> s;
  return s;
}

Sheet* sheetOf(HWND h) {
  auto it = sheets().find(h);
  return it == sheets().end() ? nullptr : &it->second;
}

// Keeps the cells that fit both the old and the new size; cells cut off are lost. Cell pointers
// taken earlier are invalid afterwards.
void resize(Sheet& s, int rows, int cols) {
  std::vector<Cell> n(static_cast<std::size_t>(rows + 1) * (cols + 1));
  s.columnTypes.resize(cols + 1);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      // The old array is read with the old stride and the new one written with the new: going from
      // 2 to 3 columns, row 1 column 2 moves from index 5 to 6. So s.rows and s.cols may change
      // only after this loop. On a new sheet both are 0 and the empty array is never read.
      if (r <= s.rows && c <= s.cols)
        n[r * (cols + 1) + c] = s.cells[r * (s.cols + 1) + c];
      else
        n[r * (cols + 1) + c].type = s.columnTypes[c];
    }
  s.cells.swap(n);
  s.rows = rows;
  s.cols = cols;
  s.headers.resize(cols + 1);
  s.widths.resize(cols + 1, 8.0);
  // A height of 0 means none was set: show then leaves the table's row height alone.
  s.heights.resize(rows + 1, 0.0);
}

// The column comes before the row. Index 0 and anything past the sheet give null, which forCells
// and cellValue rely on for their range checks.
Cell* cellAt(Sheet& s, int col, int row) {
  if (col < 1 || col > s.cols || row < 1 || row > s.rows) return nullptr;
  return &s.cells[row * (s.cols + 1) + col];
}

// Calls f on each cell of a selection, where -1 stands for all rows or all columns: (2, -1) is the
// whole of column 2. A place outside the sheet is passed over silently, so callers can't tell it
// from a cell that was handled.
template <typename F>
void forCells(Sheet& s, int col, int row, F f) {
  for (int r = row == -1 ? 1 : row; r <= (row == -1 ? s.rows : row); ++r)
    for (int c = col == -1 ? 1 : col; c <= (col == -1 ? s.cols : col); ++c)
      if (Cell* x = cellAt(s, c, r)) f(*x);
}

bool isNumber(const SS_CELLTYPE& t) { return t.kind == SS_CELLTYPE::Integer || t.kind == SS_CELLTYPE::Float; }

// Takes text into a cell by its type; false when a number cell is given what is no number in
// its range (an empty text empties the cell).
bool setText(Cell& c, const char* text) {
  const std::string t = text ? text : "";
  if (!isNumber(c.type)) {
    std::string kept = t;
    // The limit counts bytes of the local 8-bit text.
    if (c.type.kind == SS_CELLTYPE::Edit && c.type.maxChars > 0 && kept.size() > static_cast<std::size_t>(c.type.maxChars))
      kept.resize(c.type.maxChars);
    c.text = kept;
    c.hasValue = false;
    return true;
  }
  if (t.find_first_not_of(" ") == std::string::npos) {
    c.text.clear();
    c.hasValue = false;
    return true;
  }
  // The whole text has to be a number, give or take spaces: "12 " is taken, "12a" is refused
  // because end stops at the letter.
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  while (end && *end == ' ') ++end;
  // The isfinite test matters because strtod also reads "inf" and "nan". A refusal returns before
  // the cell is touched, so the old value stays.
  if (!end || *end || !std::isfinite(v) || v < c.type.min || v > c.type.max) return false;
  // The range was checked on the number as typed, before the cut: with a maximum of 10, 10.5 is
  // refused, while 3.9 becomes 3.
  c.value = c.type.kind == SS_CELLTYPE::Integer ? std::trunc(v) : v;
  c.hasValue = true;
  return true;
}

// A number or formula cell without a value shows empty, not its text. Cells of a type other than
// Float print without decimals, even when a formula gives them a fraction.
std::string valueText(const Cell& c) {
  if (!c.hasValue) return isNumber(c.type) || !c.formula.empty() ? std::string() : c.text;
  char buf[64];
  const int places = c.type.kind == SS_CELLTYPE::Float ? c.type.decimals : 0;
  std::snprintf(buf, sizeof buf, "%.*f", places, c.value);
  return buf;
}

// Declared ahead because evaluate and cellValue call each other: a reference in a formula may lead
// to another formula.
double cellValue(Sheet& s, int col, int row, int depth);

// The value of a formula in column col of row row.
double evaluate(Sheet& s, const std::string& f, int col, int row, int depth) {
  // A formula is a sum of products: the outer loop adds terms at '+', the inner one multiplies
  // factors at '*'. A factor is a column range, a cell or a plain number. With B1 = 2 and C1 = 5,
  // "B1*C1+3" gives 10 for the first term, then 3, so 13.
  double sum = 0;
  std::size_t i = 0;
  while (i <= f.size()) {
    double product = 1;
    bool any = false;
    for (;;) {
      double v = 0;
      if (i < f.size() && f[i] == '#') {
        // A range of the formula's own column: #a:#b.
        const long a = std::strtol(f.c_str() + i + 1, nullptr, 10);
        const std::size_t colon = f.find(':', i);
        // The + 2 steps over the colon and the second '#': for "#1:#4" it reads the 4. Without a
        // colon the range is the single row a.
        const long b = colon == std::string::npos ? a : std::strtol(f.c_str() + colon + 2, nullptr, 10);
        for (long r = a; r <= b && r <= s.rows; ++r) v += cellValue(s, col, static_cast<int>(r), depth + 1);
        i = f.find_first_of("*+", colon == std::string::npos ? i + 1 : colon + 1);
      } else if (i < f.size() && f[i] >= 'A' && f[i] <= 'Z') {
        const int c = f[i] - 'A' + 1;
        int r = row;
        // A letter followed by '#', or ending the formula, means the formula's own row, so "B#*C#"
        // in row 3 reads B3 and C3; "B7" names row 7 wherever it stands.
        if (i + 1 < f.size() && f[i + 1] != '#') r = static_cast<int>(std::strtol(f.c_str() + i + 1, nullptr, 10));
        v = cellValue(s, c, r, depth + 1);
        // Scanning resumes at the next operator, which skips the row digits or '#' just read; npos
        // marks the end of the formula.
        i = f.find_first_of("*+", i + 1);
      } else {
        v = std::strtod(f.c_str() + i, nullptr);
        i = f.find_first_of("*+", i);
      }
      product *= v;
      any = true;
      if (i == std::string::npos || f[i] == '+') break;
      ++i;  // past '*'
    }
    if (any) sum += product;
    if (i == std::string::npos) break;
    ++i;  // past '+'
  }
  return sum;
}

// A referenced formula is worked out anew instead of read from its stored value, so the order in
// which recalc visits the cells makes no difference. The depth limit ends the recursion when
// formulas refer to each other in a circle.
double cellValue(Sheet& s, int col, int row, int depth) {
  Cell* c = cellAt(s, col, row);
  if (!c || depth > 64) return 0;  // a formula that refers to itself counts nothing
  if (!c->formula.empty()) return evaluate(s, c->formula, col, row, depth);
  if (c->hasValue) return c->value;
  return 0;
}

// Only formula cells are written. Within this kit it runs from SSRECALC and, with autoCalc on,
// after an accepted user edit; the other setters leave old results standing.
void recalc(Sheet& s) {
  for (int r = 1; r <= s.rows; ++r)
    for (int c = 1; c <= s.cols; ++c) {
      Cell* x = cellAt(s, c, r);
      if (x->formula.empty()) continue;
      x->value = evaluate(s, x->formula, c, r, 0);
      // Prices and counts are cut to cents, so the totals read as the sheet shows them.
      x->value = std::round(x->value * 100.0) / 100.0;
      x->hasValue = true;
    }
}

// The table shows the sheet anew.
void show(Sheet& s) {
  QTableWidget* t = s.table;
  if (!t || !s.redraw) return;
  // Setting an item's text, alignment or flags makes the table emit itemChanged; without this flag
  // each write would come back through ssUserEdit, which calls show again.
  s.quiet = true;
  t->setColumnCount(s.cols);
  t->setRowCount(s.rows);
  QStringList heads;
  for (int c = 1; c <= s.cols; ++c) heads << QString::fromLocal8Bit(s.headers[c].c_str());
  t->setHorizontalHeaderLabels(heads);
  const int unit = t->fontMetrics().averageCharWidth() + 1;
  for (int c = 1; c <= s.cols; ++c) {
    t->setColumnWidth(c - 1, static_cast<int>(s.widths[c] * unit));
    t->setColumnHidden(c - 1, s.widths[c] <= 0);
  }
  for (int r = 1; r <= s.rows; ++r) {
    if (s.heights[r] > 0) t->setRowHeight(r - 1, static_cast<int>(s.heights[r]));
    for (int c = 1; c <= s.cols; ++c) {
      Cell* x = cellAt(s, c, r);
      QTableWidgetItem* it = t->item(r - 1, c - 1);
      // Items are made on first need and then reused; the table owns them once they are set.
      if (!it) {
        it = new QTableWidgetItem;
        t->setItem(r - 1, c - 1, it);
      }
      it->setText(QString::fromLocal8Bit(valueText(*x).c_str()));
      it->setTextAlignment(isNumber(x->type) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
      Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // A lock counts only while the sheet is protected. Formula cells stay editable in the table,
      // but ssUserEdit refuses what is typed there and show puts the result back.
      if (!(x->locked && s.protect) && x->type.kind != SS_CELLTYPE::StaticText) fl |= Qt::ItemIsEditable;
      it->setFlags(fl);
    }
  }
  s.quiet = false;
}

}  // namespace

namespace plat {

QWidget* makeSpreadWidget(HWND h, QWidget* parent) {
  auto* t = new QTableWidget(parent);
  Sheet& s = sheets()[h];
  s.table = t;
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
  // The handler holds the window handle and looks the sheet up at each signal, so it finds nothing
  // once the sheet is erased. Table indices start at 0, sheet indices at 1.
  QObject::connect(t, &QTableWidget::itemChanged, t, [h](QTableWidgetItem* it) {
    Sheet* sh = sheetOf(h);
    if (!sh || sh->quiet) return;
    ssUserEdit(h, it->column() + 1, it->row() + 1, it->text().toLocal8Bit().constData());
  });
  QObject::connect(t, &QObject::destroyed, [h, t]() {
    Sheet* sh = sheetOf(h);
    // The sheet goes only if it still belongs to this table: a newer table made for the same
    // handle would have replaced s.table and must keep its sheet.
    if (sh && sh->table == t) sheets().erase(h);
  });
  return t;
}

int ssMaxRows(HWND h) {
  Sheet* s = sheetOf(h);
  return s ? s->rows : 0;
}

bool ssLocked(HWND h, int col, int row) {
  Sheet* s = sheetOf(h);
  Cell* c = s ? cellAt(*s, col, row) : nullptr;
  return c && c->locked;
}

// The pointer goes into the cell itself, so it holds only until the formula is changed or cleared
// or the sheet is resized.
const char* ssFormula(HWND h, int col, int row) {
  Sheet* s = sheetOf(h);
  Cell* c = s ? cellAt(*s, col, row) : nullptr;
  return c ? c->formula.c_str() : "";
}

// The path for typed text, and the one place where lock, static type and formula forbid a change;
// SSSETDATA writes past all three.
bool ssUserEdit(HWND h, int col, int row, const char* text) {
  Sheet* s = sheetOf(h);
  Cell* c = s ? cellAt(*s, col, row) : nullptr;
  bool ok = c && !(c->locked && s->protect) && c->type.kind != SS_CELLTYPE::StaticText && c->formula.empty();
  if (ok) ok = setText(*c, text);
  if (s) {
    if (ok && s->autoCalc) recalc(*s);
    show(*s);  // a refused text goes back to what the cell held
  }
  return ok;
}

}  // namespace plat

BOOL INITTOOLBOX(HINSTANCE) { return TRUE; }
BOOL TOOLBOXLOADDLLS(int) { return TRUE; }
void TOOLBOXFREEALLDLLS() {}

char* STRCPY(char* dst, const char* src) { return std::strcpy(dst, src); }

BOOL SSSETMAXCOLS(HWND h, int cols) {
  Sheet* s = sheetOf(h);
  // A formula names a column by one letter, A to Z, so a 27th column could not be referred to.
  if (!s || cols < 0 || cols > 26) return FALSE;
  resize(*s, s->rows, cols);
  show(*s);
  return TRUE;
}

BOOL SSSETMAXROWS(HWND h, int rows) {
  Sheet* s = sheetOf(h);
  if (!s || rows < 0 || rows > 65535) return FALSE;
  resize(*s, rows, s->cols);
  show(*s);
  return TRUE;
}

BOOL SSSETFONT(HWND h, int, int, HFONT font, BOOL deleteFont) {
  Sheet* s = sheetOf(h);
  // The table keeps the system font; the font is done with here.
  if (font && deleteFont) DeleteObject(font);
  return s ? TRUE : FALSE;
}

BOOL SSSETDATA(HWND h, int col, int row, const char* text) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  if (row == kSsHeader) {
    if (col < 1 || col > s->cols) return FALSE;
    s->headers[col] = text ? text : "";
    show(*s);
    return TRUE;
  }
  bool ok = true;
  // setText stands before "&& ok" so that it runs for every cell even after a refusal. The result
  // is FALSE if any cell refused, yet the cells that accepted keep the new text.
  forCells(*s, col, row, [&](Cell& c) { ok = setText(c, text) && ok; });
  show(*s);
  return ok ? TRUE : FALSE;
}

BOOL SSSETCOLWIDTH(HWND h, int col, double width) {
  Sheet* s = sheetOf(h);
  // Written as a negated range so that a NaN, which fails every comparison, is refused too.
  if (!s || !(width >= 0 && width < 1000)) return FALSE;
  if (col == kSsHeader) {
    if (s->table) s->table->verticalHeader()->setMinimumWidth(static_cast<int>(width * 10));
    return TRUE;
  }
  if (col < 1 || col > s->cols) return FALSE;
  s->widths[col] = width;
  show(*s);
  return TRUE;
}

BOOL SSSETROWHEIGHT(HWND h, int row, double height) {
  Sheet* s = sheetOf(h);
  if (!s || row < 1 || row > s->rows || !(height >= 0 && height < 1000)) return FALSE;
  s->heights[row] = height;
  show(*s);
  return TRUE;
}

SS_CELLTYPE* SSSETTYPEEDIT(HWND, SS_CELLTYPE* t, long style, int maxChars, int, int) {
  if (!t) return nullptr;
  *t = SS_CELLTYPE{};
  t->kind = SS_CELLTYPE::Edit;
  t->style = style;
  t->maxChars = maxChars;
  return t;
}

SS_CELLTYPE* SSSETTYPEINTEGER(HWND, SS_CELLTYPE* t, long min, long max) {
  if (!t) return nullptr;
  *t = SS_CELLTYPE{};
  t->kind = SS_CELLTYPE::Integer;
  t->min = static_cast<double>(min);
  t->max = static_cast<double>(max);
  return t;
}

SS_CELLTYPE* SSSETTYPEFLOAT(HWND, SS_CELLTYPE* t, long style, int, int decimals, double min, double max) {
  if (!t) return nullptr;
  *t = SS_CELLTYPE{};
  t->kind = SS_CELLTYPE::Float;
  t->style = style;
  // Kept within 0 to 6 because valueText uses it as the printf precision.
  t->decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  t->min = min;
  t->max = max;
  return t;
}

SS_CELLTYPE* SSSETTYPESTATICTEXT(HWND, SS_CELLTYPE* t, int style) {
  if (!t) return nullptr;
  *t = SS_CELLTYPE{};
  t->kind = SS_CELLTYPE::StaticText;
  t->style = style;
  return t;
}

// Changes the type alone: what the cells hold is not checked against the new range or length.
BOOL SSSETCELLTYPE(HWND h, int col, int row, const SS_CELLTYPE* t) {
  Sheet* s = sheetOf(h);
  if (!s || !t) return FALSE;
  forCells(*s, col, row, [&](Cell& c) { c.type = *t; });
  // A type given to whole columns is remembered, so rows added later by SSSETMAXROWS start with
  // it. The extra bound on c keeps a column past the sheet from writing beyond columnTypes.
  if (row == -1)
    for (int c = col == -1 ? 1 : col; c <= (col == -1 ? s->cols : col) && c <= s->cols; ++c) s->columnTypes[c] = *t;
  show(*s);
  return TRUE;
}

BOOL SSSETLOCK(HWND h, int col, int row, BOOL lock) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  forCells(*s, col, row, [&](Cell& c) { c.locked = lock != 0; });
  show(*s);
  return TRUE;
}

// Only stores the formula; the result appears after the next recalc. Null or an empty text takes
// the formula away but leaves the last value in the cell.
BOOL SSSETFORMULA(HWND h, int col, int row, const char* formula, BOOL) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  forCells(*s, col, row, [&](Cell& c) { c.formula = formula ? formula : ""; });
  return TRUE;
}

// There is nothing to prepare, since evaluate follows the references afresh each time.
BOOL SSBUILDDEPENDENCIES(HWND h) { return sheetOf(h) ? TRUE : FALSE; }

BOOL SSSETBOOL(HWND h, int option, BOOL value) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  if (option == kSsProtect) s->protect = value != 0;
  if (option == kSsAutoCalc) s->autoCalc = value != 0;
  if (option == kSsRedraw) s->redraw = value != 0;
  // Turning redraw on shows here everything that changed while it was off; turning it off makes
  // this call return at once.
  show(*s);
  return TRUE;
}

// Resets type and lock along with the content, where SSCLEARDATA keeps both. Only clearing the
// whole sheet also forgets the column types; headers, widths and heights stay.
BOOL SSCLEAR(HWND h, int col, int row) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  forCells(*s, col, row, [&](Cell& c) { c = Cell{}; });
  if (col == -1 && row == -1)
    for (SS_CELLTYPE& t : s->columnTypes) t = SS_CELLTYPE{};
  show(*s);
  return TRUE;
}

BOOL SSCLEARDATA(HWND h, int col, int row) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  forCells(*s, col, row, [&](Cell& c) {
    c.text.clear();
    c.formula.clear();
    c.hasValue = false;
  });
  show(*s);
  return TRUE;
}

BOOL SSRECALC(HWND h) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  recalc(*s);
  show(*s);
  return TRUE;
}

BOOL SSSETACTIVECELL(HWND h, int col, int row) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  // An edit in progress ends and is taken (the table sends it as a changed item).
  if (s->table) {
    if (QWidget* editor = s->table->focusWidget(); editor && editor != s->table) s->table->setFocus();
    s->table->setCurrentCell(row - 1, col - 1);
  }
  return TRUE;
}

namespace {
// Copies at most size - 1 bytes, always ends them with a zero and returns the count without it:
// "12345" into 4 bytes gives "123" and 3. With no buffer or no room it writes nothing and returns
// 0.
int copyOut(const std::string& t, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int n = static_cast<int>(t.size()) < size - 1 ? static_cast<int>(t.size()) : size - 1;
  std::memcpy(buffer, t.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}
}  // namespace

// Gives the text as displayed, so a Float cell comes back rounded to its decimals; a cell outside
// the sheet reads as empty.
int SSGETDATA(HWND h, int col, int row, char* buffer, int size) {
  Sheet* s = sheetOf(h);
  Cell* c = s ? cellAt(*s, col, row) : nullptr;
  return copyOut(c ? valueText(*c) : std::string(), buffer, size);
}

int SSGETVALUE(HWND h, int col, int row, char* buffer, int size) { return SSGETDATA(h, col, row, buffer, size); }

BOOL SSPRINT(HWND h, const char* jobName, const SS_PRINTFORMAT* format, void*, long, long, void*) {
  Sheet* s = sheetOf(h);
  if (!s) return FALSE;
  const std::string device = plat::defaultPrinterName();
  if (device.empty()) return FALSE;
  HDC dc = CreateDC(nullptr, device.c_str(), nullptr, nullptr);
  if (!dc) return FALSE;
  SS_PRINTFORMAT f = format ? *format : SS_PRINTFORMAT{};
  // Only range 2 uses the block given in the format; any other value prints the whole sheet.
  if (f.range != 2) {
    f.firstCol = 1, f.firstRow = 1, f.lastCol = s->cols, f.lastRow = s->rows;
  }
  if (f.lastCol > s->cols) f.lastCol = s->cols;
  if (f.lastRow > s->rows) f.lastRow = s->rows;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int pageH = GetDeviceCaps(dc, VERTRES);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int lineH = tm.tmHeight + tm.tmHeight / 3 + 1;
  const int charW = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
  // Margins are in inches, as they are multiplied by dots per inch: 0.5 at 600 dpi is 300 pixels.
  const int left = static_cast<int>(f.marginLeft * dpiX), top = static_cast<int>(f.marginTop * dpiY);
  const int bottom = pageH - static_cast<int>(f.marginBottom * dpiY);
  // From here ok carries the state of the job: after a failed step nothing more is drawn, and the
  // end of the function aborts the job.
  bool ok = Escape(dc, STARTDOC, 0, jobName ? jobName : "", nullptr) > 0;
  // Column edges across the page: the row-header column (wide enough for the last row's number)
  // when asked for, then every shown column.
  const int pad = charW / 2;
  // Each printed column lies between two neighbouring edges. With left 100, charW 10 and last row
  // 12, the row-header column ends at 100 + 30 + 10 = 140, and a column of width 8 after it at
  // 230.
  std::vector<int> edges{left};
  if (f.rowHeaders) edges.push_back(left + static_cast<int>((std::to_string(f.lastRow).size() + 1) * charW) + 2 * pad);
  for (int c = f.firstCol; c <= f.lastCol; ++c)
    if (s->widths[c] > 0) edges.push_back(edges.back() + static_cast<int>((s->widths[c] + 1) * charW));
  int y = top, pageTop = top;
  // Prints one row at y and moves y down a line; row 0 stands for the column headers.
  auto line = [&](int row) {
    std::size_t e = 0;
    if (f.rowHeaders) {
      const std::string n = row == 0 ? std::string() : std::to_string(row);
      TextOut(dc, edges[0] + pad, y + pad, n.c_str(), static_cast<int>(n.size()));
      ++e;
    }
    for (int c = f.firstCol; c <= f.lastCol; ++c) {
      // Hidden columns are skipped by the same test that built the edges, which keeps e in step
      // with them.
      if (s->widths[c] <= 0) continue;
      const std::string t = row == 0 ? s->headers[c] : valueText(*cellAt(*s, c, row));
      TextOut(dc, edges[e++] + pad, y + pad, t.c_str(), static_cast<int>(t.size()));
    }
    y += lineH;
  };
  // The lines of the rows printed on this page: grid lines between the cells, the frame round them.
  auto rule = [&]() {
    // Nothing to rule when no line was printed on the page or no column is shown.
    if (y <= pageTop || edges.size() < 2) return;
    const int x0 = edges.front(), x1 = edges.back();
    if (f.gridLines) {
      // Inner lines only; the outer border belongs to the frame. With pageTop 100, lineH 40 and y
      // 220, lines fall at 140 and 180.
      for (int at = pageTop + lineH; at < y; at += lineH) {
        MoveTo(dc, x0, at);
        LineTo(dc, x1, at);
      }
      for (std::size_t i = 1; i + 1 < edges.size(); ++i) {
        MoveTo(dc, edges[i], pageTop);
        LineTo(dc, edges[i], y);
      }
    }
    if (f.frame) {
      MoveTo(dc, x0, pageTop);
      LineTo(dc, x1, pageTop);
      LineTo(dc, x1, y);
      LineTo(dc, x0, y);
      LineTo(dc, x0, pageTop);
    }
  };
  if (ok && f.colHeaders) line(0);
  for (int r = f.firstRow; ok && r <= f.lastRow; ++r) {
    if (y + lineH > bottom) {
      // The lines must be drawn before NEWFRAME ends the page and before y is reset, because y
      // tells how far down the rows reached.
      rule();
      ok = Escape(dc, NEWFRAME, 0, nullptr, nullptr) > 0;
      y = pageTop = top;
      if (ok && f.colHeaders) line(0);
    }
    // The row is printed after a page break without a second height check, so even a very short
    // page gets one row and the loop moves on.
    if (ok) line(r);
  }
  if (ok) rule();
  if (ok) ok = Escape(dc, NEWFRAME, 0, nullptr, nullptr) > 0;
  // The else belongs to this test, so the job is aborted when an earlier step failed, not when
  // ENDDOC itself reports an error.
  if (ok) ok = Escape(dc, ENDDOC, 0, nullptr, nullptr) >= 0;
  else Escape(dc, ABORTDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
  return ok ? TRUE : FALSE;
}
