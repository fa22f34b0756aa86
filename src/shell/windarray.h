#pragma once
// A window slot: the window, its view transform, what it shows and how.
#include "platform/wintypes.h"

class genTrans;
class masterPlan;
class Master;

class windArray {
 public:
  HWND hwnd = nullptr;
  genTrans* trans = nullptr;
  masterPlan* thePlan = nullptr;
  Master* house = nullptr;
  unsigned displayFlags = 0;  // 0x400 invisible walls, 0x800 beams, 0x4000 hatching, ...
  unsigned options = 0;       // 0x8000 colour off, ...
  BYTE colorTable[16] = {};
  BYTE kind = 1;              // 1 plan window, 3 3D window, 4 materials window
  int16 workFloor = 0;        // the house's floor the window works on
  int16 refFloor = -1;        // the floor shown for reference, -1 none
  BYTE refShown = 0;
  BYTE saveDue = 0;           // the auto-save timer has run out since the last auto-save
  int16 saveCount = -1;       // -1 auto-save off; else the change count at the last auto-save
  int32 saveTime = 0;         // milliseconds, when auto-save last looked
  int16 pendingFlag = 0;      // 1 while pendingRect holds an area to repaint later
  RECT pendingRect;
};
