/*
 * Lets a dimension line be picked near a point and dragged across its own direction. startEdit
 * chooses the line, draws a band over it and lays out the handles; initEdit then lets a drag begin
 * from the middle handle alone. execEdit turns the mouse position into shift, and finishEdit
 * applies the last shift to the line, so the two share that field. The band is drawn a second time
 * to take it away, and bandShown_ records whether it is on the screen.
 */
#include "plan/editdimen.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "shell/shelllink.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }

}  // namespace

editDimen::editDimen(dimenLine* line, const location& p) : editGen(), selLine(line), pressLoc(p) {
  shift = vector(1.0, 0.0, 0.0, 1);
}

editDimen::~editDimen() = default;

// The search radius starts at the plan's snapDist and shrinks to the distance of the best line so
// far. With a snapDist of 6, lines at 5 and then 3 give the one at 3; at equal distances the
// earlier line in the list stays.
editDimen* editDimen::startEdit(location& p, int m) {
  plan* pl = currentPlan();
  if (!pl || !wAp || wAp->kind != 1) return nullptr;
  const unsigned shown = wAp->displayed & 0x3u;
  if (!shown) return nullptr;
  dimenLine* best = nullptr;
  double bestDist = pl->snapDist;
  for (pnode* n = pl->dimenList.get(); n; n = n->next) {
    dimenLine* L = static_cast<dimenLine*>(n->item);
    if (!(shown & dimenShowFlag(L->kind))) continue;
    const double d = std::fabs(L->DistToLoc(p));
    if (d >= bestDist || L->CloseToLoc(p) != 2) continue;
    best = L;
    bestDist = d;
  }
  if (!best) return nullptr;
  editDimen* t = cHeapNew(new editDimen(best, p), 44);
  t->mode = static_cast<int16>(m);
  const HWND w = currentWindow();
  // The position -1 stands for the press point itself, so shift comes out zero and the band lies
  // on the line where it is.
  if (w) t->execEdit(w, -1);
  t->makeHandles();
  if (w) t->drawHandles(w, 4);
  return t;
}

void editDimen::makeHandles() {
  devTrans* t = view();
  if (!selLine || !t) return;
  const double len = selLine->vGetlength();
  // Handles take 16 percent of the length, at most 3.5 plan units: a line of 10 gives 1.6, one of
  // 40 gives 3.5 instead of 6.4.
  const double h = std::min(0.16 * len, 3.5);
  handleSize = hitTol = static_cast<int16>(std::trunc(t->toDevT.sx * h));
  editHandle* hs = editGen::makeHandles(3);
  const location pts[3] = {selLine->getLoc(startEnd), selLine->getLoc(endEnd), selLine->locAlong(len / 2, startEnd)};
  const vector dir = selLine->unitVector(), left = selLine->unitVectLeft();
  for (int i = 0; i < 3; ++i) {
    const location d = t->toDev(pts[i]);
    hs[i].x = static_cast<int16>(std::trunc(d.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(d.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    hs[i].kind = i < 2 ? 10 : 1;
    hs[i].help = i < 2 ? 0 : 188;
    hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(i < 2 ? &dir : &left, 1));
  }
}

void editDimen::flipBand(HWND w) {
  band.draw(w);
  bandShown_ = !bandShown_;
}

editGen* editDimen::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys, (void)position;
  // Painting the handles again erases them; the line's buttons give way to the mode's own row.
  drawHandles(w, 1);
  // The end handles do not drag. For them the band is taken away and null tells the caller that no
  // drag has begun.
  if (currHandle != 2 || !selLine) {
    if (bandShown_) flipBand(w);
    return nullptr;
  }
  if (room::invalidFlag)
    if (plan* pl = currentPlan()) pl->updateRooms(0);
  return this;
}

void editDimen::execEdit(HWND w, LPARAM position) {
  if (!selLine) return;
  location q = pressLoc;
  if (position != -1) {
    devTrans* t = view();
    if (!t) return;
    const POINT p = unpack(position);
    q = t->toLog(location(static_cast<double>(p.x), static_cast<double>(p.y)));
  }
  // Only the part of the drag across the line moves it.
  shift = selLine->unitVectLeft().project(q - pressLoc);
  // The old band has to go before logdraw gives it new ends, since it is erased by drawing it
  // again at the same place.
  if (bandShown_) flipBand(w);
  const location a = selLine->getLoc(startEnd) + shift, b = selLine->getLoc(endEnd) + shift;
  band.logdraw(w, a, b, 0.0);
  bandShown_ = true;
}

void editDimen::finishEdit(HWND w) {
  if (bandShown_) flipBand(w);
  if (!selLine) return;
  const bool shown = selLine->shownInCurrent();
  // The line is erased at its old place before its start changes. Assigning the location part
  // alone keeps direction and length, so the line moves parallel to itself.
  if (shown) selLine->wdraw(w, bFalse);
  static_cast<location&>(*selLine) = selLine->getLoc(startEnd) + shift;
  selLine->updateDimenLine();
  if (shown) selLine->wdraw(w, bTrue);
}

void editDimen::dblClick(HWND w) {
  // Dimension lines have no dialog: the selection only ends.
  if (bandShown_) flipBand(w);
}

lobject* editDimen::getObject() { return selLine; }

// bandShown_ stays as it is here, so it does not count this drawing.
void editDimen::tmpDraw(HWND w, int how) {
  (void)how;
  if (HDC dc = GetDC(w)) {
    band.drawh(dc);
    ReleaseDC(w, dc);
  }
}

void editDimen::deleteObject() {
  if (!selLine) return;
  cHeapDelete(selLine);
  selLine = nullptr;
}

void editDimen::memCheck() { memCheckBlock(this, sizeof(editDimen)); }

int16 editDimen::which() const { return cc::editDimen; }
