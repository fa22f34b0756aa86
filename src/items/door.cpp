#include "items/door.h"

#include "plan/subwall.h"

door::door(double pos, double width, whichSide side, subWall* owner, int command) : opening(pos, width, side) {
  (void)command;
  if (owner) owner->openAdd(this);
}

int16 door::which() const { return cc::door; }
