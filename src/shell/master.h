#pragma once
// One house: the floor plans 0 (the foundation) to 4 that belong together, which of them are
// loaded, and the house's file name. The house owns its loaded plans.
#include <string>

#include "platform/wintypes.h"

class plan;

class Master {
 public:
  static constexpr int floors = 5;
  static constexpr BYTE loaded = 3, onDisk = 4, noFile = 5;

  int16 floor = -1;                        // the current floor, 0 to 4 (-1 while being built)
  BYTE floorState[floors] = {5, 5, 5, 5, 5};
  plan* floorPlan[floors] = {};
  std::string fileName;                    // the full path of one floor's file
  uint16 refDisplayed = 0;
  BYTE refColor[16] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  int16 savedDisplayed = 0;
  int16 savedOptions = 0;
  BYTE savedColor[16] = {};

  explicit Master(plan* p);
  ~Master();
  Master(const Master&) = delete;
  Master& operator=(const Master&) = delete;

  void setup(plan* p);
  // 6 yes (saved), 7 no or nothing to save, 2 cancel or a failed save.
  int16 checkSave(int fl);
  // 0 when all went well, -1 on a failure, or the negative result of Save As.
  int16 savePlan(int fl, int force);
  // 1 when the floors were unloaded, 0 when the user cancelled or a floor could not be saved.
  int16 unloadPlan(int fl);
  void badPlan(int fl);
  // The floor whose plan p is, -1 when p is none of the house's.
  int floorOf(const plan* p) const;

  // The reference floor of the current window.
  void displayToggle();
  int16 workSwap();
  void refDisplay(HDC hdc, RECT& r);
  void checkToggle();
};

// Writes one floor's plan to its file after a backup of the old one; 15531 when it cannot be
// written at all. 0 on success.
int saveFloorFile(plan& p);
