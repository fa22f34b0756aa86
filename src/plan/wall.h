#pragma once
// A straight wall: its ordered vertices, outline, number, cabinets and room entries per side, kind flags.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/objpool.h"
#include "geometry/plist.h"
#include "plan/subwall.h"
#include "plan/vertex.h"

class cabinet;
class plan;
struct roomentry;

// Kind flags of a wall.
enum : BYTE {
  wfInvisible = 0x01,
  wfBeam = 0x02,
  wfNoLocate = 0x04,
  wfNoRoom = 0x08,
  wfRailing = 0x40,
  wfKind80 = 0x80,
  wfKindMask = 0xC3  // the bits that make walls of different kinds for joining
};

// One line of a wall's cached outline: a face segment (side 0 or 1) or an end cap (side 4).
struct logline {
  BYTE side = 0;
  BYTE kind = 0;  // cap: the end; face: 2 junction or end, 10 + i opening i, 8 the last of its side
  floatLoc p[2];

  // A face segment runs from the end nearer the wall's start, held at the other side's index.
  location faceStart() const { return location(p[side == 0 ? 1 : 0]); }
  location faceEnd() const { return location(p[side == 0 ? 0 : 1]); }
};

// The railing style every new wall takes.
extern BYTE gRailBits;

class whatch;

class wall : public subWall {
 public:
  OBJECT_POOL_MEMBERS

  static constexpr std::size_t imageSize = 100;

  plist vertList;                       // start, end, then the tee points in order from the start
  logline* outline = nullptr;           // cached outline, ended by the second record of kind 8
  int16 wallNo = -1;                    // index in the plan's wallArray
  plist cabs[2];                        // cabinets standing against side 0 and side 1
  roomentry* roomEntries[2] = {nullptr, nullptr};
  BYTE wallFlags = 0;
  BYTE regen = 1;                       // 1 when the outline must be built again
  BYTE railStyle = 1;
  BYTE reserved99 = 0;

  wall(const pvector& line, vertex* vs, vertex* ve, double thickness);
  wall();  // an empty wall for the plan reader
  ~wall() override;
  wall(const wall&) = delete;
  wall& operator=(const wall&) = delete;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void memCheck() override;
  void write(pictIO& io) override;
  // The record with the given vertex numbers (each a vertex's number plus one) in place of those
  // of its list, then the records of its openings.
  void writeNumbered(pictIO& io, const std::uint16_t* numbers, std::size_t count);
  int16 which() const override;
  void extendToLoc(whichEnd e, const location& p) override;
  int checkOpening(opening* o, double x, double& lo, double& hi, int mode) override;

  // Openings: the face toward outside at x, the opening under p (3 none, 2 its middle, 0 or 1
  // the quarter toward that end), the opening at a distance for items placed along the wall.
  int checkOpenSide(double x, int mode);
  int findOpening(const location& p, opening*& io, int kind);
  opening* openAtLoc(double d, double& x, double& depthOffset);
  // The bay, box or bow window or fireplace under p off the wall line; part 0-2 its segment or end.
  opening* findBayWind(const location& p, int& part, double& dist);
  // The free stretch of a hatch between the other hatches around it, margin inside them.
  int checkHOpening(whatch* self, double x, double margin, double& lo, double& hi, whatch* neighbours[2]);
  // Fills the wall's polygon from start over length with the DC's pen and brush.
  // In a DXF file (no device context) a SOLID when solid, else the outline of the hatched part.
  void drawWallPoly(HDC hdc, double start, double length, bool solid = false);

  plist& getVertList() { return vertList; }
  vertex* vert(int i) { return static_cast<vertex*>(vertList.at(i)); }
  int numVerts() { return vertList.numNodes(); }
  int kind() const { return wallFlags & wfKindMask; }
  int outlineCount() const;  // number of records in the cached outline, 0 when none

  // The shared-vertex structure.
  void remove();
  vertex* vertRem(vertex* v);
  void vertAdd(vertex* v);
  void copy(wall& src, location* oldEnds);
  void cabTransFrom(wall* from);
  void addCab(cabinet* c, int side);
  // The nearest cabinet facing each face of the wall, not counting those of exclude.
  void closestCabs(cabinet** nb, double* dist, whichSide* nbSide, plist& exclude);

  // Moving ends.
  void extendAlong(whichEnd e, vector& d);
  vertex* extendToCross(pvector& line);
  wall* contract(vector& d);
  int mergeVert(vertex* v);

  // Outline.
  void lineGen();
  void lineEnds(vertex* v, whichEnd e, location* ends, std::vector<logline>& lines);
  void lineOpen(vertex* v, location* pen, std::vector<logline>& lines);
  void crossPts(vertex* v, wall* w, location* pts, int& side);
  wall* interSectWall(vertex* v);
  int lineEndLocs(location* out);
  int setWallLines(HDC hdc);

  // Creation and connection.
  int crossCheck(subWall& line, vertex** crossVertex);
  void spliceWalls(wall* other, vertex* v);
  int checkWall();
  // Joins the ends of the plan's curved walls that lie on this new wall to it; rect grows by
  // the areas that change.
  void newCurveConnect(RECT& rect);

  // Mirrors the wall, its openings and its electrical items about the axis line.
  void reflect(pvector& axis);

  // Rooms and dimension lines along the wall.
  void invalidateRoom();
  // Sets the thickness (inches) and has the outline built again.
  void changeThickness(double t);
  // The wall on which a room walk goes on at v, walking from end from; null: along this wall.
  wall* nextWall(vertex* v, whichEnd from, whichEnd& outFrom, int mode);
  // The same for the vertex at index vIndex of this wall; outIndex receives v's index in the
  // wall returned.
  wall* nextWallAt(vertex* v, int vIndex, whichEnd from, whichEnd& outFrom, int mode, int& outIndex);
  // The entry of side's chain at a distance along that side's walking direction.
  roomentry* getRoomEntry(whichEnd side, double along);
  // Where this wall's face fs at end e meets other's face at its end oe.
  location getCorner(whichSide fs, whichEnd e, wall* other, whichEnd oe);
  void dimenTransFrom(wall* from, plist* lines = nullptr);

  std::vector<std::uint8_t> image() const;
  // The same image put at off of w.
  void putRecordImage(plat::ByteWriter& w, std::size_t off) const;

  // Both faces, the end lines, the openings' 3D and the room mouldings of this wall into model;
  // once per model (its wall marks). Built by the 3D model code.
  void makeWall3D(class plan3D* model);

 private:
  // Whether w counts as joining this wall at v for the outline.
  bool joins(wall* w, vertex* v, int posInThis);
  // Outline state of one lineGen: the opening cursor and the two face offsets.
  int openCursor_ = 0;
  double lvx_ = 0, lvy_ = 0, rvx_ = 0, rvy_ = 0;
};

// The plan whose walls are being worked on: the current window's plan.
plan* wallPlan();

// Turns a drawn line into a wall joined to the plan; returns the wall made or changed, or null.
wall* FormNewWall(HDC hdc, location start, location end, int angleCode, double halfThick, double minLen,
                  int kindFlags, double* limits);
// Decides how end e of a drawn line joins the plan; 1 when no wall is to be made.
int AdjustStart(subWall& line, whichEnd e, vertex** v, wall** w, vector& adjust, vertex** crossVertex,
                int& status, double* limits);
// Joins nearby free wall ends and the crossing vertex to a new wall.
void newWallConnect(wall& nw, vertex* crossVertex);
// Whether the stretch from a to b crosses a straight wall of the plan other than the two given,
// away from the stretch's ends (with `fromA` also at a); with `wallEnds` also where it passes a
// wall's end.
bool crossesAWall(plan* pl, const location& a, const location& b, const wall* w1, const wall* w2,
                  bool wallEnds = true, bool fromA = false);

inline void wall::putRecordImage(plat::ByteWriter& w, std::size_t off) const {
  putSubImage(w, off);
  auto f = w.fixed<imageSize>(off);
  f.putI16(78, wallNo);
  f.putU8(96, wallFlags);
  f.putU8(97, regen);
  f.putU8(98, railStyle);
  f.putU8(99, reserved99);
}
