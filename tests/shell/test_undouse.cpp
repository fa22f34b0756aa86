// Undo as a user reaches it: the Edit menu item and Ctrl+Z follow the plan's undo file, also after
// another window was active, and the undo folder comes back after the session's files were cleaned.
#include "shellfixture.h"

#include <filesystem>

#include "ctrlz.h"
#include "platform/filedialog.h"
#include "shell/autosave.h"
#include "shell/filenames.h"
#include "shell/undo.h"

namespace {

using UndoUse = shellFixture;

bool undoEnabled() {
  const UINT s = GetMenuState(GetMenu(cG->hwndFrame), 655, MF_BYCOMMAND);
  return s != 0xFFFFFFFFu && !(s & (MF_GRAYED | MF_DISABLED));
}

TEST_F(UndoUse, CtrlZAndTheMenuTakeBackTheLastStrokeAlsoAfterAnotherWindowWasActive) {
  command(360);
  planOf(0)->planFlags |= 0x0002;  // "Undo enable"
  EXPECT_FALSE(undoEnabled()) << "nothing to undo yet";
  stroke(0, 0, 0, 240, 0);
  stroke(0, 240, 0, 240, 120);
  ASSERT_EQ(walls(0), 2);
  EXPECT_TRUE(undoEnabled()) << "a stroke saved for undo";

  HWND first = wA[0].hWnd;
  command(101);  // another plan window becomes active
  ASSERT_NE(activeChild(), first);
  EXPECT_FALSE(undoEnabled()) << "the new plan has nothing to undo";
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(first), 0);
  plat::pumpMessages();
  ASSERT_EQ(activeChild(), first);
  EXPECT_TRUE(undoEnabled()) << "back in the first window its undo file is there again";

  EXPECT_EQ(ctrlZ(first), 1) << "Ctrl+Z is the Undo key";
  EXPECT_EQ(walls(0), 1) << "the state before the second stroke";
  EXPECT_FALSE(undoEnabled()) << "one level: Undo greys after an undo";

  stroke(0, 240, 0, 240, 200);
  ASSERT_EQ(walls(0), 2);
  command(655);
  EXPECT_EQ(walls(0), 1);
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

TEST_F(UndoUse, CtrlZWithNothingToUndoDoesNothing) {
  command(360);
  planOf(0)->planFlags &= ~0x0002u;  // "Undo enable" off, whatever a template gives a new plan
  stroke(0, 0, 0, 240, 0);  // no undo file
  ASSERT_EQ(walls(0), 1);
  EXPECT_EQ(ctrlZ(wA[0].hWnd), 1) << "Ctrl+Z is the Undo key";
  EXPECT_EQ(walls(0), 1);
  EXPECT_TRUE(boxes.shown().empty()) << "no message that an undo file cannot be read";
}

TEST_F(UndoUse, AnUnnamedPlanUndoesAfterTheSessionFilesWereCleanedUp) {
  command(360);
  planOf(0)->planFlags |= 0x0002;
  stroke(0, 0, 0, 240, 0);
  autoSaveCleanup();  // the folder of the session's undo files goes with its files
  stroke(0, 240, 0, 240, 120);
  ASSERT_EQ(walls(0), 2);
  EXPECT_TRUE(fileExists(undoFileName(planOf(0))));
  command(655);
  EXPECT_EQ(walls(0), 1);
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

TEST_F(UndoUse, UndoKeepsAPlanNameLongerThanTheFilesNameField) {
  const std::string dir = ::testing::TempDir() + "undo-long/" + std::string(110, 'f') + "/";
  std::filesystem::remove_all(::testing::TempDir() + "undo-long");
  std::filesystem::create_directories(dir);
  const std::string path = dir + "HOUSE.PL1";
  ASSERT_GT(path.size(), 120u);
  command(360);
  planOf(0)->planFlags |= 0x0002;
  stroke(0, 0, 0, 240, 0);
  plat::ScriptedFileDialogs files;
  files.choose(path);
  command(104);
  ASSERT_EQ(planOf(0)->fileName, path);
  stroke(0, 240, 0, 240, 120);
  command(655);
  ASSERT_EQ(walls(0), 1);
  EXPECT_EQ(planOf(0)->fileName, path) << "the whole path, not the file's cut copy";
  stroke(0, 240, 0, 240, 200);
  command(103);  // Save writes where the plan came from
  EXPECT_TRUE(std::filesystem::exists(dir + "HOUSE.PB1")) << "Save replaced the plan itself, after a backup";
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace
