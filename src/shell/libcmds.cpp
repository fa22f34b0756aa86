/*
 * Switches a plan window to a library command, makes that kind of symbol visible and lets the user
 * choose an item from the browser. The result stays in chosenLibItem, which this code owns and
 * deletes before each new browse.
 */
#include "shell/libcmds.h"
#include "resources/commandids.h"

#include "CADN/fixtheader.h"
#include "CADN/libbrowser.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/mouseroad.h"
#include "shell/usererr.h"
#include "shell/windarray.h"

void dropChosenLibItem() {
  if (chosenLibItem) cHeapDelete(chosenLibItem);
  chosenLibItem = nullptr;
}

void libraryCommand(HWND w, int command, int16& mode) {
  if (!wAp || !wAp->hWnd || wAp->kind != 1 || !currentPlan()) {
    userErr(25002, nullptr);
    return;
  }
  const int kind = command == cmd::fixtures ? 0 : command == cmd::furniture ? 1 : 2;
  const unsigned bit = kind == 0 ? 0x80 : kind == 1 ? 0x100 : 0x200;
  dropChosenLibItem();
  if (!(wAp->displayed & bit)) {
    wAp->displayed |= bit;
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
  }
  // Read before setDlgTitle, since mode is taken from cState after that call.
  const int16 before = cState;
  HMENU menu = cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr;
  setDlgTitle(menu, command);
  mode = cState;
  chosenLibItem = accessLib(cG && cG->hwndFrame ? cG->hwndFrame : w, cG ? cG->hInstance : nullptr, kind);
  const bool libraryMode = before == cmd::fixtures || before == cmd::furniture || before == cmd::symbolLibrary;
  // Without an item a library mode has nothing to place, so fixtures followed by an empty choice
  // ends in selectItems.
  if (!chosenLibItem) mode = libraryMode ? int16{cmd::selectItems} : before;
}
