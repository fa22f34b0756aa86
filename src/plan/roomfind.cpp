// Finding rooms from wall faces, and invalidating them when walls change.
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"

void wall::invalidateRoom() {
  for (int s = 0; s < 2; ++s) {
    while (roomentry* e = roomEntries[s]) {
      room* r = e->ownerRoom;
      if (!r || r->numEntries == 0) {
        // A stray entry: take it out so the chain ends.
        error(444);
        roomEntries[s] = e->next;
        continue;
      }
      r->invalRoom();
    }
  }
}

// Rooms are traced again by the room finder; until it exists there is nothing to trace.
int plan::updateRooms(int traceAll) {
  (void)traceAll;
  room::invalidFlag = 0;
  return 0;
}
