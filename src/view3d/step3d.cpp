// The treads of a flight in 3D: the slab with its nosing, the riser or the open-riser
// carriages under it, the stringer sides and soffit where the flight is open, the cap that
// closes a stringer at the top, and the support walls under an open side.
#include "view3d/stair3d.h"

void stepObj::makeStep3D(plan3D*) {}

void stepObj::makeRiser(plan3D*, int, location[2], location[2]) {}

void stepObj::makeUnderWall(plan3D*, whichEnd, location3[2], int, int) {}
