#pragma once
// The commands that open a symbol library browser: fixtures, furniture and electrical symbols.
#include "platform/wintypes.h"

// Runs the browser of the command's kind in a plan window; the chosen item is held for the next
// press (chosenLibItem). mode is the mode the command leaves current: the command's own while an
// item is held, else the mode before it.
void libraryCommand(HWND w, int command, int16& mode);
// The held item is deleted: at the end of the program.
void dropChosenLibItem();
