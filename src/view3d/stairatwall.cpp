// Which staircases stand against one face of a wall: the ones whose flight sides or landing
// edges were snapped to that wall, on that side of it.
#include "cabinets/stairs.h"
#include "geometry/classcode.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "view3d/wall3d.h"

namespace {

// 1 when the first part of s that was snapped to w lies on side `side` of it, 0 when it lies on
// the other side (or on the wall's line), -1 when no part of s was snapped to w.
int standsAt(const stairCase& s, const wall& w, whichSide side) {
  for (int i = 0; i <= s.last(); ++i) {
    box2* b = s.part(i);
    if (!b) continue;
    if (b->which() == cc::stairSection) {
      for (int k = 0; k < 4; ++k)
        if (b->sideWall[k] == w.wallNo) return b->getSide(k).sideOf(w) == side ? 1 : 0;
    } else if (b->which() == cc::landing) {
      const auto* l = static_cast<const landing*>(b);
      for (int k = 0; k < l->numEdges(); ++k) {
        const pvEdge* e = l->edge(k);
        if (e && e->wallNo == w.wallNo) return e->sideOf(w) == side ? 1 : 0;
      }
    }
  }
  return -1;
}

}  // namespace

int stairCasesAtWall(wall* w, whichSide side, plan* p, stairCase** found, int have, int max) {
  if (!w || !p || !found || w->wallNo < 0 || (side != leftSide && side != rightSide)) return have;
  for (pnode* n = p->stairList.get(); n && have < max; n = n->next) {
    auto* s = static_cast<stairCase*>(n->item);
    if (!s || standsAt(*s, *w, side) != 1) continue;
    bool known = false;
    for (int i = 0; i < have && !known; ++i) known = found[i] == s;
    if (!known) found[have++] = s;
  }
  return have;
}

stairCase* stairCaseAtWall(wall* w, whichSide side, plan* p) {
  stairCase* s = nullptr;
  return stairCasesAtWall(w, side, p, &s, 0, 1) ? s : nullptr;
}
