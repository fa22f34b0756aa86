// The dimension lines a selected wall's tool makes for itself live in the plan only while the wall
// is selected: a save made meanwhile (by the user, the auto-save or the undo copy taken at the
// press of a move) leaves them out, so the plan read back has no line the user never drew.
#include <filesystem>

#include "shellfixture.h"

#include "plan/dimenline.h"
#include "shell/planfile.h"

namespace {

using SaveToolDimens = shellFixture;

TEST_F(SaveToolDimens, ASelectedWallsOwnLinesAreNotSaved) {
  planWall(0, 0, 240, 0);
  planWall(240, 0, 240, 120);
  planWall(240, 120, 0, 120);
  planWall(0, 120, 0, 0);
  planWall(100, 0, 100, 120);
  activateSlot(0);
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  // A stored manual line is kept by every save.
  auto* stored = new dimenLine(location(-10.0, 30.0), location(250.0, 30.0), 24, 1, 0);
  ASSERT_GE(stored->numMarks, 2);
  ASSERT_EQ(p->dimenList.numNodes(), 1);

  command(359);
  HWND w = wA[0].hWnd;
  // The partition is measured by the stored line, so select the top wall, which no line measures.
  press(w, dev(0, 50, 0));
  release(w, dev(0, 50, 0));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->which(), cc::editWall);
  ASSERT_EQ(eState->ownsDimens, 1) << "the wall's tool made lines of its own";
  ASSERT_GT(eState->dimens.numNodes(), 0);
  const int inPlan = p->dimenList.numNodes();
  ASSERT_GT(inPlan, 1) << "the tool's lines are in the plan's list while the wall is selected";

  const auto dir = std::filesystem::temp_directory_path() / ("vandotes-savetooldimens-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "DIMS.PL1").string();
  ASSERT_EQ(savePlanFile(*p, file, 0, false), 0);
  EXPECT_EQ(p->dimenList.numNodes(), inPlan) << "the selection keeps its lines";
  masterPlan* keep = cPlan;
  plan* q = readPlanFile(file, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->dimenList.numNodes(), 1) << "only the stored line was saved";
  cPlan = q;
  delete q;
  cPlan = keep;
  std::filesystem::remove_all(dir);
}

}  // namespace
