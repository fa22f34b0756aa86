// The plan symbols of doors and windows: which kinds draw swings, panels and tracks, in walls of
// standard directions and of none.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "platform/gdirecord.h"

namespace {

// A plan window of 400 x 300 pixels showing plan x 0..400 and y -300..0, doors shown.
struct drawFixture : dimenFixture {
  devTrans view{400, 300, 400, 300};
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  genTrans* savedConv = conv;
  drawFixture() {
    conv = &view;
    slots[0].conv = &view;
    slots[0].displayed = 0x10;
  }
  ~drawFixture() {
    DeleteDC(dc);
    conv = savedConv;
  }
  int count(const char* op) const { return static_cast<int>(rec.named(op).size()); }
};

}  // namespace

TEST(DoorSymbol, EachKindDrawsItsOwnParts) {
  struct Case {
    int16 kind;
    double width;
    int arcs;
    int leastLines;
  };
  // Jambs (2) and the outside face (1) come with every door; the kinds add their parts.
  const Case cases[] = {{door::doorway, 36, 0, 3},   {door::hinged, 36, 1, 6},  {door::twoLeaves, 60, 2, 9},
                        {door::sliding, 60, 0, 10},  {door::pocket, 30, 0, 7},  {door::bifold, 36, 0, 11},
                        {door::garage, 96, 0, 7}};
  for (const Case& c : cases) {
    drawFixture f;
    wall* w = f.plain(20, -150, 380, -150, 6.0);
    door* d = new door();
    d->pos = 180, d->width = c.width, d->side = 1, d->swing = 0, d->doorKind = c.kind, d->thickness = 28;
    d->top = 80;
    w->openAdd(d);
    if (c.kind == door::hinged || c.kind == door::twoLeaves) {
      d->doorKind = door::doorway;
      d->hingeSet(2, 0);
      ASSERT_EQ(d->doorKind, c.kind);
    }
    d->draw(f.dc);
    EXPECT_EQ(f.count("Arc"), c.arcs) << "kind " << c.kind;
    EXPECT_GE(f.count("LineTo"), c.leastLines) << "kind " << c.kind;
    for (const plat::GdiCall& call : f.rec.calls)
      for (int a : call.args) EXPECT_LT(std::abs(a), 100000) << "kind " << c.kind << " " << call.str();
    delete w;
  }
}

TEST(DoorSymbol, TheLeafOfADoorInAWallOfNoStandardDirectionStandsSquareToIt) {
  drawFixture f;
  wall* w = f.plain(20, -200, 300, -130, 6.0);
  ASSERT_EQ(w->getAngle(), 0);
  door* d = new door();
  d->pos = 150, d->width = 36, d->side = 4, d->thickness = 22;
  w->openAdd(d);
  d->hingeSet(2, 0);
  ASSERT_EQ(d->doorKind, door::hinged);
  EXPECT_EQ(d->swingAngle, 0) << "no angle code names the wall's normal";
  d->draw(f.dc);
  ASSERT_EQ(f.count("Arc"), 1);
  // The leaf's far end: 36 inches from the hinge along the wall's left normal.
  const location hinge = w->locAlong(d->pos - 18, startEnd);
  const vector n = w->unitVectLeft();
  const location tip = f.view.toDev(location(hinge.x + n.x * (36 + w->halfthick()), hinge.y + n.y * (36 + w->halfthick())));
  bool reached = false;
  for (const plat::GdiCall& call : f.rec.named("LineTo"))
    if (std::abs(call.args[0] - tip.x) <= 2 && std::abs(call.args[1] - tip.y) <= 2) reached = true;
  EXPECT_TRUE(reached);
  delete w;
}

TEST(WindowSymbol, AFoundationWindowIsCrossedAndAPlainOneGlazed) {
  drawFixture f;
  wall* w = f.plain(20, -150, 380, -150, 6.0);
  nwindow* n = new nwindow();
  n->pos = 180, n->width = 36;
  w->openAdd(n);
  n->draw(f.dc);
  const int plain = f.count("LineTo");
  EXPECT_EQ(plain, 5) << "four sides and one glass line at a scale of 1 pixel an inch";
  f.rec.clear();
  f.view.setScale(3, 3);
  n->draw(f.dc);
  EXPECT_EQ(f.count("LineTo"), 6) << "two glass lines above 2 pixels an inch";
  f.view.setScale(1, 1);
  f.rec.clear();
  n->foundMark = 255;
  n->draw(f.dc);
  EXPECT_EQ(f.count("LineTo"), 6) << "four sides and two diagonals";
  delete w;
}
