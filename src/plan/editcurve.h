#pragma once
// The edit tool of a curved wall: one end of the curve is picked and dragged, the curve refitted
// as the mouse moves, and at the release the end snaps onto a wall nearby.
#include "CADN/editgen.h"
#include "geometry/location.h"
#include "geometry/pvector.h"
#include "platform/wintypes.h"

class curveWall;

class editCurve : public editGen {
 public:
  curveWall* curve = nullptr;  // null once the tool has deleted it
  whichEnd editEnd = startEnd;
  location pickLoc;
  location origEnd;
  RECT oldRect{0, 0, 0, 0};

  editCurve(curveWall* c, whichEnd e, const location& point);
  ~editCurve() override;

  // The tool for the curved-wall end nearest the point (preferring ends the point lies beyond,
  // on the curve's side), or null.
  static editCurve* startEdit(location& point, int mode);
  void makeHandles();

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void deleteObject() override;
  void tmpDraw(HWND w, int how) override;
  // Erases the picture of the selected curve if it is on the screen.
  void hidePicture(HWND w);
  void memCheck() override;
  int16 which() const override;

 private:
  // The end line of the last position that fitted: a drag through a position where no arcs fit
  // keeps it, and the release decides.
  pvector lastFit_;
  bool pictureShown_ = false;
  void repaint(const RECT& before);
};
