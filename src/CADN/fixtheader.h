#pragma once
// A library item as placed in a plan: its kind and flags as far as plan code reads them.
#include "geometry/lobject.h"

class fixtHeader : public lobject {
 public:
  static constexpr BYTE furnitureType = 100;   // type codes from here on are furniture
  static constexpr uint16 cabinetFlags = 0xC00; // either bit makes the item count as a cabinet

  BYTE type = 0;
  uint16 flags = 0;

  fixtHeader() = default;
};
