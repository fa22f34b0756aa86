#pragma once
// Cabinets: base, full-height and wall cabinets, shelf-and-rod runs, and every library fixture,
// appliance or piece of furniture, which the plan carries as a cabinet owning its library item.
//
// The pvector part: the location is the middle of the back edge, the vector runs from there to
// the middle of the front edge (its length is the depth). The body reaches half the width to
// each side of it. Sides: 0 left end, 1 right end, 2 back, 3 front.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/plist.h"
#include "geometry/pvector.h"

class fixtHeader;
class plan;
class wall;
namespace plat {
class ByteWriter;
class ByteReader;
}  // namespace plat

using cabType = int16;  // 0 base, 1 full height, 2 wall cabinet, 3 shelf and rod

// Front items: one 16-bit word each, the kind in the top 4 bits, the top edge's height above
// the floor (sixteenths) in the low 12. Kinds 8 and up are door-like.
namespace cabFront {
inline constexpr int shelves = 0, opening = 1, blank = 2, cuttingBoard = 3, panel = 4, drawer = 5,
                     dblDrawer = 6, leftDoor = 8, rightDoor = 9, dblDoorL = 10, dblDoorR = 11, appliance = 15;
inline constexpr int maxItems = 7;
inline int kind(uint16 w) { return (w >> 12) & 0xF; }
inline int top(uint16 w) { return w & 0xFFF; }
inline uint16 make(int k, int t) {
  return static_cast<uint16>(((k & 0xF) << 12) | (t < 0 ? 0 : t > 0xFFF ? 0xFFF : t));
}
}  // namespace cabFront

// frontInfo bits.
inline constexpr BYTE fiCountMask = 0x0F, fiGlass = 0x20, fiRollOut = 0x40, fiBackDoors = 0x80;

class cabinet : public pvector {
 public:
  // The object image from its first byte: record byte 4 + k holds image byte k.
  static constexpr std::size_t imageSize = 116;
  static constexpr int16 maxSize = 240;  // widths and depths, whole inches

  int16 width = 0;         // whole inches, across the depth direction
  int16 topHeight = 0;     // sixteenths above the floor
  int16 bottomHeight = 0;  // sixteenths; 0 for base and full-height cabinets
  lobject* connect[4] = {};  // per side: the wall, cabinet or stairs it is fitted against
  whichSide connectSide[4] = {leftSide, leftSide, leftSide, leftSide};  // the side of it touched
  cabinet* cornerCab[2] = {};  // per end: the cabinet met at an inside corner there
  uint16 front[7] = {};        // front items from the top down
  int8_t labelPos = 0;         // label: signed inches from the back edge along the depth axis
  BYTE special = 0;            // bits 0-2 special end kind; bit 3: it is side 1
  cabType type = 0;
  fixtHeader* fixture = nullptr;  // the carried library item, owned
  int16 listIndex = -1;           // in the plan's cabinet list
  BYTE faceStyle = 0;             // 0 plain doors, 1 framed doors
  BYTE frontInfo = 0;
  BYTE cornerSize = 0;            // 0 straight; else the notch-side length of an L-shaped corner cabinet
  BYTE dragMark = 0;              // nonzero while dragged; the wall tool's carriers hold 255
  BYTE colors[4] = {255, 255, 255, 255};

  cabinet();
  cabinet(const location& at, int width, int depth, int height);
  ~cabinet() override;
  cabinet(const cabinet&) = delete;
  cabinet& operator=(const cabinet&) = delete;

  int16 which() const override;
  void write(pictIO& io) override;
  lobject* copyItem() override;
  void memCheck() override;
  void setRect(RECT& r) override;
  void draw(HDC hdc) override;
  void showCircle(HDC hdc) override;
  // The cabinet's material line: its module code as the size, "base cab." and the like.
  int16 getMatData(matRecord* rec, BYTE& category) override;
  int16 getTypeString(matRecord* rec, int16 kind) override;
  void loadMatData() override;
  // The front line from the end at side 1 to the end at side 0, cut back where a cabinet joined
  // at a corner covers it (shortened then 1).
  pvector getFrontPV(int& shortened) const;
  // The special end or front of an end, radius-end or peninsula cabinet.
  void specialDraw(HDC dc);
  void drawCabText(HDC dc);
  // How far the carried library item's back edge stands in front of the cabinet's back.
  double fixtureBack() const;
  // The text of the label: the cabinet's materials description, empty while it has none.
  std::string labelText();
  // The temporary dimension line of a dragged cabinet; erase draws its number in the background.
  virtual void drawDimen(HDC dc, int erase);
  // The temporary figure in a window, with its dimension line.
  void tdraw(HWND w, int erase);

  void setup();
  void defaultFront();
  void labelPosition();
  int frontCount() const { return frontInfo & fiCountMask; }
  void setFrontCount(int n);
  virtual void getWidthVals(double& step, double& min, double& max);
  virtual void getDepthVals(double& step, double& min, double& max);
  virtual void setWidth(int w);
  virtual void setCDepth(double d);
  virtual void setHeight(int top, int bottom);
  cabinet* copyCab() const;
  // The shape, sizes, fronts, style and colours of this cabinet given to c (no links, no item).
  void copyBodyTo(cabinet& c) const;

  void disconnect(int s);
  void disconnect(lobject* item);
  // Clears both ends' corner partnerships, each partner's link back included.
  void unlinkCorners();
  static cabinet* findCab(const location& at, int t, double& along, double& across);
  // Mirrors the item about the line; links and sides follow.
  void reflect(pvector& line);

  // Geometry of the sides.
  double depth() const { return length; }
  vector throughSide(int s) const;
  pvector getSide(int s) const;
  void getEnds(int s, location* ends, int swap) const;
  location centre() const { return locAlong(length / 2, startEnd); }
  bool isCorner() const { return cornerSize != 0; }

  // Neighbourhood and fitting.
  void moveBox(wall** walls, double* dist);
  void getCabDist(lobject** nb, double* dist, whichSide* nbSide, plist& exclude);
  void closestCabs(cabinet** nb, double* dist, whichSide* nbSide, plist& exclude, int which);
  int cabIntersect(const pvector* sides, int& mine, cabinet* other, int& theirs, double& dist, int which);
  int cabInt2(const pvector* sides, int& mine, cabinet* other, int& theirs, pvector& theirLine, double& dist,
              bool fixed);
  int checkX(double lo, double hi) const;
  int checkY(double lo, double hi) const;
  void cornerCabs(cabinet** partner, double* along, double* across);
  // The device rectangle of the cabinet alone, as setRect gives it before its corner partners'.
  void ownRect(RECT& r) const;

  // How far side s stands off a wall face it is fitted to: furniture keeps its back 1.125 inches
  // off the wall, everything else touches the face.
  double wallGap(int s) const;
  // Whether side s stands on face k of the straight wall w, within an inch of the face or of the
  // side's gap from it; out gets how far the side's middle lies out from the face, along where
  // it lies along the wall.
  bool standsOnFace(int s, const wall& w, int k, double& out, double& along) const;

  // Which side (0 to 3) of the cabinet lies along a room face within dist of it; 4 for none.
  int closeSide(const pvector& face, double& dist, double span[2]) const;

  // The record body (object image) and its reading. Links are stored as numbers: see the
  // plan file code; getImage leaves them to the caller.
  void putImage(plat::ByteWriter& w, std::size_t off, const plan* p) const;
  bool getImage(plat::ByteReader& r, std::size_t off, int32* linkNo, int32* cornerNo);
};

// A base or full-height cabinet's label on two lines where it reads best: before the first 'x',
// or for a long text without one after the last digit before the first '-'.
void splitCabLabel(const std::string& text, int type, std::string& first, std::string& second);

// The free room of a box on its four sides: the box runs from the middle of its back edge along
// axis to the middle of its front edge, width across it.
void moveBox(pvector* axis, double width, wall** walls, double* dist);

// Reading cabinet records: the links are numbers until every cabinet of the plan is read.
namespace cabRead {
// A cabinet, old stair or fireplace record of class code 15 (or 17 with its fire record); the
// library item that follows is read through next. Null and why set for a damaged record.
cabinet* record(plan& p, const std::uint8_t* rec, std::size_t size, int version,
                const std::uint8_t* (*next)(void* ctx, int& len), void* ctx, std::string& why);
// After the last record: the numbers become links; false (why set) when one names nothing.
bool fix(plan& p, std::string& why);
// Forgets what a failed read left pending.
void reset();
}  // namespace cabRead

// The faults of the plan's cabinets and their links, one line each; empty when sound.
std::string cabinetFaults(plan& p);
