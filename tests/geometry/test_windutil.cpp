// Window utilities: frame placement from the INI file, the recent-file list, scrolling on the 0..1000 scale, help lines, menus, clipboard and help.
#include <gtest/gtest.h>

#include <csignal>

#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/plist.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "platform/windowimpl.h"
#include "platform/winhelp.h"
#include "shell/globals.h"

namespace {

// Drives the window utilities through the platform layer's windows, menus, INI profile and
// clipboard, and checks what a user would see or what the INI file holds afterwards. Much of the
// code under test works on the global cG, so a test either creates it by hand or lets windInit do
// so, and leaves it null at the end. Window classes must be registered before a window is created,
// which is why tests that open one call registerFrameClass first. The INI file outlives a test, so
// those that depend on its contents start by clearing it.
constexpr const char* kSys = "KORVEL";
constexpr const char* kIni = "KORVEL.INI";

LRESULT plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

// The static flag makes repeated calls harmless, so each test can ask for the classes without
// knowing which test ran first.
void registerFrameClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASS wc;
  wc.lpfnWndProc = plainProc;
  wc.lpszClassName = "MdiFrame";
  RegisterClass(&wc);
  WNDCLASS pc;
  pc.lpfnWndProc = plainProc;
  pc.lpszClassName = "TestPlain";
  RegisterClass(&pc);
}

void clearIni() {
  // The flush comes before the removal: a flush that wrote held values afterwards would bring the
  // file back.
  plat::profileFlush();
  QFile::remove(QString::fromStdString(plat::profilePath(kIni)));
}

// Each test gets its own cG, initial menu and temporary directory. TearDown destroys the menu
// before cG, because the handle is kept in cG.
class RecentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    clearIni();
    cG = new graphics;
    cG->hInitMenu = LoadMenu(nullptr, "VandoInit");
    std::snprintf(cG->sysName, sizeof cG->sysName, "%s", kSys);
    // Five real files, one more than the list holds, so that the oldest can be pushed out. They
    // must exist on disk because reading the list back leaves missing files out.
    for (const char* n : {"a.PL1", "b.PL1", "c.PL1", "d.PL1", "e.PL1"}) touch(n);
  }
  void TearDown() override {
    DestroyMenu(cG->hInitMenu);
    delete cG;
    cG = nullptr;
  }
  std::string touch(const char* name) {
    std::string p = path(name);
    QFile f(QString::fromStdString(p));
    f.open(QIODevice::WriteOnly);
    return p;
  }
  std::string path(const char* name) { return dir.path().toStdString() + "/" + name; }
  // Collects the texts of commands 124 to 127 in the File menu, in order of command number. An
  // empty text counts as no entry and is skipped, so a gap between two commands would not show in
  // the result; the "&1" prefixes do show the numbering.
  std::vector<std::string> listed(HMENU m) {
    std::vector<std::string> v;
    HMENU file = GetSubMenu(m, 0);
    for (UINT id = 124; id < 128; ++id) {
      std::string t = plat::menuText(file, id, MF_BYCOMMAND);
      if (!t.empty()) v.push_back(t);
    }
    return v;
  }
  QTemporaryDir dir;
};

TEST_F(RecentFiles, MostRecentFirstFifthDropsOff) {
  for (const char* n : {"a.PL1", "b.PL1", "c.PL1"}) fileMenuMod(nullptr, path(n).c_str());
  EXPECT_EQ(listed(cG->hInitMenu),
            (std::vector<std::string>{"&1 " + path("c.PL1"), "&2 " + path("b.PL1"), "&3 " + path("a.PL1")}));
  // The third moves to the top; the first and second move down one.
  fileMenuMod(nullptr, path("a.PL1").c_str());
  EXPECT_EQ(listed(cG->hInitMenu),
            (std::vector<std::string>{"&1 " + path("a.PL1"), "&2 " + path("c.PL1"), "&3 " + path("b.PL1")}));
  // From a, c, b the list becomes d, a, c, b and then e, d, a, c: with four places, b falls off
  // the end.
  fileMenuMod(nullptr, path("d.PL1").c_str());
  fileMenuMod(nullptr, path("e.PL1").c_str());
  EXPECT_EQ(recentCount, 4);
  EXPECT_EQ(listed(cG->hInitMenu), (std::vector<std::string>{"&1 " + path("e.PL1"), "&2 " + path("d.PL1"),
                                                             "&3 " + path("a.PL1"), "&4 " + path("c.PL1")}));
  // The recent items follow the File menu's last separator.
  HMENU file = GetSubMenu(cG->hInitMenu, 0);
  EXPECT_EQ(GetMenuItemID(file, 7), 124u);
}

TEST_F(RecentFiles, SomePathsAreNeverRecorded) {
  // The refused names are the profile plan in either case, files on drives A: and B: with either
  // case and either slash, and a name ending in .PL instead of .PL1.
  for (const std::string& p : {path("PROFILE.PL1"), path("profile.pl1"), std::string("A:\\X.PL1"),
                               std::string("b:/x.PL1"), std::string("x.PL")})
    fileMenuMod(nullptr, p.c_str());
  EXPECT_TRUE(listed(cG->hInitMenu).empty());
  // A relative name that only starts with B is a file like any other.
  fileMenuMod(nullptr, "Bungalow.PL1");
  EXPECT_EQ(listed(cG->hInitMenu).size(), 1u);
}

TEST_F(RecentFiles, KeptInTheIniFileAndMissingFilesLeftOut) {
  fileMenuMod(nullptr, path("a.PL1").c_str());
  fileMenuMod(nullptr, path("b.PL1").c_str());
  fileMenuWrite(nullptr, kSys);
  char buf[256];
  GetPrivateProfileString("PlanFiles", "plan1", "", buf, sizeof buf, kIni);
  EXPECT_EQ(buf, path("b.PL1"));
  GetPrivateProfileString("PlanFiles", "plan2", "", buf, sizeof buf, kIni);
  EXPECT_EQ(buf, path("a.PL1"));
  // The default is an empty string, so a returned length of 0 shows that no third entry was
  // written.
  EXPECT_EQ(GetPrivateProfileString("PlanFiles", "plan3", "", buf, sizeof buf, kIni), 0);
  // a.PL1 was stored as plan2, yet it has to come back as "&1": the numbers follow the files that
  // are left, not the keys.
  QFile::remove(QString::fromStdString(path("b.PL1")));
  // The next start: the missing file is not listed.
  registerFrameClass();
  HMENU fresh = LoadMenu(nullptr, "VandoInit");
  HWND w = CreateWindow("TestPlain", "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, fresh, nullptr, nullptr);
  fileMenuRead(w, kSys);
  EXPECT_EQ(listed(fresh), (std::vector<std::string>{"&1 " + path("a.PL1")}));
  // A plan window's menu gets the list at the same place.
  HMENU main = CreateMenu();
  HMENU mainFile = CreatePopupMenu();
  AppendMenu(mainFile, MF_STRING, 101u, "&New");
  AppendMenu(main, MF_POPUP, mainFile, "&File");
  fileMenuGet(fresh, main, nullptr);
  EXPECT_EQ(listed(main), (std::vector<std::string>{"&1 " + path("a.PL1")}));
  // Only main is destroyed by hand. The menu fresh was given to the window, and by the Windows
  // rules a window's menu goes with it.
  DestroyWindow(w);
  DestroyMenu(main);
}

TEST(WindInit, PlacementFromTheIniFileAndFullProgramDirectory) {
  registerFrameClass();
  clearIni();
  int show = SW_SHOWNORMAL;
  HWND frame = windInit("Korvelle", kSys, nullptr, nullptr, show, nullptr);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(cG);
  // An integer fault must end the program, not loop through a handler that returns.
  // (A sanitizer build has a handler of its own there, so only ours is ruled out.)
  auto before = std::signal(SIGFPE, SIG_DFL);
  EXPECT_NE(before, &catcher);
  std::signal(SIGFPE, before);
  EXPECT_EQ(show, SW_SHOWNORMAL);
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_GT(r.right, 0);   // the size the system chose
  std::string exe = plat::programPath();
  // The directory keeps its final slash: "/opt/app/run" gives "/opt/app/", so file names can be
  // appended directly.
  EXPECT_EQ(cG->progDir, exe.substr(0, exe.rfind('/') + 1));
  EXPECT_STREQ(cG->title, "Korvelle");
  // Corners go in, but position and size are stored: 430 - 30 gives the windheight of 400 read
  // below.
  tagRECT placed{20, 30, 620, 430};
  windSize(placed);
  isZoomedWindow = 1;
  // Adding a node and clearing the list makes sure the node pool was in use before the shutdown,
  // so that the null pnBlock below says something.
  plist gone;
  gone.pAddStart(nullptr);
  gone.clearList();
  windTerminate(frame);
  EXPECT_EQ(cG, nullptr);
  EXPECT_EQ(pnode::pnBlock, nullptr);   // every node was free: the pool went back to the heap
  // The default of -1 differs from each expected value, so a key that was never written fails the
  // check.
  EXPECT_EQ(GetPrivateProfileInt("Windows", "windx", -1, kIni), 20);
  EXPECT_EQ(GetPrivateProfileInt("Windows", "windheight", -1, kIni), 400);
  EXPECT_EQ(GetPrivateProfileInt("Windows", "childmax", -1, kIni), 1);
  DestroyWindow(frame);

  // Values outside the screen, to be brought into range at the next start: -5 becomes 0 and 99999
  // becomes the screen width. windy is not touched, so the 30 saved by the first run must come
  // through unchanged.
  WritePrivateProfileString("Windows", "windx", "-5", kIni);
  WritePrivateProfileString("Windows", "ismax", "1", kIni);
  WritePrivateProfileString("Windows", "windwidth", "99999", kIni);
  WritePrivateProfileString("Windows", "childmax", "0", kIni);
  frame = windInit("Korvelle", kSys, nullptr, nullptr, show, nullptr);
  EXPECT_EQ(show, SW_SHOWMAXIMIZED);
  EXPECT_EQ(framePlace[0], 0);
  EXPECT_EQ(framePlace[1], 30);
  EXPECT_EQ(framePlace[2], GetSystemMetrics(SM_CXSCREEN));
  // The flag was still 1 from the first run, so the 0 can only have come from childmax.
  EXPECT_EQ(isZoomedWindow, 0);
  plist alive;
  alive.pAddStart(nullptr);
  windTerminate(frame);
  EXPECT_NE(pnode::pnBlock, nullptr);   // a list still holds a node: the pool stays
  // Emptied only after the check, since its node lives in the pool that had to survive.
  alive.clearList();
  DestroyWindow(frame);
}

// A window whose scroll bars run from 0 to 1000, with a 400 by 300 view on it. The hook that
// recomputes the extent is replaced by a counter; the counter is static so that the lambda reaches
// it without capturing the fixture. TearDown leaves a hook that does nothing, so later tests do
// not count here.
class Scrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    registerFrameClass();
    w = CreateWindow("TestPlain", "v", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, 0, 400, 300, nullptr,
                     nullptr, nullptr, nullptr);
    SetScrollRange(w, SB_VERT, 0, 1000, FALSE);
    SetScrollRange(w, SB_HORZ, 0, 1000, FALSE);
    t = devTrans(400, 300, 100, 75);
    recomputes = 0;
    shellLink::recomputeExtent = [](genTrans*) { ++recomputes; };
  }
  void TearDown() override {
    DestroyWindow(w);
    shellLink::recomputeExtent = [](genTrans*) {};
  }
  HWND w = nullptr;
  devTrans t;
  static int recomputes;
};
int Scrolling::recomputes = 0;

// The thumb is 100 + (view - start of extent) * 800 / (extent + view). Across, 100 + 400 * 800 /
// 800 gives 500, and the vertical bar comes out the same.
TEST_F(Scrolling, ViewShowingItsExtentHasCentredThumbs) {
  t.devExtent = {0, 0, 400, 300};
  setScrollThumb(w, &t);
  EXPECT_EQ(GetScrollPos(w, SB_HORZ), 500);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 500);
}

TEST_F(Scrolling, LineDownMovesTheViewAndTheThumb) {
  t.devExtent = {0, 0, 400, 600};
  // Scrolling down moves the extent up, so the returned shift is negative: 300 / 50 makes a line
  // of 6.
  EXPECT_EQ(scroll(w, WM_VSCROLL, SB_LINEDOWN, 0, &t, 0), -6);   // a line is D/50
  EXPECT_EQ(t.devExtent.top, -6);
  EXPECT_EQ(t.devExtent.bottom, 594);
  // 100 + (300 + 6) * 800 / 900
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 372);
  EXPECT_EQ(scroll(w, WM_VSCROLL, SB_LINEDOWN, 0, &t, 25), -25);   // the caller's arrow-key step
  EXPECT_EQ(recomputes, 0);
}

// The extent ends at -10, already above the view, and paging down would take it further away.
// Since the counting hook leaves the extent as it was, scroll gives up after one recomputation and
// moves nothing.
TEST_F(Scrolling, PageDownOnAnExtentAboveTheViewRecomputesOnceThenStops) {
  t.devExtent = {0, -500, 400, -10};
  EXPECT_EQ(scroll(w, WM_VSCROLL, SB_PAGEDOWN, 0, &t, 0), 0);
  EXPECT_EQ(recomputes, 1);
  EXPECT_EQ(t.devExtent.top, -500);
}

TEST_F(Scrolling, ThumbPositionMapsTheScaleOntoTheExtent) {
  t.devExtent = {0, 0, 800, 300};
  // Range 800 + 400; thumb 900 puts the view's right edge at the extent's right end.
  EXPECT_EQ(scroll(w, WM_HSCROLL, SB_THUMBPOSITION, MAKELPARAM(900, 0), &t, 0), -800);
  EXPECT_EQ(t.devExtent.left, -800);
  EXPECT_EQ(GetScrollPos(w, SB_HORZ), 900);
  EXPECT_EQ(scroll(w, WM_HSCROLL, SB_ENDSCROLL, 0, &t, 0), 0);
}

TEST(HelpLines, ShownInTheCaptionTheTitleKept) {
  registerFrameClass();
  cG = new graphics;
  cG->hwndFrame = CreateWindow("TestPlain", "Korvelle", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  showTitleBar(10);
  EXPECT_EQ(cG->helpLineId, 10);
  EXPECT_EQ(plat::shownCaption(cG->hwndFrame), "Korvelle");
  SetWindowText(cG->hwndFrame, "Frame");
  showTitleBar(10);   // the same line again: nothing
  EXPECT_EQ(plat::shownCaption(cG->hwndFrame), "Frame");
  // Clearing the remembered number makes the next call show the line again instead of returning
  // early.
  cG->helpLineId = 0;
  showTitleBar(10);
  EXPECT_EQ(plat::shownCaption(cG->hwndFrame), "Korvelle");
  char buf[16];
  GetWindowText(cG->hwndFrame, buf, sizeof buf);
  EXPECT_STREQ(buf, "Frame");
  showTitleBar(0);
  EXPECT_EQ(cG->helpLineId, 0);
  EXPECT_EQ(plat::shownCaption(cG->hwndFrame), "Frame");
  DestroyWindow(cG->hwndFrame);
  delete cG;
  cG = nullptr;
}

TEST(MainMenu, CadPopupDetachedAndMenusCompleted) {
  registerFrameClass();
  cG = new graphics;
  HMENU main = CreateMenu();
  const char* names[] = {"&File", "&Edit", "&Build", "&Options", "&3D", "&Window", "&CAD", "&Help"};
  for (int i = 0; i < 8; ++i) {
    HMENU p = CreatePopupMenu();
    int items = i == 0 ? 14 : i == 5 ? 8 : 2;
    if (i == 2) {
      HMENU walls = CreatePopupMenu();
      for (int k = 0; k < 3; ++k) AppendMenu(walls, MF_STRING, 360u + static_cast<UINT>(k), "w");
      AppendMenu(p, MF_POPUP, walls, "&Walls");
    }
    // The filler commands run from 1000 upwards, for example 1500 to 1507 in the Window menu, so
    // none can be mistaken for the commands of 660 and below that the checks look for.
    for (int k = 0; k < items; ++k) AppendMenu(p, MF_STRING, 1000u + static_cast<UINT>(i * 100 + k), "x");
    AppendMenu(main, MF_POPUP, p, names[i]);
  }
  cG->hMainMenu = main;
  // The handle must be fetched before tDMenuInitX takes the popup out, because afterwards position
  // 6 is the Help menu.
  HMENU cad = GetSubMenu(main, 6);
  tDMenuInitX(main);
  EXPECT_EQ(hCadMenu, cad);
  EXPECT_EQ(GetMenuItemCount(main), 7);
  tDMenuFix(nullptr);
  EXPECT_EQ(GetSubMenu(main, 6), cad);
  EXPECT_EQ(GetMenuState(main, 6, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  // 361 started at position 1 of the Walls menu; finding it at position 2 shows that an entry now
  // stands ahead of it.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(main, 2), 0), 2), 361u);
  HMENU window = GetSubMenu(main, 5);
  EXPECT_EQ(GetMenuItemID(window, 0), 400u);
  EXPECT_EQ(GetMenuItemID(window, 8), 408u);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(main, 0), 12), 223u);
  EXPECT_EQ(plat::menuText(main, 660, MF_BYCOMMAND), "&CAD On\tF2");
  HMENU threeD = GetSubMenu(main, 4);
  EXPECT_EQ(GetMenuItemID(threeD, GetMenuItemCount(threeD) - 1), 520u);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(main, 2), GetMenuItemCount(GetSubMenu(main, 2)) - 1), 461u);
  DestroyMenu(main);
  delete cG;
  cG = nullptr;
}

TEST(Clipboard, CopiesTheAreaWithBothCorners) {
  registerFrameClass();
  HWND w = CreateWindow("TestPlain", "v", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  QImage* img = plat::backingImage(w);
  ASSERT_TRUE(img);
  img->fill(Qt::white);
  img->setPixelColor(10, 20, Qt::red);
  img->setPixelColor(19, 24, Qt::blue);
  // Both corners belong to the area, so it is 19 - 10 + 1 = 10 wide and 24 - 20 + 1 = 5 high. The
  // blue pixel at 19, 24 therefore lands in the last corner, 9, 4.
  tagRECT r{10, 20, 19, 24};
  copyToClip(w, r);
  QImage got = QGuiApplication::clipboard()->image();
  ASSERT_EQ(got.width(), 10);
  ASSERT_EQ(got.height(), 5);
  EXPECT_EQ(got.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(got.pixelColor(9, 4), QColor(Qt::blue));
  DestroyWindow(w);
}

TEST(Help, OpensTheHelpFileOrSaysItIsNotInstalled) {
  QTemporaryDir dir;
  cG = new graphics;
  cG->progDir = dir.path().toStdString() + "/";
  std::snprintf(cG->sysName, sizeof cG->sysName, "%s", kSys);
  plat::RecordedHelp help;
  plat::ScriptedMessageBoxes boxes;
  // The file does not exist yet, so this call ends in the message box. It still leaves a request
  // on record, which is why the checks below start at index 1.
  helpFcn(803, 42);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Help is not installed.");
  // The help file is found without regard to case.
  QFile f(dir.path() + "/korvel.hlp");
  f.open(QIODevice::WriteOnly);
  f.close();
  helpFcn(803, 42);
  helpFcn(802);
  helpFcn(0);
  EXPECT_EQ(boxes.shown().size(), 1u);
  ASSERT_EQ(help.requests().size(), 4u);
  EXPECT_EQ(help.requests()[1].command, HELP_CONTEXT);
  EXPECT_EQ(help.requests()[1].context, 42);
  EXPECT_EQ(help.requests()[1].file, dir.path().toStdString() + "/korvel.hlp");
  EXPECT_EQ(help.requests()[2].key, "basic");
  EXPECT_EQ(help.requests()[3].command, HELP_QUIT);
  helpFcn(0);   // help is not running any more: nothing
  EXPECT_EQ(help.requests().size(), 4u);
  delete cG;
  cG = nullptr;
}

}  // namespace
