// A 3D view on a print layout: placing it takes the view's hidden lines once, the layout draws and
// prints them inside the view's box, and the 3D window keeps its own view.
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "CADN/picture.h"
#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/messages.h"
#include "output/metaexport.h"
#include "output/printlayout.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "shell/planfile.h"
#include "shell/windarray.h"
#include "view3d/viewscene.h"
#include "../shell/pdffixture.h"

namespace {

// The tests draw a closed room, open its 3D overview, make the print layout and place views on it,
// then follow the resulting box through the layout's picture, the printed page, the saved drawing
// file and the reopened layout. Commands act on the window that is current, so a slot is activated
// before the command meant for it. The slots fill in order: plan 0, overview 1, layout 2, and
// printWindNo holds the layout's slot or -1 when there is none.
struct Layout3D : pdfPrintFixture {
  Layout3D() : pdfPrintFixture("vandotes_layout3d_test.pdf") {}
  void activate(int slot) {
    activateSlot(slot);
  }
  void wallFrom(double x1, double y1, double x2, double y2) {
    planWall(x1, y1, x2, y2);
  }
  // A closed 240 x 180 inch room, and its overview in window slot 1.
  void overview() {
    // Each wall starts where the one before it ended, and the last returns to 0,0, which closes
    // the room.
    wallFrom(0, 0, 240, 0);
    wallFrom(240, 0, 240, 180);
    wallFrom(240, 180, 0, 180);
    wallFrom(0, 180, 0, 0);
    activate(0);
    command(418);
  }
};

TEST_F(Layout3D, anOverviewPlacedOnTheLayoutPrintsAsItsHiddenLinesInsideItsBox) {
  overview();
  ASSERT_EQ(wA[1].kind, 3);
  // The cast gives null when slot 1 holds anything but a viewScene, so the assertion below stops
  // the test before scene is used.
  auto* scene = dynamic_cast<viewScene*>(wA[1].mPlan);
  ASSERT_TRUE(scene);
  planOf(0)->changeCount = 1;  // an untouched first window would give way to the new one
  command(223);
  ASSERT_EQ(printWindNo, 2);
  activate(1);
  // Both the pointer and a copy of its matrix are kept, because placing the view could replace the
  // window's transform or alter it in place; the two checks after placing tell these apart.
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
  // Slots up to and including lastSlot() may be empty, hence the null test, and which() is asked
  // before the cast to layoutBox. The search ends at the first box.
  for (int i = 0; i <= pic->figures.lastSlot() && !b; ++i)
    if (auto* f = static_cast<cadObjectC*>(pic->figures.at(i)); f && f->which() == cc::layoutBox)
      b = static_cast<layoutBox*>(f);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->sourceSlot, 1);
  EXPECT_GT(b->snapshotCount(), 4) << "the room's edges are taken as lines";
  ASSERT_TRUE(b->boxView);
  EXPECT_EQ(b->boxView->which(), cc::devTrans3);
  EXPECT_EQ(wA[1].conv, own);
  // The bytes are compared, so even a change of rounding size in the window's own matrix fails.
  EXPECT_EQ(std::memcmp(&own->toDevT.matrix, &before.matrix, sizeof before.matrix), 0);
  EXPECT_EQ(layoutChkPlanDel(1), 0) << "a 3D view is kept as lines: its window may close";

  activate(2);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetupM", plat::DialogScript().click(IDOK));
    // With the layout current, the same command 109 asks PrintSetupM and prints; with the overview
    // current it asked PrintSetup and placed a box.
    command(109);
  }
  ASSERT_EQ(pages.size(), 1u);
  // Inside the box's outline: the lines of the overview.
  const QRect lines = pages[0].inside();
  // The lower bound catches a box printed with no lines or a mere speck, the upper one lines as
  // wide as the box itself.
  EXPECT_GT(lines.width(), 100);
  EXPECT_LT(lines.width(), pages[0].box.width());
  for (const auto& m : boxes.shown()) ADD_FAILURE() << m.text;
}


// The records of a drawing file after its header: {length, class code} of each up to the end mark.
std::vector<std::pair<int, int>> records(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::pair<int, int>> out;
  // The first two bytes, low byte first, give the offset of the first record: 16 and 0 mean 16. A
  // file too short to hold them starts at its end, so the loop never runs and the list is empty.
  std::size_t at = b.size() >= 2 ? static_cast<std::size_t>(b[0] | (b[1] << 8)) : b.size();
  while (at + 4 <= b.size()) {
    const int len = b[at] | (b[at + 1] << 8);
    if (len == 0) break;
    out.push_back({len, b[at + 2] | (b[at + 3] << 8)});
    // A length counts the record's own four leading bytes, so adding it reaches the next record:
    // one of 144 at offset 16 is followed by one at 160. A zero length would never advance, which
    // is why it ends the walk above.
    at += static_cast<std::size_t>(len);
  }
  return out;
}

TEST_F(Layout3D, aSavedLayoutKeepsTheSnapshotBoxWithItsViewAndLinesAndDropsTheLivePlanView) {
  installOutputTools();
  overview();
  planOf(0)->changeCount = 1;
  command(223);
  ASSERT_EQ(printWindNo, 2);
  for (int slot : {1, 0}) {
    activate(slot);
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(105).type(114, "100").click(IDOK));
    command(109);
  }
  picture* pic = planOf(2)->cadPict;
  ASSERT_TRUE(pic);
  std::vector<layoutBox*> placed;
  for (int i = 0; i <= pic->figures.lastSlot(); ++i)
    if (auto* f = static_cast<cadObjectC*>(pic->figures.at(i)); f && f->which() == cc::layoutBox)
      placed.push_back(static_cast<layoutBox*>(f));
  ASSERT_EQ(placed.size(), 2u);
  // Both boxes are in the picture, but only the one from the overview carries lines. If neither
  // did, this would pick the second and the next assertion would stop the test.
  layoutBox* camera = placed[0]->snapshot.empty() ? placed[1] : placed[0];
  ASSERT_FALSE(camera->snapshot.empty());
  // Lines enough for two line records, the second not full.
  while (camera->snapshot.size() < 150) camera->snapshot.push_back(camera->snapshot[camera->snapshot.size() % 7]);
  // The loop above only adds lines; this cuts a snapshot that already had more, so the count is
  // exactly 150 in either case.
  camera->snapshot.resize(150);

  QTemporaryDir dir;
  const std::string owner = dir.path().toStdString() + "/PAGE.LA1";
  ASSERT_EQ(picture::cadWrite(pic, owner.c_str(), 0x100, false), 0);
  // With VANDOTES_WRITE_CORPUS set, the drawing goes into the fuzz corpus of layouts as well.
  if (const char* corpus = std::getenv("VANDOTES_WRITE_CORPUS"))
    std::filesystem::copy_file(picture::cadFileName(owner), std::string(corpus) + "/layout-page",
                               std::filesystem::copy_options::overwrite_existing);
  const auto recs = records(picture::cadFileName(owner));
  int boxes = 0;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    if (recs[i].second != cc::layoutBox) continue;
    ++boxes;
    EXPECT_EQ(recs[i].first, 144);
    // The three records after the box are indexed next: a box at 5 reads up to 8, so at least 9
    // records are needed.
    ASSERT_GE(recs.size(), i + 4);
    EXPECT_EQ(recs[i + 1], std::make_pair(444, 85)) << "the 3D view's transform";
    EXPECT_EQ(recs[i + 2], std::make_pair(804, 83));
    EXPECT_EQ(recs[i + 3], std::make_pair(804, 83)) << "the last record is written whole";
  }
  EXPECT_EQ(boxes, 1) << "only the box with a snapshot is kept";

  bool damaged = false;
  picture* back = picture::cadRead(owner.c_str(), 0, &damaged);
  ASSERT_TRUE(back);
  EXPECT_FALSE(damaged);
  layoutBox* read = nullptr;
  for (int i = 0; i <= back->figures.lastSlot(); ++i)
    if (auto* f = static_cast<cadObjectC*>(back->figures.at(i)); f && f->which() == cc::layoutBox)
      read = static_cast<layoutBox*>(f);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->snapshotCount(), 150);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(read->snapshot[i].x1, camera->snapshot[i].x1) << i;
    EXPECT_EQ(read->snapshot[i].y2, camera->snapshot[i].y2) << i;
  }
  ASSERT_TRUE(read->boxView);
  EXPECT_EQ(read->boxView->which(), cc::devTrans3);
  EXPECT_DOUBLE_EQ(read->placedScale, camera->placedScale);
  EXPECT_DOUBLE_EQ(read->scaleRatio, camera->scaleRatio);
  EXPECT_NEAR(read->height, camera->height, 1e-9);
  EXPECT_NEAR(read->length, camera->length, 1e-9);
  cHeapDelete(back);

  // A line record cut short is damage: the drawing is refused, never half read.
  {
    const std::string cad = picture::cadFileName(owner);
    std::ifstream f(cad, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    f.close();
    // The bytes are held as char, which may be signed: the low byte of a length of 144 would then
    // read as -112 and send the walk backwards. Each is made unsigned before being joined.
    std::size_t at = static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8);
    // The walk stops only at a record of code 83, so it depends on the file written above holding
    // one.
    for (;;) {
      const int len = static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
      const int code = static_cast<unsigned char>(b[at + 2]) | (static_cast<unsigned char>(b[at + 3]) << 8);
      if (code == 83) {
        // Only the low byte of the code changes, from 83 to 84. The length stays, so the records
        // after it are still found at their places and the wrong class is the sole damage.
        b[at + 2] = 84;  // a line record of another class
        break;
      }
      at += static_cast<std::size_t>(len);
    }
    std::ofstream o(cad, std::ios::binary | std::ios::trunc);
    o.write(b.data(), static_cast<std::streamsize>(b.size()));
  }
  damaged = false;
  picture* bad = picture::cadRead(owner.c_str(), 0, &damaged);
  EXPECT_TRUE(damaged);
  // The reader may return no picture or one without the box; both count as refusing it, and a
  // returned picture has to be freed here.
  if (bad) {
    for (int i = 0; i <= bad->figures.lastSlot(); ++i)
      if (auto* f = static_cast<cadObjectC*>(bad->figures.at(i))) {
        EXPECT_NE(f->which(), cc::layoutBox);
      }
    cHeapDelete(bad);
  }
}


TEST_F(Layout3D, aLayoutFileOpensAsTheLayoutOnlyForAPrinterOfItsPage) {
  installOutputTools();
  overview();
  planOf(0)->changeCount = 1;
  command(223);
  const int lay = printWindNo;
  ASSERT_GE(lay, 0);
  activate(1);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(105).type(114, "100").click(IDOK));
    command(109);
  }
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/PAGE.LA1";
  {
    keepCurrentWindow keep;
    makeSlotCurrent(&wA[lay]);
    ASSERT_EQ(savePlanFile(*planOf(lay), path, 0, false), 0);
  }
  // A plan file under a layout's name: its drawing has no page.
  const std::string plain = dir.path().toStdString() + "/PLAIN.LA1";
  {
    keepCurrentWindow keep;
    makeSlotCurrent(&wA[0]);
    ASSERT_EQ(savePlanFile(*planOf(0), plain, 2, false), 0);
  }
  // The window is marked unchanged before it is closed. The layout must be gone before the cases
  // run, so that a later printWindNo of 0 or more can come only from opening a file.
  planOf(lay)->changeCount = 0;
  SendMessage(wA[lay].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(printWindNo, -1);

  struct Case {
    const char* name;
    double width, height;  // the printer's page
    int layout;            // 1 when the file becomes the layout
    const char* said;
  } cases[] = {{"PAGE.LA1", 8, 10, 1, nullptr},
               {"PAGE.LA1", 8.5, 11, 0, "not the page of the selected printer"},
               {"PLAIN.LA1", 8, 10, 0, "not a print layout"}};
  for (const Case& c : cases) {
    // The printer is set before the file is opened, since its page decides the outcome: PAGE.LA1
    // becomes the layout at 8 x 10 but not at 8.5 x 11, and PLAIN.LA1 is turned down even at 8 x
    // 10.
    useTestPrinters(frame, {testPdfPrinter("Test PDF", pdf, 100, c.width, c.height)});
    boxes.clear();
    plat::ScriptedFileDialogs files;
    files.choose(dir.path().toStdString() + "/" + c.name);
    activate(0);
    command(102);
    // The window is looked up by file name because its slot is not known beforehand. One is
    // required in all three cases: a file refused as the layout still opens in a window.
    int opened = -1;
    for (int i = 0; i < kWindowSlots; ++i)
      if (wA[i].hWnd && planOf(i) && planOf(i)->fileName.find(c.name) != std::string::npos) opened = i;
    ASSERT_GE(opened, 0) << c.name;
    EXPECT_EQ(printWindNo >= 0, c.layout == 1) << c.name << " " << c.width;
    if (c.said) {
      bool told = false;
      for (const auto& m : boxes.shown()) told |= m.text.find(c.said) != std::string::npos;
      EXPECT_TRUE(told) << c.said;
    } else {
      EXPECT_EQ(printWindNo, opened);
      EXPECT_NE(title(wA[opened].hWnd).find("Layout"), std::string::npos);
      picture* pic = planOf(opened)->cadPict;
      ASSERT_TRUE(pic);
      int kept = 0;
      for (int i = 0; i <= pic->figures.lastSlot(); ++i)
        if (auto* f = static_cast<cadObjectC*>(pic->figures.at(i)); f && f->which() == cc::layoutBox) ++kept;
      EXPECT_EQ(kept, 1) << "the overview's box came back";
      // Painting is forced now, while the window is still open, so the reopened box is drawn
      // within the test.
      UpdateWindow(wA[opened].hWnd);
    }
    planOf(opened)->changeCount = 0;
    SendMessage(wA[opened].hWnd, WM_CLOSE, 0, 0);
    plat::pumpMessages();
    EXPECT_EQ(printWindNo, -1);
  }
}

}  // namespace
