#pragma once
// Vertical wall lines and the polygons made from them: the strips of a wall face, the panels
// below and above an opening, and level polygons through plan points. Also the globals by which
// every 3D builder labels the surfaces it adds to the model being built.
#include "geometry/location.h"
#include "geometry/location3.h"
#include "platform/wintypes.h"

class opening;
class plan3D;
struct surface;

// One point of a vertical wall line.
struct wallLines {
  enum : uint16 {
    drawUp = 0x1,     // the edge from this point up to the next one is drawn
    belowSill = 0x2,  // the bottom point, with an opening's sill next: a panel lies below it
    atHead = 0x4      // an opening's head: a panel lies above it
  };
  static constexpr int maxPoints = 20;

  location3 loc;
  uint16 flags = 0;
};

// The labels that the builders stamp into the surfaces of the model being built (buildPlan3D).
extern int16 gWallNo;    // owner number: the wall's number
extern int16 gSideNo;    // 0 or 1 a face, 2 a line across the wall at an end
extern int16 gRoomInd;   // the room index of wall faces; 255 none
extern int16 gWallBot;   // bottom of a wall line, inches
extern int16 gCeiling;   // top of a wall line, inches
extern int16 gBase;      // the base elevation; always 0
extern int16 gTrimNo;    // index of the opening being trimmed in its wall's list
extern int16 gTrimType;  // part code of trim surfaces

// The wall line at `at`: bottom, the sill and head of o when they lie inside it, and the top.
void getWallLocLine(const location& at, opening* o, whichSide side, wallLines* line, int& count);
// The same with the top and the bottom moved to given heights.
void getWallLocLineS(const location& at, opening* o, whichSide side, wallLines* line, int& count, int top,
                     int bottom);
// One wall polygon between two lines; order 1 exchanges them so that both faces wind alike.
// Null when the model refused it.
surface* createWallSurf(wallLines* a, int na, wallLines* b, int nb, whichEnd order);
// The panels below and above o between its two jamb lines; the last one made, or null.
surface* openingSurfaces(opening* o, wallLines* a, wallLines* b, whichEnd order, int partCode);
// A level polygon through at most 80 plan points, every edge drawn.
surface* makeHorizSurface(const location* points, float z, int count, int reverse);
