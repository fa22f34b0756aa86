// Print Setup belongs to the frame: it chooses the printer with no plan window open, and while
// the print layout window is open it is refused in every window.
#include <string>

#include "geometry/printjob.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "pdffixture.h"

namespace {

struct PrintSetupFrame : pdfPrintFixture {
  PrintSetupFrame() : pdfPrintFixture("vandotes_setupframe_test.pdf") {}
  bool said(const char* part) const {
    for (const auto& b : boxes.shown())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
  int windows() const {
    int n = 0;
    for (int i = 0; i < kWindowSlots; ++i) n += wA[i].hWnd != nullptr;
    return n;
  }
};

TEST_F(PrintSetupFrame, withNoWindowOpenPrintSetupStillChoosesThePrinter) {
  command(504);
  ASSERT_EQ(windows(), 0);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSelect", plat::DialogScript().pick(101, 0).click(IDOK));
  command(110);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].result, 1);
  EXPECT_EQ(glDevice, "Test PDF");
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PrintSetupFrame, theOpenPrintLayoutRefusesPrintSetupFromAnyWindow) {
  // A changed plan keeps its window when the layout opens a new one.
  installPlanTools();
  cState = 360;
  stroke(0, 0, 0, 240, 0);
  command(223);
  ASSERT_GT(printWindNo, 0);
  ASSERT_NE(wA[0].hWnd, nullptr);
  for (int active : {0, static_cast<int>(printWindNo)}) {
    SCOPED_TRACE(active);
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[active].hWnd), 0);
    plat::pumpMessages();
    boxes.clear();
    plat::ScriptedDialogs dialogs;
    command(110);
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_EQ(boxes.shown().size(), 1u) << "one refusal, not one from the frame and one from the window";
    EXPECT_TRUE(said("print layout"));
  }
}

}  // namespace
