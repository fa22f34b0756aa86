#pragma once
// The ten window slots (the slot itself is declared in the contract header).
#include "platform/wintypes.h"
#include "shell/shelllink.h"

class genTrans;
class masterPlan;
class Master;
class picture;

extern windArray wArray[10];

// What newChildWindow hands to the window being created.
extern masterPlan* newPlanPass;
extern Master* newMasterPass;
extern genTrans* newConvPass;
extern int16 newMDIChildFlags;   // 1 zoom window, 2 no scroll bars, 4 camera icon

HWND setupCurrent();
// The close rules for the current slot: 1 when the window may be destroyed, 0 when it stays.
int16 wmCloseProc();
void switchChildWindow(BOOL activated, LPARAM lp, int mode, HMENU mainMenu, HMENU windowMenu);

void resetRect(RECT& r);
// The CAD drawing's snap distance and grid entry follow the slot's view: the print layout snaps
// to the fine entry, every other window to the first.
void cadViewSizes(const windArray& slot);
void devTransPart();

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
