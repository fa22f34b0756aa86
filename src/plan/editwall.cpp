/*
 * Moves a selected wall sideways, or draws an extension from one of its ends. initEdit chooses
 * between the two: the middle handle or a dimension number prepares guides and limits for a move,
 * while an end handle creates an editW that takes over the later mouse calls. During a move,
 * execEdit leaves its result in newEnd and move. finishEdit then takes the wall out of the plan,
 * forms a new one at newEnd, rebuilds the neighbours and copies the result back into the original
 * object. If the plan refuses the new wall, a snapshot taken beforehand is restored.
 */
#include "plan/editwall.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "items/service.h"
#include "plan/dimenline.h"
#include "plan/editw.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "plan/walldlg.h"
#include "plan/wallsnapshot.h"
#include "plan/wallgeom.h"
#include "plan/wallindex.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }
unsigned displayFlags() { return wAp ? wAp->displayed : 0u; }

}  // namespace

editWall::editWall() : editGen() { setup(nullptr); }

editWall::editWall(wall* w, location& point, int m) : editGen(point, m) { setup(w); }

// The extension tool belongs to this one; the wall does not and is left alone.
editWall::~editWall() {
  if (extendTool) cHeapDelete(extendTool);
  extendTool = nullptr;
}

void editWall::setup(wall* w) {
  selWall = w;
  attachedCount = teeStart = endWallCount = 0;
  blocker[0] = blocker[1] = nullptr;
  limit[0] = limit[1] = kUnlimited;
  move = vector(0.0, 0.0, 0.0, 0);
  moveScale = 1.0;
  extendTool = nullptr;
  // thick counts sixteenths of an inch, so 72 becomes 4.5 inches here.
  if (w && w->which() == cc::wall)
    if (plan* p = currentPlan()) p->snapSetup(*w, w->thick / 16.0);
}

editWall* editWall::startEdit(location& point, int m) {
  plan* p = currentPlan();
  if (!p) return nullptr;
  const unsigned flags = displayFlags();
  // findWall is told to consider the hidden kinds if either display bit is set, so the two tests
  // below still have to refuse the kind whose own bit is off.
  wall* w = p->findWall(point, static_cast<boolean>((flags & 0x0C00) != 0));
  if (!w) return nullptr;
  if ((w->wallFlags & wfInvisible) && !(flags & 0x400)) return nullptr;
  if ((w->wallFlags & wfBeam) && !(flags & 0x800)) return nullptr;
  const double len = w->vGetlength();
  // Points near an end are refused when they lie within 12 and also within a quarter of the
  // length. On a wall of 100, a point 10 from the end is refused and one at 13 is taken; on a wall
  // of 40 the quarter rules, so 11 is taken and 9 is not.
  const double a = w->distAlong(startEnd, point), b = len - a, q = len * 0.25;
  if ((a < 12 && a < q) || (b < 12 && b < q)) return nullptr;
  editWall* t = cHeapNew(new editWall(w, point, m), 22);
  if (!t) return nullptr;
  t->makeHandles();
  const HWND win = currentWindow();
  if (win) t->drawHandles(win, 0);
  location e = w->getLoc(endEnd), s = w->getLoc(startEnd);
  t->band.logdraw(win, e, s, w->halfthick());
  t->bandShown_ = true;
  // When the wall has no dimension lines of its own, temporary ones are made and ownsDimens marks
  // them for removal. The wall's flags are zero just for that call and must be put back.
  if (!dimenLine::findDimen(win, w, t->dimens)) {
    const BYTE keep = w->wallFlags;
    w->wallFlags = 0;
    dimenLine::moveDimen(w->locAlong(len / 2, startEnd), static_cast<const vector&>(*w), w, t->dimens);
    w->wallFlags = keep;
    t->ownsDimens = 1;
  }
  return t;
}

void editWall::makeHandles() {
  devTrans* t = view();
  if (!selWall || !t) return;
  const double h = std::min(selWall->vGetlength() * 0.16, 3.5);
  handleSize = hitTol = static_cast<int16>(std::trunc(h * t->toDevT.sx));
  editHandle* hs = editGen::makeHandles(3);
  const location pts[3] = {selWall->getLoc(startEnd), selWall->getLoc(endEnd), selWall->locAlong(selWall->vGetlength() / 2, startEnd)};
  const vector dir = selWall->unitVector(), left = selWall->unitVectLeft();
  for (int i = 0; i < 3; ++i) {
    const location d = t->toDev(pts[i]);
    hs[i].x = static_cast<int16>(std::trunc(d.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(d.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    hs[i].kind = 1;
    hs[i].help = i < 2 ? 186 : 185;
    hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(i < 2 ? &dir : &left, 1));
  }
}

editGen* editWall::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* t = view();
  plan* p = currentPlan();
  if (!t || !p || !selWall) return nullptr;
  const POINT pt = unpack(position);
  startPt = location(static_cast<double>(pt.x), static_cast<double>(pt.y));
  pressLoc = t->toLog(startPt);
  drawHandles(w, 1);
  // A press that hit no handle may have hit a dimension's number, which is treated as the middle
  // handle. While dimenSide is nonzero, execEdit ignores the mouse and finishEdit calls
  // forceWallProc.
  if (currHandle < 0) {
    if (dimenLine* d = findDimenNum()) {
      if (selWall->sameAngleAs(d->unitVectRight(), 0.0001)) dimenSide = static_cast<int16>(-dimenSide);
      currHandle = 2;
    }
  }
  if (currHandle == 2) {
    if (moveSetup()) {
      userErr(14101);
      return nullptr;
    }
    drawElectrical(w, selWall, 1);
    // The limits are worked out before the first execEdit, which clamps the move to them.
    moveLimits();
    if (!(selWall->wallFlags & (wfInvisible | wfBeam))) cabLimits();
    execEdit(w, position);
    // This follows execEdit because magnifyMove works from the move already made.
    if (p->moveSpeed != 1) magnifyMove(p->moveSpeed);
    return this;
  }
  if (bandShown_) {
    band.draw(w);
    bandShown_ = false;
  }
  dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
  if (currHandle != 0 && currHandle != 1) return nullptr;
  const int h = currHandle;
  extendTool = editW::startEdit(cmd::stdWall);
  if (!extendTool) return nullptr;
  extendTool->thickness = selWall->thick / 16.0;
  extendTool->newFlags = selWall->wallFlags;
  // initEdit sets the start from the mouse position, so the wall's exact end is written over it
  // afterwards; the other order would start the extension where the mouse was pressed.
  extendTool->initEdit(w, 0, position);
  const location e = selWall->getLoc(static_cast<whichEnd>(h));
  extendTool->startLoc = e;
  extendTool->endLoc = e;
  extendTool->startPt = t->toDev(e);
  extendTool->band.init(extendTool->startPt);
  extendTool->baseLength = selWall->vGetlength();
  // A stroke that lengthens the wall from its start runs against the wall's angle, hence the
  // minus. editW compares its own angle with this one to show the total length.
  extendTool->baseAngle = h == 0 ? -selWall->getAngle() : selWall->getAngle();
  return this;
}

// Slides both ends along their guide lines until the wall has moved by e at right angles; a
// negative e means the left side. An end without a guide stays where it is.
void editWall::endsFor(double e) {
  if (!selWall) return;
  const int s = e < 0 ? 0 : 1;
  const vector side = s == 0 ? selWall->unitVectLeft() : selWall->unitVectRight();
  for (int i = 0; i < 2; ++i) {
    const location end = selWall->getLoc(static_cast<whichEnd>(i));
    pvector* G = guide[i][s];
    if (!G || e == 0.0) {
      newEnd[i] = end;
      continue;
    }
    const vector g = G->unitVector();
    const double c = side.coswith(g);
    // The way along a slanted guide is longer than the move itself: for a move of 10 and a cosine
    // of 0.5 it is 20. A guide pointing backwards has a negative cosine, which turns the step to
    // the right side again. A guide parallel to the wall would divide by zero, so it gives no
    // step.
    const double along = std::fabs(c) < 1e-9 ? 0.0 : std::fabs(e) / c;
    newEnd[i] = location(end.x + g.vGetx() * along, end.y + g.vGety() * along);
  }
}

void editWall::execEdit(HWND w, LPARAM position) {
  if (extendTool) {
    extendTool->execEdit(w, position);
    return;
  }
  if (dimenSide != 0 || !selWall) return;
  devTrans* t = view();
  plan* p = currentPlan();
  if (!t || !p) return;
  const POINT pt = unpack(position);
  const location q = t->toLog(location(static_cast<double>(pt.x), static_cast<double>(pt.y)));
  const vector left = selWall->unitVectLeft();
  // The mouse offset is projected on the wall's left direction and divided by moveScale, so at a
  // scale of 4 a mouse travel of 20 moves the wall 5.
  double comp = ((q.x - pressLoc.x) * left.vGetx() + (q.y - pressLoc.y) * left.vGety()) / moveScale;
  int s = comp > 0 ? 0 : 1;
  // If the side the mouse is on lacks a guide, the other side is used with a move of zero, which
  // holds the wall at its place. With guides missing on both sides nothing is drawn.
  if (!guide[0][s] || !guide[1][s]) {
    s = 1 - s;
    if (!guide[0][s] || !guide[1][s]) return;
    comp = 0.0;
  }
  if (bandShown_) {
    band.draw(w);
    bandShown_ = false;
  }
  // snapCorrect gets the signed distance, negative to the left. The sign is then dropped for the
  // limit test and put back for endsFor. A limit below zero counts as zero.
  double e = s == 0 ? -std::fabs(comp) : std::fabs(comp);
  p->snapCorrect(e);
  e = std::fabs(e);
  if (e > limit[s]) e = limit[s] > 0 ? limit[s] : 0.0;
  endsFor(s == 0 ? -e : e);
  move = s == 0 ? left : selWall->unitVectRight();
  move.setlength(e);
  band.logdraw(w, newEnd[0], newEnd[1], selWall->halfthick());
  bandShown_ = true;
  dimenLine::fixDimen(move, dimens);
}

void editWall::magnifyMove(int d) {
  if (d == 0) return;
  // Shifts the press point so that the wall does not jump when the scale changes. With a move of 3
  // at scale 1 and a new scale of 4, the press point goes back by 9, the mouse offset grows from 3
  // to 12, and 12 / 4 is 3 again. Zero is refused above because execEdit divides by the scale.
  pressLoc = pressLoc + move * moveScale - move * static_cast<double>(d);
  moveScale = d;
}

void editWall::keepNew(wall* w) {
  if (w && newWallCount < kNewWalls) newWalls[newWallCount++] = w;
}

// The larger of the snap distance and one and a half wall thicknesses: with 5 and a thickness of 4
// the result is 6.
double editWall::shortestKept() const {
  plan* p = currentPlan();
  return std::max(p ? p->snapDist : 0.0, 1.5 * (cG ? cG->wallThickness : 4.0));
}

void editWall::finishEdit(HWND w) {
  if (extendTool) {
    extendTool->finishEdit(w);
    // FormNewWall is not given the rail style, so it is carried over from the extended wall
    // afterwards.
    if (lobject* o = extendTool->getObject())
      if (o->which() == cc::wall) static_cast<wall*>(o)->railStyle = selWall ? selWall->railStyle : gRailBits;
    return;
  }
  if (bandShown_) {
    band.draw(w);
    bandShown_ = false;
  }
  plan* p = currentPlan();
  if (!p || !selWall) return;
  // The join tolerances follow the plan being edited, whichever plan was edited before.
  const double J = p->snapDist, K = p->snapDist * 0.3;
  if (dimenSide != 0) forceWallProc();
  // A move under 0.1 counts as none: the dimension lines go back and the plan is left untouched.
  if (move.vGetlength() < 0.1) {
    dimenLine::fixDimen(vector(0.0, 0.0, 0.0, 0), dimens);
    dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
    drawElectrical(w, selWall, 0);
    return;
  }
  const bool toSide0 = move.coswith(selWall->unitVectLeft()) > 0;
  // m is negative toward side 0, so what remains of the limits can be found by adding it on one
  // side and subtracting it on the other. With limits 30 and 50 and a move of 10 to side 0, the
  // rooms are 20 and 60. A side with a blocker keeps the unlimited value.
  const double m = toSide0 ? -move.vGetlength() : move.vGetlength();
  double room[2] = {kUnlimited, kUnlimited};
  if (!blocker[0]) room[0] = limit[0] + m;
  if (!blocker[1]) room[1] = limit[1] - m;
  if (ownsDimens) dimenLine::eraseDimen(bTrue, dimens);

  // The snapshot must be complete before the first change below, since the refusal branch puts the
  // plan back from it.
  wallSnapshot before;
  before.take(*p);
  before.finish();

  // The wall leaves the plan's list, grid and array, but the object lives on with its cabinets and
  // openings, to receive the new geometry later.
  p->wallList.pRem(selWall);
  p->wallGrid().forget(selWall);
  p->wallArray.pRemTemp(selWall->wallNo);
  removeCurve();
  // The plan's own minimum is off while the pieces are formed, and shortestKept judges their
  // length instead. It has to be restored before checkWall runs.
  const BYTE keepMin = p->minWallLength;
  p->minWallLength = 0;
  newWallCount = 0;
  holdWalls held[kHeld];
  int count = 0;
  extendRails(w, held, count);
  // The old line and angle are copied before remove; extendTeeInto and the later distance
  // measurement still need them.
  pvector oldLine(selWall->getLoc(startEnd), static_cast<const vector&>(*selWall));
  const int angle = selWall->getAngle();
  selWall->remove();
  extendTeeInto(w, oldLine, held, count);
  // The moved wall is formed first, so that the held neighbours are rebuilt with it already in the
  // plan.
  wall* moved = FormNewWall(nullptr, newEnd[0], newEnd[1], angle, selWall->halfthick(), J, selWall->wallFlags, room);
  keepNew(moved);
  const double M = shortestKept();
  for (int i = 0; i < count; ++i) {
    wall* h = FormNewWall(nullptr, held[i].start, held[i].end, held[i].angle, held[i].halfThick, K, held[i].flags, nullptr);
    if (!h) continue;
    h->railStyle = held[i].rail;
    // Leftover pieces shorter than M are dropped, unless FormNewWall answered with the moved wall
    // itself, which must survive whatever its length.
    if (h->vGetlength() < M && h != moved)
      cHeapDelete(h);
    else
      keepNew(h);
  }
  p->minWallLength = keepMin;
  for (int i = 0; i < newWallCount; ++i) {
    wall* n = newWalls[i];
    // A wall recorded earlier may have left the plan since, so its pointer is looked up before it
    // is used.
    if (p->wallArray.position(n) < 0) continue;
    if (n->checkWall()) {
      if (n == moved) moved = nullptr;
      cHeapDelete(n);
    }
  }
  if (!moved || p->wallList.position(moved) < 0) {
    // The plan cannot take the wall there: put it back as it was, with everything on it.
    restoreCurves();
    before.restore(*p, selWall);
    userErr(14103);
    // The marks that followed the drag go back with the wall.
    if (!ownsDimens) {
      dimenLine::fixDimen(vector(0.0, 0.0, 0.0, 0), dimens);
      dimenLine::eraseDimen(bFalse, dimens);
    }
    drawElectrical(w, selWall, 0);
    return;
  }
  extendCurve(moved);
  const location oldEnds[2] = {oldLine.getLoc(startEnd), oldLine.getLoc(endEnd)};
  location ends[2] = {newEnd[0], newEnd[1]};
  // The geometry goes into the original object, so pointers to it, such as the cabinets' connect
  // entries, stay valid.
  selWall->copy(*moved, ends);
  (void)oldEnds;
  moved->remove();
  // The contents follow the distance the wall really travelled, measured from its old line,
  // because joining may have placed it slightly off the drag. If 10 was dragged and the wall
  // landed at 9.5, cabinets and dimension lines move 9.5.
  const double dist = oldLine.DistToLoc(selWall->getLoc(startEnd));
  move = oldLine.unitVectRight();
  move.setlength(std::fabs(dist));
  if (dist < 0) move = -move;
  dimenLine::fixDimen(move, dimens);
  const int side = toSide0 ? 0 : 1;
  for (int t = 0; t < 2; ++t) {
    std::vector<cabinet*> cabs;
    // The cabinets are copied out first because the loop below takes some of them off this list.
    for (pnode* n = selWall->cabs[t].get(); n; n = n->next) cabs.push_back(static_cast<cabinet*>(n->item));
    for (cabinet* c : cabs) {
      int j = -1;
      for (int k = 0; k < 3; ++k)
        if (c->connect[k] == selWall) j = k;
      if (j < 0) {
        error(12325);
        continue;
      }
      // The reference point is the cabinet's own location for connection 2 and the middle of the
      // connected side otherwise. It is taken before the cabinet moves and then shifted by the
      // same amount.
      location ref = j == 2 ? location(c->location::x, c->location::y)
                            : c->getSide(j).locAlong(c->length * 0.5, startEnd);
      c->location::operator+=(move);
      ref += move;
      // Cabinets on the side the wall moves away from are pulled off whatever held their opposite
      // side.
      if (t != side) c->disconnect(otherSide(j));
      const double a = selWall->distAlong(startEnd, ref);
      // A cabinet whose reference point no longer falls between the wall's ends is deleted: on a
      // wall of 90, one at 95 goes, and so does one at exactly 0 or 90.
      if (a <= 0 || a >= selWall->vGetlength()) {
        selWall->cabs[t].pRem(c);
        cHeapDelete(c);
      }
    }
  }
  // What gathered on the temporary wall is taken over before that wall is deleted.
  selWall->cabTransFrom(moved);
  selWall->dimenTransFrom(moved, &dimens);
  p->parallelDimenFix();
  cHeapDelete(moved);
  // The scan starts over after an opening reports a change, since that can affect openings already
  // passed, and ends with a pass in which none does.
  for (bool again = true; again;) {
    again = false;
    for (pnode* n = selWall->openList.get(); n; n = n->next) {
      opening* o = static_cast<opening*>(n->item);
      if (o->which() >= 11 && o->adjust()) {
        again = true;
        break;
      }
    }
  }
  if (!ownsDimens) {
    dimenLine::eraseDimen(bFalse, dimens);
    dimenLine::checkAllDimen(dimens);
  }
  drawElectrical(w, selWall, 0);
  // The rooms are brought up to date before the model is regenerated.
  if (p->model3D) {
    p->updateRooms(0);
    p->regenAll(4);
  }
}

void editWall::dblClick(HWND w) {
  if (bandShown_) {
    band.draw(w);
    bandShown_ = false;
  }
  dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
  if (extendTool || !selWall) return;
  // The mouse is the dialog's now.
  ReleaseCapture();
  const int r = DoWallDlg(cG ? cG->hInstance : nullptr, w, selWall);
  // A thinner wall, a wall made invisible or the rooms along it change more than its rectangle.
  if (r == 1) invalAllRect(nullptr, FALSE);
}

lobject* editWall::getObject() {
  if (extendTool) return extendTool->getObject();
  return selWall;
}

void editWall::tmpDraw(HWND w, int how) {
  if (extendTool) {
    extendTool->tmpDraw(w, how);
    return;
  }
  band.draw(w);
  dimenLine::drawUnshown(w, dimens);
}

void editWall::deleteObject() {
  // While an extension is being drawn, the selected wall is kept.
  if (extendTool || !selWall) return;
  cHeapDelete(selWall);
  selWall = nullptr;
}

void editWall::memCheck() { memCheckBlock(this, sizeof(editWall)); }

int16 editWall::which() const { return cc::editWall; }

void drawElectrical(HWND w, subWall* sw, int flag) {
  if (!sw || !(displayFlags() & 0x200)) return;
  // Each ring once: the items of a ring share it.
  std::vector<service*> drawn;
  for (pnode* n = sw->servList.get(); n && drawn.size() < 100; n = n->next) {
    service* s = static_cast<service*>(n->item);
    bool seen = false;
    // Walks the rest of the ring until it returns to s or meets null. In a ring of A, B and C, A
    // is drawn first; at B the walk reaches A, finds it recorded and skips the ring. The list
    // stops growing at 100 entries.
    for (service* r = s->next; r && !seen; r = r->next == s ? nullptr : r->next)
      seen = std::find(drawn.begin(), drawn.end(), r) != drawn.end();
    if (seen) continue;
    drawn.push_back(s);
    s->tdrawRing(w, flag);
  }
}
