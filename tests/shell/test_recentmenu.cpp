// The recent files stay in the File menu while plan windows are open, whatever the length of
// their paths, and come back from the settings file at the next start.
#include "shellfixture.h"

#include <filesystem>

#include "geometry/windutil.h"

namespace {

using RecentMenu = shellFixture;

// The first two recent items (earlier files of the settings folder may follow).
std::vector<std::string> recentItems(HMENU menu) {
  std::vector<std::string> v;
  HMENU file = GetSubMenu(menu, 0);
  for (UINT id = 124; id < 126; ++id) {
    const std::string t = plat::menuText(file, id, MF_BYCOMMAND);
    if (!t.empty()) v.push_back(t);
  }
  return v;
}

std::string planIn(const std::string& folder) {
  std::filesystem::create_directories(folder);
  const std::string p = folder + "/HOUSE.PL1";
  FILE* f = std::fopen(p.c_str(), "wb");
  if (f) std::fclose(f);
  return p;
}

TEST_F(RecentMenu, TheFileMenuOfAPlanWindowListsTheRecentFilesOfAnyLength) {
  const std::string base = ::testing::TempDir() + "recent-menu";
  std::filesystem::remove_all(base);
  const std::string shortPath = planIn(base + "/a");
  const std::string longPath = planIn(base + "/" + std::string(120, 'd') + "/plans of the year");
  ASSERT_GT(longPath.size(), 130u);
  ASSERT_NE(GetMenu(frame), cG->hInitMenu) << "a plan window is open";

  fileMenuMod(frame, shortPath.c_str());
  fileMenuMod(frame, longPath.c_str());
  const std::vector<std::string> want{"&1 " + longPath, "&2 " + shortPath};
  EXPECT_EQ(recentItems(GetMenu(frame)), want) << "the shown menu gets the list at once";

  command(101);  // a second window: its activation copies the list again
  EXPECT_EQ(recentItems(GetMenu(frame)), want);
  command(504);  // Close All: the start-up menu keeps the list
  plat::pumpMessages();
  EXPECT_EQ(recentItems(GetMenu(frame)), want);

  fileMenuWrite(frame, cG->sysName);
  HMENU fresh = LoadMenu(nullptr, "VandoInit");
  SetMenu(frame, fresh);
  fileMenuRead(frame, cG->sysName);
  EXPECT_EQ(recentItems(fresh), want) << "kept in the settings file";
}

}  // namespace
