#include "view3d/buildhooks.h"

#include "CADN/fixtheader.h"
#include "cabinets/fireplacec.h"
#include "cabinets/stairs.h"
#include "geometry/classcode.h"
#include "plan/plan.h"
#include "items/fireplace.h"
#include "view3d/cab3d.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/railing3d.h"
#include "view3d/symlib3d.h"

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

int (*libSymbol3D)(cabinet* c) = dxfReadLib;

void makeCabinet3D(cabinet* c, plan3D* model, int flags) {
  if (!c) return;
  buildPlan3D = model;
  const int number = model && model->ownerPlan ? model->ownerPlan->cabList.position(c) : -1;
  buildingFor who(number >= 0 ? model : nullptr, madeBy::cabinet, number);
  const int code = c->which();
  if (code == cc::firePlaceC) {
    if (flags == 0 || (flags & 0x08)) firePlace3D(nullptr, static_cast<firePlaceC*>(c));
    return;
  }
  if (code != cc::cabinet) return;
  if (const fixtHeader* f = c->fixture) {
    const bool furniture = f->isFurniture();
    if ((flags == 0 || (flags & (furniture ? 0x20 : 0x10))) && libSymbol3D) libSymbol3D(c);
    // Only a counter-top item or a built-in appliance stands in a cabinet box.
    if (!(f->flags & fixtHeader::cabinetFlags)) return;
  }
  if (flags != 0 && !(flags & 0x08)) return;
  makeCabBox3D(c, model);
}
