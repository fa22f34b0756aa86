#pragma once
// The two operations on single surfaces that the whole view pipeline shares: bringing a
// surface's model vertices into the device coordinates of the view being drawn, and cutting a
// surface along the plane of another (view clipping and depth ordering both do).
#include "geometry/location3.h"
#include "platform/wintypes.h"

struct surface;

constexpr float kCrossingTolerance = 0.0001f;  // an edge closer to parallel never crosses
constexpr float kVertexSnap = 0.05f;           // inches: a cut this near a vertex goes through it

// Split-piece modes: 0 a pair that cross each other, 1 breaking a cycle of the order, 2 view
// clipping (the caller then computes the device coordinates).
enum { kSplitCrossing = 0, kSplitCycle = 1, kSplitClip = 2 };

// Device vertices from the model vertices through the view being drawn (conv3D) in its sub-pixel
// units, stamped with its drawing stamp, then the device normal, plane and bounds.
void transSurface(surface* s);

// Where the edges of s cross t's plane: edge k and fraction f along it (0 < f <= 1). Returns the
// number of crossings; the first two are stored in edges and fractions (two entries each), the
// first of exactly two being the one where s passes to the front of the plane.
int getSplitLocs(const surface* s, const surface* t, int16* edges, float* fractions);

// Cuts s along t's plane into two new surfaces, first on the front of the plane. With mutual
// set and t crossing s's plane too, the stretch of the cut where the two polygons meet is drawn.
// Returns 1 with both pieces made, else 0 and neither.
int splitSurface(const surface* s, const surface* t, int mutual, surface*& first,
                 surface*& second, int mode);

// The side of s from the crossing on fromEdge to the crossing on toEdge; otherCut, when given,
// is the two points where the other surface crosses s's plane. Null when the piece would have
// two or fewer vertices (or, in mode 0, is a sliver by the tuning table).
surface* halfSurface(const surface* s, int fromEdge, int toEdge, float fromFraction,
                     float toFraction, const location3* otherCut, int mode);

// Signed area of the device polygon (x and y), and its approximate device perimeter.
double surfArea(const surface* s);
double surfPerimeter(const surface* s);

// The list index of the model surface that s is, or that a piece s was cut from.
int16 surfOrigin(const surface* s);
