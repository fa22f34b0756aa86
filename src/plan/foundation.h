#pragma once
// The foundation settings of floor 0.
#include "geometry/lobject.h"

class foundation : public lobject {
 public:
  int16 type = 0;  // 0 footings
  ~foundation() override;
  int16 which() const override;
};
