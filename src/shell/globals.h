#pragma once
// The shell's own globals; the current-window globals that every layer uses are declared in the
// contract header.
#include <cstdint>

#include "shell/shelllink.h"

extern std::int16_t overZoom;       // slot served by the small overview window, -1 none
extern std::int16_t printWindNo;    // slot of the print-layout window, -1 none
