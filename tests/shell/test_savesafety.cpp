// Saving a plan: a save killed at any moment leaves the plan and its backup whole, auto-save
// keeps Save's backup, the file keeps its mode, read-only files and plan files shown elsewhere
// are not replaced unasked, and stale temporary files of dead saves are cleaned.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "planfiles.h"
#include "platform/filedialog.h"
#include "platform/timer.h"
#include "shell/autosave.h"
#include "shell/filenames.h"
#include "shell/master.h"
#include "shell/plancmds.h"
#include "shell/planfile.h"
#include "shell/windarray.h"
#include "houseslots.h"

namespace {

struct SaveSafetyTest : ::testing::Test, planFiles, houseSlots {
  // A named plan of n walls in a house of its own, shown in slot 0.
  plan* house(const std::string& name, int walls) {
    plan* p = new plan(200, 60, 20, 20);
    p->fileName = name;
    cPlan = p;
    for (int i = 0; i < walls; ++i) stroke(0, i * 30.0, 100, i * 30.0);
    p->changeCount = 1;
    Master* m = new Master(p);
    houses.push_back(m);
    slots[0].mPlan = p;
    slots[0].master = m;
    slots[0].workFloor = m->floor;
    cM = m;
    return p;
  }
  // The walls of the plan in file f, -1 when it holds no whole plan.
  int wallsIn(const std::string& f) {
    masterPlan* keep = cPlan;
    plan* q = readPlanFile(f, nullptr, nullptr, 0);
    cPlan = keep;
    if (!q) return -1;
    const int n = q->wallArray.numNodes();
    cPlan = q;
    delete q;
    cPlan = keep;
    return n;
  }
  int filesIn() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
  }
};

TEST_F(SaveSafetyTest, ASaveKilledAtAnyMomentLeavesAWholePlanAndAWholeBackup) {
  // Two plans of different sizes saved in turn, so that every file on disk says which it is.
  plan* small = house(path("HOUSE.PL1"), 3);
  plan big(400, 60, 20, 20);
  cPlan = &big;
  for (int i = 0; i < 150; ++i) stroke(0, i * 30.0, 100 + i, i * 30.0);
  big.fileName = small->fileName;
  const std::string f = path("HOUSE.PL1"), b = path("HOUSE.PB1");
  cPlan = small;
  ASSERT_EQ(savePlanFile(*small, f, kQuietSave, true), 0);
  ASSERT_EQ(savePlanFile(*small, f, kQuietSave, true), 0);
  std::mt19937 random(16);
  for (int round = 0; round < 60; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        plan& pl = i % 2 ? *small : big;
        cPlan = &pl;
        savePlanFile(pl, f, kQuietSave, true);
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const int plan = wallsIn(f), backup = wallsIn(b);
    EXPECT_TRUE(plan == 3 || plan == 150) << "round " << round << ": the plan holds " << plan;
    EXPECT_TRUE(backup == 3 || backup == 150) << "round " << round << ": the backup holds " << backup;
    // Reading them was the folder's next use: what the killed save left is gone.
    EXPECT_EQ(filesIn(), 2) << "round " << round;
  }
  cPlan = &big;
  big.clear();
  cPlan = small;
}

TEST_F(SaveSafetyTest, AutoSaveReplacesItsOwnFileAndKeepsTheBackupThatSaveMade) {
  plat::ManualClock clock(1000);
  plan* p = house(path("HOUSE.PL1"), 2);
  ASSERT_EQ(saveFloorFile(*p), 0);
  ASSERT_EQ(saveFloorFile(*p), 0);
  const auto backup = bytes(path("HOUSE.PB1"));
  ASSERT_FALSE(backup.empty());
  autoSaveInit(&slots[0]);
  for (int i = 0; i < 3; ++i) {
    stroke(300, i * 40.0, 400, i * 40.0);
    p->changeCount = static_cast<int16>(p->changeCount + 1);
    clock.advance(61000);
    autoSaveTimer(&slots[0]);
    autoSaveRelease();
    ASSERT_TRUE(fileExists(path("HOUSE.PA1")));
    EXPECT_EQ(bytes(path("HOUSE.PB1")), backup) << "auto-save " << i;
  }
  EXPECT_EQ(wallsIn(path("HOUSE.PA1")), 5);
  autoSaveStop(&slots[0]);
  KillAllTimers(nullptr);
}

TEST_F(SaveSafetyTest, OnlyAutoSaveFilesOfPlansAreReportedAtStart) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (const char* name : {"UNIT.PAS", "notes.pa", "HOUSE.PA9"}) put(path(name), {1});
  autoSaveCheck();
  EXPECT_FALSE(shown(30015));
  put(path("house.pa2"), {1});
  autoSaveCheck();
  EXPECT_TRUE(shown(30015));
  std::filesystem::current_path(here);
}

TEST_F(SaveSafetyTest, SaveKeepsTheFilesModeAndRefusesAReadOnlyFile) {
  plan* p = house(path("HOUSE.PL1"), 2);
  ASSERT_EQ(saveFloorFile(*p), 0);
  ::chmod(path("HOUSE.PL1").c_str(), 0640);
  ASSERT_EQ(saveFloorFile(*p), 0);
  struct stat st {};
  ASSERT_EQ(::stat(path("HOUSE.PL1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ::chmod(path("HOUSE.PL1").c_str(), 0400);
  const auto before = bytes(path("HOUSE.PL1"));
  stroke(0, 500, 100, 500);
  boxes.clear();
  EXPECT_NE(saveFloorFile(*p), 0);
  EXPECT_TRUE(shown(15531));
  EXPECT_EQ(bytes(path("HOUSE.PL1")), before);
  ASSERT_EQ(::stat(path("HOUSE.PL1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0400u);
  ::chmod(path("HOUSE.PL1").c_str(), 0600);
}

TEST_F(SaveSafetyTest, StaleTemporaryFilesOfThePlanGoWhenItsFolderIsNextUsed) {
  plan* p = house(path("HOUSE.PL1"), 2);
  // A process number that no process has.
  pid_t dead = 4000000;
  while (::kill(dead, 0) == 0 || errno != ESRCH) ++dead;
  const std::string stale = path(".HOUSE.PL1." + std::to_string(dead) + ".0.tmp");
  const std::string staleBackup = path(".HOUSE.PB1." + std::to_string(dead) + ".b.tmp");
  const std::string running = path(".HOUSE.PL1." + std::to_string(::getppid()) + ".0.tmp");
  const std::string other = path(".OTHER.PL1." + std::to_string(dead) + ".0.tmp");
  for (const std::string& f : {stale, staleBackup, running, other}) put(f, {1, 2});
  ASSERT_EQ(saveFloorFile(*p), 0);
  EXPECT_FALSE(fileExists(stale));
  EXPECT_TRUE(fileExists(running));  // a save that may still be going on
  EXPECT_TRUE(fileExists(other));    // another plan's
  ASSERT_EQ(saveFloorFile(*p), 0);   // now there is a backup; its folder was used
  cleanStaleTemps(path("HOUSE.PB1"));
  EXPECT_FALSE(fileExists(staleBackup));
}

TEST_F(SaveSafetyTest, APlanOpenedFromItsBackupDoesNotReplaceThePlanFileUnasked) {
  plan* p = house(path("HOUSE.PL1"), 2);
  ASSERT_EQ(saveFloorFile(*p), 0);
  ASSERT_EQ(saveFloorFile(*p), 0);
  const auto planBytes = bytes(path("HOUSE.PL1"));
  pictIO io;
  ASSERT_GE(io.open(path("HOUSE.PB1").c_str(), 0, 0), 0);
  plan* q = nullptr;
  Master* h = nullptr;
  genTrans* v = nullptr;
  ASSERT_EQ(openPlan(nullptr, io, q, h, v), 0);
  io.close();
  houses.push_back(h);
  slots[1] = slots[0];
  slots[1].hWnd = reinterpret_cast<HWND>(1);  // the plan file stays shown in another window
  slots[0].mPlan = q;
  slots[0].master = h;
  cM = h;
  cPlan = q;
  stroke(0, 400, 100, 400);
  q->changeCount = 1;
  boxes.clear();
  saveNormPlan(nullptr, 103);
  EXPECT_TRUE(shown(30021));
  EXPECT_EQ(bytes(path("HOUSE.PL1")), planBytes);
  // With the plan file shown nowhere, Save asks; Cancel keeps it.
  slots[1].hWnd = nullptr;
  boxes.clear();
  boxes.answer(IDCANCEL);
  saveNormPlan(nullptr, 103);
  EXPECT_TRUE(shown(30929));
  EXPECT_EQ(bytes(path("HOUSE.PL1")), planBytes);
  boxes.answer(IDOK);
  saveNormPlan(nullptr, 103);
  EXPECT_EQ(wallsIn(path("HOUSE.PL1")), 3);
  cHeapDelete(v);
  slots[1] = windArray();
}

TEST_F(SaveSafetyTest, SaveAsOntoTheFileOfAPlanReadWithoutSomeItemsAsksFirst) {
  plan* p = house(path("HOUSE.PL1"), 2);
  ASSERT_EQ(saveFloorFile(*p), 0);
  const auto before = bytes(path("HOUSE.PL1"));
  stroke(0, 400, 100, 400);
  p->readPartial = true;
  plat::ScriptedFileDialogs dialogs;
  dialogs.choose(path("HOUSE.PL1"));
  boxes.answer(IDYES);  // the dialog's own question: replace the existing file
  boxes.answer(IDCANCEL);
  EXPECT_EQ(plan::saveAsPlan(p, nullptr, nullptr), -1);
  EXPECT_TRUE(shown(30928));
  EXPECT_EQ(bytes(path("HOUSE.PL1")), before);
}

}  // namespace
