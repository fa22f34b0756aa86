// The wall and railing dialogs: fields into the wall at OK only, Cancel puts the flags back,
// thickness bounds at OK as well as on leaving the field, rooms and railing styles kept right.
#include <gtest/gtest.h>

#include "geometry/alist.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "plan/walldlg.h"
#include "planfixture.h"
#include "platform/dialog.h"

namespace {

// The four strokes close a rectangle of 200 by 150, so makeAllRooms has an enclosed space to work
// on. Each wall starts at thick 96, which is 6 inches in sixteenths.
struct wallDlgFixture : planFixture {
  plat::ScriptedDialogs dialogs;
  wall* w[4] = {};
  wallDlgFixture() {
    w[0] = stroke(0, 0, 200, 0);
    w[1] = stroke(200, 0, 200, 150);
    w[2] = stroke(200, 150, 0, 150);
    w[3] = stroke(0, 150, 0, 0);
  }
  // An empty roomList also gives true, so a true result alone doesn't show that rooms exist. The
  // tests get their proof from the later false result, which needs at least one room on the list.
  bool allRoomsValid() {
    alistScan s(p.roomList);
    while (lobject* o = s.next())
      if (!static_cast<room*>(o)->valid) return false;
    return true;
  }
};

}  // namespace

TEST(WallDialog, ThicknessIsHeldToItsBoundsAtOkEvenWithoutLeavingTheField) {
  // The bounds are 1 and 20 inches: 30 is cut to 20, stored as 20 x 16 = 320, and 0.5 is raised to
  // 1, stored as 16. An 8 within the bounds passes unchanged as 128.
  struct {
    const char* typed;
    bool leave;  // leave the field before OK, else Enter straight from it
    int want;    // sixteenths
  } cases[] = {{"30", true, 320}, {"0.5", true, 16}, {"30", false, 320}, {"0", false, 16},
               {"8", false, 128}};
  for (const auto& c : cases) {
    wallDlgFixture f;
    plat::DialogScript s;
    s.type(101, c.typed);
    // Moving the focus to another control runs the check made on leaving the field. Without it,
    // Enter must apply the same bounds itself.
    if (c.leave) s.focus(111);
    s.enter();
    f.dialogs.expect("WallSpec", s);
    EXPECT_EQ(DoWallDlg(nullptr, nullptr, f.w[0]), 1) << c.typed;
    EXPECT_EQ(f.w[0]->thick, c.want) << c.typed << (c.leave ? " left" : " enter");
    EXPECT_EQ(f.faults(), "") << c.typed;
  }
}

TEST(WallDialog, TextThatIsNoLengthKeepsTheDialogOpenAndStoresNothing) {
  wallDlgFixture f;
  // The first Enter is refused with message 15401 and the dialog stays open, so the same script
  // can go on to type 7, stored as 7 x 16 = 112.
  f.dialogs.expect("WallSpec", plat::DialogScript().type(101, "-4").enter().type(101, "7").enter());
  EXPECT_EQ(DoWallDlg(nullptr, nullptr, f.w[0]), 1);
  EXPECT_TRUE(f.shown(15401));
  EXPECT_EQ(f.w[0]->thick, 112) << "the second, good value is the one stored";
}

TEST(WallDialog, OkSetsTheKindFlagsAndAThicknessChangeInvalidatesTheRooms) {
  wallDlgFixture f;
  f.p.makeAllRooms(nullptr);
  ASSERT_TRUE(f.allRoomsValid());
  f.dialogs.expect("WallSpec", plat::DialogScript().type(101, "10").click(112).click(IDOK));
  EXPECT_EQ(DoWallDlg(nullptr, nullptr, f.w[0]), 1);
  EXPECT_EQ(f.w[0]->thick, 160);
  // The mask limits the comparison to the low seven bits, so higher bits of wallFlags can't affect
  // it.
  EXPECT_EQ(f.w[0]->wallFlags & 0x7F, wfBeam);
  EXPECT_EQ(f.w[0]->regen, 1);
  EXPECT_FALSE(f.allRoomsValid()) << "the rooms along a thicker wall have other areas";
  const auto& start = f.dialogs.shown()[0].atStart;
  EXPECT_FALSE(start.at(121).enabled) << "Define... only for a railing";
  EXPECT_EQ(f.dialogs.shown()[0].caption, "Wall  Specification");
}

TEST(WallDialog, CancelPutsTheRailingFlagBackAndChangesNothing) {
  wallDlgFixture f;
  f.w[1]->wallFlags = wfRailing;
  f.w[1]->railStyle = rsSolid;
  // Both clicks change the kind while the dialog is open, and 12 inches would store 192. After
  // Cancel the wall must still be a railing with its old thickness of 96.
  f.dialogs.expect("WallSpec", plat::DialogScript().type(101, "12").click(117).click(112).click(IDCANCEL));
  EXPECT_EQ(DoWallDlg(nullptr, nullptr, f.w[1]), 0);
  EXPECT_EQ(f.w[1]->wallFlags, wfRailing);
  EXPECT_EQ(f.w[1]->thick, 96);
  EXPECT_EQ(f.dialogs.shown()[0].atStart.at(117).check, 1);
  EXPECT_TRUE(f.dialogs.shown()[0].atStart.at(121).enabled);
}

TEST(WallDialog, NoRoomDefinitionInvalidatesTheWallsRooms) {
  wallDlgFixture f;
  f.p.makeAllRooms(nullptr);
  // The thickness isn't touched here, so the rooms can only become invalid through the changed
  // flag.
  f.dialogs.expect("WallSpec", plat::DialogScript().click(114).click(IDOK));
  DoWallDlg(nullptr, nullptr, f.w[2]);
  EXPECT_EQ(f.w[2]->wallFlags & wfNoRoom, wfNoRoom);
  EXPECT_FALSE(f.allRoomsValid());
}

TEST(RailDialog, StyleBitsExclusionsAndTheStyleOfNewRailings) {
  wallDlgFixture f;
  f.w[0]->wallFlags = wfRailing;
  f.w[0]->railStyle = rsBalusters | rsPillar;
  // From "WallSpec": Define... then OK there and OK in "WallSpec".
  f.dialogs.expect("WallSpec", plat::DialogScript().click(121).click(IDOK));
  // Control numbers belong to their own dialog: 121 opens this one from "WallSpec" but is a style
  // control here. The three clicks add three style bits, and both starting bits are gone from the
  // result.
  f.dialogs.expect("RailSpec", plat::DialogScript().click(104).click(121).click(124).click(IDOK));
  EXPECT_EQ(DoWallDlg(nullptr, nullptr, f.w[0]), 1);
  ASSERT_EQ(f.dialogs.shown().size(), 2u);
  // The lookup goes by name because the nested dialog may be recorded before or after the one that
  // opened it.
  const auto& rail = f.dialogs.shown()[0].name == "RailSpec" ? f.dialogs.shown()[0] : f.dialogs.shown()[1];
  ASSERT_EQ(rail.name, "RailSpec");
  EXPECT_EQ(rail.caption, "Railing  Specification");
  EXPECT_EQ(rail.atStart.at(101).check, 1);
  EXPECT_EQ(rail.atStart.at(123).check, 1);
  EXPECT_EQ(rail.atEnd.at(123).check, 0) << "large posts clear the pillar";
  EXPECT_EQ(f.w[0]->railStyle, rsMiddleRail | rsLargePosts | rsExterior);
  EXPECT_EQ(gRailBits, f.w[0]->railStyle);
  wall* next = f.stroke(0, 300, 100, 300, 4.0, wfRailing);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->railStyle, gRailBits) << "the next railing drawn takes the style chosen last";
  // Cancel in "RailSpec" leaves the style.
  f.dialogs.expect("RailSpec", plat::DialogScript().click(102).click(IDCANCEL));
  EXPECT_EQ(DoRailDlg(nullptr, nullptr, f.w[0]), 0);
  EXPECT_EQ(f.w[0]->railStyle, rsMiddleRail | rsLargePosts | rsExterior);
  // gRailBits is global and outlives the fixture, so the style chosen here would otherwise carry
  // over into later tests.
  gRailBits = 1;
}

TEST(RailDialog, RefusedOnAFoundationPlan) {
  wallDlgFixture f;
  foundation fd;
  f.p.foundSetup = &fd;
  EXPECT_EQ(DoRailDlg(nullptr, nullptr, f.w[0]), 0);
  EXPECT_TRUE(f.shown(31009));
  EXPECT_EQ(f.dialogs.shown().size(), 0u);
  // fd is declared after f and so is destroyed first. Clearing the pointer keeps the plan from
  // holding a dead foundation while the fixture is torn down.
  f.p.foundSetup = nullptr;
}
