// A landing in 3D: a slab as thick as a tread, overhanging its open edges by the nosing, a
// skirt one riser deep under it, and support walls down to the staircase's base under the
// edges that are exposed.
#include "view3d/stair3d.h"

void landing::makeLanding3D(plan3D*, materialList*) {}

int landing::isParallel(whichEnd, int, whichSide& side) const {
  side = onLine;
  return 0;
}
