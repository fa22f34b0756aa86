#pragma once
// The eye point of a camera view window: a plan item at the eye, looking along its vector. The
// model keeps the camera of each camera scene slot. Only what the scenes need of it so far.
#include "geometry/pvector.h"

class plan;

class camera : public pvector {
 public:
  int16 windowSlot = -1;  // the window slot of the camera's view window
  int16 drawn = 0;        // 1 while its symbol is drawn in the plan windows
  int16 changed = 0;      // moved, turned or retuned since its view was last regenerated
  plan* ownerPlan = nullptr;
  int16 params[5] = {32766, 32766, 32766, 32766, 32766};  // 32766: the default applies
  int16 removeOpenWalls = 0;

  camera() = default;
  camera(const pvector& line, int slot) : pvector(line), windowSlot(static_cast<int16>(slot)), drawn(1) {}
  int16 which() const override { return cc::camera; }
};
