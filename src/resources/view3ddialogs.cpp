// The templates of the 3D preference, tuning and view angle dialogs, in dialog units.

#include <string>

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

// One frame style for the three dialogs; the caption's close box sends command 2, which is Cancel
// in each of them.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
// An auto check box flips its own mark when clicked, unlike kBox in viewSetup.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Two boxes offer the same three views. The right one is the left one moved by 96 units, with ids
// higher by 3: Elevations is 101 on the left and 104 on the right.
DialogTemplate setup3D() {
  return {"Setup3D",
          "3D  Preferences",
          30, 20, 196, 128, kDialog,
          {
              {"BUTTON", "Default color display", -1, 6, 4, 88, 56, BS_GROUPBOX},
              {"BUTTON", "Elevations", 101, 12, 16, 76, 10, kCheck},
              {"BUTTON", "Perspective", 102, 12, 29, 76, 10, kCheck},
              {"BUTTON", "Plan overview", 103, 12, 42, 76, 10, kCheck},
              {"BUTTON", "Suppress scroll bars", -1, 102, 4, 88, 56, BS_GROUPBOX},
              {"BUTTON", "Elevations", 104, 108, 16, 76, 10, kCheck},
              {"BUTTON", "Perspective", 105, 108, 29, 76, 10, kCheck},
              {"BUTTON", "Plan overview", 106, 108, 42, 76, 10, kCheck},
              {"STATIC", "Surface sorting tolerance", -1, 8, 72, 110, 10, SS_LEFT},
              {"EDIT", "", 111, 122, 70, 50, 12, kEdit},
              {"BUTTON", "Allow surface overlap", 120, 8, 90, 150, 10, kCheck},
              {"BUTTON", "OK", 1, 14, 106, 50, 14, kDefButton},
              {"BUTTON", "Cancel", 2, 72, 106, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
              {"BUTTON", "Help", 10, 130, 106, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
          }};
}

// Twenty numbered fields in two columns of ten.
DialogTemplate debugSetup() {
  // Static, so that the pointers from c_str() below stay valid after the function returns.
  static const std::string labels[20] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                         "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
  DialogTemplate t{"DebugSetup", "Debut Parameters", 30, 20, 170, 190, kDialog, {}};
  for (int i = 0; i < 20; ++i) {
    // For i = 13, col is 1 and row is 3, so x = 90 and y = 53: the label stands at 90, 55 and the
    // field at 110, 53.
    const int col = i / 10, row = i % 10;
    const int x = 8 + col * 82, y = 8 + row * 15;
    t.controls.push_back({"STATIC", labels[i].c_str(), -1, x, y + 2, 16, 10, SS_RIGHT});
    // Ids count from 100 but labels from 1, so the field labelled 14 has id 113. The last row ends
    // at 155, clear of the buttons at 166.
    t.controls.push_back({"EDIT", "", 100 + i, x + 20, y, 50, 12, kEdit});
  }
  t.controls.push_back({"BUTTON", "OK", 1, 26, 166, 50, 14, kDefButton});
  t.controls.push_back({"BUTTON", "Cancel", 2, 94, 166, 50, 14, BS_PUSHBUTTON | WS_TABSTOP});
  return t;
}

// Three groups each join a scroll bar with check boxes at set positions along it: 100 with 101 to
// 103, 110 with 111 to 115, and 120 with 121 to 123. ViewPreview is no standard control class, so
// it must be registered before the dialog is created.
DialogTemplate viewSetup() {
  // BS_CHECKBOX does not change its mark on a click; the dialog's procedure has to set and clear
  // the marks.
  constexpr DWORD kBox = BS_CHECKBOX | WS_TABSTOP;
  constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
  return {"ViewSetup",
          "View Angle",
          30, 20, 131, 191, kDialog,
          {
              {"BUTTON", "", 21, 3, 0, 57, 76, BS_GROUPBOX},
              {"SCROLLBAR", "", 100, 4, 5, 9, 70, SBS_VERT},
              {"BUTTON", "Top", 101, 14, 16, 40, 10, kBox},
              {"BUTTON", "Elevation", 102, 14, 34, 44, 10, kBox},
              {"BUTTON", "Bottom", 103, 14, 52, 40, 10, kBox},
              {"BUTTON", "", 22, 3, 76, 125, 34, BS_GROUPBOX},
              {"SCROLLBAR", "", 110, 4, 81, 122, 9, SBS_HORZ},
              {"STATIC", "Back   Left    Front  Right   Back", -1, 13, 99, 110, 8, SS_LEFT},
              {"BUTTON", "", 111, 16, 91, 8, 8, kBox},
              {"BUTTON", "", 112, 39, 91, 8, 8, kBox},
              {"BUTTON", "", 113, 62, 91, 8, 8, kBox},
              {"BUTTON", "", 114, 85, 91, 8, 8, kBox},
              {"BUTTON", "", 115, 108, 91, 8, 8, kBox},
              {"BUTTON", "", 23, 64, 0, 37, 76, BS_GROUPBOX},
              {"SCROLLBAR", "", 120, 65, 5, 9, 70, SBS_VERT},
              {"BUTTON", "In", 121, 76, 16, 24, 10, kBox},
              {"BUTTON", "", 122, 76, 35, 10, 10, kBox},
              {"BUTTON", "Out", 123, 76, 53, 24, 10, kBox},
              {"BUTTON", "OK", 1, 104, 5, 25, 19, kDefButton},
              {"BUTTON", "Cancel", 2, 104, 31, 25, 19, kPush},
              {"BUTTON", "Help", 10, 104, 57, 25, 19, kPush},
              {"ViewPreview", "", 19, 3, 115, 125, 72, WS_BORDER},
          }};
}

// The templates are built once, on the first call, and then stay in place, so references to them
// remain valid. i must be 0 to 2.
const DialogTemplate& table(int i) {
  static const DialogTemplate t[3] = {setup3D(), debugSetup(), viewSetup()};
  return t[i];
}

}  // namespace

// The bound must match the size of the array in table(). The address returned is that of the
// stored template, not of a copy.
const DialogTemplate* find3DDialog(const char* name) {
  for (int i = 0; i < 3; ++i)
    if (sameName(table(i).name, name)) return &table(i);
  // Null means that none of the three has this name.
  return nullptr;
}

}  // namespace res
