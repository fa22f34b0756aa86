// Plan drawing: the fixed order of item groups, culling against the painted area, and dimension lines that erase themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CADN/editgen.h"
#include "cabinets/cabinet.h"
#include "dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/opening.h"
#include "items/service.h"
#include "platform/gdirecord.h"
#include "platform/window.h"

namespace {

std::vector<std::string> log;
int* stageSeen = nullptr;

void note(const std::string& what) { log.push_back(what + " " + std::to_string(stageSeen ? *stageSeen : -1)); }

struct freeItem : location {
  std::string name;
  freeItem(const char* n, double x, double y) : location(x, y), name(n) {}
  void draw(HDC) override { note(name); }
};

struct testOutlet : service {
  std::string name;
  testOutlet(const char* n, double x, double y) : name(n) {
    type = 1;
    along = static_cast<float>(x);
    offset = static_cast<float>(y);
  }
  void draw(HDC) override { note(name); }
};

struct testCab : cabinet {
  std::string name;
  testCab(const char* n, double x, double y) : name(n) {
    location::x = x, location::y = y;
    vector::x = 1, vector::y = 0, length = 24, angle = 1;
    width = 24;
  }
  void draw(HDC) override { note(name); }
};

struct testLine : dimenLine {
  std::string name;
  testLine(const char* n, double x0, double y0, double x1, double y1) : dimenLine(location(x0, y0), location(x1, y1), 1), name(n) {
    kind = 1;
    dimenMark* m = new dimenMark[2];
    m[1].pos = static_cast<float>(length);
    marks = m;
    numMarks = 2;
  }
  void draw(HDC) override { note(name); }
};

struct handleTool : editGen {
  editGen* initEdit(HWND, int, LPARAM) override { return nullptr; }
  void execEdit(HWND, LPARAM) override {}
  void finishEdit(HWND) override {}
  void dblClick(HWND) override {}
  lobject* getObject() override { return nullptr; }
  void tmpDraw(HWND, int) override { note("tmpDraw"); }
  void memCheck() override {}
  int16 which() const override { return 55; }
};

// A plan window of 400 x 300 pixels showing plan x 0..400 and y -300..0.
struct drawFixture : dimenFixture {
  devTrans view{400, 300, 400, 300};
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  genTrans* savedConv = conv;
  int stage = 0;
  drawFixture() {
    conv = &view;
    slots[0].conv = &view;
    slots[0].displayed = 0x1 | 0x2 | 0x8 | 0x20 | 0x200;
    std::copy(std::begin(p.kindColors), std::end(p.kindColors), slots[0].colorIndex);
    stageSeen = &stage;
    log.clear();
  }
  ~drawFixture() {
    DeleteDC(dc);
    conv = savedConv;
    stageSeen = nullptr;
    p.servList.deleteList();
    p.textList.deleteList();
    p.stairList.deleteList();
  }
};

TEST(drawPlan, drawsTheGroupsInTheirFixedOrderAndCullsOutsideThePaintedArea) {
  drawFixture f;
  f.p.servList.pAddEnd(new testOutlet("outlet", 100, -100));
  f.p.servList.pAddEnd(new testOutlet("far outlet", 900, -100));
  f.p.cabList.pAdd(new testCab("cabinet", 120, -120));
  f.p.cabList.pAdd(new testCab("far cabinet", 2000, -120));
  f.p.textList.pAddEnd(new freeItem("text", 50, -50));
  f.p.stairList.pAddEnd(new freeItem("stairs", 60, -60));
  f.p.dimenList.pAddEnd(new testLine("dimension", 10, -200, 300, -200));
  f.p.dimenList.pAddEnd(new testLine("far dimension", 10, -900, 300, -900));
  testLine* reaching = new testLine("long extension", 10, -400, 300, -400);
  reaching->marks[0].extension = -150;  // drawn: its extension line reaches up into the area
  f.p.dimenList.pAddEnd(reaching);
  handleTool t;
  t.slot = 0;
  t.makeHandles(1)[0] = {20, 20, 0, 0, 1, 0};
  eState = &t;
  RECT rc{0, 0, 400, 300};
  f.p.drawPlan(f.dc, rc, f.stage, 0);
  eState = nullptr;
  const std::vector<std::string> want = {"outlet 4", "cabinet 2", "text 6", "stairs 1", "dimension 3",
                                         "long extension 3", "tmpDraw 3"};
  EXPECT_EQ(log, want);
  const std::vector<plat::GdiCall> boxes = f.rec.named("Rectangle");
  ASSERT_EQ(boxes.size(), 1u);  // the tool's handle
  EXPECT_EQ(boxes[0].rop, R2_NOTXORPEN);
}

TEST(drawPlan, printingDrawsEveryElectricalItemAndHiddenGroupsAreLeftOut) {
  drawFixture f;
  f.slots[0].displayed = 0x200;  // electrical items only
  f.p.servList.pAddEnd(new testOutlet("far outlet", 900, -100));
  f.p.textList.pAddEnd(new freeItem("text", 50, -50));
  f.p.cabList.pAdd(new testCab("cabinet", 120, -120));
  f.p.dimenList.pAddEnd(new testLine("dimension", 10, -200, 300, -200));
  RECT rc{0, 0, 400, 300};
  f.p.drawPlan(f.dc, rc, f.stage, 1);
  const std::vector<std::string> want = {"far outlet 4"};
  EXPECT_EQ(log, want);
  log.clear();
  f.p.changeCount = -1;  // a plan being torn down draws nothing
  f.p.drawPlan(f.dc, rc, f.stage, 1);
  EXPECT_TRUE(log.empty());
}

TEST(isIn, horizontalVerticalAndSlantedLinesAgainstTheBox) {
  drawFixture f;
  setHiLow(RECT{0, 0, 400, 300}, 0);
  EXPECT_NEAR(lowY, -300.0, 0.5);  // a device unit maps back from its centre
  EXPECT_NEAR(hiX, 400.0, 0.5);
  const int east = dimenFixture::code(1, 0), north = dimenFixture::code(0, 1);
  const pvector across(location(-100, -50), location(900, -50), east);
  const pvector above(location(-100, 50), location(900, 50), east);
  const pvector vertical(location(500, -400), location(500, 100), north);
  const pvector slanted(location(-50, -350), location(450, 50), 0);
  EXPECT_TRUE(isIn(&across));
  EXPECT_FALSE(isIn(&above));
  EXPECT_FALSE(isIn(&vertical));
  EXPECT_TRUE(isIn(&slanted));
}

namespace {

// A top-level window of 400 x 300 that draws nothing of its own, for lines drawn into a window.
HWND plainWindow() {
  LRESULT (*proc)(HWND, UINT, WPARAM, LPARAM) = [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); };
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = "DimenDrawTest";
  RegisterClass(&wc);
  return CreateWindow("DimenDrawTest", "d", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(dimenDraw, aLineDrawnTwiceLeavesTheWindowAsItWas) {
  drawFixture f;
  f.vwall(50, -300, 0);
  f.vwall(250, -300, 0);
  dimenLine* l = f.manual(40, -150, 260, -150);
  ASSERT_NE(l, nullptr);
  HWND w = plainWindow();
  ShowWindow(w, SW_SHOW);
  plat::pumpMessages();
  auto snapshot = [&] {
    std::vector<COLORREF> v;
    HDC dc = GetDC(w);
    for (int y = 120; y < 180; ++y)
      for (int x = 30; x < 270; ++x) v.push_back(GetPixel(dc, x, y));
    ReleaseDC(w, dc);
    return v;
  };
  const std::vector<COLORREF> before = snapshot();
  l->wdraw(w, bTrue);
  const std::vector<COLORREF> drawn = snapshot();
  EXPECT_NE(drawn, before);
  l->wdraw(w, bFalse);
  EXPECT_EQ(snapshot(), before);

  // On the recording context: one extension tick per mark, the section line with a gap for its number.
  l->draw(f.dc);
  int lines = 0;
  for (const plat::GdiCall& c : f.rec.calls) lines += c.op == "LineTo";
  EXPECT_EQ(lines, 6);  // two extension lines, two slash ticks, the section in two pieces
  EXPECT_EQ(f.rec.named("BitBlt").size(), 4u);  // a horizontal number comes from the glyph strip
  DestroyWindow(w);
}

// Beside an edited item its tool draws the lines it measures that the window does not draw with
// the plan: a manual line where manual lines are hidden, an exterior one where exterior ones are,
// a temporary one always; each whole, its moving mark kept for the drag.
TEST(dimenDraw, anEditToolsImageHoldsTheLinesTheWindowDoesNotShow) {
  struct wholeLine : testLine {
    using testLine::testLine;
    void draw(HDC) override { note(name + (selMark == -1 ? " whole" : " part")); }
  };
  HWND w = plainWindow();
  struct {
    unsigned displayed;
    std::vector<std::string> drawn;
  } cases[] = {{0x0, {"exterior whole 0", "manual whole 0", "temporary whole 0"}},
               {0x1, {"exterior whole 0", "temporary whole 0"}},
               {0x2, {"manual whole 0", "temporary whole 0"}},
               {0x3, {"temporary whole 0"}}};
  for (const auto& c : cases) {
    drawFixture f;
    f.slots[0].displayed = c.displayed;
    wholeLine exterior("exterior", 40, -100, 260, -100), manual("manual", 40, -150, 260, -150),
        temporary("temporary", 40, -200, 260, -200);
    exterior.kind = 0, temporary.kind = 2;
    plist lines;
    for (wholeLine* l : {&temporary, &manual, &exterior}) {
      l->selMark = 1;
      lines.pAddStart(l);
    }
    dimenLine::drawUnshown(w, lines);
    EXPECT_EQ(log, c.drawn) << "display flags " << c.displayed;
    for (wholeLine* l : {&temporary, &manual, &exterior}) EXPECT_EQ(l->selMark, 1) << l->name;
    lines.clearList();
  }
  DestroyWindow(w);
}

TEST(dimenDraw, whileAMarkIsMovedOnlyItsNeighbourhoodIsDrawnAndShortSectionsStayWhole) {
  drawFixture f;
  for (double x : {50.0, 150.0, 160.0, 300.0}) f.vwall(x, -300, 0);
  dimenLine* l = f.manual(40, -150, 310, -150);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 4);
  auto linesDrawn = [&] {
    f.rec.clear();
    l->draw(f.dc);
    int n = 0;
    for (const plat::GdiCall& c : f.rec.calls) n += c.op == "LineTo";
    return n;
  };
  // Four extension lines, six slash ticks, two long sections in two pieces and the 10-inch one whole.
  EXPECT_EQ(linesDrawn(), 4 + 6 + 2 * 2 + 1);
  l->selMark = 3;
  // Mark 3 alone with its extension line and tick, and the section back to mark 2.
  EXPECT_EQ(linesDrawn(), 1 + 1 + 2);
}

struct testWall : wall {
  testWall(double x0, double y0, double x1, double y1)
      : wall(pvector(location(x0, y0), location(x1, y1), dimenFixture::code(x1 - x0, y1 - y0)), nullptr, nullptr, 6.0) {}
  void draw(HDC) override { note("wall"); }
};

TEST(drawPlan, aWallOutsideTheAreaIsDrawnWhenADeepOpeningReachesIn) {
  drawFixture f;
  f.slots[0].displayed = 0;
  testWall* w = new testWall(100, 60, 300, 60);  // 60 inches north of the area, beyond its 37-inch margin
  RECT rc{0, 0, 400, 300};
  f.p.drawPlan(f.dc, rc, f.stage, 0);
  EXPECT_TRUE(log.empty());
  opening* bay = new opening(100, 48, 1);  // reaches south, towards the area
  bay->depth = 60;
  w->openAdd(bay);
  f.p.drawPlan(f.dc, rc, f.stage, 0);
  const std::vector<std::string> want = {"wall 1"};
  EXPECT_EQ(log, want);
  bay->depth = 12;  // a shallow one does not count
  log.clear();
  f.p.drawPlan(f.dc, rc, f.stage, 0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
