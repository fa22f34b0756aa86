// Building a staircase in 3D: its flights tread by tread, its landings and the railings around
// them. Given a materials list instead of a model, the same walk counts the staircase's treads,
// risers, stringers, landing framing and railing parts and makes no surface.
#include <cstdio>

#include "cabinets/stairs.h"
#include "geometry/heapcheck.h"
#include "output/materiallist.h"
#include "view3d/plan3d.h"
#include "view3d/railing3d.h"
#include "view3d/stair3d.h"

namespace {

// Key of the stringer line of a flight in the materials list.
constexpr int kStringerKey = 26;

}  // namespace

void stairSection::makeSection3D(plan3D* model, railSpecify* rail, materialList* list) {
  stairCase* s = stair;
  if (!s) return;
  const int exterior = useExteriorColours(*s) ? 1 : 0;
  // The railing carries two balusters a tread in the 2-inch size, one in the 4-inch.
  const int perTread = s->railSize / 32.0 < 1.25 ? 2 : 1;
  for (int k = 0; k < treads; ++k) {
    stepObj* st = step(k);
    if (!st || !step(k + 1)) continue;
    if (!list) {
      st->makeStep3D(model);
      continue;
    }
    list->stepLoad(st, exterior);
    if (hasRailing(*s) && rail) {
      const int open = (st->wallAt[0] < 0 ? 1 : 0) + (st->wallAt[1] < 0 ? 1 : 0);
      list->railPartLoad(rail, open * treadWidth * 1.35, open * perTread, 1);
    }
  }
  if (!list) return;
  char size[16];
  std::snprintf(size, sizeof size, "%d tread", static_cast<int>(treads));
  matAdd(list, exterior ? catDecks : catIntTrim, size, kStringerKey, 0, "stair stringer", nullptr,
         exterior ? 3 : 2);
}

void stairCase::makeStair3D(plan3D* model, materialList* list) {
  // One use at a time: a model to build into, or a list to count into.
  if (list) model = nullptr;
  buildingFor who(model, madeBy::stairCase, stairNo);
  buildPlan3D = model;
  railSpecify rail;
  railSetup(1 | (useExteriorColours(*this) ? 0x40 : 0), railSize / 32.0, rail);
  for (int k = 0; k < 2; ++k) {
    int n = 0;
    wholeSide[k] = getStairEdges(static_cast<whichSide>(k), n);
    wholeCount[k] = static_cast<int16>(wholeSide[k] ? n : 0);
  }
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    if (!b) continue;
    if (b->which() == cc::stairSection)
      static_cast<stairSection*>(b)->makeSection3D(model, &rail, list);
    else if (b->which() == cc::landing)
      static_cast<landing*>(b)->makeLanding3D(model, list);
  }
  if (hasRailing(*this)) {
    landRail3D(model, leftSide, rail, list);
    landRail3D(model, rightSide, rail, list);
  }
  for (stairEdge*& w : wholeSide) {
    cHeapDeleteArray(w);
    w = nullptr;
  }
  buildPlan3D = nullptr;
}
