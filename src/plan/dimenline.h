#pragma once
// Dimension lines of the plan.
#include "geometry/pvector.h"

class wall;

class dimenLine : public pvector {
 public:
  ~dimenLine() override;
  int16 which() const override;
  // Removes the marks that refer to a wall being deleted, in every line of the current plan.
  static void delDimen(wall* w);
};
