#pragma once
// The stroke tool of the wall modes and of dimension mode: the user drags out a wall, a railing,
// a beam, one stroke of a curved wall or a manual dimension line; a short click selects instead.
#include "CADN/editgen.h"
#include "geometry/pvector.h"
#include "geometry/tempbox.h"

class editW : public editGen {
 public:
  location startLoc;        // the press point in plan inches, not snapped
  location endLoc;          // the end of the stroke after angle and length snapping
  lobject* newItem = nullptr;
  tempBox band;
  int angleCode = 0;
  tempBox firstBand;        // the first stroke of a curved wall, kept on screen
  pvector firstStroke;
  double thickness = 4.0;   // inches
  int newFlags = 0;
  int baseAngle = 0;        // the wall this stroke extends, set by the wall editing tool
  double baseLength = 0.0;

  explicit editW(int command);
  ~editW() override;

  // The tool for a command of the wall and dimension modes; null when it cannot be made.
  static editW* startEdit(int command);
  // The kind flags that walls drawn in a mode get.
  static int flagsFor(int command);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override { return newItem; }
  void tmpDraw(HWND w, int how) override;
  void memCheck() override;
  int16 which() const override;
};
