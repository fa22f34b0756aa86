// Show Floors' row clicks as a table of cases, a floor file that cannot be read, the working plan
// moved to a new floor with its files, and a floor derived from the one below it.
#include <filesystem>
#include <fstream>

#include "plan/plantools.h"
#include "platform/dialog.h"
#include "shell/master.h"
#include "shellfixture.h"

namespace {

namespace fs = std::filesystem;

// The house starts with a single wall on floor 1, the working floor. Tests that need more floors
// call threeKinds() first, which writes the states straight into the Master.
struct FloorStates : shellFixture {
  std::string dir;
  plan* floor0 = nullptr;
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
    stroke(0, 0, 0, 144, 0);
    dir = (fs::temp_directory_path() / ("vandotes-floorstates-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    plan* p = planOf(0);
    p->fileName = dir + "/HOUSE.PL1";
    wA[0].master->setup(p);
  }
  // Floor 0 in memory, floor 2 on file only, floors 3 and 4 without a plan.
  void threeKinds() {
    Master* h = wA[0].master;
    floor0 = new plan(200, 40, 20, 20);
    floor0->fileName = dir + "/HOUSE.PL0";
    h->floorPlan[0] = floor0;
    h->floorState[0] = Master::loaded;
    // Set by hand, because setup() has already run by the time this file is written.
    h->floorState[2] = Master::onDisk;
    // The content is deliberately no plan, so any attempt to load floor 2 fails.
    std::ofstream(dir + "/HOUSE.PL2") << "not a plan";
  }
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
  void TearDown() override {
    shellFixture::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Runs each row of the table in a new dialog and leaves it with Cancel, so that each case starts
// from the same floors. Floor 2 can be checked as in memory although its file is unreadable,
// because the file isn't read until OK.
TEST_F(FloorStates, RowClicksFollowTheFloorsStates) {
  threeKinds();
  struct Case {
    // A positive number is a click on that control. A negative one is sent as a bare WM_COMMAND,
    // which gets past the greyed button to the handler's own check. With {112, 100}, floor 2 is
    // already the reference, so the old working floor 1 only stays in memory; with {100} alone it
    // becomes the reference.
    std::vector<int> clicks;
    int message;  // 0: none
    std::vector<int> checked, unchecked;
  } cases[] = {
      {{101}, 15503, {101}, {}},
      {{111}, 15505, {101}, {111}},
      {{-113}, 15507, {}, {113}},  // greyed: the command as it would arrive
      {{121}, 15509, {101}, {121}},
      {{-123}, 15507, {}, {123}},
      {{110}, 0, {110, 101}, {120}},                // floor 0 in memory becomes the reference
      {{110, 110}, 0, {120}, {110}},                // clicked again: no reference, still in memory
      {{120}, 0, {}, {120, 110}},                   // floor 0 goes to file only
      {{122}, 0, {122}, {}},                        // floor 2 comes into memory
      {{100}, 0, {100, 111}, {101, 120}},           // no reference: the old working floor becomes it
      {{112, 100}, 0, {100, 121, 112}, {101, 111}}, // with a reference: it stays in memory
      {{110, 101}, 0, {}, {}},                      // the working floor's own row: 15503, nothing moves
  };
  for (const Case& c : cases) {
    // Messages of the case before would otherwise satisfy this one's check.
    boxes.clear();
    plat::DialogScript script;
    for (int id : c.clicks) {
      if (id > 0) script.click(id);
      else script.inspect([id](HWND d) { SendMessage(d, WM_COMMAND, static_cast<WPARAM>(-id), 0); });
    }
    // Added after the clicks and before Cancel, so it sees the boxes as the last click left them.
    script.inspect([&c](HWND d) {
      const plat::DialogState s = plat::readDialog(d);
      for (int id : c.checked) EXPECT_EQ(s.at(id).check, 1) << id << " after " << c.clicks[0];
      for (int id : c.unchecked) EXPECT_EQ(s.at(id).check, 0) << id << " after " << c.clicks[0];
    });
    script.click(IDCANCEL);
    // Made anew in each pass, so entry 0 is this case's dialog.
    plat::ScriptedDialogs dialogs;
    dialogs.expect("ShowFloors", script);
    command(412);
    EXPECT_EQ(dialogs.shown().at(0).problem, "");
    if (c.message) EXPECT_TRUE(shown(c.message)) << c.message;
    else if (c.clicks.size() == 1) EXPECT_TRUE(boxes.shown().empty()) << c.clicks[0];
  }
  EXPECT_EQ(wA[0].workFloor, 1) << "Cancel changes nothing";
}

// A second view is imitated by lending slot 1 the first window's handle and Master, with floor 0
// as its working floor. Clicking 120 would drop that floor from memory, so it is refused and the
// box stays checked.
TEST_F(FloorStates, AFloorShownInAnotherWindowStaysInMemory) {
  threeKinds();
  windArray& other = wA[1];
  ASSERT_EQ(other.hWnd, nullptr);
  other.hWnd = wA[0].hWnd;
  other.master = wA[0].master;
  other.workFloor = 0;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(120).inspect([](HWND d) {
    EXPECT_EQ(plat::readDialog(d).at(120).check, 1);
  }).click(IDCANCEL));
  // Two slots now carry the same window handle, so the one the command is meant for is named
  // outright.
  makeSlotCurrent(&wA[0]);
  command(412);
  // The borrowed handle and Master are taken out again before teardown, as they belong to slot 0.
  other.hWnd = nullptr;
  other.master = nullptr;
  other.workFloor = 0;
  EXPECT_TRUE(shown(15506));
}

// The bad file is found only on OK. The reference is then given up, while the window keeps its
// working plan and the floor still counts as being on file.
TEST_F(FloorStates, AFloorFileThatCannotBeReadIsReportedAndMarkedBad) {
  threeKinds();
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(112).click(IDOK));
  command(412);
  EXPECT_TRUE(shown(15510));
  Master* h = wA[0].master;
  EXPECT_EQ(h->floorPlan[2], nullptr);
  EXPECT_EQ(h->floorState[2], Master::onDisk);
  EXPECT_EQ(wA[0].refFloor, -1) << "the bad floor is no reference";
  EXPECT_EQ(wA[0].mPlan, h->floorPlan[1]);
}

TEST_F(FloorStates, AWorkingFloorThatCannotBeReadLeavesTheWindowOnItsFloor) {
  threeKinds();
  plan* first = planOf(0);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(102).click(IDOK));
  command(412);
  EXPECT_TRUE(shown(15510));
  EXPECT_EQ(wA[0].workFloor, 1);
  // Choosing floor 2 had made the old working floor 1 the reference. When the load fails floor 1
  // is the working floor again, and it must not be its own reference.
  EXPECT_NE(wA[0].refFloor, 1);
  EXPECT_EQ(wA[0].mPlan, first);
  EXPECT_EQ(wA[0].master->floorPlan[1], first);
}

// Choice 103 moves the plan instead of deriving a new one: the same object passes from floor 1 to
// floor 2, floor 1 is left with neither plan nor file, and the three files change their last
// digit.
TEST_F(FloorStates, TakingOverMovesThePlanAndItsThreeFiles) {
  plan* p = planOf(0);
  // The files only need to exist, so their content is just their extension.
  for (const char* ext : {"PL1", "MT1", "CA1"}) std::ofstream(dir + "/HOUSE." + ext) << ext;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(132).click(IDOK));
  dialogs.expect("NewWorking", plat::DialogScript().click(103).click(IDOK));
  command(412);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  Master* h = wA[0].master;
  EXPECT_EQ(h->floorPlan[2], p);
  EXPECT_EQ(h->floorPlan[1], nullptr);
  EXPECT_EQ(h->floorState[1], Master::noFile);
  EXPECT_EQ(p->fileName, dir + "/HOUSE.PL2");
  EXPECT_EQ(p->changeCount, 1);
  for (const char* ext : {"PL", "MT", "CA"}) {
    EXPECT_TRUE(fs::exists(dir + "/HOUSE." + ext + "2")) << ext;
    EXPECT_FALSE(fs::exists(dir + "/HOUSE." + ext + "1")) << ext;
  }
  EXPECT_EQ(wA[0].workFloor, 2);
  EXPECT_EQ(wA[0].mPlan, p);
  p->changeCount = 0;
}

TEST_F(FloorStates, ASecondFloorDerivedFromTheFirstHasItAsReferenceAndItsColours) {
  plan* first = planOf(0);
  // Both values are set before the command, so that finding them in the new plan shows that they
  // were carried over from floor 1.
  first->paletteRGB[0] = 7;
  first->itemColors[22] = 31;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowFloors", plat::DialogScript().click(132).click(IDOK));
  dialogs.expect("NewWorking", plat::DialogScript().click(IDOK));
  command(412);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  Master* h = wA[0].master;
  plan* second = h->floorPlan[2];
  // The lines below read through this pointer, so a missing plan must end the test here.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(wA[0].workFloor, 2);
  EXPECT_EQ(wA[0].refFloor, 1);
  EXPECT_EQ(wA[0].mPlan, second);
  EXPECT_EQ(second->paletteRGB[0], 7);
  EXPECT_EQ(second->itemColors[22], 31);
  EXPECT_EQ(second->fileName, dir + "/HOUSE.PL2");
  EXPECT_EQ(second->changeCount, 1);
  second->changeCount = 0;
}

}  // namespace
