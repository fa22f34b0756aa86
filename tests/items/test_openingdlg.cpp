// The door and window dialogs: fields into the item, limits, defaults, refusals, OK and Cancel.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "geometry/messages.h"
#include "items/door.h"
#include "items/editopening.h"
#include "items/nwindow.h"
#include "items/openingdlg.h"
#include "openingcheck.h"
#include "plan/foundation.h"
#include "platform/dialog.h"

namespace {

// One straight wall 300 inches long with scripted dialogs. A test queues each script with expect()
// before it opens the dialog, because the dialog plays the script while the DoDoorDlg, DoWindowDlg
// or forceOpenProc call is still running; the item, the messages and the dialog record are
// examined after it returns.
struct dlgFixture : planFixture {
  plat::ScriptedDialogs dialogs;
  wall* w = nullptr;
  dlgFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 300, 0);
  }
  // A window or door at 100 between neighbours leaving it a free stretch of 40 inches.
  template <class T>
  T* between(T* o, double width) {
    o->pos = 100, o->width = width;
    w->openAdd(o);
    nwindow* a = new nwindow();
    // The neighbours are 18 wide, so 9 is half a width: this one is centred at 69 and ends at 78,
    // the other is centred at 131 and begins at 122. Each keeps 2 inches off the free stretch,
    // which is therefore 80..120, with the opening at 100 in its middle.
    a->pos = 80 - 2 - 9, a->width = 18;
    openingCheck::addWindow(w, 120 + 2 + 9, 18);
    w->openAdd(a);
    return o;
  }
};

}  // namespace

TEST(DoorDialog, WidthIsBoundByTheFreeStretchAndTypesByTheWidth) {
  dlgFixture f;
  door* d = f.between(new door(), 36);
  // Side 1, unlike the 4 of the next test, where garage is refused with 28005, so that here only
  // the width stands in the way.
  d->side = 1;
  d->doorStyle = 1;
  // The order matters. Leaving field 105 cuts the typed 100 to 40, and only then is garage picked;
  // 40 is under the 72 it needs, while an uncut 100 would have passed. Field 109 is entered and
  // left without typing, which must not turn the plan's trim width into a value of the door's own.
  f.dialogs.expect("DoorSpec",
                   plat::DialogScript().type(105, "100").focus(109).focus(104).pick(102, 5).click(IDOK));
  EXPECT_EQ(DoDoorDlg(nullptr, nullptr, d), 1);
  ASSERT_EQ(f.dialogs.pending(), 0);
  EXPECT_EQ(f.dialogs.shown()[0].problem, "");
  EXPECT_DOUBLE_EQ(d->width, 40) << "typing 100 gives the free stretch";
  EXPECT_EQ(d->trimWidth, 255) << "a trim width left showing the plan's stays the plan's";
  EXPECT_TRUE(f.shown(28010)) << "garage needs 72 inches";
  EXPECT_EQ(d->doorKind, door::doorway);
  EXPECT_EQ(f.dialogs.shown()[0].atEnd.at(102).selection, 0) << "the list shows the previous type again";
  const auto& types = f.dialogs.shown()[0].atStart.at(102).items;
  // The position in this list is the number that pick() takes, so the entries used by the other
  // tests depend on this order.
  ASSERT_EQ(types.size(), 6u);
  EXPECT_EQ(types[0], "doorway");
  EXPECT_EQ(types[5], "garage");
  EXPECT_EQ(f.dialogs.shown()[0].atStart.at(101).selection, 1) << "a slab door";
}

TEST(DoorDialog, AKindThatCouldNotBePlacedInTheWallIsRefused) {
  struct Case {
    bool railing;
    int entry;    // in the type list: 1 hinged, 2 slider, 5 garage
    int message;  // 0: taken
    int16 kind;   // the door's kind after OK
  };
  // The wall has no rooms beside it: an interior wall. The door is 96 wide, so width refuses nothing.
  const Case cases[] = {{false, 5, 28005, door::doorway}, {true, 1, 28007, door::doorway},
                        {true, 2, 28007, door::doorway},  {false, 2, 0, door::sliding}};
  // A new fixture for each case keeps the messages and the record of shown dialogs apart, so
  // shown()[0] is this case's dialog.
  for (const Case& c : cases) {
    dlgFixture f;
    if (c.railing) f.w->wallFlags |= wfRailing;
    door* d = new door();
    d->pos = 150, d->width = 96;
    d->side = 4;  // no outside face
    f.w->openAdd(d);
    f.dialogs.expect("DoorSpec", plat::DialogScript().pick(102, c.entry).click(IDOK));
    // A refused type does not fail the dialog: OK still returns 1 and the door simply keeps its
    // earlier kind.
    EXPECT_EQ(DoDoorDlg(nullptr, nullptr, d), 1);
    EXPECT_EQ(d->doorKind, c.kind) << c.entry;
    if (c.message) {
      EXPECT_TRUE(f.shown(c.message)) << c.entry;
      EXPECT_EQ(f.dialogs.shown()[0].atEnd.at(102).selection, 0) << "the list shows the previous type again";
    }
  }
}

TEST(DoorDialog, HingedByWidthDefaultsAndCancel) {
  dlgFixture f;
  door* d = new door(150, 36, onLine, f.w, 335);
  f.w->openAdd(d);
  ASSERT_DOUBLE_EQ(d->width, 30);
  // "D" asks for the default. The trim width (109) has one, stored as 255, while the thickness
  // (106) has none and answers with message 15411.
  f.dialogs.expect("DoorSpec", plat::DialogScript().pick(102, 1).type(109, "D").type(106, "D").focus(104).click(IDOK));
  EXPECT_EQ(DoDoorDlg(nullptr, nullptr, d), 1);
  EXPECT_EQ(d->doorKind, door::hinged);
  EXPECT_EQ(d->trimWidth, 255);
  EXPECT_TRUE(f.shown(15411)) << "Thickness has no default";
  EXPECT_EQ(d->thickness, 22);
  // A doorway 60 wide made hinged becomes a pair; Cancel puts everything back.
  door* e = new door(240, 60, onLine, f.w, 335);
  // The width is set after construction because the constructor does not simply keep its argument:
  // the door above was given 36 and measures 30. List entry 1 then gives one leaf at 30 and two at
  // 60.
  e->width = 60;
  f.w->openAdd(e);
  e->thickness = 30;
  f.dialogs.expect("DoorSpec", plat::DialogScript().pick(102, 1).type(106, "1").focus(104).click(IDOK));
  DoDoorDlg(nullptr, nullptr, e);
  EXPECT_EQ(e->doorKind, door::twoLeaves);
  // Typed inches are stored in sixteenths, so "1" becomes 16.
  EXPECT_EQ(e->thickness, 16);
  // Both changes must be undone to the state left by the last OK, two leaves and 16, and not to
  // the 30 set at first.
  f.dialogs.expect("DoorSpec", plat::DialogScript().pick(102, 0).type(106, "2").focus(104).click(IDCANCEL));
  EXPECT_EQ(DoDoorDlg(nullptr, nullptr, e), 0);
  EXPECT_EQ(e->doorKind, door::twoLeaves);
  EXPECT_EQ(e->thickness, 16);
}

TEST(WindowDialog, CancelGivesBackEveryFieldAtItsFullWidth) {
  dlgFixture f;
  nwindow* n = f.between(new nwindow(), 36);
  // Neither -6 nor the 300 below fits in an unsigned byte, so a copy kept in one would come back
  // from Cancel changed.
  n->bottom = -6;
  n->frameBottom = 300;
  n->top = 70;
  f.dialogs.expect("WindowSpec", plat::DialogScript()
                                     .type(104, "2'")
                                     .type(109, "1")
                                     .type(105, "48")
                                     .focus(104)
                                     .inspect([](HWND dlg) {
                                       char buf[40];
                                       // Read after the focus has moved to 104, since leaving
                                       // field 105 is what rewrites 48 as the permitted 40 inches,
                                       // 3 feet 4.
                                       GetDlgItemText(dlg, 105, buf, sizeof buf);
                                       EXPECT_STREQ(buf, "3'4") << "48 inches in a 40-inch stretch";
                                     })
                                     .click(IDCANCEL));
  EXPECT_EQ(DoWindowDlg(nullptr, nullptr, n), 0);
  EXPECT_EQ(n->bottom, -6);
  EXPECT_EQ(n->frameBottom, 300);
  EXPECT_DOUBLE_EQ(n->width, 36);
  EXPECT_EQ(n->top, 70);
}

TEST(WindowDialog, DefaultsAreChosenByDAndPlanDefaultsChangeFromTheDefaultsDialog) {
  dlgFixture f;
  nwindow* n = f.between(new nwindow(), 36);
  n->frameDepth = 20;
  const int changes = f.p.changeCount;
  // Button 117 opens the defaults dialog from inside this one, so both scripts are queued now, the
  // outer one first.
  f.dialogs.expect("WindowSpec", plat::DialogScript().type(110, "D").focus(104).click(117).click(IDCANCEL));
  f.dialogs.expect("WindowDefault", plat::DialogScript().type(107, "2").focus(104).click(IDOK));
  EXPECT_EQ(DoWindowDlg(nullptr, nullptr, n), 0);
  // 2 inches in sixteenths. The inner OK is final for the plan, whatever button ends the outer
  // dialog.
  EXPECT_EQ(f.p.frameWidth, 32) << "the plan default stays changed after Cancel";
  EXPECT_EQ(n->frameDepth, 20) << "Cancel puts the window's own value back";
  EXPECT_EQ(f.p.changeCount, changes + 1) << "the whole plan is regenerated";
  f.dialogs.expect("WindowSpec", plat::DialogScript().type(110, "D").focus(104).click(IDOK));
  EXPECT_EQ(DoWindowDlg(nullptr, nullptr, n), 1);
  // 255 is stored in place of a number and means that the window follows the plan's frame depth.
  EXPECT_EQ(n->frameDepth, 255);
}

TEST(WindowDialog, RefusedOnTheFoundationFloor) {
  dlgFixture f;
  nwindow* n = f.between(new nwindow(), 36);
  f.p.foundSetup = new foundation();
  // No script is queued, because the refusal comes before a dialog opens; the result is 0, the
  // same as for Cancel.
  EXPECT_EQ(DoWindowDlg(nullptr, nullptr, n), 0);
  EXPECT_TRUE(f.shown(31009));
  EXPECT_EQ(f.dialogs.shown().size(), 0u);
}

TEST(TypedDimension, AnOpeningMovesByTheTypedChangeWithinItsRoom) {
  dlgFixture f;
  nwindow* n = openingCheck::addWindow(f.w, 150, 36);
  double lo = 0, hi = 0;
  // Fills lo and hi with the ends of the stretch in which the window may lie.
  f.w->checkOpening(n, n->pos, lo, hi, 0);
  struct Case {
    const char* typed;
    double pos;
  };
  // The picked number reads 40 inches and grows with the move; the room is lo..hi less the half width.
  for (const Case& c : {Case{"44", 154}, Case{"30'", 300 - 5.5 - 18}}) {
    // The cases share one window, so each starts again from 150. Typing 44 over 40 moves it by 4
    // to 154; 30' is 360 and asks for 320 more, so the window stops at hi less its half width,
    // 276.5.
    n->pos = 150;
    editOpening t(f.w, n, lo, hi);
    t.grabbed = 2;
    ASSERT_EQ(t.initEdit2D(), 0);
    t.dimenSide = 1;
    // The reading is set by hand, as no dimension was picked with the mouse.
    t.dimenValue = 40;
    f.dialogs.expect("ForceWall", plat::DialogScript().type(102, c.typed).focus(101).click(IDOK));
    t.forceOpenProc();
    EXPECT_DOUBLE_EQ(n->pos, c.pos) << c.typed;
  }
  EXPECT_EQ(f.dialogs.pending(), 0);
}
