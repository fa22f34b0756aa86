// A plan saved while its materials window is the active one keeps the view of its plan window,
// so that it opens again the right way up, as it was drawn, and not mirrored top to bottom.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "matshell.h"
#include "shell/planfile.h"

namespace {

using MatWindowSave = matShell<shellFixture>;

TEST_F(MatWindowSave, APlanSavedFromItsMaterialsWindowReopensWithItsPlanView) {
  box(0);
  activatePlan();
  command(561);
  const int sheet = sheetSlot();
  ASSERT_GE(sheet, 0);
  ASSERT_EQ(wAp, &wA[sheet]) << "the materials window is the current one";
  const auto* shown = dynamic_cast<devTrans*>(wA[0].conv);
  ASSERT_NE(shown, nullptr);

  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vandotes-matwindowsave-" + std::to_string(::getpid()) + ".PL1"))
                               .string();
  ASSERT_EQ(savePlanFile(*pl(), path, 1, false), 0);
  devTrans view(300, 400, 300, 400);
  masterPlan* keep = cPlan;
  plan* q = readPlanFile(path, &view, nullptr, 3);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  cHeapDelete(q);
  cPlan = keep;
  std::filesystem::remove(path);

  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(view.toDevT.matrix[i][j], shown->toDevT.matrix[i][j], 1e-9) << i << j;
  EXPECT_EQ(view.devWidth, shown->devWidth);
  EXPECT_EQ(view.aspect, static_cast<double>(static_cast<float>(shown->aspect)));
  const location a = view.toDev(location(0.0, 0.0)), b = view.toDev(location(0.0, 144.0));
  EXPECT_LT(b.y, a.y) << "the far wall of the room is drawn above the near one, as before the save";
}

}  // namespace
