#pragma once
// Writing the current floor, or every floor of the house that is in memory, to an ASCII DXF file
// for other CAD programs: a header with the window's extents, two line types and eight layers a
// floor, one block per library item and electrical symbol, and the entities that the plan's own
// drawing writes while the DXF stream is open.
#include <string>

#include "platform/wintypes.h"

class pictIO;
class plan;

// Commands "&DXF Current..." (allFloors 0) and "DXF &All..." (allFloors 1) of a plan window: asks
// for the file, then writes it beside the name chosen and puts it in place only when it is whole,
// so that a file of that name that was there before is never lost. A file that cannot be made or
// written is reported.
void dxfWrite(HWND window, int allFloors);

// The whole file into stream, from the current window and plan; 0, or -1 when a write failed.
int dxfWriteFile(pictIO& stream, int allFloors);

// The sections.
void dxfHeader(pictIO& stream);
void dxfTables(pictIO& stream, int allFloors);
void dxfBlocks(pictIO& stream, int allFloors);
// The blocks of the current plan's library items, each symbol's once in the file.
void dxfBlock2(pictIO& stream);
// The blocks of the electrical symbols in use.
void dxfBlock3(pictIO& stream);

// Puts the floor digit into the eight layer names ("FL1-WALLS" becomes "FL2-WALLS" for floor 2).
void setDXFLayerNames(int floor);
// The floor of a plan by its file name's last character: 0 to 4, else 1.
int dxfPlanFloor(const plan* p);
