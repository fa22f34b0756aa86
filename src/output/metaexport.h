#pragma once
// Exporting a boxed part of a plan or 3D window as a placeable metafile: the view is drawn through a
// copy of the window's view transform into a metafile by the same drawing code as the window,
// and the file gets the 22-byte placeable header in front, for pasting at a chosen width.
#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

class masterPlan;
class pictIO;

extern double metaWidth;       // inches across the exported picture
extern double metaRatio;       // height over width of the box
extern int16 thickWallLineM;   // wall pen width in a metafile, 0 to 20; 0 keeps the plan's pens

// Writes the device rectangle box of the window (a plan window or a 3D window) to a metafile file the user
// chooses; nothing happens when the box is under 12 plan inches wide or the user cancels.
void metaWrite(HWND window, masterPlan* mp, RECT box);
int DoMetaDlg(HINSTANCE inst, HWND owner);
BOOL METASIZEDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The placeable header of a picture of width x height thousandths of an inch: 22 bytes.
std::vector<std::uint8_t> placeableHeader(int width, int height);
// Writes the header and then the metafile at temporaryName into the stream's file, then deletes
// the temporary file. 0 when written, -1 when it was not (after a message).
int metaHeader(const char* temporaryName, pictIO& stream, int width, int height);

// Has the box tool hand its box to metaWrite in mode 107.
void installOutputTools();
