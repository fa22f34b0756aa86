#include "cabinets/cabinet.h"
#include "geometry/classcode.h"

void cabinet::reflect(pvector& axis) {
  pvector::reflect(axis);
  depthV.reflect(axis);
  // A straight wall's two sides changed places under it (its cabinet lists were exchanged with
  // them); a curved wall turns end for end as well and keeps its sides.
  for (int s = 0; s < 4; ++s) {
    const lobject* o = connect[s];
    if (o && o->which() == cc::wall && connectSide[s] <= rightSide)
      connectSide[s] = otherSide(connectSide[s]);
  }
}
