#include "geometry/windutil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/plist.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/loadstring.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "resources/commandids.h"
#include "platform/window.h"
#include "platform/winhelp.h"
#include "shell/shelllink.h"

int16 framePlace[6] = {0, 0, 0, 0, 0, 0};
BYTE isZoomedWindow = 0;
int16 recentCount = 0;
HMENU hCadMenu = nullptr;

namespace {

constexpr const char* kPlaceKeys[6] = {"windx", "windy", "windwidth", "windheight", "ismax", "childmax"};
constexpr UINT kFirstRecent = 124;
constexpr int kMaxRecent = 4;
constexpr int kScrollMargin = 100;   // thumbs stay within 100..900 of the 0..1000 range
constexpr int kScrollRange = 1000;
constexpr int kClipNoMemory = 30013;

bool helpUsed = false;

std::string iniName(const char* sysName) { return std::string(sysName ? sysName : "") + ".INI"; }

// The File submenu that holds the recent files: the start-up menu's, which keeps the one list.
HMENU recentMenu(HWND w) {
  HMENU m = cG && cG->hInitMenu ? cG->hInitMenu : GetMenu(w);
  return GetSubMenu(m, 0);
}

std::vector<std::string> recentPaths(HMENU file) {
  std::vector<std::string> v;
  for (UINT id = kFirstRecent; id < kFirstRecent + kMaxRecent; ++id) {
    std::string t = plat::menuText(file, id, MF_BYCOMMAND);
    if (t.size() > 3) v.push_back(t.substr(3));   // after "&1 "
  }
  return v;
}

void setRecent(HMENU file, const std::vector<std::string>& paths) {
  for (UINT id = kFirstRecent; id < kFirstRecent + kMaxRecent; ++id)
    while (RemoveMenu(file, id, MF_BYCOMMAND)) {
    }
  int n = 0;
  for (const std::string& p : paths) {
    if (n == kMaxRecent) break;
    std::string text = "&" + std::to_string(n + 1) + " " + p;
    AppendMenu(file, MF_STRING, kFirstRecent + static_cast<UINT>(n), text.c_str());
    ++n;
  }
  recentCount = static_cast<int16>(n);
}

bool iequalsTail(const std::string& s, std::size_t end, const char* tail) {
  std::size_t n = std::strlen(tail);
  if (end < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(s[end - n + i])) != tail[i]) return false;
  return true;
}

// The template plan is never recorded: its name before a four-character extension ends in PROFILE.
bool isTemplatePlan(const std::string& p) {
  return p.size() >= 4 && p[p.size() - 4] == '.' && iequalsTail(p, p.size() - 4, "PROFILE");
}

bool onFloppy(const std::string& p) {
  return p.size() >= 2 && p[1] == ':' && (std::toupper(static_cast<unsigned char>(p[0])) == 'A' ||
                                          std::toupper(static_cast<unsigned char>(p[0])) == 'B');
}

// The axis of a scroll message: the extent's low and high ends and the device size.
struct Axis {
  long lo, hi;
  int size;
};
Axis axisOf(genTrans* t, bool horizontal) {
  return horizontal ? Axis{t->devExtent.left, t->devExtent.right, t->devWidth}
                    : Axis{t->devExtent.top, t->devExtent.bottom, t->devHeight};
}

int thumbFor(const Axis& e, long range) {
  if (range <= 0) return kScrollRange / 2;
  long v = (e.size - e.lo) * (kScrollRange - 2 * kScrollMargin) / range;
  if (v < 0) v = 0;
  return static_cast<int>(std::min<long>(kScrollMargin + v, kScrollRange - kScrollMargin));
}

// The node pool's blocks go back to the heap, but only when every node is free again: a list
// still alive would otherwise point into freed memory.
void freeNodePool() {
  long blocks = 0;
  for (pnode* b = pnode::pnBlock; b; b = b[0].next) ++blocks;
  if (blocks == 0 || pnode::freeCount != blocks * (pnode::kBlockNodes - 1)) return;
  for (pnode* b = pnode::pnBlock; b;) {
    pnode* next = b[0].next;
    if (cHeap) cHeap->delcheck(b);
    ::operator delete(b, std::align_val_t{pnode::kBlockBytes});
    b = next;
  }
  pnode::pnBlock = nullptr;
  pnode::pnFree = nullptr;
  pnode::pnWhole = nullptr;
  pnode::pnBump = pnode::pnBumpEnd = nullptr;
  pnode::freeCount = 0;
}

}  // namespace

HWND windInit(const char* title, const char* sysName, HINSTANCE inst, void* createParam, int& showCmd, HMENU menu) {
  std::string ini = iniName(sysName);
  // No handler for the arithmetic signal: floating-point faults do not raise it here (they give
  // infinities and NaNs and the program goes on), and the integer faults that do cannot be
  // resumed, so a handler that returns would run again for ever and show its box from inside
  // a signal. `catcher` stays for code that finds a non-finite result and reports it.
  int v[6];
  for (int i = 0; i < 6; ++i) v[i] = GetPrivateProfileInt("Windows", kPlaceKeys[i], 0, ini.c_str());
  RECT desk;
  GetClientRect(GetDesktopWindow(), &desk);
  // Read wide and bounded before they are kept in 16 bits.
  v[0] = std::max(v[0], 0);
  v[1] = std::max(v[1], 0);
  v[2] = std::clamp(v[2], 0, desk.right);
  v[3] = std::clamp(v[3], 0, desk.bottom);
  for (int i = 0; i < 6; ++i) framePlace[i] = static_cast<int16>(std::clamp(v[i], -32768, 32767));
  if (framePlace[4]) showCmd = SW_SHOWMAXIMIZED;
  isZoomedWindow = framePlace[5] ? 1 : 0;

  if (!cHeap) cHeap = new heapcheck;
  if (!cG) {
    cG = new graphics;
    cHeap->newcheck(cG, 2);
  }
  bool systemSize = framePlace[2] == 0;
  HWND frame = CreateWindow("MdiFrame", title, WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW, framePlace[0], framePlace[1],
                            systemSize ? CW_USEDEFAULT : framePlace[2], systemSize ? 0 : framePlace[3], nullptr, menu,
                            inst, createParam);
  cG->hInstance = inst;
  cG->setup();
  std::snprintf(cG->sysName, sizeof cG->sysName, "%s", sysName ? sysName : "");
  // The whole directory of the program, however deep it is installed.
  std::string path = plat::programPath();
  std::size_t slash = path.find_last_of('/');
  cG->progDir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::snprintf(cG->title, sizeof cG->title, "%s", title ? title : "");
  angleX::angOrdSet();
  return frame;
}

void windSize(tagRECT& r) {
  framePlace[0] = static_cast<int16>(r.left);
  framePlace[1] = static_cast<int16>(r.top);
  framePlace[2] = static_cast<int16>(r.right - r.left);
  framePlace[3] = static_cast<int16>(r.bottom - r.top);
}

void windTerminate(HWND frame) {
  helpFcn(helpQuit);
  std::string ini = iniName(cG ? cG->sysName : "");
  if (!IsIconic(frame)) {
    framePlace[4] = IsZoomed(frame) ? 1 : 0;
    framePlace[5] = isZoomedWindow;
    for (int i = 0; i < 6; ++i)
      WritePrivateProfileString("Windows", kPlaceKeys[i], std::to_string(framePlace[i]).c_str(), ini.c_str());
  }
  fileMenuWrite(frame, cG ? cG->sysName : "");
  freeNodePool();
  if (cG) {
    if (cHeap) cHeap->delcheck(cG);
    delete cG;
    cG = nullptr;
  }
  delete cHeap;
  cHeap = nullptr;
}

int scroll(HWND w, UINT message, WPARAM code, LPARAM position, genTrans* t, int step) {
  static int nesting = 0;
  if (nesting || !t) return 0;
  ++nesting;
  bool horizontal = message == WM_HSCROLL;
  int bar = horizontal ? SB_HORZ : SB_VERT;
  int shift = 0;
  bool moved = false;
  Axis e = axisOf(t, horizontal);
  long range = (e.hi - e.lo) + e.size;
  for (int attempt = 0; attempt < 2 && !moved; ++attempt) {
    e = axisOf(t, horizontal);
    range = (e.hi - e.lo) + e.size;
    int page = e.size * 9 / 10;
    int line = step ? step : e.size / 50;
    bool refused = false;
    switch (code) {
      case SB_LINEDOWN: shift = line; refused = e.hi < 0; break;
      case SB_PAGEDOWN: shift = page; refused = e.hi < 0; break;
      case SB_LINEUP: shift = -line; refused = e.size < e.lo; break;
      case SB_PAGEUP: shift = -page; refused = e.size < e.lo; break;
      case SB_THUMBPOSITION: {
        long pos = LOWORD(static_cast<DWORD>(position));
        shift = static_cast<int>((pos - kScrollMargin) * range / (kScrollRange - 2 * kScrollMargin) + e.lo - e.size);
        break;
      }
      default:
        --nesting;
        return 0;
    }
    if (refused) {
      // The plan may reach further than the extent knows: widen it once and try again.
      if (attempt == 0) shellLink::recomputeExtent(t);
      continue;
    }
    moved = true;
  }
  if (!moved) {
    --nesting;
    return 0;
  }
  tagRECT r{0, 0, t->devWidth, t->devHeight};
  if (horizontal) {
    r.left += shift;
    r.right += shift;
  } else {
    r.top += shift;
    r.bottom += shift;
  }
  t->rescale(r);
  SetScrollPos(w, bar, thumbFor(axisOf(t, horizontal), range), TRUE);
  if (shift != 0) {
    if (2 * std::abs(shift) < e.size) {
      ScrollWindow(w, horizontal ? -shift : 0, horizontal ? 0 : -shift, nullptr, nullptr);
      UpdateWindow(w);
    } else {
      InvalidateRect(w, nullptr, TRUE);
    }
  }
  --nesting;
  return -shift;
}

void setScrollThumb(HWND w, genTrans* t) {
  if (!t) return;
  for (bool horizontal : {true, false}) {
    Axis e = axisOf(t, horizontal);
    SetScrollPos(w, horizontal ? SB_HORZ : SB_VERT, thumbFor(e, (e.hi - e.lo) + e.size), TRUE);
  }
}

void showTitleBar(int id) {
  if (!cG || !cG->hwndFrame) return;
  HWND frame = cG->hwndFrame;
  if (id == cG->helpLineId || IsIconic(frame)) return;
  if (id > 0 && id < 1500) {
    cG->helpLineId = static_cast<int16>(id);
    char text[91];
    LoadString(cG->hInstance, static_cast<UINT>(id), text, sizeof text);
    titleWrite(frame, text);
  } else if (cG->helpLineId) {
    cG->helpLineId = 0;
    plat::showCaption(frame, nullptr);
  }
}

// The help line stands in the caption while the frame keeps its title as its text.
void titleWrite(HWND w, const char* text) { plat::showCaption(w, text && *text ? text : nullptr); }

void fileMenuRead(HWND w, const char* sysName) {
  std::string ini = iniName(sysName);
  std::vector<std::string> paths;
  for (int i = 1; i <= kMaxRecent; ++i) {
    char buf[4096];
    std::string key = "plan" + std::to_string(i);
    GetPrivateProfileString("PlanFiles", key.c_str(), "", buf, sizeof buf, ini.c_str());
    std::error_code ec;
    if (*buf && std::filesystem::is_regular_file(buf, ec)) paths.emplace_back(buf);
  }
  HMENU file = GetSubMenu(GetMenu(w), 0);
  if (!file) return;
  setRecent(file, paths);
}

void fileMenuWrite(HWND w, const char* sysName) {
  std::string ini = iniName(sysName);
  std::vector<std::string> paths = recentPaths(recentMenu(w));
  for (int i = 0; i < kMaxRecent; ++i) {
    std::string key = "plan" + std::to_string(i + 1);
    // Keys past the list are removed, so a file dropped from it does not come back.
    WritePrivateProfileString("PlanFiles", key.c_str(),
                              i < static_cast<int>(paths.size()) ? paths[i].c_str() : nullptr, ini.c_str());
  }
}

void fileMenuMod(HWND w, const char* path) {
  if (!path) return;
  std::string p = path;
  // Paths of any length are listed: the user's names are kept as typed.
  if (p.size() < 5 || onFloppy(p) || isTemplatePlan(p)) return;
  HMENU file = recentMenu(w);
  if (!file) return;
  std::vector<std::string> paths = recentPaths(file);
  paths.erase(std::remove(paths.begin(), paths.end(), p), paths.end());
  paths.insert(paths.begin(), p);
  if (paths.size() > static_cast<std::size_t>(kMaxRecent)) paths.resize(kMaxRecent);
  setRecent(file, paths);
  // While a child window is active the frame shows the other menu: it gets the new list at once.
  HMENU shown = GetMenu(w);
  if (cG && cG->hInitMenu && shown && shown != cG->hInitMenu) {
    HWND child = cG->hwndClient ? reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
    fileMenuGet(cG->hInitMenu, shown, child);
  }
}

void fileMenuGet(HMENU from, HMENU to, HWND child) {
  HMENU src = GetSubMenu(from, 0);
  // A maximised child's system menu stands first on the bar, but a window that opens maximised
  // is activated before that menu is put there: the bar itself tells where "&File" is.
  HMENU first = GetSubMenu(to, 0);
  const bool systemFirst = first && GetMenuState(first, static_cast<UINT>(SC_RESTORE), MF_BYCOMMAND) != 0xFFFFFFFFu;
  (void)child;
  HMENU dst = GetSubMenu(to, systemFirst ? 1 : 0);
  if (!src || !dst) return;
  setRecent(dst, recentPaths(src));
  recentCount = static_cast<int16>(recentPaths(src).size());
}

void tDMenuInitX(HMENU main) {
  hCadMenu = GetSubMenu(main, 6);
  if (hCadMenu) RemoveMenu(main, 6, MF_BYPOSITION);
}

void tDMenuFix(HWND child) {
  if (!cG || !cG->hMainMenu) return;
  HMENU main = cG->hMainMenu;
  UINT at = child && IsZoomed(child) ? 1 : 0;
  HMENU file = GetSubMenu(main, static_cast<int>(at));
  HMENU build = GetSubMenu(main, static_cast<int>(at + 2));
  HMENU options = GetSubMenu(main, static_cast<int>(at + 3));
  HMENU threeD = GetSubMenu(main, static_cast<int>(at + 4));
  HMENU window = GetSubMenu(main, static_cast<int>(at + 5));
  AppendMenu(build, MF_STRING, 461u, "C&allout");
  AppendMenu(threeD, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(threeD, MF_STRING, 426u, "&3D Preferences...");
  AppendMenu(threeD, MF_STRING, 424u, "De&fault Colors...");
  AppendMenu(threeD, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(threeD, MF_STRING, 520u, "&Load 3D Library...");
  InsertMenu(GetSubMenu(build, 0), 2, MF_BYPOSITION | MF_STRING, 361u, "&Curved Walls");
  InsertMenu(window, 7, MF_BYPOSITION | MF_STRING, 408u, "Zoom W&indow");
  InsertMenu(window, 0, MF_BYPOSITION | MF_STRING, 400u, "&Refresh Display");
  InsertMenu(file, 12, MF_BYPOSITION | MF_STRING, 223u, "Pr&int Layout");
  AppendMenu(options, MF_STRING, 660u, "&CAD On\tF2");
  if (hCadMenu) InsertMenu(main, at + 6, MF_BYPOSITION | MF_POPUP | MF_GRAYED, hCadMenu, "&CAD");
  if (cG->hwndFrame) DrawMenuBar(cG->hwndFrame);
}

void copyToClip(HWND w, tagRECT& r) {
  int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
  HDC wdc = GetDC(w);
  HDC mdc = wdc ? CreateCompatibleDC(wdc) : nullptr;
  HBITMAP bm = mdc && width > 0 && height > 0 ? CreateCompatibleBitmap(wdc, width, height) : nullptr;
  if (!bm) {
    if (mdc) DeleteDC(mdc);
    if (wdc) ReleaseDC(w, wdc);
    userErr2(kClipNoMemory, nullptr);
    return;
  }
  HGDIOBJ old = SelectObject(mdc, bm);
  BitBlt(mdc, 0, 0, width, height, wdc, r.left, r.top, SRCCOPY);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  ReleaseDC(w, wdc);
  if (OpenClipboard(w)) {
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bm);
    CloseClipboard();
  } else {
    DeleteObject(bm);
  }
}

void helpFcn(int command, int context) {
  if (!cG) return;
  std::string file = cG->progDir + cG->sysName + ".HLP";
  HWND owner = cG->hwndChild ? cG->hwndChild : cG->hwndFrame;
  switch (command) {
    case helpQuit:
      if (helpUsed) WinHelp(owner, file.c_str(), HELP_QUIT, 0);
      helpUsed = false;
      return;
    case cmd::helpIndex: WinHelp(owner, file.c_str(), HELP_INDEX, 0); break;
    case cmd::helpBasics: WinHelp(owner, file.c_str(), HELP_KEY, reinterpret_cast<LPARAM>("basic")); break;
    case cmd::helpCurrentMode:
    case helpDialog: WinHelp(owner, file.c_str(), HELP_CONTEXT, context); break;
    case cmd::helpUsing: WinHelp(owner, file.c_str(), HELP_HELPONHELP, 0); break;
    default: return;
  }
  helpUsed = true;
}

int helpedDialog(HINSTANCE inst, const char* name, HWND owner, BOOL (*proc)(HWND, UINT, WPARAM, LPARAM), int16 help) {
  const int16 keep = currentDialog;
  currentDialog = help;
  const int r = DialogBox(inst, name, owner, proc);
  currentDialog = keep;
  return r;
}
