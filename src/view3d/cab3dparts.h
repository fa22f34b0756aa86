#pragma once
// The horizontal faces of a cabinet (counter with its edge bands and sink opening, cabinet top,
// shelf board, bottom of a raised unit), its special ends (end cabinet, radius end, peninsula
// radius) and the curved faces and leaves of those ends. The whole cabinet build fills a
// cabStruct and calls these for its tops, its special front and its curved faces.
#include "view3d/cabgeom.h"
#include "view3d/walllines.h"

class cabinet;
struct surface;

// Twice the signed area of a plan polygon: positive when its points run counter-clockwise.
double cabPlanArea2(const location* p, int n);

// ---- Curved faces ----

// One open front item on a curved face: its bottom and top (inches), and how far the opening
// reaches beyond the start and beyond the end of the path (r >= 0 from the start, r < 0 back
// from the end).
struct opRect {
  double bottom = 0.0;
  double top = 0.0;
  float startReach = 0.0f;
  float endReach = 0.0f;
};

// A curved face's column holds at most this many points (seven front items need 16).
inline constexpr int curveColumnMax = 20;

// What one curved face is built from besides its arc: its end, heights, openings, and where the
// plan point of every column goes.
struct wallLinOS {
  wallLines lineA[curveColumnMax];
  wallLines lineB[curveColumnMax];
  location endPoint;          // where the path ends (a closing straight run from the arc's end)
  vector endDir;              // direction from the centre to the arc's end
  int lastEdge = 1;           // the last column's vertical edge is drawn
  float lower = 0.0f;         // heights of the face, inches
  float upper = 0.0f;
  const opRect* rects = nullptr;
  int rectCount = 0;
  location* workPoints = nullptr;  // receives the plan point of every column (up to 36)
  int16* workCount = nullptr;
  // Filled by the face: per opening the first and last index in workPoints of the columns it
  // spans, -1 when it spans none.
  int opFirst[cabFront::maxItems] = {};
  int opLast[cabFront::maxItems] = {};
};

// One curved face around center: from start (the arc leaving along startDir x radius) to the
// bundle's end; turn 0 clockwise, 1 counter-clockwise; side is 0.
void genCurveSurf(location& center, double radius, int turn, whichSide side, int owner, int partCode,
                  whichSide subIndex, location& start, vector& startDir, int firstEdge, wallLinOS* bundle);
// The plan points of the columns that genCurveSurf would make, into the bundle's work points
// (and its opening spans), without faces or messages.
void curveWorkPoints(const location& center, double radius, int turn, const location& start, const vector& startDir,
                     wallLinOS* bundle);
// One curved leaf, 0.75 in thick and 0.25 in in front of the face, from the direction startDir
// clockwise to endDir, with straight runs before and after the arc. The directions are vectors,
// not angle codes, so that a cabinet turned to no standard angle still gets its leaves.
void curveCabDoor(cabinet* c, location& center, double radius, const vector& startDir, double startRun,
                  const vector& endDir, double endRun, float top, float bottom, whichSide subIndex);

// ---- Special ends ----

// The special end's faces between two rings (toe kick part 33, box 31, counter band 34); for the
// box, the openings and leaves on it too.
void special3D(cabinet* c, cabStruct& cs, location3* lower, location3* upper, int partCode);
// The plan geometry of the special end for one ring: the facet point of an end cabinet into
// work[0], the centre and radius of the arc of the curved kinds.
void specialLayout(cabinet* c, location3* ring, location* work, location& center, double& radius);
// The curved special end (radius end, peninsula radius) between two rings.
void genSpecial3D(cabinet* c, cabStruct* cs, location3* lower, location3* upper, int partCode);
// The door and drawer leaves on the special end; an end cabinet's facets come from the work
// points that special3D left for the box.
void specCabFront(cabinet* c, cabStruct& cs, location& center, double radius);
// One opRect per open front item (shelves or opening), bottom item first; the count.
int setSpecialOpening(cabinet* c, double startReach, double endReach, opRect* rects, int* shelfFlags);
// Replaces the special edges of a top or bottom outline (points, flags, edgeStart as the top
// builder keeps them) by the special outline of the ring; the new point count.
int specialCabTop3D(cabinet* c, cabStruct* cs, location3* ring, location3* points, int* flags, int* edgeStart);

// ---- Tops, counters and sink openings ----

// The horizontal face of a ring: topPass 1 for the top (counter, cabinet top, shelf board), 0 for
// the bottom of a raised unit.
void makeTop3D(cabinet* c, cabStruct& cs, location3* ring, int topPass);
// The vertical edge band of a counter along one outline edge: corners points at the edge's start
// corner in the ring, points and flags hold the edge's count outline points (room is left after
// them for the band's three more), cornerEdges points at the start corner's entry.
surface* makeTopSide(cabinet* c, cabStruct& cs, location3* corners, location3* points, int* flags, int count,
                     int16* cornerEdges);
