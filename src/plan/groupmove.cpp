/*
 * Moves the part of a plan that lies in a rectangle, cutting walls at the border and mending the
 * joints afterwards. startEdit turns the screen rectangle into plan edges, initEdit and execEdit
 * turn the drag into the vector move, and finishEdit applies it. The steps of finishEdit pass
 * their decisions on through wallMarks, indexed by wall number, and cabMarks, indexed by cabinet
 * slot, so their order matters. The edges stay at the source place throughout.
 */
#include "plan/groupmove.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/geometry.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "items/service.h"
#include "items/textobj.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "plan/wallindex.h"
#include "platform/menu.h"
#include "shell/shelllink.h"

namespace {

// The result is null unless conv is a devTrans; callers then skip the work that needs screen
// coordinates.
devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }

// Loops over a wallsOf snapshot ask this before using a wall, because an earlier turn of the loop
// may have deleted or absorbed it.
bool alive(plan& p, const lobject* w) { return w && p.wallList.position(w) >= 0; }

// A copy of the list, so that a loop may join or delete walls without losing its place in the
// links.
std::vector<wall*> wallsOf(plan& p) {
  std::vector<wall*> out;
  for (pnode* n = p.wallList.get(); n; n = n->next) out.push_back(static_cast<wall*>(n->item));
  return out;
}

// Plain cabinets, library items and free-standing fireplaces all move as cabinets.
cabinet* asCabinet(lobject* o) {
  return o && (o->which() == cc::cabinet || o->which() == cc::firePlaceC) ? static_cast<cabinet*>(o) : nullptr;
}

// A reversed wall has the negated code, so 7 and -7 both run with a move of code 7. A move without
// a code, angle 0, runs with no wall.
bool runsWith(const wall* w, const vector& m) { return m.angle != 0 && std::abs(w->getAngle()) == std::abs(m.angle); }

// Electrical items keep their place in the plan while the walls they stand on change ends or are
// joined: each is put back at its point on whichever wall holds it afterwards.
class servicePins {
 public:
  // The point in the plan is kept rather than the distance along the wall, since that distance
  // changes with the start: an item at 50 must read 30 after the start is pulled in by 20.
  void pin(wall* w) {
    for (pnode* n = w->servList.get(); n; n = n->next) {
      service* s = static_cast<service*>(n->item);
      pins_.push_back({s, s->servPosition()});
    }
  }
  void restore() {
    // Items past a wall end that moved have gone with it: only those still on a wall are put back.
    std::unordered_set<const service*> live;
    if (plan* pl = currentPlan())
      for (pnode* n = pl->wallList.get(); n; n = n->next)
        for (pnode* m = static_cast<wall*>(n->item)->servList.get(); m; m = m->next)
          live.insert(static_cast<const service*>(m->item));
    // The pointer is looked up in the live set before the item is read, because a pinned item may
    // no longer exist.
    for (const auto& p : pins_)
      if (live.count(p.item) && p.item->wall)
        p.item->along = static_cast<float>(p.item->wall->distAlong(startEnd, p.at));
    pins_.clear();
  }
  // Takes w's items off it while a wall end is pulled back and the piece beyond is absorbed: the
  // joined wall covers their places again, so none goes with the end on the way.
  void lift(wall* w) {
    // The direction is saved with each item because putBack must compare it with the joined wall
    // when the item's own wall may be gone.
    const vector u = w->unitVector();
    while (pnode* n = w->servList.get()) {
      service* s = static_cast<service*>(n->item);
      w->servList.pRem(s);
      lifted_.push_back({s, s->servPosition(), u});
    }
  }
  void putBack(wall* onto) {
    const vector u = onto->unitVector();
    for (const auto& l : lifted_) {
      service* s = l.item;
      // An item of a piece that ran the other way stays on the face it was on.
      if (l.dir.x * u.x + l.dir.y * u.y < 0 && (s->side == 0 || s->side == 1)) s->side = static_cast<int16>(1 - s->side);
      // The old link is dropped before servAdd makes the new one; for items of the absorbed piece
      // it names a wall that has been joined in.
      s->wall = nullptr;
      s->along = static_cast<float>(onto->distAlong(startEnd, l.at));
      s->servAdd(onto);
    }
    lifted_.clear();
  }

 private:
  struct pinned {
    service* item;
    location at;
  };
  struct liftedItem {
    service* item;
    location at;
    vector dir;  // of the wall it stood on
  };
  std::vector<pinned> pins_;
  std::vector<liftedItem> lifted_;
};

}  // namespace

// ---- which walls lie in the rectangle ----

int plan::wallInBox(wall* w, pvector* edges, double* t, int* endIn, int& n) {
  // Returns 1 when w is to move, wholly or in part. endIn then tells which ends are inside, and t
  // holds the n cut distances from the start in ascending order. A negative distance from one edge
  // is enough to put an end outside.
  endIn[0] = endIn[1] = 1;
  n = 0;
  const location s = w->getLoc(startEnd), e = w->getLoc(endEnd);
  for (int i = 0; i < 4; ++i) {
    const bool so = edges[i].DistToLoc(s) < 0, eo = edges[i].DistToLoc(e) < 0;
    if (so) endIn[0] = 0;
    if (eo) endIn[1] = 0;
    // Both ends beyond the same edge means that the whole straight line between them is outside.
    if (so && eo) return 0;
  }
  // Curved walls are not cut: one with an end inside moves whole, one with both ends outside
  // stays.
  if (w->which() == cc::curveWall && !endIn[0] && !endIn[1]) return 0;
  const double L = w->vGetlength();
  bool has[4] = {false, false, false, false};
  double along[4] = {0, 0, 0, 0}, onEdge[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    if (std::abs(edges[k].getAngle()) == std::abs(w->getAngle())) continue;
    int parallel = 0;
    const location c = edges[k].cross(*w, parallel);
    if (parallel || !edges[k].locInPvect(c)) continue;
    const double p = w->distAlong(startEnd, c);
    if (p < 0.0 || p > L + 0.0001) continue;
    has[k] = true;
    along[k] = p;
    onEdge[k] = edges[k].distAlong(startEnd, c);
  }
  int count = 0;
  for (bool h : has) count += h ? 1 : 0;
  // A wall that cuts a corner of the rectangle close to it crosses neither of its two edges.
  for (int k = 0; k < 4; ++k) {
    // d is the edge before k, so the sum tested below is the way round their shared corner. With d
    // 100 long and crossed at 95, and k crossed at 4, it is 5 + 4 = 9, which is under 12.
    const int d = (k + 3) % 4;
    if (!has[k] || !has[d]) continue;
    if (edges[d].vGetlength() - onEdge[d] + onEdge[k] < 12.0) {
      if (count < 3) {
        count = 0;
        std::fill(std::begin(has), std::end(has), false);
        break;
      }
      has[d] = false;
      --count;
    }
  }
  // Without a crossing, the wall goes only if it lies wholly inside.
  if (count == 0 && !(endIn[0] && endIn[1])) return 0;
  if (count >= 3) {
    error(5001);
    return 0;
  }
  for (int k = 0; k < 4; ++k)
    if (has[k]) t[n++] = along[k];
  if (n == 2 && t[0] > t[1]) std::swap(t[0], t[1]);
  // Walls up to 24 long are not cut. With one crossing the side of the middle decides: a wall 20
  // long with its start inside stays if crossed at 6, but if crossed at 14 it loses the cut in the
  // end test below and moves whole.
  if (n > 0 && L <= 24.0) {
    if (n == 2) return 0;
    if (t[0] <= L / 2 && endIn[0]) return 0;
    if (t[0] >= L / 2 && endIn[1]) return 0;
  }
  // No piece shorter than 12 is split off. With a single cut at 5, the wall stays whole when its
  // start is inside and moves whole when its start is outside.
  if (n > 0 && t[0] < 12.0) {
    if (endIn[0]) return 0;
    t[0] = t[1];
    --n;
  }
  if (n > 0 && t[n - 1] > L - 12.0) {
    if (endIn[1]) return 0;
    --n;
  }
  return 1;
}

// Joins an end of a to the body of c, unless c already has that vertex. The end must fall at least
// 1 from both ends of c, so between 1 and 99 on a wall 100 long. Only the distance along c is
// tested here: callers make sure that the end lies on its line.
void connectEnd(wall* a, whichEnd e, wall* c) {
  vertex* v = a->vert(e);
  if (!v || c->vertList.position(v) >= 0) return;
  const double q = c->distAlong(startEnd, *v);
  if (q >= 1.0 && q <= c->vGetlength() - 1.0) c->vertAdd(v);
}

// ---- the tool ----

groupMove::groupMove() : editGen() { move = vector(1.0, 0.0, 0.0, 1); }

groupMove::~groupMove() = default;

// The table grows on demand, as cutting creates walls with new numbers. Growth can move the
// storage, so a returned reference must not be kept across another call.
BYTE& groupMove::markOf(const wall* w) {
  const std::size_t i = static_cast<std::size_t>(std::max<int>(w->wallNo, 0));
  if (i >= wallMarks.size()) wallMarks.resize(i + 16, 0);
  return wallMarks[i];
}

groupMove* groupMove::startEdit(RECT& r) {
  devTrans* t = view();
  if (!t) return nullptr;
  groupMove* g = cHeapNew(new groupMove(), 32);
  tagRECT dr{static_cast<int16>(r.left), static_cast<int16>(r.top), static_cast<int16>(r.right),
             static_cast<int16>(r.bottom)};
  tagFRECT fr;
  t->RectTofRect(fr, dr);
  frectToPvect(g->edges, fr);
  // Half the shorter side also sets the arrow's length. A rectangle of 20 by 100 gives 10 and is
  // refused below.
  g->halfSide = std::min(g->edges[0].vGetlength(), g->edges[1].vGetlength()) / 2;
  if (g->halfSide < 12.0) {
    cHeapDelete(g);
    userErr(20001);
    return nullptr;
  }
  g->move = vector(1.0, 0.0, 0.0, 1);
  if (wAp && wAp->hWnd) g->drawBox(wAp->hWnd);
  g->makeHandles();
  g->armed = 1;
  return g;
}

void groupMove::makeHandles() {
  devTrans* t = view();
  if (!t) return;
  const location a = t->toDev(edges[0].getLoc(startEnd)), b = t->toDev(edges[1].getLoc(endEnd));
  const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  editHandle* hs = editGen::makeHandles(1);
  hs[0].x = static_cast<int16>(std::trunc((a.x + b.x) / 2));
  hs[0].y = static_cast<int16>(std::trunc((a.y + b.y) / 2));
  hs[0].kind = 0;
  hs[0].help = 165;
  hs[0].cursor = static_cast<BYTE>(graphics::arrowCur(1, 2));
  // The single handle sits at the centre and reaches almost to the nearer sides: at 200 by 100 on
  // the screen with a devOvrLog of 2, the tolerance is 50 - 12 = 38.
  hitTol = static_cast<int16>(std::max(0.0, std::trunc(std::min(w, h) / 2 - t->devOvrLog() * 6.0)));
  handleSize = hitTol;
}

// The edges do not follow the move, so this answers for the source place. An item must be asked
// before it is shifted.
int groupMove::isIn(const location& p) const { return isInBox(edges, p); }

void groupMove::drawBox(HWND w) {
  if (HDC dc = GetDC(w)) {
    drawBoxh(dc);
    ReleaseDC(w, dc);
  }
}

void groupMove::drawBoxh(HDC dc) {
  if (!dc) return;
  HPEN pen = CreatePen(cG ? cG->tempPenStyle : PS_SOLID, 1, cG ? cG->tempPenColor : RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  // With this mode a second identical drawing erases the first. currLoc and move must therefore be
  // unchanged between the two, which is why execEdit draws once before changing them and once
  // after.
  const int rop = SetROP2(dc, R2_NOTXORPEN);
  for (const pvector& e : edges) moveLine(dc, e.getLoc(startEnd) + move, e.getLoc(endEnd) + move);
  if (move.vGetlength() > 0.01) {
    const vector u = move.unitVector(), left = move.unitVectLeft();
    // With halfSide at 40 the tip lies 40 from the pointer, and the barbs start 36 along and 2 to
    // either side.
    const location tip = currLoc + u * halfSide;
    moveLine(dc, currLoc, tip);
    const location base = currLoc + u * (0.9 * halfSide);
    moveLine(dc, base + left * (0.05 * halfSide), tip);
    moveLine(dc, base - left * (0.05 * halfSide), tip);
  }
  SetROP2(dc, rop);
  SelectObject(dc, old);
  DeleteObject(pen);
}

editGen* groupMove::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* t = view();
  if (currHandle != 0 || !t) {
    setDlgTitle(cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr, mode);
    drawBox(w);
    return nullptr;
  }
  captured = 0;
  const POINT p = unpack(position);
  pressLoc = currLoc = t->toLog(location(p.x, p.y));
  plan* pl = currentPlan();
  magnify = pl && pl->moveSpeed > 0 ? pl->moveSpeed : 1;
  return this;
}

void groupMove::execEdit(HWND w, LPARAM position) {
  devTrans* t = view();
  if (!t) return;
  drawBox(w);
  const POINT p = unpack(position);
  currLoc = t->toLog(location(p.x, p.y));
  const int code = angleX::stdAngle(pressLoc, currLoc);
  move = vector(pressLoc, currLoc, code);
  double len = move.vGetlength();
  // Magnification slows the move for finer control: a drag of 40 at 4 moves by 10.
  if (magnify != 1.0 && magnify > 0) len /= magnify;
  plan* pl = currentPlan();
  if (pl && pl->snapUnit > 0) {
    // Lengths snap to steps of snapUnit / 16. With snapUnit 8, f is 2 and 10.3 becomes floor(21.1)
    // / 2 = 10.5. Only the length is rounded; the direction stays as dragged.
    const double f = 16.0 / pl->snapUnit;
    len = std::floor(len * f + 0.5) / f;
  }
  move.setlength(len);
  drawBox(w);
  showLengthPad(len);
}

void groupMove::magnifyMove(int digit) {
  if (digit == 0) return;
  // The press point is shifted so that the present move survives the new factor: for a move of 10
  // and digit 4 it goes 40 behind the pointer, and execEdit divides by 4 again.
  pressLoc = currLoc - move * static_cast<double>(digit);
  magnify = digit;
}

void groupMove::dblClick(HWND w) { (void)w; }
lobject* groupMove::getObject() { return nullptr; }
void groupMove::tmpDraw(HWND w, int how) {
  (void)how;
  drawBox(w);
}
void groupMove::memCheck() { memCheckBlock(this, sizeof(groupMove)); }
int16 groupMove::which() const { return cc::groupMove; }

// ---- the move ----

void groupMove::finishEdit(HWND w) {
  plan* pl = currentPlan();
  if (!pl) return;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // This last drawing erases the outline, so it must come before anything else changes.
  drawBox(w);
  wallMarks.assign(static_cast<std::size_t>(pl->wallArray.lastSlot() + 16), 0);
  // Cutting comes first because it sets the marks that the later steps read. Joints are spliced
  // before crossings are trimmed, so a wall is weighed at its joined length, and the marks are
  // cleared only after the cabinets have been checked against the walls.
  cutWalls();
  groupMoveWall();
  groupMoveCab();
  groupMoveServ();
  groupMoveText();
  groupSpliceWalls();
  groupTruncateWall();
  groupReconnectWall();
  groupOverlapWallCab();
  groupMoveStairs();
  wallMarks.clear();
  cabMarks.clear();
  for (pnode* n = pl->dimenList.get(); n; n = n->next) static_cast<dimenLine*>(n->item)->updateDimenLine();
  pl->updateRooms(1);
  if (devTrans* t = view()) {
    const double pad = wAp && (wAp->displayed & 0x2) ? 84.0 : 24.0;
    // The repainted area spans the rectangle at both its old and its new place, plus the margin.
    // The corners are sorted again after conversion because the screen's y axis may run the other
    // way.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const pvector& e : edges)
      for (const location& q : {static_cast<const location&>(e), static_cast<const location&>(e) + move}) {
        lo[0] = std::min(lo[0], q.x), hi[0] = std::max(hi[0], q.x);
        lo[1] = std::min(lo[1], q.y), hi[1] = std::max(hi[1], q.y);
      }
    const location a = t->toDev(location(lo[0] - pad, hi[1] + pad)), b = t->toDev(location(hi[0] + pad, lo[1] - pad));
    RECT r{static_cast<int>(std::trunc(std::min(a.x, b.x))), static_cast<int>(std::trunc(std::min(a.y, b.y))),
           static_cast<int>(std::trunc(std::max(a.x, b.x))), static_cast<int>(std::trunc(std::max(a.y, b.y)))};
    // At once: the shell's update afterwards paints only areas of items it was told about, and
    // the move tells it of none.
    invalAllRect(&r, TRUE);
  }
  SetCursor(old);
}

void groupMove::cutWalls() {
  plan* pl = currentPlan();
  for (int i = 0; i <= pl->wallArray.lastSlot(); ++i) {
    wall* w = dynamic_cast<wall*>(pl->wallArray.at(i));
    // lastSlot is read afresh on each turn, so the loop can reach pieces made here; their marks
    // keep them from being judged a second time.
    if (!w || markOf(w) != 0) continue;
    double t[2] = {0, 0};
    int endIn[2], n = 0;
    if (!pl->wallInBox(w, edges, t, endIn, n)) continue;
    wall* moving = w;
    if (n > 0 && w->which() == cc::wall) {
      location at = w->locAlong(t[0], startEnd);
      wall* nw = pl->wallBreak(nullptr, at, w);
      // If the break fails, the wall gets no mark and stays where it is.
      if (!nw) continue;
      if (endIn[0]) {
        markOf(w) |= endOnBorder;
        markOf(nw) |= cutOff;
      } else {
        moving = nw;
        // w now ends at the first cut, and the second must be measured along the new piece: cuts
        // at 30 and 80 leave 80 - 30 = 50.
        if (n == 2) t[1] -= w->vGetlength();
        markOf(nw) |= startOnBorder;
        if (n == 2) {
          if (endIn[1]) error(5003);
          location at2 = nw->locAlong(t[1], startEnd);
          if (wall* rest = pl->wallBreak(nullptr, at2, nw)) {
            markOf(rest) |= cutOff;
            markOf(nw) |= endOnBorder;
          }
        }
      }
    }
    markOf(moving) |= moves;
  }
}

void groupMove::groupMoveWall() {
  plan* pl = currentPlan();
  const std::vector<wall*> all = wallsOf(*pl);
  // A corner shared by several moving walls must shift only once. The set finds repeats, while the
  // vector keeps the order in which the walls gave the vertices.
  std::vector<vertex*> verts;
  std::set<vertex*> seen;
  for (wall* w : all)
    if (markOf(w) & moves)
      for (int i = 0; i < w->numVerts(); ++i)
        if (seen.insert(w->vert(i)).second) verts.push_back(w->vert(i));
  for (vertex* v : verts) {
    std::vector<wall*> here, moving, standing;
    for (pnode* n = v->wallsHere.get(); n; n = n->next) here.push_back(static_cast<wall*>(n->item));
    bool run = false;
    for (wall* w : here) run = run || runsWith(w, move);
    for (wall* w : here) {
      // Where a wall at this corner runs along the move, the ends of the others are marked, so
      // that groupReconnectWall can look for a wall under them once everything has moved.
      if (run && !runsWith(w, move)) {
        if (w->vert(0) == v) markOf(w) |= startAtRun;
        if (w->vert(1) == v) markOf(w) |= endAtRun;
      }
      (markOf(w) & moves ? moving : standing).push_back(w);
    }
    if (moving.empty()) error(5002);
    bool stays = false;
    if (!standing.empty()) {
      // Positions 0 and 1 in a wall's vertList are its ends, and later ones lie along its body. A
      // wall that only passes through the corner gives the vertex up, leaving it to the walls on
      // the other side of the split.
      if (moving.size() == 1 && moving[0]->vertList.position(v) >= 2) {
        moving[0]->vertRem(v);
        stays = true;
      } else if (standing.size() == 1 && standing[0]->vertList.position(v) >= 2) {
        standing[0]->vertRem(v);
      } else {
        // The corner is a true end on both sides, so it is doubled: the standing walls get a copy
        // at the old place and the original goes with the move. Both lists, the wall's and the
        // vertex's, have to change together.
        vertex* nv = cHeapNew(new vertex(location(v->x, v->y)), 21);
        for (wall* s : standing) {
          s->vertList.pReplace(v, nv);
          v->wallsHere.pRem(s);
          nv->wallsHere.pAddEnd(s);
          s->regen = 1;
          s->invalidateRoom();
        }
      }
    }
    if (!stays) v->setlocation(*v + move);
  }
  for (wall* w : all) {
    if (!(markOf(w) & moves)) continue;
    w->invalidateRoom();
    wallIndex::noteMoved(w);
    w->setlocation(w->getLoc(startEnd) + move);
    // The arc keeps its own points besides the wall's line, and each must shift by the same amount
    // or the curve would part from its ends.
    if (w->which() == cc::curveWall) {
      parc& a = static_cast<curveWall*>(w)->arc;
      a.junction = a.junction + move;
      for (int i = 0; i < 2; ++i) {
        a.centre[i] = a.centre[i] + move;
        a.endLine[i].setlocation(a.endLine[i].getLoc(startEnd) + move);
      }
    }
    for (pnode* n = w->openList.get(); n; n = n->next) {
      opening* o = static_cast<opening*>(n->item);
      if (o->which() > 10) o->adjust();
    }
    w->regen = 1;
  }
}

void groupMove::groupMoveCab() {
  plan* pl = currentPlan();
  cabMarks.assign(static_cast<std::size_t>(pl->cabList.lastSlot() + 1), 0);
  auto wallMoves = [&](lobject* o) {
    return o && (o->which() == cc::wall || o->which() == cc::curveWall) &&
           (markOf(static_cast<wall*>(o)) & moves) != 0;
  };
  std::vector<cabinet*> cabs;
  for (int i = 0; i <= pl->cabList.lastSlot(); ++i) {
    cabinet* c = asCabinet(pl->cabList.at(i));
    if (!c) continue;
    cabs.push_back(c);
    lobject* back = c->connect[2];
    const bool onWall = back && (back->which() == cc::wall || back->which() == cc::curveWall);
    // A cabinet backed by a wall follows that wall, even if its own middle is outside the
    // rectangle. Otherwise the middle of its line decides. All marks are set before the next loop,
    // which compares neighbours.
    cabMarks[i] = onWall ? wallMoves(back) : isIn(c->locAlong(c->vGetlength() / 2, startEnd));
  }
  auto cabMoves = [&](const cabinet* c) {
    const int i = pl->cabList.position(c);
    return i >= 0 && i < static_cast<int>(cabMarks.size()) && cabMarks[i];
  };
  for (cabinet* c : cabs) {
    const bool m = cabMoves(c);
    // Links survive between things that move together or stay together; only those across the
    // split are cut.
    for (int s = 0; s < 4; ++s) {
      lobject* o = c->connect[s];
      if (!o) continue;
      const int code = o->which();
      if (cabinet* other = asCabinet(o); other && cabMoves(other) != m)
        c->disconnect(s);
      else if ((code == cc::wall || code == cc::curveWall) && s <= 2 && wallMoves(o) != m)
        c->disconnect(s);
    }
    for (int e = 0; e < 2; ++e) {
      cabinet* partner = c->cornerCab[e];
      if (!partner || cabMoves(partner) == m) continue;
      // The partner's pointer back is cleared too, so that neither cabinet still names the other.
      for (int k = 0; k < 2; ++k)
        if (partner->cornerCab[k] == c) partner->cornerCab[k] = nullptr;
      c->cornerCab[e] = nullptr;
    }
    if (m) c->setlocation(c->getLoc(startEnd) + move);
  }
}

void groupMove::groupMoveServ() {
  plan* pl = currentPlan();
  for (pnode* n = pl->servList.get(); n; n = n->next) {
    service* s = static_cast<service*>(n->item);
    // Items on a wall are placed relative to it and have gone along already. For the others, along
    // and offset are plan coordinates: a move of 10 in direction (0.6, 0.8) adds 6 and 8.
    if (s->wall || !isIn(s->servPosition())) continue;
    s->along = static_cast<float>(s->along + move.vGetx() * move.vGetlength());
    s->offset = static_cast<float>(s->offset + move.vGety() * move.vGetlength());
  }
}

void groupMove::groupMoveText() {
  plan* pl = currentPlan();
  for (pnode* n = pl->textList.get(); n; n = n->next) {
    textObj* t = static_cast<textObj*>(n->item);
    if (isIn(*t)) t->setlocation(*t + move);
  }
  alistScan rs(pl->roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    // The label point and the label text are tested separately, so one can move without the other.
    if (isIn(r->labelLoc)) r->labelLoc = r->labelLoc + move;
    if (r->label && isIn(*r->label)) r->label->setlocation(*r->label + move);
  }
}

void groupMove::groupSpliceWalls() {
  plan* pl = currentPlan();
  const double M = move.vGetlength();
  for (wall* w : wallsOf(*pl)) {
    if (!alive(*pl, w) || !(markOf(w) & moves) || !runsWith(w, move)) continue;
    for (int e = 0; e < 2 && alive(*pl, w); ++e) {
      if (!(markOf(w) & (e == 0 ? startOnBorder : endOnBorder))) continue;
      // P is where the cut was made. The standing piece x still has its opposite end there, and it
      // must have the same signed code as w.
      const location P = w->getLoc(static_cast<whichEnd>(e)) - move;
      wall* x = nullptr;
      for (wall* c : wallsOf(*pl)) {
        if (c == w || (markOf(c) & moves) || c->getAngle() != w->getAngle()) continue;
        if (c->getLoc(static_cast<whichEnd>(1 - e)).RoughDist(P) < 0.01) {
          x = c;
          break;
        }
      }
      if (!x) continue;
      const double L = w->vGetlength(), X = x->vGetlength();
      const bool outward = move.angle != w->unitVector(static_cast<whichEnd>(e)).angle;
      // The piece has slid out over x by its whole length or more. With L 40, X 100 and M 60 it
      // would begin 20 along x, so x covers its place and w is deleted. With M 150 it begins
      // beyond x and stays a separate wall.
      if (outward && M >= L) {
        if (X + L > M) cHeapDelete(w);
        break;
      }
      // A shorter slide overlaps x, and a move the other way opens a gap. In both cases w's end is
      // set back to the cut and x is joined on, leaving one continuous wall.
      if (outward || X + L > M) {
        servicePins pins;
        pins.lift(w);
        pins.lift(x);
        // The cabinets against the outside piece stand against the joined wall afterwards.
        struct held {
          cabinet* c;
          int link, side;
        };
        // The link number and the side are noted because x is absorbed by the splice, and each
        // cabinet has to be tied to w in the same way.
        std::vector<held> cabs;
        for (int side = 0; side < 2; ++side) {
          while (pnode* n = x->cabs[side].get()) {
            cabinet* c = static_cast<cabinet*>(n->item);
            x->cabs[side].pRem(c);
            for (int j = 0; j < 4; ++j)
              if (c->connect[j] == x) {
                c->connect[j] = nullptr;
                cabs.push_back({c, j, side});
              }
          }
        }
        vertex* xv = x->vert(1 - e);
        w->extendToLoc(static_cast<whichEnd>(e), *xv);
        w->spliceWalls(x, xv);
        pins.putBack(w);
        for (const held& h : cabs) {
          w->addCab(h.c, h.side);
          h.c->connect[h.link] = w;
        }
      }
    }
  }
}

void groupMove::groupTruncateWall() {
  plan* pl = currentPlan();
  const double s = pl->snapDist;
  for (wall* w : wallsOf(*pl)) {
    if (!alive(*pl, w) || !(markOf(w) & moves) || w->which() != cc::wall) continue;
    for (wall* x : wallsOf(*pl)) {
      if (!alive(*pl, w)) break;
      // Each trim shortens w: the next standing wall is weighed against what is left of it.
      const double L = w->vGetlength();
      if (x == w || !alive(*pl, x) || (markOf(x) & moves) || x->which() != cc::wall) continue;
      if (std::abs(x->getAngle()) == std::abs(w->getAngle()) && w->getAngle() != 0) {
        // Parallel walls count as lying on each other only when their lines are less than 12
        // apart.
        if (std::abs(static_cast<int>(std::trunc(w->DistToLoc(x->getLoc(startEnd))))) > 11) continue;
        double a = w->distAlong(startEnd, x->getLoc(startEnd)), b = w->distAlong(startEnd, x->getLoc(endEnd));
        if (a > b) std::swap(a, b);
        if (!(a <= L - s && b >= s)) continue;
        // x covers w up to a rest shorter than s at each end, so nothing worth keeping remains.
        if (a < s && b > L - s) {
          cHeapDelete(w);
          break;
        }
        servicePins pins;
        pins.pin(w);
        // The longer free part is kept. If w is 100 long and x covers 60 to 80, 20 remain beyond
        // it and 60 before, so the end is pulled back to 60.
        if (L - b >= a)
          w->extendToLoc(startEnd, w->locAlong(b, startEnd));
        else
          w->extendToLoc(endEnd, w->locAlong(a, startEnd));
        pins.restore();
      } else {
        int parallel = 0;
        const location c = w->cross(*x, parallel);
        if (parallel) continue;
        const double a = w->distAlong(startEnd, c), b = x->distAlong(startEnd, c);
        // A crossing near an end of x is trimmed as well: walls never cross.
        if (!(b > 0.05 && b < x->vGetlength() - 0.05 && a > 0.05 && a < L - 0.05)) continue;
        (void)s;
        // The crossing cuts off the shorter side: at 30 on a wall 100 long, the start moves to the
        // crossing and 70 remain.
        const whichEnd e = a <= L - a ? startEnd : endEnd;
        servicePins pins;
        pins.pin(w);
        w->extendToLoc(e, c);
        pins.restore();
        connectEnd(w, e, x);
      }
    }
  }
}

void groupMove::groupReconnectWall() {
  plan* pl = currentPlan();
  for (wall* w : wallsOf(*pl)) {
    const BYTE m = markOf(w);
    for (int e = 0; e < 2; ++e) {
      if (!(m & (e == 0 ? startAtRun : endAtRun))) continue;
      const location end = w->getLoc(static_cast<whichEnd>(e));
      // An end is joined only if it lies practically on the line of a wall along the move;
      // connectEnd then checks that it falls between that wall's ends.
      for (wall* c : wallsOf(*pl))
        if (c != w && runsWith(c, move) && std::fabs(c->DistToLoc(end)) < 0.0001)
          connectEnd(w, static_cast<whichEnd>(e), c);
    }
  }
}

void groupMove::groupOverlapWallCab() {
  plan* pl = currentPlan();
  // Decided before any cabinet goes: a deleted cabinet leaves its slot of the list empty.
  std::vector<std::pair<cabinet*, bool>> cabs;
  for (int i = 0; i <= pl->cabList.lastSlot(); ++i) {
    cabinet* c = asCabinet(pl->cabList.at(i));
    if (!c) continue;
    cabs.emplace_back(c, i < static_cast<int>(cabMarks.size()) && cabMarks[i]);
  }
  for (const auto& [c, moved] : cabs) {
    wall* near[4] = {nullptr, nullptr, nullptr, nullptr};
    double free[4] = {0, 0, 0, 0};
    c->moveBox(near, free);
    bool overlaps = false;
    for (int s = 0; s < 4 && !overlaps; ++s) {
      wall* w = near[s];
      // A wall the move slid along keeps a cabinet against it where it was.
      if (!w || free[s] >= 1.0 || runsWith(w, move)) continue;
      // A wall and a cabinet that both moved or both stood have kept their distance, so closeness
      // counts against the cabinet only when just one of them moved.
      overlaps = ((markOf(w) & moves) != 0) != moved;
    }
    if (overlaps) cHeapDelete(c);
  }
}

void groupMove::groupMoveStairs() {
  plan* pl = currentPlan();
  for (pnode* n = pl->stairList.get(); n; n = n->next) {
    stairCase* st = static_cast<stairCase*>(n->item);
    int flights = 0, inside = 0;
    for (int i = 0; i <= st->last(); ++i) {
      box2* b = st->part(i);
      if (!b || b->which() != cc::stairSection) continue;
      ++flights;
      if (isIn(b->locAlong(b->vGetlength() / 2, startEnd))) ++inside;
    }
    // A stair moves as a whole when at least half its flights have their middle inside: one of two
    // is enough, one of three is not. Other parts do not count but go along.
    if (flights == 0 || 2 * inside < flights) continue;
    for (int i = 0; i <= st->last(); ++i)
      if (box2* b = st->part(i)) {
        b->moveObject(move);
        b->snapTo(1000, nullptr);
      }
    // Treads are set in a second pass, when all parts of the stair have reached their new places.
    for (int i = 0; i <= st->last(); ++i)
      if (box2* b = st->part(i); b && b->which() == cc::stairSection) static_cast<stairSection*>(b)->setTreads();
  }
}
