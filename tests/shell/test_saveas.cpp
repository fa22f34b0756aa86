// Saving under a name: Save As gives the first window's plan a file, so File > New no longer
// closes that window and the window auto-saves; the house's save names only its first floor
// through Save As, offering the plan files of the floors it saves.
#include "shellfixture.h"

#include <filesystem>

#include "platform/filedialog.h"
#include "platform/timer.h"
#include "shell/autosave.h"
#include "shell/master.h"

namespace {

using SaveAs = shellFixture;

std::string freshFolder(const char* name) {
  const std::string dir = ::testing::TempDir() + name + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int windowCount() {
  int n = 0;
  for (int i = 0; i < kWindowSlots; ++i) n += wA[i].hWnd != nullptr;
  return n;
}

TEST_F(SaveAs, NewKeepsTheWindowOfAPlanSavedUnderAName) {
  const std::string path = freshFolder("save-as-first") + "HOUSE.PL1";
  stroke(0, 0, 0, 240, 0);
  plat::ScriptedFileDialogs files;
  files.choose(path);
  command(104);
  ASSERT_TRUE(std::filesystem::exists(path));
  ASSERT_EQ(planOf(0)->changeCount, 0);
  HWND saved = wA[0].hWnd;
  command(101);
  EXPECT_TRUE(IsWindow(saved)) << "the saved plan's window stays";
  EXPECT_EQ(windowCount(), 2);
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

TEST_F(SaveAs, SavingAllFloorsOfAnUnnamedHouseOffersEveryFloorsPlanFiles) {
  const std::string path = freshFolder("save-as-house") + "COTTAGE.PL1";
  stroke(0, 0, 0, 240, 0);
  Master* house = wA[0].master;
  ASSERT_NE(house, nullptr);
  plat::ScriptedFileDialogs files;
  files.choose(path);
  EXPECT_EQ(house->savePlan(-1, 1), 0);
  ASSERT_EQ(files.shown().size(), 1u);
  // The dialog's own entry for the suggested name comes first; the house's file type follows.
  const auto& f = files.shown()[0].filters;
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].first, "Plan Files (*.PL*)");
  EXPECT_EQ(f[1].second, "*.PL*");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SaveAs, AnUnnamedFloorOtherThanTheFirstIsNotSentThroughSaveAs) {
  Master* house = wA[0].master;
  ASSERT_NE(house, nullptr);
  plan* extra = new plan(200, 60, 20, 20);
  extra->changeCount = 1;
  house->floorPlan[2] = extra;
  house->floorState[2] = Master::loaded;
  plat::ScriptedFileDialogs files;
  boxes.answer(IDOK);
  EXPECT_EQ(house->savePlan(2, 1), -1) << "it has no file to go to";
  EXPECT_TRUE(files.shown().empty()) << "no Save As for floor 2";
  house->floorPlan[2] = nullptr;
  house->floorState[2] = Master::noFile;
  delete extra;
}

// A plan begun untitled auto-saves once Save As has named it, as a plan opened from a file does.
TEST_F(SaveAs, APlanNamedByItsFirstSaveAsIsAutoSaved) {
  plat::ManualClock clock(1000);
  const std::string dir = freshFolder("save-as-autosave");
  stroke(0, 0, 0, 240, 0);
  plat::ScriptedFileDialogs files;
  files.choose(dir + "HOUSE.PL1");
  command(104);
  ASSERT_TRUE(std::filesystem::exists(dir + "HOUSE.PL1"));
  stroke(0, 240, 0, 240, 180);
  clock.advance(kAutoSaveMs);
  plat::pumpMessages();
  EXPECT_FALSE(std::filesystem::exists(dir + "HOUSE.PA1")) << "written at a release, not by the timer";
  stroke(0, 240, 180, 0, 180);
  EXPECT_TRUE(std::filesystem::exists(dir + "HOUSE.PA1"));
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace
