// A plan, its drawing and its materials file saved as one unit: a save killed at any moment leaves
// one generation under the names and the one before under the backup names, a restored backup
// brings its own drawing and materials, a companion of another save is told and left out, and
// file-size limits, links, long names and dead saves' temporary files leave nothing lost.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "CADN/line.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "houseslots.h"
#include "output/materiallist.h"
#include "planfiles.h"
#include "platform/filedialog.h"
#include "platform/winconst.h"
#include "shell/autosave.h"
#include "shell/filenames.h"
#include "shell/master.h"
#include "shell/plancmds.h"
#include "shell/planfile.h"

namespace {

int gSteps = 0, gStopAt = 0;  // a killed save's steps so far, and the one it stops after

// Small readers of the three files, from their layouts: each gives the count that tells which
// save wrote it (walls, figures, material records), 0 for a missing file and -1 for one that is
// not whole.
std::vector<std::uint8_t> fileBytes(const std::string& f) { return planFiles::bytes(f); }
int word(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }
bool there(const std::string& f) { return ::access(f.c_str(), F_OK) == 0; }

int planWalls(const std::string& f) {
  if (!there(f)) return 0;
  const auto b = fileBytes(f);
  // The header's bytes 4-5 hold the low 16 bits of the file's length, set when all else is written.
  if (b.size() < 696 || word(b, 0) != 696 || word(b, 2) != 30 || (word(b, 4) & 0xFFFF) != (b.size() & 0xFFFF))
    return -1;
  return word(b, 6);
}
int drawingFigures(const std::string& f) {
  if (!there(f)) return 0;
  const auto b = fileBytes(f);
  // The display list starts at offset 4's value and is offset 10's value long, to the file's end.
  if (b.size() < 388 || word(b, 0) != 388 || word(b, 2) != 86 ||
      static_cast<std::size_t>(word(b, 4) + word(b, 10)) != b.size())
    return -1;
  return word(b, 6);
}
int materialRecords(const std::string& f) {
  if (!there(f)) return 0;
  const auto b = fileBytes(f);
  // A 280-byte list record, 81-byte material records, an end word.
  if (b.size() < 282 || word(b, 0) != 280 || (b.size() - 282) % 81 != 0 || word(b, b.size() - 2) != 0) return -1;
  return static_cast<int>((b.size() - 282) / 81);
}

struct SaveUnitTest : ::testing::Test, planFiles, houseSlots {
  std::vector<plan*> made;
  ~SaveUnitTest() override {
    for (plan* p : made) {
      cPlan = p;
      delete p;
    }
  }
  // A plan of generation g: g walls, g figures in its drawing and g materials in its list.
  plan* generation(int g, const std::string& name) {
    plan* p = new plan(200, 60, 20, 20);
    made.push_back(p);
    p->fileName = name;
    cPlan = p;
    p->cadPict = cHeapNew(new picture(40), 18);
    p->matList = cHeapNew(new materialList, 21);
    p->matList->owner = p;
    for (int i = 0; i < g; ++i) grow(*p, i);
    return p;
  }
  static void grow(plan& p, int i) {
    masterPlan* keep = cPlan;
    cPlan = &p;
    stroke(0, i * 30.0, 100, i * 30.0);
    line* l = new line();
    static_cast<pvector&>(*l) = pvector(location(0.0, i * 10.0), location(50.0, i * 10.0), 0);
    p.cadPict->addA(l);
    matAdd(p.matList, catFraming, "2x4x" + std::to_string(8 + i), 1, 0, "Stud", "ea", 1 + i);
    cPlan = keep;
  }
  // Generation 3 saved over generation 2: a unit and its backup unit on disk.
  void savedTwice(const std::string& f) {
    plan* p = generation(2, f);
    cPlan = p;
    ASSERT_EQ(savePlanFile(*p, f, 0, true), 0);
    grow(*p, 2);
    ASSERT_EQ(savePlanFile(*p, f, 0, true), 0);
  }
  static int counted(const materialList& l) {
    int n = 0;
    for (int i = 0; const matRecord* r = l.record(catFraming, i); ++i) n += r->count > 0;
    return n;
  }
  std::string temps() const {
    std::string t;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().extension() == ".tmp") t += e.path().filename().string() + " ";
    return t;
  }
  // The generation the unit under these names holds, -1 when its files disagree or one is not whole.
  int unitOf(const std::string& planFile, const std::string& drawing, const std::string& materials) {
    const int w = planWalls(planFile), f = drawingFigures(drawing), m = materialRecords(materials);
    return w == f && f == m ? w : -1;
  }
};

TEST_F(SaveUnitTest, ASaveKilledAtAnyMomentLeavesOneGenerationAndTheOneBeforeAsBackup) {
  // Generations 1 to 5 saved in turn: what each file holds says which save wrote it.
  const std::string f = path("HOUSE.PL1");
  plan* g[5];
  for (int k = 0; k < 5; ++k) g[k] = generation(k + 1, f);
  int current = 0;  // the generation on disk, as an index into g
  for (int k : {0, 1}) {
    cPlan = g[k];
    ASSERT_EQ(savePlanFile(*g[k], f, 0, true), 0);
    current = k;
  }
  std::mt19937 random(43);
  int finished = 0;
  // The first rounds stop the save right after each step that puts a file in place or takes one
  // away, over three saves; the others at random moments.
  constexpr int kStepRounds = 36;
  for (int round = 0; round < kStepRounds + 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (round < kStepRounds) {
        gStopAt = round + 1;
        unitStepDone = [] {
          if (++gSteps == gStopAt) ::raise(SIGKILL);
        };
      }
      for (int k = current + 1;; ++k) {
        cPlan = g[k % 5];
        savePlanFile(*g[k % 5], f, 0, true);
      }
    }
    int status = 0;
    if (round < kStepRounds) {
      for (int waited = 0; waited < 400 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) ::usleep(5000);
      ::kill(child, SIGKILL);
    } else {
      ::usleep(std::uniform_int_distribution<useconds_t>(0, 8000)(random));
      ::kill(child, SIGKILL);
    }
    ::waitpid(child, &status, 0);
    if (temps().find(".u") != std::string::npos || temps().find(".U") != std::string::npos) ++finished;
    // The folder's next use finishes or drops what the killed save left.
    cleanStaleTemps(f);
    const int now = unitOf(f, path("HOUSE.CA1"), path("HOUSE.MT1"));
    const int before = unitOf(path("HOUSE.PB1"), path("HOUSE.CB1"), path("HOUSE.MB1"));
    ASSERT_GE(now, 1) << "round " << round << ": the unit holds " << planWalls(f) << " walls, "
                      << drawingFigures(path("HOUSE.CA1")) << " figures, " << materialRecords(path("HOUSE.MT1"))
                      << " materials";
    EXPECT_EQ(before, (now + 3) % 5 + 1) << "round " << round << ": the backup unit is not the one before "
                                         << now;
    EXPECT_EQ(temps(), "") << "round " << round;
    current = now - 1;
    // And a save now is whole, with nothing left beside it.
    if (round % 20 == 0) {
      const int next = (current + 1) % 5;
      cPlan = g[next];
      ASSERT_EQ(savePlanFile(*g[next], f, 0, true), 0);
      EXPECT_EQ(unitOf(f, path("HOUSE.CA1"), path("HOUSE.MT1")), next + 1);
      EXPECT_EQ(temps(), "");
      current = next;
    }
  }
  RecordProperty("kills after the unit was ready", finished);
}

TEST_F(SaveUnitTest, OpeningABackupAndSavingItAsThePlanBringsBackItsDrawingAndMaterials) {
  const std::string f = path("HOUSE.PL1");
  plan* p = generation(0, f);
  made.pop_back();  // the house owns it
  Master* m = new Master(p);
  houses.push_back(m);
  slots[0].mPlan = p;
  slots[0].master = m;
  cM = m;
  for (int k = 0; k < 5; ++k) {
    grow(*p, k);
    cPlan = p;
    ASSERT_EQ(savePlanFile(*p, f, 0, true), 0);
  }
  ASSERT_EQ(unitOf(f, path("HOUSE.CA1"), path("HOUSE.MT1")), 5);
  ASSERT_EQ(unitOf(path("HOUSE.PB1"), path("HOUSE.CB1"), path("HOUSE.MB1")), 4);
  pictIO io;
  ASSERT_GE(io.open(path("HOUSE.PB1").c_str(), 0, 0), 0);
  plan* q = nullptr;
  Master* h = nullptr;
  genTrans* v = nullptr;
  ASSERT_EQ(openPlan(nullptr, io, q, h, v), 0);
  io.close();
  houses.push_back(h);
  cHeapDelete(v);
  ASSERT_NE(q->cadPict, nullptr);
  EXPECT_EQ(q->cadPict->figures.numNodes(), 4);
  ASSERT_NE(q->matList, nullptr);
  EXPECT_EQ(counted(*q->matList), 4);
  EXPECT_TRUE(boxes.shown().empty());
  slots[1].mPlan = q;
  slots[1].master = h;
  cM = h;
  cPlan = q;
  plat::ScriptedFileDialogs dialogs;
  dialogs.choose(f);
  boxes.answer(IDYES);  // the dialog's own question: replace the existing file
  ASSERT_EQ(plan::saveAsPlan(q, nullptr, nullptr), 0);
  // The restored unit under the names, the one it replaced under the backup names: nothing lost.
  EXPECT_EQ(unitOf(f, path("HOUSE.CA1"), path("HOUSE.MT1")), 4);
  EXPECT_EQ(unitOf(path("HOUSE.PB1"), path("HOUSE.CB1"), path("HOUSE.MB1")), 5);
  devTrans view(300, 400, 300, 400);
  plan* again = readPlanFile(f, &view, nullptr, 0);
  ASSERT_NE(again, nullptr);
  made.push_back(again);
  EXPECT_EQ(again->cadPict->figures.numNodes(), 4);
  EXPECT_FALSE(again->readPartial);
}

TEST_F(SaveUnitTest, AnAutoSaveTurnedIntoABackupTakesItsDrawingAlong) {
  const std::string f = path("HOUSE.PL1");
  savedTwice(f);
  plan* p = made.back();
  grow(*p, 3);
  cPlan = p;
  ASSERT_EQ(savePlanFile(*p, path("HOUSE.PA1"), kQuietSave, false), 0);
  autoSaveDone(f, 5);
  ASSERT_TRUE(there(path("HOUSE.PB1")));
  EXPECT_EQ(drawingFigures(path("HOUSE.CB1")), 4);
  boxes.clear();
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(path("HOUSE.PB1"), &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  made.push_back(q);
  EXPECT_EQ(q->cadPict->figures.numNodes(), 4);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SaveUnitTest, ACompanionOfAnotherSaveIsToldAndLeftOut) {
  const struct {
    const char* file;
    const char* from;  // the same file of the save before
    int message;
  } cases[] = {
      {"HOUSE.CA1", "HOUSE.CB1", 11617},
      {"HOUSE.MT1", "HOUSE.MB1", 29310},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string f = path("HOUSE.PL1");
    savedTwice(f);
    std::filesystem::copy_file(path(c.from), path(c.file), std::filesystem::copy_options::overwrite_existing);
    const auto before = fileBytes(path(c.file));
    boxes.clear();
    devTrans view(300, 400, 300, 400);
    plan* q = readPlanFile(f, &view, nullptr, 0);
    ASSERT_NE(q, nullptr) << c.file;
    made.push_back(q);
    EXPECT_TRUE(shown(c.message)) << c.file;
    EXPECT_TRUE(q->readPartial) << c.file << ": saving over it asks first";
    const bool drawing = c.message == 11617;
    EXPECT_EQ(q->cadPict->figures.numNodes(), drawing ? 0 : 3) << c.file;
    EXPECT_EQ(q->matList == nullptr, !drawing) << c.file;
    EXPECT_EQ(fileBytes(path(c.file)), before) << c.file;
    // A plan file of another writer, which says nothing of its companions, takes them as they are.
    auto b = fileBytes(f);
    std::fill(b.begin() + 152, b.begin() + 186, 0);
    put(f, b);
    boxes.clear();
    plan* old = readPlanFile(f, &view, nullptr, 0);
    ASSERT_NE(old, nullptr);
    made.push_back(old);
    EXPECT_TRUE(boxes.shown().empty()) << c.file;
    EXPECT_EQ(old->cadPict->figures.numNodes(), drawing ? 2 : 3) << c.file;
    EXPECT_NE(old->matList, nullptr) << c.file;
  }
}

TEST_F(SaveUnitTest, ADrawingThePlanWasNotSavedWithIsNeverMovedOverTheBackupOfOneItWas) {
  const std::string f = path("HOUSE.PL1");
  savedTwice(f);
  const auto goodBackup = fileBytes(path("HOUSE.CB1"));
  auto b = fileBytes(path("HOUSE.CA1"));
  b[388 + 2] = 41;  // a figure of a class no version writes
  put(path("HOUSE.CA1"), b);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(f, &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  made.push_back(q);
  ASSERT_TRUE(q->readPartial);
  cPlan = q;
  ASSERT_EQ(savePlanFile(*q, f, 0, true), 0);
  EXPECT_EQ(fileBytes(path("HOUSE.CB1")), goodBackup);
  EXPECT_EQ(drawingFigures(path("HOUSE.CA1")), 0) << "the plan opened without a drawing saves none";
}

TEST_F(SaveUnitTest, AWritePastTheFileSizeLimitFailsWithItsMessageAndKeepsTheOldFiles) {
  const std::string f = path("HOUSE.PL1");
  plan* p = generation(1, f);
  cPlan = p;
  ASSERT_EQ(savePlanFile(*p, f, 0, true), 0);
  const auto planBefore = fileBytes(f), drawingBefore = fileBytes(path("HOUSE.CA1"));
  for (int k = 1; k < 40; ++k) grow(*p, k);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    boxes.clear();
    const int r = savePlanFile(*p, f, 0, true);
    ::_exit(r == -1 && (shown(30009) || shown(30027)) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with its message";
  EXPECT_EQ(temps(), "");
  EXPECT_EQ(fileBytes(f), planBefore);
  EXPECT_EQ(fileBytes(path("HOUSE.CA1")), drawingBefore);
  EXPECT_FALSE(there(path("HOUSE.PB1")));
}

TEST_F(SaveUnitTest, TemporaryFilesOfEveryStepOfADeadSaveGoWhenTheFolderIsNextUsed) {
  pid_t dead = 4000000;
  while (::kill(dead, 0) == 0 || errno != ESRCH) ++dead;
  const std::string d = std::to_string(dead);
  const std::string longName(240, 'L');
  const struct {
    std::string name;
    bool stays;
  } cases[] = {
      {".HOUSE.PL1." + d + ".0.tmp", false},   {".HOUSE.PB1." + d + ".b.tmp", false},
      {".HOUSE.CA1." + d + ".0.tmp", false},   {".HOUSE.CB1." + d + ".b.tmp", false},
      {".HOUSE.MT1." + d + ".0.tmp", false},   {".HOUSE.MB1." + d + ".b.tmp", false},
      {".OTHER.PL1." + d + ".0.tmp", true},    {".HOUSE.PL1." + std::to_string(::getppid()) + ".0.tmp", true},
  };
  for (const auto& c : cases) put(path(c.name), {1, 2});
  const std::string f = path("HOUSE.PL1");
  plan* p = generation(1, f);
  cPlan = p;
  ASSERT_EQ(savePlanFile(*p, f, 0, true), 0);
  for (const auto& c : cases) EXPECT_EQ(there(path(c.name)), c.stays) << c.name;
  // A name too long for its temporary name beside it: the temporary names are cut to fit, and
  // a dead save's are found again.
  const std::string lf = path(longName + ".PL1");
  plan* lp = generation(1, lf);
  cPlan = lp;
  const pid_t child = ::fork();
  if (child == 0) {
    for (;;) savePlanFile(*lp, lf, kQuietSave, true);
  }
  ::usleep(20000);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  cleanStaleTemps(lf);
  EXPECT_EQ(temps().find(longName.substr(0, 200)), std::string::npos) << temps();
}

TEST_F(SaveUnitTest, NamesUpToTheFoldersLimitAreSavedWithTheirCompanions) {
  for (const std::size_t size : {245u, 250u, 255u}) {
    const std::string name = std::string(size - 4, 'n') + ".PL1";
    const std::string f = path(name);
    plan* p = generation(2, f);
    cPlan = p;
    boxes.clear();
    EXPECT_EQ(savePlanFile(*p, f, 0, true), 0) << size;
    EXPECT_EQ(savePlanFile(*p, f, 0, true), 0) << size;
    const std::string base = std::string(size - 4, 'n');
    EXPECT_EQ(unitOf(f, path(base + ".CA1"), path(base + ".MT1")), 2) << size;
    EXPECT_EQ(unitOf(path(base + ".PB1"), path(base + ".CB1"), path(base + ".MB1")), 2) << size;
    EXPECT_EQ(temps(), "") << size;
  }
}

TEST_F(SaveUnitTest, APlanOpenedThroughALinkIsSavedToItsTargetAndTheLinkStays) {
  std::filesystem::create_directories(dir / "real");
  const std::string target = path("real/HOUSE.PL1"), link = path("LINK.PL1");
  plan* p = generation(1, target);
  cPlan = p;
  ASSERT_EQ(savePlanFile(*p, target, 0, true), 0);
  std::filesystem::create_symlink("real/HOUSE.PL1", link);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(link, &view, link.c_str(), 0);
  ASSERT_NE(q, nullptr);
  made.push_back(q);
  EXPECT_EQ(q->cadPict->figures.numNodes(), 1) << "the drawing beside the target";
  ASSERT_NE(q->matList, nullptr);
  grow(*q, 1);
  cPlan = q;
  ASSERT_EQ(savePlanFile(*q, link, 0, true), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(unitOf(target, path("real/HOUSE.CA1"), path("real/HOUSE.MT1")), 2);
  EXPECT_EQ(unitOf(path("real/HOUSE.PB1"), path("real/HOUSE.CB1"), path("real/HOUSE.MB1")), 1);
  for (const char* beside : {"LINK.CA1", "LINK.MT1", "LINK.PB1"}) EXPECT_FALSE(there(path(beside))) << beside;
}

TEST_F(SaveUnitTest, ACompanionThatCannotBeWrittenSaysWhatWasSavedAndWhatWasNot) {
  const std::string f = path("HOUSE.PL1");
  plan* p = generation(1, f);
  cPlan = p;
  ASSERT_EQ(savePlanFile(*p, f, 0, true), 0);
  const auto before = fileBytes(f);
  ::chmod(path("HOUSE.MT1").c_str(), 0444);
  grow(*p, 1);
  boxes.clear();
  EXPECT_EQ(savePlanFile(*p, f, 0, true), -1);
  ASSERT_EQ(boxes.shown().size(), 1u);
  const std::string text = boxes.shown()[0].text;
  EXPECT_NE(text.find("HOUSE.MT1"), std::string::npos) << text;
  EXPECT_NE(text.find("Saved: nothing"), std::string::npos) << text;
  EXPECT_NE(text.find("HOUSE.PL1"), std::string::npos) << text;
  EXPECT_EQ(fileBytes(f), before);
  EXPECT_EQ(unitOf(f, path("HOUSE.CA1"), path("HOUSE.MT1")), 1);
  ::chmod(path("HOUSE.MT1").c_str(), 0644);
  // A companion copied for another floor by Save As, after the plan itself was saved.
  boxes.clear();
  EXPECT_EQ(copyFile(path("gone/NEW.CA2"), path("HOUSE.CA1")), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  const std::string copied = boxes.shown()[0].text;
  EXPECT_NE(copied.find("NEW.CA2"), std::string::npos) << copied;
  EXPECT_NE(copied.find("Saved: the plan"), std::string::npos) << copied;
}

TEST_F(SaveUnitTest, FlagsThatLeaveOutTheCompanionsLeaveTheirFilesAlone) {
  const std::string f = path("HOUSE.PL1");
  plan* p = generation(1, f);
  cPlan = p;
  const struct {
    int flags;
    const char* untouched;
  } cases[] = {{1, "HOUSE.MT1"}, {2, "HOUSE.CA1"}};
  for (const auto& c : cases) {
    ASSERT_EQ(savePlanFile(*p, f, 0, false), 0);
    const auto before = fileBytes(path(c.untouched));
    grow(*p, 1);
    ASSERT_EQ(savePlanFile(*p, f, c.flags, false), 0) << c.flags;
    EXPECT_EQ(fileBytes(path(c.untouched)), before) << c.flags;
  }
}

}  // namespace
