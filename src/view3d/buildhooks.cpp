#include "view3d/buildhooks.h"

// Nothing of these items is built yet; a railing counts as open (no panel), so a railing wall
// shows nothing in 3D until its builder is linked in.
int makeRail(wall*, plan3D*) { return 0; }
void makeGenWindow(opening*) {}
void makeDoor(opening*) {}
void createBaySurf(opening*) {}
void createBowSurf(opening*) {}
void firePlace3D(opening*, surface*) {}
void makeMoulding(roomentry*) {}
void makeStair3D(stairCase*, plan3D*) {}
void makeCabinet3D(cabinet*, plan3D*, int) {}
