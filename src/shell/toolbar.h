#pragma once
// The tool bar across the top of the frame: picture buttons for the commands of the active
// window's kind, a family row beside them, a read-only field for the mode or what an edit tool
// measures, and the button of the current mode shown down. A click sends its command as the menu
// would.
#include <string>

#include "platform/wintypes.h"
#include "shell/shelllink.h"

class location;
class windArray;

// Places and sizes, in pixels.
constexpr int kPadHeight = 25;
constexpr int kButtonSize = 24;
constexpr int kMainButtons = 13;      // places for main buttons, from the left edge
constexpr int kSecButtons = 6;        // places for the family row
constexpr int kSecLeft = 464;         // where the family row starts
constexpr int kPadTextLeft = 324;     // the text field
constexpr int kPadTextWidth = 128;

// Pad modes: which kind of window is active.
constexpr int kPadPlan = 0, kPadElevation = 1, kPadOverview = 2, kPadCamera = 3, kPadMaterials = 4, kPadCad = 5,
              kPadNone = 6;

extern HWND buttonhWnd;               // the tool bar
extern HWND hWndBarEdit;              // its text field
extern int16 gPadWidth;               // the tool bar's client width
extern int16 gShiftFlag;              // Shift was held at the last release on a button
extern int16 padCapture;              // the tool bar holds the mouse
extern int16 pressedBtn;              // the button held: its command, negated while the mouse is off it
extern int16 padMode;
extern HWND cursorWindow;             // the window whose cursor was last chosen (null after a mode change)
extern int16 padLastMode[7];          // the last mode chosen in each pad mode (kept by setDlgTitle)
extern bool padAllBuilt;              // tests of the buttons themselves: no button is greyed as not built

LRESULT PADPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp);

// Sets the tool bar and the menus up for the active window: -1 none, 1 a plan window in CAD mode,
// 0 any other window (its kind decides).
void setupPad(int which);
// Brings the texts of the colour, tool-bar and CAD menu items up to date.
void menuUpdate();
// Shows a button's state: 1 down, 0 up, -1 redrawn as kept.
void setChildButton(HDC dc, int command, int state);
// Releases the old mode's button and pushes the new one's, with its family.
void pushAndReleaseButtons(int oldMode, int newMode);
// Makes one of 368 to 372 the current wall-thickness command.
void setThickButton(HMENU menu, int command);
// Sets the cursor of the current window's mode.
void setChildCursor();
// Chooses the cursor number of a mode.
void setNewCursor(int mode);
// The pad mode of a window slot.
int16 get3DType(const windArray* slot);
// The position, among the main buttons shown, of the family button of a mode; -1 when none.
int16 getMainBut(int command);
int16 pushLeftButton(HWND w, int position);
int16 leftPressedButton(int skip);
void tempRelease(HWND w, UINT msg);
void dispButton(HDC dc, int position, int down);
void paintBlanks(HDC dc, int side);
void paintAllButtons(HWND w, int side, int withBlanks);

// What the tool bar shows: the field's text, the buttons in their places (main ones first), how
// many of them are main buttons, and whether a button's row is pushed.
std::string padText();
int shownButtons(int* commands, int max);
int16 mainButtonCount();
bool buttonPushed(int command);
// Whether a button is greyed: its command is not built yet (a family button: none of its family).
bool buttonGreyed(int command);
// The family row last asked for (-1: the mode's own row).
int lowerButtonGroup();
// Back to the state of a fresh start (for tests).
void resetPad();
