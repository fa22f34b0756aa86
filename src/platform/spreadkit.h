#pragma once
// The spreadsheet kit: a grid control of class "tbSpreadSheet" and the functions that fill it,
// type its cells, give them formulas, lock them, read them back and print them. Columns and rows
// count from 1; -1 names every column or every row, kSsHeader the header row or the row-header
// column. Formulas know cell references (D5), "#" for the formula's own row (D#*F#), a range of
// the formula's own column ("#5:#8", their sum), products and sums.
#include <cstdint>

#include "platform/wintypes.h"

constexpr int kSsHeader = 0x8001;
// SSSETBOOL options.
constexpr int kSsProtect = 0, kSsAutoCalc = 7, kSsRedraw = 8;

// A cell type, made by one of the SSSETTYPE functions and applied by SSSETCELLTYPE.
struct SS_CELLTYPE {
  enum Kind : BYTE { Edit = 0, Integer, Float, StaticText } kind = Edit;
  long style = 0;
  int maxChars = 0;
  int decimals = 0;
  double min = 0, max = 0;
};

// What SSPRINT prints and how.
struct SS_PRINTFORMAT {
  BYTE frame = 1, gridLines = 1, rowHeaders = 1, colHeaders = 1, other = 1;
  BYTE reserved = 0;
  BYTE range = 0;  // 2 prints the cell range below
  int firstCol = 1, firstRow = 1, lastCol = 1, lastRow = 1;
  int firstPage = 0, lastPage = 0;
  float marginLeft = 0.5f, marginTop = 1.0f, marginRight = 0.5f, marginBottom = 0.8f;
};

BOOL INITTOOLBOX(HINSTANCE instance);
BOOL TOOLBOXLOADDLLS(int which);
void TOOLBOXFREEALLDLLS();
char* STRCPY(char* dst, const char* src);

BOOL SSSETMAXCOLS(HWND h, int cols);
BOOL SSSETMAXROWS(HWND h, int rows);
BOOL SSSETFONT(HWND h, int col, int row, HFONT font, BOOL deleteFont);
BOOL SSSETDATA(HWND h, int col, int row, const char* text);
BOOL SSSETCOLWIDTH(HWND h, int col, double width);
BOOL SSSETROWHEIGHT(HWND h, int row, double height);
SS_CELLTYPE* SSSETTYPEEDIT(HWND h, SS_CELLTYPE* t, long style, int maxChars, int charSet, int charCase);
SS_CELLTYPE* SSSETTYPEINTEGER(HWND h, SS_CELLTYPE* t, long min, long max);
SS_CELLTYPE* SSSETTYPEFLOAT(HWND h, SS_CELLTYPE* t, long style, int intDigits, int decimals, double min, double max);
SS_CELLTYPE* SSSETTYPESTATICTEXT(HWND h, SS_CELLTYPE* t, int style);
BOOL SSSETCELLTYPE(HWND h, int col, int row, const SS_CELLTYPE* t);
BOOL SSSETLOCK(HWND h, int col, int row, BOOL lock);
BOOL SSSETFORMULA(HWND h, int col, int row, const char* formula, BOOL build);
BOOL SSBUILDDEPENDENCIES(HWND h);
BOOL SSSETBOOL(HWND h, int option, BOOL value);
BOOL SSCLEAR(HWND h, int col, int row);
BOOL SSCLEARDATA(HWND h, int col, int row);
BOOL SSRECALC(HWND h);
BOOL SSSETACTIVECELL(HWND h, int col, int row);
// The shown text of a cell (SSGETDATA) or its raw value (SSGETVALUE: a whole number, or a decimal
// with a point and its places), cut to size - 1 characters; the length, 0 for an empty cell.
int SSGETDATA(HWND h, int col, int row, char* buffer, int size);
int SSGETVALUE(HWND h, int col, int row, char* buffer, int size);
// Prints the sheet on the default printer; FALSE when there is none or the job failed.
BOOL SSPRINT(HWND h, const char* jobName, const SS_PRINTFORMAT* format, void* headerProc, long appData,
             long reserved, void* abortProc);

namespace plat {
// The rows and columns the sheet has, and whether a cell is locked (for tests of the layout).
int ssMaxRows(HWND h);
bool ssLocked(HWND h, int col, int row);
// The formula of a cell, "" for none.
const char* ssFormula(HWND h, int col, int row);
// The cell as the user types into it: refused (false) for a locked cell while protection is on,
// or a value the cell's type does not take; recalculated after when automatic.
bool ssUserEdit(HWND h, int col, int row, const char* text);
}  // namespace plat
