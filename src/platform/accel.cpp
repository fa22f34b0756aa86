#include "platform/accel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/restypes.h"
#include "platform/winconst.h"

struct AccelRec {
  std::vector<res::AccelEntry> entries;
};

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
  // Tables live as long as the program; loading one twice gives the same table.
  static std::map<std::string, std::unique_ptr<AccelRec>> loaded;
  const res::AccelTemplate* t = res::findAccelerators(name);
  if (!t) return nullptr;
  auto& a = loaded[t->name];
  if (!a) a = std::make_unique<AccelRec>(AccelRec{t->entries});
  return a.get();
}

int TranslateAccelerator(HWND w, HACCEL table, const MSG* m) {
  if (!table || !m || !IsWindow(w)) return 0;
  if (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN) return 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool alt = GetKeyState(VK_MENU) < 0 || m->message == WM_SYSKEYDOWN;
  for (const res::AccelEntry& e : table->entries) {
    if (!(e.fVirt & FVIRTKEY) || e.key != m->wParam) continue;
    if (bool(e.fVirt & FSHIFT) != shift || bool(e.fVirt & FCONTROL) != ctrl || bool(e.fVirt & FALT) != alt) continue;
    // The key of a greyed menu item is taken and does nothing, as the item itself.
    if (HMENU menu = GetMenu(w)) {
      const UINT state = GetMenuState(menu, e.cmd, MF_BYCOMMAND);
      if (state != 0xFFFFFFFFu && (state & (MF_GRAYED | MF_DISABLED))) return 1;
    }
    SendMessage(w, WM_COMMAND, e.cmd, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}
