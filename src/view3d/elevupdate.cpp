// A wall elevation keeps a model of its own, built for one room: an edit of an item that model
// holds marks it for building again, which its next load does.
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/classcode.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "view3d/plan3d.h"

namespace {

bool built(const plan3D& m, int wallNo) {
  return m.wallMarks && wallNo >= 0 && wallNo < m.wallMarkCount && m.wallMarks[wallNo] != 0;
}

// A flight by its side walls, a landing by the walls its edges were snapped to.
bool partAtBuiltWall(const plan3D& m, const box2* b) {
  if (!b) return false;
  if (b->which() == cc::stairSection) {
    for (int16 no : b->sideWall)
      if (built(m, no)) return true;
  } else if (b->which() == cc::landing) {
    const auto* l = static_cast<const landing*>(b);
    for (int k = 0; k < l->numEdges(); ++k)
      if (const pvEdge* e = l->edge(k); e && built(m, e->wallNo)) return true;
  }
  return false;
}

}  // namespace

void plan3D::updateTempPlan3D(lobject* item) {
  if (modelState == 0 || !item) return;
  int c = item->which();
  if (c >= cc::door && c <= cc::pierO) {
    // An opening stands for its wall (a bay's own segments for the bay's wall).
    lobject* o = item;
    while (o && o->which() >= cc::door && o->which() <= cc::pierO) {
      subWall* w = static_cast<opening*>(o)->owner;
      o = w ? (w->which() == cc::wall ? static_cast<lobject*>(w) : w->owner) : nullptr;
    }
    if (!o) return;
    item = o;
    c = item->which();
  }
  bool touched = false;
  if (c == cc::wall) {
    touched = built(*this, static_cast<wall*>(item)->wallNo);
  } else if (c == cc::cabinet || c == cc::firePlaceC) {
    auto* cab = static_cast<cabinet*>(item);
    for (lobject* to : cab->connect)
      if (to && to->which() == cc::wall && built(*this, static_cast<wall*>(to)->wallNo)) touched = true;
    if (!touched && cabMarks && ownerPlan) {
      auto& l = ownerPlan->cabList;
      for (int i = 0; i <= l.lastSlot() && i < cabMarkCount; ++i)
        if (l.at(i) == item && cabMarks[i]) touched = true;
    }
  } else if (c == cc::stairSection || c == cc::landing || c == cc::stairCase) {
    // The elevation builds a staircase whole when any of its parts stands against a face it
    // holds, so an edit of any part of it counts.
    stairCase* s = c == cc::stairCase ? static_cast<stairCase*>(item) : stairOf(static_cast<box2*>(item));
    if (!s) touched = partAtBuiltWall(*this, static_cast<box2*>(item));
    for (int i = 0; s && i <= s->last() && !touched; ++i) touched = partAtBuiltWall(*this, s->part(i));
  }
  if (touched) modelState = 0;
}
