// File > New begins with the template plan of the program directory: an untitled plan with the
// defaults of a new plan and Undo on, so that Ctrl+Z takes back the first stroke, while Plan Setup
// still switches Undo off; the template opened to be edited stays a plan of its own.
#include "shellfixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ctrlz.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "shell/master.h"
#include "shell/plancmds.h"

namespace {

using NewPlanTemplate = shellFixture;

int16 le16(const std::vector<unsigned char>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

int slotOf(HWND w) {
  for (int i = 0; i < kWindowSlots; ++i)
    if (wA[i].hWnd == w) return i;
  return -1;
}

// The shipped file, read as its format describes it: a plan header of version 108 with the
// "Undo enable" option and no file name, the cabinet defaults, and no items.
TEST_F(NewPlanTemplate, TheShippedTemplateIsAnEmptyPlanWithUndoOnAndNoName) {
  std::ifstream in(VANDOTES_PROGRAM_DIR "/PROFILE.PL1", std::ios::binary);
  ASSERT_TRUE(in) << "the build writes the template into the program directory";
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(b.size(), 696u + 30u + 2u);
  EXPECT_EQ(le16(b, 0), 696);
  EXPECT_EQ(le16(b, 2), 30);
  EXPECT_EQ(static_cast<uint16>(le16(b, 4)), static_cast<uint16>(b.size() & 0xFFFF)) << "the file's length";
  EXPECT_EQ(le16(b, 6), 0) << "walls";
  EXPECT_EQ(le16(b, 10), 0) << "cabinets";
  EXPECT_EQ(le16(b, 16), 108);
  EXPECT_GT(le16(b, 18), 0) << "saved with the view of a new plan";
  EXPECT_EQ(le16(b, 184 + 56), 0) << "vertices";
  for (std::size_t i = 184 + 62; i < 184 + 158; ++i) ASSERT_EQ(b[i], 0) << "a name at " << i;
  EXPECT_EQ(le16(b, 184 + 202) & 0x0003, 0x0002) << "Undo enable on, no undo file";
  EXPECT_EQ(le16(b, 696), 30) << "the cabinet defaults";
  EXPECT_EQ(le16(b, 696 + 30), 0) << "no items";
}

TEST_F(NewPlanTemplate, NewGivesAnUntitledPlanOfTheDefaultsWhoseFirstStrokeCtrlZTakesBack) {
  cG->progDir = VANDOTES_PROGRAM_DIR "/";
  command(101);
  const int s = slotOf(activeChild());
  ASSERT_GE(s, 0);
  plan* p = planOf(s);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->fileName, "");
  ASSERT_NE(wA[s].master, nullptr);
  EXPECT_EQ(wA[s].master->fileName, "");
  EXPECT_TRUE(p->planFlags & 0x0002) << "Undo enable";
  // The settings are a new plan's.
  plan* fresh = nullptr;
  Master* house = nullptr;
  genTrans* view = nullptr;
  emptyPlan(fresh, house, view);
  EXPECT_EQ(p->planFlags, fresh->planFlags | 0x0002);
  EXPECT_DOUBLE_EQ(p->snapDist, fresh->snapDist);
  EXPECT_EQ(p->windowOptions, fresh->windowOptions);
  EXPECT_EQ(p->displayed, fresh->displayed);
  EXPECT_EQ(p->minWallLength, fresh->minWallLength);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p->nominalThick[i], fresh->nominalThick[i]) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p->kindColors[i], fresh->kindColors[i]) << i;
  ASSERT_NE(p->cabDefaults, nullptr);
  EXPECT_EQ(p->cabDefaults->widthStep, fresh->cabDefaults->widthStep);
  EXPECT_EQ(p->cabDefaults->wallBottom, fresh->cabDefaults->wallBottom);
  masterPlan* keep = cPlan;
  cPlan = fresh;
  cHeapDelete(house);
  cHeapDelete(view);
  cPlan = keep;
  command(360);
  stroke(s, 0, 0, 240, 0);
  stroke(s, 240, 0, 240, 120);
  ASSERT_EQ(walls(s), 2);
  EXPECT_EQ(ctrlZ(wA[s].hWnd), 1);
  EXPECT_EQ(walls(s), 1) << "the state before the second stroke";

  // Plan Setup switches Undo off: a stroke is then kept.
  plat::ScriptedDialogs dialogs;
  dialogs.expect("GenSetup", plat::DialogScript()
                                 .inspect([](HWND d) { EXPECT_EQ(plat::readDialog(d).at(101).check, 1); })
                                 .click(101)
                                 .click(IDOK));
  command(511);
  EXPECT_FALSE(p->planFlags & 0x0002);
  stroke(s, 240, 120, 0, 120);
  ASSERT_EQ(walls(s), 2);
  EXPECT_EQ(ctrlZ(wA[s].hWnd), 1);
  EXPECT_EQ(walls(s), 2);
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

// The template opened to be edited is a plan of its own: New does not take that plan over.
TEST_F(NewPlanTemplate, NewWhileTheTemplateIsOpenMakesAPlanOfItsOwn) {
  const std::string dir = ::testing::TempDir() + "template-open/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(VANDOTES_PROGRAM_DIR "/PROFILE.PL1", dir + "PROFILE.PL1");
  cG->progDir = dir;
  plat::ScriptedFileDialogs files;
  files.choose(dir + "PROFILE.PL1");
  command(102);
  const int opened = slotOf(activeChild());
  ASSERT_GE(opened, 0);
  plan* edited = planOf(opened);
  ASSERT_NE(edited, nullptr);
  ASSERT_EQ(edited->fileName, dir + "PROFILE.PL1");
  command(101);
  const int s = slotOf(activeChild());
  ASSERT_GE(s, 0);
  ASSERT_NE(s, opened);
  EXPECT_NE(planOf(s), edited);
  EXPECT_NE(wA[s].master, wA[opened].master);
  EXPECT_EQ(edited->fileName, dir + "PROFILE.PL1") << "the open template keeps its name";
  EXPECT_EQ(wA[opened].master->fileName, dir + "PROFILE.PL1");
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace
