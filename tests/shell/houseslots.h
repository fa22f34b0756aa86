#pragma once
// Ten window slots of the test's own made current, with the houses a test opens in them deleted
// and the shell's slot and house globals put back at its end.
#include <vector>

#include "shell/master.h"
#include "shell/windarray.h"

struct houseSlots {
  windArray slots[kWindowSlots];
  windArray* savedA = wA;
  windArray* savedAp = wAp;
  Master* savedM = cM;
  std::vector<Master*> houses;

  houseSlots() {
    wA = slots;
    wAp = &slots[0];
  }
  ~houseSlots() {
    for (Master* m : houses) delete m;
    wA = savedA;
    wAp = savedAp;
    cM = savedM;
  }
};
