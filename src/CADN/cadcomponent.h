#pragma once
// The first base of every drafting figure: a positioned vector that knows its slot in the list
// that holds it.
#include "geometry/pvector.h"
#include "platform/wintypes.h"

class cadComponent : public pvector {
 public:
  cadComponent() = default;
  explicit cadComponent(const pvector& v) : pvector(v) {}

  int16 listIndex = -1;  // slot in the figure list that holds it, -1 when in none
};
