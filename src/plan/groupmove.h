#pragma once
// The area move: everything inside a rectangle of the plan moves by one vector. Walls crossing
// the border are cut there, the pieces inside move, pieces running with the move are joined
// again to the ones left outside, and moved walls that now run into standing walls are trimmed.
#include <vector>

#include "CADN/editgen.h"
#include "geometry/pvector.h"

class wall;

class groupMove : public editGen {
 public:
  pvector edges[4];      // clockwise: inside lies on the right of or on all four
  std::vector<BYTE> wallMarks;  // per wall number while a move runs
  std::vector<BYTE> cabMarks;   // per cabinet list slot while a move runs: 1 moves
  location pressLoc;
  location currLoc;
  vector move;
  double halfSide = 0.0;

  // wallMarks bits.
  enum : BYTE { moves = 0x01, cutOff = 0x02, startOnBorder = 0x08, endOnBorder = 0x10, startAtRun = 0x20, endAtRun = 0x40 };

  groupMove();
  ~groupMove() override;

  // The tool for a device rectangle, or null (message 20001) when a side is under 24 inches.
  static groupMove* startEdit(RECT& r);
  void makeHandles();

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void magnifyMove(int digit) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void tmpDraw(HWND w, int how) override;
  void memCheck() override;
  int16 which() const override;

  void drawBox(HWND w);
  void drawBoxh(HDC dc);
  int isIn(const location& p) const;

  // The steps of a move, in this order.
  void cutWalls();
  void groupMoveWall();
  void groupMoveCab();
  void groupMoveServ();
  void groupMoveText();
  void groupSpliceWalls();
  void groupTruncateWall();
  void groupReconnectWall();
  void groupOverlapWallCab();
  void groupMoveStairs();

 private:
  BYTE& markOf(const wall* w);
};

// Joins end e of a to c as a tee point, when c does not hold that vertex already and the end
// lies on c more than an inch from its ends.
void connectEnd(wall* a, whichEnd e, wall* c);
