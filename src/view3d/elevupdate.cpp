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
  } else if (c == cc::stairSection) {
    for (int16 no : static_cast<stairSection*>(item)->sideWall)
      if (built(*this, no)) touched = true;
  }
  if (touched) modelState = 0;
}
