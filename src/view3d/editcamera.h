#pragma once
// The plan tool of a camera: its eye handle moves the camera, its direction handle aims it, and
// releasing the direction handle closer than 12 inches to the eye deletes the camera with its
// view. A double click opens "CameraSetup" on the camera's five view values and their defaults.
#include "CADN/editgen.h"
#include "geometry/location.h"
#include "platform/wintypes.h"

class camera;

class editCamera : public editGen {
 public:
  camera* cam = nullptr;
  location start;

  // The dialog's limits of each parameter, for the camera's own value and the default alike.
  static constexpr int kMin[5] = {1, 1, 0, 24, 0};
  static constexpr int kMax[5] = {120, 90, 120, 232, 120};
  // Aimed closer than this, the camera is hidden while dragged and deleted when released.
  static constexpr double kMinAim = 12.0;

  editCamera(camera* c, const location& p);
  ~editCamera() override;

  // The first camera of the current plan window's model whose point 7 inches ahead of the eye
  // lies closer than 10 inches (|dx| + |dy|) to p; null elsewhere.
  static camera* find(const location& p);
  // The tool on the camera at p, its handles drawn in the current window; null when none.
  static editCamera* startEdit(location& p, int unused);

  void placeHandles();
  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;

 private:
  // The symbol in this window only, while it is dragged.
  void drawHere(HWND w);
};

// Makes the camera tool the select cycle's camera kind.
void installCameraTool();

BOOL CAMERADLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// "CameraSetup" on a camera; 1 when confirmed, 0 when cancelled.
int DoCameraDlg(HINSTANCE instance, HWND owner, camera* c);
