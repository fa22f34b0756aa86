#include "CADN/editdrive.h"

#include "CADN/editgen.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {
HMENU frameMenu() { return cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr; }
}  // namespace

bool isBandTool(int code) { return code == cc::editPullLine || code == cc::editPullRect || code == cc::editCamera; }

editGen* editPress(HWND w, int keys, LPARAM position, void (*beforeChange)(editGen* tool)) {
  editGen* t = eState;
  if (!t || !t->armed) return nullptr;
  if (wANumber(w) == t->slot) {
    const POINT p = editGen::unpack(position);
    t->cursorCheck(w, p.x, p.y);
  }
  // The tool is out of eState while it takes the press, so that a message the press causes
  // (a dialog's activation, a window closing) cannot abort and delete it under its own call.
  eState = nullptr;
  editGen* r = t->initEdit(w, keys, position);
  if (!r) {
    if (eMove == t) eMove = nullptr;
    cHeapDelete(t);
    return nullptr;
  }
  if (!isBandTool(r->which())) {
    if (beforeChange) beforeChange(r);
    if (plan* pl = currentPlan()) pl->update3D(r->getObject(), 1, 0);
  }
  eMove = r;
  return r;
}

void editMove(HWND w, LPARAM position) {
  if (eMove) eMove->execEdit(w, position);
}

void editRelease(HWND w) {
  editGen* t = eMove;
  if (!t) return;
  const int code = t->which();
  t->finishEdit(w);
  int m = t->mode;
  if (m == cmd::curvedWallSecond || m == cmd::cadSecondStroke) {
    eMove = nullptr;
    eState = t;
    m = m == cmd::curvedWallSecond ? cmd::curvedWalls : cmd::cadTwoStroke;
  } else if (eMove == t) {
    if (!isBandTool(code)) {
      if (plan* pl = currentPlan()) {
        if (code == cc::groupMove) pl->regenAll(0);
        pl->update3D(t->getObject(), 2, 0);
      }
    }
    eMove = nullptr;
    if (eState == t) eState = nullptr;
    cHeapDelete(t);
  }
  if (m != 0) setDlgTitle(frameMenu(), m);
}

void editDblClick(HWND w) {
  editGen* t = eState;
  if (!t) return;
  eState = nullptr;
  // The handles go before the item's dialog covers the window, and so does the hold a handle
  // under the cursor keeps on the mouse: the dialog's own panes need the presses.
  if (w && wANumber(w) == t->slot) t->drawHandles(w, 1);
  if (t->captured) {
    t->captured = 0;
    ReleaseCapture();
  }
  t->dblClick(w);
  cHeapDelete(t);
}

void editDigit(int digit) {
  if (eMove && digit >= 0 && digit <= 9) eMove->magnifyMove(digit);
}

void editRearm(editGen* t) {
  t->armed = 1;
  if (t->captured) {
    t->captured = 0;
    ReleaseCapture();
  }
  t->currHandle = -1;
}

void editAbort(HWND w) {
  editGen* t = eState;
  if (!t) return;
  editRearm(t);
  if (t->mode != 0) cState = t->mode;
  editPress(w, 0, 0);
}
