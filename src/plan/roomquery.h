#pragma once
// Room queries that are not members of a class.
#include "geometry/vector.h"

class plan;
class wall;

// The nearest wall to p, passing over walls whose face toward p belongs to ignoreRoom.
wall* closestWallR(plan* pl, location& p, double& dist, int all);

// The crossing of the lines through base along dirA and dirB, offset to their right by offA and offB.
location getCorner(const location& base, const vector& dirA, double offA, const vector& dirB, double offB);
