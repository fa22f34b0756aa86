#pragma once
// One wall face in the ring around a room.
#include "geometry/pvector.h"
#include "platform/wintypes.h"

class room;
class vertex;
class wall;

struct roomentry {
  roomentry* next = nullptr;   // next entry on the same side of the same wall
  room* ownerRoom = nullptr;
  int16 side = 0;              // the end from which the tracer walked along the wall
  BYTE startVert = 0;          // indexes in the wall's vertex list, in walking order
  BYTE endVert = 0;
  wall* entryWall = nullptr;

  void setup(wall* w, whichEnd s, int start, int end);
  roomentry* getPrev();
  roomentry* getNext();
  vertex* getVert(whichEnd e) const;
  // Distances from the wall's start of the two vertices, the nearer first.
  void startStop(double out[2]) const;
  // The entry's stretch of the wall's line, in walking order.
  pvector roomEpVC() const;
  // The entry's room face from inside corner to inside corner.
  pvector roomEpV();
  double cornerType(const roomentry* other) const;
  void setDist(float pos[2], int kind[2]);
  double getAlong(double x);
  double lengthOutOpposite() const;
  // The key that orders the entries of one wall side along its walking direction.
  long chainKey() const;
  // Where an entry of the other side of the wall lies against this one, in this entry's walking
  // direction: 1 beyond its end, -1 before its start, 0 overlapping. The other side's chain runs
  // from beyond to before, so a scan of it can stop at the first -1.
  int oppositeOverlap(const roomentry* o) const;
  // Distance of vertex index i along the wall in this entry's walking direction.
  double walkDist(int i) const;
  // The corner at the end of this entry's face where a wall of thickness t laid along it meets
  // the one along the next entry; on a foundation plan the lines are moved by the new thickness.
  location newVertLoc(double t, int sign);
  // The stretches of this face by what lies across the wall, from the face's start; the count.
  int getOpposite(struct oppositeEntry* out, int max);
  // The wall of plan p a stem wall along this face meets at `along` (walking direction), with the
  // crossing and where it lies on that wall (4 inside, else the end beyond which it lies).
  wall* insideWall(class plan* p, double along, double t, wall* except, location& at, whichEnd& where);
  // The vertex where a stem wall joins wall O at `at`.
  vertex* insideWall2(wall* O, location& at, whichEnd where);

  // This face of its wall with its openings into model (3D model); the cuts at the face's ends
  // are -1 for none.
  void wallSurfGen(class plan3D* model, int startCut, int endCut);
  // The base moulding, crown and chair rail of this face in the model being built (3D model).
  void makeMoulding();
  // The face into `face` and a new sorted array (caller frees with delete[]) of the stretches
  // covered by openings and cabinets; their number in count.
  struct layOutStruct* getCoveredRects(pvector& face, int& count);
  // Every run of one moulding along the face; height in sixteenths above the floor.
  void makeMouldWall(const struct trimPattern* profile, int n, pvector& face, int height, struct layOutStruct* list,
                     int count);
  // One straight run at z inches between two covered stretches (null: the face's ends).
  void makeMouldSection(pvector& face, const struct trimPattern* profile, int n, struct layOutStruct* before,
                        struct layOutStruct* after, double z);
};

// +1 for side 0, -1 for side 1.
inline int sideSign(int side) { return side ? -1 : 1; }
