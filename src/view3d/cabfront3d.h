#pragma once
// The front of a cabinet in the 3D model: door and drawer leaves laid out from its front items,
// and the front cut open where an item is an opening or a set of shelves, with the hollow and
// the shelves behind it. The box face itself is the cabinet builder's; this supplies the lines
// it is cut at, the panels between the openings and everything that stands on the front.
#include "geometry/pvector.h"
#include "view3d/cabgeom.h"
#include "view3d/walllines.h"

class cabinet;
struct surface;

// The most points an opening line holds: the bottom, two per front item, the top.
inline constexpr int cabOpeningLineMax = 2 + 2 * cabFront::maxItems;

// Labels a surface of a cabinet: the cabinet's number, the part code and the sub-index.
void cabStamp(surface* s, int owner, int part, int subIndex);

// The panel separation of the cabinets of the plan being built, sixteenths of an inch.
int cabPanelGap();

// Kind of front item n with its top and bottom edges (sixteenths above the floor); -1 when the
// cabinet has no item n. Each item's bottom leaves the panel separation above the next one.
int getDoorHeight(const cabinet* c, int n, int& top, int& bottom);

// Every leaf of a base, full-height or wall cabinet: on its front (only the free part of a blind
// corner), on its back with "Doors on back", on both inner faces of an L-shaped corner cabinet
// or on the diagonal of a corner wall cabinet.
void makeFront(cabinet* c, cabStruct& cs);

// The leaves of all front items along line, which runs so that its right normal points out of
// the cabinet; each leaf stands offset in front of the line.
void makeFrontFace(cabinet* c, const pvector& line, double offset, int shortened, int subIndex);

// The two lines the front face is cut at, one a stile in from each end of the front: A near
// the end at side 0, B near the end at side 1. shelfFlags gets one flag per open item, bottom
// first (1 shelves, 0 a plain opening). Returns the point count of each line, 0 when no front
// item is open. The arrays hold cabOpeningLineMax points.
int cabOpeningLines(cabinet* c, cabStruct& cs, wallLines* lineA, wallLines* lineB, int* shelfFlags);

// The panels between the openings of the lines, and the hollow and shelves of each opening.
void makeOpenShelves(cabinet* c, wallLines* lineA, wallLines* lineB, int count, int* shelfFlags);
