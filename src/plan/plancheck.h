#pragma once
// The plan check: the findings it lists, one item each, and the room analysis it rests on.
#include "geometry/location.h"
#include "platform/wintypes.h"

class plan;
class room;
class opening;

struct finding {
  int16 number = 0;
  lobject* item = nullptr;
  int16 itemClass = 0;
  int16 itemIndex = 0;   // by class: the wall of an opening or electrical item, a cabinet's list index
};

class errorLogger {
 public:
  static constexpr int kMaxFindings = 31;
  finding findings[32];
  int16 count = 0;
  int16 nextShown = 0;
  plan* checkedPlan = nullptr;

  // The list of the latest check, or null.
  static errorLogger* gErrorLog;

  explicit errorLogger(plan* p);
  // Adds a finding unless the same number is listed for the same item, or the list is full.
  void logError(int number, lobject* item);
  // The next finding not yet shown whose item can still be found; number 0 when none is left.
  lobject* getError(int& number);
  // Shows findings one by one: 0 when all were shown or the user chose Done, 1 for Hold.
  int errorScanner();
  // The command: checks afresh or goes on after Hold; 1 when findings were shown.
  static int errorManage();
};

// What the check measures of a room over its first 20 faces.
struct roomAnalysis {
  static constexpr int kFaces = 20;
  int windows = 0;
  int doors = 0;
  opening* mainDoor = nullptr;   // the garage door, else the first exterior door
  int defFaces = 0;              // faces on room-definition walls
  double doorWidth[kFaces] = {};
  double faceLength[kFaces] = {};
  double smaller = 0, larger = 0;
  int doorFaces = 0;             // faces holding more than an inch of doors
};

// Position of a type in the naming priority list, -1 outside it.
int roomPrio(int type);
// The name two counted types give together; -1 (with a finding on r) for a pair that clashes.
int roomPair(int a, int b, room* r);
// The side of a wall an opening at `along` faces outside: the face whose room is the outline,
// 4 when neither is.
int openingOutside(class wall* w, double along);

// The dialog of one finding: 2 Next, 1 Hold, 0 Done; pos is the box's screen position.
int DoCheckDlg(HINSTANCE instance, HWND owner, int number, location& pos, int thisIndex, int total);
BOOL CHECKSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
