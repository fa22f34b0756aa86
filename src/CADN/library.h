#pragma once
// Symbol library files: a tree of numbered category records and items (a header record, the
// item's drawing records, an int16 0), read one level at a time for the browser and for items
// stored in plans. Every count and name read from a library is bounded: a damaged or oversized
// library lists what fits and never writes past the tables below.
#include <cstdint>

#include "geometry/pictio.h"
#include "platform/wintypes.h"

class fixtHeader;

constexpr int kLibKinds = 3;
extern const char* const libSuffix[kLibKinds];    // ".LBA", ".LBF", ".LBS"
extern char currLibName[kLibKinds][9];            // base names, at most 8 characters
extern const char* const holdlibname[kLibKinds];  // "Fixture", "Furniture", "Symbol"
// Sets the base name of a kind; refused (false) when it is empty or over 8 characters.
bool setLibName(int kind, const char* name);

constexpr int16 kLibHeaderClass = 3, kCategoryClass = 4, kItemClass = 5;
constexpr int kItemHeaderSize = 78, kCategorySize = 28, kLibHeaderSize = 58;

class readGroup {
 public:
  static constexpr int kLevels = 10;
  static constexpr int kPositions = 100;

  int32 offsets[kPositions] = {};
  int16 base[kLevels] = {};
  int16 selected[kLevels] = {};
  int16 deepest = 0;
  int16 itemLevel = 0;
  float maxDepth[kLevels] = {};
  float maxWidth[kLevels] = {};
  int16 count[kLevels] = {};
  pictIO stream;

  // Opens a library; null when it cannot be opened or does not start with a library header.
  static readGroup* create(const char* path);
  int setupNextLevel(int level, int index, bool& isItems);
  int readCategory(int32* positions, int capacity, int level, int& n);
  // The item header of an entry (for a category, of the first item in it); null when none. text
  // (at least 23 bytes) gets the entry's name. The stream then stands at the item's drawing.
  const std::uint8_t* getEntry(int level, int index, long& position, char* text);
  void getPosition(char* text) const;  // text of at least 11 bytes
  // Builds the library item of an entry; null when there is none.
  fixtHeader* storeFixt(int level, int index, int kind);
  // The browser's picture area: draws the level it shows, one cell an entry, and gives the cell
  // width in pixels; the selection frame of a cell, drawn so that drawing it again removes it.
  int libDisp(HWND area);
  void indicateItem(HWND area, int cell);

 private:
  std::uint8_t item[kItemHeaderSize] = {};
};

// The item at a position string, read from a library stream; at gets where its header starts.
const std::uint8_t* readLib(pictIO& stream, const char* position, long& at);
// Makes a library item from its header record, reading its drawing from the stream that stands
// just after the header. An item whose drawing would not fit a plan record is taken without it.
fixtHeader* itemFromHeader(const std::uint8_t* header, pictIO& stream, const char* position, long at, int kind);

extern readGroup* openLib;
int setupLibrary(int kind);
void closeLibrary();

// The scale that fits an extent of width by depth inches into a box of boxW by boxH device units.
// A level whose items have no extent (drawings without a page frame) would make it infinite: the
// extent falls back to the bounds of the drawings, and where there is none either, to 1 inch.
double cellScale(double boxW, double boxH, double width, double depth);
// The largest width and depth of the items of a level's entries: the level's own maxima, or
// where those are 0 the bounds of the entries' drawings (reading each entry).
void levelExtents(readGroup& g, int level, double& width, double& depth);
