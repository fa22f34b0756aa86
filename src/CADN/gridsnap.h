#pragma once
// The drafting grid: a lattice whose step is a whole number of sixteenths of an inch, turned to
// the direction of the stroke being drawn, so a slanted line gets a whole number of steps.
#include "geometry/pvector.h"

// Offset of a reference line from the lattice, inches; set by gSnapSetup, read by gSnapCorrect.
extern double gridFrac;

// Moves loc along dir onto the lattice of step n/16 inch through origin; nothing when n <= 0.
location& gSnapLoc(int n, const location& origin, location& loc, const vector& dir);
// Snaps a onto the lattice turned to dir through the plan origin, along dir and across it, and
// moves b by the same amount.
void gSnapFinal(int n, location& a, location& b, const vector& dir);
// Sets gridFrac for distances measured from line.
void gSnapSetup(const pvector& line);
// Rounds a distance to the active grid shifted by gridFrac.
void gSnapCorrect(double& d);
