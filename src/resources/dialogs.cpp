// The dialog templates of the program: ids, captions and control texts, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

// Holds five dialog layouts as constant data and finds one by name. Each template gives a name, a
// caption, a rectangle and a window style, followed by its controls, each with a window class,
// text, id, rectangle and style of its own. findDialog() compares the requested name with the
// entries in turn and hands back a pointer into the table; no window is created here, and the edit
// fields and lists start out empty. Code that works with a dialog reaches its controls by id, so
// an id changed here must be changed there too.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// The default button is the one that Enter presses. Each dialog here uses this style once, for the
// button with id 1, the standard IDOK, even where it reads Done as in Foundation. A second one in
// the same dialog would make it unclear which button Enter means.
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;

// Ids need to be unique only within one dialog: 101 is a label in AboutBox and an edit field in
// ForceWall. Controls with -1 cannot be told apart by id, so one that code must reach needs a
// number of its own. BS_RADIOBUTTON controls do not move their mark themselves, so the dialog code
// has to, while BS_AUTOCHECKBOX ones toggle on their own. By Windows convention, control order is
// also Tab order, WS_GROUP opens a group, a drop-down's height includes its opened list, hence 120
// in RoomSpec, and a doubled ampersand shows as one.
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
    {"RoomSpec",
     "Room Specification",
     30, 20, 212, 186, kDialog,
     {
         {"STATIC", "Room Name", 121, 8, 10, 60, 10, SS_LEFT},
         {"COMBOBOX", "", 120, 80, 8, 124, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
         {"STATIC", "Flooring", -1, 8, 26, 60, 10, SS_LEFT},
         {"COMBOBOX", "", 124, 80, 24, 124, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
         {"STATIC", "Floor Height", 111, 8, 44, 70, 10, SS_LEFT},
         {"EDIT", "", 101, 110, 42, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Ceiling Height", -1, 8, 60, 90, 10, SS_LEFT},
         {"EDIT", "", 102, 110, 58, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Chair Rail Height", -1, 8, 76, 90, 10, SS_LEFT},
         {"EDIT", "", 103, 110, 74, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Crown Molding Height", -1, 8, 92, 90, 10, SS_LEFT},
         {"EDIT", "", 104, 110, 90, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Base Molding Width", -1, 8, 108, 90, 10, SS_LEFT},
         {"EDIT", "", 105, 110, 106, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Chair Rail Width", -1, 8, 124, 90, 10, SS_LEFT},
         {"EDIT", "", 106, 110, 122, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Crown Molding Width", -1, 8, 140, 90, 10, SS_LEFT},
         {"EDIT", "", 107, 110, 138, 94, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "Show ceiling in 3D Windows", 131, 8, 154, 140, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"BUTTON", "OK", 1, 4, 168, 38, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 45, 168, 38, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Default...", 117, 86, 168, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Color...", 118, 129, 168, 38, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 170, 168, 38, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"Foundation",
     "Foundation Setup",
     40, 30, 196, 132, kDialog,
     {
         {"STATIC", "Wall Thickness", -1, 8, 10, 70, 10, SS_LEFT},
         {"EDIT", "", 101, 80, 8, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Wall Height", -1, 8, 26, 70, 10, SS_LEFT},
         {"EDIT", "", 102, 80, 24, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "Footings", 121, 14, 44, 50, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
         {"STATIC", "Width", -1, 14, 62, 30, 10, SS_LEFT},
         {"EDIT", "", 103, 50, 60, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "Piers", 122, 100, 44, 50, 10, BS_RADIOBUTTON | WS_TABSTOP},
         {"STATIC", "Diameter", -1, 100, 62, 50, 10, SS_LEFT},
         {"EDIT", "", 104, 156, 60, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Depth", -1, 100, 78, 50, 10, SS_LEFT},
         {"EDIT", "", 105, 156, 76, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Max. Separation", -1, 100, 94, 54, 10, SS_LEFT},
         {"EDIT", "", 106, 156, 92, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "Done", 1, 40, 112, 50, 14, kDefButton},
         {"BUTTON", "Help", 10, 106, 112, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"DimSetup",
     "Dimensions  Setup",
     30, 20, 250, 196, kDialog,
     {
         {"BUTTON", "Show:", -1, 6, 4, 112, 36, BS_GROUPBOX},
         {"BUTTON", "Eighth Inches", 107, 12, 14, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"BUTTON", "Number above Line", 108, 12, 26, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"STATIC", "Locate Openings", -1, 6, 46, 70, 10, SS_LEFT},
         {"BUTTON", "Auto", 120, 80, 46, 34, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"BUTTON", "Manual", 121, 80, 58, 40, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"STATIC", "Overall Dimension", -1, 6, 72, 70, 10, SS_LEFT},
         {"BUTTON", "Auto", 122, 80, 72, 34, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"STATIC", "Locate Int. Wall  ", -1, 6, 86, 70, 10, SS_LEFT},
         {"BUTTON", "Center", 131, 80, 86, 40, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
         {"BUTTON", "Surface", 132, 80, 98, 40, 10, BS_RADIOBUTTON},
         {"BUTTON", "Wall && Opening Snap Unit", -1, 6, 114, 112, 46, BS_GROUPBOX},
         {"BUTTON", "Inches:", 114, 12, 126, 40, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
         {"EDIT", "", 113, 56, 124, 56, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "Unrestricted", 115, 12, 142, 60, 10, BS_RADIOBUTTON},
         {"STATIC", "Number Height", -1, 128, 8, 76, 10, SS_LEFT},
         {"EDIT", "", 123, 206, 6, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Min. Number Size", -1, 128, 22, 76, 10, SS_LEFT},
         {"STATIC", "(pixels)", -1, 128, 31, 76, 8, SS_LEFT},
         {"EDIT", "", 124, 206, 22, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Moving Speed", -1, 128, 44, 76, 10, SS_LEFT},
         {"EDIT", "", 125, 206, 42, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Automatic Reach", -1, 128, 60, 76, 10, SS_LEFT},
         {"EDIT", "", 126, 206, 58, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Manual Reach", -1, 128, 76, 76, 10, SS_LEFT},
         {"EDIT", "", 127, 206, 74, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "1st Line Offset", -1, 128, 92, 76, 10, SS_LEFT},
         {"EDIT", "", 128, 206, 90, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Line Separation", -1, 128, 108, 76, 10, SS_LEFT},
         {"EDIT", "", 129, 206, 106, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"STATIC", "Min. Dimen Area", -1, 128, 124, 76, 10, SS_LEFT},
         {"EDIT", "", 130, 206, 122, 36, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
         {"BUTTON", "OK", 1, 20, 174, 56, 16, kDefButton},
         {"BUTTON", "Cancel", 2, 96, 174, 56, 16, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 172, 174, 56, 16, BS_PUSHBUTTON | WS_TABSTOP},
     }},
};

}  // namespace

// Linear scan by template name; if two entries had the same name, the earlier would win. The
// result points into the table, so it stays valid while the program runs and must not be freed.
// Only this table is searched: PictLib belongs to the one behind findLibDialog(), so asking for it
// here gives null.
const DialogTemplate* findDialog(const char* name) {
  // Taken by reference so that &d is the address of the table entry; with a copy it would point to
  // a loop variable that is gone after the return.
  for (const DialogTemplate& d : dialogTable)
    if (sameName(d.name, name)) return &d;
  // The name matched no entry. Callers must test for this before reading the template, since a
  // misspelled name is not caught at compile time and shows up only as null at run time.
  return nullptr;
}

}  // namespace res
