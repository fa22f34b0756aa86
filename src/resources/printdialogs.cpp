// The templates of the printing and metafile dialogs, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

// WS_SYSMENU adds a close box to the caption. In a Windows dialog it arrives as command 2, the id
// that the Cancel button has in each of these templates.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Enter presses the default button, so a template uses this style once: on OK, or on Cancel in
// PrintDlgBox, which has no OK.
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text scroll inside the field. Without it, typing would stop at the right
// edge of a narrow field such as the one for the copies.
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Auto radio buttons clear the others of their group. A group runs from one WS_GROUP control to
// the next, so the order of entries matters: in PrintSetup 101 and 102 must follow the first box,
// 105 and 106 the second.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

// An id counts only within its own dialog: 101 is the list in PrintSelect, a radio button in
// PrintSetup and a field in MetaSize. PrintSetupM is a shorter PrintSetup whose controls keep the
// ids they have there, so a change of id in one must be made in the other. Controls with -1 share
// that number and cannot be told apart by id.
const DialogTemplate printTable[] = {
    {"PrintSelect",
     "Print Setup",
     30, 20, 200, 110, kDialog,
     {
         {"LISTBOX", "", 101, 8, 8, 130, 92, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
         {"BUTTON", "OK", 1, 146, 8, 46, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 146, 26, 46, 14, kButton},
         {"BUTTON", "Setup", 104, 146, 44, 46, 14, kButton},
         {"BUTTON", "Help", 10, 146, 62, 46, 14, kButton},
     }},
    {"PrintDlgBox",
     "",
     40, 40, 150, 70, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     {
         {"STATIC", "Sending", -1, 0, 8, 150, 10, SS_CENTER},
         {"STATIC", "", 16, 0, 19, 150, 10, SS_CENTER},
         {"STATIC", "to print spooler.", -1, 0, 30, 150, 10, SS_CENTER},
         {"BUTTON", "Cancel", 2, 52, 48, 46, 14, kDefButton},
     }},
    {"PrintSetup",
     "Print",
     20, 16, 230, 142, kDialog,
     {
         {"STATIC", "", 99, 8, 6, 214, 10, SS_LEFT},
         // Each box starts a group of its own: what to print and the size are chosen apart.
         {"BUTTON", "Print", -1, 6, 20, 104, 38, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Current Screen", 101, 12, 31, 94, 10, kRadio},
         {"BUTTON", "Entire Plan/View", 102, 12, 43, 94, 10, kRadio},
         {"BUTTON", "Size", -1, 116, 20, 108, 58, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Full Page", 105, 122, 31, 60, 10, kRadio},
         {"STATIC", "Fill percent:", -1, 132, 45, 50, 10, SS_LEFT},
         {"EDIT", "", 114, 184, 43, 32, 12, kEdit},
         {"BUTTON", "", 106, 122, 61, 10, 10, kRadio},
         {"EDIT", "", 110, 134, 60, 38, 12, kEdit},
         {"STATIC", "Inch = 1 foot", 109, 174, 62, 48, 10, SS_LEFT},
         {"BUTTON", "Color", 103, 12, 66, 94, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
         {"STATIC", "Copies:", 107, 12, 86, 50, 10, SS_LEFT},
         {"EDIT", "", 104, 66, 84, 30, 12, kEdit},
         {"STATIC", "Wall Lines:", 108, 12, 102, 50, 10, SS_LEFT},
         {"EDIT", "", 111, 66, 100, 30, 12, kEdit},
         {"STATIC", "Height scaling:", -1, 116, 86, 62, 10, SS_LEFT},
         {"EDIT", "", 112, 180, 84, 36, 12, kEdit},
         {"STATIC", "Width scaling:", -1, 116, 102, 62, 10, SS_LEFT},
         {"EDIT", "", 113, 180, 100, 36, 12, kEdit},
         {"BUTTON", "OK", 1, 12, 122, 46, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 66, 122, 46, 14, kButton},
         {"BUTTON", "Setup...", 120, 120, 122, 46, 14, kButton},
         {"BUTTON", "Help", 10, 174, 122, 46, 14, kButton},
     }},
    {"PrintSetupM",
     "Print",
     20, 16, 230, 80, kDialog,
     {
         {"STATIC", "", 99, 8, 6, 214, 10, SS_LEFT},
         {"STATIC", "Copies:", 107, 12, 26, 50, 10, SS_LEFT},
         {"EDIT", "", 104, 66, 24, 30, 12, kEdit},
         {"BUTTON", "OK", 1, 12, 56, 46, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 66, 56, 46, 14, kButton},
         {"BUTTON", "Setup...", 120, 120, 56, 46, 14, kButton},
         {"BUTTON", "Help", 10, 174, 56, 46, 14, kButton},
     }},
    {"MetaSize",
     "Metafile Size",
     30, 20, 170, 96, kDialog,
     {
         {"STATIC", "Width (inches):", -1, 8, 10, 80, 10, SS_LEFT},
         {"EDIT", "", 101, 96, 8, 60, 12, kEdit},
         {"STATIC", "Height (inches):", -1, 8, 28, 80, 10, SS_LEFT},
         {"EDIT", "", 102, 96, 26, 60, 12, kEdit},
         {"STATIC", "Wall line thickness:", -1, 8, 46, 84, 10, SS_LEFT},
         {"EDIT", "", 103, 96, 44, 60, 12, kEdit},
         {"BUTTON", "OK", 1, 8, 72, 46, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 62, 72, 46, 14, kButton},
         {"BUTTON", "Help", 10, 116, 72, 46, 14, kButton},
     }},
};

}  // namespace

// Returns the address of the entry in printTable itself, so it stays valid while the program runs
// and the caller must not free it.
const DialogTemplate* findPrintDialog(const char* name) {
  // The reference is needed: with a copy, the returned address would point at a local that is gone
  // after the loop.
  for (const DialogTemplate& d : printTable)
    if (sameName(d.name, name)) return &d;
  // Null means that the name is not in this table.
  return nullptr;
}

}  // namespace res
