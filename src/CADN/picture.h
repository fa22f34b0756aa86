#pragma once
// The CAD drawing of a plan: its drafting figures.
#include "geometry/lobject.h"

class picture : public lobject {
 public:
  ~picture() override;
  int16 which() const override;
};
