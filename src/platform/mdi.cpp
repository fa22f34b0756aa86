/*
 * Runs a multiple document interface on top of QMdiArea: a client window holds child windows, and
 * the frame, client and child procedures pass messages between them. The client's MdiClientRec is
 * the shared state: the children in creation order, the same children by recency, the active one,
 * and the menus that show them. Activation, whether asked for by message, menu, key or a click
 * seen by Qt, goes through activate, which tells both children and refreshes the menus. Handlers
 * may destroy windows while a message is being sent, so handles are looked up again with rec
 * before further use.
 */
#include "platform/mdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/menu.h"
#include "platform/windowimpl.h"

namespace plat {
namespace {

// Null when the handle is no window or a window that is not an MDI client, so callers test the
// result before using it.
MdiClientRec* mdiOf(HWND client) {
  WindowRec* r = rec(client);
  return r ? r->mdi : nullptr;
}

QMdiSubWindow* subOf(HWND child) {
  WindowRec* r = rec(child);
  return r ? qobject_cast<QMdiSubWindow*>(r->host.data()) : nullptr;
}

// Makes child the active one; a null child leaves none active. The new state is stored before any
// message goes out, so a handler that asks for the active child already gets the new one. Asking
// for the child that is already active does nothing, which also ends any loop of handlers that
// activate each other's window again.
void activate(HWND client, HWND child) {
  MdiClientRec* m = mdiOf(client);
  if (!m || (child && !rec(child))) return;
  HWND old = rec(m->active);
  if (old == child) return;
  m->active = child;
  if (child) {
    // Moving the child to the front keeps zorder most recent first, which cascade and mdiChildGone
    // rely on.
    m->zorder.erase(std::remove(m->zorder.begin(), m->zorder.end(), child), m->zorder.end());
    m->zorder.insert(m->zorder.begin(), child);
    if (QMdiSubWindow* sub = subOf(child)) {
      // The flag makes the subWindowActivated handler ignore the signal that this call raises;
      // otherwise activate would be entered again from inside itself.
      m->activating = true;
      if (!sub->isVisible() && (child->style & WS_VISIBLE)) sub->show();
      m->area->setActiveSubWindow(sub);
      m->activating = false;
      BringWindowToTop(child);
    }
  }
  // Both children get the same pair: the window being activated in the low word, the one losing
  // activation in the high word.
  LPARAM lp = MAKELPARAM(handleWord(child), handleWord(old));
  if (old) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_MDIACTIVATE, FALSE, lp);
  }
  // The old child's handlers have run by now and may have destroyed the new one, hence the second
  // look. The focus is set only if the new child's own handlers have not activated another window.
  if (child && rec(child)) {
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, TRUE, lp);
    if (rec(child) && m->active == child) SetFocus(child);
  }
  mdiRefreshWindowMenu(client);
}

LRESULT createChild(HWND client, const MDICREATESTRUCT* mc) {
  MdiClientRec* m = mdiOf(client);
  if (!m || !mc) return 0;
  // A new child also opens maximised when the active one is, so the frame stays in its maximised
  // state.
  bool maximise = (mc->style & WS_MAXIMIZE) || (m->active && IsZoomed(m->active));
  // Ids follow the position in order: with firstChild 100 and two children open, the third gets
  // 102.
  int id = m->firstChild + static_cast<int>(m->order.size());
  DWORD style = mc->style | WS_CHILD | WS_CLIPSIBLINGS;
  // Builds the Qt side of the child, a sub-window around the widget that draws it, and stores both
  // in the record. The scroll bars, if the style asks for them, come between the two, so r->widget
  // is the inner widget and r->host the outer frame.
  auto make = [m, mc](WindowRec* r) {
    auto* sub = new QMdiSubWindow;
    // Closing the sub-window must not delete it, as the child's record still refers to it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* pw = new PlatWidget(r);
    QWidget* inner = pw;
    if (mc->style & (WS_HSCROLL | WS_VSCROLL)) inner = withScrollBars(r, pw);
    sub->setWidget(inner);
    sub->setWindowTitle(QString::fromLocal8Bit(r->text.c_str()));
    if (!(mc->style & WS_MAXIMIZEBOX) && (mc->style & WS_CAPTION))
      sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    m->area->addSubWindow(sub);
    sub->hide();
    r->widget = pw;
    r->host = sub;
    // The child is not in order yet, so n counts those before it. Default positions step by 24
    // pixels and start over after eight: n = 3 gives 72, n = 8 gives 0 again. The default size is
    // three quarters of the area, so 1000 wide gives 750, but at least 200 by 150.
    int n = static_cast<int>(m->order.size());
    QSize area = m->area->viewport()->size();
    int x = mc->x == CW_USEDEFAULT ? (n % 8) * 24 : mc->x;
    int y = mc->y == CW_USEDEFAULT ? (n % 8) * 24 : mc->y;
    int cx = mc->cx == CW_USEDEFAULT ? std::max(200, area.width() * 3 / 4) : mc->cx;
    int cy = mc->cy == CW_USEDEFAULT ? std::max(150, area.height() * 3 / 4) : mc->cy;
    sub->setGeometry(x, y, cx, cy);
  };
  HWND child = createWindowRec(mc->szClass, mc->szTitle, style, mc->x, mc->y, mc->cx, mc->cy, client, id, nullptr,
                               mc->hOwner, const_cast<MDICREATESTRUCT*>(mc), WinKind::MdiChild, make);
  if (!child) return 0;
  m->order.push_back(child);
  child->style |= WS_VISIBLE;
  // Showing the window can make Qt activate it; that signal is held back so that the activation
  // happens once, in the call to activate below.
  m->activating = true;
  ShowWindow(child, maximise ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  m->activating = false;
  if (rec(child)) activate(client, child);
  // Zero if a handler destroyed the child while it was being shown or activated.
  return reinterpret_cast<LRESULT>(rec(child));
}

// The children that tile and cascade may move, in creation order: minimised and hidden ones are
// left out, and disabled ones too on request.
std::vector<HWND> arrangeable(MdiClientRec* m, bool skipDisabled) {
  std::vector<HWND> v;
  for (HWND c : m->order)
    if (rec(c) && !IsIconic(c) && IsWindowVisible(c) && !(skipDisabled && !IsWindowEnabled(c))) v.push_back(c);
  return v;
}

void tile(MdiClientRec* m, WPARAM how) {
  std::vector<HWND> v = arrangeable(m, how & MDITILE_SKIPDISABLED);
  if (v.empty()) return;
  QSize a = m->area->viewport()->size();
  int n = static_cast<int>(v.size());
  // The grid is as near square as it can be: five windows give ceil(2.24) = 3 columns and (5 + 2)
  // / 3 = 2 rows. The horizontal form swaps these to 2 columns and 3 rows. Windows fill it row by
  // row, so the last row may have cells left over.
  int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  int rows = (n + cols - 1) / cols;
  if (how & MDITILE_HORIZONTAL) std::swap(cols, rows);
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    if (IsZoomed(v[i])) ShowWindow(v[i], SW_RESTORE);
    MoveWindow(v[i], c * a.width() / cols, r * a.height() / rows, a.width() / cols, a.height() / rows, TRUE);
  }
}

void cascade(MdiClientRec* m, WPARAM how) {
  std::vector<HWND> v = arrangeable(m, how & MDITILE_SKIPDISABLED);
  // Each window is brought to the top in turn: the least recently active first, so that the
  // active window ends in front, where the commands it gets can be seen.
  auto recency = [m](HWND c) {
    // A child missing from zorder ranks as the least recent. With zorder C, A, B the sort below
    // gives B, A, C, and C ends on top.
    auto it = std::find(m->zorder.begin(), m->zorder.end(), c);
    return it == m->zorder.end() ? m->zorder.size() : static_cast<std::size_t>(it - m->zorder.begin());
  };
  std::stable_sort(v.begin(), v.end(), [&](HWND a, HWND b) { return recency(a) > recency(b); });
  QSize a = m->area->viewport()->size();
  int step = 24;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (IsZoomed(v[i])) ShowWindow(v[i], SW_RESTORE);
    // The eleventh window starts again at the corner, so a long cascade does not run out of the
    // area.
    int off = static_cast<int>(i % 10) * step;
    MoveWindow(v[i], off, off, std::max(200, a.width() * 3 / 4), std::max(150, a.height() * 3 / 4), TRUE);
    BringWindowToTop(v[i]);
  }
}

// Lines the minimised children up from the left along the bottom edge, each starting where the one
// before it ends.
void arrangeIcons(MdiClientRec* m) {
  QSize a = m->area->viewport()->size();
  int x = 0;
  for (HWND c : m->order) {
    if (!rec(c) || !IsIconic(c)) continue;
    QMdiSubWindow* sub = subOf(c);
    if (!sub) continue;
    QSize s = sub->size();
    sub->move(x, a.height() - s.height());
    x += s.width();
  }
}

// The client's window procedure. Messages that name a child carry it as a word in wp, which is
// turned back into a handle first; a word that names no window leaves the maximise, restore and
// destroy requests without effect.
LRESULT CALLBACK_client(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  MdiClientRec* m = mdiOf(w);
  switch (msg) {
    case WM_MDICREATE: return createChild(w, reinterpret_cast<const MDICREATESTRUCT*>(lp));
    case WM_MDIDESTROY:
      if (HWND c = windowFromWord(wp)) DestroyWindow(c);
      return 0;
    case WM_MDIACTIVATE:
      activate(w, windowFromWord(wp));
      return 0;
    case WM_MDIGETACTIVE: return m ? reinterpret_cast<LRESULT>(rec(m->active)) : 0;
    case WM_MDINEXT: {
      if (!m || m->order.empty()) return 0;
      auto it = std::find(m->order.begin(), m->order.end(), m->active);
      // Goes on in creation order and wraps: from the last of three, (2 + 1) % 3 gives the first.
      // If no listed child is active, the first is taken.
      std::size_t i = it == m->order.end() ? 0 : static_cast<std::size_t>(it - m->order.begin() + 1) % m->order.size();
      activate(w, m->order[i]);
      return 0;
    }
    case WM_MDIMAXIMIZE:
      if (HWND c = windowFromWord(wp)) ShowWindow(c, SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      if (HWND c = windowFromWord(wp)) ShowWindow(c, SW_RESTORE);
      return 0;
    case WM_MDITILE:
      if (m) tile(m, wp);
      return TRUE;
    case WM_MDICASCADE:
      if (m) cascade(m, wp);
      return TRUE;
    case WM_MDIICONARRANGE:
      if (m) arrangeIcons(m);
      return 0;
    case WM_MDISETMENU: {
      auto* sm = reinterpret_cast<const MDISETMENU*>(lp);
      HWND frame = GetParent(w);
      HMENU old = GetMenu(frame);
      if (m && sm) {
        // The list leaves the old window menu before it moves to the new one.
        if (sm->windowMenu && sm->windowMenu != m->windowMenu) {
          // With order empty for the moment, the refresh removes the list from the old menu and
          // adds none; the children are then put back.
          HWND keep = m->active;
          std::vector<HWND> kids = m->order;
          m->order.clear();
          mdiRefreshWindowMenu(w);
          m->order = kids;
          m->active = keep;
          m->windowMenu = sm->windowMenu;
          // The new menu has no list yet, so a separator it happens to end with must not be taken
          // for the list's own.
          m->listSeparator = false;
        }
        // The frame's menu is changed before the refresh, which looks at the current bar to decide
        // where the maximised child's system menu goes.
        if (sm->frameMenu) SetMenu(frame, sm->frameMenu);
        mdiRefreshWindowMenu(w);
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_DESTROY:
      return 0;
    default:
      return DefWindowProc(w, msg, wp, lp);
  }
}

}  // namespace

// Keeps the system menu popup at the left end of the frame's menu bar just while the active child
// is maximised. The popup is made once and then moved in and out; sysMenuIn remembers the bar that
// holds it, so repeated calls change nothing.
void mdiUpdateSysMenu(HWND client) {
  MdiClientRec* m = mdiOf(client);
  WindowRec* c = rec(client);
  if (!m || !c || !c->parent) return;
  HMENU fm = GetMenu(c->parent);
  bool show = fm && rec(m->active) && IsZoomed(m->active);
  if (!m->sysMenu) {
    m->sysMenu = CreatePopupMenu();
    AppendMenu(m->sysMenu, MF_STRING, static_cast<UINT>(SC_RESTORE), "&Restore");
    AppendMenu(m->sysMenu, MF_STRING, static_cast<UINT>(SC_MINIMIZE), "Mi&nimize");
    AppendMenu(m->sysMenu, MF_STRING | MF_GRAYED, static_cast<UINT>(SC_MAXIMIZE), "Ma&ximize");
    AppendMenu(m->sysMenu, MF_SEPARATOR, 0u, nullptr);
    AppendMenu(m->sysMenu, MF_STRING, static_cast<UINT>(SC_CLOSE), "&Close\tCtrl+F4");
    AppendMenu(m->sysMenu, MF_SEPARATOR, 0u, nullptr);
    AppendMenu(m->sysMenu, MF_STRING, static_cast<UINT>(SC_NEXTWINDOW), "Nex&t\tCtrl+F6");
  }
  bool changed = false;
  if (m->sysMenuIn && (m->sysMenuIn != fm || !show)) {
    // Position 0 is checked first, so that another menu there is not removed in its place.
    // RemoveMenu detaches a popup without destroying it, so it can be inserted again.
    if (GetSubMenu(m->sysMenuIn, 0) == m->sysMenu) RemoveMenu(m->sysMenuIn, 0, MF_BYPOSITION);
    m->sysMenuIn = nullptr;
    changed = true;
  }
  if (show && !m->sysMenuIn) {
    InsertMenu(fm, 0, MF_BYPOSITION | MF_POPUP, m->sysMenu, "-");
    m->sysMenuIn = fm;
    changed = true;
  }
  if (changed) DrawMenuBar(c->parent);
}

// Rebuilds the window list at the end of the window menu, then updates the system menu. Call it
// after a change to the children, their titles or the active one.
void mdiRefreshWindowMenu(HWND client) {
  MdiClientRec* m = mdiOf(client);
  if (!m) return;
  HMENU wm = m->windowMenu;
  // The count is -1 for a handle that is not a menu, and the list is then skipped.
  if (wm && GetMenuItemCount(wm) >= 0) {
    // Going backwards keeps the positions still to be visited valid as items are removed. Popups
    // report 0xFFFFFFFF as their id and are kept; other items with ids from firstChild to
    // firstChild + 99 count as list entries, so the program's own commands in this menu must lie
    // outside that range.
    for (int i = GetMenuItemCount(wm) - 1; i >= 0; --i) {
      UINT id = GetMenuItemID(wm, i);
      if (id != 0xFFFFFFFFu && id >= static_cast<UINT>(m->firstChild) && id < static_cast<UINT>(m->firstChild) + 100)
        RemoveMenu(wm, static_cast<UINT>(i), MF_BYPOSITION);
    }
    int n = GetMenuItemCount(wm);
    if (m->listSeparator && n > 0 && (GetMenuState(wm, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR))
      RemoveMenu(wm, static_cast<UINT>(n - 1), MF_BYPOSITION);
    m->listSeparator = false;
    std::vector<HWND> kids;
    for (HWND c : m->order)
      if (rec(c)) kids.push_back(c);
    if (!kids.empty()) {
      AppendMenu(wm, MF_SEPARATOR, 0u, nullptr);
      m->listSeparator = true;
      // Only the first nine are listed, each with its digit as the access key: with firstChild 100
      // the second child becomes "&2 " and its title, with id 101.
      for (std::size_t i = 0; i < kids.size() && i < 9; ++i) {
        std::string t = "&" + std::to_string(i + 1) + " " + kids[i]->text;
        AppendMenu(wm, kids[i] == m->active ? MF_CHECKED : MF_UNCHECKED, static_cast<UINT>(m->firstChild + static_cast<int>(i)),
                   t.c_str());
      }
    }
  }
  mdiUpdateSysMenu(client);
  if (WindowRec* c = rec(client))
    if (c->parent) DrawMenuBar(c->parent);
}

// Takes a child that is going away out of both lists and, if it was active, hands activation to
// the most recently active child left.
void mdiChildGone(HWND client, HWND child) {
  MdiClientRec* m = mdiOf(client);
  if (!m) return;
  m->order.erase(std::remove(m->order.begin(), m->order.end(), child), m->order.end());
  m->zorder.erase(std::remove(m->zorder.begin(), m->zorder.end(), child), m->zorder.end());
  // Closes the gap in the ids: of 100, 101 and 102, losing 101 turns 102 into 101. DefFrameProc
  // finds a child by its id's offset in order, and createChild takes the next id from the count.
  for (std::size_t i = 0; i < m->order.size(); ++i) m->order[i]->id = m->firstChild + static_cast<int>(i);
  if (m->active == child) {
    // Cleared first, so that activate finds no old child and does not send the departing one a
    // second deactivation.
    m->active = nullptr;
    LPARAM lp = MAKELPARAM(0, handleWord(child));
    SendMessage(child, WM_MDIACTIVATE, FALSE, lp);
    HWND next = nullptr;
    for (HWND c : m->zorder)
      if (rec(c)) {
        next = c;
        break;
      }
    if (next) activate(client, next);
  }
  mdiRefreshWindowMenu(client);
}

// Returns a copy, so the caller can destroy children while going through it.
std::vector<HWND> mdiChildren(HWND client) {
  MdiClientRec* m = mdiOf(client);
  std::vector<HWND> v;
  if (m)
    for (HWND c : m->order)
      if (rec(c)) v.push_back(c);
  return v;
}

void registerMdiClass() { registerBuiltin("MDICLIENT", CALLBACK_client, WinKind::MdiClient); }

// The MDI client's widget: made when the class is "MDICLIENT".
void makeMdiClient(WindowRec* r, void* param) {
  auto* m = new MdiClientRec;
  if (auto* cs = static_cast<const CLIENTCREATESTRUCT*>(param)) {
    m->windowMenu = cs->hWindowMenu;
    m->firstChild = static_cast<int>(cs->idFirstChild);
  }
  m->area = new QMdiArea(r->parent ? childParentWidget(r->parent) : nullptr);
  m->area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // The handler keeps the handle and looks the record up at each signal, rather than holding a
  // pointer to the record.
  HWND client = r;
  QObject::connect(m->area, &QMdiArea::subWindowActivated, m->area, [client](QMdiSubWindow* sub) {
    MdiClientRec* mm = mdiOf(client);
    // Qt signals a null sub-window when none of its own is active; the recorded active child then
    // stays as it is.
    if (!mm || mm->activating || !sub || !sub->widget()) return;
    QVariant v = sub->property("plat_hwnd");
    if (!v.isValid()) return;
    auto* child = reinterpret_cast<WindowRec*>(v.value<quintptr>());
    if (rec(child) && child != mm->active) {
      // A press that gave the window the focus reaches it after this: it is still the press that
      // activates the window, for the rest of the event.
      mm->activatedByQt = child;
      QTimer::singleShot(0, mm->area, [client]() {
        if (MdiClientRec* later = mdiOf(client)) later->activatedByQt = nullptr;
      });
      activate(client, child);
    }
  });
  r->mdi = m;
  r->widget = m->area;
  r->host = m->area;
}

}  // namespace plat

// Default handling for a frame, to be called for messages its own procedure does not finish.
LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wp, LPARAM lp) {
  plat::MdiClientRec* m = plat::mdiOf(client);
  switch (msg) {
    case WM_COMMAND:
      // The maximised child's system menu on the menu bar.
      if (m && wp >= SC_SIZE && plat::rec(m->active)) {
        SendMessage(m->active, WM_SYSCOMMAND, wp, 0);
        return 0;
      }
      if (m && wp >= m->firstChild && wp < m->firstChild + static_cast<int>(m->order.size())) {
        HWND c = m->order[wp - m->firstChild];
        if (IsIconic(c)) ShowWindow(c, SW_RESTORE);
        plat::activate(client, c);
      }
      return 0;
    case WM_SIZE:
      // The client is given the whole inside of the frame; a frame that needs room for other bars
      // has to place the client itself and not pass this message on.
      if (IsWindow(client)) MoveWindow(client, 0, 0, LOWORD(static_cast<DWORD>(lp)), HIWORD(static_cast<DWORD>(lp)), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (m && plat::rec(m->active)) SetFocus(m->active);
      return 0;
    default:
      return DefWindowProc(frame, msg, wp, lp);
  }
}

LRESULT DefMDIChildProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND client = GetParent(w);
  switch (msg) {
    case WM_CLOSE:
      // The client destroys the child, so a child procedure that wants to refuse closing must
      // handle WM_CLOSE before it gets here.
      SendMessage(client, WM_MDIDESTROY, plat::handleWord(w), 0);
      return 0;
    case WM_CHILDACTIVATE:
      SendMessage(client, WM_MDIACTIVATE, plat::handleWord(w), 0);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by the system and are masked off before
      // comparing.
      switch (wp & 0xFFF0) {
        case SC_CLOSE: SendMessage(w, WM_CLOSE, 0, 0); return 0;
        case SC_MAXIMIZE: ShowWindow(w, SW_SHOWMAXIMIZED); return 0;
        case SC_MINIMIZE: ShowWindow(w, SW_MINIMIZE); return 0;
        case SC_RESTORE: ShowWindow(w, SW_RESTORE); return 0;
        case SC_NEXTWINDOW: SendMessage(client, WM_MDINEXT, 0, 0); return 0;
        default: return 0;
      }
    default:
      return DefWindowProc(w, msg, wp, lp);
  }
}

// Call this from the message loop before dispatching; TRUE means the key was used and the message
// needs nothing more. GetKeyState is negative while the key is down, so without Ctrl the message
// is left alone.
BOOL TranslateMDISysAccel(HWND client, const MSG* m) {
  plat::MdiClientRec* mr = plat::mdiOf(client);
  if (!mr || !m || m->message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return FALSE;
  HWND active = plat::rec(mr->active);
  if (!active) return FALSE;
  if (m->wParam == VK_F4) {
    SendMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }
  if (m->wParam == VK_F6) {
    SendMessage(client, WM_MDINEXT, 0, 0);
    return TRUE;
  }
  return FALSE;
}
