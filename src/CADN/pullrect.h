#pragma once
// The rubber-band rectangle tool: the zoom box of mode 401, a rectangle dragged in a plan window
// that the view then fills the window with.
#include "CADN/editgen.h"
#include "geometry/tempbox.h"

class editPullRect : public editGen {
 public:
  tempBox band;

  static editPullRect* startEdit(int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
};

// The zoom box in device pixels widened about its centre to at least 36 inches of the plan
// across (not in the print layout, which zooms to what was drawn); false when it is narrower
// than 2 inches and does nothing.
bool zoomBox(RECT& r, double perInch, bool layout);
