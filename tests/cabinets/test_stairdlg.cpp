// The staircase dialog's riser arithmetic, its field limits and Make Reach, the style dialog,
// and the flight tool's drag.
#include <gtest/gtest.h>

#include "cabinets/stairtools.h"
#include "geometry/dlgfield.h"
#include "platform/dialog.h"
#include "stairfixture.h"

namespace {

// Runs the stair dialogs from queued scripts and the flight tool from made-up mouse points. A test
// queues a script under a dialog's name, then calls the code that opens it; a dialog opened from
// inside another uses its own queued script. The dialogs work on the staircase in the global
// gStairPtr, so a test points it at its own staircase before the call and clears it before the
// fixture goes away. Tool tests call initEdit, execEdit and finishEdit in that order, leaving out
// execEdit for a plain click, and then delete the tool.
struct dlgStairs : stairFixture {
  plat::ScriptedDialogs dialogs;
  std::string text(HWND dlg, int id) {
    char buf[80] = {};
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
  }
  int number(HWND dlg, int id) {
    BOOL ok = FALSE;
    // The ok flag is not looked at: GetDlgItemInt returns 0 for text that is no number, so an
    // empty field compares as 0.
    return static_cast<int>(GetDlgItemInt(dlg, id, &ok, FALSE));
  }
  // A length field read back in sixteenths.
  static int sixteenths(HWND dlg, int id) {
    // Starts at -1, so a call that leaves v untouched cannot pass for a length.
    long v = -1;
    getDlgItem16(dlg, id, 0, v);
    return static_cast<int>(v);
  }
};

// Packs a point as mouse messages do, x in the low word and y in the high one: at(110, 10) is 10 *
// 65536 + 110. The masks keep a negative x from spilling into y.
LPARAM at(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

}  // namespace

TEST(StairDialog, OneFlightDoesNotReachAndMakeReachFixesIt) {
  dlgStairs f;
  stairSection* s = f.flight(0, 0, 0, 100);
  gStairPtr = s->stair;
  f.dialogs.expect("StairSetup", plat::DialogScript()
                                     .inspect([&](HWND dlg) {
                                       // Ten treads make 11 risers; at 8 1/2 inches each they
                                       // climb 93 1/2 inches, short of the 108 inch rise.
                                       EXPECT_EQ(f.number(dlg, 43), 11);
                                       EXPECT_EQ(f.number(dlg, 52), 15);
                                       EXPECT_EQ(f.text(dlg, 44), "8 1/2") << "the riser height in inches";
                                       EXPECT_EQ(dlgStairs::sixteenths(dlg, 45), 137);
                                       EXPECT_EQ(f.text(dlg, 45), "8 9/16");
                                       EXPECT_EQ(f.text(dlg, 22), "Staircase does NOT reach next floor");
                                     })
                                     .click(131)
                                     .inspect([&](HWND dlg) {
                                       EXPECT_EQ(f.number(dlg, 121), 14);
                                       EXPECT_EQ(f.number(dlg, 43), 15);
                                       // 15 risers share the 108 inches: 7.2 inches each, which is
                                       // 115.2 sixteenths and shows as 115.
                                       EXPECT_EQ(dlgStairs::sixteenths(dlg, 44), 115);
                                       EXPECT_EQ(dlgStairs::sixteenths(dlg, 45), 162);
                                       EXPECT_EQ(f.text(dlg, 22), "Staircase reaches next floor");
                                     })
                                     .click(IDOK));
  // Copied before the dialog runs, because confirming it changes the flight.
  const location top = s->getLoc(endEnd);
  EXPECT_EQ(stairSetupDialog(nullptr), 1);
  // 14 treads of 10 inches. With the top held at x = 100, the base moves back from 0 to -40.
  EXPECT_NEAR(s->length, 140, 1e-9);
  EXPECT_EQ(s->treads, 14);
  EXPECT_NEAR(s->getLoc(endEnd).x, top.x, 1e-9) << "the flight grows at its base";
  EXPECT_EQ(f.stairFaultsNow(), "");
  gStairPtr = nullptr;
}

TEST(StairDialog, FieldsAreClampedToTheirRanges) {
  // The length field is held between 100 and 4608 sixteenths, that is 6 1/4 to 288 inches. The
  // tread field is held between 1 and 24, and each tread adds 160 sixteenths (10 inches) to the
  // flight.
  const struct {
    int id;
    const char* typed;
    int lenAfter;  // sixteenths of the row's length after OK
  } cases[] = {{101, "3\"", 100}, {101, "300\"", 4608}, {121, "30", 160 * 24}, {121, "0", 160}};
  for (auto& c : cases) {
    dlgStairs f;
    stairSection* s = f.flight(0, 0, 0, 100);
    gStairPtr = s->stair;
    // The focus goes to the other field of the row before OK, so the typed field has lost it by
    // the time the dialog is confirmed.
    f.dialogs.expect("StairSetup", plat::DialogScript().type(c.id, c.typed).focus(c.id == 101 ? 121 : 101).click(IDOK));
    EXPECT_EQ(stairSetupDialog(nullptr), 1) << c.typed;
    EXPECT_NEAR(s->length * 16, c.lenAfter, 1e-6) << c.id << " " << c.typed;
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
  gStairPtr = nullptr;
}

TEST(StairDialog, StyleConfirmedMakesCancelAClose) {
  dlgStairs f;
  stairSection* s = f.flight(0, 0, 0, 100);
  gStairPtr = s->stair;
  f.dialogs.expect("StairSetup", plat::DialogScript()
                                     .type(101, "50")
                                     .click(119)
                                     .inspect([&](HWND dlg) { EXPECT_EQ(f.text(dlg, 2), "Close"); })
                                     .click(IDCANCEL));
  f.dialogs.expect("StairStyle", plat::DialogScript().click(102).click(122).click(IDOK));
  // Returns 1 although the setup dialog was left by Cancel: the confirmed style has already
  // changed the staircase.
  EXPECT_EQ(stairSetupDialog(nullptr), 1);
  EXPECT_EQ(s->stair->style[1], 1);
  EXPECT_EQ(s->stair->treadThick, 25);
  EXPECT_EQ(s->stair->railSize, 64);
  EXPECT_NEAR(s->length, 100, 1e-9) << "the row edits were discarded";
  gStairPtr = nullptr;
}

TEST(FlightTool, ShiftDragGoesDownFromTheReleaseAndSwapsTheSideWalls) {
  dlgStairs f;
  editSection* t = editSection::create(546);
  ASSERT_EQ(t->initEdit(nullptr, 0x0004, at(10, 10)), t);
  t->execEdit(nullptr, at(110, 10));
  // A wall whose face the flight's left side (as drawn) lies on: the release snaps it there.
  const double face = 10 + t->sec->width / 2;
  // The wall's line runs 3 inches beyond the face, half the thickness stroke gives by default.
  wall* w = f.stroke(0, face + 3, 200, face + 3);
  const int16 n = static_cast<int16>(f.p.wallArray.position(w));
  stairSection* s = t->sec;
  t->finishEdit(nullptr);
  ASSERT_NE(s->stair, nullptr);
  EXPECT_EQ(s->drawnDown, 1);
  EXPECT_NEAR(s->location::x, 110, 1e-9) << "the base is where the drag ended";
  // The wall was on the left as drawn, but the flight now runs from the release back to the press,
  // so the same wall is on its right, index 1.
  EXPECT_EQ(s->sideWall[1], n);
  EXPECT_EQ(s->sideWall[0], -1);
  delete t;
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(FlightTool, LongFlightsAreCutAndAClickMakesALanding) {
  dlgStairs f;
  editSection* t = editSection::create(546);
  t->initEdit(nullptr, 0, at(0, 0));
  t->execEdit(nullptr, at(600, 0));
  stairSection* s = t->sec;
  t->finishEdit(nullptr);
  delete t;
  // The drag covers 600 inches and is cut to 480, which is 48 treads of 10 inches.
  EXPECT_NEAR(s->length, 480, 1e-9);
  EXPECT_EQ(s->treads, 48);
  // A second flight beyond the first, then a click between: a landing.
  f.flight(510, 0, 0, 100);
  t = editSection::create(546);
  // Press and release without a drag, at the middle of the gap from 480 to 510.
  t->initEdit(nullptr, 0, at(495, 0));
  t->finishEdit(nullptr);
  delete t;
  EXPECT_EQ(f.stairCount(), 1);
  // Parts 0 to 2: flight, landing, flight.
  EXPECT_EQ(s->stair->last(), 2);
  EXPECT_EQ(f.stairFaultsNow(), "");
}

TEST(FlightTool, DraggingTheTopOfTheLowerFlightCarriesTheChain) {
  dlgStairs f;
  stairSection* a = f.flight(0, 0, 0, 100);
  stairSection* b = f.flight(130, 0, 0, 100);
  ASSERT_NE(landing::makeLanding(location(115, 0)), nullptr);
  // One inch short of the lower flight's top at x = 100, so the pick takes the flight and not the
  // landing beyond it.
  location p(99, 0);
  editGen* g = editSection::startEdit(p, 546);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->which(), cc::editSection);
  g->initEdit(nullptr, 0, at(100, 0));
  g->execEdit(nullptr, at(110, 0));
  g->finishEdit(nullptr);
  delete g;
  EXPECT_NEAR(a->length, 110, 1e-9);
  // The last flight has nothing holding its top: it moves along whole.
  EXPECT_NEAR(b->length, 100, 1e-9);
  // Its top goes from 230 to 240, the same 10 inches by which the lower flight grew.
  EXPECT_NEAR(b->getLoc(endEnd).x, 240, 1e-9);
  EXPECT_EQ(f.stairFaultsNow(), "");
  // The landing's upper edge dragged back: the upper flight follows.
  location q(120, 0);
  g = editSection::startEdit(q, 546);
  ASSERT_NE(g, nullptr);
  // Only the choice of tool is checked: x = 120 now lies past the lower flight's top at 110 and
  // short of the upper flight's base at 140.
  EXPECT_EQ(g->which(), cc::editLanding);
  delete g;
}

TEST(StairDialog, ColoursConfirmedMakeCancelCountAsAChange) {
  dlgStairs f;
  stairSection* s = f.flight(0, 0, 0, 100);
  gStairPtr = s->stair;
  f.dialogs.expect("StairSetup", plat::DialogScript().click(118).click(IDCANCEL));
  f.dialogs.expect("StairColors", plat::DialogScript().type(20, "12").click(IDOK));
  EXPECT_EQ(stairSetupDialog(nullptr), 1);
  EXPECT_EQ(s->stair->colors[0], 11) << "shown 1 to 40, kept 0 to 39";
  EXPECT_EQ(s->stair->colors[7], 255) << "the eighth colour has no field";
  // Covers both the setup dialog and the colour dialog opened from it.
  for (const auto& d : f.dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  gStairPtr = nullptr;
}
