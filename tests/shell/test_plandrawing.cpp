// A plan's drawing goes with its plan file: saved beside it, backed up with it, read when the plan
// is opened, kept apart from the auto-save's, and a drawing that cannot be written keeps the plan
// file as it was.
#include <sys/stat.h>

#include "CADN/line.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// Sets up a plan with an empty drawing, current together with a view of its own. savedConv is
// initialised before the constructor's body runs, so it holds the view that was there earlier.
struct planDrawing : planFiles {
  plan p{200, 60, 20, 20};
  devTrans view{800, 600, 40, 30};
  genTrans* savedConv = conv;

  planDrawing() {
    conv = &view;
    cPlan = &p;
    p.cadPict = new picture(40);
  }
  // The plan member is destroyed after this body, so the pointer is cleared once the drawing is
  // deleted.
  ~planDrawing() {
    delete p.cadPict;
    p.cadPict = nullptr;
    conv = savedConv;
  }
  line* add(double x0, double y0, double x1, double y1) {
    line* l = new line();
    // Assigning through the base sets the end points and leaves the rest of the new line as its
    // constructor made it.
    static_cast<pvector&>(*l) = pvector(location(x0, y0), location(x1, y1), 0);
    p.cadPict->addA(l);
    return l;
  }
  // The caller deletes the plan that comes back.
  plan* reopen(const std::string& name) {
    devTrans v(800, 600, 40, 30);
    return readPlanFile(name, &v, name.c_str(), 0);
  }
};

}  // namespace

TEST(PlanDrawing, saveAndOpenBringTheFiguresBackByteEqual) {
  planDrawing env;
  env.add(0, 0, 120, 0);
  env.add(0, 0, 0, 96);
  const std::string name = env.path("HOUSE.PL1");
  ASSERT_EQ(savePlanFile(env.p, name, 0, true), 0);
  const auto first = planFiles::bytes(env.path("HOUSE.CA1"));
  // 388 bytes of header and two line records of 63 are followed by 2 + 42 + 2 bytes, 560
  // altogether.
  ASSERT_EQ(first.size(), 388u + 2 * 63 + 2 + 2 * 21 + 2);
  plan* q = env.reopen(name);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->cadPict, nullptr);
  EXPECT_EQ(q->cadPict->figures.numNodes(), 2);
  EXPECT_FALSE(q->readPartial);
  // Saved again, the same drawing file; the first became its backup.
  cPlan = q;
  ASSERT_EQ(savePlanFile(*q, name, 0, true), 0);
  EXPECT_EQ(planFiles::bytes(env.path("HOUSE.CA1")), first);
  // The second save moved the first drawing to CB1. Both files equal the first bytes because
  // reading and writing again changed nothing.
  EXPECT_EQ(planFiles::bytes(env.path("HOUSE.CB1")), first);
  // cPlan leaves q before q is deleted, so it does not point at a freed plan.
  cPlan = &env.p;
  delete q;
}

TEST(PlanDrawing, theAutoSaveKeepsItsDrawingApartFromThePlans) {
  planDrawing env;
  env.add(0, 0, 120, 0);
  ASSERT_EQ(savePlanFile(env.p, env.path("HOUSE.PL1"), 0, true), 0);
  const auto saved = planFiles::bytes(env.path("HOUSE.CA1"));
  // The second line is in memory but not in the saved CA1, so an auto-save that wrote to CA1 would
  // show.
  env.add(0, 10, 120, 10);
  ASSERT_EQ(savePlanFile(env.p, env.path("HOUSE.PA1"), kQuietSave, false), 0);
  EXPECT_EQ(planFiles::bytes(env.path("HOUSE.CA1")), saved);
  plan* q = env.reopen(env.path("HOUSE.PA1"));
  ASSERT_NE(q, nullptr);
  // Opening the PA1 file finds the drawing written with it, with two lines, not the one-line
  // drawing of the plan.
  EXPECT_EQ(q->cadPict->figures.numNodes(), 2);
  delete q;
  cPlan = &env.p;
}

TEST(PlanDrawing, aDrawingThatCannotBeWrittenLeavesThePlanFileAsItWas) {
  planDrawing env;
  env.add(0, 0, 120, 0);
  const std::string name = env.path("HOUSE.PL1");
  ASSERT_EQ(savePlanFile(env.p, name, 0, true), 0);
  const auto planBefore = planFiles::bytes(name);
  const auto drawingBefore = planFiles::bytes(env.path("HOUSE.CA1"));
  ::chmod(env.path("HOUSE.CA1").c_str(), 0444);
  // Both the drawing and the walls change, so a save that got just one of the two files out would
  // be noticed.
  env.add(0, 10, 120, 10);
  env.stroke(0, 0, 240, 0);
  // Clears the boxes, so the message checked below comes from this save.
  env.boxes.clear();
  EXPECT_EQ(savePlanFile(env.p, name, 0, true), -1);
  EXPECT_TRUE(env.shown(30027));
  EXPECT_EQ(planFiles::bytes(name), planBefore);
  EXPECT_EQ(planFiles::bytes(env.path("HOUSE.CA1")), drawingBefore);
  // No backup of the plan appears either: a failed save leaves the pair of files as they were.
  EXPECT_FALSE(std::filesystem::exists(env.path("HOUSE.PB1")));
  ::chmod(env.path("HOUSE.CA1").c_str(), 0644);
}

TEST(PlanDrawing, aDamagedDrawingOpensThePlanPartialSoThatSavingOverAsks) {
  // A damaged header loses the drawing; a figure of an unknown kind keeps those before it.
  struct damage {
    const char* what;
    // Offset of the 16-bit word to overwrite; kept is the number of figures that must still be
    // read.
    std::size_t at;
    int value;
    int message;
    int kept;
  };
  // Each record starts with its size word and then its kind. The second figure begins at 388 + 63
  // = 451, so its kind stands at 453.
  const damage cases[] = {
      {"header type word one off", 2, picture::headerType + 1, 11616, 0},
      {"header size one short", 0, picture::headerSize - 1, 11616, 0},
      {"an unknown figure after the first", 388 + 63 + 2, 41, 11618, 1},
  };
  for (const damage& d : cases) {
    planDrawing env;
    env.add(0, 0, 120, 0);
    env.add(0, 10, 120, 10);
    const std::string name = env.path("HOUSE.PL1");
    ASSERT_EQ(savePlanFile(env.p, name, 0, true), 0);
    auto b = planFiles::bytes(env.path("HOUSE.CA1"));
    // The third case's offset holds only while the first record is 63 bytes long, so that is
    // checked before the patch.
    ASSERT_EQ(b[388], 63) << "the first figure is a line";
    // Low byte first, as the file stores its words.
    b[d.at] = static_cast<std::uint8_t>(d.value & 0xFF);
    b[d.at + 1] = static_cast<std::uint8_t>(d.value >> 8);
    planFiles::put(env.path("HOUSE.CA1"), b);
    env.boxes.clear();
    plan* q = env.reopen(name);
    ASSERT_NE(q, nullptr) << d.what;
    EXPECT_TRUE(env.shown(d.message)) << d.what;
    EXPECT_EQ(q->cadPict->figures.numNodes(), d.kept) << d.what;
    EXPECT_TRUE(q->readPartial) << d.what << ": saving over the plan asks first";
    delete q;
    cPlan = &env.p;
  }
}
