// Joining collinear walls, cleaning up a new wall, and splitting a wall in two.
#include <cmath>
#include <vector>

#include "cabinets/cabinet.h"
#include "plan/planalloc.h"
#include "geometry/drawprim.h"
#include "items/opening.h"
#include "items/service.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "plan/wallindex.h"
#include "plan/wallgeom.h"
#include "shell/shelllink.h"

namespace {

bool perpendicular(const vector& a, const vector& b) { return std::fabs(wg::cosine(a, b)) < 0.001; }

// The wall's vertices in order along it: start, tee points, end.
std::vector<vertex*> alongOrder(wall* w) {
  // One walk of the list: a long wall has many tee points, and finding each by its index
  // walked the list again for every one.
  std::vector<vertex*> out;
  vertex* end = nullptr;
  int i = 0;
  for (pnode* n = w->vertList.get(); n; n = n->next, ++i) {
    vertex* v = static_cast<vertex*>(n->item);
    if (i == 1)
      end = v;
    else
      out.push_back(v);
  }
  if (end) out.push_back(end);
  return out;
}

}  // namespace

void wall::spliceWalls(wall* other, vertex* v) {
  plan* pl = wallPlan();
  if (pl) pl->update3D(other, 1, 1);
  const int c = vertList.position(v), d = other->vertList.position(v);
  if (c < 0 || c > 1 || d < 0 || d > 1) return;
  vertex* far = other->vert(1 - d);
  const double Lo = other->vGetlength();
  extendToLoc(static_cast<whichEnd>(c), *far);
  for (int i = 2; i < other->numVerts(); ++i) {
    vertex* t = other->vert(i);
    if (vertList.position(t) < 0) vertAdd(t);
  }
  const double Ln = vGetlength();
  auto convert = [&](double p) {
    if (c == 0 && d == 0) return Lo - p;
    if (c == 1 && d == 1) return Ln - p;
    if (c == 1 && d == 0) return Ln - Lo + p;
    return p;
  };
  // Walls meeting start to start or end to end run opposite ways: a side facing outside stays outside.
  const bool reversed = c == d;
  while (pnode* n = other->openList.get()) {
    opening* o = static_cast<opening*>(n->item);
    other->openList.pRem(o);
    o->pos = convert(o->pos);
    if (reversed && (o->side == 0 || o->side == 1)) o->side = static_cast<int16>(1 - o->side);
    openAdd(o);
  }
  while (pnode* n = other->servList.get()) {
    service* s = static_cast<service*>(n->item);
    other->servList.pRem(s);
    s->wall = nullptr;
    s->along = static_cast<float>(convert(s->along));
    if (reversed && (s->side == 0 || s->side == 1)) s->side = static_cast<int16>(1 - s->side);
    s->servAdd(this);
  }
  dimenTransFrom(other);
  cHeapDelete(other);
  regen = 1;
  if (pl) pl->update3D(this, 0, 1);
}

int wall::checkWall() {
  plan* pl = wallPlan();
  if (!pl) return 0;
  const double minL = pl->minWallLength;
  for (int guard = 0; guard < 1000; ++guard) {
    // Coincident neighbours along the wall are one vertex.
    std::vector<vertex*> ord = alongOrder(this);
    if (numVerts() == 2 && wg::manhattan(*vert(0), *vert(1)) < 0.0001) return 1;
    bool restart = false;
    for (std::size_t i = 1; i < ord.size() && !restart; ++i) {
      const double a = distAlong(startEnd, *ord[i - 1]), b = distAlong(startEnd, *ord[i]);
      if (std::fabs(b - a) < 0.0001 && ord[i] != ord[i - 1]) {
        if (numVerts() == 2) return 1;
        ord[i]->mergeVert(ord[i - 1]);
        restart = true;
      }
    }
    if (restart) continue;
    // Another straight wall met at two different vertices.
    std::vector<std::pair<wall*, int>> seen;
    for (std::size_t i = 0; i < ord.size() && !restart; ++i) {
      XwallScan s(this, ord[i]);
      int pos = 0;
      while (wall* x = s.next(pos)) {
        if (x->which() != cc::wall) continue;
        int prev = -1;
        for (auto& [sw, idx] : seen)
          if (sw == x) prev = idx;
        if (prev < 0) {
          if (seen.size() < 40) seen.push_back({x, static_cast<int>(i)});
          continue;
        }
        vertex* P = ord[prev];
        vertex* Q = ord[i];
        const double len = vGetlength();
        const double dp = std::min(distAlong(startEnd, *P), len - distAlong(startEnd, *P));
        const double dq = std::min(distAlong(startEnd, *Q), len - distAlong(startEnd, *Q));
        vertex* outer = dp <= dq ? P : Q;
        vertex* inner = outer == P ? Q : P;
        const whichEnd e = distAlong(startEnd, *outer) < len / 2 ? startEnd : endEnd;
        if (inner == vert(1 - e)) return 1;  // the wall lies along the other wall
        extendToLoc(e, *inner);
        restart = true;
        break;
      }
    }
    if (restart) continue;
    // A short free stretch beyond the last tee point goes.
    if (numVerts() > 2 && vGetlength() > 30) {
      for (int e = 0; e < 2; ++e) {
        vertex* ev = vert(e);
        if (ev->wallsHere.numNodes() != 1) continue;
        vertex* tee = e == 0 ? ord[1] : ord[ord.size() - 2];
        if (std::fabs(distAlong(static_cast<whichEnd>(e), *tee)) < minL) {
          extendToLoc(static_cast<whichEnd>(e), *tee);
          restart = true;
          break;
        }
      }
      if (restart) continue;
    }
    if (numVerts() == 2 && vGetlength() < minL) {
      if (vert(0)->wallsHere.numNodes() == 1 || vert(1)->wallsHere.numNodes() == 1) return 1;
    }
    // A stub of another wall left just past this wall's end.
    for (int e = 0; e < 2 && !restart; ++e) {
      vertex* ev = vert(e);
      if (ev->wallsHere.numNodes() != 2) continue;
      XwallScan s(this, ev);
      int pos = 0;
      wall* x = s.next(pos);
      if (!x || x->which() != cc::wall || pos < 2 || x->vGetlength() <= 30) continue;
      std::vector<vertex*> xo = alongOrder(x);
      std::size_t k = 0;
      while (k < xo.size() && xo[k] != ev) ++k;
      // A tee point has a neighbour on each side in x's order.
      if (k == 0 || k + 1 >= xo.size()) continue;
      int xe = -1;
      if (xo[k - 1] == x->vert(0)) xe = 0;
      if (xo[k + 1] == x->vert(1)) xe = xe < 0 ? 1 : (x->distAlong(startEnd, *ev) < x->vGetlength() / 2 ? 0 : 1);
      if (xe < 0) continue;
      vertex* xev = x->vert(xe);
      const double d = x->distAlong(static_cast<whichEnd>(xe), *ev);
      if (d >= minL) continue;
      if (xev->wallsHere.numNodes() == 1) {
        const bool sameKind = wallFlags == x->wallFlags || !(wallFlags & (wfInvisible | wfRailing));
        if (!sameKind) continue;
        x->invalidateRoom();
        x->extendToLoc(static_cast<whichEnd>(xe), *ev);
        restart = true;
      } else if (xev->wallsHere.numNodes() == 2) {
        XwallScan ys(x, xev);
        int ypos = 0;
        wall* y = ys.next(ypos);
        if (!y || y->which() != cc::wall || ypos > 1) continue;
        if (wg::parallelDirs(*x, *this) || perpendicular(*x, *this)) continue;
        if (kind() != x->kind() || kind() != y->kind()) continue;
        if (!perpendicular(*y, *this) && !perpendicular(*y, *x)) continue;
        int par = 0;
        const location X = y->cross(*this, par);
        if (par || !locInPvect(X)) continue;
        if (y->distAlong(static_cast<whichEnd>(ypos), X) >= 0) continue;  // not beyond y's end
        // Walls never cross: y is not extended across another wall to reach this one.
        if (crossesAWall(wallPlan(), y->getLoc(static_cast<whichEnd>(ypos)), X, y, this)) continue;
        vertex* nv = static_cast<vertex*>(cHeapNew(new vertex(X), 33));
        vertAdd(nv);
        invalidateRoom();
        y->invalidateRoom();
        y->extendToLoc(static_cast<whichEnd>(ypos), *nv);
        if (perpendicular(*y, *this))
          x->extendToLoc(static_cast<whichEnd>(xe), *ev);
        else
          extendToLoc(static_cast<whichEnd>(e), *nv);
        restart = true;
      }
    }
    if (restart) continue;
    // Walls never cross: a tee point shared with another wall's middle becomes this wall's end.
    for (int i = 2; i < numVerts() && !restart; ++i) {
      vertex* t = vert(i);
      XwallScan s(this, t);
      int pos = 0;
      while (s.next(pos)) {
        if (pos >= 2) {
          const whichEnd e = distAlong(startEnd, *t) >= vGetlength() / 2 ? endEnd : startEnd;
          extendToLoc(e, *t);
          restart = true;
          break;
        }
      }
    }
    if (restart) continue;
    return 0;
  }
  return 0;
}

wall* plan::wallBreak(HWND hw, location& p, wall* w) {
  masterPlan* saved = cPlan;
  cPlan = this;
  const unsigned shown = wAp ? wAp->displayed : 0xFFFFu;
  if (!w) {
    double best = snapDist;
    alistScan s(wallArray);
    while (lobject* o = s.next()) {
      if (o->which() != cc::wall) continue;
      wall* c = static_cast<wall*>(o);
      if ((c->wallFlags & wfInvisible) && !(shown & 0x400)) continue;
      if ((c->wallFlags & wfBeam) && !(shown & 0x800)) continue;
      const double d = std::fabs(c->DistToLoc(p));
      if (d < best && c->CloseToLoc(p) == 2) {
        best = d;
        w = c;
      }
    }
    if (!w) {
      cPlan = saved;
      return nullptr;
    }
  }
  w->invalidateRoom();
  w->regen = 1;
  double t = w->distAlong(startEnd, p);
  vertex* d = nullptr;
  double bestT = 2 * snapDist;
  for (int i = 2; i < w->numVerts(); ++i) {
    const double a = w->distAlong(startEnd, *w->vert(i));
    if (std::fabs(a - t) < bestT) {
      bestT = std::fabs(a - t);
      d = w->vert(i);
    }
  }
  if (d) {
    t = w->distAlong(startEnd, *d);
  } else {
    d = static_cast<vertex*>(cHeapNew(new vertex(w->locAlong(t, startEnd)), 44));
    w->vertAdd(d);
  }
  vertex* oldEnd = w->vert(1);
  const pvector rest(w->locAlong(t, startEnd), w->getLoc(endEnd), w->getAngle());
  wall* nw = static_cast<wall*>(cHeapNew(new wall(rest, d, oldEnd, w->thick / 16.0), 44));
  nw->thick = w->thick;
  nw->refOffset = w->refOffset;
  nw->setAngle(w->getAngle());
  nw->wallFlags = w->wallFlags;
  nw->railStyle = w->railStyle;  // the pieces keep the wall's own railing
  // The old wall now ends at d.
  oldEnd->wallsHere.pRem(w);
  w->vertList.pRem(oldEnd);
  w->vertList.pRem(d);
  w->vertList.pAddAt(1, d);
  wallIndex::noteMoved(w);
  w->setlength(t);
  for (int i = 2; i < w->numVerts();) {
    vertex* tv = w->vert(i);
    if (w->distAlong(startEnd, *tv) > t) {
      w->vertList.pRem(tv);
      tv->wallsHere.pRem(w);
      nw->vertAdd(tv);
    } else {
      ++i;
    }
  }
  std::vector<opening*> moving;
  {
    plistScan s(w->openList);
    while (lobject* o = s.next()) {
      opening* op = static_cast<opening*>(o);
      if (op->pos >= t) {
        s.remove();
        moving.push_back(op);
      }
    }
  }
  for (opening* op : moving) {
    op->pos -= t;
    nw->openAdd(op);
  }
  // Electrical items near the cut go with the piece they stand on rather than being lost.
  {
    plistScan s(w->servList);
    while (lobject* o = s.next()) {
      service* sv = static_cast<service*>(o);
      if (sv->along >= t) {
        s.remove();
        sv->wall = nullptr;
        sv->along = static_cast<float>(sv->along - t);
        sv->servAdd(nw);
      }
    }
  }
  w->moveOpening(1, w->getLoc(endEnd));
  nw->moveOpening(0, nw->getLoc(startEnd));
  nw->cabTransFrom(w);
  nw->dimenTransFrom(w);
  w->regen = 1;
  nw->regen = 1;
  // The joint shows at once, across the wall from the face on side 1 to the face on side 0.
  if (hw) {
    const vector r = w->unitVectRight();
    const double h1 = w->halfthick(1), h0 = w->halfthick(0);
    const location a(d->x + r.vGetx() * h1, d->y + r.vGety() * h1);
    const location b(d->x - r.vGetx() * h0, d->y - r.vGety() * h0);
    if (HDC dc = GetDC(hw)) {
      drawLine(dc, a, b);
      ReleaseDC(hw, dc);
    }
  }
  cPlan = saved;
  return nw;
}
