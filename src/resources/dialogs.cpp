// The dialog templates of the program: ids, captions and control texts, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;

const DialogTemplate dialogTable[] = {
    {"AboutBox",
     "About",
     40, 30, 180, 100, kDialog,
     {
         {"STATIC", "IDI_VANDOTES", 100, 12, 12, 20, 20, SS_ICON},
         {"STATIC", "Vando Tessaly", 101, 44, 12, 124, 10, SS_LEFT},
         {"STATIC", "Version 0.1, release 1", 102, 44, 28, 124, 10, SS_LEFT},
         {"BUTTON", "OK", 1, 65, 72, 50, 16, kDefButton},
     }},
    {"ForceWall",
     "Set Dimension Line",
     40, 30, 160, 76, kDialog,
     {
         {"STATIC", "Previous value:", -1, 8, 10, 60, 10, SS_LEFT},
         {"EDIT", "", 101, 72, 8, 80, 12, ES_LEFT | ES_READONLY | WS_BORDER},
         {"STATIC", "New value:", -1, 8, 28, 60, 10, SS_LEFT},
         {"EDIT", "", 102, 72, 26, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "OK", 1, 8, 52, 44, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 58, 52, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 108, 52, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"DoorSpec",
     "Door  Specification",
     30, 20, 300, 178, kDialog,
     {
         {"STATIC", "Door Style", -1, 8, 8, 56, 10, SS_LEFT},
         {"COMBOBOX", "", 101, 66, 6, 70, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"STATIC", "Door Type", -1, 8, 24, 56, 10, SS_LEFT},
         {"COMBOBOX", "", 102, 66, 22, 70, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"STATIC", "Trim Style", 91, 8, 40, 56, 10, SS_LEFT},
         {"EDIT", "", 121, 66, 38, 70, 12, ES_LEFT | WS_BORDER},
         {"STATIC", "Height", 134, 8, 56, 56, 10, SS_LEFT},
         {"EDIT", "", 104, 66, 54, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Width", -1, 8, 72, 56, 10, SS_LEFT},
         {"EDIT", "", 105, 66, 70, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Thickness", 136, 8, 88, 56, 10, SS_LEFT},
         {"EDIT", "", 106, 66, 86, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Width", 137, 8, 104, 56, 10, SS_LEFT},
         {"EDIT", "", 107, 66, 102, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Bottom", 138, 8, 120, 56, 10, SS_LEFT},
         {"EDIT", "", 108, 66, 118, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Trim Width", -1, 8, 136, 56, 10, SS_LEFT},
         {"EDIT", "", 109, 66, 134, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"OpenPreview", "", 19, 146, 6, 146, 128, 0},
         {"BUTTON", "Draw closed", 100, 146, 138, 70, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"BUTTON", "OK", 1, 8, 156, 44, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 58, 156, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Default...", 117, 108, 156, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 158, 156, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Color...", 118, 208, 156, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"WindowSpec",
     "Window  Specification",
     30, 20, 300, 194, kDialog,
     {
         {"STATIC", "Window Type", -1, 8, 8, 56, 10, SS_LEFT},
         {"COMBOBOX", "", 101, 66, 6, 70, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"STATIC", "Material", -1, 8, 24, 56, 10, SS_LEFT},
         {"COMBOBOX", "", 102, 66, 22, 70, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"STATIC", "Height", -1, 8, 40, 56, 10, SS_LEFT},
         {"EDIT", "", 104, 66, 38, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Width", -1, 8, 56, 56, 10, SS_LEFT},
         {"EDIT", "", 105, 66, 54, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Floor to Top", -1, 8, 72, 56, 10, SS_LEFT},
         {"EDIT", "", 106, 66, 70, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Movable Size", -1, 8, 88, 56, 10, SS_LEFT},
         {"EDIT", "", 107, 66, 86, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Width", -1, 8, 104, 56, 10, SS_LEFT},
         {"EDIT", "", 108, 66, 102, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Bottom", -1, 8, 120, 56, 10, SS_LEFT},
         {"EDIT", "", 109, 66, 118, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Depth", -1, 8, 136, 56, 10, SS_LEFT},
         {"EDIT", "", 110, 66, 134, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Trim Width", -1, 8, 152, 56, 10, SS_LEFT},
         {"EDIT", "", 111, 66, 150, 70, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"OpenPreview", "", 19, 146, 6, 146, 144, 0},
         {"BUTTON", "OK", 1, 8, 172, 44, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 58, 172, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Default...", 117, 108, 172, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 158, 172, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Color...", 118, 208, 172, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"WindowDefault",
     "Window  Defaults",
     40, 30, 220, 190, kDialog,
     {
         {"STATIC", "Window Type", -1, 8, 8, 60, 10, SS_LEFT},
         {"COMBOBOX", "", 101, 74, 6, 80, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"STATIC", "Material", -1, 8, 24, 60, 10, SS_LEFT},
         {"COMBOBOX", "", 102, 74, 22, 80, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"STATIC", "Trim Style", 93, 8, 40, 60, 10, SS_LEFT},
         {"COMBOBOX", "", 103, 74, 38, 80, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
         {"BUTTON", "Initial Values", -1, 4, 54, 160, 58, BS_GROUPBOX},
         {"STATIC", "Height", -1, 10, 66, 60, 10, SS_LEFT},
         {"EDIT", "", 104, 74, 64, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Width", -1, 10, 82, 60, 10, SS_LEFT},
         {"EDIT", "", 105, 74, 80, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Floor to Top", -1, 10, 98, 60, 10, SS_LEFT},
         {"EDIT", "", 106, 74, 96, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Width", -1, 8, 118, 60, 10, SS_LEFT},
         {"EDIT", "", 107, 74, 116, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Frame Thickness", -1, 8, 134, 60, 10, SS_LEFT},
         {"EDIT", "", 108, 74, 132, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Trim Width", -1, 8, 150, 60, 10, SS_LEFT},
         {"EDIT", "", 109, 74, 148, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Min. Separation ", -1, 8, 166, 60, 10, SS_LEFT},
         {"EDIT", "", 110, 74, 164, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "OK", 1, 168, 6, 44, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 168, 26, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 168, 46, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
     }},
};

}  // namespace

const DialogTemplate* findDialog(const char* name) {
  for (const DialogTemplate& d : dialogTable)
    if (sameName(d.name, name)) return &d;
  return nullptr;
}

}  // namespace res
