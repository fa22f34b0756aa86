#pragma once
// The tool of a selected room: its perimeter shown while it is selected; a further press lets it
// go, a double click opens the room's dialog.
#include "CADN/editgen.h"

class room;

class editRoom2 : public editGen {
 public:
  room* selRoom = nullptr;  // not owned

  explicit editRoom2(room* r, const location& p, int mode);
  ~editRoom2() override;

  // The tool of the room that holds the point, or null for the outline, outside every room or on
  // a point the room does not contain.
  static editRoom2* startEdit(location& p, int mode);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void tmpDraw(HWND w, int how) override;
  // A repaint of the window puts the shown perimeter back in the paint's own device context, which
  // reaches only the part being repainted: the rest of the window still holds it.
  void paintPerimeter(HDC hdc);
  void memCheck() override;
  int16 which() const override;
  void makeHandles() {}

  bool highlighted() const { return shown_; }

 private:
  // The perimeter is drawn in the inverting pen: showing it twice would take it away.
  void showPerimeter(HWND w, bool on);
  bool shown_ = false;
};

// Runs "RoomSpec" on the room; 1 OK, 0 Cancel.
int DoRoomDlg(HINSTANCE instance, HWND owner, room* r);
// The seven values of a parameter block in the order of the dialog's fields.
struct roomParam;
void roomParTrans(int values[7], const roomParam* p);
// The room's default flooring: its name followed by " (D)" in text (at least 40 bytes); the index.
int setFloorDefault(room* r, char* text);
BOOL ROOMSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ROOMSETUPDLGP(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
