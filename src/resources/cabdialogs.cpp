// The templates of the cabinet, library item and cabinet defaults dialogs, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

// Shared by the three templates below, so a change of style here alters the frame of every one of
// them.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Meant for one button per dialog, here always OK with id 1, since the default button is the one
// that Enter presses.
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
// ES_AUTOHSCROLL lets a value longer than the narrow box scroll instead of stopping the typing at
// its right edge.
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// A drop-down list accepts only a choice from its entries, with no free typing. The templates hold
// no entries, so the dialog code has to fill the list.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// A control row gives class, text, id, x, y, width, height and style. Labels and group boxes that
// need no access carry id -1. Ids are unique only within one dialog: 104 to 107 are height, width,
// depth and floor to bottom in all three, but 111 is the Add New button in CabinetSpec and the
// Min. Width field in CabinetDefault. Positions are absolute, so a taller control means moving
// what lies below it and checking the dialog's height: in CabinetSpec the last buttons end at 186
// + 16 = 202 of 206.
const DialogTemplate cabTable[] = {
    {"CabinetSpec",
     "Cabinet Specification",
     30, 20, 318, 206, kDialog,
     {
         {"STATIC", "Face Style", -1, 8, 8, 56, 10, SS_LEFT},
         {"COMBOBOX", "", 100, 66, 6, 70, 12, kList},
         {"STATIC", "Special", -1, 8, 24, 56, 10, SS_LEFT},
         {"COMBOBOX", "", 101, 66, 22, 70, 12, kList},
         {"STATIC", "Height", -1, 8, 42, 56, 10, SS_LEFT},
         {"EDIT", "", 104, 66, 40, 70, 12, kEdit},
         {"STATIC", "Width", -1, 8, 58, 56, 10, SS_LEFT},
         {"EDIT", "", 105, 66, 56, 70, 12, kEdit},
         {"STATIC", "Depth", -1, 8, 74, 56, 10, SS_LEFT},
         {"EDIT", "", 106, 66, 72, 70, 12, kEdit},
         {"STATIC", "Floor to Bottom", -1, 8, 90, 56, 10, SS_LEFT},
         {"EDIT", "", 107, 66, 88, 70, 12, kEdit},
         {"BUTTON", "Roll out shelves", 114, 8, 106, 128, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"BUTTON", "Glass doors", 115, 8, 120, 128, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"BUTTON", "Front Items", -1, 4, 134, 136, 48, BS_GROUPBOX},
         {"COMBOBOX", "", 102, 10, 146, 70, 12, kList},
         {"EDIT", "", 103, 84, 146, 50, 12, kEdit},
         {"BUTTON", "Add New", 111, 10, 164, 60, 14, kPush},
         {"BUTTON", "Delete", 113, 74, 164, 60, 14, kPush},
         {"CabPreview", "", 19, 146, 6, 164, 176, 0},
         {"BUTTON", "OK", 1, 8, 186, 52, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 66, 186, 52, 16, kPush},
         {"BUTTON", "Default...", 117, 124, 186, 52, 16, kPush},
         {"BUTTON", "Help", 10, 182, 186, 52, 16, kPush},
         {"BUTTON", "Color...", 118, 240, 186, 52, 16, kPush},
     }},
    {"ItemSpec",
     "Fixture/Furniture Specification",
     30, 20, 318, 150, kDialog,
     {
         {"STATIC", "Height", -1, 8, 10, 56, 10, SS_LEFT},
         {"EDIT", "", 104, 66, 8, 70, 12, kEdit},
         {"STATIC", "Width", -1, 8, 28, 56, 10, SS_LEFT},
         {"EDIT", "", 105, 66, 26, 70, 12, kEdit},
         {"STATIC", "Depth", -1, 8, 46, 56, 10, SS_LEFT},
         {"EDIT", "", 106, 66, 44, 70, 12, kEdit},
         {"STATIC", "Floor to Bottom", -1, 8, 64, 56, 10, SS_LEFT},
         {"EDIT", "", 107, 66, 62, 70, 12, kEdit},
         {"BUTTON", "Reset to original size", 116, 8, 84, 128, 14, kPush},
         {"CabPreview", "", 19, 146, 6, 164, 120, 0},
         {"BUTTON", "OK", 1, 8, 130, 52, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 66, 130, 52, 16, kPush},
         {"BUTTON", "Help", 10, 124, 130, 52, 16, kPush},
         {"BUTTON", "Color...", 118, 182, 130, 52, 16, kPush},
     }},
    {"CabinetDefault",
     "Cabinet Defaults",
     30, 20, 250, 186, kDialog,
     {
         {"STATIC", "Face Style", -1, 8, 8, 70, 10, SS_LEFT},
         {"COMBOBOX", "", 100, 96, 6, 80, 12, kList},
         {"STATIC", "Cabinet Type", -1, 8, 24, 70, 10, SS_LEFT},
         {"COMBOBOX", "", 102, 96, 22, 80, 12, kList},
         {"BUTTON", "Initial Values", -1, 4, 38, 242, 62, BS_GROUPBOX},
         {"STATIC", "Cabinet Height", -1, 10, 52, 60, 10, SS_LEFT},
         {"EDIT", "", 104, 72, 50, 46, 12, kEdit},
         {"STATIC", "Width", -1, 10, 70, 60, 10, SS_LEFT},
         {"EDIT", "", 105, 72, 68, 46, 12, kEdit},
         {"STATIC", "Depth", -1, 126, 52, 60, 10, SS_LEFT},
         {"EDIT", "", 106, 190, 50, 46, 12, kEdit},
         {"STATIC", "Floor to Bottom", -1, 126, 70, 60, 10, SS_LEFT},
         {"EDIT", "", 107, 190, 68, 46, 12, kEdit},
         {"STATIC", "Panel Separation", -1, 10, 108, 70, 10, SS_LEFT},
         {"EDIT", "", 108, 82, 106, 40, 12, kEdit},
         {"STATIC", "Counter Thickness", -1, 10, 124, 70, 10, SS_LEFT},
         {"EDIT", "", 109, 82, 122, 40, 12, kEdit},
         {"STATIC", "Counter Overhang", -1, 10, 140, 70, 10, SS_LEFT},
         {"EDIT", "", 110, 82, 138, 40, 12, kEdit},
         {"STATIC", "Min. Width", -1, 130, 108, 60, 10, SS_LEFT},
         {"EDIT", "", 111, 196, 106, 40, 12, kEdit},
         {"STATIC", "Width Incr.", -1, 130, 124, 60, 10, SS_LEFT},
         {"EDIT", "", 112, 196, 122, 40, 12, kEdit},
         {"BUTTON", "OK", 1, 14, 164, 60, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 94, 164, 60, 16, kPush},
         {"BUTTON", "Help", 10, 174, 164, 60, 16, kPush},
     }},
};

}  // namespace

// The result points into the table, which keeps ownership, and it stays valid for as long as the
// program runs. A name that belongs to another group of dialogs gives nullptr, so callers must
// test for it.
const DialogTemplate* findCabDialog(const char* name) {
  // The first match wins, so a second template of the same name further down would never be
  // reached. The comparison uses the template's name, not its caption.
  for (const DialogTemplate& d : cabTable)
    if (sameName(d.name, name)) return &d;
  return nullptr;
}

}  // namespace res
