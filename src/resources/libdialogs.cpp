// The template of the symbol library browser, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

const DialogTemplate libTable[] = {
    {"PictLib",
     "Library",
     20, 20, 340, 176, kDialog,
     {
         {"STATIC", "Choose an Item Group, or Item", -1, 8, 6, 150, 10, SS_LEFT},
         {"STATIC", "Active Library:", -1, 180, 6, 62, 10, SS_LEFT},
         {"COMBOBOX", "", 111, 244, 4, 88, 12, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
         // The picture area: the entries of one level side by side.
         {"LibPicture", "", 19, 8, 22, 324, 124, SS_CENTER},
         {"BUTTON", "Back", 102, 8, 154, 56, 16, kButton},
         {"BUTTON", "OK", 1, 74, 154, 56, 16, BS_DEFPUSHBUTTON | WS_TABSTOP},
         {"BUTTON", "Cancel", 2, 140, 154, 56, 16, kButton},
         {"BUTTON", "View", 112, 206, 154, 56, 16, kButton},
         {"BUTTON", "Help", 10, 272, 154, 56, 16, kButton},
     }},
};

}  // namespace

const DialogTemplate* findLibDialog(const char* name) {
  for (const DialogTemplate& d : libTable)
    if (sameName(d.name, name)) return &d;
  return nullptr;
}

}  // namespace res
