#pragma once
// The library browser "PictLib": the user walks a symbol library's tree of categories, sees the
// entries of one level side by side as small drawings with their names, picks an item, may look
// at it alone, and takes it. The shell opens it for placing fixtures, furniture and electrical
// symbols and holds the chosen item until it is placed.
#include "CADN/library.h"
#include "platform/wintypes.h"

class fixtHeader;

// Runs the browser on the library of kind (0 fixtures, 1 furniture, 2 electrical symbols) and
// closes the library again. The chosen item belongs to the caller; null when the user took none
// or the library could not be opened (message 7001 + kind).
fixtHeader* accessLib(HWND owner, HINSTANCE inst, int kind);

BOOL LIBDLGPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// What the open browser holds (one browser at a time). Exposed for its tests.
struct libBrowserState {
  static constexpr int kCells = readGroup::kPositions;  // every entry a level can hold
  int kind = 0;
  int level = 1;            // the level shown
  bool isItems = false;     // the level shown holds items
  int selCell = -1;         // the selected item's cell, -1 none
  int cellWidth = 1;        // pixels
  bool preview = false;     // the item is shown alone (View)
  int fileIndex = -1;       // the chosen file in the library list
  bool dropped = false;     // the library list is dropped down
  fixtHeader* result = nullptr;
  int cells = 0;            // entries of the level shown
  char fileNames[kCells][13] = {};
  int itemTypes[kCells] = {};
  bool isPlaceHolder[kCells] = {};
};
extern libBrowserState libState;

// The cell of a click at x in the picture area: -1 beyond the last entry or on a place-holder.
int libCellAt(int x);

// Shows a library item in 3D in the browser's picture area; the item belongs to the preview.
// The cabinets install it; without it View shows the item alone in plan at its size.
extern void (*previewFixtHook)(HWND dlg, fixtHeader* item);
