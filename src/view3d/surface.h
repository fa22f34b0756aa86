#pragma once
// The polygon record of the 3D model, and the lists that hold such records.
//
// A surface is one block: the fixed part below, then its model vertices, its device vertices and,
// when it has them, its neighbours. Every builder makes its polygons through newSurf or
// plan3D::makeGenSurf; the scenes transform, clip, order and draw them without knowing what they
// stand for. A surface lives in exactly one list (the model's, a scene's clip list or a scene's
// display list) and whoever takes it out of that list frees it.
#include <cstddef>
#include <cstdint>

#include "geometry/alist.h"
#include "geometry/location3.h"
#include "platform/wintypes.h"

// A vertex in device (view) coordinates: sub-pixel x and y, depth z.
struct devVert {
  int16 x = 0;
  int16 y = 0;
  int16 z = 0;
};

// surfFlags bits.
constexpr BYTE kSurfClipPiece = 0x02;   // made by view clipping; held by a scene's clip list
constexpr BYTE kSurfSplitPiece = 0x04;  // made by depth-order splitting; held by a display list
constexpr BYTE kSurfNeighbours = 0x10;  // the record carries a neighbour per edge

// edgeBits marker bits of wall faces; bits 0 to 12 say which edges are drawn.
constexpr uint16 kEdgeWallFace = 0x2000, kEdgeWallSide0 = 0x4000, kEdgeWallSide1 = 0x8000;

struct surface {
  int16 devNormal[3];   // largest component 16000 to 32767 in magnitude once set up
  int16 devMax[3];
  int16 devMin[3];
  int32 planeConst;     // devNormal . the first device vertex
  uint16 edgeBits;      // bit i: the edge from vertex i to the next is drawn
  int16 listIndex;      // index in the model's list; in a piece the number the scene gave it
  int16 ownerNo;        // number of the owning item; in a piece the model surface it came from
  BYTE partCode;
  BYTE subIndex;       // room index of a face, floor or ceiling; opening index of opening parts
  BYTE colorByte;      // colour * 8 + shade below 224, flat colours to 253, 254 outline, 255 none
  BYTE devStamp;       // stamp of the view transform of the device vertices; 0 not computed
  BYTE surfFlags;
  BYTE cullBits;       // camera slot k: bit k culled, bit k + 4 went through the clip test
  int16 vertexCount;
  int16 logMax[3];      // model bounds in eighths of an inch
  int16 logMin[3];

  location3* modelVerts();
  const location3* modelVerts() const;
  devVert* devVerts();
  const devVert* devVerts() const;
  // Null when the record carries no neighbours.
  int16* neighbours();
  const int16* neighbours() const;
  bool hasNeighbours() const { return (surfFlags & kSurfNeighbours) != 0; }
};

// The size the record is accounted with: 48 + 18n bytes, 2n more with neighbours.
std::size_t surfaceBytes(int n, bool withNeighbours);
// The size the heap records for it: that size rounded up to a multiple of 4, plus 4.
std::size_t surfaceBlockSize(int n, bool withNeighbours);
// The most vertices a record may have.
constexpr int kMaxSurfVerts = 2000;

// A record for n vertices, registered with the heap checker and in no list: no edges drawn, no
// colour, device vertices not computed, every neighbour -1. The caller sets kSurfNeighbours in
// surfFlags when it asked for neighbours. Null when n is out of range or memory is short.
surface* newSurf(int n, bool withNeighbours);
// Unregisters and frees a record (null is allowed).
void freeSurf(surface* s);

// logMax and logMin from the model vertices, eighths of an inch truncated toward zero.
void logExtSurface(surface* s);
// After the device vertices are set: the normal (unless a split piece, which keeps its own),
// the plane constant and the device bounds. Returns 1.
int surfaceSetup(surface* s);
// Which side of t's plane a device point lies on: t's normal dotted with it, less t's plane constant.
int32 sideOfSurface(const devVert& p, const surface* t);
// The side values of s's vertices toward t: the one of larger magnitude is returned and the other
// stored in nearest, both negated when t's normal points away from the viewer (z below 0).
int32 sideOfSurface(const surface* s, const surface* t, int32& nearest);
// The model-space normal by Newell's method over every vertex, not normalised.
vector3 getNormal(const surface* s);
// Internal error 11116 when the record's size does not match its heap block.
void memSurfCheck(const surface* s);

// A list of surfaces with the behaviour of alist: holes keep the other entries' indexes and are
// reused first, the list grows by half up to alist::maxSlots. It does not own its surfaces unless
// told to free them.
class surfList : private alist {
 public:
  explicit surfList(int capacity) : alist(capacity) {}
  ~surfList() override = default;

  // The index the surface took, or -1 when the list is full (the caller frees the surface).
  int pAdd(surface* s) { return alist::pAdd(asItem(s)); }
  int pAddNo(surface* s, int n) { return alist::pAddNo(asItem(s), n); }
  // Takes a surface out without freeing it; its index, or -1 when it is not held.
  int pRem(const surface* s) { return alist::pRem(asItem(const_cast<surface*>(s))); }
  int pRemNo(int n) override { return alist::pRemNo(n); }
  surface* at(int n) const { return asSurf(alist::at(n)); }
  int position(const surface* s) const { return alist::position(asItem(const_cast<surface*>(s))); }
  int numNodes() const { return alist::numNodes(); }
  int lastIndex() const { return alist::lastSlot(); }  // the highest index in use, -1 when empty
  int capacity() const { return alist::capacity(); }
  int nextFree() const { return alist::nextFree(); }
  // Empties the list without freeing the surfaces.
  void clearList();
  // Frees every surface and empties the list.
  void freeAll();

 private:
  static lobject* asItem(surface* s) { return reinterpret_cast<lobject*>(s); }
  static surface* asSurf(lobject* o) { return reinterpret_cast<surface*>(o); }
};

// A cursor over a surfList that skips holes; the list may lose entries while it runs.
class surfScan {
 public:
  explicit surfScan(const surfList& l) : list_(&l) {}
  surface* next() {
    while (cursor_ < list_->lastIndex()) {
      if (surface* s = list_->at(++cursor_)) return s;
    }
    return nullptr;
  }
  // The index of the surface last returned.
  int index() const { return cursor_; }
  void set(int n) { cursor_ = n - 1; }

 private:
  const surfList* list_;
  int cursor_ = -1;
};
