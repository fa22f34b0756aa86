#pragma once
// Doors: an opening with a kind (standard, two leaves, sliding, pocket, bifold, garage) and a swing side.
#include "items/opening.h"

class door : public opening {
 public:
  enum : int16 { standard = 0, twoLeaves = 2, sliding = 3, pocket = 4, bifold = 5, garage = 6 };
  int16 swingSide = 0;
  int16 doorKind = standard;

  door(double pos, double width, whichSide side, subWall* owner, int command);
  int16 which() const override;
};
