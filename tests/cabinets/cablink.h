#pragma once
// Fits side sa of cabinet a against side sb of b (a cabinet, or a wall's face), both ways.
#include "cabinets/cabinet.h"
#include "plan/wall.h"

inline void linkCabs(cabinet* a, int sa, lobject* b, int sb) {
  a->connect[sa] = b;
  a->connectSide[sa] = static_cast<whichSide>(sb);
  if (b->which() == cc::cabinet) {
    static_cast<cabinet*>(b)->connect[sb] = a;
    static_cast<cabinet*>(b)->connectSide[sb] = static_cast<whichSide>(sa);
  } else {
    static_cast<wall*>(b)->addCab(a, sb);
  }
}
