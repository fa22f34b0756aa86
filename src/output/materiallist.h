#pragma once
// The materials list of a plan: quantities of lumber, trim, sheet goods, openings, cabinets,
// electrical items and the like, counted from the items of a floor, an area or a room into 27
// categories, where equal materials merge into one record. The list lives as long as its plan;
// records are never removed, a build only resets and recounts them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/location.h"
#include "platform/wintypes.h"

class pictIO;
class plan;
class pvector;
class landing;
class lobject;
class room;
class stepObj;
class wall;
struct railSpecify;
struct spreadStruct;
namespace plat {
class ByteWriter;
}

// Unit codes in the first unit byte: the count is a length in inches (shown in feet after a
// build) or a volume in cubic feet (shown in yards).
enum : char { unitInches = 1, unitCubicFeet = 2 };

// The categories the loaders use by name.
enum matCategory : int {
  catFoundation = 3, catSubfloor = 5, catFraming = 6, catSiding = 7, catExtTrim = 8, catFlooring = 11,
  catWallBoard = 12, catWindows = 13, catDoors = 14, catCabinets = 15, catIntTrim = 16, catFixtures = 17,
  catAppliances = 18, catFurniture = 19, catElectrical = 20, catDecks = 25
};

// One material line.
struct matRecord {
  static constexpr std::size_t imageSize = 77;

  char sizeText[17] = {};
  BYTE key1 = 0;  // kind of material within its category
  BYTE key2 = 0;  // a variant of the kind
  char itemText[21] = {};
  char unit[2] = {0, 0};
  // Held wide in memory, so that lengths summed in inches never wrap; the image holds 16 bits.
  int count = -1;  // -1 a free slot
  int32 priceCents = 0;
  int16 reserved48 = 0;
  int32 reserved50 = 0;
  BYTE reserved54 = 255;
  BYTE reserved55 = 0;
  BYTE reserved56[16] = {};
  BYTE reserved72 = 255;
  BYTE reserved73 = 255;
  BYTE origin = 0;  // a build resets the count of records whose origin is below 10
  int16 sheetRow = -1;

  // Texts are cut to fit their fields and always end in a zero.
  void setSize(const std::string& s);
  void setItem(const std::string& s);
  void setUnit(const char* letters);  // up to two letters; null or "" for none
  void setUnitCode(char code);
  bool sameMaterial(const matRecord& o) const;

  // The 77-byte image at off; false (nothing written) when the count does not fit 16 bits.
  bool putImage(plat::ByteWriter& w, std::size_t off) const;
  // From an image of at least 77 bytes; the texts are ended within their fields.
  void getImage(const std::uint8_t* in);
};

// The category tables: two-letter code (a blank second letter makes it a one-letter code), name,
// and whether the category is hidden by default.
inline constexpr int kMatCategories = 32;
inline constexpr int kMatUsedCategories = 27;
extern const char matCode[kMatUsedCategories][3];
extern const char* const matName[kMatUsedCategories];
extern const BYTE matHide[kMatUsedCategories];
// The ID of a line in the window and the export: the category code and the line's number from 1.
std::string matLineId(int category, int number);

// A new array of newCount records holding the first oldCount of old (which is freed), the rest
// free slots; null when it cannot be had, old then left as it was.
matRecord* matAllocate(matRecord* old, int oldCount, int newCount);

class materialList {
 public:
  static constexpr std::size_t imageSize = 280;
  static constexpr int growStep = 5;
  // The most record slots one category holds: its capacity is a 16-bit field of the file.
  static constexpr int maxCapacity = 32765;

  struct category {
    int16 capacity = 0;
    matRecord* records = nullptr;
  };

  int16 recordSize = 0;
  int16 itemsListed = 0;  // records shown by the last load of the materials window
  uint32 shownMask = 0xFFFFFFFFu;
  tagFRECT buildArea;
  spreadStruct* sheet = nullptr;  // the open materials window's state, null while none is open
  plan* owner = nullptr;
  BYTE builtFromArea = 0;
  BYTE reserved[39] = {};
  category categories[kMatCategories];

  // The materials window frees its own state; it sets this when it is built.
  static void (*sheetFree)(spreadStruct* s);

  materialList();
  ~materialList();
  materialList(const materialList&) = delete;
  materialList& operator=(const materialList&) = delete;

  // Adds count (at least 1) of the material rec describes to category c; the index of the record
  // that holds it, with the count it had before in previousCount; -1 when it cannot be held.
  int matLookup(const matRecord& rec, int c, int& previousCount, int count);
  // One of the item's own material counted in the category its class gives, as matLookup counts
  // it; false, with nothing counted, where its class lists nothing. rec and category are left as
  // the item described them, for a caller that counts a second, changed record.
  bool countItem(lobject& item, int& previousCount, matRecord& rec, BYTE& category);
  bool countItem(lobject& item, int& previousCount);
  // The materials window of the list closed: its state goes. 0 when there was none.
  int matClearingWindow();

  // Counts the materials of the whole floor (box null), of the area inside the four edges of box,
  // or of the room in gMatRoom. Returns the sum of the category capacities.
  int matBuild(pvector* box, int boxEdges);

  // Loaders of walls, foundation walls and rooms; range null or {from, to} along the wall.
  void loadWallData(wall* w, const double* range, int side);
  void loadFoundationWall(wall* w, const double* range);
  void loadOpeningData(wall* w, const double* range);
  void loadExtRoomData(room* r);
  void loadFoundRoomData(room* r);

  // The treads and risers of one stair step and the framing and floor of one landing, for the
  // staircase builder when it counts a staircase into the list: exterior 1 lists them with the
  // decks and walks, 0 with the interior trim.
  void stepLoad(stepObj* step, int exterior);
  void loadLanding(landing* l, int exterior);

  // Railings: the rails and balusters of one run; one run between two distances along its line
  // with the kinds of its two ends (gapEnd: the far end of the gap after it); a railing wall.
  void railPartLoad(const railSpecify* railing, double length, int balusters, int noShoe);
  void railSecLoad(double from, double to, double gapEnd, const int* endKinds, const railSpecify* railing);
  void loadRailing(wall* w, const double* range);

  // Writes the list as a tab-delimited text file that the user chooses. 0 written; -1 nothing
  // listed yet, cancelled or failed (any message shown).
  int matExport(HWND owner);
  // The text of the export file.
  std::string exportText() const;

  // The materials file beside the plan file planPath: written after the plan file (edits of an
  // open window first), and read into a new list whose owner is set. matWrite answers 0, or -1
  // when the file could not be written (reported; an old file stays as it was). matRead answers
  // this list, or null (reported) when the file is missing or damaged, the list then empty;
  // damaged, when given, tells a file that is there but cannot be read from one that is missing.
  // Writes the file to an open stream (edits of an open window first); 0, or -1 on a failed write.
  int matSave(pictIO& io);
  int matWrite(const std::string& planPath);
  materialList* matRead(const std::string& planPath, bool* damaged = nullptr);
  // The whole file as matWrite writes it.
  std::vector<std::uint8_t> fileImage() const;
  // Frees every category array; every capacity becomes 0.
  void freeCategories();

  // The materials window. spreadLoad lays the list out in the window's sheet; matReadOut copies
  // the edited item texts, counts and prices back (nothing while no window is open); matPrint
  // prints the sheet (false when it could not be). matDisplay opens the window, building the list
  // first while it is empty; matRebuild builds from the rectangle (null the whole floor) and
  // shows the result; matBuildRoom from one room; rebuildSheet builds again into the open window.
  void spreadLoad(HWND window);
  void matReadOut();
  bool matPrint();
  void matDisplay();
  void matRebuild(const tagFRECT* rectangle);
  void matBuildRoom(room* r);
  void rebuildSheet();
  // The face of the window's font; "Modern" keeps the sheet's own.
  static std::string fontName;

  // Reading the records.
  const matRecord* record(int c, int slot) const;
  int totalCapacity() const;
  // The 280-byte image of the list record.
  std::vector<std::uint8_t> image() const;
  // The record's fields before the capacities, each at its offset: the one layout that image()
  // puts and matRead gets. io takes i16, u32, f64, u8 and bytes at an offset, of list const or not.
  template <class List, class IO>
  static void recordFields(List& list, IO& io) {
    io.i16(0, list.recordSize);
    io.i16(2, list.itemsListed);
    io.u32(4, list.shownMask);
    io.f64(8, list.buildArea.left);
    io.f64(16, list.buildArea.top);
    io.f64(24, list.buildArea.right);
    io.f64(32, list.buildArea.bottom);
    // The window and plan pointers (40, 44) and the array pointers mean nothing on file: 0.
    io.u8(48, list.builtFromArea);
    io.bytes(49, list.reserved, sizeof list.reserved);
  }
};

// The materials file of a plan file: the third-last and second-last characters of its name
// become "MT" (HOUSE.PL1, HOUSE.MT1), in the case of the letters replaced, and a plan's backup keeps
// the materials backup (HOUSE.PB1, HOUSE.MB1); "" for a name too short.
std::string matFileName(const std::string& planPath);

// The list that item loaders add to: the one being built, else the current plan's.
materialList* matTarget();
// Makes a list the one that item loaders add to while the scope lasts.
class matBuildingScope {
 public:
  explicit matBuildingScope(materialList* l);
  ~matBuildingScope();
  matBuildingScope(const matBuildingScope&) = delete;
  matBuildingScope& operator=(const matBuildingScope&) = delete;

 private:
  materialList* saved_;
};

// The room of a room build; null except while one runs.
extern room* gMatRoom;

// Appends text in field form (enclosed in double quotes, each one doubled, when it holds a comma
// or a double quote) and a TAB to line at position.
void strFix(std::string& line, const char* text);

// Shorthand for the loaders: one material of count (none when count is below 1) to the list.
void matAdd(materialList* list, int category, const std::string& size, int key1, int key2, const std::string& item,
            const char* unit, int count);
void matAddCode(materialList* list, int category, const std::string& size, int key1, int key2,
                const std::string& item, char unitCode, int count);
// A count cut toward zero, and a whole number as text.
inline long matCut(double v) { return static_cast<long>(v); }
inline std::string matNum(long v) { return std::to_string(v); }
// The nominal board size of a trim width in sixteenths: whole inches rounded up, 5 made 6.
inline int matBoardSize(int width16) {
  const int n = (width16 + 9) / 16;
  return n == 5 ? 6 : n;
}
// A length in sixteenths as inches and a fraction ("92 1/2").
std::string sixteenthsText(long sixteenths);
