#pragma once
// Windows and their messages: classes with procedures, creation, sending and posting, the message
// loop, painting into each window's backing image, focus, capture, scroll bars and cursors.
// The same calls work in the program and headless in tests.
#include <functional>
#include <string>

#include "platform/winconst.h"
#include "platform/wintypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// What WM_CREATE carries in its long parameter.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0, cx = 0, y = 0, x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  int keyChar = 0;   // the character a WM_KEYDOWN types, for TranslateMessage's WM_CHAR (0: none)
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
};

// WM_WINDOWPOSCHANGING's long parameter: the procedure may change the placement it is told of.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

struct MINMAXINFO {
  POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

BOOL RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE inst);
BOOL GetClassInfo(HINSTANCE inst, const char* className, WNDCLASS* out);

// Child windows take their id from `menu` (as WS_CHILD windows do); top-level ones take it as their menu.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE inst, void* param);
BOOL DestroyWindow(HWND w);
BOOL IsWindow(HWND w);
HWND GetParent(HWND w);
int GetDlgCtrlID(HWND w);
HWND GetDesktopWindow();

LRESULT SendMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp);
BOOL PostMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp);
void PostQuitMessage(int code);
LRESULT CallWindowProc(WNDPROC proc, HWND w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT DefWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

// The loop: GetMessage waits (pumping Qt) until a message is queued; 0 after WM_QUIT.
BOOL GetMessage(MSG* m, HWND w, UINT first, UINT last);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL PeekMessage(MSG* m, HWND w, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* m);
LRESULT DispatchMessage(const MSG* m);

WORD GetWindowWord(HWND w, int offset);
WORD SetWindowWord(HWND w, int offset, WORD v);
LONG GetWindowLong(HWND w, int offset);
LONG SetWindowLong(HWND w, int offset, LONG v);
constexpr int GWL_STYLE = -16;
constexpr int GWL_ID = -12;
// A child window's id in CreateWindow's menu argument.
inline HMENU childId(int id) { return reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)); }

BOOL ShowWindow(HWND w, int cmd);
BOOL MoveWindow(HWND w, int x, int y, int width, int height, BOOL repaint);
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::intptr_t{1});
BOOL SetWindowPos(HWND w, HWND after, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND w);
void GetClientRect(HWND w, RECT* r);
void GetWindowRect(HWND w, RECT* r);   // in screen coordinates
BOOL ClientToScreen(HWND w, POINT* p);
BOOL ScreenToClient(HWND w, POINT* p);
void SetWindowText(HWND w, const char* text);
int GetWindowText(HWND w, char* buf, int max);
int GetWindowTextLength(HWND w);
BOOL EnableWindow(HWND w, BOOL enable);
BOOL IsWindowEnabled(HWND w);
BOOL IsWindowVisible(HWND w);
BOOL IsIconic(HWND w);
BOOL IsZoomed(HWND w);
HWND SetActiveWindow(HWND w);
HWND GetActiveWindow();

HWND SetFocus(HWND w);
HWND GetFocus();
HWND SetCapture(HWND w);
void ReleaseCapture();
HWND GetCapture();

// Painting: the update area of a window collects invalidated rectangles until the next WM_PAINT.
void InvalidateRect(HWND w, const RECT* r, BOOL erase);
void ValidateRect(HWND w, const RECT* r);
BOOL GetUpdateRect(HWND w, RECT* r, BOOL erase);
void UpdateWindow(HWND w);
HDC BeginPaint(HWND w, PAINTSTRUCT* ps);
void EndPaint(HWND w, const PAINTSTRUCT* ps);
// Moves the backing image by (dx, dy) and invalidates the strip that came free.
void ScrollWindow(HWND w, int dx, int dy, const RECT* scroll, const RECT* clip);

int SetScrollPos(HWND w, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND w, int bar);
void SetScrollRange(HWND w, int bar, int min, int max, BOOL redraw);
void GetScrollRange(HWND w, int bar, int* min, int* max);
void ShowScrollBar(HWND w, int bar, BOOL show);

// Cursors: the system ones by IDC_ number (null instance), the program's by resource name.
HCURSOR LoadCursor(HINSTANCE inst, const char* name);
HCURSOR LoadCursor(HINSTANCE inst, UINT id);
HCURSOR SetCursor(HCURSOR c);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* p);
HICON LoadIcon(HINSTANCE inst, const char* name);
HICON LoadIcon(HINSTANCE inst, UINT id);
BOOL DestroyIcon(HICON icon);

int GetSystemMetrics(int index);
// The program file's path, cut to size - 1 characters; returns the characters copied.
int GetModuleFileName(HINSTANCE inst, char* buf, int size);
BOOL MessageBeep(UINT kind);
int GetKeyState(int vk);   // negative while down

// Keyboard hooks: each key event of the program, in any window or dialog, goes first to the hooks
// (the newest first); a hook answering nonzero swallows the key. The key data has bit 31 set for a
// key going up.
using HOOKPROC = LRESULT (*)(int code, WPARAM key, LPARAM data);
struct HookRec;
using HHOOK = HookRec*;
constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE inst, void* task);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM key, LPARAM data);

namespace plat {

// The instance handle of the program (there is only one).
HINSTANCE programInstance();

// The handle word: a 16-bit number for each window, as the packed parameters carry it
// (WM_COMMAND's low word of the long parameter, the active MDI child).
WORD handleWord(HWND w);
HWND windowFromWord(WORD h);

// Runs every pending Qt event and every queued message, then returns (for tests and modal loops).
void pumpMessages();
// Number of messages in the queue.
int queuedMessages();

// The name of a window's class and the name of the resource its cursor was loaded from.
std::string className(HWND w);
std::string cursorName(HCURSOR c);

// Shows text in a window's caption in place of its title, which stays its text (null: the title
// again); the help lines of the menus are shown this way.
void showCaption(HWND w, const char* text);
std::string shownCaption(HWND w);

// Offers a key event to the keyboard hooks as the program's input does; TRUE when one swallowed it.
BOOL keyToHooks(WPARAM vk, bool down, bool repeat);

// The full path of the program file.
std::string programPath();

// The quit code of the last WM_QUIT, and whether one is waiting.
int quitCode();
void clearQuit();

}  // namespace plat
