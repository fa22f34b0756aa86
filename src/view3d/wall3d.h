#pragma once
// Walls in 3D: both faces of a wall as vertical strips cut at its openings, the lines across its
// ends, then the trim and bodies of the openings of each face and the room mouldings along it.
#include "geometry/location.h"

class lobject;
class opening;
class plan3D;
class wall;
struct trimTable;

// The side of w whose face runs on flush past the vertex at that end (0 or 1), or 4.
int wallEndCheck(wall* w, whichEnd end);
// The trim and bodies of the openings of one face (at most 40), in list order along the wall.
// Linings and bodies come with side 0 only, unless aloneFace: a face built without its wall's
// other face (a wall elevation) makes them itself.
void doOpenings(opening** list, int n, whichSide side, struct surface* wallSurface, bool aloneFace = false);
// The trim of a group of openings close together with equal heights: one casing around them all,
// the faces between them, one sill, then each one's lining (when given) and body.
void makeGroupTrim(whichSide side, trimTable* casing, trimTable* lining, opening** list, int n);
// Reverses the order of n item pointers in place.
void revOrder(lobject** list, int n);
// One face of w (side s: 0 or 1) into buildPlan3D. onlyRoom -1 builds the whole face and, on side
// 0, the end lines; 0 or more only the stretches facing that room; -2 the face without end lines.
void buildWallFace(wall* w, int s, class plan* pl, const int ends[2], bool& roomsRebuilt, int panel, int lines,
                   int onlyRoom);

class stairCase;
// The first staircase of plan p that stands against side `side` of w (a flight side or landing
// edge snapped to the wall on that side), or null.
stairCase* stairCaseAtWall(wall* w, whichSide side, class plan* p);
// Every staircase of p standing against side `side` of w, appended to found[have..max) unless it
// is already there; the new count.
int stairCasesAtWall(wall* w, whichSide side, class plan* p, stairCase** found, int have, int max);
