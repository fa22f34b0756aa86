#pragma once
// The tool of a selected straight wall: its outline and handles, sideways moves along guides
// with its neighbours, tees, cabinets and openings following, end drags that continue the wall,
// and typed distances picked from its dimension numbers.
#include <vector>

#include "CADN/editgen.h"
#include "geometry/pvector.h"
#include "geometry/tempbox.h"

class wall;
class subWall;
class cabinet;
class editW;
class curveWall;

// A wall to be drawn after the moved wall has been rebuilt.
struct holdWalls {
  location start, end;
  int16 angle = 0;
  double halfThick = 0.0;
  int16 flags = 0;
  BYTE rail = 0;  // the railing style of the wall it continues
};

class editWall : public editGen {
 public:
  static constexpr int kAttached = 40;
  static constexpr int kNewWalls = 16;
  static constexpr int kHeld = 40;
  static constexpr double kUnlimited = 32766.0;

  wall* selWall = nullptr;
  pvector* guide[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  whichSide guideSide[2][2] = {{leftSide, leftSide}, {leftSide, leftSide}};
  wall* attached[kAttached] = {};
  int16 attachedPos[kAttached] = {};
  int16 attachedCount = 0;
  int16 endWallCount = 0;
  int16 teeStart = 0;
  int16 curveEnd[10] = {};
  double limit[2] = {kUnlimited, kUnlimited};
  lobject* blocker[2] = {nullptr, nullptr};
  location pressLoc;
  vector move;
  double moveScale = 1.0;
  location newEnd[2];
  pvector madeGuide[2];
  wall* newWalls[kNewWalls] = {};
  int16 newWallCount = 0;
  tempBox band;
  editW* extendTool = nullptr;

  editWall(wall* w, location& point, int mode);
  editWall();
  ~editWall() override;

  // The tool of the wall under the point, or null when none is selected there.
  static editWall* startEdit(location& point, int mode);
  void setup(wall* w);
  void makeHandles();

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

  // Guides and limits of a move.
  int moveSetup();
  void moveLimits();
  // The limits a curved wall sets: the other end of one attached at an end, the arcs of another.
  void curveLimit(curveWall* c, bool isAttached);
  int moveCabSetup(whichSide s, cabinet** out);
  // Lowers the limits so that the wall's cabinets stop at walls and cabinets in their way.
  void cabLimits();
  // Runs the dialog of a picked dimension number and turns its value into the move.
  void forceWallProc();

  void extendRails(HWND w, holdWalls* held, int& count);
  void extendTeeInto(HWND w, pvector& oldLine, holdWalls* held, int& count);
  // The curved walls at the wall's ends and tee points stand aside while the walls around it are
  // rebuilt (removeCurve), and join the moved wall again after (extendCurve, curveSnap).
  void removeCurve();
  void restoreCurves();
  void extendCurve(wall* moved);
  bool curveSnap(curveWall* c, int k, wall* moved);

  // Where the ends go for a move of e inches (signed: negative toward side 0) along the guides.
  void endsFor(double e);

 private:
  bool bandShown_ = false;
  void keepNew(wall* w);
  double shortestKept() const;
};

// Draws the connection rings of the electrical items of a wall (press flag 1, release 0).
void drawElectrical(HWND w, subWall* sw, int flag);
