#pragma once
// The forms in which src/resources declares menus, accelerator tables and dialog templates.
#include <utility>
#include <vector>

#include "platform/wintypes.h"

namespace res {

// A menu item: a command, a separator (text null) or a popup (items not empty).
struct MenuEntry {
  MenuEntry() = default;   // a separator
  MenuEntry(const char* t, UINT i, UINT f = 0) : text(t), id(i), flags(f) {}
  MenuEntry(const char* t, std::vector<MenuEntry> sub, UINT f = 0) : text(t), flags(f), items(std::move(sub)) {}
  const char* text = nullptr;
  UINT id = 0;
  UINT flags = 0;   // MF_GRAYED, MF_CHECKED
  std::vector<MenuEntry> items;
};

struct MenuTemplate {
  const char* name;
  std::vector<MenuEntry> items;
};

// One accelerator: fVirt (FVIRTKEY, FSHIFT, FCONTROL, FALT), the key and the command it sends.
struct AccelEntry {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct AccelTemplate {
  const char* name;
  std::vector<AccelEntry> entries;
};

// A dialog control: its class ("BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR" or a
// registered window class), text, id, place and size in dialog units, and style.
struct DialogControl {
  const char* cls;
  const char* text;
  int id;
  int x, y, cx, cy;
  DWORD style;
};

struct DialogTemplate {
  const char* name;
  const char* caption;
  int x, y, cx, cy;   // dialog units: a quarter of the average character width, an eighth of its height
  DWORD style;
  std::vector<DialogControl> controls;
};

// Resource names compare without regard to case.
inline bool sameName(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b) {
    char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// Look-ups by name, without regard to case; null when there is none.
const MenuTemplate* findMenu(const char* name);
const AccelTemplate* findAccelerators(const char* name);
const DialogTemplate* findDialog(const char* name);

}  // namespace res

namespace res {

// A bitmap: its size and its pixels row by row from the top, each 0x00RRGGBB.
struct BitmapTemplate {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
};

// The bitmap of that name, without regard to case; null when there is none.
const BitmapTemplate* findBitmap(const char* name);

}  // namespace res
