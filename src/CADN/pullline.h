#pragma once
// The rubber-band line tool: a drag with Ctrl held and nothing selected moves the view by the
// line dragged (pan).
#include "CADN/editgen.h"
#include "geometry/tempbox.h"

class editPullLine : public editGen {
 public:
  tempBox band;

  // A new tool for the mode to return to after the release.
  static editPullLine* startEdit(int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
};
