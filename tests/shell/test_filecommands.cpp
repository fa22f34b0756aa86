// The file commands through the real shell: a plan drawn with the mouse, saved with Save As, closed,
// and opened again with Open into a window that shows the same walls and rooms.
#include "shellfixture.h"

#include <filesystem>

#include "platform/filedialog.h"

namespace {

using FileCommands = shellFixture;

// Finds the lowest slot whose plan has exactly n walls, or -1. The tests search this way because a
// reopened plan need not come back in slot 0. Empty slots are passed over before their walls are
// counted.
int slotWithWalls(int n) {
  for (int i = 0; i < kWindowSlots; ++i)
    if (shellFixture::planOf(i) && shellFixture::walls(i) == n) return i;
  return -1;
}

TEST_F(FileCommands, ASavedPlanOpensAgainWithItsWallsAndRoom) {
  const std::string dir = ::testing::TempDir() + "file-commands/";
  // Starting with an empty directory means that a file found later was written by this run.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "HOUSE.PL1";

  command(359);
  SendMessage(wA[0].hWnd, WM_COMMAND, 360, 0);
  // Each stroke starts where the one before ended and the last returns to the origin, so the four
  // walls enclose one room of 240 by 120 inches.
  stroke(0, 0, 0, 240, 0);
  stroke(0, 240, 0, 240, 120);
  stroke(0, 240, 120, 0, 120);
  stroke(0, 0, 120, 0, 0);
  ASSERT_EQ(walls(0), 4);

  plat::ScriptedFileDialogs files;
  // The answer is queued before the command, since the file dialog is asked for while the command
  // runs.
  files.choose(path);
  command(104);
  ASSERT_TRUE(std::filesystem::exists(path)) << "Save As wrote no file";
  EXPECT_EQ(planOf(0)->changeCount, 0) << "a saved plan counts as unchanged";
  EXPECT_EQ(title(wA[0].hWnd), "HOUSE.PL1: Plan") << "the window takes the plan's new name";

  command(115);  // close it; nothing to ask
  EXPECT_EQ(slotWithWalls(4), -1) << "the closed plan's window is gone";

  files.choose(path);
  command(102);
  const int s = slotWithWalls(4);
  ASSERT_GE(s, 0) << "Open made no window with the saved walls";
  EXPECT_EQ(rooms(s, true), 1);
  EXPECT_EQ(rooms(s, false), 1) << "the outline";
  EXPECT_NE(title(wA[s].hWnd).find("HOUSE"), std::string::npos) << title(wA[s].hWnd);
  EXPECT_GT(darkPixelsAlong(wA[s].hWnd, dev(s, 0, 0), dev(s, 100, 0)), 15) << "the opened walls are drawn";
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace


namespace {

TEST_F(FileCommands, UndoThroughTheMenuTakesBackTheLastStroke) {
  command(359);
  SendMessage(wA[0].hWnd, WM_COMMAND, 360, 0);
  // The flag is set before the strokes, so that the state ahead of the second one is kept for
  // Undo.
  planOf(0)->planFlags |= 0x0002;  // "Undo enable" of Plan Setup
  stroke(0, 0, 0, 240, 0);
  stroke(0, 240, 0, 240, 120);
  ASSERT_EQ(walls(0), 2);
  SendMessage(wA[0].hWnd, WM_COMMAND, 655, 0);
  plat::pumpMessages();
  EXPECT_EQ(walls(0), 1) << "the state before the second stroke";
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

// The plan is first saved with one wall and saved again with two. The wall count therefore tells
// which of the two saves the recent file command opened.
TEST_F(FileCommands, SaveKeepsABackupAndTheRecentFileOpensThePlan) {
  const std::string dir = ::testing::TempDir() + "file-commands-2/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "COTTAGE.PL1";
  command(359);
  SendMessage(wA[0].hWnd, WM_COMMAND, 360, 0);
  stroke(0, 0, 0, 240, 0);
  plat::ScriptedFileDialogs files;
  files.choose(path);
  command(104);
  ASSERT_TRUE(std::filesystem::exists(path));
  stroke(0, 240, 0, 240, 120);
  // The plan has its name from Save As and no second path is queued, so the dialog count must stay
  // at one.
  SendMessage(wA[0].hWnd, WM_COMMAND, 103, 0);  // Save: the named plan is written again
  plat::pumpMessages();
  EXPECT_TRUE(std::filesystem::exists(dir + "COTTAGE.PB1")) << "the old file became the backup";
  EXPECT_EQ(files.shown().size(), 1u) << "a named plan is saved without asking";

  command(115);
  // With no two-wall window left, a slot found after the next command can only be the reopened
  // plan.
  ASSERT_EQ(slotWithWalls(2), -1);
  command(124);  // the first recent file
  const int s = slotWithWalls(2);
  ASSERT_GE(s, 0) << "the recent file opened no window with the saved walls";
  EXPECT_EQ(title(wA[s].hWnd), "COTTAGE.PL1: Plan");
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace
