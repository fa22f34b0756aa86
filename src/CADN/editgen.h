#pragma once
// The root of every mouse tool. The shell drives a tool press, move, release: initEdit, then
// execEdit for each move of the drag, then finishEdit; dblClick opens the item's dialog. The base
// keeps what all tools share: where the drag started and is now, the mode it serves, the drag
// magnification of the digit keys, the mouse capture and the handles drawn on the item.
#include <cstdint>

#include "geometry/location.h"
#include "geometry/plist.h"

// One handle, in device units.
struct editHandle {
  int16 x = 0, y = 0;
  int16 tag = 0;     // the tool's own number for the handle
  int16 help = 0;    // string number of the help line shown while the cursor is over it; 0 none
  BYTE kind = 1;     // 1 square, 2 triangle, 10 hidden (neither drawn nor hit)
  BYTE cursor = 0;   // index into the application's cursors
};

class dimenLine;

class editGen {
 public:
  location startPt;
  location currPt;
  int16 mode = 0;
  double magnify = 1.0;
  int16 armed = 0;        // the shell passes presses only while this is set (the ready flag)
  int16 captured = 0;
  int16 handleSize = 3;
  int16 hitTol = 3;
  int16 numHandles = 0;
  int16 currHandle = -1;
  editHandle* handles = nullptr;  // owned
  int16 creating = 0;     // making a new item: no undo save and no undo switch-off at the press
  uint8_t subState = 0;
  uint8_t slot = 0;
  plist dimens;           // dimension lines shown while the item is edited
  int16 ownsDimens = 0;
  int16 dimenSide = 0;
  double dimenValue = 0.0;
  double forceValue = 0.0;
  // Flags the shell and the item tools share.
  int16 noUndo = 0;       // the press neither saves for undo nor switches undo off
  int16 cursorSet = 0;    // the tool has set the cursor itself
  int16 ctrlMark = 0;     // Ctrl was held at the press
  int16 freeMove = 0;     // the item follows the mouse without snapping

  // The tool constructed last; null once it is gone.
  static editGen* currentEdit;

  editGen();
  editGen(const location& start, int mode);
  virtual ~editGen();
  editGen(const editGen&) = delete;
  editGen& operator=(const editGen&) = delete;

  // Slot order of the tool protocol; keep it.
  virtual editGen* initEdit(HWND w, int keys, LPARAM position) = 0;
  virtual void execEdit(HWND w, LPARAM position) = 0;
  virtual void magnifyMove(int digit);
  virtual void finishEdit(HWND w) = 0;
  virtual void dblClick(HWND w) = 0;
  virtual lobject* getObject() = 0;
  virtual void tmpDraw(HWND w, int how);
  virtual void deleteObject();
  virtual void memCheck() = 0;
  virtual int16 which() const = 0;

  void setup();
  void paintHandles(HDC hdc);
  void drawHandles(HWND w, int itemKind);
  void cursorCheck(HWND w, int x, int y);
  // Replaces the handle array with n handles (all zero); the tool fills them.
  editHandle* makeHandles(int n);
  // The dimension line whose number lies under startPt, or null; sets dimenSide and dimenValue.
  dimenLine* findDimenNum();

  // The device point packed in a mouse message's long parameter.
  static POINT unpack(LPARAM position) {
    return POINT{static_cast<int16>(position & 0xFFFF), static_cast<int16>((position >> 16) & 0xFFFF)};
  }
};

// The tool-bar group shown for a kind of item whose handles are drawn.
int handleGroup(int itemKind);
