#pragma once
// The tool of a selected dimension line: a handle in its middle drags the whole line sideways,
// parallel to itself; on release its marks are found again for the new place. Delete removes it.
#include "CADN/editgen.h"
#include "geometry/tempbox.h"
#include "geometry/vector.h"

class dimenLine;

class editDimen : public editGen {
 public:
  dimenLine* selLine = nullptr;
  location pressLoc;
  location spare;
  vector shift;
  tempBox band;

  editDimen(dimenLine* line, const location& p);
  ~editDimen() override;

  // The tool of the shown dimension line nearest the point, or null.
  static editDimen* startEdit(location& p, int mode);
  void makeHandles();

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void tmpDraw(HWND w, int how) override;
  void deleteObject() override;
  void memCheck() override;
  int16 which() const override;

 private:
  bool bandShown_ = false;
  void flipBand(HWND w);
};

// "DimSetup": the dimension options of the current window and the dimension settings of its
// plan. 1 when the user chose OK.
int DoDimDlg(HINSTANCE inst, HWND owner);
