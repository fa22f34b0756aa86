#pragma once
// The rubber-band rectangle tool: the user drags out a rectangle in a window and the tool hands
// it to the mode that asked for it: the zoom box of mode 401, which the view then fills the window
// with, the area move of mode 646, the metafile export of mode 107 and the materials of an area
// (mode 562).
#include "CADN/editgen.h"
#include "geometry/tempbox.h"

class editPullRect : public editGen {
 public:
  tempBox band;

  // What takes the rectangle of an area move (mode 646): the tool that moves the area, or null.
  static editGen* (*areaMove)(RECT& r);
  // What takes the box of a metafile export (mode 107), or null.
  static void (*metaExport)(HWND w, RECT& r);
  // What builds the materials of an area (mode 562) from its rectangle in plan inches, or null.
  static void (*areaMaterials)(const tagFRECT& area);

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
