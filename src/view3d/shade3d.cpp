// Colouring the model: each surface takes the colour of the plan item part it stands for, or the
// plan's default colour of that kind of part, shaded by the light on its face.
#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "shell/shelllink.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

namespace {

// Entries of the plan's default colour table.
enum : int {
  dWalls = 0, dFloor = 1, dCeiling = 2, dTrim = 3, dFrame = 4, dDoors = 5, dHardware = 6, dCounter = 9,
  dCabinets = 10, dCabDoor = 11, dFixtures = 12, dFixtureTrim = 13, dAppliances = 14, dApplianceTrim = 15,
  dFurniture = 16, dFabric = 17, dFireplace = 18, dRailings = 19, dBalusters = 20, dTread = 21, dGlass = 22
};

// Room colour slots.
enum : int { rWalls = 0, rFloor = 1, rCeiling = 2, rTrim = 3 };

constexpr int kStairDefaults[7] = {dTread, dTread, dBalusters, dWalls, dRailings, dRailings, dBalusters};

cabinet* cabAt(plan* p, int n) {
  lobject* o = p->cabList.at(n);
  return o && (o->which() == cc::cabinet || o->which() == cc::firePlaceC) ? static_cast<cabinet*>(o) : nullptr;
}

wall* wallAt(plan* p, int n) {
  lobject* o = p->wallArray.at(n);
  return o && (o->which() == cc::wall || o->which() == cc::curveWall) ? static_cast<wall*>(o) : nullptr;
}

room* roomAt(plan* p, int n) {
  lobject* o = p->roomList.at(n);
  return o && o->which() == cc::room ? static_cast<room*>(o) : nullptr;
}

opening* openingAt(wall* w, int k) {
  if (!w || k < 0 || k >= w->openList.numNodes()) return nullptr;
  return static_cast<opening*>(w->openList.at(k));
}

// The window whose colours a bay or bow window's parts take; the opening itself otherwise.
opening* colourOpening(opening* o) {
  if (!o) return nullptr;
  if (o->which() == cc::bayWindow) return &static_cast<bayWindow*>(o)->bayWinds[0];
  if (o->which() == cc::bowWindow) return &static_cast<bowWindow*>(o)->bowWind;
  return o;
}

// An item's colour slot, or the plan's default colour of its kind of part.
int pick(plan* p, int slot, int def) {
  if (slot != 255) return slot;
  return p->itemColors[def];
}

}  // namespace

void plan3D::shadeSurface(surface* s, int colour) {
  if (colour >= 28) {
    s->colorByte = static_cast<BYTE>((colour - 60) & 0xFF);
    return;
  }
  vector3 n = getNormal(s).unitVector();
  const float c = std::fabs(lightVect.dot(n));
  const int shade = std::min(7, static_cast<int>(std::fabs(1.0f - c) * 8.0f));
  s->colorByte = static_cast<BYTE>(std::max(colour, 0) * 8 + shade);
}

// The room on the side of a wall at an opening that a face inside the opening, or a bay's floor
// or ceiling, looks into. Rooms made stale by an edit are found again once.
static room* roomAtOpening(plan* p, wall* w, opening* o, const surface* s) {
  if (!w || !o) return nullptr;
  auto find = [&] {
    return (s->edgeBits & kEdgeWallSide0) ? w->getRoomEntry(endEnd, w->vGetlength() - o->pos)
                                          : w->getRoomEntry(startEnd, o->pos);
  };
  roomentry* e = find();
  if (!e && room::invalidFlag) {
    p->updateRooms(0);
    e = find();
  }
  return e ? e->ownerRoom : nullptr;
}

int plan3D::surfaceColour(const surface* s) {
  long key = -1;
  room* r = nullptr;
  return cachedColour(s, key, r);
}

int plan3D::cachedColour(const surface* s, long& openingKey, room*& cachedRoom) {
  plan* p = ownerPlan;
  if (!p) return -1;
  const int c = s->partCode;
  if (c == 51) return -1;
  if (c >= 52 && c <= 58) {
    stairCase* st = stairCase::at(s->ownerNo, p);
    if (!st) return -1;
    return pick(p, st->colors[c - 52], kStairDefaults[c - 52]);
  }
  if ((c >= 1 && c <= 37) || c == 39) {
    cabinet* cab = cabAt(p, s->ownerNo);
    const fixtHeader* f = cab ? cab->fixture : nullptr;
    auto item = [&](int k) { return f ? f->colours[k] : 255; };
    auto own = [&](int k) { return cab ? cab->colors[k] : 255; };
    static constexpr int kFixture[4] = {dFixtures, dFixtureTrim, dHardware, dGlass};
    static constexpr int kAppliance[4] = {dAppliances, dApplianceTrim, dHardware, dGlass};
    static constexpr int kFurniture[4] = {dFurniture, dFabric, dHardware, dGlass};
    if (c <= 4) return pick(p, item(c - 1), kFixture[c - 1]);
    if (c >= 9 && c <= 12) return pick(p, item(c - 9), kAppliance[c - 9]);
    if (c >= 17 && c <= 20) return pick(p, item(c - 17), kFurniture[c - 17]);
    // The other library codes and the plain cabinet parts have no colour slot of their own.
    if (c <= 29) return pick(p, 255, dWalls);
    switch (c) {
      case 30: return pick(p, 255, dHardware);
      case 31:
      case 33:
      case 37: return pick(p, own(1), dCabinets);
      case 32: return pick(p, own(2), dCabDoor);
      case 34: return pick(p, own(0), dCounter);
      case 35: return pick(p, 255, dGlass);
      case 36: return pick(p, 255, dWalls);
      default: return pick(p, own(1), dFireplace);  // 39
    }
  }
  if (c == 45 || c == 50 || c == 60 || c == 61) {
    room* r = roomAt(p, s->subIndex);
    const int slot = c == 45 ? rTrim : c == 50 ? rWalls : c == 60 ? rFloor : rCeiling;
    const int def = c == 45 ? dTrim : c == 50 ? dWalls : c == 60 ? dFloor : dCeiling;
    return pick(p, r ? r->colors[slot] : 255, def);
  }
  if (c == 38 || (c >= 40 && c <= 44) || c == 62 || c == 63) {
    wall* w = wallAt(p, s->ownerNo);
    opening* o = openingAt(w, s->subIndex);
    if (c == 43 || c == 44 || c == 62 || c == 63) {
      // The faces of one opening and side come one after another: the room found for the first
      // serves the rest.
      const long key = (static_cast<long>(s->ownerNo) << 9) | (s->subIndex << 1) | ((s->edgeBits & kEdgeWallSide0) ? 1 : 0);
      if (key != openingKey) {
        cachedRoom = roomAtOpening(p, w, o, s);
        openingKey = key;
      }
      const int slot = c == 62 ? rFloor : c == 63 ? rCeiling : rWalls;
      const int def = c == 62 ? dFloor : c == 63 ? dCeiling : dWalls;
      return pick(p, cachedRoom ? cachedRoom->colors[slot] : 255, def);
    }
    opening* co = colourOpening(o);
    switch (c) {
      case 38: return pick(p, co ? co->trimColor : 255, dFireplace);
      case 40: {
        // The default trim setting is the model's plan's: colouring may run while a 3D window,
        // not the plan, is current.
        const int trim = co ? (co->trimWidth != 255 ? co->trimWidth : p->roomDefaults.trimWidth) : -1;
        if (trim == 0) return pick(p, 255, dWalls);
        return pick(p, co ? co->trimColor : 255, dTrim);
      }
      case 41: {
        const nwindow* nw = co && co->which() == cc::nwindow ? static_cast<const nwindow*>(co) : nullptr;
        return pick(p, nw ? nw->frameColor : 255, dFrame);
      }
      default: {  // 42
        const door* d = co && co->which() == cc::door ? static_cast<const door*>(co) : nullptr;
        return pick(p, d ? d->doorColor : 255, dDoors);
      }
    }
  }
  if (c >= 46 && c <= 49) return pick(p, 255, c <= 47 ? dRailings : dBalusters);
  return -1;
}

void plan3D::shadeAllSurfaces(int mode) {
  shadedFlag = 1;
  auto colourIn = [&](surfList& l, bool pieces) {
    long key = -1;
    room* cached = nullptr;
    surfScan scan(l);
    while (surface* s = scan.next()) colourOne(s, pieces, mode, key, cached);
  };
  colourIn(*this, false);
  if (privateModel) return;
  for (viewScene* v : scenes)
    if (v) colourIn(v->clipList, true);
}

void plan3D::shadeNewSurfaces(const std::vector<int16>& indexes) {
  shadedFlag = 1;
  long key = -1;
  room* cached = nullptr;
  for (int16 n : indexes)
    if (surface* s = at(n)) colourOne(s, false, 1, key, cached);
  if (privateModel) return;
  for (viewScene* v : scenes) {
    if (!v) continue;
    key = -1;
    cached = nullptr;
    surfScan scan(v->clipList);
    while (surface* s = scan.next()) colourOne(s, true, 1, key, cached);
  }
}

void plan3D::colourOne(surface* s, bool piece, int mode, long& key, room*& cached) {
  if (mode == 1 && s->colorByte != 255) return;
  // A piece is coloured as the model surface it was cut from.
  const surface* from = piece ? at(s->ownerNo) : s;
  if (!from) return;
  if (from->partCode == 41 && s->colorByte == 254) return;
  const int colour = cachedColour(from, key, cached);
  if (colour < 0) return;
  shadeSurface(s, colour);
  if (from->partCode == 33 && colour < 28) s->colorByte = static_cast<BYTE>(colour * 8 + 7);
}

int viewScene::shadeAllSurfaces(int mode) {
  if (sceneModel && (!sceneModel->shadedFlag || mode)) sceneModel->shadeAllSurfaces(mode == 1 ? 1 : 0);
  if (shaded) return 0;
  shaded = 1;
  if (wA && windowSlot >= 0 && windowSlot < kWindowSlots && wA[windowSlot].hWnd) getPlanPal(wA[windowSlot].hWnd);
  return 1;
}
