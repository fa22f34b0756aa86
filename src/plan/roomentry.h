#pragma once
// One wall face in the ring around a room.
#include "platform/wintypes.h"

class room;
class wall;

struct roomentry {
  roomentry* next = nullptr;   // next entry on the same side of the same wall
  room* ownerRoom = nullptr;
  int16 side = 0;              // the end from which the tracer walked along the wall
  BYTE startVert = 0;          // indexes in the wall's vertex list, in walking order
  BYTE endVert = 0;
  wall* entryWall = nullptr;
};
