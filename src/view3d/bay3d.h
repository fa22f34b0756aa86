#pragma once
// The projecting box of bay and bow windows in the 3D model: the short wall pieces of the unit's
// own segments with the panels below and above their windows, the seat and head boards, and the
// windows' trim and sashes. The main wall's face strips cut round the unit elsewhere.
#include "geometry/location.h"

class bayWindow;
class bowWindow;

// The unit on face s of its wall, labelled with the wall's build globals.
void createBaySurf(bayWindow* bay, whichSide s);
void createBowSurf(bowWindow* bow, whichSide s);
