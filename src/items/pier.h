#pragma once
// A pier or pad under a foundation wall or a beam: an opening whose width is its diameter.
#include "items/opening.h"

class pierO : public opening {
 public:
  BYTE pierKind = 0;  // 1 a pier placed under a foundation wall

  pierO(double pos, double diameter, whichSide side, subWall* owner);
  int16 which() const override;
};
