#pragma once
// The tool through which openings are placed, slid along their wall, resized by their ends,
// deepened and, for doors, swung or flipped with the mouse; a double click opens their dialog.
#include "CADN/editgen.h"
#include "geometry/location.h"

class opening;
class subWall;

class editOpening : public editGen {
 public:
  subWall* wall = nullptr;
  opening* item = nullptr;   // null once deleted
  double lowLimit = 0.0, highLimit = 0.0;
  double freeLow = 0.0, freeHigh = 0.0;
  double startExt = 0.0;
  double pressAlong = 0.0;
  double startValue = 0.0;
  double pressAcross = 0.0;
  double startHeight = 0.0;
  location pressPoint;
  location currentPoint;
  int16 imageShown = 0;
  opening* bayOwner = nullptr;
  int16 grabbed = 2;         // 0, 1 the ends, 2 the middle, 3 and 4 the swing handles
  int16 snapOn = 0;
  double snapSteps = 1.0;
  int16 handlesShown = 0;    // the handles of the selected opening are on the screen

  editOpening(subWall* w, opening* o, double freeLow, double freeHigh);
  ~editOpening() override;

  // The tool of the opening under p in mode; refused 1 after a message, -1 when a paste is armed.
  static editOpening* startEdit(location& p, int mode, int& refused);
  // A new opening of mode on the wall the last startEdit found.
  static editOpening* create(location& p, int mode);
  // The same on a given segment.
  static editOpening* createOn(subWall* seg, location& p, int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void magnifyMove(int digit) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void tmpDraw(HWND w, int how) override;
  void deleteObject() override;
  void memCheck() override;
  int16 which() const override;

  // The limits and the drag in wall terms; initEdit2D gives 1 when the press is refused (the
  // item may then be gone: item null).
  int initEdit2D();
  void execEdit2D(double along, double across);
  void makeHandles();
  void forceOpenProc();
};

// What the last startEdit remembered for create (null: no wall to place on).
subWall* openingSegment();
