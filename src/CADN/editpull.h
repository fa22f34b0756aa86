#pragma once
// The rubber-band box: the user drags out a rectangle in a window and the tool hands it to the
// mode that asked for it.
#include "CADN/editgen.h"
#include "geometry/tempbox.h"

class editPullRect : public editGen {
 public:
  tempBox band;

  // What takes the rectangle of an area move (mode 646): the tool that moves the area, or null.
  static editGen* (*areaMove)(RECT& r);

  static editPullRect* startEdit(int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;

 private:
  bool shown_ = false;
};
