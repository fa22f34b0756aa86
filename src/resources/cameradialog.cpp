// The template of the Camera Setup dialog, in dialog units: the camera's own values in the first
// column, the program-wide defaults in the second.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Builds the rows in a loop so that labels, fields and ids stay in step.
DialogTemplate cameraSetup() {
  static const char* const labels[5] = {"Inches each move", "Degrees each rotate", "Height above floor",
                                        "Clip Surfaces within", "Remove Wall within"};
  DialogTemplate t{"CameraSetup", "Camera Setup", 30, 20, 220, 150, kDialog, {}};
  t.controls.push_back({"STATIC", "This Camera", -1, 98, 6, 56, 10, SS_LEFT});
  t.controls.push_back({"STATIC", "Default", -1, 160, 6, 50, 10, SS_LEFT});
  for (int i = 0; i < 5; ++i) {
    // Rows are 16 units apart, from 20 to 84. The last field ends at 96, just above the check box
    // at 102, so a sixth row would need the controls below moved.
    const int y = 20 + i * 16;
    t.controls.push_back({"STATIC", labels[i], -1, 8, y + 2, 86, 10, SS_LEFT});
    // Row i has id 101 + i for the camera and 111 + i for the default: "Remove Wall within", row
    // 4, is 105 and 115.
    t.controls.push_back({"EDIT", "", 101 + i, 98, y, 56, 12, kEdit});
    t.controls.push_back({"EDIT", "", 111 + i, 160, y, 50, 12, kEdit});
  }
  t.controls.push_back({"BUTTON", "unless opening", 120, 98, 102, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP});
  t.controls.push_back({"BUTTON", "OK", 1, 18, 126, 54, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
  t.controls.push_back({"BUTTON", "Cancel", 2, 84, 126, 54, 14, BS_PUSHBUTTON | WS_TABSTOP});
  t.controls.push_back({"BUTTON", "Help", 10, 150, 126, 54, 14, BS_PUSHBUTTON | WS_TABSTOP});
  return t;
}

}  // namespace

const DialogTemplate* findCameraDialog(const char* name) {
  // Built once, on the first call, so the returned pointer stays valid afterwards.
  static const DialogTemplate t = cameraSetup();
  return sameName(t.name, name) ? &t : nullptr;
}

}  // namespace res
