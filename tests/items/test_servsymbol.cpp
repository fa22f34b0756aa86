// Library symbols of electrical items: drawn from the symbol table at the wall face turned to face
// out, in the colour the caller asks for, with labels only outside not-xor drawing; a symbol not
// loaded draws nothing; the repaint box is the symbol's own size.
#include <gtest/gtest.h>

#include <cstring>

#include "../CADN/libfixture.h"
#include "../plan/planfixture.h"
#include "CADN/fixtheader.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "items/service.h"
#include "platform/gdirecord.h"

namespace {

struct SymbolDrawTest : ::testing::Test, planFixture {
  devTrans view;  // plan inches are device pixels
  genTrans* savedConv = conv;
  graphics app;
  graphics* savedApp = cG;
  plat::GdiRecorder rec;
  HDC dc = nullptr;
  windArray slot;
  windArray* savedSlot = wAp;
  SymbolDrawTest() {
    conv = &view;
    cG = &app;
    dc = plat::createRecordingDC(&rec, 400, 400);
    slot.kind = 1;
    for (int k = 0; k < 16; ++k) slot.colorIndex[k] = 1;
    wAp = &slot;
  }
  ~SymbolDrawTest() override {
    DeleteDC(dc);
    service::initArray();
    wAp = savedSlot;
    cG = savedApp;
    conv = savedConv;
  }
  // A symbol of code c: a stem from the back edge 1 to 5 inches out, and a label marker.
  static fixtHeader* symbol(int c, const char* name, float depth, float width, bool label = true) {
    auto* f = new fixtHeader;
    std::vector<std::uint8_t> d = label ? libCase::cat({libCase::rec(31, {0, -1, 0, -5}), libCase::rec(35, {0, -7, 0.25f})})
                                        : libCase::rec(31, {0, -1, 0, -5});
    d.push_back(0), d.push_back(0);
    EXPECT_TRUE(f->setDrawing(d.data(), static_cast<int>(d.size())));
    std::strcpy(f->name, name);
    f->type = static_cast<BYTE>(c);
    f->depth = depth;
    f->width = width;
    return f;
  }
};

TEST_F(SymbolDrawTest, ASymbolIsDrawnFromTheTableAtTheWallFaceFacingOut) {
  service::servArray[5] = symbol(5, "OUTLET", 9, 9, false);
  wall* w = stroke(0, 0, 240, 0, 6.0);
  auto* s = new service(15, w, 100, leftSide, 12);
  s->draw(dc);
  const auto moves = rec.named("MoveTo"), lines = rec.named("LineTo");
  ASSERT_EQ(moves.size(), 1u);  // the symbol's one line, not the built-in outlet's
  ASSERT_EQ(lines.size(), 1u);
  // The face is 3 inches to the left (+y); the stem runs from 1 to 5 inches beyond it.
  EXPECT_NEAR(moves[0].args[0], 100, 1);
  EXPECT_NEAR(moves[0].args[1], 4, 1);
  EXPECT_NEAR(lines[0].args[1], 8, 1);
  EXPECT_EQ(rec.named("Ellipse").size() + rec.named("Arc").size(), 0u);
  EXPECT_EQ(lines[0].pen.lopnColor, p.getColor(kindElectrical));
}

TEST_F(SymbolDrawTest, TheCallerChoosesTheColourAndNotXorDrawingLeavesTheLabelOut) {
  service::servArray[1] = symbol(1, "GFI_OUTL", 9, 9);
  wall* w = stroke(0, 0, 240, 0, 6.0);
  auto* s = new service(11, w, 100, leftSide, 12);
  s->draw(dc);
  ASSERT_EQ(rec.named("TextOut").size(), 1u);
  EXPECT_EQ(rec.named("TextOut")[0].text, "GFI");
  // Drawn to erase: lines and label in the background colour.
  rec.clear();
  SetBkColor(dc, RGB(10, 20, 30));
  textSignal = 2;
  s->draw(dc);
  textSignal = 0;
  ASSERT_EQ(rec.named("LineTo").size(), 1u);
  EXPECT_EQ(rec.named("LineTo")[0].pen.lopnColor, RGB(10, 20, 30));
  EXPECT_EQ(rec.named("TextOut").size(), 1u);
  // Not-xor drawing: the line, but no label.
  rec.clear();
  s->tdrawh(dc, 0);
  EXPECT_EQ(rec.named("LineTo").size(), 1u);
  EXPECT_EQ(rec.named("LineTo")[0].rop, R2_NOTXORPEN);
  EXPECT_EQ(rec.named("TextOut").size(), 0u);
  EXPECT_EQ(textSignal, 0);
}

TEST_F(SymbolDrawTest, ALabelledSymbolPaintedAndThenErasedAsADragStartsLeavesNoPixel) {
  service::servArray[1] = symbol(1, "GFI_OUTL", 9, 9);
  devTrans near{800, 400, 200, 100};  // 4 pixels an inch, y upward from the top edge
  conv = &near;
  wall* w = stroke(0, -60, 200, -60, 6.0);
  auto* s = new service(11, w, 100, leftSide, 12);
  HBITMAP bm = CreateCompatibleBitmap(nullptr, 800, 400);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, bm);
  RECT all{0, 0, 800, 400};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto inked = [&] {
    int n = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 800; ++x) n += GetPixel(mem, x, y) != RGB(255, 255, 255);
    return n;
  };
  ASSERT_NE(p.getColor(kindElectrical), RGB(255, 255, 255));
  s->draw(mem);
  const int painted = inked();
  // The label alone: the same symbol without it inks fewer pixels.
  ASSERT_GT(painted, 20);
  textSignal = 2;
  s->tdrawh(mem, 1);
  EXPECT_EQ(inked(), 0) << "of " << painted << " pixels painted";
  DeleteDC(mem);
  DeleteObject(bm);
  conv = &view;
}

TEST_F(SymbolDrawTest, ASymbolNotLoadedDrawsNothingAndSaysSo) {
  wall* w = stroke(0, 0, 240, 0, 6.0);
  auto* s = new service(15, w, 100, leftSide, 12);
  auto* l = new service(3, w, 160, leftSide, 72);
  ASSERT_EQ(s->ringSize(), 1);
  l->ringHead = 0;
  s->next = l;
  l->next = s;
  s->draw(dc);
  EXPECT_TRUE(shown(12336));
  // Neither a stand-in nor the arc to the light.
  EXPECT_EQ(rec.named("LineTo").size() + rec.named("Arc").size() + rec.named("Ellipse").size(), 0u);
  s->next = s;
  l->next = l;
  l->ringHead = 1;
}

TEST_F(SymbolDrawTest, TheRepaintBoxIsTheSymbolsOwnSize) {
  service::servArray[30] = symbol(30, "FAN", 12, 24);
  wall* w = stroke(0, 0, 240, 0, 6.0);
  auto* fan = new service(40, w, 100, leftSide, 96);
  auto* out = new service(1, w, 200, leftSide, 12);
  // A label written 7 inches out reaches past a symbol 6 inches deep.
  service::servArray[1] = symbol(1, "GFI_OUTL", 6, 9);
  auto* gfi = new service(11, w, 150, leftSide, 12);
  struct row {
    service* s;
    RECT want;
  };
  // Base at (x, 3), out +y: the symbol's depth out from the face and its width across.
  for (const row& r : {row{fan, {100 - 12 - 1, 3 - 1, 100 + 12 + 1, 3 + 12 + 1}}, row{out, {194, 2, 206, 14}},
                       row{gfi, {144, 2, 155, 14}}}) {
    RECT got{0, 0, 0, 0};
    r.s->setRect(got);
    EXPECT_NEAR(got.left, r.want.left, 1) << r.s->type;
    EXPECT_NEAR(got.top, r.want.top, 1) << r.s->type;
    EXPECT_NEAR(got.right, r.want.right, 1) << r.s->type;
    EXPECT_NEAR(got.bottom, r.want.bottom, 1) << r.s->type;
  }
  // Outside a plan window the box is left as it was.
  slot.kind = 3;
  RECT kept{1, 2, 3, 4};
  fan->setRect(kept);
  EXPECT_EQ(kept.left, 1);
  EXPECT_EQ(kept.bottom, 4);
}

}  // namespace
