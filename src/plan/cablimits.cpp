// How far the cabinets on a wall let it move: the wall stops before the cabinets that move with
// it run into walls or other cabinets, and before it runs into cabinets across from it.
#include "cabinets/cabinet.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/editwall.h"
#include "plan/wall.h"

void editWall::cabLimits() {
  if (!selWall) return;
  plist onWall;
  for (int k = 0; k < 2; ++k)
    for (pnode* n = selWall->cabs[k].get(); n; n = n->next) onWall.pAddEnd(n->item);
  auto lower = [&](int k, double d) {
    if (d < limit[k]) {
      limit[k] = d;
      blocker[k] = nullptr;
    }
  };
  for (int k = 0; k < 2; ++k) {
    cabinet* out[50];
    const int n = moveCabSetup(static_cast<whichSide>(k), out);
    for (int i = 0; i < n; ++i) {
      cabinet* c = out[i];
      const bool carrier = c->dragMark == 255 && c->listIndex < 0;
      int j = carrier ? 2 : -1;
      for (int s = 0; s < 3 && j < 0; ++s)
        if (c->connect[s] == selWall) j = s;
      if (j < 0) {
        error(12325);
        continue;
      }
      const int f = otherSide(j);
      wall* walls[4];
      double room[4];
      c->moveBox(walls, room);
      lower(k, room[f]);
      cabinet* nb[4];
      double d[4];
      whichSide sides[4];
      c->closestCabs(nb, d, sides, onWall, f);
      lower(k, d[f]);
      if (carrier) cHeapDelete(c);
    }
  }
  cabinet* nb[2];
  double d[2];
  whichSide sides[2];
  selWall->closestCabs(nb, d, sides, onWall);
  for (int k = 0; k < 2; ++k) lower(k, d[k]);
  onWall.clearList();
}
