#pragma once
// The ten window slots: each plan, 3D or materials window lives in one, which holds what the
// window shows, its house, its view transform, its display settings and a little per-window state.
#include "platform/wintypes.h"

class genTrans;
class masterPlan;
class Master;
class picture;

class windArray {
 public:
  HWND hWnd = nullptr;            // null: the slot is free
  genTrans* conv = nullptr;       // the window's view transform (owned in plan and 3D windows)
  masterPlan* mPlan = nullptr;    // the plan (plan and materials windows) or the 3D scene
  Master* master = nullptr;       // the house
  unsigned displayed = 0;         // item categories shown: 0x400 invisible walls, 0x800 beams, ...
  unsigned options = 0;           // 0x4 opening sizes, 0x1000 CAD drawing shown, 0x8000 colour off, ...
  BYTE colorIndex[16] = {};       // one colour index per item category
  int16 workFloor = 0;
  int16 refFloor = -1;
  BYTE refShown = 0;
  BYTE kind = 1;                  // 1 plan window, 3 3D window, 4 materials window
  BYTE titleNumber = 255;         // 255 not given yet, n for the (n+1)th window of its kind
  BYTE rectPending = 0;
  BYTE saveDue = 0;
  BYTE cadMode = 0;
  RECT pendingRect;
  int16 saveCount = -1;           // -1 while auto-save is off for the window
  int32 saveTime = 0;
};

extern windArray wArray[10];

// What newChildWindow hands to the window being created.
extern masterPlan* newPlanPass;
extern Master* newMasterPass;
extern genTrans* newConvPass;
extern int16 newMDIChildFlags;   // 1 zoom window, 2 no scroll bars, 4 camera icon

// Creates a plan or 3D child window in the first free slot; the slot index, or -1 when all ten
// are in use or the window could not be made.
int16 newChildWindow(masterPlan* p, Master* house, genTrans* view, int flags);
void newSetTitle(int slot);
HWND setupCurrent();
int16 wANumber(HWND w);
// The close rules for the current slot: 1 when the window may be destroyed, 0 when it stays.
int16 wmCloseProc();
void switchChildWindow(BOOL activated, LPARAM lp, int mode, HMENU mainMenu, HMENU windowMenu);

void resetRect(RECT& r);
void devTransPart();

// The CAD drawing of the current slot's plan (in a 3D window, of the scene's plan).
picture* getCadPtr();

// Makes slot i current (its globals and the current window of the application object); null
// clears them. Code that works on another window saves the current slot and puts it back.
void makeSlotCurrent(windArray* slot);

// The child window procedure of the plan, 3D and materials windows (the window layer names the
// type of window procedures WNDPROC, so the procedure itself is called CHILDWNDPROC).
LRESULT CHILDWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp);

namespace shellState {
// How many child window messages are being handled at once.
int nesting();
// The slot most recently activated (-1 none).
int lastActive();
// Clears the slots and the child procedure's state (at start and in tests).
void resetSlots();
}  // namespace shellState
