#include "items/pier.h"

#include "geometry/classcode.h"
#include "plan/subwall.h"

pierO::pierO(double pos, double diameter, whichSide side, subWall* owner) : opening(pos, diameter, side) {
  if (owner) owner->openAdd(this);
}

int16 pierO::which() const { return cc::pierO; }
