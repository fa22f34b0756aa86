// The template plan of the program directory as a program of its own: mkprofile OUTPUT writes
// the plan File > New begins with, an empty plan with the defaults of a new plan and Undo on.
#include <cstdio>

#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/planfile.h"
#include "shell/plancmds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkprofile OUTPUT\n");
    return 2;
  }
  plan* p = nullptr;
  Master* house = nullptr;
  genTrans* view = nullptr;
  emptyPlan(p, house, view);
  p->planFlags |= 0x0002;  // "Undo enable" of Plan Setup
  // Written through the view a new plan has, so that the template opens as a new plan would;
  // the file keeps no name of its own (a new plan is untitled), so it is the same wherever it is built.
  cPlan = p;
  conv = view;
  const int r = savePlanFile(*p, argv[1], kQuietSave, false);
  if (r != 0) std::fprintf(stderr, "mkprofile: cannot write %s\n", argv[1]);
  conv = nullptr;
  cHeapDelete(house);
  cHeapDelete(view);
  cPlan = nullptr;
  return r == 0 ? 0 : 1;
}
