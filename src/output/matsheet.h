#pragma once
// The materials window's sheet: the list laid out in groups of the shown categories, with the
// cost of each line, a subtotal under each group of two or more lines and the grand total, and
// the edits of the sheet read back into the list.
#include "platform/wintypes.h"

class materialList;
struct matRecord;

// The state of one open materials window, held by its list.
struct spreadStruct {
  struct group {
    int16 firstRow = 0, lastRow = 0, groupCategory = 0;
  };
  static constexpr int kGroups = 32;

  int16 rows = 0;
  int16 columns = 0;
  int16 windowSlot = -1;
  int16 groupCount = 0;
  group* groups = nullptr;

  spreadStruct(int rows, int columns);
  ~spreadStruct();
  spreadStruct(const spreadStruct&) = delete;
  spreadStruct& operator=(const spreadStruct&) = delete;
};

// The child id of the sheet control in the materials window.
constexpr int kSheetControl = 11;

// Layout steps of a load, on the control h.
int InitSpread(HWND h, spreadStruct* s);
void spreadLoadItem(HWND h, matRecord& record, int row, spreadStruct* s);
// Closes a group: its entry, and the subtotal row when it has two or more lines (row moves on).
void subSetup(HWND h, int category, int firstRow, int& row, spreadStruct* s);
void setupSheet(HWND h, spreadStruct* s);

// Opens the window of a list (the shell's part): the slot index, -1 when none could be made.
extern int (*gOpenSpreadSheet)(materialList* list);
// The sheet control of the list's open window; null when none.
HWND matSheetControl(const materialList* list);

// The choice of the categories the materials window shows ("ShowMatItems"): 1 when confirmed,
// the list's shown categories then changed (in effect at the next load), 0 when cancelled.
int DoShowMatDlg(HINSTANCE instance, HWND owner);
BOOL SHOWMATDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
