// Building the materials list: the walls (with their openings and electrical items), the free
// electrical items, the cabinets and library items, the staircases and the rooms of the whole
// floor, of an area or of one room are counted afresh into the list, whose old counts are reset
// first.
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/geometry.h"
#include "items/service.h"
#include "output/materiallist.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/window.h"
#include "platform/winconst.h"
#include "shell/shelllink.h"

namespace {

// Lengths become feet and volumes yards in these categories only.
bool converts(int c) {
  return c == catFoundation || c == catFraming || c == catExtTrim || c == catIntTrim || c == catDecks;
}

}  // namespace

int materialList::matBuild(pvector* box, int boxEdges) {
  plan* p = owner;
  if (!p) return totalCapacity();
  HCURSOR oldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The loaders take their defaults from the current plan: the list's own while it is built.
  masterPlan* savedPlan = cPlan;
  cPlan = p;
  matBuildingScope building(this);

  for (category& c : categories)
    for (int i = 0; c.records && i < c.capacity; ++i)
      if (c.records[i].origin < 10) c.records[i].count = 0;

  const bool withBox = box && boxEdges == 4;
  room* R = gMatRoom;
  if (R) {
    for (int i = 0; i < R->numEntries; ++i) {
      const roomentry& e = R->entries[i];
      if (!e.entryWall) continue;
      double range[2];
      e.startStop(range);
      loadWallData(e.entryWall, range, e.side ? 0 : 1);
    }
  } else {
    plistScan walls(p->wallList);
    while (lobject* item = walls.next()) {
      wall* w = static_cast<wall*>(item);
      if (!withBox) {
        loadWallData(w, nullptr, 4);
        continue;
      }
      double t[4] = {0, 0, 0, 0};
      int endIn[2] = {0, 0};
      int n = 0;
      if (!p->wallInBox(w, box, t, endIn, n)) continue;
      if (n <= 0) {
        loadWallData(w, nullptr, 4);
      } else if (n == 1) {
        const double range[2] = {endIn[1] ? t[0] : 0.0, endIn[1] ? w->vGetlength() : t[0]};
        loadWallData(w, range, 4);
      } else {
        const double range[2] = {t[0], t[1]};
        loadWallData(w, range, 4);
      }
    }
  }

  tagFRECT roomBox;
  if (R) R->setFRect(roomBox);
  auto counted = [&](location at) {
    if (withBox && !isInBox(box, at)) return false;
    if (R && !R->isInRoom(at, &roomBox, 1)) return false;
    return true;
  };

  plistScan free(p->servList);
  while (lobject* item = free.next()) {
    service* s = static_cast<service*>(item);
    if (!counted(s->servPosition())) continue;
    int before = 0;
    countItem(*s, before);
  }

  alistScan cabs(p->cabList);
  while (lobject* item = cabs.next()) {
    cabinet* c = static_cast<cabinet*>(item);
    if (counted(c->locAlong(c->vGetlength() / 2, startEnd))) c->loadMatData();
  }

  // Staircases are counted by their 3D builder, run with this list and no model.
  plistScan stairs(p->stairList);
  while (lobject* item = stairs.next()) {
    stairCase* s = static_cast<stairCase*>(item);
    const box2* first = s->part(0);
    if (first && counted(first->locAlong(first->vGetlength() / 2, startEnd))) s->makeStair3D(nullptr, this);
  }

  // Rooms are traced again only when an edit left them invalid; a room build keeps its room only
  // while the plan still holds it.
  if (room::invalidFlag) p->updateRooms(1);
  if (R && p->roomList.position(R) < 0) R = nullptr;
  if (!gMatRoom || R) {
    alistScan rooms(p->roomList);
    while (lobject* item = rooms.next()) {
      room* rm = static_cast<room*>(item);
      if (withBox && !isInBox(box, rm->labelLoc)) continue;
      if (R && rm != R) continue;
      rm->loadMatData();
    }
  }

  for (int c = 0; c < kMatCategories; ++c) {
    if (!converts(c)) continue;
    category& cat = categories[c];
    for (int i = 0; cat.records && i < cat.capacity; ++i) {
      matRecord& r = cat.records[i];
      if (r.count <= 0) continue;
      if (r.unit[0] == unitInches) {
        r.count = r.count / 12 + 1;
        r.setUnit("ft");
      } else if (r.unit[0] == unitCubicFeet) {
        r.count = r.count / 27 + 1;
        r.setUnit("yd");
      }
    }
  }

  cPlan = savedPlan;
  SetCursor(oldCursor);
  return totalCapacity();
}
