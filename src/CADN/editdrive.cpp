#include "CADN/editdrive.h"

#include "CADN/editgen.h"
#include "geometry/classcode.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "platform/window.h"
#include "shell/globals.h"

bool isBandTool(int code) { return code == cc::editPullLine || code == cc::editPullRect || code == cc::editCamera; }

editGen* editPress(HWND w, int keys, LPARAM position) {
  if (eMove || !eState || !eState->armed) return nullptr;
  editGen* t = eState;
  const POINT p = editGen::unpack(position);
  t->cursorCheck(w, p.x, p.y);
  editGen* r = t->initEdit(w, keys, position);
  if (!r) {
    if (eState == t) eState = nullptr;
    cHeapDelete(t);
    return nullptr;
  }
  eMove = r;
  if (eState == r || eState == t) eState = nullptr;
  if (!isBandTool(r->which())) {
    if (plan* pl = currentPlan()) pl->update3D(r->getObject(), 1, 0);
  }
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
  const int m = t->mode;
  if (!isBandTool(code)) {
    if (plan* pl = currentPlan()) {
      if (code == cc::groupMove) pl->regenAll(0);
      pl->update3D(t->getObject(), 2, 0);
    }
  }
  eMove = nullptr;
  cHeapDelete(t);
  if (m != 0) cState = static_cast<int16>(m);
}

void editDblClick(HWND w) {
  editGen* t = eState;
  if (!t) return;
  eState = nullptr;
  t->dblClick(w);
  cHeapDelete(t);
}

void editDigit(int digit) {
  if (eMove && digit >= 0 && digit <= 9) eMove->magnifyMove(digit);
}

void editAbort(HWND w) {
  editGen* t = eState;
  if (!t) return;
  t->armed = 1;
  if (t->captured) {
    t->captured = 0;
    ReleaseCapture();
  }
  t->currHandle = -1;
  if (t->mode != 0) cState = t->mode;
  editPress(w, 0, 0);
}
