// The templates of the CAD mode dialogs, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

// All templates of this table use the same frame, so dialogs that differ in size still look and
// close alike.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
// The border is part of the style because an edit control draws none by itself, and WS_TABSTOP is
// what lets the Tab key reach it.
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// For values that are displayed but not typed, such as the two halves of the current point in
// NewLine and MovePoint. The user cannot edit the text, while the program can still set it.
// Without WS_TABSTOP the Tab key passes over these fields.
constexpr DWORD kShown = ES_LEFT | ES_READONLY | WS_BORDER;
// An automatic radio button clears the others of its group when chosen. A group runs from a
// control with WS_GROUP up to the next one that has it, in the order of the rows and regardless of
// ids. The control after the last radio button must therefore carry WS_GROUP too, as the Polar box
// does in NewLine and the "Degrees in Arc:" label does in NewArc.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
// An automatic check box toggles on its own and never affects its neighbours. Hatch Pattern and
// Solid Fill are of this kind, so the style alone allows both or neither to be on, and any rule
// between them has to come from the dialog code.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// The owner-drawn style leaves the painting of the entries to the dialog code, with one fixed
// height for all of them. A list of this style therefore needs drawing code as well as entries. It
// serves the colour, line style and pattern lists.
constexpr DWORD kList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;

// Ids repeat between dialogs and need not mean the same: 111 and 112 are the X and Y fields in
// NewLine, MovePoint and EditCadItem, but the two turning directions in NewArc. The labels of
// those fields have ids 21 and 22 instead of -1, so code can address them. In CadSetup the group
// boxes carry WS_GROUP and so separate the radio sets; a new radio button must stand in the rows
// of its own box. The fill controls of HatchStyle are those of CadStyle with the same ids, 42
// units higher (58 becomes 16), so changes to one usually concern the other.
const DialogTemplate cadTable[] = {
    {"NewLine",
     "New Line End",
     30, 20, 200, 132, kDialog,
     {
         {"STATIC", "", 20, 8, 4, 180, 10, SS_LEFT},
         {"BUTTON", "Absolute Location", 101, 8, 16, 180, 10, kRadio | WS_GROUP},
         {"BUTTON", "Relative to Current Point", 102, 8, 28, 180, 10, kRadio},
         {"BUTTON", "Polar", 109, 8, 42, 120, 10, kCheck | WS_GROUP},
         {"STATIC", "X Position:", 21, 8, 58, 60, 10, SS_LEFT},
         {"EDIT", "", 111, 70, 56, 60, 12, kEdit},
         {"STATIC", "Y Position:", 22, 8, 74, 60, 10, SS_LEFT},
         {"EDIT", "", 112, 70, 72, 60, 12, kEdit},
         {"STATIC", "Current Point:", -1, 8, 92, 60, 10, SS_LEFT},
         {"EDIT", "", 113, 70, 90, 56, 12, kShown},
         {"EDIT", "", 114, 130, 90, 56, 12, kShown},
         {"BUTTON", "OK", 1, 8, 110, 40, 14, kDefButton},
         {"BUTTON", "Next", 90, 56, 110, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Cancel", 2, 104, 110, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 152, 110, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"MovePoint",
     "Move Point",
     30, 20, 200, 156, kDialog,
     {
         {"STATIC", "", 20, 8, 4, 180, 10, SS_LEFT},
         {"BUTTON", "Absolute Location", 101, 8, 16, 180, 10, kRadio | WS_GROUP},
         {"BUTTON", "Relative to Itself", 102, 8, 28, 180, 10, kRadio},
         {"BUTTON", "Relative to Prev. Point", 103, 8, 40, 180, 10, kRadio},
         {"BUTTON", "From Line End", 104, 8, 52, 180, 10, kRadio},
         {"BUTTON", "Polar", 109, 8, 66, 120, 10, kCheck | WS_GROUP},
         {"STATIC", "X Position:", 21, 8, 82, 60, 10, SS_LEFT},
         {"EDIT", "", 111, 70, 80, 60, 12, kEdit},
         {"STATIC", "Y Position:", 22, 8, 98, 60, 10, SS_LEFT},
         {"EDIT", "", 112, 70, 96, 60, 12, kEdit},
         {"STATIC", "Current Point:", -1, 8, 116, 60, 10, SS_LEFT},
         {"EDIT", "", 113, 70, 114, 56, 12, kShown},
         {"EDIT", "", 114, 130, 114, 56, 12, kShown},
         {"BUTTON", "OK", 1, 20, 134, 44, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 78, 134, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 136, 134, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"NewArc",
     "New Arc",
     30, 20, 180, 112, kDialog,
     {
         {"STATIC", "Start Direction:", -1, 8, 10, 70, 10, SS_LEFT},
         {"EDIT", "", 101, 82, 8, 80, 12, kEdit},
         {"STATIC", "Radius:", -1, 8, 26, 70, 10, SS_LEFT},
         {"EDIT", "", 102, 82, 24, 80, 12, kEdit},
         {"BUTTON", "Right (CW)", 111, 8, 42, 70, 10, kRadio | WS_GROUP},
         {"BUTTON", "Left (CCW)", 112, 82, 42, 70, 10, kRadio},
         {"STATIC", "Degrees in Arc:", -1, 8, 60, 70, 10, SS_LEFT | WS_GROUP},
         {"EDIT", "", 103, 82, 58, 80, 12, kEdit},
         {"BUTTON", "OK", 1, 10, 88, 44, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 66, 88, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 122, 88, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"CadSetup",
     "CAD Setup",
     30, 16, 220, 170, kDialog,
     {
         {"BUTTON", "Rotate and Resize About", -1, 6, 4, 100, 36, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Item Center", 105, 12, 14, 90, 10, kRadio},
         {"BUTTON", "Current Point", 106, 12, 26, 90, 10, kRadio},
         {"STATIC", "Rotate Jump:", -1, 112, 14, 50, 10, SS_LEFT},
         {"EDIT", "", 100, 164, 12, 50, 12, kEdit},
         {"BUTTON", "Angles", -1, 6, 44, 100, 36, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "15 Degree Increments", 101, 12, 54, 90, 10, kRadio},
         {"BUTTON", "Unrestricted", 102, 12, 66, 90, 10, kRadio},
         {"BUTTON", "Positioning Unit", -1, 112, 44, 102, 36, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Inches", 108, 118, 54, 40, 10, kRadio},
         {"EDIT", "", 110, 160, 52, 50, 12, kEdit},
         {"BUTTON", "Unrestricted", 109, 118, 66, 90, 10, kRadio},
         {"BUTTON", "Corner Handles", -1, 6, 84, 208, 36, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Concentric", 121, 12, 94, 60, 10, kRadio},
         {"STATIC", "Jump:", -1, 74, 94, 24, 10, SS_LEFT},
         {"EDIT", "", 120, 100, 92, 50, 12, kEdit},
         {"BUTTON", "Resize", 122, 12, 106, 60, 10, kRadio},
         {"BUTTON", "Fillet", 123, 74, 106, 60, 10, kRadio},
         {"BUTTON", "Auto Snap", 131, 12, 126, 90, 10, kCheck | WS_GROUP},
         {"BUTTON", "Edit Polyline Parts", 133, 112, 126, 100, 10, kCheck},
         {"BUTTON", "OK", 1, 20, 148, 50, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 85, 148, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 150, 148, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"EditCadItem",
     "Edit CAD Item",
     30, 20, 200, 150, kDialog,
     {
         {"BUTTON", "Move Relative to Itself", 138, 8, 6, 120, 10, kCheck | WS_GROUP},
         {"BUTTON", "Polar (CCW from vert.)", 109, 20, 18, 120, 10, kCheck},
         {"STATIC", "X Distance:", 21, 20, 34, 50, 10, SS_LEFT},
         {"EDIT", "", 111, 72, 32, 60, 12, kEdit},
         {"STATIC", "Y Distance:", 22, 20, 50, 50, 10, SS_LEFT},
         {"EDIT", "", 112, 72, 48, 60, 12, kEdit},
         {"BUTTON", "Set Angle:", 140, 8, 70, 60, 10, kCheck | WS_GROUP},
         {"EDIT", "", 141, 72, 68, 60, 12, kEdit},
         {"BUTTON", "Set Length:", 142, 8, 86, 60, 10, kCheck | WS_GROUP},
         {"EDIT", "", 143, 72, 84, 60, 12, kEdit},
         {"BUTTON", "Set Width:", 144, 8, 102, 60, 10, kCheck | WS_GROUP},
         {"EDIT", "", 145, 72, 100, 60, 12, kEdit},
         {"BUTTON", "Style...", 160, 142, 68, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "OK", 1, 8, 128, 40, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 56, 128, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 104, 128, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"LineStyle",
     "Line Style",
     30, 20, 150, 76, kDialog,
     {
         {"STATIC", "Color:", -1, 8, 10, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 100, 52, 8, 60, 80, kList},
         {"STATIC", "Style:", -1, 8, 30, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 110, 52, 28, 60, 60, kList},
         {"BUTTON", "OK", 1, 6, 54, 40, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 54, 54, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 102, 54, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"CadStyle",
     "Line Style",
     30, 20, 170, 150, kDialog,
     {
         {"STATIC", "Color:", -1, 8, 10, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 100, 52, 8, 60, 80, kList},
         {"STATIC", "Style:", -1, 8, 30, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 110, 52, 28, 60, 60, kList},
         {"BUTTON", "Fill", -1, 4, 46, 162, 76, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Hatch Pattern", 121, 10, 58, 70, 10, kCheck},
         {"BUTTON", "Solid Fill", 122, 86, 58, 70, 10, kCheck},
         {"STATIC", "Fill Color:", 123, 10, 76, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 101, 52, 74, 60, 80, kList},
         {"BUTTON", "Use Default Color", 108, 10, 92, 90, 10, kCheck},
         {"STATIC", "Pattern:", 124, 10, 106, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 120, 52, 104, 60, 70, kList},
         {"BUTTON", "OK", 1, 12, 128, 44, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 64, 128, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 116, 128, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
    {"HatchStyle",
     "Wall Hatch",
     30, 20, 170, 104, kDialog,
     {
         {"BUTTON", "Fill", -1, 4, 4, 162, 76, BS_GROUPBOX | WS_GROUP},
         {"BUTTON", "Hatch Pattern", 121, 10, 16, 70, 10, kCheck},
         {"BUTTON", "Solid Fill", 122, 86, 16, 70, 10, kCheck},
         {"STATIC", "Fill Color:", 123, 10, 34, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 101, 52, 32, 60, 80, kList},
         {"BUTTON", "Use Default Color", 108, 10, 50, 90, 10, kCheck},
         {"STATIC", "Pattern:", 124, 10, 64, 40, 10, SS_LEFT},
         {"COMBOBOX", "", 120, 52, 62, 60, 70, kList},
         {"BUTTON", "OK", 1, 12, 84, 44, 14, kDefButton},
         {"BUTTON", "Cancel", 2, 64, 84, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Help", 10, 116, 84, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
     }},
};

}  // namespace

// The caller gets a pointer into the table and must not free it. The pointer holds for the rest of
// the run, and nullptr means that no CAD dialog has this name.
const DialogTemplate* findCadDialog(const char* name) {
  // The search goes by the first string of a template. The caption would not do as a key, because
  // LineStyle and CadStyle both show "Line Style".
  for (const DialogTemplate& d : cadTable)
    if (sameName(d.name, name)) return &d;
  return nullptr;
}

}  // namespace res
