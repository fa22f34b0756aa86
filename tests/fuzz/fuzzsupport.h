#pragma once
// What the fuzz targets of the further readers share: the bytes written as the file under test,
// the application a target runs in, and a plan with a 3D model to build into.
#include <cstring>

#include "fuzzbytes.h"
#include "geometry/graphics.h"
#include "plan/plan.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "view3d/plan3d.h"

// The application of a fuzz target, made on its first input: every message is recorded and
// forgotten after each input, none waits for a person.
inline void fuzzApp() {
  static plat::ScriptedMessageBoxes* boxes = new plat::ScriptedMessageBoxes();
  static graphics* app = [] {
    graphics* g = new graphics();
    std::strcpy(g->title, "Vandotes");
    cG = g;
    return g;
  }();
  (void)app;
  boxes->clear();
}

// A current plan with an empty 3D model being built, for as long as it lives; the plan before
// is current again afterwards.
struct fuzzModel {
  static plan* owner() {
    static plan* p = [] {
      auto* q = new plan(200, 60, 20, 20);
      q->setMin();
      return q;
    }();
    return p;
  }
  masterPlan* keep = cPlan;
  plan3D model{owner(), 1};
  fuzzModel() {
    cPlan = owner();
    buildPlan3D = &model;
  }
  ~fuzzModel() {
    buildPlan3D = nullptr;
    cPlan = keep;
  }
  fuzzModel(const fuzzModel&) = delete;
  fuzzModel& operator=(const fuzzModel&) = delete;
};
