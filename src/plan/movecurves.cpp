// The curved walls that meet a wall being moved: they stand aside while the walls around it are
// rebuilt, then their ends follow the moved wall and join it again.
#include <cmath>
#include <vector>

#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "plan/curvewall.h"
#include "plan/editwall.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wallindex.h"
#include "shell/shelllink.h"

namespace {

curveWall* curveAt(wall* const* attached, int k) {
  wall* w = attached[k];
  return w && w->which() == cc::curveWall ? static_cast<curveWall*>(w) : nullptr;
}

}  // namespace

void editWall::removeCurve() {
  plan* p = currentPlan();
  if (!p) return;
  for (int k = endWallCount; k < attachedCount; ++k) {
    curveWall* c = curveAt(attached, k);
    if (!c || p->wallList.position(c) < 0) continue;
    // Where it stood is drawn again without it.
    RECT r;
    c->setRect(r);
    invalAllRect(&r, TRUE);
    p->wallList.pRem(c);
    p->wallGrid().forget(c);
    p->wallArray.pRemTemp(c->wallNo);
    for (int e = 0; e < 2 && e < c->numVerts(); ++e) {
      vertex* v = c->vert(e);
      if (v->wallsHere.numNodes() <= 1) continue;
      // A tee point that served only this curve goes with it: its place is kept first.
      const location at(v->x, v->y);
      c->vertRem(v);
      vertex* own = cHeapNew(new vertex(at), 73);
      c->vertList.pAddAt(e, own);
      own->wallsHere.pAddStart(c);
    }
  }
}

void editWall::restoreCurves() {
  plan* p = currentPlan();
  if (!p) return;
  for (int k = endWallCount; k < attachedCount; ++k) {
    curveWall* c = curveAt(attached, k);
    if (!c || p->wallList.position(c) >= 0) continue;
    p->wallList.pAddStart(c);
    p->wallArray.pAddAt(c, c->wallNo);
  }
}

bool editWall::curveSnap(curveWall* c, int k, wall* moved) {
  const int end = attachedPos[k];
  if (end < 0 || end > 1) return false;
  location e = c->arc.endLine[end].getLoc(startEnd);
  bool placed = false;
  if (k < teeStart && k - endWallCount < 10) {
    // At an end of the wall the curve's end goes where the moved wall now ends, when the moved
    // wall ended on the guide of that end.
    const int at = curveEnd[k - endWallCount];
    const int s = selWall->DistToLoc(newEnd[0]) > 0 ? 1 : 0;
    const pvector* G = guide[at][s];
    // The rebuild may have taken a guide wall away.
    bool standing = G == &madeGuide[0] || G == &madeGuide[1];
    for (pnode* n = currentPlan() ? currentPlan()->wallList.get() : nullptr; n && G && !standing; n = n->next)
      standing = static_cast<const void*>(n->item) == static_cast<const void*>(G);
    if (G && standing) {
      int par = 0;
      const location X = moved->cross(*G, par);
      const location M = moved->getLoc(static_cast<whichEnd>(at));
      if (!par && X.RoughDist(M) < 1.0) e = M, placed = true;
    }
  }
  if (!placed) e += move;
  c->arc.endLine[end].setlocation(e);
  c->vert(end)->setlocation(e);
  c->endOffset[end] = 0;
  if (c->setup() == 1 && c->snapEnd(static_cast<whichEnd>(end)) == 1) {
    RECT r;
    c->setRect(r);
    invalAllRect(&r, TRUE);
    return true;
  }
  cHeapDelete(c);
  return false;
}

void editWall::extendCurve(wall* moved) {
  plan* p = currentPlan();
  if (!p || !moved) return;
  std::vector<char> handled(static_cast<std::size_t>(attachedCount), 0);
  auto forget = [&](curveWall* c) {
    for (int m = 0; m < attachedCount; ++m)
      if (attached[m] == c) attached[m] = nullptr;
  };
  for (int k = endWallCount; k < attachedCount; ++k) {
    curveWall* c = curveAt(attached, k);
    if (!c || handled[static_cast<std::size_t>(k)] || p->wallList.position(c) >= 0) continue;
    p->wallList.pAddStart(c);
    p->wallArray.pAddAt(c, c->wallNo);
    if (!curveSnap(c, k, moved)) {
      forget(c);
      continue;
    }
    int again = -1;
    for (int m = k + 1; m < attachedCount && again < 0; ++m)
      if (attached[m] == c) again = m;
    bool ok;
    if (again >= 0) {
      handled[static_cast<std::size_t>(again)] = 1;
      ok = curveSnap(c, again, moved);
    } else {
      // Its other end lost its walls when it stood aside: it finds them again.
      ok = c->snapEnd(static_cast<whichEnd>(1 - attachedPos[k])) == 1;
      if (!ok) cHeapDelete(c);
    }
    if (!ok) forget(c);
  }
}
