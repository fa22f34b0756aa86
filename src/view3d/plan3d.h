#pragma once
// The 3D model of a plan: the list of its surfaces, with what the scenes and the builders share
// about it. The plan holds its shared model (for its overview and camera windows); a wall
// elevation builds a private model that its scene owns.
#include <cstddef>

#include "geometry/location3.h"
#include "view3d/surface.h"

class camera;
class plan;
class room;
class viewScene;
class lobject;
class wall;

// One coincident edge of neighbouring wall polygons: the surface's list index and the edge.
struct edgePair {
  int16 surf = 0;
  int16 edge = 0;
};

constexpr int kSceneSlots = 8;   // scenes that may show one model
constexpr int kCameraSlots = 4;  // slots 0 to 3 are the camera scenes'

class plan3D : public surfList {
 public:
  static constexpr int kCapacity = 400;

  edgePair* edgePairs = nullptr;
  int16 edgePairCount = 0;
  int16 edgePairCapacity = 0;
  BYTE* wallMarks = nullptr;     // per wall number: non-zero when its surfaces are in the model
  int16 wallMarkCount = 0;       // the plan's highest wall number + 20
  int16 shadedFlag = 0;          // 1 once the surfaces have been coloured
  vector3 lightVect;
  int16 lightSet = 0;
  plan* ownerPlan = nullptr;
  viewScene* scenes[kSceneSlots] = {};
  camera* cameras[kCameraSlots] = {};
  int16 modelState = 0;          // 0 nothing built, 1 one room for an elevation, 2 the whole plan
  int16 privateModel = 0;        // 1: the model of one elevation, owned by its scene
  BYTE* cabMarks = nullptr;      // per cabinet number: built into a one-room model
  int16 cabMarkCount = 0;
  RECT lastRect{0, 0, 0, 0};     // device rectangle of the last scene load
  int16 lastSlot = 0;            // scene slot of the last scene load

  // kind 1: the private model of an elevation; any other kind: the plan's shared model, which
  // the plan then holds.
  plan3D(plan* p, int kind);
  ~plan3D() override;
  plan3D(const plan3D&) = delete;
  plan3D& operator=(const plan3D&) = delete;

  // (Re)makes the wall marks, empty, for the plan's walls.
  void setup();
  // The surface of n vertices (reversed when asked, each edge keeping its drawn flag) appended to
  // the model with its bounds and list index; null (and nothing kept) when the model is full.
  // The caller labels it: ownerNo, partCode, subIndex, and where needed colorByte and the
  // wall-face marks of edgeBits.
  static surface* makeGenSurf(plan3D* model, const location3* vertices, const int16* edgeFlags, int n, int reverse);
  // Flags 0 empties the model and every scene showing it. Otherwise the scenes drop their split
  // pieces and the surfaces of the groups the flags name go (0x01 walls, their trim and bay
  // floors, 0x04 floors and ceilings, 0x08 cabinets and fireplaces, 0x10 fixtures and
  // appliances, 0x20 furniture; stairs always stay and every other code always goes); the model
  // is to be built again unless flags is 512.
  void clear3D(int flags);
  // After surfaces were freed: coincident-edge pairs and clip pieces that refer to them go.
  void cleanup();
  // Records the coincident edges of two neighbouring wall polygons joined at an end (s1 must
  // have eight vertices).
  void edgeVisible(surface* s1, surface* s2, whichEnd end);
  void fixVisEdge();
  // The direction of the light, taken the first time only.
  void lightVectSet(const vector3& v);
  // Gives s palette colour number colour, shaded by the light on its face.
  void shadeSurface(surface* s, int colour);
  // Colours every surface (mode 1: those without colour yet) from its owner's colour or the
  // plan's default, then the clip pieces of the scenes that show this shared model.
  void shadeAllSurfaces(int mode);
  // The model of a wall elevation is to be built again (modelState 0) when the item touches it:
  // a wall built into it (an opening stands for its wall), or a cabinet built into it or fitted
  // against such a wall. Nothing while nothing is built.
  void updateTempPlan3D(lobject* item);

  // Clears the groups of flags and builds them again (512: only the scenes are told).
  void regen(int flags);
  // Frees the surfaces of an item (an opening stands for its wall); a wall's mark is cleared.
  void delSurfaces(lobject* item);
  // Builds an item's surfaces again, by the same mapping.
  void replaceSurfaces(lobject* item);

  // The palette colour number of a surface by its part code and owner; -1 when it gets none.
  int surfaceColour(const surface* s);

 private:
  // The room last found at an opening is kept for the next surface of the same opening and side.
  int cachedColour(const surface* s, long& openingKey, room*& cachedRoom);
};

// The model that the builders are filling.
extern plan3D* buildPlan3D;

// Adds the numbers of w and of every wall meeting it at any of its vertices to numbers, without
// duplicates, up to 32.
void listWalls(wall* w, int16* numbers, int& count);

// Whether the part code is freed by clear3D(flags); flags 0 frees every code.
bool clearsCode(int flags, int partCode);

// The consistency check of the current window: the plan's lists and, for a 3D window, its scene
// and every surface of its model, its clip list and its display list.
void memCheckX();
