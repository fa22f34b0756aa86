// Wall elevations keep one-room models of their own; an edit of an item they show marks them to
// be built again at their next paint.
#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "view3d/plan3d.h"

namespace {

bool isOpeningCode(int c) { return c >= cc::door && c <= cc::pierO; }

// The wall an opening stands in: its own, or the one its bay or bow window stands in.
lobject* wallOfOpening(lobject* o) {
  subWall* seg = static_cast<opening*>(o)->owner;
  for (int guard = 0; seg && guard < 3; ++guard) {
    if (seg->which() == cc::wall) return seg;
    lobject* holder = seg->owner;
    if (!holder || !isOpeningCode(holder->which())) return nullptr;
    seg = static_cast<opening*>(holder)->owner;
  }
  return nullptr;
}

}  // namespace

void plan3D::updateTempPlan3D(lobject* item) {
  if (!item || modelState == 0) return;
  auto builtWall = [&](const lobject* o) {
    if (!o || o->which() != cc::wall) return false;
    const int no = static_cast<const wall*>(o)->wallNo;
    return wallMarks && no >= 0 && no < wallMarkCount && wallMarks[no] != 0;
  };
  int c = item->which();
  if (isOpeningCode(c)) {
    item = wallOfOpening(item);
    if (!item) return;
    c = item->which();
  }
  bool touches = builtWall(item);
  if (!touches && (c == cc::cabinet || c == cc::firePlaceC) && ownerPlan) {
    const auto* cab = static_cast<const cabinet*>(item);
    for (const lobject* n : cab->connect) touches = touches || builtWall(n);
    for (int i = 0; !touches && cabMarks && i < cabMarkCount && i <= ownerPlan->cabList.lastSlot(); ++i)
      touches = cabMarks[i] && ownerPlan->cabList.at(i) == item;
  }
  if (touches) modelState = 0;
}
