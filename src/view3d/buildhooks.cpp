#include "view3d/buildhooks.h"

#include "cabinets/fireplacec.h"
#include "cabinets/stairs.h"
#include "geometry/classcode.h"
#include "items/fireplace.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/railing3d.h"

// Doors and windows are built by their own builders (doorwin3d); what is handed on here either
// adapts a builder to the wall builder's call or is not built yet.

int makeRail(wall* w, plan3D*) {
  int solidHeight = 0;
  makeRail(w, solidHeight);
  // A railing without a panel has its parts built and no wall faces.
  return solidHeight;
}

void firePlace3D(opening* o, surface*) {
  if (o && o->which() == cc::firePlaceO) firePlace3D(static_cast<firePlaceO*>(o), nullptr);
}

void makeStair3D(stairCase* s, plan3D* model) {
  if (s) s->makeStair3D(model, nullptr);
}

void makeCabinet3D(cabinet* c, plan3D* model, int) {
  // A staircase built before leaves no model to build into.
  buildPlan3D = model;
  // Cabinets and library items are not built in 3D yet; a free-standing fireplace is.
  if (c && c->which() == cc::firePlaceC) firePlace3D(nullptr, static_cast<firePlaceC*>(c));
}
