// Printing a 3D window to a PDF printer: the overview of a room fills one page in colour, the
// window's own view (its transform and drawing stamp) and its unshaded state come back, and the
// Print dialog offers an overview neither a scale nor a wall-line width.
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "output/metaexport.h"
#include "output/printplan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/metafile.h"
#include "platform/gdiimage.h"
#include "platform/printer.h"
#include "shell/windarray.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "testprinter.h"
#include "wmfread.h"

namespace {

struct Print3D : shellFixture {
  plan* p = nullptr;
  std::string pdf = ::testing::TempDir() + "vandotes_print3d_test.pdf";
  struct Page {
    int width = 0, height = 0, inked = 0;
  };
  std::vector<Page> pages;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
    p->fileName = "/plans/HOUSE.PL1";
    cG->progDir = VANDOTES_PROGRAM_DIR "/";
    errInit();
    QFile::remove(QString::fromStdString(pdf));
    useTestPrinters(frame, {testPdfPrinter("Test PDF", pdf, 100, 8, 10)});
    plat::setPageHook([this](int, HDC dc) {
      Page pg;
      if (QImage* img = plat::dcImage(dc)) {
        pg.width = img->width();
        pg.height = img->height();
        for (int y = 0; y < img->height(); ++y)
          for (int x = 0; x < img->width(); ++x) pg.inked += (img->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      }
      pages.push_back(pg);
    });
  }
  void TearDown() override {
    plat::setPageHook({});
    plat::setTestPrinters(std::nullopt);
    shellFixture::TearDown();
    QFile::remove(QString::fromStdString(pdf));
  }
  void planCurrent() {
    activateSlot(0);
  }
  void wallFrom(double x1, double y1, double x2, double y2) {
    planWall(x1, y1, x2, y2);
  }
  // A closed 240 x 180 inch room.
  room* roomBox() {
    wallFrom(0, 0, 240, 0);
    wallFrom(240, 0, 240, 180);
    wallFrom(240, 180, 0, 180);
    wallFrom(0, 180, 0, 0);
    planCurrent();
    p->updateRooms(1);
    location in(120, 90);
    boolean created = bFalse;
    return p->setInSide(in, created, 1);
  }
  // That room's overview in window slot 1.
  viewScene* overview() {
    roomBox();
    planCurrent();
    command(418);
    plat::pumpMessages();
    return dynamic_cast<viewScene*>(wA[1].mPlan);
  }
  static long pdfSize(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.exists() ? static_cast<long>(f.size()) : -1;
  }
};

TEST_F(Print3D, anOverviewPrintsInColourOnOnePageAndTheWindowKeepsItsOwnView) {
  viewScene* scene = overview();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(wA[1].kind, 3);
  devTrans3* own = scene->getDevTrans();
  ASSERT_NE(own, nullptr);
  scene->shaded = 0;
  lastError = 0;
  const transform3 before = own->toDevT;
  const std::uint8_t stampBefore = own->stamp;
  const int counterBefore = own->drawCounter;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(105).type(114, "100").click(103).click(IDOK));
  command(109);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(printSetting, 2);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].width, 800);
  EXPECT_GT(pages[0].inked, 2000) << "the room's walls and floor are on the page";
  EXPECT_EQ(plat::lastJob().pages, 1);
  EXPECT_TRUE(plat::lastJob().ended);
  EXPECT_EQ(plat::lastJob().document, std::string(cG->title) + ": HOUSE.PL1");
  EXPECT_GT(pdfSize(pdf), 1000);

  // The window's view is its own again, untouched by the printer's.
  EXPECT_EQ(wA[1].conv, own);
  EXPECT_EQ(scene->getDevTrans(), own);
  EXPECT_EQ(std::memcmp(&own->toDevT.matrix, &before.matrix, sizeof before.matrix), 0);
  EXPECT_EQ(own->stamp, stampBefore);
  EXPECT_EQ(own->drawCounter, counterBefore);
  EXPECT_EQ(scene->shaded, 0) << "colour was for the print only";
  EXPECT_EQ(force3DColor, 0);
  EXPECT_EQ(cG->printMode, 0);
  EXPECT_EQ(cG->wallPenWidth, 0);
  EXPECT_EQ(printWindow, -1);
  EXPECT_EQ(printConvSave, nullptr);
  EXPECT_EQ(lastError, 0);

  // The colour box follows the window, which is unshaded: left alone it prints black and white.
  pages.clear();
  dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(105).click(IDOK));
  command(109);
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[1].atStart.at(103).check, 0);
  EXPECT_EQ(printSetting, 1);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].inked, 0);
  EXPECT_EQ(wA[1].conv, own);
}

TEST_F(Print3D, theDialogOfAnOverviewOffersNoScaleAndNoWallLines) {
  viewScene* scene = overview();
  ASSERT_NE(scene, nullptr);
  printScale = 48;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", plat::DialogScript().click(IDCANCEL));
  command(109);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const plat::DialogState& s = dialogs.shown()[0].atStart;
  EXPECT_EQ(printScale, 0);
  for (int id : {106, 109, 110, 108, 111}) EXPECT_FALSE(s.at(id).enabled) << id;
  EXPECT_TRUE(s.at(102).enabled);
  EXPECT_TRUE(s.at(103).enabled);
  EXPECT_TRUE(pages.empty());
}

}  // namespace

namespace {

namespace wmf = plat::wmf;

TEST_F(Print3D, aBoxOverAnOverviewIsWrittenAsAMetafileOfItsPolygonsAndTheViewStaysItsOwn) {
  viewScene* scene = overview();
  ASSERT_NE(scene, nullptr);
  devTrans3* own = scene->getDevTrans();
  ASSERT_NE(own, nullptr);
  scene->shaded = 1;
  const transform3 before = own->toDevT;
  const std::uint8_t stampBefore = own->stamp;
  const std::string out = ::testing::TempDir() + "vandotes_print3d.wmf";
  std::remove(out.c_str());
  plat::ScriptedFileDialogs files;
  files.choose(out);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MetaSize", plat::DialogScript().click(IDOK));
  makeSlotCurrent(&wA[1]);
  RECT client{};
  GetClientRect(wA[1].hWnd, &client);
  metaWrite(wA[1].hWnd, scene, client);
  ASSERT_EQ(files.shown().size(), 1u);
  const wmfFile f = wmfParse(wmfBytes(out));
  ASSERT_EQ(f.problem, "");
  ASSERT_TRUE(f.placeable);
  EXPECT_EQ(f.checksum, f.computedChecksum);
  EXPECT_EQ(f.right, 6000);
  EXPECT_EQ(f.unitsPerInch, 1000);
  ASSERT_GE(f.records.size(), 4u);
  EXPECT_EQ(f.records[0].fn, wmf::SETMAPMODE);
  EXPECT_EQ(f.records[0].at(0), MM_ANISOTROPIC);
  EXPECT_EQ(f.records[1].fn, wmf::SETWINDOWEXT);
  EXPECT_EQ(f.records[1].at(1), 6000);
  EXPECT_EQ(f.records.back().fn, wmf::EOF_);
  // The faces of the room come as filled polygons inside the picture, in the plan's colours.
  int polygons = 0, inside = 0, brushes = 0;
  for (const wmfRecord& r : f.records) {
    if (r.fn == wmf::CREATEBRUSHINDIRECT) ++brushes;
    if (r.fn != wmf::POLYGON) continue;
    ++polygons;
    const int x = r.at(1), y = r.at(2);
    if (x >= -1 && x <= f.right + 1 && y >= -1 && y <= f.bottom + 1) ++inside;
  }
  EXPECT_GT(polygons, 4);
  EXPECT_GT(inside, 0);
  EXPECT_GT(brushes, 0);
  EXPECT_EQ(wA[1].conv, own);
  EXPECT_EQ(std::memcmp(&own->toDevT.matrix, &before.matrix, sizeof before.matrix), 0);
  EXPECT_EQ(own->stamp, stampBefore);
  EXPECT_EQ(cG->metaOutput, 0);
  std::remove(out.c_str());
}

}  // namespace

namespace {

TEST_F(Print3D, theBoxCommandInAnOverviewTakesADragAndAsksForTheFile) {
  viewScene* scene = overview();
  ASSERT_NE(scene, nullptr);
  installOutputTools();
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[1].hWnd), 0);
  plat::pumpMessages();
  plat::ScriptedFileDialogs files;
  command(107);
  EXPECT_EQ(cState, 107);
  const HWND w = wA[1].hWnd;
  RECT c{};
  GetClientRect(w, &c);
  press(w, POINT{2, 2});
  move(w, POINT{c.right / 2, c.bottom / 2});
  move(w, POINT{c.right - 2, c.bottom - 2});
  release(w, POINT{c.right - 2, c.bottom - 2});
  plat::pumpMessages();
  EXPECT_EQ(files.shown().size(), 1u) << "cancelled there: nothing is written";
  EXPECT_EQ(wA[1].conv, scene->getDevTrans());
}

}  // namespace

namespace {

// The largest x and y of the polygons' corners in a metafile written for a box of the overview.
struct Reach {
  int x = -32768, y = -32768;
};
Reach metaReach(viewScene* scene, HWND w, RECT box, const std::string& out) {
  std::remove(out.c_str());
  plat::ScriptedFileDialogs files;
  files.choose(out);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MetaSize", plat::DialogScript().click(IDOK));
  metaWrite(w, scene, box);
  Reach r;
  const wmfFile f = wmfParse(wmfBytes(out));
  for (const wmfRecord& rec : f.records) {
    if (rec.fn != wmf::POLYGON) continue;
    for (int i = 0; i < rec.at(0); ++i) {
      r.x = std::max<int>(r.x, rec.at(1 + 2 * i));
      r.y = std::max<int>(r.y, rec.at(2 + 2 * i));
    }
  }
  std::remove(out.c_str());
  return r;
}

// Metafiles of the whole window in slot 1 and of a box over its right half (leaving out the top
// 1/strip of it when strip is not 0), both six inches wide: the far corner of the second lands
// where the first puts it, moved left by the half and up by the strip left out, and doubled.
void boxOverRightPart(viewScene* scene, int strip) {
  makeSlotCurrent(&wA[1]);
  RECT client{};
  GetClientRect(wA[1].hWnd, &client);
  const std::string out = ::testing::TempDir() + "vandotes_print3d_box.wmf";
  const Reach whole = metaReach(scene, wA[1].hWnd, client, out);
  ASSERT_GT(whole.x, 3000) << "the picture reaches into the right half of the window";
  const int half = client.right / 2, top = strip ? client.bottom / strip : 0;
  const Reach part = metaReach(scene, wA[1].hWnd, RECT{half, top, half * 2, client.bottom}, out);
  EXPECT_NEAR(part.x, 2 * whole.x - 6000, 60);
  EXPECT_NEAR(part.y, 2 * whole.y - 2 * top * 6000 / client.right, 60);
}

// A box over the right half of the window holds that half of the picture, twice as large across
// the same six inches: the room's far corner lands where the whole window's picture puts it,
// moved left by the half left out and doubled.
TEST_F(Print3D, aMetafileOfABoxOverPartOfAnOverviewShowsWhatTheBoxHeld) {
  viewScene* scene = overview();
  ASSERT_NE(scene, nullptr);
  boxOverRightPart(scene, 0);
}

// The same for a wall elevation, whose scene is built for its own window, with a box that leaves
// out a strip at the top as well: the far corner moves up by the strip and left by the half.
TEST_F(Print3D, aMetafileOfABoxOverPartOfAnElevationShowsWhatTheBoxHeld) {
  room* r = roomBox();
  ASSERT_NE(r, nullptr);
  planCurrent();
  ASSERT_EQ(p->elevate(r, location(120.0, 40.0)), 1);
  plat::pumpMessages();
  auto* scene = dynamic_cast<viewScene*>(wA[1].mPlan);
  ASSERT_NE(scene, nullptr);
  boxOverRightPart(scene, 4);
}

}  // namespace
