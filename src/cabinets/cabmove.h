#pragma once
// The cabinet placement tool: moves, resizes and turns a cabinet or library item with the mouse,
// dragging the runs of cabinets fitted to it along, and on release fits it against the walls and
// cabinets it has come to touch: small gaps close, touching sides link, it slides flush with a
// neighbour's corner and inside-corner partners are recorded. A press on an existing item or on
// empty floor in a placing mode makes the tool (startEdit, create).
#include "CADN/editgen.h"
#include "geometry/plist.h"
#include "geometry/vector.h"

class cabinet;
class fixtHeader;
class lobject;

class cabMove : public editGen {
 public:
  cabinet* cab = nullptr;
  int16 pressed = 6;              // the handle pressed: 0, 1 the ends, 2 back (turn), 3 front, 4 body; 6 none yet
  plist group;                    // the run cabinets that move with the item, and the item
  cabinet* runEnd[4] = {};
  cabinet* ghosts[4] = {};        // owned: the shape drawn while dragging toward each side
  location ghostBase[4];          // where each ghost stands before the drag
  lobject* nb[4] = {};
  double dist[4] = {32766, 32766, 32766, 32766};
  whichSide nbSide[4] = {leftSide, leftSide, leftSide, leftSide};
  cabinet* partner[2] = {};
  double partnerA[2] = {}, partnerB[2] = {};
  double runExtra[2] = {};
  vector drag;
  whichSide dragSide = side3;
  cabinet* tempItem = nullptr;    // the shape on screen; null: the item itself

  explicit cabMove(cabinet* item);
  ~cabMove() override;

  void initMove(cabinet* item);
  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void tmpDraw(HWND w, int how) override;
  void deleteObject() override;
  void memCheck() override;
  int16 which() const override;

  void makeHandles();
  void fixGroupCab();
  void finalSnap(whichSide lo, whichSide hi, int& count, whichSide& snapped);
  void finalSlide(int count, whichSide side);
  void snapAt(whichSide s);
  int overlap(whichSide s);
  void rotate(whichSide s);

  // A press on an existing item in a placing or the select mode (result: 0 nothing found, 1 refused,
  // -1 the held item went into a cabinet or the item is hidden, 4 the cabinet is too small).
  static cabMove* startEdit(location& at, int mode, fixtHeader** held, int& result);
  // A press on empty floor: a new item fitted into the room, with its tool; null when none fits.
  static cabMove* create(location& at, int mode, fixtHeader** held);

  // Moves the item and the run cabinets beyond it toward dragSide.
  void moveRun(const vector& by);

 private:
  void eraseShape(HWND w);
};

// Whether a library item stands alone (placed as an item of its own), not built into a cabinet.
bool freeStanding(const fixtHeader* f);
// Fitting a built-in item into cabinet c's front: 1 it fits (the front adjusted), 0 not (message shown).
int sinkOK(cabinet* c, fixtHeader* item);
// Drops the front items below appliance item i that its 24 inches down to bottom cover.
void frontDelCovered(cabinet* c, int index, int bottom);

// A new cabinet (or the armed paste's copy) at `at`, fitted into the room with its tool in *tool;
// null (and no tool) when it did not fit.
cabinet* createCabinet(location& at, int type, int width, int depth, int height, cabMove** tool, fixtHeader* held);
// Fits a new cabinet into the room around its location (type 100: a pasted copy keeping its type)
// and hands back its tool; null with the cabinet's width set to 0 when it does not fit.
cabMove* initSetup(cabinet* c, int type, fixtHeader* held, int minWidth);
