#pragma once
// The 3D commands that open views and pick colours: Elevate Wall (416), Plan Overview (418),
// Place Camera (420), Select Color (422),
// Color Off (427) and Remove 3D (421).
#include "platform/wintypes.h"

class location;

// The command; mode is the mode that the command handler makes current afterwards.
void view3DCommand(HWND w, int command, int16& mode);
// Ends the shared 3D model of the current plan and closes its overview and camera windows;
// wall elevations keep their models of their own.
void remove3D();
// A click in Elevate Wall mode at the plan point: the elevation of the wall of the room there
// nearest to the point.
void elevateAt(const location& p);
