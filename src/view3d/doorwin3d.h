#pragma once
// The bodies of a wall's openings in the 3D model: door leaves placed closed or open by the
// door's kind, thresholds, and window sashes arranged by the window's kind. The leaf and frame
// builders also serve the cabinet doors, which pass their own labels.
#include "geometry/location3.h"
#include "geometry/pvector.h"

class opening;
class door;

// Bits of the leaf style word.
enum : int {
  leafHingeEnd = 0x01,  // edge face at the hinge end
  leafFarEnd = 0x02,    // edge face at the far end
  leafBottom = 0x04,    // edge face along the bottom
  leafTop = 0x08,       // edge face along the top
  leafBack = 0x10       // the back face
};

// Bits of the frame flags.
enum : int {
  frameCloseTop = 0x01,    // the top rail's section is closed
  frameCloseSides = 0x02,  // every section is closed
  frameGlass = 0x10,
  framePanel = 0x20,
  frameFullDepth = 0x40    // the infill at the frame's full depth, else at half of it
};

// The leaves and threshold of a door.
void makeDoor(opening* door);
// One leaf of d along `leaf` (its start the hinge point).
void makeDoorS(door* d, pvector& leaf, int style);
// A slab leaf along `leaf` between two heights, 0.8 of thickness deep.
void makeSlabDoor(pvector& leaf, double thickness, float top, float bottom, int style, int owner, int partCode,
                  int subIndex);
// A framed leaf along `leaf`, labelled with the given owner, part code and sub-index.
void makeFrameDoor(pvector& leaf, double thickness, float top, float bottom, float stile, float rail, int flags,
                   int owner, int partCode, int subIndex);
// A rectangular frame standing on base in the vertical plane across normal: its width runs along
// unit((0, 0, 1) x normal) and its depth along normal.
void makeFrame(location3& base, vector3& normal, double height, double width, double depth, double stile,
               double rail, int flags);
// The sashes of a window.
void makeGenWindow(opening* window);
