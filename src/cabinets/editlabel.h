#pragma once
// The cabinet label tool: drags a cabinet's module label along the cabinet's depth axis.
#include "CADN/editgen.h"
#include "cabinets/box2.h"

class cabinet;

class editLabel : public editGen {
 public:
  cabinet* cab = nullptr;
  box2 labelBox;  // the outline shown while dragging, 8 inches along the axis and 20 across
  RECT oldRect{};

  explicit editLabel(cabinet* c);
  ~editLabel() override;

  // The cabinet whose label lies nearest the point, or null.
  static cabinet* find(const location& at);
  // The tool on the label under the point, its outline and handle drawn; null when there is none.
  static editLabel* startEdit(location& at);
  void makeHandles();

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
  void tdraw(HWND w, int erase);

  // Puts the label at the point's whole inches along the axis, within 120 of the back.
  void dragTo(const location& p);

 private:
  void placeBox();
};
