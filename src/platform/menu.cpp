/*
 * Holds menus as trees of records and shows them as Qt menus. A handle is the record's own
 * pointer, and the set returned by menus() tells which handles are still alive, so calls look a
 * handle up there before they follow it. The editing calls change only the records. What the user
 * sees catches up when SetMenu or DrawMenuBar rebuilds the bar, or when a popup opens and refills
 * itself. From the Qt side, a chosen or highlighted item comes back to the owner window as a
 * message.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/mdi.h"
#include "platform/restypes.h"
#include "platform/windowimpl.h"

// An item is a separator, a command or a popup. A non-null popup is what marks a submenu, and the
// id is then 0.
struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  std::string text;
  MenuRec* popup = nullptr;
};

struct MenuRec {
  std::vector<MenuItem> items;
  bool popup = false;
};

namespace plat {
namespace {

// The set is made on first use, so a menu may be created even while other statics are still being
// initialised.
std::set<MenuRec*>& menus() {
  static std::set<MenuRec*> s;
  return s;
}

// Compares the pointer with the set and never follows it, so a handle whose menu was destroyed can
// be asked about and gives null.
MenuRec* live(HMENU m) { return m && menus().count(m) ? m : nullptr; }

// The item named by position or by command (searched through the popups); its menu in `owner`.
MenuItem* find(MenuRec* m, UINT where, UINT flags, MenuRec** owner = nullptr, int* index = nullptr) {
  // By position only m itself is looked at; by command the search goes depth first in item order
  // and the first match wins. The result points into the items vector, so it holds only until that
  // menu gains or loses an item.
  if (!live(m)) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (where >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = static_cast<int>(where);
    return &m->items[where];
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // Popups and separators usually carry id 0; passing over them keeps a search for command 0
    // from stopping at one.
    if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == where) {
      if (owner) *owner = m;
      if (index) *index = static_cast<int>(i);
      return &it;
    }
    if (it.popup)
      if (MenuItem* f = find(it.popup, where, flags, owner, index)) return f;
  }
  return nullptr;
}

// MF_BYPOSITION and MF_POPUP describe the call rather than the item, so both are stripped, and
// MF_POPUP comes back only when there is a popup to go with it. A separator or a null text gets an
// empty string.
MenuItem makeItem(UINT flags, UINT id, MenuRec* popup, const char* text) {
  MenuItem it;
  it.flags = flags & ~(MF_BYPOSITION | MF_POPUP);
  it.id = popup ? 0 : id;
  it.popup = (flags & MF_POPUP) ? popup : nullptr;
  if (it.popup) it.popup->popup = true;
  it.text = (flags & MF_SEPARATOR) || !text ? "" : text;
  if (it.popup) it.flags |= MF_POPUP;
  return it;
}

// Submenus go before their parent. The check on entry also covers a popup hung in two places: the
// second visit finds it gone and returns.
void destroyTree(MenuRec* m) {
  if (!live(m)) return;
  for (MenuItem& it : m->items)
    if (it.popup) destroyTree(it.popup);
  menus().erase(m);
  delete m;
}

// Recursion builds a submenu completely before the item that holds it. Every level is entered in
// the live set, so each popup is a valid handle of its own.
MenuRec* fromTemplate(const std::vector<res::MenuEntry>& items, bool popup) {
  auto* m = new MenuRec;
  m->popup = popup;
  menus().insert(m);
  for (const res::MenuEntry& e : items) {
    if (!e.text) {
      m->items.push_back(makeItem(MF_SEPARATOR, 0, nullptr, nullptr));
    } else if (!e.items.empty()) {
      m->items.push_back(makeItem(MF_POPUP | e.flags, 0, fromTemplate(e.items, true), e.text));
    } else {
      m->items.push_back(makeItem(e.flags, e.id, nullptr, e.text));
    }
  }
  return m;
}


// Declared ahead because addItems and fill call each other, one level of the tree at a time.
void fill(QMenu* qm, MenuRec* m, HWND owner);

void addItems(QWidget* target, MenuRec* m, HWND owner) {
  for (const MenuItem& it : m->items) {
    if (it.flags & MF_SEPARATOR) {
      // On a menu bar a separator has no effect; only a popup shows one.
      if (auto* qm = qobject_cast<QMenu*>(target)) qm->addSeparator();
      continue;
    }
    QString text = QString::fromLocal8Bit(it.text.c_str());
    bool grey = it.flags & (MF_GRAYED | MF_DISABLED);
    if (it.popup) {
      QMenu* sub = nullptr;
      if (auto* bar = qobject_cast<QMenuBar*>(target)) sub = bar->addMenu(text);
      else sub = static_cast<QMenu*>(target)->addMenu(text);
      sub->setEnabled(!grey);
      // The record is captured, not the item: a reference into the items vector could dangle by
      // the time the popup opens.
      MenuRec* pm = it.popup;
      bool top = qobject_cast<QMenuBar*>(target) != nullptr;
      // The owner is told first and synchronously, so checks and grey states it sets in reply are
      // already in the model when fill reads it. If the popup was destroyed meanwhile, fill leaves
      // the Qt menu empty.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, pm, owner]() {
        if (!IsWindow(owner)) return;
        SendMessage(owner, WM_INITMENUPOPUP, 0, 0);
        fill(sub, pm, owner);
      });
      if (top)
        QObject::connect(sub, &QMenu::aboutToHide, sub, [owner]() {
          if (IsWindow(owner)) SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
        });
      fill(sub, pm, owner);
      continue;
    }
    auto* a = new QAction(text, target);
    a->setEnabled(!grey);
    if (it.flags & MF_CHECKED) {
      // Qt ignores setChecked on an action that is not checkable. A click toggles the Qt action
      // alone; the model keeps its own state, which the next fill shows again.
      a->setCheckable(true);
      a->setChecked(true);
    }
    // Copied out of the item, since the handlers outlive this loop and the vector may change under
    // them.
    UINT id = it.id;
    UINT flags = it.flags;
    QObject::connect(a, &QAction::triggered, a, [owner, id]() {
      // Posted, not sent, so the command runs after Qt has finished with the action; a handler
      // that rebuilds the menu would otherwise delete the action during its own signal.
      if (IsWindow(owner)) PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(id), 0);
    });
    QObject::connect(a, &QAction::hovered, a, [owner, id, flags]() {
      if (IsWindow(owner)) SendMessage(owner, WM_MENUSELECT, static_cast<WPARAM>(id), MAKELPARAM(flags, 1));
    });
    target->addAction(a);
  }
}

void fill(QMenu* qm, MenuRec* m, HWND owner) {
  qm->clear();
  if (live(m)) addItems(qm, m, owner);
}

}  // namespace

// A window without a frame host has no bar and is left alone. The old actions are cleared first,
// so repeated calls do not pile up items, and the bar is hidden when the window has no live menu.
void rebuildMenuBar(HWND w) {
  WindowRec* r = rec(w);
  QMainWindow* mw = frameHost(w);
  if (!r || !mw) return;
  QMenuBar* bar = mw->menuBar();
  bar->clear();
  if (MenuRec* m = live(r->menu)) addItems(bar, m, w);
  bar->setVisible(live(r->menu) != nullptr);
}

std::string menuText(HMENU m, UINT where, UINT flags) {
  MenuItem* it = find(m, where, flags);
  return it ? it->text : std::string();
}

}  // namespace plat

using plat::find;
using plat::live;

// Entering the record in the live set is what makes the handle valid for the other calls. It lives
// until DestroyMenu is called on it or on a menu that holds it.
HMENU CreateMenu() {
  auto* m = new MenuRec;
  plat::menus().insert(m);
  return m;
}

HMENU CreatePopupMenu() {
  HMENU m = CreateMenu();
  m->popup = true;
  return m;
}

BOOL DestroyMenu(HMENU m) {
  // Windows that still have this menu set are not told; GetMenu and rebuildMenuBar check it with
  // live() and treat it as no menu.
  if (!live(m)) return FALSE;
  plat::destroyTree(m);
  return TRUE;
}

HMENU LoadMenu(HINSTANCE, const char* name) {
  // Each call builds a new tree from the template, so changes to one loaded menu do not show in
  // another.
  const res::MenuTemplate* t = res::findMenu(name);
  return t ? plat::fromTemplate(t->items, false) : nullptr;
}

BOOL AppendMenu(HMENU m, UINT flags, UINT id, const char* text) {
  // MF_POPUP is refused here because this overload has no popup handle to attach.
  if (!live(m) || (flags & MF_POPUP)) return FALSE;
  m->items.push_back(plat::makeItem(flags, id, nullptr, text));
  return TRUE;
}

BOOL AppendMenu(HMENU m, UINT flags, HMENU popup, const char* text) {
  // From here on the popup belongs to the tree of m: destroying m destroys it too.
  if (!live(m) || !live(popup)) return FALSE;
  m->items.push_back(plat::makeItem(flags | MF_POPUP, 0, popup, text));
  return TRUE;
}

namespace {

BOOL insertAt(HMENU m, UINT where, UINT flags, UINT id, HMENU popup, const char* text) {
  if (!live(m)) return FALSE;
  MenuRec* owner = m;
  // Appending is the default for positions. In a menu of 3 items, position 1 inserts before the
  // second item, while position 3 or 0xFFFF leaves pos at 3, the end.
  std::size_t pos = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (where < m->items.size()) pos = where;   // past the end (0xFFFF as well) appends
  } else {
    int index = -1;
    // By command the new item goes before the one found, in the menu that holds it, which may be a
    // nested popup rather than m. An unknown command inserts nothing.
    if (!find(m, where, flags, &owner, &index)) return FALSE;
    pos = static_cast<std::size_t>(index);
  }
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(pos), plat::makeItem(flags, id, popup, text));
  return TRUE;
}

BOOL modifyAt(HMENU m, UINT where, UINT flags, UINT id, HMENU popup, const char* text) {
  // The item is replaced whole: check and grey states not given in flags are lost. A popup it held
  // is not destroyed and remains a valid handle.
  MenuItem* it = find(m, where, flags);
  if (!it) return FALSE;
  *it = plat::makeItem(flags, id, popup, text);
  return TRUE;
}

BOOL removeAt(HMENU m, UINT where, UINT flags, bool destroy) {
  MenuRec* owner = nullptr;
  int index = -1;
  MenuItem* it = find(m, where, flags, &owner, &index);
  if (!it) return FALSE;
  // Read before the erase, after which the item pointer no longer holds.
  MenuRec* popup = it->popup;
  owner->items.erase(owner->items.begin() + index);
  if (destroy && popup) plat::destroyTree(popup);
  return TRUE;
}

}  // namespace

BOOL InsertMenu(HMENU m, UINT where, UINT flags, UINT id, const char* text) {
  if (flags & MF_POPUP) return FALSE;
  return insertAt(m, where, flags, id, nullptr, text);
}
BOOL InsertMenu(HMENU m, UINT where, UINT flags, HMENU popup, const char* text) {
  if (!live(popup)) return FALSE;
  return insertAt(m, where, flags | MF_POPUP, 0, popup, text);
}
BOOL ModifyMenu(HMENU m, UINT where, UINT flags, UINT id, const char* text) {
  if (flags & MF_POPUP) return FALSE;
  return modifyAt(m, where, flags, id, nullptr, text);
}
BOOL ModifyMenu(HMENU m, UINT where, UINT flags, HMENU popup, const char* text) {
  if (!live(popup)) return FALSE;
  return modifyAt(m, where, flags | MF_POPUP, 0, popup, text);
}
BOOL RemoveMenu(HMENU m, UINT where, UINT flags) { return removeAt(m, where, flags, false); }
BOOL DeleteMenu(HMENU m, UINT where, UINT flags) { return removeAt(m, where, flags, true); }

int CheckMenuItem(HMENU m, UINT where, UINT flags) {
  MenuItem* it = find(m, where, flags);
  if (!it) return -1;
  int old = static_cast<int>(it->flags & MF_CHECKED);
  // Only the check bit is exchanged; the other flags stay. A popup shows the change the next time
  // it opens.
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

int EnableMenuItem(HMENU m, UINT where, UINT flags) {
  MenuItem* it = find(m, where, flags);
  if (!it) return -1;
  int old = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are cleared before the new ones go in, so a call with neither of them enables the
  // item.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT GetMenuState(HMENU m, UINT where, UINT flags) {
  MenuItem* it = find(m, where, flags);
  if (!it) return 0xFFFFFFFFu;
  // For a popup the item count sits above the low byte: 5 items give 0x500, with the item's flags
  // below it.
  if (it->popup) return (static_cast<UINT>(it->popup->items.size()) << 8) | (it->flags & 0xFF) | MF_POPUP;
  return it->flags;
}

HMENU GetSubMenu(HMENU m, int pos) {
  if (!live(m) || pos < 0 || static_cast<std::size_t>(pos) >= m->items.size()) return nullptr;
  return m->items[pos].popup;
}

int GetMenuItemCount(HMENU m) { return live(m) ? static_cast<int>(m->items.size()) : -1; }

UINT GetMenuItemID(HMENU m, int pos) {
  if (!live(m) || pos < 0 || static_cast<std::size_t>(pos) >= m->items.size()) return 0xFFFFFFFFu;
  const MenuItem& it = m->items[pos];
  return it.popup ? 0xFFFFFFFFu : it.id;
}

int GetMenuString(HMENU m, UINT where, char* buf, int max, UINT flags) {
  MenuItem* it = find(m, where, flags);
  if (!it || !buf || max <= 0) {
    if (buf && max > 0) buf[0] = 0;
    return 0;
  }
  // One byte is kept for the terminator: a text of 10 bytes with max 5 copies 4 and returns 4.
  int n = std::min<int>(static_cast<int>(it->text.size()), max - 1);
  std::memcpy(buf, it->text.data(), static_cast<std::size_t>(n));
  buf[n] = 0;
  return n;
}

HMENU GetSystemMenu(HWND w, BOOL revert) {
  WindowRec* r = plat::rec(w);
  if (!r) return nullptr;
  // Nothing is rebuilt at once; the next call without revert makes a fresh menu, in which Close is
  // enabled again.
  if (revert) {
    if (r->sysMenu) DestroyMenu(r->sysMenu);
    r->sysMenu = nullptr;
    return nullptr;
  }
  if (!r->sysMenu) {
    r->sysMenu = CreatePopupMenu();
    AppendMenu(r->sysMenu, MF_STRING, static_cast<UINT>(SC_MOVE), "&Move");
    AppendMenu(r->sysMenu, MF_STRING, static_cast<UINT>(SC_CLOSE), "&Close\tAlt+F4");
  }
  return r->sysMenu;
}

namespace plat {
bool closeGreyed(HWND w) {
  WindowRec* r = rec(w);
  if (!r || !r->sysMenu) return false;
  const UINT state = GetMenuState(r->sysMenu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND);
  // The not-found value has every bit set and would read as greyed, so it must be ruled out first.
  return state != 0xFFFFFFFFu && (state & (MF_GRAYED | MF_DISABLED));
}
}  // namespace plat

BOOL SetMenu(HWND w, HMENU m) {
  WindowRec* r = plat::rec(w);
  // A null menu is accepted and takes the bar away; a dead handle is refused and changes nothing.
  // The previous menu is not destroyed and stays with the caller.
  if (!r || (m && !live(m))) return FALSE;
  r->menu = m;
  plat::rebuildMenuBar(w);
  return TRUE;
}

HMENU GetMenu(HWND w) {
  WindowRec* r = plat::rec(w);
  return r ? live(r->menu) : nullptr;
}

// Needed after changes to the top-level items, which are not refreshed by opening a popup.
void DrawMenuBar(HWND w) { plat::rebuildMenuBar(w); }
