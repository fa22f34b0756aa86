// The file commands around the plan file: names, houses of floors, open, save and save as,
// undo, auto-save and the clean-up of the session's files.
#include <filesystem>

#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "planfiles.h"
#include "platform/filedialog.h"
#include "platform/timer.h"
#include "platform/winconst.h"
#include "shell/autosave.h"
#include "shell/filenames.h"
#include "shell/master.h"
#include "shell/plancmds.h"
#include "shell/planfile.h"
#include "shell/undo.h"
#include "shell/windarray.h"
#include "houseslots.h"

namespace {

// Base for the tests of the file commands. A test builds its house with house(), adds floors with
// loadFloor() where it needs them, and queues the answers to message boxes before the call that
// asks.
struct ShellFileTest : ::testing::Test, planFiles, houseSlots {
  // A named plan of one wall in a house of its own, shown in slot 0.
  plan* house(const std::string& name, Master** out = nullptr) {
    plan* p = new plan(200, 60, 20, 20);
    p->fileName = name;
    // stroke takes no plan and draws into the current one, so cPlan must be set before it.
    cPlan = p;
    stroke(0, 0, 120, 0);
    // Set after the stroke, so the plan starts with a count of exactly 1 whatever the drawing did
    // to it.
    p->changeCount = 1;
    // The house takes its floor number and its floor states from the plan's file name, so the name
    // has to be in place by now. Files that should count as other floors must also exist before
    // this line.
    Master* m = new Master(p);
    houses.push_back(m);
    slots[0].mPlan = p;
    slots[0].master = m;
    slots[0].workFloor = m->floor;
    cM = m;
    if (out) *out = m;
    return p;
  }
  // Another floor of the house, loaded with changes.
  static plan* loadFloor(Master* m, int f, const std::string& name, int changes) {
    // The plan has no walls and goes straight into the house's tables, without openPlan and
    // without a file on disk. State 3 is a loaded floor, 4 a floor with a file that is not loaded,
    // 5 a floor with neither.
    plan* p = new plan(200, 60, 20, 20);
    p->fileName = name;
    p->changeCount = static_cast<int16>(changes);
    m->floorPlan[f] = p;
    m->floorState[f] = 3;
    return p;
  }
  // Three bytes are enough where a test asks whether a file exists; they do not read as a plan.
  void touch(const std::string& f) { put(f, {1, 2, 3}); }
  int wallsOf(plan* p) { return p->wallArray.numNodes(); }
};

}  // namespace

// The dot in "my.plans" must not pass for an extension: "my.plans/HOUSE" still gets ".PL1" added.
// A backup name such as HOUSE.PB1 becomes HOUSE.PL1 without a question, and a replaced extension
// keeps its case, so house.dwg gives house.pl1.
TEST_F(ShellFileTest, NameCheckLooksAtTheFileNameOnly) {
  struct Case {
    std::string in;
    int answer;  // for the question, 0 none
    // 0 is a name accepted or corrected without asking, 1 a correction the user agreed to, 2 a
    // name refused outright and 3 a cancelled question.
    int result;
    std::string out;
  } cases[] = {
      {"HOUSE.PL2", 0, 0, "HOUSE.PL2"},
      {"house.pl0", 0, 0, "house.pl0"},
      {"HOUSE.PB1", 0, 0, "HOUSE.PL1"},
      {"my.plans/HOUSE", IDOK, 1, "my.plans/HOUSE.PL1"},
      {"my.plans/house.dwg", IDOK, 1, "my.plans/house.pl1"},
      {"HOUSE.PL5", IDOK, 1, "HOUSE.PL1"},
      {"HOUSE.DWG", IDCANCEL, 3, "HOUSE.DWG"},
      {"x", 0, 2, "x"},
  };
  for (Case c : cases) {
    // An answer is queued just for the cases that ask, so none is left over to answer a later
    // case's box.
    if (c.answer) boxes.answer(c.answer);
    // nameCheck corrects its argument in place; the copy keeps the input for the failure text.
    std::string name = c.in;
    EXPECT_EQ(nameCheck(name), c.result) << c.in;
    EXPECT_EQ(name, c.out) << c.in;
  }
}

TEST_F(ShellFileTest, AHouseKnowsItsFloorsFromTheFileName) {
  // Made before the house, which looks for its other floors while it is constructed: floor 1 then
  // has a file (state 4) and floor 0 has none (state 5).
  touch(path("HOUSE.PL1"));
  Master* m = nullptr;
  plan* p = house(path("HOUSE.PL2"), &m);
  EXPECT_EQ(m->floor, 2);
  EXPECT_EQ(m->floorPlan[2], p);
  EXPECT_EQ(m->floorState[2], 3);
  EXPECT_EQ(m->floorState[1], 4);
  EXPECT_EQ(m->floorState[0], 5);
  // A long path is kept whole.
  const std::string longName = path(std::string(150, 'a') + ".PL1");
  plan* q = new plan(200, 60, 20, 20);
  q->fileName = longName;
  Master other(q);
  EXPECT_EQ(other.fileName, longName);
  EXPECT_EQ(other.floor, 1);
  plan* r = new plan(200, 60, 20, 20);
  // An extension without a floor digit counts as floor 1.
  r->fileName = "HOUSE.DWG";
  Master dwg(r);
  EXPECT_EQ(dwg.floor, 1);
}

TEST_F(ShellFileTest, TheSaveQuestionNamesTheChangedFloorsAndNoForgetsThem) {
  Master* m = nullptr;
  plan* p1 = house(path("HOUSE.PL1"), &m);
  // Both floors have changes, 1 and 2, so the question has to name both.
  loadFloor(m, 2, path("HOUSE.PL2"), 2);
  boxes.answer(IDNO);
  // The -1 asks for the whole house. The result 7 is IDNO.
  EXPECT_EQ(m->checkSave(-1), 7);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Files for floors 1 and 2 modified.  Save?");
  // The caption is the file name without folder or extension.
  EXPECT_EQ(boxes.shown()[0].caption, "HOUSE");
  EXPECT_EQ(p1->changeCount, 0);
  // Answering No set the change counts to 0, so this call returns the same 7 without a second box.
  EXPECT_EQ(m->checkSave(-1), 7);  // nothing left to ask about
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(ShellFileTest, SavingAFloorBacksUpTheOldFile) {
  Master* m = nullptr;
  plan* p = house(path("HOUSE.PL1"), &m);
  ASSERT_EQ(m->savePlan(1, 1), 0);
  const auto first = bytes(path("HOUSE.PL1"));
  // The second wall makes the new contents differ from the first save, so the backup can be
  // recognised as the older file.
  stroke(0, 50, 120, 50);
  p->changeCount = 1;
  ASSERT_EQ(m->savePlan(-1, 0), 0);
  EXPECT_EQ(bytes(path("HOUSE.PB1")), first);
  EXPECT_EQ(p->changeCount, 0);
}

TEST_F(ShellFileTest, AFloorThatCannotBeSavedIsKeptWhenTheHouseCloses) {
  Master* m = nullptr;
  // The folder does not exist, so the save that the Yes answer starts must fail.
  plan* p = house(path("no-such-folder/HOUSE.PL1"), &m);
  boxes.answer(IDYES);
  // Unloading gives up with 0 when the save fails. The plan, its state and its wall stay, so the
  // user's work is still there to be saved under another name.
  EXPECT_EQ(m->unloadPlan(-1), 0);
  EXPECT_TRUE(shown(15531));
  EXPECT_EQ(m->floorPlan[1], p);
  EXPECT_EQ(m->floorState[1], 3);
  EXPECT_EQ(wallsOf(p), 1);
}

TEST_F(ShellFileTest, OpeningAFloorChangesItsStateOnlyAfterTheRead) {
  Master* m = nullptr;
  plan* p1 = house(path("HOUSE.PL1"), &m);
  // An invented handle makes the slot count as having a window. It is cleared at the end so that
  // nothing later treats it as a real one.
  slots[0].hWnd = reinterpret_cast<HWND>(1);
  // The first word reads as 0x0707 = 1799, where a plan file starts with its header size, 696.
  put(path("HOUSE.PL2"), {7, 7, 7, 7, 7, 7});
  // The house was built before this file existed, so its state is set by hand to "has a file, not
  // loaded".
  m->floorState[2] = 4;
  pictIO io;
  ASSERT_GE(io.open(path("HOUSE.PL2").c_str(), 0, 0), 0);
  plan* p = nullptr;
  Master* h = nullptr;
  genTrans* v = nullptr;
  EXPECT_EQ(openPlan(nullptr, io, p, h, v), 1);
  EXPECT_TRUE(shown(30016));
  // After a failed read the floor keeps state 4 and no plan pointer, so it can be opened again, as
  // happens below.
  EXPECT_EQ(m->floorState[2], 4);
  EXPECT_EQ(m->floorPlan[2], nullptr);
  EXPECT_EQ(p, nullptr);
  // The good floor file opens into the same house.
  ASSERT_EQ(savePlanFile(*p1, path("HOUSE.PL2"), 0, false), 0);
  pictIO io2;
  ASSERT_GE(io2.open(path("HOUSE.PL2").c_str(), 0, 0), 0);
  EXPECT_EQ(openPlan(nullptr, io2, p, h, v), 0);
  // The opened file joins the house already in memory because the names differ only in the floor
  // digit.
  EXPECT_EQ(h, m);
  EXPECT_EQ(m->floorState[2], 3);
  EXPECT_EQ(m->floorPlan[2], p);
  EXPECT_EQ(p->fileName, path("HOUSE.PL2"));
  // openPlan hands the view to the caller, who deletes it.
  delete v;
  slots[0].hWnd = nullptr;
}

TEST_F(ShellFileTest, AnAutoSaveFileOpensUntitledAndChanged) {
  plan* p = house(path("HOUSE.PL1"));
  ASSERT_EQ(savePlanFile(*p, path("HOUSE.PA1"), 0, false), 0);
  pictIO io;
  ASSERT_GE(io.open(path("HOUSE.PA1").c_str(), 0, 0), 0);
  plan* q = nullptr;
  Master* h = nullptr;
  genTrans* v = nullptr;
  ASSERT_EQ(openPlan(nullptr, io, q, h, v), 0);
  houses.push_back(h);
  // An auto-save file does not join the house it came from, even with that house loaded. Its plan
  // has no name, so a Save has to ask for one, and a change count of 1 makes closing ask too.
  EXPECT_NE(h, houses[0]);
  EXPECT_TRUE(q->fileName.empty());
  EXPECT_EQ(q->changeCount, 1);
  EXPECT_EQ(wallsOf(q), 1);
  delete v;
}

TEST_F(ShellFileTest, SaveAsAsksWhenAnotherFloorOfTheNewNameExists) {
  plan* p = house(path("OLD.PL1"));
  // Floor 0 of the new name exists, so saving floor 1 there would join it to a house it may not
  // belong to; that is what the question is about.
  touch(path("NEW.PL0"));
  plat::ScriptedFileDialogs dialogs;
  dialogs.choose(path("NEW.PL1"));
  boxes.answer(IDCANCEL);
  // Cancelling returns -1 before anything is written and leaves the plan's own name alone.
  EXPECT_EQ(plan::saveAsPlan(p, nullptr, nullptr), -1);
  EXPECT_TRUE(shown(30917));
  EXPECT_FALSE(fileExists(path("NEW.PL1")));
  EXPECT_EQ(p->fileName, path("OLD.PL1"));
  dialogs.choose(path("NEW.PL1"));
  boxes.answer(IDOK);
  EXPECT_EQ(plan::saveAsPlan(p, nullptr, nullptr), 0);
  EXPECT_TRUE(fileExists(path("NEW.PL1")));
  // After the agreed save the house takes the new name as well as the plan.
  EXPECT_EQ(houses[0]->fileName, path("NEW.PL1"));
}

TEST_F(ShellFileTest, SaveAsToAnotherFloorMovesThePlanAndAsksForTheDisplacedOne) {
  Master* m = nullptr;
  plan* p = house(path("HOUSE.PL1"), &m);
  // Floor 2 is loaded with 3 changes; the plan of floor 1 is about to take its place.
  plan* upper = loadFloor(m, 2, path("HOUSE.PL2"), 3);
  plat::ScriptedFileDialogs dialogs;
  dialogs.choose(path("HOUSE.PL2"));
  boxes.answer(IDCANCEL);  // the displaced floor's changes: keep them
  EXPECT_EQ(plan::saveAsPlan(p, nullptr, nullptr), -1);
  EXPECT_EQ(m->floorPlan[2], upper);
  dialogs.choose(path("HOUSE.PL2"));
  // No gives up the displaced floor's changes, so the move can go on.
  boxes.answer(IDNO);
  EXPECT_EQ(plan::saveAsPlan(p, nullptr, nullptr), 0);
  EXPECT_EQ(m->floorPlan[2], p);
  EXPECT_EQ(m->floorPlan[1], nullptr);
  // HOUSE.PL1 was never written, so the floor the plan left has no file and goes to 5, not 4.
  EXPECT_EQ(m->floorState[1], 5);
  // The window follows its plan to the new floor.
  EXPECT_EQ(slots[0].workFloor, 2);
}

TEST_F(ShellFileTest, UndoAfterTwoChangesRestoresTheStateBeforeTheSecond) {
  plan* p = house(path("HOUSE.PL1"));
  p->planFlags |= 0x0002;
  // Called before each change, so the undo file holds the plan as it was: one wall here, two walls
  // at the second call, which replaces the first.
  p->undoSaveFile();
  stroke(0, 60, 120, 60);
  p->changeCount = 2;
  p->undoSaveFile();
  stroke(0, 120, 120, 120);
  p->changeCount = 3;
  ASSERT_EQ(wallsOf(p), 3);
  EXPECT_TRUE(fileExists(path("HOUSE.TM1")));
  p->undoRestoreFile();
  // Three walls go back to the two of the latest undo file. Just one step is kept.
  EXPECT_EQ(wallsOf(p), 2);
  // The change count is not turned back, so the plan still counts as changed after an undo.
  EXPECT_EQ(p->changeCount, 3);
  EXPECT_EQ(p->fileName, path("HOUSE.PL1"));
  // Bit 0x0001 says that an undo file is ready; the restore uses it up.
  EXPECT_EQ(p->planFlags & 0x0001, 0);
}

TEST_F(ShellFileTest, AFailedUndoWriteTurnsUndoOff) {
  plan* p = house(path("HOUSE.PL1"));
  p->undoSaveFile();
  // The first write succeeds, so there is an older undo file for the failure below to deal with.
  ASSERT_TRUE(p->planFlags & 0x0001);
  const std::string older = path("HOUSE.TM1");
  ASSERT_TRUE(fileExists(older));
  // Every temporary name is taken, so the new undo file cannot be made.
  for (int i = 0; i < 100; ++i)
    std::filesystem::create_directory(path(".HOUSE.TM1." + std::to_string(::getpid()) + "." + std::to_string(i) + ".tmp"));
  stroke(0, 60, 120, 60);
  // The older file is removed along with the flag. If it stayed, an undo would jump back past the
  // latest change to the state before the first one.
  p->undoSaveFile();
  EXPECT_TRUE(shown(30114));
  EXPECT_EQ(p->planFlags & 0x0001, 0);
  EXPECT_FALSE(fileExists(older));
  // With undo off, this gives a message and leaves both walls in place.
  p->undoRestoreFile();
  EXPECT_TRUE(shown(30117));
  EXPECT_EQ(wallsOf(p), 2);
}

TEST_F(ShellFileTest, TheUndoFileOfAnUnnamedPlanBelongsToThePlan) {
  plan* p = house("");
  // The plan is shown in a second slot as well, to check that making that slot current does not
  // change the name.
  slots[3].mPlan = p;
  const std::string a = undoFileName(p);
  wAp = &slots[3];
  EXPECT_EQ(undoFileName(p), a);
  // An unnamed plan has no folder of its own, so its undo file gets an absolute path.
  EXPECT_EQ(a.front(), '/');
  plan other(200, 60, 20, 20);
  EXPECT_NE(undoFileName(&other), a);
  p->undoSaveFile();
  EXPECT_TRUE(fileExists(a));
  autoSaveCleanup();
  EXPECT_FALSE(fileExists(a));
}

TEST_F(ShellFileTest, AutoSaveWritesAfterAMinuteOfChangesAndOnlyThen) {
  // The test moves time by hand, in milliseconds, so the minute passes without waiting.
  plat::ManualClock clock(1000);
  plan* p = house(path("HOUSE.PL1"));
  autoSaveInit(&slots[0]);
  ASSERT_EQ(slots[0].saveCount, 0);
  const std::string a = path("HOUSE.PA1");
  // A save is due when this count differs from the slot's saveCount and a minute has passed. At 30
  // seconds the first holds but not the second; at 60 both do.
  p->changeCount = 1;
  clock.advance(30000);
  autoSaveTimer(&slots[0]);
  autoSaveRelease();
  EXPECT_FALSE(fileExists(a));
  clock.advance(30000);
  autoSaveTimer(&slots[0]);
  autoSaveRelease();
  ASSERT_TRUE(fileExists(a));
  // An auto-save is no real save: the plan still counts as changed, and saveCount just notes which
  // change was written.
  EXPECT_EQ(p->changeCount, 1);
  EXPECT_EQ(slots[0].saveCount, 1);
  // The file is removed so that another write would show. The counts are now both 1, so the next
  // minute writes nothing.
  std::filesystem::remove(a);
  clock.advance(61000);
  autoSaveTimer(&slots[0]);
  autoSaveRelease();
  EXPECT_FALSE(fileExists(a));  // nothing changed since
  autoSaveStop(&slots[0]);
  KillAllTimers(nullptr);  // a window-less timer has an id of its own
}

TEST_F(ShellFileTest, AFailedAutoSaveIsTriedAgain) {
  plat::ManualClock clock(1000);
  // The folder does not exist, so the auto-save cannot write its file.
  plan* p = house(path("gone/HOUSE.PL1"));
  autoSaveInit(&slots[0]);
  p->changeCount = 4;
  clock.advance(60000);
  autoSaveFile();
  EXPECT_TRUE(shown(30014));
  // saveCount stays at 0 against a change count of 4, so the save is still due at a later tick.
  EXPECT_EQ(slots[0].saveCount, 0);
  autoSaveStop(&slots[0]);
  KillAllTimers(nullptr);  // a window-less timer has an id of its own
}

TEST_F(ShellFileTest, CleanUpTouchesOnlyThisSessionsFiles) {
  plan* p = house(path("HOUSE.PL1"));
  for (const char* f : {"HOUSE.PA0", "HOUSE.PA1", "HOUSE.TM1", "HOUSE.TM4", "OTHER.PA1", "NOTE.PAD"})
    touch(path(f));
  // Noted by the plan's name, but for the whole house: the files of floors 0 and 4 are handled
  // along with those of floor 1.
  noteSessionPlan(p->fileName);
  autoSaveCleanup();
  // Auto-save files are kept as backups, PA0 becoming PB0, while the TM undo files are deleted.
  EXPECT_TRUE(fileExists(path("HOUSE.PB0")));
  EXPECT_TRUE(fileExists(path("HOUSE.PB1")));
  EXPECT_FALSE(fileExists(path("HOUSE.PA1")));
  EXPECT_FALSE(fileExists(path("HOUSE.TM1")));
  EXPECT_FALSE(fileExists(path("HOUSE.TM4")));
  EXPECT_TRUE(fileExists(path("OTHER.PA1")));
  // The extension begins with PA but has no floor digit, so it is not an auto-save name.
  EXPECT_TRUE(fileExists(path("NOTE.PAD")));
}

TEST_F(ShellFileTest, ANewPlanTakesTheTemplateUntitled) {
  plan* tpl = house(path("PROFILE.PL1"));
  // A setting and a wall mark the template, so the new plan can be seen to come from it.
  tpl->snapUnit = 4;
  ASSERT_EQ(savePlanFile(*tpl, path("PROFILE.PL1"), 0, false), 0);
  // newPlan looks for PROFILE.PL1 in the program folder, which is pointed at the test's folder
  // here.
  app.progDir = dir.string() + "/";
  plan* p = nullptr;
  Master* h = nullptr;
  genTrans* v = nullptr;
  newPlan(nullptr, p, h, v);
  ASSERT_NE(p, nullptr);
  houses.push_back(h);
  EXPECT_TRUE(p->fileName.empty());
  EXPECT_TRUE(h->fileName.empty());
  EXPECT_EQ(p->snapUnit, 4);
  EXPECT_EQ(wallsOf(p), 1);
  delete v;
  // Without a template newPlan still succeeds, with an empty plan. The first house is already on
  // the list and the first view deleted, so p, h and v can be used again.
  std::filesystem::remove(path("PROFILE.PL1"));
  newPlan(nullptr, p, h, v);
  houses.push_back(h);
  EXPECT_EQ(wallsOf(p), 0);
  EXPECT_EQ(static_cast<devTrans*>(v)->toDev(location(0.0, 0.0)).x, 150);
  delete v;
}

TEST_F(ShellFileTest, APlanReadWithoutSomeItemsAsksBeforeItsFileIsReplaced) {
  Master* m = nullptr;
  plan* p = house(path("HOUSE.PL1"), &m);
  ASSERT_EQ(m->savePlan(1, 1), 0);
  const auto before = bytes(path("HOUSE.PL1"));
  // Stands for a read that had to skip items. The plan in memory then holds less than its file,
  // and saving over the file would lose the rest.
  p->readPartial = true;
  p->changeCount = 1;
  boxes.answer(IDCANCEL);
  EXPECT_EQ(m->savePlan(1, 1), -1);
  EXPECT_TRUE(shown(30928));
  EXPECT_EQ(bytes(path("HOUSE.PL1")), before);
  boxes.answer(IDOK);
  EXPECT_EQ(m->savePlan(1, 1), 0);
  // After the agreed save file and memory match again, so the next save need not ask.
  EXPECT_FALSE(p->readPartial);
}

TEST_F(ShellFileTest, AutoSaveFilesLeftInTheFolderAreReportedAtStart) {
  const auto cwd = std::filesystem::current_path();
  // autoSaveCheck looks in the current folder. That folder belongs to the whole process, so it is
  // put back at the end.
  std::filesystem::current_path(dir);
  autoSaveCheck();
  EXPECT_FALSE(shown(30015));
  touch(path("HOUSE.PA1"));
  autoSaveCheck();
  EXPECT_TRUE(shown(30015));
  std::filesystem::current_path(cwd);
}

TEST_F(ShellFileTest, SaveFromAnotherWindowStoresTheFirstPlanWindowsSettings) {
  plan* p = house(path("HOUSE.PL1"));
  slots[0].kind = 4;  // a materials window is current
  slots[2].kind = 1;
  // Both slots show the same plan, but slot 0 is no plan window, so the settings must come from
  // slot 2.
  slots[2].mPlan = p;
  slots[2].hWnd = reinterpret_cast<HWND>(2);
  slots[2].displayed = 0x1234;
  slots[2].options = 0x8B21;
  ASSERT_EQ(savePlanFile(*p, path("HOUSE.PL1"), 0, false), 0);
  const auto b = bytes(path("HOUSE.PL1"));
  // The settings stand low byte first in the part of the header that begins at 184: displayed at
  // 242, options at 384.
  EXPECT_EQ(b[184 + 58] | (b[184 + 59] << 8), 0x1234);
  // 0x8B21 without bit 15 (0x8000) is 0x0B21.
  EXPECT_EQ(b[184 + 200] | (b[184 + 201] << 8), 0x0B21);  // without its bit 15
  slots[2].hWnd = nullptr;
}

TEST_F(ShellFileTest, SaveOfAnUnnamedPlanAsksForANameAndGivesTheHouseItsFloors) {
  Master* m = nullptr;
  plan* p = house("", &m);
  touch(path("HOUSE.PL0"));
  plat::ScriptedFileDialogs dialogs;
  dialogs.choose(path("HOUSE.dwg"));
  // The answers are used in the order the questions come: first the extension, then the existing
  // HOUSE.PL0.
  boxes.answer(IDOK);  // make it a plan name
  boxes.answer(IDOK);  // another floor of that house exists
  saveNormPlan(nullptr, 103);
  EXPECT_EQ(p->fileName, path("HOUSE.pl1"));
  EXPECT_TRUE(fileExists(path("HOUSE.pl1")));
  // The house was built without a name and so without floors; the save makes it look for them
  // again. PL0 is found although the new name is in lower case.
  EXPECT_EQ(m->floorState[0], 4);
  EXPECT_EQ(m->floor, 1);
  // The next Save writes the floor again without asking.
  p->changeCount = 1;
  // Counting the boxes beforehand shows that the second save asks nothing.
  const std::size_t asked = boxes.shown().size();
  saveNormPlan(nullptr, 103);
  EXPECT_EQ(boxes.shown().size(), asked);
  EXPECT_EQ(p->changeCount, 0);
  EXPECT_TRUE(fileExists(path("HOUSE.pb1")));
}

TEST_F(ShellFileTest, AFloorThatFailedToLoadIsMarkedAndTheReferenceFloorCanBeSwapped) {
  Master* m = nullptr;
  plan* p1 = house(path("HOUSE.PL1"), &m);
  EXPECT_EQ(m->workSwap(), 0);  // no reference floor
  plan* p2 = loadFloor(m, 2, path("HOUSE.PL2"), 0);
  // The slot has floor 1 as working floor and now floor 2 as reference. A swap exchanges the two
  // and makes the new working floor's plan current.
  slots[0].refFloor = 2;
  EXPECT_EQ(m->workSwap(), 1);
  EXPECT_EQ(slots[0].workFloor, 2);
  EXPECT_EQ(slots[0].refFloor, 1);
  EXPECT_EQ(cPlan, p2);
  // A bad reference floor is taken out of the slot (-1) and goes back to state 4, so it can be
  // loaded again; the working floor stays current.
  m->badPlan(1);  // the reference floor
  EXPECT_EQ(m->floorState[1], 4);
  EXPECT_EQ(slots[0].refFloor, -1);
  EXPECT_EQ(cPlan, p2);
  (void)p1;
}
