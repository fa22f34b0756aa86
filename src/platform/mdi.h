#pragma once
// The MDI frame and client: child windows inside the frame, their activation, tiling, cascading,
// icons, maximising and the window list in the frame's window menu.
#include <vector>

#include "platform/window.h"

// The creation parameter of the "MDICLIENT" window.
struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = 1000;
};

// WM_MDICREATE's long parameter; the child's CREATESTRUCT carries a pointer to it.
struct MDICREATESTRUCT {
  const char* szClass = nullptr;
  const char* szTitle = nullptr;
  HINSTANCE hOwner = nullptr;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  DWORD style = 0;
  LPARAM lParam = 0;
};

// WM_MDISETMENU's long parameter: the frame's new menu and the submenu that takes the window list
// (either may be null to keep the current one).
struct MDISETMENU {
  HMENU frameMenu = nullptr;
  HMENU windowMenu = nullptr;
};

constexpr WPARAM MDITILE_VERTICAL = 0x0000;
constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// The default processing of the frame (client is its MDI client) and of an MDI child.
LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wp, LPARAM lp);
LRESULT DefMDIChildProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
// Ctrl+F4 closes the active child, Ctrl+F6 activates the next; TRUE when the key was one of them.
BOOL TranslateMDISysAccel(HWND client, const MSG* m);

namespace plat {
// The children of an MDI client in the order of its window list.
std::vector<HWND> mdiChildren(HWND client);
}  // namespace plat
