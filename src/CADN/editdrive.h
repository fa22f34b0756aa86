#pragma once
// The road from mouse events to the selected and the dragged edit tool (eState, eMove): a press
// on the selected tool starts its drag, moves follow it, the release finishes and deletes it.
#include "platform/wintypes.h"

class editGen;

// A left press. With a selected, armed tool: the hover test (in the tool's own window), then
// initEdit. The tool that accepts becomes the dragged tool and is returned; one that refuses is
// deleted and null is returned, so the caller handles the press as if no tool were selected.
// beforeChange runs between the acceptance of a tool that changes the plan and the notice to the
// 3D model (the shell saves for undo there).
editGen* editPress(HWND w, int keys, LPARAM position, void (*beforeChange)(editGen* tool) = nullptr);
// A move during a drag.
void editMove(HWND w, LPARAM position);
// The release: finishEdit, the 3D model told of the change, the tool deleted, its mode current.
// A tool in the second stroke of a figure drawn in two stays selected instead, and the mode goes back
// to the first stroke's.
void editRelease(HWND w);
// A double click on the selected tool opens its item's dialog; the tool goes afterwards.
void editDblClick(HWND w);
// Digit keys change how fast the dragged item follows the mouse.
void editDigit(int digit);
// The tool ready again, the mouse released from it and no handle under the cursor.
void editRearm(editGen* t);
// Esc or deactivation: the selected tool is armed again and given a press at position 0.
void editAbort(HWND w);
// Rubber-band line and box tools and the camera tool change nothing in the plan.
bool isBandTool(int code);
