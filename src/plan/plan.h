#pragma once
// One floor plan: the container of every item of a floor with the floor's settings and defaults.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/alist.h"
#include "geometry/location.h"
#include "geometry/plist.h"
#include "plan/roomparam.h"
#include "platform/wintypes.h"

class devTrans;
struct fileType;
class foundation;
class pictIO;
class plan3D;
class materialList;
class picture;
class wall;
class opening;
class box2;
class polyVector;
class firePlaceO;
class pvector;
class room;
class vertex;
class wallIndex;
struct roomentry;

// The abstract base of a plan and of a 3D window's scene, so that a window slot can hold either.
class masterPlan {
 public:
  virtual ~masterPlan();
  virtual void clear() = 0;
  virtual void setRect(RECT& r) = 0;
  virtual int getdisplayed() = 0;
  virtual void setdisplayed(int flags) = 0;
  virtual void drawPlan(HDC hdc, RECT& r, int& stage, int all) = 0;
  virtual void memCheck() = 0;
  virtual int16 which() const = 0;
};

// The 28-byte cabinet defaults block; lengths in sixteenths of an inch unless said otherwise.
struct cabDefaultBlock {
  BYTE minWidth = 0;  // whole inches
  BYTE reserved1 = 0;
  BYTE widthStep = 0;
  BYTE counterThick = 0;
  BYTE counterOverhang = 0;
  BYTE panelGap = 0;
  BYTE faceStyle = 0;
  BYTE reserved7 = 0;
  int16 wallBottom = 0;         // floor to the bottom of wall cabinets
  int16 height[3] = {0, 0, 0};     // top height per type: base, full height, wall
  int16 width[3] = {0, 0, 0};
  int16 depth[3] = {0, 0, 0};

  static constexpr std::size_t imageSize = 28;
  std::vector<std::uint8_t> image() const;
  bool setImage(const std::uint8_t* data, std::size_t size);
  // Whether every value lies where the cabinet code can use it (a step under one inch would
  // divide by zero, a height past 12 bits does not fit a front item).
  bool valid() const;
};

// The plan item kinds that have a colour of their own in a window's colour table.
enum planKind : int {
  kindDimensions = 0, kindRoomLabels = 1, kindText = 2, kindWalls = 3, kindWindows = 4, kindDoors = 5,
  kindCabinets = 6, kindFixtures = 7, kindFurniture = 8, kindElectrical = 9, kindBeams = 10,
  kindNoLocate = 11, kindHatching = 12
};

class plan : public masterPlan {
 public:
  static constexpr std::size_t imageSize = 512;
  static constexpr std::size_t fileNameSize = 96;

  plist wallList;
  plist dimenList;
  plist servList;
  plist textList;
  int16 reserved18 = 0;
  alist roomList;
  alist wallArray;
  alist cabList;
  int16 vertCount = 0;
  int16 displayed = 0;
  int16 saveCount = 0;
  std::string fileName;  // the full path; the image holds it cut to fit
  int16 changeCount = 0;
  double snapDist = 0.0;
  double baseSnapDist = 0.0;
  int16 nominalThick[4] = {0, 0, 0, 0};
  int16 dimNumHeight = 0;
  float textSize = 0.0f;
  int16 reserved190 = 0;
  int16 windWidth = 0;
  int16 windTop = 0;
  int16 windSill = 0;
  int16 reserved198 = 0;
  int16 windowOptions = 0;
  uint16 planFlags = 0;
  int16 minDimenArea = 0;
  int16 scrollStep = 0;
  BYTE minWallLength = 0;
  BYTE reserved209 = 0;
  int16 snapUnit = 0;
  int16 manualReach = 0;
  int16 autoReach = 0;
  int16 firstLineOffset = 0;
  int16 lineSeparation = 0;
  int16 moveSpeed = 0;
  int16 reserved222 = 0;
  int16 minNumberSize = 0;
  roomParam roomDefaults;
  int16 reserved244 = 0;
  BYTE windType = 0;
  BYTE windMaterial = 0;
  BYTE frameThick = 0;
  BYTE frameWidth = 0;
  BYTE windSeparation = 0;
  BYTE reserved251[3] = {0, 0, 0};
  BYTE kindColors[16] = {};
  foundation* foundSetup = nullptr;
  cabDefaultBlock* cabDefaults = nullptr;
  plan3D* model3D = nullptr;
  plist stairList;
  BYTE reserved286[12] = {};
  BYTE itemColors[32] = {};
  int16 reserved330 = 0;
  int16 stairPartsWord = 0;  // the stair-part list's extra word of the file, carried
  BYTE paletteRGB[120] = {};
  BYTE shadeSteps[32] = {};
  HPALETTE hPalette = nullptr;
  BYTE* logPalette = nullptr;
  materialList* matList = nullptr;
  cadList stairParts;
  picture* cadPict = nullptr;

  plan(int wallCap, int cabCap, int roomCap, int partCap);
  ~plan() override;
  plan(const plan&) = delete;
  plan& operator=(const plan&) = delete;

  void clear() override;
  void setRect(RECT& r) override;
  int getdisplayed() override { return static_cast<uint16>(displayed); }
  void setdisplayed(int flags) override { displayed = static_cast<int16>(flags); }
  void drawPlan(HDC hdc, RECT& r, int& stage, int all) override;
  void memCheck() override;
  int16 which() const override;
  // 3D windows on this plan (built with the 3D views): a wall elevation of room seen from point,
  // or with no room the plan overview; and a camera view along a plan line. 1 when a window
  // opened.
  int elevate(room* r, const location& point);
  int perspectProc(const pvector& line);

  void setDefaults();
  void setMin();
  void setCabDefaults();
  void setWindDefaults();
  void roomParInit();
  void defaultColor();
  void setColorDefaults();
  int getFloor() const;
  void memCheckAll();
  COLORREF getColor(int kind) const;
  // The colour rule itself, given the print mode bits, the window's option word and its colour table.
  static COLORREF colorFor(int kind, int printMode, unsigned options, const BYTE table[16]);

  // Keeps the windows and the 3D model in step with a change of an item.
  void update3D(lobject* item, int kind, int noDraw);
  // Builds the shared 3D model whole unless it is built: flags 0 everything, 4 floors and
  // ceilings, 1 walls, 0x08/0x10/0x20 cabinets and library items.
  void mainViewAll(int flags);
  void regenAll(int flags);
  // What update3D has noted for its 3D surfaces to be replaced, and how often it did replace them.
  const std::vector<lobject*>& pending3D() const { return noted3D_; }
  long rebuilds3D() const { return rebuilds3D_; }

  // The plan file (the format lives with the shell's file code).
  int16 planSave(pictIO& stream, int flags);
  void write(pictIO& stream);
  void getVerts(alist& vertices);
  void writeVerts(pictIO& stream, alist& vertices);
  // A new plan from an open stream, or null when it holds no plan or a damaged one.
  static plan* read(pictIO& stream, devTrans* view, const char* name, int flags);
  static alist* readVerts(pictIO& stream);
  lobject* readObject(pictIO& stream, alist* vertices);
  wall* readWall(int kind, const std::uint8_t* image, std::size_t size, alist* vertices);
  void fixCabinets();
  // Undo through a temporary plan file.
  void undoSaveFile();
  void undoRestoreFile();
  static int16 saveAsPlan(plan* p, HWND w, const fileType* filter);
  // Items of kinds this version cannot keep were left out when the plan was read: saving over
  // its file asks first. Kept in memory only.
  bool readPartial = false;

  // The 512-byte memory image whose bytes 2..511 go into the plan-file header.
  std::vector<std::uint8_t> image() const;
  // Takes the settings of an image back (lists, pointers and counts are the plan file's to rebuild).
  bool setImage(const std::uint8_t* data, std::size_t size);

  // Snapping and wall lookup.
  void snapLoc(location& a, location& b, int angleCode) const;
  void snapFinal(location& a, location& b, int angleCode, double thickness) const;
  void snapSetup(pvector& line, double thickness) const;
  void snapCorrect(double& offset) const;
  class vector snapMove(pvector& line) const;
  wall* findWall(location& p, boolean withHidden);
  wall* closestWall(location& p, double& dist, int withAll);
  // Up to two walls of the current plan within reach of p, nearest first; returns how many.
  static int findWall2(location& p, wall** walls, double* dists, double* alongs, double tol);
  // The first wall with a bay, bow window or fireplace under p within reach; dist 32766 when none.
  wall* findBayWall(const location& p, opening*& bay, int& part, double& dist, double reach);

  // The plain box shape of the stair parts whose outline passes nearest p (within 6 inches).
  box2* findBox(location& p);
  // The polygon of the stair parts with the edge nearest p (nearer than maxDist): that edge, and
  // end 1 when p lies within 4 inches of the ring's first or last corner along the edge.
  polyVector* findPoly(location& p, double maxDist, int& edge, int& end);

  // Splits a wall in two at a point; returns the new second wall or null.
  wall* wallBreak(HWND w, location& p, wall* target);

  // Drawing: the cabinets and library items, the dimension lines.
  void dispAllCabs(HDC hdc, int showCabs, int showFixtures, int showFurniture, int inWindow, int& stage);
  void dispAllDimen(HDC hdc, RECT& rc, int manual, int automatic);
  // Whether w belongs to the rectangle of edges; t[0..n) where it crosses the border, endIn[i]
  // whether its start and end lie inside.
  int wallInBox(wall* w, pvector* edges, double* t, int* endIn, int& n);
  // Deletes the items of the Delete Items categories from the whole plan.
  void delObjects();
  // Mirrors every item of the plan left to right about the north-south line through (0, 0).
  void reverse();
  // Exterior dimensions: every exterior line made again; 1 when an outline got lines.
  int extDimenMaster();
  void extDimenSort(struct ListTag** ptrs, int n, int maxGap, int& offset, int& count);
  void extDimenLoad(struct ListTag** ptrs, int count, int& offset, class dimenLine* line, struct dimenMark* marks,
                    int& numMarks, int withOpenings);
  // Brings up to date the lines with vertex marks on walls whose outline is to be rebuilt.
  void parallelDimenFix();

  // Rooms are traced again when something next needs them.
  int updateRooms(int traceAll);
  room* makeRoom(wall* startWall, vertex* startVertex, whichEnd startEnd, int mode, int& failed);
  int makeAllRooms(std::vector<int>* newIndexes);
  // Rings inside other rooms become holes of the innermost room around them, which then excludes
  // what they enclose; `more` holds traced rooms not in the room list yet.
  void settleHoles(const std::vector<room*>* more = nullptr);
  // The room a hole lies in; null for a ring that is no hole.
  room* holeHost(const room* hole, const std::vector<room*>* more = nullptr);
  room* setInSide(location& p, boolean& created, int addToList);
  // The room a click at p lies in, the rooms brought up to date first; where p lies in no room,
  // the message that says so and null.
  room* clickedRoom(location& p);
  roomentry* inRoom(location& p);
  roomentry* inOutsideRoom(location& p, double limit);

  // Deriving a floor: the new plan for floor 0 with the settings f, or for an upper floor with
  // none; the caller names it. Short corner walls go; garage doors come over from the source.
  plan* masterFoundation(foundation* f);
  void delShort();
  void getFoundationBays(plan* source);
  // A free-standing fireplace under fireplace o in a wall that no foundation wall takes.
  void standingFire(firePlaceO* o);
  // Copies of the source's free-standing fireplaces, in this plan's cabinet list.
  void getInteriorFire(plan* source);
  // The fireplace of the foundation wall F at a under the fireplace o above.
  static opening* foundOpenFire(firePlaceO* o, wall* F, double a);
  // Piers around the outline rooms and along the stem-wall chains of a foundation on piers.
  void placePiers();
  // The footings of a foundation on continuous footings, drawn under its walls.
  void drawFootings(HDC hdc, double width);

  // The plan check: rooms rebuilt, opening sides fixed, unnamed rooms named, and the findings left
  // in errorLogger::gErrorLog.
  void planCheck();
  void fixOpenings();
  void defaultRoomName();
  void checkExterior();

  // The grid over the walls for look-ups near a place; update or sync it before use (see wallindex.h).
  wallIndex& wallGrid();

 private:
  std::vector<lobject*> noted3D_;
  std::unique_ptr<wallIndex> wallGrid_;
  long rebuilds3D_ = 0;
};

// The plan of the current window (through its scene in a 3D window); null when there is none.
plan* currentPlan();

// Sets a bay or bow window's depth until it is within 0.0005 inch of target, each try adding the
// difference still left; gives up after a bounded number of tries. Returns the tries made.
int fitDepth(class opening* o, double target);

// The plan-space box that drawing culls against (inches), and the tests against it.
extern double lowX, hiX, lowY, hiY;
void setHiLow(const RECT& rc, double margin);
bool isIn(const pvector* p);

// The offset grid of a wall being dragged sideways (snapSetup sets it, snapCorrect reads it).
extern double fgridFrac;
