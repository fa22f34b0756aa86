#pragma once
// The builders that the wall and whole-plan builds hand work to and that live elsewhere: bodies
// of doors and windows, fireplaces, railings, staircases and cabinets. Each is called with the
// build globals set for its item; one whose builder is not there yet adds nothing to the model.
class cabinet;
class opening;
class plan3D;
class stairCase;
class wall;
struct roomentry;
struct surface;

// Posts, rails and rim of a railing wall; the panel height of a solid railing (1/16 in) or 0.
int makeRail(wall* w, plan3D* model);
// The sash and glass of a window, the leaf of a door.
void makeGenWindow(opening* o);
void makeDoor(opening* o);
// A fireplace in a wall (wallSurface the face it stands in, or null).
void firePlace3D(opening* o, surface* wallSurface);
// A staircase and a cabinet whole; flags choose the kinds of cabinet as the whole-plan build does.
void makeStair3D(stairCase* s, plan3D* model);
// flags 0 builds everything; otherwise 0x08 boxes and free-standing fireplaces, 0x10 the symbols of
// library items below furniture (type code under 100), 0x20 those of furniture.
void makeCabinet3D(cabinet* c, plan3D* model, int flags);
// Places the 3D symbol of a cabinet's library item into buildPlan3D (0 placed, 1 no symbol): the
// 3D symbol library's reader, which tests may stand in for; null shows library items as their box
// alone.
extern int (*libSymbol3D)(cabinet* c);
