#pragma once
// The rubber-band line tool: a drag with Ctrl held and nothing selected moves the view by the
// line dragged (pan); in the camera mode it places or selects a camera.
#include "CADN/editgen.h"
#include "geometry/tempbox.h"

class editPullLine : public editGen {
 public:
  tempBox band;

  // A new tool for the mode to return to after the release.
  static editPullLine* startEdit(int mode);
  // What the camera line of mode 420 does with the line dragged, in device points: the tool it
  // leaves selected, or null. The 3D views install it.
  static editGen* (*cameraLine)(HWND w, POINT from, POINT to);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
};
