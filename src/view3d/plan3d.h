#pragma once
// The 3D model of a plan: the list of its surfaces, with what the scenes and the builders share
// about it. The plan holds its shared model (for its overview and camera windows); a wall
// elevation builds a private model that its scene owns.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// The item whose build made a surface: an update frees and remakes exactly what one build made,
// whatever owner number or part code its surfaces carry (a railing's deck strip is coloured as
// the deck room's floor but goes with the railing wall).
struct madeBy {
  enum kindCode : BYTE { nobody = 0, wall = 1, cabinet = 2, stairCase = 3 };
  BYTE kind = nobody;
  int16 no = 0;  // wall number, number in the cabinet list, staircase number
  std::uint32_t key() const { return kind == nobody ? 0u : (std::uint32_t(kind) << 16) | std::uint16_t(no); }
};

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

  // Clears the groups of flags and builds them again (512: only the scenes are told).
  void regen(int flags);
  // Frees the surfaces of an item (an opening stands for its wall); a wall's mark is cleared.
  void delSurfaces(lobject* item);
  // Builds an item's surfaces again, by the same mapping.
  void replaceSurfaces(lobject* item);
  // An elevation's model is to be built again (at its next load) when the edited item is in it:
  // a wall it built (an opening stands for its wall), a cabinet on such a wall or built into it,
  // or a stair flight against such a wall.
  void updateTempPlan3D(lobject* item);

  // The palette colour number of a surface by its part code and owner; -1 when it gets none.
  int surfaceColour(const surface* s);

  // Additions and removals keep the record of what each build made.
  int pAdd(surface* s);
  int pRem(const surface* s);
  int pRemNo(int n) override;
  // The build under way; surfaces added meanwhile are recorded as its own.
  madeBy building;
  // Who made the surface at list index n (nobody for one added outside the builds).
  madeBy builderOf(int n) const;
  // Frees every surface that the item's build made; the number freed.
  int freeMadeBy(madeBy item);
  // While set, the list indexes of the surfaces added are appended to it.
  std::vector<int16>* added = nullptr;
  // Colours the surfaces at the given indexes that have no colour yet, then the clip pieces of
  // the scenes of this shared model that have none, as shadeAllSurfaces(1) does for the whole.
  void shadeNewSurfaces(const std::vector<int16>& indexes);

 private:
  std::vector<std::uint32_t> madeAt_;                              // builder key by list index
  std::unordered_map<std::uint32_t, std::vector<int16>> made_;     // list indexes by builder key
  // The list of the build under way, found once per build rather than once per surface.
  std::uint32_t lastKey_ = 0;
  std::vector<int16>* lastMade_ = nullptr;
  void forgetBuilds();

  // The room last found at an opening is kept for the next surface of the same opening and side.
  int cachedColour(const surface* s, long& openingKey, room*& cachedRoom);
  // Colours one surface of the model or a clip piece (mode 1: only when it has no colour).
  void colourOne(surface* s, bool piece, int mode, long& openingKey, room*& cachedRoom);
};

// The model that the builders are filling.
extern plan3D* buildPlan3D;
// The plan of that model, whose defaults the builders use whichever window is current; the
// current window's plan when no model is being filled.
plan* planBeingBuilt();

// For the length of a build: the item that the surfaces added to the model belong to.
class buildingFor {
 public:
  buildingFor(plan3D* model, madeBy::kindCode kind, int no) : model_(model) {
    if (!model_) return;
    kept_ = model_->building;
    model_->building = madeBy{kind, static_cast<int16>(no)};
  }
  ~buildingFor() {
    if (model_) model_->building = kept_;
  }
  buildingFor(const buildingFor&) = delete;
  buildingFor& operator=(const buildingFor&) = delete;

 private:
  plan3D* model_;
  madeBy kept_;
};

// Adds the numbers of w and of every wall meeting it at any of its vertices to numbers, without
// duplicates, up to 32.
void listWalls(wall* w, int16* numbers, int& count);

// Whether the part code is freed by clear3D(flags); flags 0 frees every code.
bool clearsCode(int flags, int partCode);

// The consistency check of the current window: the plan's lists and, for a 3D window, its scene
// and every surface of its model, its clip list and its display list.
void memCheckX();
