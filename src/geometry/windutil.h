#pragma once
// Services for the frame and its plan windows: start and end of the application object with the
// frame's placement kept in the INI file, scrolling a view with scroll bars on a 0..1000 scale,
// help lines in the frame's caption, the recent-file list of the File menu, completing the main
// menu, copying a screen area to the clipboard, and help.
#include "platform/wintypes.h"

class genTrans;

// Frame x, y, width, height, maximised and child-maximised, in the order of the [Windows] keys.
extern int16 framePlace[6];
extern BYTE isZoomedWindow;   // plan windows open maximised
extern int16 recentCount;     // entries in the recent-file list
extern HMENU hCadMenu;        // the CAD popup while it is off the menu bar

// Creates the allocation registry, the application object and the frame window (class
// "MdiFrame") placed as the INI file says; returns the frame.
HWND windInit(const char* title, const char* sysName, HINSTANCE inst, void* createParam, int& showCmd, HMENU menu);
void windSize(tagRECT& r);
void windTerminate(HWND frame);

// Scrolls the view of w for a WM_HSCROLL or WM_VSCROLL; returns the shift in device units, negated.
int scroll(HWND w, UINT message, WPARAM code, LPARAM position, genTrans* t, int step);
void setScrollThumb(HWND w, genTrans* t);

void showTitleBar(int id);
void titleWrite(HWND w, const char* text);

void fileMenuRead(HWND w, const char* sysName);
void fileMenuWrite(HWND w, const char* sysName);
void fileMenuMod(HWND w, const char* path);
void fileMenuGet(HMENU from, HMENU to, HWND child);

void tDMenuInitX(HMENU main);
void tDMenuFix(HWND child);

void copyToClip(HWND w, tagRECT& r);
// A help command (cmd::help...), helpQuit to close the help the program opened, or helpDialog
// for the topic of a dialog's Help button.
constexpr int helpQuit = 0, helpDialog = 10;
void helpFcn(int command, int context = 0);

// Runs the modal dialog name with help context help while it is up (the context F1 asks for);
// the context of what was on screen before comes back afterwards. Answers what the dialog ended with.
int helpedDialog(HINSTANCE inst, const char* name, HWND owner, BOOL (*proc)(HWND, UINT, WPARAM, LPARAM), int16 help);
// A dialog procedure's handling of one message: what a handler does (setting a field, showing a
// message box) sends the dialog more messages, which are not taken while busy is set.
template <class Handle>
BOOL whileNotBusy(bool& busy, Handle&& handle) {
  if (busy) return FALSE;
  busy = true;
  const BOOL r = handle();
  busy = false;
  return r;
}
