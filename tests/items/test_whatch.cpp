// Wall hatching: the free stretch between hatches, merging a hatch dragged over its neighbour,
// drawing around the openings in the wall and only with the display option, and the record.
#include <gtest/gtest.h>

#include "../plan/dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/editopening.h"
#include "items/whatch.h"
#include "openingcheck.h"
#include "plan/planalloc.h"
#include "platform/dialog.h"
#include "platform/gdirecord.h"

namespace {

struct hatchFixture : dimenFixture {
  devTrans view{400, 300, 400, 300};
  genTrans* savedConv = conv;
  wall* w = nullptr;
  hatchFixture() {
    conv = &view;
    slots[0].conv = &view;
    w = plain(20, -150, 380, -150, 6.0);
  }
  ~hatchFixture() { conv = savedConv; }
  whatch* place(double x) {
    editOpening* tool = nullptr;
    opening* o = w->newOpening(w->locAlong(x, startEnd), 355, tool);
    if (o) w->openAdd(o);
    if (tool) {
      tool->finishEdit(nullptr);
      cHeapDelete(tool);
    }
    return static_cast<whatch*>(o);
  }
  whatch* hatch(double s, double e) {
    auto* h = new whatch();
    h->pos = (s + e) / 2, h->width = e - s, h->foundMark = 3, h->trimColor = 255;
    w->openAdd(h);
    return h;
  }
  int polygons(whatch* h) {
    plat::GdiRecorder rec;
    HDC dc = plat::createRecordingDC(&rec, 400, 300);
    h->draw(dc);
    const int n = static_cast<int>(rec.named("Polygon").size());
    DeleteDC(dc);
    return n;
  }
};

}  // namespace

TEST(WallHatch, TheFirstCoversTheWallTheSecondFindsNoRoom) {
  hatchFixture f;
  whatch* a = f.place(100);
  ASSERT_NE(a, nullptr);
  EXPECT_DOUBLE_EQ(a->width, f.w->vGetlength());
  EXPECT_EQ(a->foundMark, 3);
  EXPECT_EQ(a->trimColor, 255);
  EXPECT_TRUE(f.slots[0].displayed & 0x4000) << "placing switches the wall hatching on";
  EXPECT_EQ(f.place(200), nullptr);
  EXPECT_EQ(f.w->openList.numNodes(), 1);
}

TEST(WallHatch, DraggedOverItsNeighbourItMerges) {
  hatchFixture f;
  whatch* a = f.hatch(0, 100);
  whatch* b = f.hatch(150, 250);
  b->pos -= 60;  // its start, 90, lies inside a
  EXPECT_EQ(b->adjust(), 1);
  EXPECT_EQ(f.w->openList.numNodes(), 1);
  EXPECT_DOUBLE_EQ(b->pos - b->width / 2, 0.0);
  EXPECT_DOUBLE_EQ(b->pos + b->width / 2, 190.0);
  (void)a;
  // Past the wall's end without a neighbour it is cut back to the end.
  b->pos += 300;
  EXPECT_EQ(b->adjust(), 0);
  EXPECT_NEAR(b->pos + b->width / 2, f.w->vGetlength(), 1e-9);
}

TEST(WallHatch, DrawnAroundTheOpeningsAndOnlyWhenShown) {
  hatchFixture f;
  whatch* h = f.hatch(0, f.w->vGetlength());
  openingCheck::addWindow(f.w, 100, 36);
  EXPECT_EQ(f.polygons(h), 0) << "wall hatching is off";
  f.slots[0].displayed |= 0x4000;
  EXPECT_EQ(f.polygons(h), 2) << "a piece each side of the window";
  // Two windows half an inch apart leave a piece too short to fill.
  openingCheck::addWindow(f.w, 118.5 + 10, 20);
  EXPECT_EQ(f.polygons(h), 2);
  f.slots[0].displayed &= ~0x4000u;
  h->editState = 2;
  EXPECT_EQ(f.polygons(h), 1) << "while edited the whole stretch shows";
  h->editState = 0;
}

TEST(WallHatch, RecordRoundTripAndADamagedPattern) {
  hatchFixture f;
  whatch* h = f.hatch(10, 90);
  h->foundMark = whatch::solidFill;
  h->trimColor = 7;
  std::vector<std::uint8_t> rec = h->record();
  ASSERT_EQ(rec.size(), 44u);
  EXPECT_EQ(rec[42], 16);
  whatch* back = whatch::readRecord(rec.data(), rec.size());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->record(), rec);
  delete back;
  rec[42] = 9;
  EXPECT_EQ(whatch::readRecord(rec.data(), rec.size()), nullptr);
}

TEST(WallHatch, ADoubleClickEditsItsPatternAndColourInTheWallHatchDialog) {
  hatchFixture f;
  plat::ScriptedDialogs dialogs;
  whatch* h = f.hatch(10, 90);
  f.slots[0].colorIndex[12] = 9;
  editOpening* t = cHeapNew(new editOpening(f.w, h, 0, f.w->vGetlength()), 9120);
  dialogs.expect("HatchStyle", plat::DialogScript().pick(120, 4).click(IDOK));
  t->dblClick(nullptr);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Wall Hatch");
  EXPECT_EQ(dialogs.shown()[0].atStart.at(101).selection, 9) << "the window's hatching colour is the default";
  EXPECT_EQ(dialogs.shown()[0].atStart.at(120).selection, 3) << "the hatch's own pattern";
  EXPECT_EQ(h->foundMark, 4);
  EXPECT_EQ(h->trimColor, 255);
  // Cancel keeps what the hatch has.
  dialogs.expect("HatchStyle", plat::DialogScript().click(122).click(IDCANCEL));
  t->dblClick(nullptr);
  EXPECT_EQ(h->foundMark, 4);
  cHeapDelete(t);
}

namespace {

// The device points of the one polygon a hatch over the whole of wall x draws.
std::vector<POINT> hatchPolygon(hatchFixture& f, wall* x) {
  auto* h = new whatch();
  h->pos = x->vGetlength() / 2, h->width = x->vGetlength(), h->foundMark = 3, h->trimColor = 255;
  x->openAdd(h);
  f.slots[0].displayed |= 0x4000;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  h->draw(dc);
  DeleteDC(dc);
  std::vector<POINT> out;
  const auto polys = rec.named("Polygon");
  if (polys.size() == 1)
    for (std::size_t i = 0; i + 1 < polys[0].args.size(); i += 2) out.push_back(POINT{polys[0].args[i], polys[0].args[i + 1]});
  return out;
}

bool has(const std::vector<POINT>& ps, const devTrans& v, const location& p) {
  const location q = v.toDev(p);
  for (const POINT& d : ps)
    if (std::abs(d.x - std::lround(q.x)) <= 1 && std::abs(d.y - std::lround(q.y)) <= 1) return true;
  return false;
}

}  // namespace

TEST(WallHatch, ItsEndFollowsTheMitreOfACornerAndStaysSquareWhereThreeWallsMeet) {
  {
    hatchFixture f;
    wall* east = f.stroke(0, 0, 200, 0, 6.0);
    f.stroke(0, 0, 0, 150, 6.0);
    const std::vector<POINT> poly = hatchPolygon(f, east);
    ASSERT_EQ(poly.size(), 4u);
    // Where two walls meet at a corner, the faces end at the mitred corner points.
    EXPECT_TRUE(has(poly, f.view, location(-3, -3)));
    EXPECT_TRUE(has(poly, f.view, location(3, 3)));
  }
  {
    hatchFixture f;
    f.stroke(0, 0, 0, 150, 6.0);
    f.stroke(0, 0, -150, -150, 6.0);
    wall* east = f.stroke(0, 0, 200, 0, 6.0);
    ASSERT_EQ(east->vert(0)->wallsHere.numNodes(), 3);
    const std::vector<POINT> poly = hatchPolygon(f, east);
    ASSERT_EQ(poly.size(), 4u);
    // Where three walls meet, the outline stops on the other walls' faces past the wall's start:
    // the hatch keeps its square end there.
    EXPECT_TRUE(has(poly, f.view, location(0, -3)));
    EXPECT_TRUE(has(poly, f.view, location(0, 3)));
  }
}
