#pragma once
// Opening the 3D windows of a plan: a wall elevation of a room, the plan overview and a camera
// view. Each makes a scene and its view transform, opens a 3D window on them in the first free
// window slot, sets up the view, the light and the model, and shows the window.
#include "geometry/location.h"
#include "geometry/pvector.h"

class devTrans3;
class plan;
class room;
class viewScene;

// Checks that the plan can have one more 3D view of the kind (0 overview, 1 elevation, 2 camera)
// and makes the scene and a view transform sized as the current plan window's view; null (after
// the user's message, with nothing made) when it cannot.
viewScene* elevPrep(plan* p, room* r, int kind, devTrans3*& transform);

// How the scenes get their model; the model builders install these. Until then a scene shows
// whatever its model already holds.
namespace sceneBuild {
// Builds the private model of an elevation of the room (by index) seen from the point, and gives
// the wall line it faces; false when there is none.
extern bool (*mainView)(viewScene& scene, const location& point, int roomIndex, pvector& faced);
// Builds the plan's shared model when it is not built yet.
extern void (*mainViewAll)(plan& p, int mode);
}  // namespace sceneBuild
