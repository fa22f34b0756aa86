#pragma once
// The CAD drawing of a plan: its drafting figures.
#include "geometry/lobject.h"

class picture : public lobject {
 public:
  // The two grid steps in sixteenths of an inch: plan windows snap to the first, the print
  // layout to the second. 0 or less means no grid.
  static int16 mGrid[2];
  static int16 gI;  // the active entry

  ~picture() override;
  int16 which() const override;
};
