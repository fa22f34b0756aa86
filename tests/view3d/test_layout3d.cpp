// A 3D view on a print layout: placing it takes the view's hidden lines once, the layout draws and
// prints them inside the view's box, and the 3D window keeps its own view.
#include <QFile>
#include <cstring>
#include <string>

#include "CADN/picture.h"
#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/messages.h"
#include "output/printlayout.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "shell/windarray.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "pagecapture.h"
#include "testprinter.h"

namespace {

struct Layout3D : shellFixture {
  std::string pdf = ::testing::TempDir() + "vandotes_layout3d_test.pdf";
  std::vector<printedPage> pages;

  void SetUp() override {
    shellFixture::SetUp();
    cG->progDir = VANDOTES_PROGRAM_DIR "/";
    errInit();
    QFile::remove(QString::fromStdString(pdf));
    useTestPrinters(frame, {testPdfPrinter("Test PDF", pdf, 100, 8, 10)});
    capturePages(pages);
  }
  void TearDown() override {
    plat::setPageHook({});
    plat::setTestPrinters(std::nullopt);
    shellFixture::TearDown();
    QFile::remove(QString::fromStdString(pdf));
  }
  void activate(int slot) {
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[slot].hWnd), 0);
    plat::pumpMessages();
    makeSlotCurrent(&wA[slot]);
  }
  void wallFrom(double x1, double y1, double x2, double y2) {
    activate(0);
    const location a(x1, y1), b(x2, y2);
    vector d(a, b, 0);
    FormNewWall(nullptr, a, b, angleX::closeAngle(&d, 0.0001), 3.0, planOf(0)->snapDist, 0, nullptr);
  }
};

TEST_F(Layout3D, anOverviewPlacedOnTheLayoutPrintsAsItsHiddenLinesInsideItsBox) {
  wallFrom(0, 0, 240, 0);
  wallFrom(240, 0, 240, 180);
  wallFrom(240, 180, 0, 180);
  wallFrom(0, 180, 0, 0);
  activate(0);
  command(418);
  ASSERT_EQ(wA[1].kind, 3);
  auto* scene = dynamic_cast<viewScene*>(wA[1].mPlan);
  ASSERT_TRUE(scene);
  planOf(0)->changeCount = 1;  // an untouched first window would give way to the new one
  command(223);
  ASSERT_EQ(printWindNo, 2);
  activate(1);
  devTrans3* own = scene->getDevTrans();
  ASSERT_TRUE(own);
  const transform3 before = own->toDevT;
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(105).type(114, "100").click(IDOK));
    command(109);
    ASSERT_EQ(dialogs.shown().size(), 1u);
  }
  picture* pic = planOf(2)->cadPict;
  ASSERT_TRUE(pic);
  layoutBox* b = nullptr;
  for (int i = 0; i <= pic->figures.lastSlot() && !b; ++i)
    if (auto* f = static_cast<cadObjectC*>(pic->figures.at(i)); f && f->which() == cc::layoutBox)
      b = static_cast<layoutBox*>(f);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->sourceSlot, 1);
  EXPECT_GT(b->snapshotCount(), 4) << "the room's edges are taken as lines";
  ASSERT_TRUE(b->boxView);
  EXPECT_EQ(b->boxView->which(), cc::devTrans3);
  EXPECT_EQ(wA[1].conv, own);
  EXPECT_EQ(std::memcmp(&own->toDevT.matrix, &before.matrix, sizeof before.matrix), 0);
  EXPECT_EQ(layoutChkPlanDel(1), 0) << "a 3D view is kept as lines: its window may close";

  activate(2);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetupM", plat::DialogScript().click(IDOK));
    command(109);
  }
  ASSERT_EQ(pages.size(), 1u);
  // Inside the box's outline: the lines of the overview.
  const QRect lines = pages[0].inside();
  EXPECT_GT(lines.width(), 100);
  EXPECT_LT(lines.width(), pages[0].box.width());
  for (const auto& m : boxes.shown()) ADD_FAILURE() << m.text;
}

}  // namespace
