#pragma once
// The edit tool of 3D windows: a click on a face of a door, window, bay or bow window, fireplace,
// cabinet, library item or free-standing fireplace lays a rectangle with five handles over that
// face; dragging a side handle resizes the item, the top and bottom handles change its heights
// and the centre handle moves it, each within the room around it. The change is applied on
// release through the item's own plan tool (the opening tool or the cabinet tool), which keeps
// the wall, its dimensions and the cabinet links right. A double click opens the item's dialog.
#include "CADN/editgen.h"
#include "geometry/location.h"
#include "geometry/location3.h"
#include "platform/wintypes.h"

class devTrans3;
class lobject;
class plan;
class subWall;
class viewScene;
struct surface;

class editSurface : public editGen {
 public:
  // A device vector: device units per inch along an edge of the face.
  struct devStep {
    double x = 0.0, y = 0.0;
  };
  // The limit record, in inches.
  enum {
    kAmount, kRoomLeft, kRoomRight, kRoomUp, kRoomDown, kWidthShrink, kHeightShrink, kUnread, kStep,
    kStartWidth, kStartHeight, kTopHeight, kLimits
  };

  lobject* item = nullptr;      // null once the edit is refused or the item is gone
  editGen* planTool = nullptr;  // the item's own plan tool for this edit (owned)
  ::plan* plan = nullptr;       // the plan of the scene
  viewScene* scene = nullptr;
  devTrans3* view = nullptr;    // the window's 3D transform
  int16 partType = 0, subIndex = 0;
  int16 wallSide = 0;           // an opening's wall face toward the viewer
  int16 activeHandle = -1;      // 0 to 4
  int16 direction = 0;          // 0 left, 1 right, 2 up, 3 down on the screen
  int16 groupMode = 0;          // a cabinet moves with its run
  int16 isOpening = 0;          // the item is an opening (else a cabinet)
  int16 clientHeight = 0;       // of the window drawn in, for placing the width's numbers
  // The face: 0 bottom and 2 top at the first base point, 1 bottom and 3 top at the second.
  location3 face3[4];
  location faceDev[4];
  // The faces of the run a grouped cabinet moves with, toward each of its ends.
  location3 group3[2][4];
  location groupDev[2][4];
  const location3* base3 = face3;  // the set the outline is drawn from
  const location* baseDev = faceDev;
  POINT drawn[4] = {};          // the outline on the screen now
  int16 outlineShown = 0;
  int16 handlesShown = 0;
  devStep devVec[4];            // 0: 2 to 0, 1: 3 to 1 (per inch of height); 2: 2 to 3, 3: 0 to 1 (per inch of width)
  location3 widthUnit;          // along the face from the first base point to the second
  location3 downUnit{0.0f, 0.0f, -1.0f};
  double limits[kLimits] = {};
  COLORREF keptMoveColor = 0;

  editSurface();
  ~editSurface() override;
  editSurface(const editSurface&) = delete;
  editSurface& operator=(const editSurface&) = delete;

  // A press in a 3D window in Select Items (359) or Select Color (422); point -1 steps on to the
  // next window of the bay window edited last (command 650).
  static editSurface* startEditProc3D(HWND w, long point, int& mode);
  // The tool on the face standing on the line between the two plan points from bottom to top
  // (inches); null when the face is seen within about 30 degrees of edge-on.
  static editSurface* startEdit(HWND w, location* basePoints, double top, double bottom);
  void vlocSet(location* basePoints);
  void makeHandles();

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;

  // 1 when the edit may go on.
  int initEditOpen();
  int initEditCab();
  void finishEditOpen();
  void finishEditCab();
  void moveAmount(long point);
  void moveSurface();
  // Moves side s (0 and 1 the vertical edges, 2 top, 3 bottom) of the drawn outline by by inches.
  void moveSide(int s, double by);
  void moveSideP(int s, double by);
  void tdraw(HWND w, int erase);
  void drawDimen(HDC hdc, int erase);
  void dimenLine3D(HDC hdc, POINT a, POINT b, POINT c, POINT d, int kind, int number);
  void dimenMark3D(HDC hdc, POINT a, POINT b, double length, POINT& end);

 private:
  void drawOutline(HWND w);
  void eraseHandles(HWND w);
};

// A double click in a 3D window with no tool selected: the railing dialog of a railing wall, or the
// staircase dialog of a staircase, under the point.
void dblClick3D(long point);

namespace edit3dState {
// Forgets the picked surface, the item edited last and the bay-window stepping (tests).
void reset();
// The item edited last.
lobject* lastItem();
}  // namespace edit3dState
