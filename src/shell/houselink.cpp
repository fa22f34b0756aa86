// What the subsystems below the shell may ask about a house.
#include "plan/plan.h"
#include "shell/master.h"
#include "shell/shelllink.h"

masterPlan* houseFloorPlan(const Master* house, int floor) {
  if (!house || floor < 0 || floor >= Master::floors) return nullptr;
  return house->floorState[floor] <= Master::loaded ? house->floorPlan[floor] : nullptr;
}
