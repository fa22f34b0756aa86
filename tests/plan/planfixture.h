#pragma once
// A current plan to draw walls in, stroke by stroke as the wall tool draws them.
#include "geometry/anglex.h"
#include "geometry/pvector.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "planinvariants.h"
#include "platform/msgbox.h"
#include "shell/globals.h"

struct planFixture {
  plat::ScriptedMessageBoxes boxes;  // every message shown is recorded, none waits for a person
  plan p{200, 60, 20, 20};
  masterPlan* saved = nullptr;

  planFixture() {
    saved = cPlan;
    cPlan = &p;
    p.setMin();
  }
  ~planFixture() {
    p.clear();
    cPlan = saved;
  }
  planFixture(const planFixture&) = delete;
  planFixture& operator=(const planFixture&) = delete;

  // One stroke of the wall tool: thickness in inches, direction code of the drawn line.
  wall* stroke(double x1, double y1, double x2, double y2, double thick = 6.0, int flags = 0) {
    const location a(x1, y1), b(x2, y2);
    vector d(a, b, 0);
    const int code = angleX::closeAngle(&d, 0.0001);
    return FormNewWall(nullptr, a, b, code, thick / 2, p.snapDist, flags, nullptr);
  }
  int wallCount() { return p.wallList.numNodes(); }
  std::string faults(bool outlines = true) { return planCheck::check(p, outlines); }
  // Whether a message naming this number was shown.
  bool shown(int number) {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
};
