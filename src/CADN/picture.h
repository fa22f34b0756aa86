#pragma once
// The CAD drawing of a plan: its drafting figures.
#include "geometry/lobject.h"
// With them its reference points, its page frame and the settings of CAD mode shared by every
// drawing.
#include <string>

#include "CADN/box.h"
#include "geometry/alist.h"
#include "geometry/plist.h"

class pictIO;
class pictframe;
class point;
class line;
class polyLine;

// What a drag of a handle of the CAD modify tool does, its edit type: the handles of most figures
// fix it, and the choice of the CAD setup (mState) fills in for the handles they leave open.
namespace cadEdit {
inline constexpr int16 move = 251, resize = 252, concentric = 253, endOrSide = 254, fillet = 255, sweep = 256,
                       rotate = 257;
}  // namespace cadEdit

class picture : public box {
 public:
  // Offsets of the drawing's own fields in its image.
  static constexpr std::size_t unsetOffset = 72;
  static constexpr std::size_t scaleOffset = 88;
  static constexpr std::size_t showFlagsOffset = 104;
  static constexpr std::size_t figuresOffset = 106;
  static constexpr std::size_t pointsOffset = 120;
  static constexpr std::size_t currPointOffset = 124;
  static constexpr std::size_t reserved1Offset = 128;
  static constexpr std::size_t frameOffset = 130;
  static constexpr std::size_t fileNameOffset = 134;
  static constexpr std::size_t fileNameSize = 96;
  static constexpr std::size_t reserved2Offset = 230;
  static constexpr std::size_t northOffset = 232;
  static constexpr std::size_t imageSize = 236;

  static pictIO* loWrite;   // receives the display list while one is recorded
  static int16 mState;      // CAD Setup edit type
  static int16 mErase;      // erase flag of new lines and arcs
  static int16 mRangle;     // 1: arcs and lines keep to multiples of 15 degrees
  static int16 mPoly;
  static int16 mRotPt;
  // The two grid steps in sixteenths of an inch: plan windows snap to the first, the print
  // layout to the second. 0 or less means no grid.
  static int16 mGrid[2];
  static int16 gI;  // the active entry
  static double mConJump;
  static double mRotJump;
  static BYTE gSnapType;    // 0 none, 1 item ends while dragging, 4 to 8 one-shot requests
  static double gSnapDist;  // inches
  static int16 mSpecial;
  // Reads a print layout's box from its record and the records after it (set by the output code);
  // null when they are damaged.
  static cadObjectC* (*readLayoutBox)(pictIO& io, const std::uint8_t* rec, int len);
  // False for a figure that writes nothing of itself; null: every figure is written.
  static bool (*keptInFile)(cadObjectC* f);

  explicit picture(int capacity);
  ~picture() override;
  picture(const picture&) = delete;
  picture& operator=(const picture&) = delete;

  int16 which() const override;
  void setRect(RECT& r) override;

  void setDefaults();
  void clear();
  void addA(cadObjectC* f);
  void removeA(cadObjectC* f);
  static void setMin(devTrans* view, int gridIndex);
  cadObjectC* findObject(const location* loc, const cadObjectC* except, double& dist, whichEnd& end, line** part,
                         int kind);
  void drawPict(HDC hdc, RECT r, int printing);
  void zeroFrame();

  // Reference points, object snapping and breaking.
  point* findPoint(const location& loc);
  point* placePoint(HWND window, const location& loc, int exact);
  void deletePoint(HWND window, point* p);
  point* delCurrPoint(HWND window);
  void delAllPoints(HWND window);
  point* currentPoint() const;
  cadObjectC* snapLocationP(location& loc, const cadObjectC* except, cadObjectC* item);
  void requestSnap(HWND window, int type, cadObjectC* item);
  int breakItem(const cadObjectC* except, cadObjectC* item);

  void putImage(plat::ByteWriter& w, std::size_t off) const;

  // The drawing file of a plan (see cadfile.cpp).
  static constexpr int headerSize = 388;
  static constexpr int16 headerType = 86;
  // The drawing file that goes with a plan file or other owner file.
  static std::string cadFileName(const std::string& ownerName);
  // Writes the drawing (null: an empty one) beside its owner file; 0 when written, -1 on failure.
  static int cadWrite(picture* pict, const char* ownerName, int flags, bool backup);
  // Header, figures and display list to a stream open for writing; -1 when a write failed.
  int pictSave(pictIO& io);
  void write(pictIO& io) override;
  // The drawing of the owner file: read, or an empty one; damaged set when the file was refused.
  static picture* cadRead(const char* ownerName, int flags, bool* damaged = nullptr);
  static picture* read(pictIO& io, bool* damaged = nullptr);
  // readObjects answers 0, -1 for a damaged record, or kUnknownClass when a figure of a kind not
  // known here ended the figures (those before it are kept); readObject's status likewise.
  static constexpr int kUnknownClass = 1;
  int readObjects(pictIO& io);
  cadObjectC* readObject(pictIO& io, int& status);
  int unswizzle();

  double unset[2] = {0.0, 0.0};
  double scale[2] = {1.0, 1.0};
  uint16 showFlags = 0x1A;
  cadList figures;
  plist points;
  point* currPoint = nullptr;
  int16 reserved1 = 0;
  pictframe* frame = nullptr;
  std::string fileName;  // the image keeps at most 95 characters of it
  int16 reserved2 = 0;
  int32 north = 324000;

 private:
  // The runner-up of the last hit test, which a test without a location answers.
  cadObjectC* runnerUp = nullptr;
  double runnerDist = 0.0;
  whichEnd runnerEnd = static_cast<whichEnd>(3);
  line* runnerPart = nullptr;
  // While a drawing is read: the polyline whose member records are due, and how many.
  polyLine* readingPoly = nullptr;
  int membersDue = 0;
  int storedFrame = 0;
};

// Where the display list of an open drawing file starts: just after the end of its figures,
// whose low 16 bits the header holds. -1 when the file is no drawing, or its figures do not end
// where the header says (a damaged file, whose list is not to be trusted).
long displayListAt(pictIO& io);
// Replays the display list of an open drawing file: the records drawn, 0 when the file holds
// none, -1 when it is damaged.
int dispLow(HDC hdc, pictIO& io);

// The drawing primitives of every figure. The handle value 1 appends display-list records to
// picture::loWrite instead of drawing.
void cadDrawLine(HDC hdc, const location& a, const location& b);
void cadDrawArc(HDC hdc, const location& centre, double radius, const location& start, const location& end);
void cadDrawCircle(HDC hdc, const location& centre, double radius, int pattern, int colour);
void cadDrawBox(HDC hdc, const location& start, const location& end, double height, double radius, int pattern,
                int colour);
// A box on the centre line a to b; rounded corners when radius > 0 (never filled then).
void logBox(HDC hdc, const location& a, const location& b, double height, double radius, int pattern, int colour);
// Fills a polygon of plan points through the current view, without outline.
void fillPoly(HDC hdc, const location* points, int n, int pattern, int colour);
