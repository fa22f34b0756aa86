#pragma once
// The program entry, the MDI frame window with its tool bar and plan windows, the splash window,
// the About box, the keyboard hook and the orderly end that writes the settings back.
#include "platform/wintypes.h"

class lobject;

extern char gIniFile[16];            // the private INI file: the system name and ".INI"
extern const char gSysName[];        // the system name; also the class of the child windows
extern HMENU hMenuInit;              // the small menu shown while no child window exists
extern int16 printOverlap;           // page overlap of tiled printing, 0 to 20
extern int16 paletteDevice;          // the screen is a palette device
extern int16 keyHookFlag;            // the keyboard hook saw a key
extern int16 origWindow;             // the first, untouched plan window may still give way
extern int16 ignoreFlag;             // the next press in a child window only activated or closed a menu
extern int16 inDoWMCommand;          // command handlers running
extern lobject* markedObject;        // the item of a tool that a command aborted
extern char textFontName[32];        // font names of text items and the materials window
extern char matFontName[32];

// Private messages: to the tool bar (Shift went up), to the frame (lay out tool bar and client;
// clear ignoreFlag).
constexpr UINT kMsgShiftUp = 1121;
constexpr UINT kMsgLayout = 1122;
constexpr UINT kMsgClearIgnore = 1123;

int WINMAIN(HINSTANCE inst, HINSTANCE prev, const char* cmdLine, int show);
LRESULT KYBDHOOKPROC(int code, WPARAM key, LPARAM keyData);
LRESULT FRAMEWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp);
// 1 when the frame handled the command, 0 when it goes on to the active child window.
int16 DoFrameCommand(HWND frame, int command);
// 1 when every child window closed, 0 when one refused.
int16 closeAllProc();
void abortItemFrame();
LRESULT SPLASHPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp);
BOOL ABOUTPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

namespace frameSetup {
// Registers the window classes of the program (false when one fails).
bool registerClasses(HINSTANCE inst);
// Makes the application object and the frame, reads the settings, opens the first plan window:
// the start without the message loop. Returns the frame, null when it could not be made.
HWND start(HINSTANCE inst, const char* cmdLine, int show);
// Runs the message loop until the quit message; returns its code.
int run(HWND frame);
}  // namespace frameSetup
