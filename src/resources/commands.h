#pragma once
// The numbered commands of the main menu in one table: menu text, help line and whether the
// command can run yet, side by side, so that the menu, the help lines and the greyed items
// cannot drift apart.
#include <vector>

#include "platform/wintypes.h"

namespace res {

// A command item (id nonzero), a separator (text null) or a popup (items not empty).
struct CommandItem {
  const char* text = nullptr;
  UINT id = 0;
  bool ready = true;           // false: the subsystem that carries it out is not there yet (greyed)
  bool startsGrey = false;     // ready, but greyed until the program enables it (Undo)
  std::vector<CommandItem> items;
};

// The popups of the main menu "Vandotes", in menu-bar order.
const std::vector<CommandItem>& mainMenuCommands();

// The help line of a command (also of tool-bar and key commands and the window list), null
// when there is none.
const char* commandHelp(unsigned id);

// Whether a command of the main menu can run (false for unknown ones).
bool commandReady(unsigned id);
// Whether the main menu holds the command greyed because what carries it out is not built yet.
bool commandNotBuilt(unsigned id);

}  // namespace res
