#pragma once
// Menus as a model (ids, texts with '&' and a tab before the key text, checked and greyed states,
// popups by position) shown as the Qt menu bar of the window they are set on.
#include <string>

#include "platform/winconst.h"
#include "platform/window.h"

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU m);
HMENU LoadMenu(HINSTANCE inst, const char* name);

BOOL AppendMenu(HMENU m, UINT flags, UINT id, const char* text);
BOOL AppendMenu(HMENU m, UINT flags, HMENU popup, const char* text);
BOOL InsertMenu(HMENU m, UINT where, UINT flags, UINT id, const char* text);
BOOL InsertMenu(HMENU m, UINT where, UINT flags, HMENU popup, const char* text);
BOOL ModifyMenu(HMENU m, UINT where, UINT flags, UINT id, const char* text);
BOOL ModifyMenu(HMENU m, UINT where, UINT flags, HMENU popup, const char* text);
BOOL RemoveMenu(HMENU m, UINT where, UINT flags);   // a popup taken out stays alive
BOOL DeleteMenu(HMENU m, UINT where, UINT flags);   // a popup taken out is destroyed

// Return the previous state (MF_CHECKED or MF_UNCHECKED; MF_GRAYED, MF_DISABLED or MF_ENABLED),
// or -1 when the menu has no such item.
int CheckMenuItem(HMENU m, UINT where, UINT flags);
int EnableMenuItem(HMENU m, UINT where, UINT flags);
UINT GetMenuState(HMENU m, UINT where, UINT flags);   // 0xFFFFFFFF when there is none

HMENU GetSubMenu(HMENU m, int pos);
int GetMenuItemCount(HMENU m);
UINT GetMenuItemID(HMENU m, int pos);   // 0xFFFFFFFF for a popup or no item
int GetMenuString(HMENU m, UINT where, char* buf, int max, UINT flags);

// The window's system menu (Move, Close), made when first asked for and gone with the window;
// revert TRUE puts the standard one back and returns null.
HMENU GetSystemMenu(HWND w, BOOL revert);

BOOL SetMenu(HWND w, HMENU m);
HMENU GetMenu(HWND w);
void DrawMenuBar(HWND w);

namespace plat {
// The text of an item as the user sees it ('&' and the tab kept), empty when there is none.
std::string menuText(HMENU m, UINT where, UINT flags);
}  // namespace plat
