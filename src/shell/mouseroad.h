#pragma once
// The road from mouse presses, moves, releases and double clicks in plan and 3D windows to the
// edit tools, and the painting of plan windows. Every tool is driven only through the virtual
// operations of editGen; the shell decides which tool a press selects or makes, when the plan is
// saved for undo, when the 3D model hears of a change and when the tool is deleted.
#include "geometry/location.h"
#include "platform/wintypes.h"
#include "shell/shelllink.h"

class editGen;
class fixtHeader;
class wall;

extern editGen* eRepeat;      // tested with eState before tools are aborted; nothing sets it
extern int16 dragState;       // 1 while a press has started a drag
extern int16 paintPending;    // a paint is due after a scroll during a drag
// The library item chosen in the last fixture, furniture or symbol browser, handed to the
// cabinet and electrical tools by the press; owned here until a new browser opens or the end.
extern fixtHeader* chosenLibItem;
extern wall* quickWall;       // the wall an opening was just dropped in: the next paint may redraw only it

void DoLButtonDown(HWND w, WPARAM keys, LPARAM position);
// found: 0 nothing said, 1 the press is used up, 2 the returned tool is ready at once.
editGen* locateItem(HWND w, LPARAM position, int& found);
editGen* makeNewItem(HWND w, LPARAM position);
editGen* editItem(HWND w, WPARAM keys, LPARAM position);
void deleteItem(HWND w);
void abortItem(HWND w);
// After a selection ended: the item commands greyed and the mode's own tool-bar row shown.
void endSelection();
void ButtonUpProc(HWND w, LPARAM position);
void DoLButtonUp(HWND w);
void DoMouseMove(HWND w, LPARAM position);
void DoCursorCheck(HWND w, LPARAM position);
// position -1: no point (the item's dialog of the selected tool).
void DoLDoubleClick(HWND w, LPARAM position);
void editTurnOff(HWND w, editGen* tool);
void editTurnOn(HWND w, editGen* tool, UINT scrollMsg, int shift);
void DoPaint(HWND w);
