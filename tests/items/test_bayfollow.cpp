// Bay and bow windows follow their wall: a thickness change, the wall dialog and the mirrored plan
// leave them built as they would be built afresh on the changed wall.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/planfixture.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/fireplace.h"
#include "items/pier.h"
#include "openingcheck.h"
#include "plan/planalloc.h"
#include "plan/walldlg.h"
#include "platform/dialog.h"

namespace {

struct followFixture : planFixture {
  wall* w = nullptr;
  bayWindow* bay = nullptr;
  bowWindow* bow = nullptr;
  followFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 240, 0, 6.0);
    // Off-centre reference line: the faces are 2.5 and 3.5 inches from it, so that the mitres
    // of the two faces differ.
    w->refOffset = 16;
    bay = new bayWindow(60, 50, leftSide, w);
    w->openAdd(bay);
    bow = new bowWindow(170, 70, rightSide, w, 5);
    w->openAdd(bow);
  }
};

double dist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every segment of the bay lies where setup builds it from the bay's wall now.
void expectBuiltAfresh(bayWindow* b) {
  subWall kept[3];
  for (int i = 0; i < 3; ++i) kept[i] = b->bayWalls[i];
  const double m0 = b->mitre[0], m1 = b->mitre[1], s = b->sinAngle;
  b->setup();
  EXPECT_NEAR(b->mitre[0], m0, 1e-9);
  EXPECT_NEAR(b->mitre[1], m1, 1e-9);
  EXPECT_NEAR(b->sinAngle, s, 1e-9);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(dist(b->bayWalls[i].getLoc(startEnd), kept[i].getLoc(startEnd)), 1e-9) << "segment " << i;
    EXPECT_LT(dist(b->bayWalls[i].getLoc(endEnd), kept[i].getLoc(endEnd)), 1e-9) << "segment " << i;
    EXPECT_EQ(b->bayWalls[i].thick, kept[i].thick);
    EXPECT_EQ(b->bayWalls[i].refOffset, kept[i].refOffset) << "segment " << i;
  }
}

void expectBuiltAfresh(bowWindow* b) {
  const location c = b->centre, s0 = b->bowWall.getLoc(startEnd), s1 = b->bowWall.getLoc(endEnd);
  const double m0 = b->mitre[0], m1 = b->mitre[1], n = b->negSinStep;
  const int16 ref = b->bowWall.refOffset;
  b->adjust();
  EXPECT_LT(dist(b->centre, c), 1e-9);
  EXPECT_LT(dist(b->bowWall.getLoc(startEnd), s0), 1e-9);
  EXPECT_LT(dist(b->bowWall.getLoc(endEnd), s1), 1e-9);
  EXPECT_NEAR(b->mitre[0], m0, 1e-9);
  EXPECT_NEAR(b->mitre[1], m1, 1e-9);
  EXPECT_NEAR(b->negSinStep, n, 1e-12);
  EXPECT_EQ(b->bowWall.refOffset, ref);
}

}  // namespace

TEST(BowWindow, AThickerWallWidensTheBowByItsMitresAndBack) {
  followFixture f;
  bowWindow* b = f.bow;
  const double w = b->width, m = b->mitre[1];
  f.w->changeThickness(12.0);
  EXPECT_EQ(b->bowWall.thick, 192);
  EXPECT_NEAR(b->mitre[1], 2 * m, 1e-9);
  EXPECT_NEAR(b->width, w + 2 * m, 1e-9) << "the bow faces side 1: its mitre there widens it";
  f.w->changeThickness(6.0);
  EXPECT_EQ(b->bowWall.thick, 96);
  EXPECT_NEAR(b->width, w, 1e-9);
  EXPECT_NEAR(b->mitre[1], m, 1e-9);
}

TEST(WallDialog, ANewThicknessBuildsTheBaysAndBowsOfTheWallAgain) {
  followFixture f;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("WallSpec", plat::DialogScript().type(101, "10").enter());
  const double bayMitre = f.bay->mitre[0];
  ASSERT_EQ(DoWallDlg(nullptr, nullptr, f.w), 1);
  ASSERT_EQ(f.w->thick, 160);
  for (const subWall& s : f.bay->bayWalls) EXPECT_EQ(s.thick, 160);
  EXPECT_EQ(f.bow->bowWall.thick, 160);
  EXPECT_GT(f.bay->mitre[0], bayMitre) << "the mitres follow the new faces";
  expectBuiltAfresh(f.bay);
  expectBuiltAfresh(f.bow);
  EXPECT_EQ(openingCheck::check(f.p), "");
}

TEST(Mirror, BaysBowsFireplacesAndPiersTurnWithTheirWallAndComeBackWhole) {
  followFixture f;
  wall* back = f.stroke(0, 200, 240, 200, 6.0);
  auto* fire = new firePlaceO(120, 200, leftSide, back, rightSide);
  back->openAdd(fire);
  ASSERT_GT(fire->width, 0.1);
  const auto bayRec = f.bay->record(), bowRec = f.bow->record(), fireRec = fire->record();
  const int16 fireSide = fire->fire.fireSide;
  // A foundation pier standing off the centre line, as under a fireplace's back.
  auto* pier = new pierO(40, 12, leftSide, back);
  pier->pierKind = 1;
  pier->depth = 5;
  back->openAdd(pier);
  const location pierAt = pier->placement().getLoc(startEnd);
  const auto pierRec = pier->record();
  // The bay projects on the wall's left before the mirror; the wall runs west afterwards, so its
  // left is south: the bay's front still lies north of the wall line, mirrored.
  const double frontY = f.bay->bayWalls[2].getLoc(startEnd).y;
  f.p.reverse();
  EXPECT_EQ(f.bay->side, 1);
  EXPECT_EQ(f.bow->side, 0);
  EXPECT_EQ(fire->fire.fireSide, 1 - fireSide);
  const location pierNow = pier->placement().getLoc(startEnd);
  EXPECT_NEAR(pierNow.x, -pierAt.x, 1e-9);
  EXPECT_NEAR(pierNow.y, pierAt.y, 1e-9) << "the pier stays on its side of the wall";
  EXPECT_NEAR(f.bay->bayWalls[2].getLoc(startEnd).y, frontY, 1e-9);
  EXPECT_EQ(f.bay->bayWinds[0].side, 1);
  EXPECT_EQ(f.bay->bayWinds[1].side, 0) << "the second side window faces the other way";
  EXPECT_EQ(f.bow->bowWind.side, 0);
  expectBuiltAfresh(f.bay);
  expectBuiltAfresh(f.bow);
  EXPECT_EQ(openingCheck::check(f.p), "");
  f.p.reverse();
  EXPECT_EQ(f.bay->record(), bayRec);
  EXPECT_EQ(f.bow->record(), bowRec);
  EXPECT_EQ(fire->record(), fireRec);
  EXPECT_EQ(pier->record(), pierRec);
}
