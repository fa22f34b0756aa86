/*
 * Moves a cabinet's label along the cabinet's depth axis with the mouse. startEdit finds the label
 * under the press and shows an outline with one handle; initEdit begins a drag if a valid handle
 * is current, execEdit follows the pointer and finishEdit repaints. The position lives in the
 * cabinet's labelPos, which changes during the drag, so labelBox has to be placed again after each
 * change.
 */
#include "cabinets/editlabel.h"

#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "shell/shelllink.h"

namespace {

location planAt(LPARAM position) {
  const POINT p = editGen::unpack(position);
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!t) return location(p.x, p.y);
  return t->toLog(location(p.x, p.y));
}

// A library item standing free, not built into a cabinet, has no module label.
bool freeItem(const cabinet* c) { return c->fixture && !(c->fixture->flags & fixtHeader::cabinetFlags); }

}  // namespace

editLabel::editLabel(cabinet* c) : editGen(location(0.0, 0.0), 0), cab(c) {
  labelBox.width = 20;
  placeBox();
}

editLabel::~editLabel() = default;

void editLabel::placeBox() {
  if (!cab) return;
  const vector u = cab->unitVector();
  // Starting 4 before labelPos centres the 8 inch box on it: a label at 12 gives an outline from 8
  // to 16.
  static_cast<pvector&>(labelBox) = pvector(cab->locAlong(cab->labelPos - 4.0, startEnd), vector(u.x, u.y, 8.0, u.angle));
}

cabinet* editLabel::find(const location& at) {
  if (!wAp || !(wAp->options & 0x8) || !(wAp->displayed & 0x20)) return nullptr;
  plan* p = currentPlan();
  if (!p) return nullptr;
  cabinet* best = nullptr;
  // The label must lie less than 4 from the point along the axis, half the outline's length. On a
  // tie the cabinet earlier in the list stays.
  double bestDiff = 4;
  alistScan s(p->cabList);
  while (lobject* o = s.next()) {
    if (o->which() != cc::cabinet) continue;
    cabinet* c = static_cast<cabinet*>(o);
    if (freeItem(c)) continue;
    if (!(std::fabs(c->DistToLoc(at)) < 7)) continue;
    const double diff = std::fabs(c->distAlong(startEnd, at) - c->labelPos);
    if (diff < bestDiff) {
      bestDiff = diff;
      best = c;
    }
  }
  return best;
}

editLabel* editLabel::startEdit(location& at) {
  cabinet* c = find(at);
  if (!c) return nullptr;
  editLabel* t = cHeapNew(new editLabel(c), 84);
  t->startPt = t->currPt = at;
  HWND w = wAp ? wAp->hWnd : nullptr;
  t->tdraw(w, 0);
  t->makeHandles();
  if (w) t->drawHandles(w, 7);
  return t;
}

void editLabel::makeHandles() {
  devTrans* v = dynamic_cast<devTrans*>(conv);
  if (!v || !cab) return;
  editHandle* h = editGen::makeHandles(1);
  if (!h) return;
  const location d = v->toDev(cab->locAlong(cab->labelPos, startEnd));
  h[0].x = static_cast<int16>(std::trunc(d.x + 0.5));
  h[0].y = static_cast<int16>(std::trunc(d.y + 0.5));
  h[0].kind = 1;
  h[0].help = 157;
  h[0].tag = 0;
  handleSize = static_cast<int16>(std::max(1.0, std::trunc(v->devOvrLog() * 2.5)));
}

void editLabel::tdraw(HWND w, int) { labelBox.tdraw(w, 0); }

editGen* editLabel::initEdit(HWND w, int, LPARAM position) {
  if (w && numHandles > 0) drawHandles(w, 0);
  const bool onHandle = handles && currHandle >= 0 && currHandle < numHandles;
  if (!onHandle) {
    tdraw(w, 1);
    return nullptr;
  }
  RECT r;
  // Taken before execEdit moves the label, so that finishEdit can repaint the old place as well as
  // the new one.
  cab->setRect(r);
  oldRect = r;
  execEdit(w, position);
  return this;
}

void editLabel::dragTo(const location& p) {
  // Rounds to whole inches, 7.6 to 8, and limits the value before the cast because int8_t ends at
  // 127: 150 becomes 120.
  const double d = std::trunc(cab->distAlong(startEnd, p) + 0.5);
  cab->labelPos = static_cast<int8_t>(std::clamp(d, -120.0, 120.0));
  placeBox();
}

void editLabel::execEdit(HWND w, LPARAM position) {
  if (!cab) return;
  // This draws the outline where it was, so it has to come before dragTo moves labelBox. tdraw
  // ignores its erase argument, and both calls draw alike.
  tdraw(w, 1);
  currPt = planAt(position);
  dragTo(currPt);
  tdraw(w, 0);
}

void editLabel::finishEdit(HWND w) {
  if (!cab) return;
  tdraw(w, 1);
  RECT r;
  cab->setRect(r);
  mergeRect(r, oldRect);
  invalAllRect(&r, TRUE);
}

void editLabel::dblClick(HWND w) { tdraw(w, 1); }

lobject* editLabel::getObject() { return cab; }

void editLabel::memCheck() { memCheckBlock(this, sizeof(editLabel)); }

int16 editLabel::which() const { return cc::editLabel; }
