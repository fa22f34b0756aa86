#pragma once
// The 3D model of a plan: its surfaces, kept in step with every change of the plan.
#include "geometry/lobject.h"

class plan3D : public lobject {
 public:
  plan3D() = default;
  ~plan3D() override;
  int16 state = 0;  // 1 for a one-room view
  void setup() {}
  void clear3D(int flags) { (void)flags; }
};
