#pragma once
// Floors and ceilings in 3D: a room's outline along the wall centre lines, cleaned of collinear
// joints and zero-width spikes and cut at its re-entrant corners into convex pieces, each of
// which becomes one floor and one ceiling polygon.
#include <functional>

#include "geometry/pvector.h"

class plan3D;
class room;

// The floor and ceiling of r at heights[0] and heights[1] (inches) into model.
void makeFloor3D(room* r, plan3D* model, double* heights);

// Cleans the piece e[0..n) in place (n may shrink) and, when it has a usable re-entrant corner,
// cuts it into two new pieces a and b that the caller owns; na is 0 when nothing was cut.
void splitFloor(pvector* e, int& n, pvector*& a, int& na, pvector*& b, int& nb);
// Frees a piece made by splitFloor.
void freeFloorPiece(pvector*& piece);
// The first re-entrant corner (reflex, -1 when none: the outline counts as convex) and the
// nearest edge hit by the extension of the edge that ends there, with the point hit.
void extendEdge(const pvector* e, int n, int& reflex, int& hit, location& at);
// The floor and ceiling of one convex piece of r.
void pv2DToSurf(room* r, const pvector* e, int n, double* heights);

// Cuts an outline into its pieces as makeFloor3D does, handing each piece to emit.
void floorPieces(const pvector* outline, int n, const std::function<void(const pvector*, int)>& emit);
