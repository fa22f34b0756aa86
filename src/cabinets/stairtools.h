#pragma once
// The stair tools of the stairs mode: a press away from any stair part drags out a new flight
// from its base (Shift: a flight going down), a click that drags nothing makes a landing, and
// a press on a flight or landing edits it: ends and sides of a flight, edges of a landing, with
// the rest of the staircase following.
#include "CADN/editgen.h"
#include "cabinets/stairs.h"

class editSection : public editGen {
 public:
  static double lastSecWidth;  // the width of every new flight: that of the last one made or edited

  stairSection* sec = nullptr;
  stairCase* stair = nullptr;
  pvector pressLine;      // the flight's centre line at the press
  double pressWidth = 0;
  int16 grabbed = -1;     // 0 to 3 a side, 4 the whole flight
  int16 outlineShown = 0;
  int16 banded = 0;       // 1 while the drag's rubber band is on the screen
  RECT pressArea{0, 0, 0, 0};  // the staircase's device area at the press, repainted at the release

  explicit editSection(int mode) : editGen(location(0.0, 0.0), mode) {}
  ~editSection() override;

  static editSection* create(int mode);
  // The tool on the stair part under p; null when there is none (mode 548 then makes a landing).
  static editGen* startEdit(location& p, int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override { return sec; }
  void memCheck() override;
  int16 which() const override { return cc::editSection; }

  // The drag's shape from the press point to p.
  void dragTo(const location& p);
  // The release: a new flight into a staircase of its own, or an edited one passed along.
  void finish(const location& press);
};

class editLanding : public editGen {
 public:
  landing* land = nullptr;
  int16 grabbed = -1;     // the edge being dragged
  pvector pressEdge;
  std::vector<pvector> pressEdges;
  int16 outlineShown = 0;
  int16 banded = 0;       // 1 while the drag's rubber band is on the screen

  explicit editLanding(int mode) : editGen(location(0.0, 0.0), mode) {}
  ~editLanding() override;

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override { return land; }
  void memCheck() override;
  int16 which() const override { return cc::editLanding; }

  void dragTo(const location& p);
  void finish();
};

// The plan's stair part (flight or landing) that contains p, or null.
box2* findStairPart(plan* p, const location& at);
// Repaints the item's staircase area in every window of the current plan: at once (now 1) or
// with the next paint (now 0).
void invalAll23DRect(lobject* item, int now);
// Runs the staircase dialog on gStairPtr: 1 when the staircase changed.
int stairSetupDialog(HWND owner);
// The staircase the stair dialogs work on.
extern stairCase* gStairPtr;
