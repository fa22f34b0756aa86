// The template of the materials window's category choice, in dialog units.

#include "platform/dialog.h"
#include "platform/restypes.h"

namespace res {
namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// One check box per category, 100 to 126, in three columns of nine; the procedure puts the names in.
std::vector<DialogControl> showMatControls() {
  std::vector<DialogControl> c;
  c.push_back({"BUTTON", "Show categories:", -1, 6, 4, 250, 112, BS_GROUPBOX});
  for (int i = 0; i < 27; ++i)
    c.push_back({"BUTTON", "", 100 + i, 12 + 82 * (i / 9), 16 + 11 * (i % 9), 78, 10, kCheck});
  c.push_back({"BUTTON", "OK", 1, 40, 122, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
  c.push_back({"BUTTON", "Cancel", 2, 106, 122, 50, 14, BS_PUSHBUTTON | WS_TABSTOP});
  c.push_back({"BUTTON", "Help", 10, 172, 122, 50, 14, BS_PUSHBUTTON | WS_TABSTOP});
  return c;
}

const DialogTemplate matTable[] = {
    {"ShowMatItems", "Show Materials", 30, 20, 262, 142, kDialog, showMatControls()},
};

}  // namespace

const DialogTemplate* findMatDialog(const char* name) {
  for (const DialogTemplate& d : matTable)
    if (sameName(d.name, name)) return &d;
  return nullptr;
}

}  // namespace res
