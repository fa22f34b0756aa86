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
};

}  // namespace

const DialogTemplate* findDialog(const char* name) {
  for (const DialogTemplate& d : dialogTable)
    if (sameName(d.name, name)) return &d;
  return nullptr;
}

}  // namespace res
