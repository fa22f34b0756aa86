#pragma once
// The box edit tool: a new shape dragged out along its centre line (beside a wall it lies against
// the wall's face), an existing one reshaped side by side or moved whole, then snapped onto the
// wall faces that face it. The polygon edit tool, built on it, drags one edge of a polygon
// sideways, parallel to itself, within the limits that keep every edge alive.
#include "CADN/editgen.h"
#include "cabinets/box2.h"
#include "platform/gdi.h"

class wall;

class editBox : public editGen {
 public:
  static constexpr double kNoLimit = 32766.0;

  location pressLoc;
  location currentLoc;
  box2* box = nullptr;
  box2 startBox;
  ::wall* wall = nullptr;
  double wallDist = 0.0;
  double pressOffset = 0.0;
  double pressAlong = 0.0;
  int16 angleCode = 0;
  ::wall* roomWall[4] = {nullptr, nullptr, nullptr, nullptr};
  double room[4] = {kNoLimit, kNoLimit, kNoLimit, kNoLimit};
  pvector startSides[4];
  int16 wallSide = 0;
  int16 outlineShown = 0;

  explicit editBox(int mode) : editGen(location(0.0, 0.0), mode) {}
  // A new shape leaves with a tool that never finished it: it was never made.
  ~editBox() override;

  // A tool that makes a new shape of this width, put into the current plan's stair parts.
  static editBox* create(int mode, double width);
  // The tool on the plain shape nearest p, or null when none is there.
  static editBox* startEdit(location& p, int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;

  // One move of the drag to the device point: 1 while a new shape has no direction yet.
  int dragTo(HWND w, LPARAM position);
  // The handles on the sides, the move handle and the rotate handle.
  void makeHandles();
  // The free room on each side of the shape before it meets a wall.
  void findRoom();

 protected:
  RECT pressRect{};   // the shape's area at the press, repainted at the release
  int16 finished = 0;
  void outline(HWND w);
  location planPoint(LPARAM position) const;
  // Repaints the shape where it was and where it is now.
  void repaint();
};

class editPoly : public editBox {
 public:
  polyVector* poly = nullptr;
  int16 wholeDrag = 0;
  pvector guides[3];
  int16 guideCount = 0;
  pvector pressEdge;
  double moveLimits[2] = {-kNoLimit, kNoLimit};

  explicit editPoly(int mode) : editBox(mode) {}
  ~editPoly() override;

  // The tool on the polygon with an edge within 3 inches of p, or null.
  static editPoly* startEdit(location& p, int mode);
  // A tool with no polygon (its presses start nothing).
  static editPoly* create(int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  void memCheck() override;
  int16 which() const override;
};
