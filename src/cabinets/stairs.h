#pragma once
// Staircases: a chain of straight flights joined by landings, bottom to top. The plan owns its
// staircases, a staircase its parts, a flight its steps (one per riser line), a landing its edges.
#include <cstdint>
#include <string>
#include <vector>

#include "cabinets/box2.h"

class stairEdge;
struct location3;
class plan;
class plan3D;
class materialList;
class stairSection;
class landing;
struct railSpecify;

// One riser line across a flight, at the height of the tread above it.
class stepObj : public cadComponent {
 public:
  int16 height = 0;               // sixteenths of an inch
  int16 wallAt[2] = {-1, -1};     // the wall along each end of the step, or -1
  stairSection* owner = nullptr;

  // In 3D (view3d/step3d.cpp): the tread above this step line with its riser (or carriages),
  // the stringer sides and soffit where the flight is open, and the support walls under it.
  void makeStep3D(plan3D* model);
  // The riser face between a[0] and a[1] on this line and the stringer sides of its two ends,
  // reaching b[0] and b[1] on the next line.
  void makeRiser(plan3D* model, int part, location a[2], location b[2]);
  // The support wall under open end `end`; p: the lower front and upper back points of the
  // stringer's bottom edge.
  void makeUnderWall(plan3D* model, whichEnd end, location3 p[2], int straightBelow, int straightAbove);

  stepObj(const pvector& line, int h, stairSection* o) : cadComponent(line), height(static_cast<int16>(h)), owner(o) {}
  int16 which() const override { return cc::stepObj; }

  // The rail and balusters over this tread along its end `end` (nothing at an end against a
  // wall), into the model being built.
  void makeRailing(whichEnd end);
};

class stairCase : public lobject {
 public:
  static constexpr int16 recordSize = 80;
  static constexpr int maxNumbers = 40;
  // The DXF layer of staircases: the plan draws them in one group with the walls.
  static constexpr int drawLayer = 1;

  cadList parts{10};
  double riserHeight = 7.5;
  double spareTread = 10.0;
  double stairTread = 10.0;
  double totalRise = 108.0;
  int16 nosing = 1;
  int16 treadThick = 16;
  int16 sideInset = 16;
  int16 railSize = 32;
  BYTE style[6] = {0, 0, 1, 1, 0, 0};
  BYTE reserved[4] = {0, 0, 0, 0};
  int16 stairNo = -1;
  BYTE colors[8] = {255, 255, 255, 255, 255, 255, 255, 255};

  stairCase() = default;
  ~stairCase() override;
  stairCase(const stairCase&) = delete;
  stairCase& operator=(const stairCase&) = delete;

  int16 which() const override { return cc::stairCase; }
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;

  // The lowest free number 0 to 39, and the staircase appended to the plan's list; -1 (and not
  // added) when the plan already holds 40 numbered staircases.
  int pAdd(plan* p);
  int pRem(plan* p);
  static stairCase* at(int n, plan* p);
  stairCase* split(int k);
  void mergeSection(stairCase* other);
  void reflect(const pvector& axis);
  void setHeights();
  void movePropCall(box2* part, int dir, const vector& v);
  void movePropogate(box2* part, int dir, const vector& v);
  // The whole staircase moved by v (an area move carries it along).
  void moveAll(const vector& v);

  box2* part(int i) const { return static_cast<box2*>(parts.at(i)); }
  int last() const { return parts.lastSlot(); }
  int flightCount() const { return (last() + 2) / 2; }
  // The outline of one side (view3d/stairoutline.cpp): a new array of count records, registered
  // with the heap checker, that the caller deletes.
  stairEdge* getStairEdges(whichSide side, int& count);

  std::vector<std::uint8_t> record() const;
  bool setRecord(const std::uint8_t* rec, std::size_t size, int version);

  // The staircase whole: with list null its surfaces into model, else (model null) its
  // materials counted into list and no surface made.
  void makeStair3D(plan3D* model, materialList* list);
  // The railings of the landings along one side of the outline, into model or counted into
  // list; valid while the staircase's outline is held.
  void landRail3D(plan3D* model, whichSide side, railSpecify& rail, materialList* list);
};

class stairSection : public box2 {
 public:
  static constexpr int16 recordSize = 122;
  static constexpr double maxLength = 480.0;

  BYTE reserved[12] = {};
  stairCase* stair = nullptr;
  double treadWidth = 10.0;
  int16 treads = 0;
  int16 drawnDown = 0;
  cadList steps{10};

  stairSection() = default;
  ~stairSection() override;

  int16 which() const override { return cc::stairSection; }
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void tdraw(HWND hwnd, int) override;
  void memCheck() override;

  void setTreads();
  void moveSecSide(whichSide side, double d);
  void snapIfCan();
  stepObj* step(int k) const { return static_cast<stepObj*>(steps.at(k)); }
  // The tread count and width that the rule gives for the present length.
  void treadRule(int& n, double& w) const;
  // The treads of this flight into model, or their materials into list.
  void makeSection3D(plan3D* model, railSpecify* rail, materialList* list);

  std::vector<std::uint8_t> record() const;
  bool setRecord(const std::uint8_t* rec, std::size_t size);

  // 1 when the outline of `side` runs on straight past this flight's side edge at `end`
  // (view3d/stairoutline.cpp); valid while a staircase's outline is held.
  int isParallel(whichEnd end, whichSide side) const;

 protected:
  void tempOutline(HDC dc) override;
};

class landing : public polyVector {
 public:
  static constexpr int16 recordSize = 114;
  static constexpr int maxEdges = 40;

  BYTE reserved[12] = {};
  stairCase* stair = nullptr;
  int16 loEdge = -1;
  int16 hiEdge = -1;

  landing() { closed = 1; }
  landing(const pvector* lines, int count, int lo, int hi);
  ~landing() override;

  // In 3D (view3d/landing3d.cpp): the slab, skirt and support walls into model, or with a
  // materials list only the landing's materials.
  void makeLanding3D(plan3D* model, materialList* list);
  // 1 when the staircase outline runs on straight past end `end` of edge `edge`; side gets the
  // outline side holding the edge, or onLine (4) when neither does.
  int isParallel(whichEnd end, int edge, whichSide& side) const;
  // One railing run along the stretch `run` of outline record `index` of `side`; previous is
  // the record whose run this one continues, or null.
  void railSection3D(railSpecify& rail, int index, whichSide side, pvector run, pvEdge* previous,
                     materialList* list);

  int16 which() const override { return cc::landing; }
  void setRect(RECT& r) override;

  void fixLoHi();
  void snapIfCan();

  static int findLandSections(const location& click, stairSection* found[3]);
  static int lineUpSections(const location& click, stairSection* found[], int& turn, int& side);
  static landing* makeLanding(const location& click);
  int linkToSections(stairSection* found[]);

  std::vector<std::uint8_t> record(int edgeCount) const;
  bool setRecord(const std::uint8_t* rec, std::size_t size, int version, int& edgeCount);
};

// Puts a flight that belongs to no staircase into a new staircase of the plan and works out
// its heights; null (the flight untouched) when the plan has no free staircase number.
stairCase* putInNewStaircase(stairSection* f, plan* p);

// The flight's or landing's staircase, or null.
stairCase* stairOf(box2* part);
void setRectSec(stairSection* s, RECT& r);
void setRectLand(landing* l, RECT& r);

// Reading the stair records of a plan file: a staircase record, then its parts, each landing
// followed by its edge records. Each answers false for a damaged record and says why.
namespace stairRead {
stairCase* caseRecord(plan& p, const std::uint8_t* rec, std::size_t size, int version, std::string& why);
// Appends a flight or landing; a landing reads its edge records through next (null when the
// file holds no further record).
bool partRecord(stairCase* s, const std::uint8_t* rec, std::size_t size, int version,
                const std::uint8_t* (*next)(void* ctx, int& len), void* ctx, std::string& why);
// An edge record of a file before version 106, for the landing read last.
bool edgeRecord(stairCase* s, const std::uint8_t* rec, std::size_t size, std::string& why);
// The old single-flight stair item: a new staircase of one flight, numbered into the plan; null
// for a damaged record.
stairCase* oldStair(plan& p, const std::uint8_t* rec, std::size_t size, std::string& why);
// After the last record: every staircase must begin and end with a flight.
bool finish(plan& p, std::string& why);
}  // namespace stairRead

// The faults of the plan's staircases, one line each; empty when sound.
std::string stairFaults(plan& p);
