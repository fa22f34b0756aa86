#pragma once
// Room mouldings in 3D: a base moulding, a chair rail and a crown moulding swept along the faces
// of a room, stopping where openings and cabinets cover the wall at the moulding's height.
#include "geometry/location3.h"
#include "geometry/pvector.h"
#include "platform/wintypes.h"
#include "view3d/trim3d.h"

// One covered stretch of a room face, sixteenths of an inch.
struct layOutStruct {
  int16 kind = 0;        // 1 an opening; 4 + cabType a cabinet
  void* item = nullptr;  // the opening or cabinet
  int16 start = 0;       // along the face from its start
  int16 end = 0;
  int16 top = 0;         // above the floor
  int16 bottom = 0;
};

// Part code of moulding surfaces.
constexpr int kMouldPartCode = 45;
// How far the base moulding runs under a base or full-height cabinet, inches.
constexpr double toeDepth = 3.0;

extern const trimPattern mouldBaseSmall[3];
extern const trimPattern mouldBaseLarge[4];
extern const trimPattern mouldCrownSmall[5];
extern const trimPattern mouldCrownLarge[7];
extern const trimPattern mouldChairSmall[4];
extern const trimPattern mouldChairLarge[7];

// Inserts s after the last stretch whose start is not greater; count grows by one.
void layOutIns(layOutStruct* list, int& count, layOutStruct& s);
// Joins close stretches of the same kind.
void layOutMerge(layOutStruct* list, int& count);
// The draw flags of a profile's points.
void setDrawEdges(const trimPattern* profile, int n, unsigned char* flags);
// The profile placed at `at` (n at most 10): square across `side` (placeMode 0) or on the mitre
// between inDir and outDir (placeMode 1).
void getMouldLocs(const trimPattern* profile, int n, location3* out, location3 at, vector3& inDir, vector3& side,
                  vector3& up, vector3& outDir, int placeMode);
// One run of a moulding: the profile placed at a (on the mitre between aIn and aOut, or square
// across side) and at b, the two copies joined by quads.
void mouldSweep(const trimPattern* profile, int n, location3 a, vector3 aIn, vector3 aOut, int aMode, location3 b,
                vector3 bIn, vector3 bOut, int bMode, vector3 side, int edgeWord);
