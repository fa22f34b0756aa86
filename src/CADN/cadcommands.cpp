/*
 * Turns CAD command numbers into actions on the drawing or into a new mode for the caller.
 * DoWMCadCom is the entry: it notes picture::mState, lets handleCadCom do the dispatch, and moves
 * the menu check mark when a handled command, such as the setup dialog, has changed that state. A
 * return of 0 means that the command was not one of these and nothing was done.
 */
#include "CADN/cadcommands.h"

#include "CADN/caddialogs.h"
#include "CADN/cadobject.h"
#include "CADN/picture.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/shelllink.h"

// One north pointer in the figure list reports 11615 and leaves mode as it was. Empty slots are
// skipped, and with no drawing the mode is set without a search.
void setStateNorth(int16& mode) {
  if (picture* pic = cadPicture())
    for (int i = 0; i <= pic->figures.lastSlot(); ++i)
      if (lobject* f = pic->figures.at(i); f && f->which() == cc::northPoint) {
        userErr(11615);
        return;
      }
  mode = cmd::northPointer;
}

namespace {

// The edit types of the corner handles stand for themselves as command numbers in the menus.
void moveStateCheck(int16 before, int16 after) {
  if (!cG) return;
  // The frame's own menu and the main menu can be different handles, so both get the change; a
  // null one is passed over.
  HMENU menus[] = {cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr, cG->hMainMenu};
  for (HMENU m : menus) {
    if (!m) continue;
    CheckMenuItem(m, static_cast<UINT>(before), MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(m, static_cast<UINT>(after), MF_BYCOMMAND | MF_CHECKED);
  }
}

int handleCadCom(HWND window, int command, int16& mode, lobject* markedItem);

}  // namespace

int DoWMCadCom(HWND window, int command, int16& mode, lobject* markedItem) {
  const int16 stateBefore = picture::mState;
  const int handled = handleCadCom(window, command, mode, markedItem);
  if (handled && picture::mState != stateBefore) moveStateCheck(stateBefore, picture::mState);
  return handled;
}

namespace {

int handleCadCom(HWND window, int command, int16& mode, lobject* markedItem) {
  picture* pic = cadPicture();
  // A marked item is a figure of the drawing only when the drawing holds it.
  cadObjectC* item = nullptr;
  if (pic && markedItem)
    for (int i = 0; i <= pic->figures.lastSlot() && !item; ++i)
      if (pic->figures.at(i) == markedItem) item = static_cast<cadObjectC*>(markedItem);
  switch (command) {
    case cmd::cadSelect:
    case cmd::cadPoint:
    case cmd::cadLine:
    case cmd::cadArc:
    case cmd::cadBox:
    case cmd::cadOval:
    case cmd::cadCircle: mode = static_cast<int16>(command); return 1;
    case cmd::northPointer: setStateNorth(mode); return 1;
    case cmd::itemRow: setLower4Buttons(window, -1); return 1;
    case cmd::unusedButton: userErr(30000); return 1;
    case cmd::deletePoints:
      if (pic) pic->delAllPoints(window);
      return 1;
    case cmd::cadSetup: DoCadDlg(window); return 1;
    case cmd::figureDialog:
      if (item && DoEditCadDlg(window, item)) {
        RECT r{0, 0, 0, 0};
        item->setRect(r);
        if (r.right > r.left && r.bottom > r.top) invalRect(&r, TRUE);
      }
      return 1;
    case cmd::snapPoint:
    case cmd::snapItemEnd:
    case cmd::snapItem:
    case cmd::snapMidpoint:
    case cmd::snapIntersection:
      // The five snap commands share one offset, so their numbers must keep the same spacing as
      // the kinds requestSnap takes.
      if (pic) pic->requestSnap(window, command - 266, item);
      return 1;
    case cmd::breakAtPoint:
      if (pic && pic->breakItem(nullptr, item)) invalRect(nullptr, TRUE);
      return 1;
    default: return 0;
  }
}

}  // namespace
