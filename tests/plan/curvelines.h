#pragma once
// The end line of a curved-wall stroke from (x, y) along (dx, dy), with the direction code the
// wall tool gives it.
#include "geometry/anglex.h"
#include "geometry/pvector.h"

inline pvector endLine(double x, double y, double dx, double dy) {
  vector d(dx, dy, 0);
  return pvector(location(x, y), location(x + dx, y + dy), angleX::closeAngle(&d, 0.0001));
}
