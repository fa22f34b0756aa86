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
#include "plan/wallgeom.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/usererr.h"
#include "shell/windarray.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }
unsigned displayFlags() { return wAp ? wAp->displayed : 0u; }

// The walls of a plan as they stand, so that a move the plan cannot take is undone exactly:
// every wall's line and settings, and the vertices with the order of the walls at each.
class wallSnapshot {
 public:
  void take(plan& p) {
    for (pnode* n = p.wallList.get(); n; n = n->next) {
      wall* w = static_cast<wall*>(n->item);
      rec r;
      r.w = w;
      r.line = pvector(w->getLoc(startEnd), static_cast<const vector&>(*w));
      r.thick = w->thick;
      r.refOffset = w->refOffset;
      r.flags = w->wallFlags;
      r.rail = w->railStyle;
      r.wallNo = w->wallNo;
      for (pnode* v = w->vertList.get(); v; v = v->next) r.verts.push_back(vertexId(static_cast<vertex*>(v->item)));
      for (pnode* o = w->openList.get(); o; o = o->next) r.openings.push_back(static_cast<opening*>(o->item)->pos);
      walls_.push_back(r);
    }
  }

  // Puts the walls back; walls made since are deleted. `lifted` is a wall of the snapshot that the
  // caller took out of the plan's lists without deleting it: it goes back as itself, with its items.
  void restore(plan& p, wall* lifted = nullptr) {
    lifted_ = lifted;
    std::set<wall*> known;
    for (const rec& r : walls_) known.insert(r.w);
    std::vector<wall*> made;
    for (pnode* n = p.wallList.get(); n; n = n->next)
      if (!known.count(static_cast<wall*>(n->item))) made.push_back(static_cast<wall*>(n->item));
    for (wall* w : made) cHeapDelete(w);
    // Every wall of the snapshot lets go of its vertices; lonely vertices go with them.
    for (rec& r : walls_) {
      if (!alive(p, r.w)) continue;
      r.w->remove();
      p.wallList.pRem(r.w);
    }
    std::vector<vertex*> verts;
    for (const location& l : vertLocs_) verts.push_back(cHeapNew(new vertex(l), 51));
    for (rec& r : walls_) {
      wall* w = r.w;
      if (!alive(p, w)) {
        // Lost in the rebuild: made again with the same line.
        w = new wall(r.line, nullptr, nullptr, r.thick / 16.0);
        cHeapNew(w, 56);
        w->remove();
        p.wallList.pRem(w);
        p.wallArray.pRem(w);
        r.w = w;
      }
      w->setlocation(r.line.location::x, r.line.location::y);
      w->setvector(static_cast<const vector&>(r.line));
      w->thick = r.thick;
      w->refOffset = r.refOffset;
      w->wallFlags = r.flags;
      w->railStyle = r.rail;
      w->wallNo = r.wallNo;
      w->regen = 1;
      for (int id : r.verts) w->vertList.pAddEnd(verts[static_cast<std::size_t>(id)]);
      std::size_t i = 0;
      for (pnode* o = w->openList.get(); o && i < r.openings.size(); o = o->next, ++i)
        static_cast<opening*>(o->item)->pos = r.openings[i];
      if (p.wallArray.at(r.wallNo) != w) p.wallArray.pAddNo(w, r.wallNo);
      if (p.wallArray.at(r.wallNo) != w) p.wallArray.pAddAt(w, r.wallNo);
    }
    // The walls at each vertex in their old order.
    for (std::size_t k = 0; k < vertWalls_.size(); ++k)
      for (auto it = vertWalls_[k].rbegin(); it != vertWalls_[k].rend(); ++it) verts[k]->wallsHere.pAddStart(walls_[*it].w);
    for (auto it = walls_.rbegin(); it != walls_.rend(); ++it) p.wallList.pAddStart(it->w);
    for (rec& r : walls_) r.w->invalidateRoom();
  }

 private:
  struct rec {
    wall* w = nullptr;
    pvector line;
    int16 thick = 0, refOffset = 0, wallNo = -1;
    BYTE flags = 0, rail = 1;
    std::vector<int> verts;
    std::vector<double> openings;
  };
  std::vector<rec> walls_;
  std::vector<location> vertLocs_;
  std::vector<std::vector<std::size_t>> vertWalls_;
  std::map<vertex*, int> ids_;

  int vertexId(vertex* v) {
    auto it = ids_.find(v);
    if (it != ids_.end()) return it->second;
    const int id = static_cast<int>(vertLocs_.size());
    ids_[v] = id;
    vertLocs_.push_back(location(v->x, v->y));
    vertWalls_.emplace_back();
    // The walls here by their future index in walls_, filled once all are known.
    pending_.push_back(v);
    return id;
  }
  std::vector<vertex*> pending_;

 public:
  // Records the order of the walls at each vertex (after take).
  void finish() {
    std::map<wall*, std::size_t> index;
    for (std::size_t i = 0; i < walls_.size(); ++i) index[walls_[i].w] = i;
    for (std::size_t k = 0; k < pending_.size(); ++k)
      for (pnode* n = pending_[k]->wallsHere.get(); n; n = n->next) {
        auto it = index.find(static_cast<wall*>(n->item));
        if (it != index.end()) vertWalls_[k].push_back(it->second);
      }
  }

 private:
  bool alive(plan& p, wall* w) const {
    return (w && w == lifted_) || p.wallList.position(w) >= 0 || p.wallArray.position(w) >= 0;
  }
  wall* lifted_ = nullptr;
};

}  // namespace

editWall::editWall() : editGen() { setup(nullptr); }

editWall::editWall(wall* w, location& point, int m) : editGen(point, m) { setup(w); }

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
  if (w && w->which() == cc::wall)
    if (plan* p = currentPlan()) p->snapSetup(*w, w->thick / 16.0);
}

editWall* editWall::startEdit(location& point, int m) {
  plan* p = currentPlan();
  if (!p) return nullptr;
  const unsigned flags = displayFlags();
  wall* w = p->findWall(point, static_cast<boolean>((flags & 0x0C00) != 0));
  if (!w) return nullptr;
  if ((w->wallFlags & wfInvisible) && !(flags & 0x400)) return nullptr;
  if ((w->wallFlags & wfBeam) && !(flags & 0x800)) return nullptr;
  const double len = w->vGetlength();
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
    moveLimits();
    execEdit(w, position);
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
  extendTool = editW::startEdit(360);
  if (!extendTool) return nullptr;
  extendTool->thickness = selWall->thick / 16.0;
  extendTool->newFlags = selWall->wallFlags;
  extendTool->initEdit(w, 0, position);
  const location e = selWall->getLoc(static_cast<whichEnd>(h));
  extendTool->startLoc = e;
  extendTool->endLoc = e;
  extendTool->startPt = t->toDev(e);
  extendTool->band.init(extendTool->startPt);
  extendTool->baseLength = selWall->vGetlength();
  extendTool->baseAngle = h == 0 ? -selWall->getAngle() : selWall->getAngle();
  return this;
}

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
  double comp = ((q.x - pressLoc.x) * left.vGetx() + (q.y - pressLoc.y) * left.vGety()) / moveScale;
  int s = comp > 0 ? 0 : 1;
  if (!guide[0][s] || !guide[1][s]) {
    s = 1 - s;
    if (!guide[0][s] || !guide[1][s]) return;
    comp = 0.0;
  }
  if (bandShown_) {
    band.draw(w);
    bandShown_ = false;
  }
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
  pressLoc = pressLoc + move * moveScale - move * static_cast<double>(d);
  moveScale = d;
}

void editWall::keepNew(wall* w) {
  if (w && newWallCount < kNewWalls) newWalls[newWallCount++] = w;
}

double editWall::shortestKept() const {
  plan* p = currentPlan();
  return std::max(p ? p->snapDist : 0.0, 1.5 * (cG ? cG->wallThickness : 4.0));
}

void editWall::finishEdit(HWND w) {
  if (extendTool) {
    extendTool->finishEdit(w);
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
  if (move.vGetlength() < 0.1) {
    dimenLine::fixDimen(vector(0.0, 0.0, 0.0, 0), dimens);
    dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
    drawElectrical(w, selWall, 0);
    return;
  }
  const bool toSide0 = move.coswith(selWall->unitVectLeft()) > 0;
  const double m = toSide0 ? -move.vGetlength() : move.vGetlength();
  double room[2] = {kUnlimited, kUnlimited};
  if (!blocker[0]) room[0] = limit[0] + m;
  if (!blocker[1]) room[1] = limit[1] - m;
  if (ownsDimens) dimenLine::eraseDimen(bTrue, dimens);

  wallSnapshot before;
  before.take(*p);
  before.finish();

  p->wallList.pRem(selWall);
  p->wallArray.pRemTemp(selWall->wallNo);
  const BYTE keepMin = p->minWallLength;
  p->minWallLength = 0;
  newWallCount = 0;
  holdWalls held[kHeld];
  int count = 0;
  extendRails(w, held, count);
  pvector oldLine(selWall->getLoc(startEnd), static_cast<const vector&>(*selWall));
  const int angle = selWall->getAngle();
  selWall->remove();
  extendTeeInto(w, oldLine, held, count);
  wall* moved = FormNewWall(nullptr, newEnd[0], newEnd[1], angle, selWall->halfthick(), J, selWall->wallFlags, room);
  keepNew(moved);
  const double M = shortestKept();
  for (int i = 0; i < count; ++i) {
    wall* h = FormNewWall(nullptr, held[i].start, held[i].end, held[i].angle, held[i].halfThick, K, held[i].flags, nullptr);
    if (!h) continue;
    if (h->vGetlength() < M && h != moved)
      cHeapDelete(h);
    else
      keepNew(h);
  }
  p->minWallLength = keepMin;
  for (int i = 0; i < newWallCount; ++i) {
    wall* n = newWalls[i];
    if (p->wallArray.position(n) < 0) continue;
    if (n->checkWall()) {
      if (n == moved) moved = nullptr;
      cHeapDelete(n);
    }
  }
  if (!moved || p->wallList.position(moved) < 0) {
    // The plan cannot take the wall there: put it back as it was, with everything on it.
    before.restore(*p, selWall);
    userErr(14103);
    if (!ownsDimens) dimenLine::eraseDimen(bFalse, dimens);
    drawElectrical(w, selWall, 0);
    return;
  }
  const location oldEnds[2] = {oldLine.getLoc(startEnd), oldLine.getLoc(endEnd)};
  location ends[2] = {newEnd[0], newEnd[1]};
  selWall->copy(*moved, ends);
  (void)oldEnds;
  moved->remove();
  const double dist = oldLine.DistToLoc(selWall->getLoc(startEnd));
  move = oldLine.unitVectRight();
  move.setlength(std::fabs(dist));
  if (dist < 0) move = -move;
  dimenLine::fixDimen(move, dimens);
  const int side = toSide0 ? 0 : 1;
  for (int t = 0; t < 2; ++t) {
    std::vector<cabinet*> cabs;
    for (pnode* n = selWall->cabs[t].get(); n; n = n->next) cabs.push_back(static_cast<cabinet*>(n->item));
    for (cabinet* c : cabs) {
      int j = -1;
      for (int k = 0; k < 3; ++k)
        if (c->connect[k] == selWall) j = k;
      if (j < 0) {
        error(12325);
        continue;
      }
      location ref = j == 2 ? location(c->location::x, c->location::y)
                            : wg::along(c->getSide(j).getLoc(startEnd), c->getSide(j).unitVector(), c->depthV.length * 0.5);
      c->location::operator+=(move);
      ref += move;
      if (t != side) c->disconnect(otherSide(j));
      const double a = selWall->distAlong(startEnd, ref);
      if (a <= 0 || a >= selWall->vGetlength()) {
        selWall->cabs[t].pRem(c);
        cHeapDelete(c);
      }
    }
  }
  selWall->cabTransFrom(moved);
  selWall->dimenTransFrom(moved, &dimens);
  p->parallelDimenFix();
  cHeapDelete(moved);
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
  // The wall's own dialog belongs to the wall dialogs.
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
  const unsigned flags = displayFlags();
  for (pnode* n = dimens.get(); n; n = n->next) {
    dimenLine* L = static_cast<dimenLine*>(n->item);
    if ((L->kind == 1 && (flags & 0x1)) || (L->kind == 0 && (flags & 0x2))) continue;
    const int16 keep = L->selMark;
    L->selMark = -1;
    L->wdraw(w, bTrue);
    L->selMark = keep;
  }
}

void editWall::deleteObject() {
  if (extendTool || !selWall) return;
  cHeapDelete(selWall);
  selWall = nullptr;
}

void editWall::memCheck() { memCheckBlock(this, sizeof(editWall)); }

int16 editWall::which() const { return cc::editWall; }

void drawElectrical(HWND w, subWall* sw, int flag) {
  (void)w, (void)flag;
  if (!sw || !(displayFlags() & 0x200)) return;
  // Each ring once: the items of a ring share it.
  std::vector<service*> drawn;
  for (pnode* n = sw->servList.get(); n && drawn.size() < 100; n = n->next) {
    service* s = static_cast<service*>(n->item);
    bool seen = false;
    for (service* r = s->ring; r && !seen; r = r->ring == s ? nullptr : r->ring)
      seen = std::find(drawn.begin(), drawn.end(), r) != drawn.end();
    if (!seen) drawn.push_back(s);
  }
}
