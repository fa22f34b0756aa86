// With the plan windows maximised the recent files stay in the File menu alone: the maximised
// window's system menu at the front of the bar must not push them into the Edit menu.
#include "shellfixture.h"

#include <filesystem>

#include "geometry/windutil.h"
#include "platform/mdi.h"

namespace {

using RecentZoomed = shellFixture;

// The menu bar's popups that hold a recent-file item, by their titles.
std::vector<std::string> menusWithRecentFiles(HMENU bar) {
  std::vector<std::string> v;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    HMENU sub = GetSubMenu(bar, i);
    if (sub && GetMenuState(sub, 124, MF_BYCOMMAND) != 0xFFFFFFFFu)
      v.push_back(plat::menuText(bar, static_cast<UINT>(i), MF_BYPOSITION));
  }
  return v;
}

TEST_F(RecentZoomed, ANewWindowOpenedMaximisedKeepsTheRecentFilesInTheFileMenu) {
  const std::string folder = ::testing::TempDir() + "recent-zoomed";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/HOUSE.PL1";
  if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);

  HWND child = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
  ASSERT_TRUE(child);
  SendMessage(cG->hwndClient, WM_MDIMAXIMIZE, plat::handleWord(child), 0);
  plat::pumpMessages();
  ASSERT_TRUE(IsZoomed(child));
  fileMenuMod(frame, path.c_str());
  EXPECT_EQ(menusWithRecentFiles(GetMenu(frame)), std::vector<std::string>{"&File"});

  command(101);  // the next window opens maximised, as the one before it
  plat::pumpMessages();
  HWND next = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
  ASSERT_NE(next, child);
  ASSERT_TRUE(IsZoomed(next));
  EXPECT_EQ(menusWithRecentFiles(GetMenu(frame)), std::vector<std::string>{"&File"});

  // Closing every window and opening one again: the first window comes up maximised.
  command(115);
  plat::pumpMessages();
  command(115);
  plat::pumpMessages();
  ASSERT_EQ(GetMenu(frame), cG->hInitMenu);
  command(101);
  plat::pumpMessages();
  HWND again = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
  ASSERT_TRUE(again);
  ASSERT_TRUE(IsZoomed(again));
  EXPECT_EQ(menusWithRecentFiles(GetMenu(frame)), std::vector<std::string>{"&File"});
}

// The window that opens maximised is activated before its system menu reaches the bar.
TEST_F(RecentZoomed, AMaximisedWindowWhoseSystemMenuIsNotOnTheBarYetGetsTheListInItsFileMenu) {
  const std::string folder = ::testing::TempDir() + "recent-zoomed";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/HOUSE.PL1";
  if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
  fileMenuMod(frame, path.c_str());
  HWND child = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
  ASSERT_TRUE(child);
  SendMessage(cG->hwndClient, WM_MDIMAXIMIZE, plat::handleWord(child), 0);
  plat::pumpMessages();
  ASSERT_TRUE(IsZoomed(child));

  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu(), edit = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101u, "&New");
  AppendMenu(edit, MF_STRING, 644u, "Delete &Items...");
  AppendMenu(bar, MF_POPUP, file, "&File");
  AppendMenu(bar, MF_POPUP, edit, "&Edit");
  fileMenuGet(cG->hInitMenu, bar, child);
  EXPECT_EQ(menusWithRecentFiles(bar), std::vector<std::string>{"&File"});

  // Once the system menu stands first, "&File" is the second popup and still the one listed.
  HMENU sys = CreatePopupMenu();
  AppendMenu(sys, MF_STRING, static_cast<UINT>(SC_RESTORE), "&Restore");
  InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, sys, "-");
  fileMenuGet(cG->hInitMenu, bar, child);
  EXPECT_EQ(menusWithRecentFiles(bar), std::vector<std::string>{"&File"});
  DestroyMenu(bar);
}

}  // namespace
