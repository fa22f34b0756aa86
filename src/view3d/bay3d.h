#pragma once
// The projecting box of bay and bow windows in the 3D model: the short wall pieces of the unit's
// own segments with the panels below and above their windows, the seat and head boards, and the
// windows' trim and sashes. The main wall's face strips cut round the unit elsewhere.
#include "geometry/location.h"
#include "geometry/pvector.h"

class bayWindow;
class bowWindow;
struct trimTable;

// The unit on face s of its wall, labelled with the wall's build globals.
void createBaySurf(bayWindow* bay, whichSide s);
void createBowSurf(bowWindow* bow, whichSide s);

// One continuous casing and stool round the whole unit on face s, in place of each window's own.
// sections are the bow's section lines, first to last.
void makeBayTrim(whichSide s, trimTable* casing, bayWindow* bay);
void makeBowTrim(whichSide s, trimTable* casing, bowWindow* bow, pvector* sections);
// Whether the bay gets the continuous casing on face s: three windows of one height on a face
// other than the bay's own, whose casings would run into each other round a corner.
bool bayCasingJoined(bayWindow* bay, whichSide s, const trimTable* casing);
