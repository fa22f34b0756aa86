#pragma once
// Trim of openings in 3D: small profiles (casing, lining, stool and apron) placed at an opening's
// corners and swept up its jambs, across its head and along its sill. The sweeps also serve the
// other builders that run a profile along an edge.
#include <cstdint>

#include "geometry/location.h"
#include "geometry/location3.h"
#include "platform/wintypes.h"

class opening;
class plan3D;

// One point of a profile, in sixteenths of an inch.
struct trimPattern {
  int16 x = 0;
  int16 y = 0;
};

// Flags of a profile point.
enum : unsigned char {
  trimSweepDrawn = 0x1,  // the sweep line through the point is drawn
  trimRing2 = 0x2,       // ring edges from this point drawn on request (edge word 0x04 / 0x08)
  trimRing4 = 0x4,       // the same for edge word 0x10 / 0x20
  trimBothSided = 0x8    // the segment to the next point is seen from both sides
};

// Bits of the edge word handed from sweep to sweep.
enum : int {
  ewStartRing = 0x01,
  ewEndRing = 0x02,
  ewStartRing2 = 0x04,
  ewEndRing2 = 0x08,
  ewStartRing4 = 0x10,
  ewEndRing4 = 0x20
};

struct trimRun {
  static constexpr int maxPoints = 8;
  int16 count = 0;
  trimPattern points[maxPoints];
  unsigned char flags[maxPoints] = {};
};

struct trimTable {
  int16 width = 0;  // 0 no trim, 1 sill only, else jambs, head and sill (casing: its width, 1/16 in)
  int16 depth = 0;  // outward offset of the faces between grouped openings, 1/16 in
  trimRun jamb;
  trimRun sill;
};

// The casing table and the lining table, fitted to each opening before use.
extern trimTable gtrimTab;
extern trimTable gcaseTab;

// Whether opening trim is built at all.
bool trimBuilding();

// The casing width of o into t; the model becomes the one being built.
void fixTrimWidth(trimTable* t, opening* o, plan3D* model);
// The lining depth of o's wall into t.
void fixCaseThickness(trimTable* t, opening* o, plan3D* model);

// Quads between two placed copies of a profile.
void makeTrimSurfaces(location3* a, location3* b, const unsigned char* flags, int count, whichSide order,
                      int& edgeWord);
// Sweeps a placed profile along `sweep` to the plane through pivot turned half of `turn` about
// `axis`; sections 0 closes the end with a cap. `points` receives the last copy.
void makeTrimSections(location3* points, const unsigned char* flags, int count, const vector3& sweep, double turn,
                      const location3& pivot, const vector3& axis, int sections, int& edgeWord, whichSide order);
// Sweeps a placed profile from start along a polyline of plan corners and joins it to end.
void makeMultiTrim(location3* start, location3* end, const unsigned char* flags, int count,
                   const vector3& direction, const location* corners, int cornerCount, double turn, int edgeWord);
// A profile placed at one corner of o on a face and swept up the jamb; out receives the top copy.
void makeTrim2(whichSide side, whichSide corner, const trimPattern* points, const unsigned char* flags, int count,
               opening* o, int sections, location3* out, int& edgeWord);
// A sill profile placed at one corner of o on a face, past the casing.
void makeSill2(whichSide side, whichSide corner, const trimPattern* points, int count, opening* o, location3* out);
// The trim of one opening on one face from a table.
void makeTrim(whichSide side, trimTable* t, opening* o, int sections);
