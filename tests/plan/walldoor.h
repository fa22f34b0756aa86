#pragma once
// A door of exactly the given width set into a wall, for tests of what the plan does with doors
// (rooms, foundations, the plan check), not of how the door tool sizes them.
#include "items/door.h"
#include "plan/subwall.h"

inline door* wallDoor(double pos, double width, whichSide side, subWall* owner, int mode) {
  door* d = new door(pos, width, side, owner, mode);
  d->width = width;
  owner->openAdd(d);
  return d;
}
