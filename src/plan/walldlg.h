#pragma once
// The wall dialog "WallSpec" (thickness and kind of one wall) and the railing dialog "RailSpec"
// (the style of a railing, with a picture of a piece of it).
#include "platform/wintypes.h"

class wall;

extern wall* wallDlg;      // the wall "WallSpec" edits
extern wall* railDlg;      // the wall "RailSpec" edits
extern int railFromWall;   // 1 while "RailSpec" runs from "WallSpec"'s "Define..." button

// Railing style bits of wall::railStyle.
enum : BYTE {
  rsBalusters = 0x01,
  rsMiddleRail = 0x02,
  rsSolid = 0x04,
  rsLargePosts = 0x08,
  rsPostToBeam = 0x10,
  rsPillar = 0x20,
  rsExterior = 0x40
};

// Runs "WallSpec" on w; 1 for OK.
int DoWallDlg(HINSTANCE inst, HWND owner, wall* w);
// Runs "RailSpec" on w; 1 for OK. Refused on a foundation plan.
int DoRailDlg(HINSTANCE inst, HWND owner, wall* w);
BOOL WALLSPECDLGPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
BOOL RAILSETUPDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Draws the railing preview of "RailSpec".
void paintRail();
