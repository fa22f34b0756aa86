#pragma once
// The library builder: compiles a ".BLD" script and the drawing files it names into a symbol
// library (the script's path with ".PLB" in place of ".BLD").
#include "platform/wintypes.h"

class pictIO;

// Builds the library of a script; 1 on success. errorNo gets the internal error number of a
// failed build (44 not a script name, 45 output not created, 46 drawing missing, 47 not a
// drawing, 50 bad line); what was written before the error stays.
int libBuild(const char* scriptPath, int& errorNo);
// Asks for the script with the open-file dialog, builds it, reports an error; 1 on success.
int buildLib(HWND window);
// Writes one item: its header from the drawing's header, then the drawing's display list.
int libLoadObj(const char* name, const char* rest, pictIO& drawing, pictIO& library);
// The flags of a script's flag word: bit b for an X at position b.
int libFlags(const char* word);
