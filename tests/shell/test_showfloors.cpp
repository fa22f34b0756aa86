// Show Floors with New Working Plan: a missing floor's Build button, floor 0 derived from floor 1 after Foundation Setup and shown in the window with floor 1 as reference, two builds refused.
#include <filesystem>

#include "plan/foundation.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "shell/master.h"
#include "shellfixture.h"

namespace {

// Each test starts with a closed rectangle of four walls, 144 by 96, as floor 1 of a house. The
// files go to a directory named after the process, so that test programs running side by side
// don't share one.
struct ShowFloors : shellFixture {
  std::string dir;
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
    stroke(0, 0, 0, 144, 0);
    stroke(0, 144, 0, 144, 96);
    stroke(0, 144, 96, 0, 96);
    stroke(0, 0, 96, 0, 0);
    dir = (std::filesystem::temp_directory_path() / ("vandotes-showfloors-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    plan* p = planOf(0);
    // The last character of the extension is the floor number. The name has to be set before
    // setup() is called, because the Master takes its knowledge of the house's files from the
    // plan.
    p->fileName = dir + "/HOUSE.PL1";
    wA[0].master->setup(p);
  }
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
  // The windows and plans go first and the directory after them. The error_code form keeps a
  // failed removal from throwing out of the teardown.
  void TearDown() override {
    shellFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Control numbers are a column plus the floor: 100 for the working floor, 110 for the reference,
// 120 for in memory and 130 for Build. Only floors 0 and 2, the neighbours of the existing floor
// 1, are checked for Build here. The second Build click is refused, but OK still carries out the
// first.
TEST_F(ShowFloors, BuildingFloorZeroDerivesTheFoundationFromFloorOne) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     const plat::DialogState s = plat::readDialog(d);
                                     EXPECT_TRUE(s.at(130).enabled);
                                     EXPECT_FALSE(s.at(100).enabled);
                                     EXPECT_TRUE(s.at(132).enabled);
                                     EXPECT_FALSE(s.at(131).enabled);
                                     EXPECT_EQ(s.at(101).check, 1);
                                   })
                                   .click(130)
                                   .click(132)
                                   .click(IDOK));
  dialogs.expect("NewWorking", plat::DialogScript().click(IDOK));
  dialogs.expect("Foundation", plat::DialogScript().type(101, "10").click(IDOK));
  command(412);
  ASSERT_EQ(dialogs.shown().size(), 3u);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  // Entry 0 is New Working Plan, although Show Floors was queued first: it opens on the Build
  // click and closes while Show Floors is still open.
  EXPECT_EQ(dialogs.shown()[0].atStart.at(101).text, "Derive new foundation plan from the 1st floor plan");
  EXPECT_TRUE(shown(15516)) << "a second Build in one use is refused";
  Master* house = wA[0].master;
  plan* f0 = house->floorPlan[0];
  ASSERT_NE(f0, nullptr);
  ASSERT_NE(f0->foundSetup, nullptr);
  EXPECT_EQ(f0->foundSetup->wallThickness, 10);
  // The foundation gets one wall for each of the four drawn on floor 1.
  EXPECT_EQ(f0->wallList.numNodes(), 4);
  EXPECT_EQ(f0->changeCount, 1);
  EXPECT_EQ(f0->fileName, dir + "/HOUSE.PL0");
  EXPECT_EQ(wA[0].workFloor, 0);
  EXPECT_EQ(wA[0].refFloor, 1);
  EXPECT_EQ(wA[0].mPlan, f0) << "the window shows the new floor";
  EXPECT_NE(house->floorPlan[1], nullptr);
  for (int i = 0; i < kWindowSlots; ++i)
    if (plan* p = house->floorPlan[i % 5]) p->changeCount = 0;
}

// New Working Plan is accepted with OK, yet nothing is built, because the work waits for the OK of
// Show Floors. For the same reason no script for the Foundation dialog is queued.
TEST_F(ShowFloors, CancelChangesNothing) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(130).click(IDCANCEL));
  dialogs.expect("NewWorking", plat::DialogScript().click(IDOK));
  command(412);
  Master* house = wA[0].master;
  EXPECT_EQ(house->floorPlan[0], nullptr);
  EXPECT_EQ(wA[0].workFloor, 1);
}

// No script is queued, since the command must stop at its message before any dialog opens. Setup()
// runs again so that the Master also knows the plan without its name.
TEST_F(ShowFloors, APlanWithoutAFileNameIsRefused) {
  planOf(0)->fileName.clear();
  wA[0].master->setup(planOf(0));
  plat::ScriptedDialogs dialogs;
  command(412);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_TRUE(shown(15502));
}

}  // namespace

namespace {

// The first command builds floor 0, which leaves floor 1 as the reference. In the second, clicking
// 111 takes away only that role: box 121 stays checked and the plan stays loaded.
TEST_F(ShowFloors, ClickingTheReferenceFloorAgainLeavesNoneAndKeepsItInMemory) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(130).click(IDOK));
  dialogs.expect("NewWorking", plat::DialogScript().click(IDOK));
  dialogs.expect("Foundation", plat::DialogScript().click(IDOK));
  command(412);
  ASSERT_EQ(wA[0].refFloor, 1);
  dialogs.expect("ShowFloors", plat::DialogScript().click(111).inspect([](HWND d) {
    const plat::DialogState s = plat::readDialog(d);
    EXPECT_EQ(s.at(111).check, 0);
    EXPECT_EQ(s.at(121).check, 1);
  }).click(IDOK));
  command(412);
  EXPECT_EQ(wA[0].refFloor, -1);
  EXPECT_EQ(wA[0].workFloor, 0);
  Master* house = wA[0].master;
  EXPECT_EQ(house->floorState[1], Master::loaded);
  EXPECT_NE(house->floorPlan[1], nullptr);
  // Sets the loaded floors back to unchanged, since closing a changed plan raises the save
  // question.
  for (int f = 0; f < Master::floors; ++f)
    if (plan* p = house->floorPlan[f]) p->changeCount = 0;
}

}  // namespace
