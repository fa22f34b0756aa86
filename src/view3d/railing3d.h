#pragma once
// Railings in 3D: the sizes of one railing taken from its style byte, and the builder that turns a
// railing wall (or a stair landing edge) into rails, posts, balusters, an overhead beam and a deck
// rim along its outside face. Heights are sixteenths of an inch, model coordinates inches.
#include <cstdint>

#include "geometry/location.h"
#include "geometry/location3.h"
#include "geometry/pvector.h"
#include "platform/wintypes.h"

class wall;

// One horizontal member across the railing: its width, its vertical thickness and the height of
// its top face above the base (for the beam, 0 places it under the ceiling).
struct railRec {
  int16 width = 0;
  int16 thick = 0;
  int16 top = 0;
};

// Behaviour bits of railSpecify::flags.
enum : uint16 {
  halfPostAtWall = 0x0001,
  postUnderRail = 0x0020,
  solidPanel = 0x0040,
  tallPosts = 0x0080,
  hasBalusters = 0x0100,
  beamOver = 0x0800,
  postsToBeam = 0x1000,
  exteriorColours = 0x2000
};

// How one end of a railing section ends.
enum railEndCode : int16 {
  freeEnd = 0,           // nothing else at the vertex: the post stands inside the section
  railCornerFirst = 1,   // only railings meet here and this one places the corner post
  bayStart = 2,          // starts at an intermediate post, which this section places
  railCornerSecond = 3,  // only railings meet here; the other one places the post
  bayEnd = 4,            // ends at an intermediate post placed by the next section
  atWall = 5,            // an ordinary wall meets here
  atGap = 6              // the edge of an opening in the railing: the post stands inside
};

struct railSpecify {
  uint8_t exterior = 0;  // set and read by the materials list only
  uint16 flags = 0;
  int16 postSides = 4;
  int16 postHeight = 0;
  int16 postSpacing = 0;
  int16 postHalf = 0;
  int16 balusterSpacing = 0;
  int16 balusterHalf = 0;
  railRec rails[3];  // top rail first; ends at the first of width 0
  railRec beam;      // width 0: no beam
};

// Part codes of railing surfaces; a railing along a line that is not a wall adds 10.
enum : int { railPartRail = 46, railPartPost = 47, railPartBaluster = 48, railPartRim = 49, railPartDeck = 60 };

// Fills sizes from a style byte and half the railing's width in inches.
void railSetup(int style, double halfWidth, railSpecify& sizes);
// For each end of a railing wall: its two face corners (by end, then side) and its end code.
void getRailStuff(wall* w, location corners[2][2], int codes[2]);
// Builds the whole railing wall into buildPlan3D. solidHeight receives 0, or for a solid railing
// the height (sixteenths) up to which the caller builds the wall faces.
void makeRail(wall* w, int& solidHeight);
// One run between two ends, divided into bays no longer than the post spacing.
void railSection(wall* w, location start[2], location end[2], location gapEnd[2], int codes[2], railSpecify* sizes);
// One bay along a line: rails, beam, posts and balusters.
void railSection2(pvector* line, location start[2], location end[2], location gapEnd[2], int base, int codes[2],
                  railSpecify* sizes);
// One rail (index 0 to 2) or the beam (index 10) of a bay; mids are the centres of its two ends.
void horizRail(pvector* line, location mids[2], location start[2], location end[2], int base, int codes[2],
               railSpecify* sizes, int index);
// The ceiling height (sixteenths) of the room beyond side of w at the distance along w of `at`.
int getWallTop(wall* w, whichSide side, location& at);

// A prism (or frustum) of `sides` faces around the vertical through axis, turned by its vector.
void simplePillar(pvector& axis, int top, int bottom, int topHalf, int bottomHalf, int sides, int cap);
// The four footprint corners of a half post at height.
void halfPillarLocs(pvector& base, int size, int height, location3 out[4]);
// A half post whose back lies across base's vector through its location.
void halfPillar(pvector& base, int top, int bottom, int topHalf, int bottomHalf, int cap);
// Deck strip, deck edge and rim board along the faces of a railing wall at a deck or open below.
void makeDeckRim(wall* w, location corners[2][2]);
