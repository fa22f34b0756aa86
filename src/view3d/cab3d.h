#pragma once
// The box of a cabinet in the 3D model: toe kick, sides, top, bottom and front, built from one
// cabStruct. The side lines close the gap to an abutting wall or cabinet, the corners of each
// ring stand back for the toe kick or out for the counter by what stands next to them, and the
// vertical edges that two abutting cabinets share are not drawn, so that a run of cabinets
// reads as one block.
#include "view3d/cabgeom.h"
#include "view3d/walllines.h"

class cabinet;
class plan3D;

// The whole box of a cabinet, or of a library item that sits in one, into model.
void makeCabBox3D(cabinet* c, plan3D* model);

// What stands against each side, how far it falls short, and the gaps closed: fills the side
// lines, links, partners and cover ranges of cs; build[i] says whether side i gets faces.
void cabLinkSides(cabinet* c, cabStruct& cs, int build[4]);

// The ring points of one side: side 0 points 2 and 3, side 1 points 0 and 1, side 3 point 4 and
// side 4 point 5 of a corner-leg cabinet.
void getSide3D(cabinet* c, int side, cabStruct& cs);
// A corner point moved by the toe recess (x = -toeDepth) or the counter overhang
// (x = counterOver) for the given side and end.
location sideOffset(cabinet* c, cabStruct& cs, const location& at, double x, int side, int end);
// The ring points of end side 0 or 1 mitred to the cabinet joined at that corner.
void getFrontBack3D(cabinet* c, int side, cabStruct& cs);
// cornerEdges, topClip and bottomClip from the abutting cabinets.
void suppressLine3D(cabinet* c, cabStruct& cs);
// The toe-kick face and the box face of one side (0 to 5).
void makeSide3D(cabinet* c, int side, cabStruct& cs);
// The vertical line of one box corner, drawn only where the cabinet reaches below or above the
// cabinet it shares the corner with; the point count (2 to 4).
int cabWallLine(int corner, wallLines* line, cabStruct& cs);
