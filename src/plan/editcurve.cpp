#include "plan/editcurve.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "plan/curvewall.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }

}  // namespace

editCurve::editCurve(curveWall* c, whichEnd e, const location& point) : editGen(point, 0), curve(c), editEnd(e) {
  pickLoc = point;
  origEnd = c->arc.endLine[e].getLoc(startEnd);
  lastFit_ = c->arc.endLine[e];
}

editCurve::~editCurve() = default;

editCurve* editCurve::startEdit(location& point, int m) {
  (void)m;
  plan* pl = currentPlan();
  if (!pl) return nullptr;
  curveWall* best = nullptr;
  whichEnd bestEnd = startEnd;
  double bestDist = 0;
  bool beyond = false;  // the choice lies on the curve's side of its end
  for (pnode* n = pl->wallList.get(); n; n = n->next) {
    if (n->item->which() != cc::curveWall) continue;
    curveWall* c = static_cast<curveWall*>(n->item);
    for (int i = 0; i < 2; ++i) {
      const location E = c->arc.endLine[i].getLoc(startEnd);
      const double d = E.DistToLoc(point);
      if (d > 10.0) continue;
      const bool onSide = c->arc.endLine[i].distAlong(startEnd, point) > 0;
      bool take;
      if (onSide)
        take = !beyond || d < bestDist;
      else
        take = !beyond && (!best || d < bestDist);
      if (!take) continue;
      best = c, bestEnd = static_cast<whichEnd>(i), bestDist = d, beyond = onSide;
    }
  }
  if (!best) return nullptr;
  editCurve* t = cHeapNew(new editCurve(best, bestEnd, point), 72);
  t->makeHandles();
  if (HWND w = currentWindow()) {
    // The curve's faces and radii show while it is selected.
    best->tdraw(w, 0);
    t->pictureShown_ = true;
    t->drawHandles(w, 0);
  }
  return t;
}

void editCurve::makeHandles() {
  devTrans* t = view();
  if (!curve || !t) return;
  const double h = std::min(curve->vGetlength() * 0.16, 3.5);
  handleSize = hitTol = static_cast<int16>(std::trunc(h * t->devOvrLog()));
  editHandle* hs = editGen::makeHandles(2);
  for (int i = 0; i < 2; ++i) {
    const location d = t->toDev(curve->arc.endLine[i].getLoc(startEnd));
    hs[i].x = static_cast<int16>(std::trunc(d.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(d.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    hs[i].help = 185;
    hs[i].cursor = 7;
  }
}

editGen* editCurve::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys, (void)position;
  drawHandles(w, 0);
  // The drag repaints the curve as it goes: the picture of the selection goes first.
  hidePicture(w);
  if (currHandle < 0 || currHandle > 1 || !curve) return nullptr;
  curve->setRect(oldRect);
  editEnd = static_cast<whichEnd>(currHandle);
  origEnd = curve->arc.endLine[editEnd].getLoc(startEnd);
  lastFit_ = curve->arc.endLine[editEnd];
  // An end shared with other walls lets go of them: the drag moves the curve's end only.
  vertex* v = curve->vert(editEnd);
  if (v->wallsHere.numNodes() > 1) {
    // A tee point that served only the curve goes with it: its place is kept first.
    const location at(v->x, v->y);
    curve->vertRem(v);
    vertex* own = cHeapNew(new vertex(at), 73);
    curve->vertList.pAddAt(editEnd, own);
    own->wallsHere.pAddStart(curve);
  }
  return this;
}

void editCurve::repaint(const RECT& before) {
  RECT r = before;
  if (curve) {
    RECT now;
    curve->setRect(now);
    mergeRect(r, now);
  }
  invalAllRect(&r, TRUE);
}

void editCurve::execEdit(HWND w, LPARAM position) {
  (void)w;
  devTrans* t = view();
  if (!curve || !t) return;
  const POINT p = unpack(position);
  const location P = t->toLog(location(static_cast<double>(p.x), static_cast<double>(p.y)));
  RECT before;
  curve->setRect(before);
  // A refit that swaps the end lines (result 2) counts as no fit: the ends would not match the
  // vertices.
  const parc keep = curve->arc;
  curve->arc.endLine[editEnd].setlocation(origEnd + (P - pickLoc));
  if (curve->setup() == 1) {
    lastFit_ = curve->arc.endLine[editEnd];
  } else {
    // No arcs fit here: the curve keeps its last fitting shape while the drag goes on.
    curve->arc = keep;
    curve->setup();
  }
  repaint(before);
}

void editCurve::finishEdit(HWND w) {
  (void)w;
  if (!curve) {
    invalAllRect(&oldRect, TRUE);
    return;
  }
  const location end = curve->arc.endLine[editEnd].getLoc(startEnd);
  curve->vert(editEnd)->setlocation(end);
  curve->endOffset[editEnd] = 0;
  if (curve->snapEnd(editEnd) == 1) {
    repaint(oldRect);
    return;
  }
  cHeapDelete(curve);
  curve = nullptr;
  invalAllRect(&oldRect, TRUE);
}

void editCurve::dblClick(HWND w) { (void)w; }

lobject* editCurve::getObject() { return curve; }

void editCurve::hidePicture(HWND w) {
  if (!pictureShown_ || !curve) return;
  curve->tdraw(w ? w : currentWindow(), 1);
  pictureShown_ = false;
}

void editCurve::tmpDraw(HWND w, int how) {
  if (curve && w) curve->tdraw(w, how);
}

void editCurve::deleteObject() {
  if (!curve) return;
  hidePicture(nullptr);
  cHeapDelete(curve);
  curve = nullptr;
}

void editCurve::memCheck() { memCheckBlock(this, sizeof(editCurve)); }

int16 editCurve::which() const { return cc::editCurve; }
