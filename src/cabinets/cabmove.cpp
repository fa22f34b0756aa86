/*
 * Runs the mouse editing of one cabinet-like item: moving it, dragging an end or the front to
 * resize it, and turning it by the back handle. initMove measures the room around the item and
 * prepares four ghost copies, initEdit settles which handle is held, execEdit shapes and draws a
 * ghost for each mouse position, and finishEdit carries the result over to the real item. They
 * share per-side tables of neighbour, touched side and distance, while dragSide and drag hand the
 * change from execEdit to finishEdit. At the end finalSnap closes gaps under 3 inches and links
 * the sides, and finalSlide lines up the edges.
 */
#include "cabinets/cabmove.h"

#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabdlg.h"
#include "cabinets/cabinet.h"
#include "cabinets/fireplacec.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

// Null when there is no transform or it is of another class; planPoint and makeHandles then use
// coordinates unconverted.
devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }

location planPoint(LPARAM position) {
  const POINT p = editGen::unpack(position);
  if (devTrans* t = view()) return t->toLog(location(p.x, p.y));
  return location(p.x, p.y);
}

// The class code must match exactly, so stairs and fireplaces do not count as cabinets here
// although they are handled through cabinet pointers elsewhere.
bool isCab(const lobject* o) { return o && o->which() == cc::cabinet; }
bool isWallItem(const lobject* o) { return o && (o->which() == cc::wall || o->which() == cc::curveWall); }
bool isCornerCab(const lobject* o) { return isCab(o) && static_cast<const cabinet*>(o)->cornerSize != 0; }
bool resizeOn() {
  const plan* p = currentPlan();
  return p && (p->planFlags & 0x0004);
}

// Two directions parallel or at right angles to each other.
bool squareTo(const vector& a, const vector& b) {
  // For unit directions c is the cosine and s the sine of the angle between them, so the limit of
  // 0.0001 allows roughly 0.006 degrees of error.
  const double c = std::fabs(a.x * b.x + a.y * b.y), s = std::fabs(a.x * b.y - a.y * b.x);
  return c < 0.0001 || s < 0.0001;
}

// The direction an item's neighbour runs in: a wall's line, a cabinet's depth.
const vector* directionOf(const lobject* o) {
  // The result points into the item itself and is not a copy. Other classes give null, which
  // finalSnap and snapAt take as nothing to fit against.
  if (isCab(o)) return static_cast<const cabinet*>(o);
  if (isWallItem(o)) return static_cast<const wall*>(o);
  return nullptr;
}

// Ends the corner partnership on end e of c both ways; a partner met on both ends keeps the other.
void dropCorner(cabinet* c, int e) {
  // The partner's link back sits on its opposite end, and is cleared only if it still names c, so
  // a partnership it has since made with another cabinet survives.
  cabinet* p = c->cornerCab[e];
  if (!p) return;
  if (p->cornerCab[1 - e] == c) p->cornerCab[1 - e] = nullptr;
  c->cornerCab[e] = nullptr;
}

// Takes over place, direction, depth and width only. Heights, type and special end stay as they
// are in the target, so a ghost can be reset from the real item before each new size is tried.
void copyShape(cabinet* to, const cabinet* from) {
  static_cast<pvector&>(*to) = static_cast<const pvector&>(*from);
  to->width = from->width;
}

}  // namespace

// True only for a library item with none of the cabinetFlags bits; a plain cabinet, having no
// item, gives false.
bool freeStanding(const fixtHeader* f) { return f && !(f->flags & fixtHeader::cabinetFlags); }

cabMove::cabMove(cabinet* item) : editGen(item ? location(*item) : location(0, 0), cState) { initMove(item); }

cabMove::~cabMove() {
  // The ghosts belong to this object. The cabinets in group and the edited item do not, so the
  // group list is merely emptied.
  for (cabinet*& g : ghosts) {
    cHeapDelete(g);
    g = nullptr;
  }
  group.clearList();
}

// Starts an edit, and is called again by finishEdit when the surroundings must be measured afresh.
// It therefore reuses ghosts that already exist, and it resets pressed, dragSide and dragMark,
// which such a caller has to put back itself.
void cabMove::initMove(cabinet* c) {
  cab = c;
  drag = vector();
  dragSide = side3;
  tempItem = nullptr;
  runExtra[0] = runExtra[1] = 0;
  // No handle is held yet; execEdit ignores the value and finishEdit reports an error on it.
  pressed = 6;
  group.clearList();
  if (!c) return;
  c->dragMark = 2;
  const bool fire = c->which() == cc::firePlaceC;
  for (int s = 0; s < 4; ++s) {
    // A fireplace is dragged as a fireplace, so that its size rules and its drawing go along.
    if (!ghosts[s])
      ghosts[s] = fire ? static_cast<firePlaceC*>(c)->copyFire() : cHeapNew(new cabinet(), 5801);
    cabinet* g = ghosts[s];
    if (!g) continue;
    if (fire && g->which() == cc::firePlaceC) static_cast<firePlaceC*>(g)->fire = static_cast<firePlaceC*>(c)->fire;
    copyShape(g, c);
    g->type = c->type;
    g->special = c->special;
    g->topHeight = c->topHeight;
    g->bottomHeight = c->bottomHeight;
    // execEdit adds the drag to this starting place each time, so rounding does not build up over
    // many mouse moves.
    ghostBase[s] = *c;
    runEnd[s] = c;
  }
  const plan* p = currentPlan();
  // Bounds the walk along the links by the size of the plan's cabinet list, so a ring of links
  // cannot loop for ever.
  const int limit = p ? p->cabList.lastSlot() + 2 : 64;
  // Looks for the row of linked cabinets that a sideways move would push along, one end at a time.
  // The row counts if it ends in a free end or in a gap. If it ends at a wall, at a cabinet of
  // another type or angle, or back at c, it cannot be pushed.
  for (int e = 0; e < 2 && !fire; ++e) {
    cabinet* cur = c;
    double extra = 0;
    int passed = 0;
    bool counts = true;
    for (int guard = 0; guard < limit; ++guard) {
      lobject* o = cur->connect[e];
      if (!o) break;
      if (!isCab(o)) {
        counts = false;
        break;
      }
      auto* n = static_cast<cabinet*>(o);
      if (n->type != c->type || n->getAngle() != c->getAngle() || n == c) {
        counts = false;
        break;
      }
      const vector left = cur->unitVectLeft();
      // Sideways distance between the two middles. Touching cabinets 36 and 24 wide lie 30 apart;
      // anything beyond that is a gap, and the row ends before it.
      const double across = std::fabs((n->location::x - cur->location::x) * left.x + (n->location::y - cur->location::y) * left.y);
      if (across > (cur->width + n->width) / 2.0 + 0.001) break;
      extra += n->width;
      cur = n;
      ++passed;
      // Members of the row are left out of the measuring by getCabDist below, otherwise the
      // nearest one would itself block the move.
      group.pAddEnd(n);
    }
    if (passed == 0 || !counts) {
      // The cabinets passed stay where they are.
      for (cabinet* k = c; k && k != cur;) {
        lobject* o = k->connect[e];
        if (!isCab(o)) break;
        k = static_cast<cabinet*>(o);
        group.pRem(k);
      }
      runExtra[e] = 0;
      continue;
    }
    runExtra[e] = extra;
    runEnd[e] = cur;
    const vector out = c->throughSide(static_cast<whichSide>(e));
    // The ghost on this side stands for the whole row as one box. With c 36 wide and 24 inches of
    // cabinets to its left, the ghost is 60 wide and its middle lies 12 inches further left.
    cabinet* g = ghosts[e];
    g->location::x = c->location::x + out.x * extra / 2;
    g->location::y = c->location::y + out.y * extra / 2;
    g->width = static_cast<int16>(c->width + extra);
    g->special = 0;
    ghostBase[e] = *g;
  }
  c->getCabDist(nb, dist, nbSide, group);
}

void cabMove::makeHandles() {
  devTrans* t = view();
  // An item less than an inch deep gets no handles.
  if (!cab || cab->vGetlength() < 1) {
    editGen::makeHandles(0);
    return;
  }
  const vector u = cab->unitVector(), left = cab->unitVectLeft();
  const double D = cab->vGetlength(), h = cab->width / 2.0;
  const location L = *cab;
  // The order fixes the handle numbers used everywhere else: 0 left end, 1 right end, 2 back, 3
  // front, 4 middle. The first four equal the side numbers, which lets pressed index dist, nb and
  // ghosts directly.
  const location pts[5] = {L + left * h + u * (D / 2), L - left * h + u * (D / 2), L, L + u * D, L + u * (D / 2)};
  const int base[5] = {142, 142, 144, 143, 141};
  int offset = 0;
  const int code = cab->which();
  if (code == cc::stairs) offset = 10;
  else if (code == cc::firePlaceC) offset = 5;
  else if (freeStanding(cab->fixture)) offset = 15;
  // Corner cabinets always keep their size, free-standing items do unless resizing is switched on
  // in the plan; their end and front handles get kind 10 below.
  const bool fixedSize = cab->cornerSize != 0 || (offset == 15 && !resizeOn());
  editHandle* hs = editGen::makeHandles(5);
  for (int i = 0; i < 5; ++i) {
    const location q = t ? t->toDev(pts[i]) : pts[i];
    hs[i].x = static_cast<int16>(std::lround(q.x));
    hs[i].y = static_cast<int16>(std::lround(q.y));
    hs[i].tag = static_cast<int16>(i);
    hs[i].kind = i == 2 ? 2 : 1;
    if ((i == 0 || i == 1 || i == 3) && fixedSize) hs[i].kind = 10;
    const int help = base[i] + offset;
    // 158 arises only for the front handle of a free-standing item, 143 + 15, and is replaced by
    // 0.
    hs[i].help = static_cast<int16>(help == 158 ? 0 : help);
    if (i <= 1) hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(&left, 1));
    else hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(&u, i == 2 ? 3 : i == 3 ? 1 : 2));
  }
  // Handles scale with the view but must leave space between them on a small item. At a scale of 4
  // the size is 10; if the shorter extent is 30, below 4 * 10 + 2, size and tolerance drop to 6.
  // Above 60 the size stays and the tolerance grows to 12.
  int size = static_cast<int>(std::trunc(2.5 * (t ? t->toDevT.sx : 1.0)));
  auto extent = [&](int a, int b) { return std::max(std::abs(hs[a].x - hs[b].x), std::abs(hs[a].y - hs[b].y)); };
  const int m = std::min(extent(0, 1), extent(2, 3));
  int tol = size;
  if (m < 4 * size + 2) {
    size = std::max(m / 5, 1);
    tol = size;
  } else if (m > 6 * size) {
    tol = size + 2;
    if (size < 2 && m > 15) size = 2;
  }
  handleSize = static_cast<int16>(size);
  hitTol = static_cast<int16>(tol);
}

void cabMove::eraseShape(HWND w) {
  // What is on the screen is the last ghost drawn, or the item itself before the first mouse move,
  // so the erasing must use the same figure.
  cabinet* shape = tempItem ? tempItem : cab;
  if (shape && w) shape->tdraw(w, 1);
}

void cabMove::tmpDraw(HWND w, int how) {
  cabinet* shape = tempItem ? tempItem : cab;
  if (!shape || !w) return;
  if (shape->vGetlength() <= 2.5 || shape->width <= 0.9) return;
  shape->tdraw(w, how);
}

editGen* cabMove::initEdit(HWND w, int keys, LPARAM position) {
  if (!creating && numHandles > 0 && w) drawHandles(w, 1);
  // A new item is always placed by moving it, whichever handle was set before.
  if (creating) currHandle = 4;
  if (!cab || currHandle < 0 || currHandle > 4) {
    // Without a usable handle the edit ends here, so the outline and the drag mark must go now;
    // finishEdit will not be reached through the null result.
    eraseShape(w);
    if (cab) cab->dragMark = 0;
    return nullptr;
  }
  pressed = currHandle;
  int kind = 1;
  freeMove = 0;
  if (pressed == 4) {
    if (keys & 0x0008) freeMove = 1;
  } else {
    kind = pressed <= 1 ? 2 : 3;
  }
  if (!creating) startPt = planPoint(position);
  currPt = startPt;
  for (cabinet* g : ghosts) {
    if (!g) continue;
    g->dragMark = static_cast<BYTE>(kind);
    if (freeMove)
      for (double& d : dist) d = 32766;
  }
  fixGroupCab();
  return this;
}

// Adapts the measured tables to the handle held, so it must run once per edit, after pressed is
// set and before execEdit reads dist. Moving pushes the row, whose far end is nearer to the
// obstacle: 100 inches free less a row of 24 leaves 76. When resizing or turning, the row stays
// put, so its first cabinet becomes the neighbour at distance 0.
void cabMove::fixGroupCab() {
  for (int e = 0; e < 2; ++e) {
    if (pressed == 4) {
      dist[e] -= runExtra[e];
    } else if (runEnd[e] != cab) {
      runEnd[e] = cab;
      nb[e] = cab->connect[e];
      nbSide[e] = otherSide(e);
      dist[e] = 0;
    }
  }
}

void cabMove::execEdit(HWND w, LPARAM position) {
  if (!cab || pressed > 4) return;
  const location p = planPoint(position);
  currPt = p;
  const vector d = p - startPt;
  const vector u = cab->unitVector(), left = cab->unitVectLeft();
  // The mouse travel split into the item's own axes: positive along is towards the front, positive
  // across towards the left end.
  const double along = (d.x * u.x + d.y * u.y) * d.length, across = (d.x * left.x + d.y * left.y) * d.length;
  eraseShape(w);
  cabinet* shape = cab;
  if (pressed == 4) {
    vector moved;
    if (freeMove) {
      moved = d;
      dragSide = side3;
    } else if (std::fabs(along) > std::fabs(across)) {
      moved = u * along;
      dragSide = along > 0 ? side3 : side2;
    } else if (across != 0) {
      moved = left * across;
      dragSide = across > 0 ? leftSide : rightSide;
    } else {
      moved = d;
    }
    const double len = std::hypot(moved.x, moved.y) * moved.length;
    // Overlapping neighbours can give a negative distance; that counts as no room, not as a push
    // backwards.
    const double room = std::max(dist[dragSide], 0.0);
    vector unit(moved.x, moved.y, 1.0, 0);
    drag = len > 0 ? unit * std::min(len, room) : vector();
    shape = ghosts[dragSide] ? ghosts[dragSide] : cab;
    if (shape != cab) {
      const location b = ghostBase[dragSide];
      shape->location::x = b.x + drag.x * drag.length;
      shape->location::y = b.y + drag.y * drag.length;
    }
  } else if (pressed <= 1) {
    // The travel decides between growing and shrinking: towards the held end it grows, limited by
    // the free room, away from it it shrinks, limited by the width.
    const whichSide side = across > 0 ? leftSide : rightSide;
    double change = std::fabs(across);
    if (side == pressed)
      change = std::min(change, std::max(dist[side], 0.0));
    else
      change = -std::min(change, static_cast<double>(cab->width));
    double step = 1, mn = 0, mx = 240;
    cab->getWidthVals(step, mn, mx);
    // Rounds the change, not the width, towards zero in steps. With a step of 3, a pull of 7.5 on
    // a 24 inch cabinet gives 30.
    if (step > 0) change = std::trunc(change / step) * step;
    int wNew = static_cast<int>(std::lround(cab->width + change));
    // Below half the minimum width the size becomes 0, which makes finishEdit delete the item;
    // between half and the full minimum it is held at the minimum. A minimum of 0 means the width
    // cannot change.
    if (wNew < mn / 2 || wNew < 1)
      wNew = 0;
    else if (mn != 0)
      wNew = static_cast<int>(std::clamp<double>(wNew, mn, mx));
    else
      wNew = cab->width;
    const int grown = wNew - cab->width;
    dragSide = grown >= 0 ? static_cast<whichSide>(pressed) : otherSide(pressed);
    shape = ghosts[pressed];
    copyShape(shape, cab);
    shape->setWidth(wNew);
    const vector out = cab->throughSide(static_cast<whichSide>(pressed));
    // The location is the middle of the back edge, so it shifts by half the growth to leave the
    // other end in place. finishEdit takes twice this length as the change of width.
    drag = out * (grown / 2.0);
    shape->location::x = cab->location::x + drag.x * drag.length;
    shape->location::y = cab->location::y + drag.y * drag.length;
  } else if (pressed == 3) {
    double change = along;
    if (change > 0) change = std::min(change, std::max(dist[3], 0.0));
    const double depth = cab->vGetlength();
    // The extra 0.1 keeps a depth that rounding made slightly too small from falling a whole step:
    // 23.95 at step 1 still gives 24.
    double D = depth + change + 0.1;
    double step = 1, mn = 0, mx = 240;
    cab->getDepthVals(step, mn, mx);
    if (step > 0) D = std::floor(D / step) * step;
    // A smaller depth passes through unclamped, so that pushing the front to the back can delete
    // the item in finishEdit.
    if (D > 2.5) {
      if (mn >= 0.1)
        D = std::clamp(D, mn, std::max(mn, mx));
      else
        D = depth;
    }
    dragSide = D >= depth ? side3 : side2;
    shape = ghosts[3];
    copyShape(shape, cab);
    shape->setCDepth(D);
    drag = (D >= depth ? u : -u) * std::fabs(D - depth);
  } else {
    dragSide = side2;
    shape = ghosts[2];
    copyShape(shape, cab);
    const double depth = cab->vGetlength();
    // The item turns about its middle, so the back edge is placed half the depth behind it for
    // each new direction. A mouse position on the middle itself gives no direction and leaves the
    // ghost unturned.
    const location mid = location(*cab) + u * (depth / 2);
    location to = p;
    if (std::hypot(to.x - mid.x, to.y - mid.y) > 1e-9) {
      const int F = angleX::stdAngle(mid, to);
      vector nu(-F);
      nu.length = depth;
      static_cast<vector&>(*shape) = nu;
      const location at = mid - vector(nu.x, nu.y, 1.0, 0) * (depth / 2);
      shape->location::x = at.x;
      shape->location::y = at.y;
    }
  }
  tempItem = shape;
  if (w) shape->tdraw(w, 0);
}

// Shifts the item and, for a sideways drag, the linked cabinets up to runEnd on that side. Each
// rectangle is added before and after the shift so that both places are repainted.
void cabMove::moveRun(const vector& by) {
  if (!cab || by.length == 0) return;
  const double dx = by.x * by.length, dy = by.y * by.length;
  cabinet* c = cab;
  const plan* p = currentPlan();
  const int limit = p ? p->cabList.lastSlot() + 2 : 64;
  for (int guard = 0; c && guard < limit; ++guard) {
    RECT r;
    c->setRect(r);
    addRect(r);
    c->location::x += dx;
    c->location::y += dy;
    c->setRect(r);
    addRect(r);
    if (c == runEnd[dragSide] || dragSide > 1) break;
    lobject* o = c->connect[dragSide];
    c = isCab(o) ? static_cast<cabinet*>(o) : nullptr;
  }
}

void cabMove::finishEdit(HWND w) {
  if (!cab) return;
  eraseShape(w);
  tempItem = nullptr;
  cab->dragMark = 0;
  if (pressed == 6) {
    error(11223);
    return;
  }
  {
    RECT r;
    cab->setRect(r);
    addRect(r);
  }
  const bool fire = cab->which() != cc::cabinet;
  // The sides whose links are undone: all four for a move or turn, the held end for a width
  // change, none for a depth change or a fireplace. An empty range, hi below lo, also skips
  // finalSnap.
  int lo = 0, hi = -1;
  if (!fire) {
    if (pressed == 4 || pressed == 2) lo = 0, hi = 3;
    else if (pressed <= 1) lo = hi = pressed;
  }
  for (int s = lo; s <= hi; ++s) {
    if (!cab->connect[s]) continue;
    // The link to a row being pushed stays, since its cabinets travel along and moveRun follows
    // these links.
    if (s == dragSide && runEnd[s] != cab && s != pressed) continue;
    // A row beside the item that is not pushed along becomes an ordinary neighbour at distance 0,
    // so that finalSnap can link it again if it still fits.
    if (s != otherSide(dragSide) && runEnd[s] != cab) {
      runEnd[s] = cab;
      dist[s] = 0;
      nb[s] = cab->connect[s];
      nbSide[s] = cab->connectSide[s];
    }
    cab->disconnect(static_cast<whichSide>(s));
    if (s <= 1) dropCorner(cab, s);
  }
  const double L = drag.length;
  if (pressed == 4) {
    // Keeps the distances true for the place after the move, since finalSnap relies on them.
    dist[dragSide] -= L;
    dist[otherSide(dragSide)] += L;
  } else if (pressed <= 1) {
    const double change = dragSide == pressed ? 2 * L : -2 * L;
    const long wNew = std::lround(cab->width + change);
    if (wNew < 1) {
      // deleteObject clears cab, so nothing after it may run.
      deleteObject();
      return;
    }
    cab->setWidth(static_cast<int>(wNew));
    dist[pressed] -= change;
  } else if (pressed == 3) {
    const double change = dragSide == side2 ? -L : L;
    // The back edge stays where it is, so moveRun must have nothing to do.
    drag = vector();
    const double D = cab->vGetlength() + change;
    if (D < 3) {
      deleteObject();
      return;
    }
    cab->setCDepth(D);
    dist[3] -= change;
  } else if (pressed == 2 && ghosts[2]) {
    static_cast<pvector&>(*cab) = static_cast<const pvector&>(*ghosts[2]);
    drag = vector();
  }
  moveRun(drag);
  if (freeMove || pressed == 2) {
    // What lies around the item is measured again where it now stands (after a turn its sides
    // face other ways).
    const int16 was = pressed;
    initMove(cab);
    cab->dragMark = 0;
    pressed = was;
    freeMove = 0;
  }
  // After a plain move the side left behind is barred from snapping. An item pulled 2 inches off a
  // wall would otherwise jump straight back, being within the 3 inch reach.
  whichSide keep = (pressed == 4 && !creating) ? otherSide(dragSide) : onLine;
  int count = 0;
  if (hi >= lo) finalSnap(static_cast<whichSide>(lo), static_cast<whichSide>(hi), count, keep);
  finalSlide(count, keep);
  // Inside-corner partners of the run end that moved.
  cabinet* r = dragSide <= 1 ? runEnd[dragSide] : cab;
  if (r && r->which() == cc::cabinet) {
    r->cornerCabs(partner, partnerA, partnerB);
    for (int e = 0; e < 2; ++e) {
      cabinet* pt = partner[e];
      if (!pt || r->connect[e] || r->cornerSize || freeStanding(r->fixture) || freeStanding(pt->fixture)) continue;
      // Both old partnerships are ended first, so that a corner link is mutual and no third
      // cabinet keeps pointing at either of the two.
      dropCorner(r, e);
      dropCorner(pt, 1 - e);
      r->cornerCab[e] = pt;
      pt->cornerCab[1 - e] = r;
    }
  }
  if (dragSide <= 1)
    if (plan* p = currentPlan()) p->update3D(runEnd[dragSide], 0, 0);
  {
    RECT rc;
    cab->setRect(rc);
    addRect(rc);
  }
  if (cab->fixture && wAp) {
    const int kind = cab->fixture->getType();
    unsigned flag = 0;
    if (kind == 17) flag = 0x100;
    else if ((kind == 1 || kind == 9) && !(cab->fixture->flags & fixtHeader::cabinetFlags)) flag = 0x80;
    // The bit for this kind of item is switched on in displayed if it was off.
    if (flag && !(wAp->displayed & flag)) {
      wAp->displayed |= flag;
      invalRect(nullptr, TRUE);
      return;
    }
  }
  invalRect(nullptr, TRUE);
}

// Picks at most one side per axis, links it and moves the item up to the neighbour. On entry
// snapped names a side to leave out; on return it holds the last side chosen, or onLine, and count
// the number of axes used, from 0 to 2.
void cabMove::finalSnap(whichSide lo, whichSide hi, int& count, whichSide& snapped) {
  const whichSide keepOut = snapped;
  count = 0;
  snapped = onLine;
  bool chosen[4] = {};
  const bool corner = cab->cornerSize != 0;
  for (int s = lo; s <= hi; ++s) {
    if (s == keepOut || !nb[s]) continue;
    // A gap of 3 inches that rounding made a hair smaller is still 3.
    if (std::fabs(dist[s]) >= 3 - 1e-9) continue;
    if (nbSide[s] == side3 && !isCornerCab(nb[s])) continue;
    if (s == 3 && !corner) continue;
    const vector* nd = directionOf(nb[s]);
    if (!nd || !squareTo(*cab, *nd)) continue;
    if (s != otherSide(dragSide) && !overlap(static_cast<whichSide>(s))) continue;
    if (s != 2 && cab->fixture && !cab->fixture->showSide(s)) continue;
    if (isCab(nb[s])) {
      const fixtHeader* f = static_cast<cabinet*>(nb[s])->fixture;
      if (f && nbSide[s] != 2 && !f->showSide(nbSide[s])) continue;
    }
    const int o = otherSide(s);
    // One shift can close only one of two opposite gaps. The nearer neighbour wins, except that a
    // wall is not given up for a cabinet: with walls 2 inches to the left and 1 to the right the
    // right one is taken.
    if (chosen[o]) {
      if ((!isWallItem(nb[o]) || isWallItem(nb[s])) && dist[o] >= dist[s]) {
        chosen[o] = false;
        chosen[s] = true;
        snapped = static_cast<whichSide>(s);
      }
    } else {
      chosen[s] = true;
      ++count;
      snapped = static_cast<whichSide>(s);
    }
  }
  double sx = 0, sy = 0;
  bool linkedNow[4] = {};
  for (int s = 0; s < 4; ++s) {
    if (!chosen[s]) continue;
    // Links are made before the shift. snapAt may decline one, for example at a railing, yet the
    // item still moves up to that neighbour.
    snapAt(static_cast<whichSide>(s));
    linkedNow[s] = true;
    // Furniture stops 1.125 inches short of what is behind it. From 2 inches away it moves back
    // 0.875; from 0.5 it moves forward 0.625.
    if (s == 2 && cab->fixture && cab->fixture->isFurniture()) dist[2] -= 1.125;
    const vector out = cab->throughSide(static_cast<whichSide>(s));
    sx += out.x * dist[s];
    sy += out.y * dist[s];
    if (s <= 1 || (s == 2 && corner)) {
      const int o = otherSide(s);
      // The far side links too when it touches once the shift is made (the gap there grows by
      // the shift), so that no side is linked across a gap.
      if (nb[o] && std::fabs(dist[o] + dist[s]) < 0.01 && (nbSide[o] != side3 || corner) &&
          (cab->which() == cc::cabinet || nbSide[o] != side2)) {
        snapAt(static_cast<whichSide>(o));
        linkedNow[o] = true;
      }
    }
  }
  if (count > 0) {
    const double len = std::hypot(sx, sy);
    if (len > 0) moveRun(vector(sx / len, sy / len, len, 0));
    // A side fitted before that the shift took away from its neighbour is no longer fitted.
    for (int k = 0; k < 4 && len > 0; ++k) {
      if (!cab->connect[k]) continue;
      const vector n = cab->throughSide(k);
      if (!linkedNow[k] && std::fabs(sx * n.x + sy * n.y) > 0.01) cab->disconnect(static_cast<whichSide>(k));
    }
  }
}

// Links side s and its neighbour in both directions. All refusals come before the first change, so
// a declined link leaves both items as they were.
void cabMove::snapAt(whichSide s) {
  lobject* n = nb[s];
  const whichSide ns = nbSide[s];
  if (!n || !cab) return;
  const vector* nd = directionOf(n);
  if (!nd || !squareTo(*cab, *nd)) return;
  if (s != side2 && cab->fixture && !cab->fixture->showSide(s)) return;
  if (ns != side2 && isCab(n) && static_cast<cabinet*>(n)->fixture && !static_cast<cabinet*>(n)->fixture->showSide(ns))
    return;
  const int kind = cab->special & 7;
  const int end = (cab->special & 8) ? 1 : 0;
  // A special end of kind 1 or 2 takes no neighbour on the end that bit 3 names; kind 3 can be
  // fitted only by its back.
  if ((kind == 1 || kind == 2) && s == end) return;
  if (kind == 3 && s != side2) return;
  if (cab->which() == cc::firePlaceC || n->which() == cc::firePlaceC) return;
  if (n->which() == cc::cabinet || n->which() == cc::stairs) {
    auto* c = static_cast<cabinet*>(n);
    // Base and full-height cabinets may be joined with each other; the other types join only their
    // own.
    const bool lowPair = (cab->type == 0 || cab->type == 1) && (c->type == 0 || c->type == 1);
    if (c->type != cab->type && !lowPair) return;
    // A neighbour's side already held by another item is not taken over.
    if (ns > 3 || (c->connect[ns] && c->connect[ns] != cab)) return;
    if (cab->connect[s] && cab->connect[s] != n) cab->disconnect(s);
    c->connect[ns] = cab;
    c->connectSide[ns] = s;
  } else if (isWallItem(n)) {
    auto* wl = static_cast<wall*>(n);
    if (wl->wallFlags & (wfInvisible | wfBeam | wfRailing)) return;
    if (cab->connect[s] && cab->connect[s] != n) cab->disconnect(s);
    wl->addCab(cab, ns);
  } else {
    return;
  }
  cab->connect[s] = n;
  cab->connectSide[s] = ns;
}

// Moves the item along the one neighbour it was fitted to until their nearer corners meet, if that
// takes no more than 3 inches. With two axes fitted, or a row pushed along, it stays, as sliding
// would open those joints.
void cabMove::finalSlide(int count, whichSide side) {
  if (count != 1 || side > 3 || !cab) return;
  if (dragSide <= 1 && runEnd[dragSide] != cab) return;
  lobject* n = nb[side];
  if (!n || n->which() != cab->which()) return;
  auto* c = static_cast<cabinet*>(n);
  location mine[2], theirs[2];
  cab->getEnds(side, mine, 0);
  // The neighbour's ends are asked for in swapped order, so that equal indexes are the corners
  // facing each other.
  c->getEnds(nbSide[side], theirs, 1);
  const vector a = theirs[0] - mine[0], b = theirs[1] - mine[1];
  vector best = a.length <= b.length ? a : b;
  // An item fitted on other sides slides only where it keeps to their faces.
  double bx = best.x * best.length, by = best.y * best.length;
  bool axis[2] = {false, false};
  for (int k = 0; k < 4; ++k) {
    // Opposite sides share one axis, so k / 2 lets each axis be taken out of the slide just once.
    if (k == side || !cab->connect[k] || axis[k / 2]) continue;
    axis[k / 2] = true;
    const vector n = cab->throughSide(k);
    const double c = bx * n.x + by * n.y;
    bx -= n.x * c;
    by -= n.y * c;
  }
  best = vector(bx, by, 0);
  if (best.length > 1e-10 && best.length <= 3) {
    RECT r;
    cab->setRect(r);
    addRect(r);
    cab->location::x += best.x * best.length;
    cab->location::y += best.y * best.length;
    cab->setRect(r);
    addRect(r);
  }
}

// Returns 1 when the neighbour's face covers the middle of side s. The face runs against the side:
// for a side 24 long, a face from 30 back to 10 gives 30 and 14, both at least half, and passes. A
// face from 30 back to 14 gives only 10 at the far end and fails.
int cabMove::overlap(whichSide s) {
  lobject* n = nb[s];
  if (!n || !cab) return 0;
  const pvector side = cab->getSide(s);
  pvector face;
  if (isCab(n)) {
    face = static_cast<cabinet*>(n)->getSide(nbSide[s]);
  } else if (isWallItem(n)) {
    const pvector& line = *static_cast<wall*>(n);
    // A wall is turned round where needed so that its line also runs against the side.
    face = nbSide[s] == leftSide ? line : -line;
  } else {
    return 0;
  }
  const double L = side.vGetlength();
  const location A = side.getLoc(startEnd), B = side.getLoc(endEnd);
  const location P = face.getLoc(startEnd), Q = face.getLoc(endEnd);
  const double tx = side.vector::x, ty = side.vector::y;
  const double fromStart = (P.x - A.x) * tx + (P.y - A.y) * ty;
  const double fromEnd = (B.x - Q.x) * tx + (B.y - Q.y) * ty;
  return fromStart >= 0.49999 * L && fromEnd >= 0.49999 * L;
}

// Turns the item about its middle so that the front looks where side s was, and turns the
// neighbour tables with it instead of measuring again. The front itself needs no turn and is
// ignored.
void cabMove::rotate(whichSide s) {
  if (!cab || s == side3 || s > 3) return;
  const vector u = cab->unitVector();
  const double depth = cab->vGetlength();
  const location mid = location(*cab) + u * (depth / 2);
  vector nu = s == side2 ? -u : s == leftSide ? cab->unitVectLeft() : cab->unitVectRight();
  nu.length = depth;
  static_cast<vector&>(*cab) = nu;
  const location at = mid - vector(nu.x, nu.y, 1.0, 0) * (depth / 2);
  cab->location::x = at.x;
  cab->location::y = at.y;
  // In the cyclic side order front, right end, back, left end the tables shift with the turn.
  static constexpr int order[4] = {3, 1, 2, 0};
  const int k = s == leftSide ? 3 : s == rightSide ? 1 : 2;
  lobject* oNb[4];
  double oDist[4];
  whichSide oSide[4];
  for (int i = 0; i < 4; ++i) oNb[i] = nb[i], oDist[i] = dist[i], oSide[i] = nbSide[i];
  for (int i = 0; i < 4; ++i) {
    // For a turn to the left k is 3, so the front takes the old left entry and the right end the
    // old front entry.
    const int to = order[i], from = order[(i + k) % 4];
    nb[to] = oNb[from];
    dist[to] = oDist[from];
    nbSide[to] = oSide[from];
  }
  if (s != side2) {
    // A quarter turn swaps the half extents. An item 36 wide and 24 deep reaches 6 inches less to
    // front and back than the ends did there, so those gaps grow by 6, and the gaps at the ends
    // shrink by 6.
    const double g = (cab->width - depth) / 2;
    dist[2] += g;
    dist[3] += g;
    dist[0] -= g;
    dist[1] -= g;
  }
}

void cabMove::dblClick(HWND w) {
  if (!cab) return;
  // The outline drawn at the selection goes with the handles, while the item still has the state
  // it was drawn in: after a Cancel nothing repaints the window.
  eraseShape(w);
  cab->dragMark = 0;
  HINSTANCE inst = cG ? cG->hInstance : nullptr;
  const int done = cab->which() == cc::firePlaceC ? DoFireDlg(inst, w, nullptr, static_cast<firePlaceC*>(cab))
                                                  : DoCabDlg(inst, w, cab);
  if (done) invalRect(nullptr, TRUE);
}

lobject* cabMove::getObject() { return cab; }

void cabMove::deleteObject() {
  if (!cab) return;
  RECT r;
  cab->setRect(r);
  // The rectangle must be taken while the item still exists. Clearing cab afterwards makes later
  // calls on this object return early.
  addRect(r);
  cHeapDelete(cab);
  cab = nullptr;
  invalRect(nullptr, TRUE);
}

void cabMove::memCheck() { memCheckBlock(this, sizeof(cabMove)); }
int16 cabMove::which() const { return cc::cabMove; }
