#pragma once
// Dimension lines: a row of distances measured along one straight line across the plan, with a
// mark at each wall it crosses and at the doors and windows of walls that run beside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/plist.h"
#include "geometry/pvector.h"

class wall;
class plan;

// One mark of a line; a plain 14-byte record.
struct dimenMark {
  float pos = 0.0f;        // inches along the line from its start
  int16 faceOffset = 0;    // sixteenths from pos to the point actually measured (a wall face)
  int16 extension = 0;     // whole inches across the line to the measured item, + on the right
  BYTE markKind = 0;       // 0 crossing or opening centre, 1 wall centre line, n + 4 vertex n
  BYTE spare = 0;
  lobject* item = nullptr; // the wall, curved wall or opening measured

  static constexpr std::size_t imageSize = 14;
  double at() const { return pos + faceOffset / 16.0; }
};

class dimenLine : public pvector {
 public:
  static constexpr std::size_t imageSize = 64;
  // The gathering of marks stops taking walls at this many candidates ...
  static constexpr int candidateLimit = 86;
  // ... and the openings of the last wall taken may add up to this many in all; no more are kept.
  static constexpr int candidateStore = 96;

  int16 kind = 0;            // 0 automatic exterior, 1 manual, 2 temporary
  int16 reach = 0;           // inches
  dimenMark* marks = nullptr;
  int16 numMarks = 0;
  int16 drawMode = 1;        // 1 draw, 0 erase
  int16 drawState = 1;       // the drawing-state word of the file, carried through save and reopen
  int16 selMark = -1;        // the mark an edit moves; only its neighbourhood is drawn meanwhile
  float selPos = 0.0f;

  // The face of dimension numbers (from the settings file).
  static std::string& fontName;

  dimenLine();
  dimenLine(const location& a, const location& b, int code);
  // A manual line: loads its marks and, when it finds them, puts itself at the head of the
  // current plan's dimenList. A line left with no marks is the caller's to delete.
  dimenLine(const location& a, const location& b, double reach, int code, int mode);
  ~dimenLine() override;
  dimenLine(const dimenLine&) = delete;
  dimenLine& operator=(const dimenLine&) = delete;

  void draw(HDC dc) override;
  void setRect(RECT& r) override;
  void memCheck() override;
  void write(pictIO& io) override;
  int16 which() const override;

  // Finds the marks from the current plan's walls: mode 0 walls only, 1 also openings of walls
  // beside the line, 2 as 1 with the merge rule of a moving opening. 1 when two or more marks.
  int dimenLoad(int mode);
  int16 setMark(lobject* item) const;
  int16 setExt(wall* w, BYTE& markKind) const;

  void wdraw(HWND w, boolean mode);
  static void drawCross(HDC dc, const location& p);

  // The 64-byte memory image (selMark stored as -1) and the plan-file record: size, class code,
  // image, then each mark with its item as a number (wall: wallNo + 1; opening: 10001 + wallNo
  // of its wall, with faceOffset its index in that wall's openings).
  std::vector<std::uint8_t> image() const;
  std::vector<std::uint8_t> record() const;
  // Rebuilds a line from its record against the plan's walls; false for a damaged record.
  bool readRecord(const std::uint8_t* data, std::size_t size, int version, plan& pl);

  // Upkeep.
  static dimenLine* pullDimenLine(const location& a, const location& b, int code);
  dimenLine* delSection(int n);
  void delMark(int n);
  void updateDimenLine();
  void fixMarks(boolean stopAtSelf);
  void fixLength();
  int checkDimen();
  static void checkAllDimen(plist& lines);
  static void delDimen(HWND w, lobject* item);
  static void delDimen(lobject* item);
  static void updateAllDimens(lobject* item, int always);
  static int findDimen(HWND w, lobject* item, plist& out);
  static int moveDimen(const location& p, const vector& dir, lobject* item, plist& out);
  static void fixDimen(const vector& move, plist& lines);
  static void eraseDimen(boolean del, plist& lines);
  // Draws into w, whole, each of lines that the current window does not draw with the plan
  // (temporary lines always): the lines an edit tool's image shows beside its item.
  static void drawUnshown(HWND w, plist& lines);

  // Exterior rows: takes a copy of n marks (n >= 2) and joins the plan; cuts an openings row
  // down to its stretches wall-openings-wall.
  void extMarkLoad(int n, dimenMark* marks);
  void openDimClean();

  // Whether the current window is a plan window that shows lines of this kind.
  bool shownInCurrent() const;

 protected:
  // Marks are owned unless they point into the object (a temporary line).
  bool ownsMarks_ = true;
  void setMarks(dimenMark* m, int n);
};

// A temporary two-mark line shown while an item is placed or dragged; never in a plan list.
class tempDimen : public dimenLine {
 public:
  static constexpr std::size_t imageSize = 92;
  dimenMark inner[2];

  tempDimen(const location& a, const location& b, int code, double offset, int extA, int extB);
  int16 which() const override;
};

// The kind of a plan window slot's lines a line belongs to (display flag 0x1 manual, 0x2 exterior).
unsigned dimenShowFlag(int kind);
