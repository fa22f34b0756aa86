#pragma once
// A library item as placed in a plan: a fixed 89-byte block (its name, where it came from, its
// sizes, flags, type, scales and colours) and its compiled drawing, a short list of records in the
// item's own frame: origin at the middle of the back edge, x along it, the front facing -y.
#include <cstdint>
#include <vector>

#include "CADN/displayrecord.h"
#include "geometry/lobject.h"
#include "geometry/location.h"
#include "geometry/vector.h"

class pictIO;
namespace plat {
class ByteWriter;
class ByteReader;
}  // namespace plat

class fixtHeader : public lobject {
 public:
  static constexpr BYTE furnitureType = 100;    // type codes from here on are furniture
  static constexpr uint16 cabinetFlags = 0xC00;  // either bit makes the item count as a cabinet
  static constexpr int imageSize = 89;
  static constexpr int maxDrawing = 2048;        // drawing bytes, the closing 0 included
  static constexpr int maxRecord = 2048;         // a plan-file record, the block included
  static constexpr int minDrawing = 16;          // bytes of the shortest drawing a plan keeps

  // Furniture, as opposed to fixtures and appliances: drawn, built in 3D, listed and shown apart.
  bool isFurniture() const { return type >= furnitureType; }

  int16 size = imageSize;   // 89 + drawing bytes: the length of the plan-file record
  char position[10] = {};   // one digit per library level
  char name[9] = {};       // 8 on file, NUL-terminated there only when shorter
  int32 filePos = 0;        // the item header record's position in its library
  uint16 flags = 0;
  float depth = 0;
  float width = 0;
  std::vector<std::uint8_t> drawing;  // compileLine records and the closing int16 0; empty: none
  BYTE type = 0;
  char descr[21] = {};
  float height = 36;
  float xScale = 1, yScale = 1, zScale = 1;
  BYTE colours[4] = {255, 255, 255, 255};
  char libName[9] = {};    // 8 on file, as the name
  BYTE libKind = 0;

  fixtHeader() = default;
  ~fixtHeader() override = default;

  fixtHeader* copyFixt() const;
  int getType() const;
  int showSide(int s) const { return (flags >> (5 + s)) & 1; }
  // Takes a drawing of n bytes; false (and none taken) when 89 + n would not fit a plan record.
  bool setDrawing(const std::uint8_t* data, int n);

  void draw(HDC hdc) override { draw(hdc, 0); }
  int16 getMatData(matRecord* rec, BYTE& category) override;
  int16 getTypeString(matRecord* rec, int16 kind) override;
  // mode 1 leaves the labels out; any other value is the colour they are written in.
  void draw(HDC hdc, unsigned long mode);
  // On the window's own device context, without the label texts.
  void tdraw(HWND w);
  // Placed at `at` with its front facing dir; without a device context while a DXF file is
  // written, an insert of the item's block instead.
  void fixtDraw(HDC hdc, const location& at, const vector& dir, unsigned long mode);
  int changeBothDimen() const;
  // The extents of the drawing records: false when it has none.
  bool drawingBounds(double& x0, double& y0, double& x1, double& y1) const;

  // The 89-byte block; the drawing follows it in the plan-file record.
  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
  // Reads a whole plan-file record (block and drawing); null when it is damaged.
  static fixtHeader* fromRecord(const std::uint8_t* rec, int len);
  // Reads the library-item record that follows in a plan file of the version (kind 1 for the
  // item of a cabinet, 3 for an electrical symbol). Null when the item is not kept: its drawing
  // is missing (message 4604, the stream stays in step), or the record is damaged (damaged set).
  static fixtHeader* readFixture(pictIO& io, int kind, int version, bool& damaged);
  // The same for a record already read (len bytes, its length word included).
  static fixtHeader* fromPlanRecord(const std::uint8_t* rec, int len, int kind, int version, bool& damaged);
  // Writes the item's record, noting in the item where it starts. 0 written; 1 written without
  // its drawing, which no plan record could hold; -1 a write failed.
  int writeFixture(pictIO& io);
};

// Draws one record, scaled by the item's x and y scales when an item is given.
void dispLow3(HDC hdc, const compileLine& r, const fixtHeader* scales);
// Draws the records that follow in a stream up to its int16 0, unscaled; a circle of radius
// under 0.5 is a label marker and gets the name instead. Returns the records drawn.
int dispLow2(HDC hdc, pictIO& stream, const char* name);
// The name as a label: up to its first underscore, at most 11 characters.
void labelText(const char* name, int n, char out[12]);

// Set while text is not to be drawn (previews on a window's own context).
extern int noDrawText;
