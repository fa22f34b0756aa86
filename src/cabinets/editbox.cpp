/*
 * Turns mouse presses into changes to a plan shape: a new box dragged out, an existing one
 * reshaped or moved, or one polygon edge shifted. create or startEdit makes the tool, initEdit
 * records the press, execEdit follows the mouse, and finishEdit settles the shape or deletes one
 * that has shrunk too far. Positions arrive in device units and are turned into plan units before
 * measuring. The outline works as a toggle, drawn once to show and again to erase, so geometry
 * must change only while it is erased; outlineShown records which state holds for the box tool.
 */
#include "cabinets/editbox.h"

#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

// Null when the current conversion is not a device one, so each caller must test it.
devTrans* planView() { return dynamic_cast<devTrans*>(conv); }

location midOf(const pvector& s) { return s.locAlong(s.length / 2, startEnd); }

location plus(const location& p, const vector& u, double d) { return location(p.x + u.x * d, p.y + u.y * d); }

}  // namespace

// ---- The box tool ----

editBox::~editBox() {
  // A shape still being made when its tool goes (the drag was abandoned) was never made.
  if (creating && !finished && box) cHeapDelete(box);
}

// The box joins the plan before the first press. Because creating is set, the destructor deletes
// it again unless finishEdit has run.
editBox* editBox::create(int mode, double width) {
  editBox* t = cHeapNew(new editBox(mode), 84);
  t->box = cHeapNew(new box2(), 85);
  t->box->width = width;
  if (plan* p = currentPlan()) p->stairParts.pAdd(t->box);
  t->creating = 1;
  t->outlineShown = 0;
  return t;
}

// The box already lies in the plan and is edited in place. Handles and free room are worked out
// here, before the first press, because initEdit and dragTo rely on them.
editBox* editBox::startEdit(location& p, int mode) {
  plan* pl = currentPlan();
  box2* b = pl ? pl->findBox(p) : nullptr;
  if (!b) return nullptr;
  editBox* t = cHeapNew(new editBox(mode), 86);
  t->box = b;
  t->startPt = p;
  t->makeHandles();
  t->findRoom();
  HWND w = wAp ? wAp->hWnd : nullptr;
  if (w) t->drawHandles(w, 2);
  t->outline(w);
  t->outlineShown = 1;
  return t;
}

void editBox::outline(HWND w) {
  if (w && box) box->tdraw(w, 1);
}

// With no view, the device coordinates are returned as they are.
location editBox::planPoint(LPARAM position) const {
  const POINT p = unpack(position);
  devTrans* v = planView();
  return v ? v->toLog(location(p.x, p.y)) : location(p.x, p.y);
}

// A side's handle has the side's own number; n is the move handle and n + 1 the rotate handle.
// initEdit and dragTo tell a side from the whole shape by comparing currHandle with the edge
// count.
void editBox::makeHandles() {
  devTrans* v = planView();
  if (!v || !box) return;
  const int n = box->numEdges();
  editHandle* hs = editGen::makeHandles(n + 2);
  if (!hs) return;
  handleSize = static_cast<int16>(std::trunc(2.5 * v->devOvrLog()));
  hitTol = handleSize;
  auto devOf = [&](const location& at, editHandle& h) {
    const location d = v->toDev(at);
    h.x = static_cast<int16>(std::trunc(d.x + 0.5));
    h.y = static_cast<int16>(std::trunc(d.y + 0.5));
  };
  long sx = 0, sy = 0;
  int counted = 0;
  for (int i = 0; i < n; ++i) {
    const pvector s = box->getSide(i);
    editHandle& h = hs[i];
    devOf(midOf(s), h);
    h.tag = static_cast<int16>(i);
    h.kind = s.length < 0.1 ? 10 : 1;
    h.help = 157;
    const vector in = s.unitVectRight();
    h.cursor = static_cast<BYTE>(graphics::arrowCur(&in, 1));
    if (s.length >= 0.1) {
      sx += h.x;
      sy += h.y;
      ++counted;
    }
  }
  // The middle of the sides that are there: a shrunken side does not pull it aside.
  editHandle& m = hs[n];
  m.x = static_cast<int16>(counted ? sx / counted : 0);
  m.y = static_cast<int16>(counted ? sy / counted : 0);
  m.tag = static_cast<int16>(n);
  m.kind = 1;
  m.help = 156;
  const vector along = box->getSide(n - 1).unitVector();
  m.cursor = static_cast<BYTE>(graphics::arrowCur(&along, 2));
  editHandle& r = hs[n + 1];
  int dx = hs[2 % n].x - m.x, dy = hs[2 % n].y - m.y;
  // The rotate handle sits beyond side 2, on the line from the middle through that side's handle.
  // Its offset is halved until it is at most 40 in all: an offset of 100 becomes 50, then 25.
  while (std::abs(dx) + std::abs(dy) > 40) {
    dx /= 2;
    dy /= 2;
  }
  r.x = static_cast<int16>(hs[2 % n].x + dx);
  r.y = static_cast<int16>(hs[2 % n].y + dy);
  r.tag = static_cast<int16>(n + 1);
  r.kind = 2;
  r.help = 159;
  r.cursor = static_cast<BYTE>(graphics::arrowCur(3, 1));
  if (n >= 4) {
    const int m1 = std::max(std::abs(hs[0].x - hs[1].x), std::abs(hs[0].y - hs[1].y));
    const int m2 = std::max(std::abs(hs[2].x - hs[3].x), std::abs(hs[2].y - hs[3].y));
    const int small = std::min(m1, m2);
    // The catching distance grows only where opposite handles are far enough apart; with a
    // handleSize of 3 the smaller gap must exceed 18.
    if (small > 6 * handleSize) {
      hitTol = static_cast<int16>(hitTol + 2);
      if (small > 15) handleSize = std::max<int16>(handleSize, 2);
    }
  }
}

void editBox::findRoom() {
  // The free room of each side is the cabinets' own search: the shape's centre line stands for a
  // cabinet's depth axis, its sides 0 to 3 for the cabinet's left, right, back and front.
  for (int i = 0; i < 4; ++i) {
    room[i] = kNoLimit;
    roomWall[i] = nullptr;
  }
  // A shape without exactly four sides has no limits.
  if (!currentPlan() || !box || box->numEdges() != 4) return;
  // A copy is passed, so the search has no hold on the shape itself.
  pvector axis(*box);
  ::moveBox(&axis, box->width, roomWall, room);
  // A room value counts only where a wall was found.
  for (int i = 0; i < 4; ++i)
    if (!roomWall[i]) room[i] = kNoLimit;
}

editGen* editBox::initEdit(HWND w, int keys, LPARAM position) {
  if (!box) return nullptr;
  const POINT dp = unpack(position);
  startPt = currPt = location(dp.x, dp.y);
  pressLoc = currentLoc = planPoint(position);
  // Taken before anything moves, so that the old place can be repainted at the release.
  box->setRect(pressRect);
  if (creating) {
    static_cast<pvector&>(*box) = pvector(pressLoc, vector(0.0, 1.0, 1.0, 2));
    wall = nullptr;
    if (plan* p = currentPlan()) wall = p->closestWall(pressLoc, wallDist, 0);
    // The wall takes hold when the press is within 0.6 of the shape's width from it: 21.6 for a
    // width of 36.
    if (wall && std::fabs(wallDist) <= 0.6 * box->width) {
      double across;
      if (wallDist < 0) {
        wallSide = 0;
        across = -box->width;
      } else {
        wallSide = 1;
        across = box->width;
      }
      // The signed distance from the wall's centre line at which the shape's own centre line puts
      // its side on the face. On side 1, a half thickness of 3 and a width of 36 give 21; a press
      // at 10 is later shifted by 11.
      pressOffset = wall->shalfthick(wallSide) + across / 2;
    } else {
      wall = nullptr;
    }
  } else {
    if (keys & 0x0008) ctrlMark = 1;
    startBox = *box;
    // The copy is in no list, so it must not carry the original's index.
    startBox.listIndex = -1;
    if (w) drawHandles(w, 1);
    // No handle was hit: the outline is erased and null tells the caller that no drag began.
    if (currHandle < 0) {
      if (outlineShown) outline(w);
      outlineShown = 0;
      return nullptr;
    }
    if (currHandle >= box->numEdges()) {
      pressAlong = box->distAlong(startEnd, pressLoc);
      pressOffset = box->DistToLoc(pressLoc);
    } else {
      for (int i = 0; i < 4; ++i) startSides[i] = startBox.getSide(i);
      // How far from the side the press landed. Subtracting it during the drag keeps the side from
      // jumping to the mouse.
      pressOffset = box->getSide(currHandle).DistToLoc(pressLoc);
    }
  }
  dragTo(w, position);
  if (w) SetCapture(w);
  captured = 1;
  return this;
}

// Each call erases the outline, changes the shape and draws it again. Side drags and whole moves
// are limited by room, except a whole move with Ctrl.
int editBox::dragTo(HWND w, LPARAM position) {
  if (!box) return 0;
  const POINT dp = unpack(position);
  currPt = location(dp.x, dp.y);
  currentLoc = planPoint(position);
  if (outlineShown) outline(w);
  plan* p = currentPlan();
  if (creating) {
    // Code 0 means there is no direction yet; the box stays unchanged and hidden.
    angleCode = static_cast<int16>(angleX::stdAngle(pressLoc, currentLoc));
    if (angleCode == 0) {
      outlineShown = 0;
      return 1;
    }
    if (p) p->snapLoc(pressLoc, currentLoc, angleCode);
    // The centre line is rebuilt from the press point on each move, so the shift to the wall face
    // must be applied again each time, and only while the drag runs parallel to the wall.
    static_cast<pvector&>(*box) = pvector(pressLoc, currentLoc, angleCode);
    if (wall && wall->unitVector().parallelTo(box->unitVector(), 0.0001))
      box->moveObject(vector(wall->unitVectRight().x, wall->unitVectRight().y, pressOffset - wallDist, 0));
    outline(w);
    outlineShown = 1;
    showLengthPad(box->length);
    return 0;
  }
  const int n = box->numEdges();
  // The limit of 4 matches the size of room and startSides.
  if (currHandle >= 0 && currHandle < n && currHandle < 4) {
    const int i = currHandle;
    const pvector S = box->getSide(i);
    double m = S.DistToLoc(currentLoc) - pressOffset;
    // Outward travel since the press, while m is the step from the side's present place, negative
    // outward. With room 10, a side already out by 6 and the mouse at 14, m is -8 and t is 14; the
    // excess of 4 brings m to -4, so the side stops at 10.
    const double t = pressOffset - startSides[i].DistToLoc(currentLoc);
    if (t > room[i] && outlineShown == 1) m += t - room[i];
    snapPvector(S, m);
    box->moveSide(i, -m, 0);
    outline(w);
    outlineShown = 1;
    showLengthPad(i < 2 ? box->width : box->length);
    return 0;
  }
  // The whole shape, along its centre line or across it (both with Ctrl).
  const vector u = startBox.unitVector(), r = startBox.unitVectRight();
  // Both distances are measured from the shape as it was at the press, so repeated moves do not
  // add up errors.
  double f = startBox.distAlong(startEnd, currentLoc) - pressAlong;
  double s = startBox.DistToLoc(currentLoc) - pressOffset;
  location at = startBox.getLoc(startEnd);
  // With Ctrl both directions apply and the room limits do not. Otherwise the larger movement
  // wins, and a tie goes across.
  if (ctrlMark) {
    snapPvector(startBox.getSide(2), f);
    snapPvector(startBox.getSide(0), s);
    at = plus(plus(at, u, f), r, s);
  } else if (std::fabs(s) < std::fabs(f)) {
    // Side 3's room bounds forward travel and side 2's backward travel: with room[2] at 5, an f of
    // -8 becomes -5.
    f = std::min(f, room[3]);
    f = std::max(f, -room[2]);
    snapPvector(startBox.getSide(2), f);
    at = plus(at, u, f);
  } else {
    s = std::min(s, room[1]);
    s = std::max(s, -room[0]);
    snapPvector(startBox.getSide(0), s);
    at = plus(at, r, s);
  }
  box->location::x = at.x;
  box->location::y = at.y;
  outline(w);
  if (!outlineShown) outlineShown = 1;
  return 0;
}

void editBox::execEdit(HWND w, LPARAM position) { dragTo(w, position); }

void editBox::repaint() {
  if (pressRect.right > pressRect.left) invalRect(&pressRect, TRUE);
  if (box) {
    RECT now;
    box->setRect(now);
    invalRect(&now, TRUE);
  }
}

void editBox::finishEdit(HWND w) {
  if (!box) return;
  if (outlineShown) outline(w);
  outlineShown = 0;
  // From here on the destructor leaves a new box in the plan.
  finished = 1;
  // Applies to an existing shape as well: one dragged to under 1 in either size is deleted, and
  // the area it had at the press is repainted.
  if (box->length < 1.0 || box->width < 1.0) {
    cHeapDelete(box);
    box = nullptr;
    if (pressRect.right > pressRect.left) invalRect(&pressRect, TRUE);
    return;
  }
  if (creating) {
    plan* p = currentPlan();
    // The end points may be adjusted here, so the centre line is rebuilt from them and the wall
    // shift applied once more before snapping.
    if (p) p->snapFinal(pressLoc, currentLoc, angleCode, box->width);
    static_cast<pvector&>(*box) = pvector(pressLoc, currentLoc, angleCode);
    if (wall && wall->unitVector().parallelTo(box->unitVector(), 0.0001))
      box->moveObject(vector(wall->unitVectRight().x, wall->unitVectRight().y, pressOffset - wallDist, 0));
  }
  box->snapTo(creating ? -1 : currHandle, nullptr);
  repaint();
}

void editBox::dblClick(HWND w) {
  if (!planView()) return;
  if (outlineShown) outline(w);
  outlineShown = 0;
}

lobject* editBox::getObject() { return box; }
void editBox::memCheck() { memCheckBlock(this, sizeof(editBox)); }
int16 editBox::which() const { return cc::editBox; }

// ---- The polygon tool ----

editPoly::~editPoly() = default;

editPoly* editPoly::startEdit(location& p, int mode) {
  plan* pl = currentPlan();
  int edge = -1, end = 0;
  polyVector* g = pl ? pl->findPoly(p, 3.0, edge, end) : nullptr;
  if (!g) return nullptr;
  editPoly* t = cHeapNew(new editPoly(mode), 87);
  t->poly = g;
  // The inherited outline, handles and repainting work through box, so it must point to the same
  // polygon as poly.
  t->box = g;
  t->startPt = p;
  t->makeHandles();
  HWND w = wAp ? wAp->hWnd : nullptr;
  if (w) t->drawHandles(w, 2);
  t->outline(w);
  t->outlineShown = 1;
  return t;
}

editPoly* editPoly::create(int mode) { return cHeapNew(new editPoly(mode), 88); }

editGen* editPoly::initEdit(HWND w, int keys, LPARAM position) {
  if (w) drawHandles(w, 1);
  if (!poly) return nullptr;
  if (currHandle < 0) {
    outline(w);
    outlineShown = 0;
    return nullptr;
  }
  if (keys & 0x0008) ctrlMark = 1;
  const POINT dp = unpack(position);
  startPt = currPt = location(dp.x, dp.y);
  pressLoc = currentLoc = planPoint(position);
  poly->setRect(pressRect);
  if (currHandle < poly->numEdges()) {
    wholeDrag = 0;
    // The limits are distances from the edge's place at the press, which pressEdge keeps for
    // execEdit.
    poly->getMoveLimits(currHandle, moveLimits);
    pressEdge = poly->getSide(currHandle);
    pressOffset = pressEdge.DistToLoc(pressLoc);
  } else {
    // The whole polygon follows the mouse.
    wholeDrag = 1;
    guideCount = 0;
  }
  if (w) SetCapture(w);
  captured = 1;
  return this;
}

void editPoly::execEdit(HWND w, LPARAM position) {
  if (!poly) return;
  const POINT dp = unpack(position);
  currPt = location(dp.x, dp.y);
  outline(w);
  const location at = planPoint(position);
  if (wholeDrag) {
    const double dx = at.x - currentLoc.x, dy = at.y - currentLoc.y, d = std::hypot(dx, dy);
    // The whole polygon moves by the step since the last mouse position, given as a unit direction
    // and a length. A zero step is skipped because it has no direction to divide out.
    if (d > 0) poly->moveObject(vector(dx / d, dy / d, d, 0));
    currentLoc = at;
    outline(w);
    return;
  }
  currentLoc = at;
  const pvector E = poly->getSide(currHandle);
  double d = E.DistToLoc(currentLoc) - pressOffset;
  snapPvector(E, d);
  // Travel since the press, to which the new step d is added before testing the limits. With a
  // limit of 12, e at 9 and d at 6, the step is cut to 3.
  const double e = pressEdge.DistToLoc(E.getLoc(startEnd));
  if (e + d > moveLimits[1])
    d = moveLimits[1] - e;
  else if (e + d < moveLimits[0])
    d = moveLimits[0] - e;
  // clearMove and moveSide take the opposite sign to DistToLoc, hence the two reversals.
  d = -poly->clearMove(currHandle, -d);
  poly->moveSide(currHandle, -d, 0);
  outline(w);
}

void editPoly::finishEdit(HWND w) {
  if (!poly) return;
  outline(w);
  outlineShown = 0;
  finished = 1;
  // The edge is already in place, so the distance is 0; only the last argument differs from the
  // calls made during the drag. This comes before the collapse test, which then sees the finished
  // shape.
  if (!wholeDrag && currHandle >= 0) poly->moveSide(currHandle, 0, 1);
  if (poly->collapsed()) {
    cHeapDelete(poly);
    // Both pointers name the deleted polygon, so both are cleared; getObject then returns null.
    poly = nullptr;
    box = nullptr;
    if (pressRect.right > pressRect.left) invalRect(&pressRect, TRUE);
    return;
  }
  repaint();
}

void editPoly::dblClick(HWND w) { outline(w); }

void editPoly::memCheck() { memCheckBlock(this, sizeof(editPoly)); }
int16 editPoly::which() const { return cc::editPoly; }
