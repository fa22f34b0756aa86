// The cabinet dialog ("CabinetSpec") with its front editor, and the cabinet defaults dialog.
#include <gtest/gtest.h>

#include "cabinets/cabdlg.h"
#include "cabtoolfixture.h"
#include "geometry/dlgfield.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

// A test queues a script in dialogs and then opens the dialog; the script runs inside that modal
// call. The static helpers read a control by its number and need a live dialog handle, so they are
// called from inspect steps.
struct dlgCabs : cabToolFixture {
  plat::ScriptedDialogs dialogs;
  static int value(HWND dlg, int id) {
    // Lengths come back in sixteenths of an inch, so 36 inches reads as 576. Starting at -1 keeps
    // a read that stores nothing from passing for a real 0.
    long v = -1;
    getDlgItem16(dlg, id, 0, v);
    return static_cast<int>(v);
  }
  static bool enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
  static std::string text(HWND dlg, int id) {
    char buf[80] = {};
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
  }
};

}  // namespace

// Field 104 shows the cabinet's own height, while the defaults store the height of its top. For
// the wall cabinet, 1344 (84 inches) less wallBottom 864 (54) shows 480 (30). OK on an untouched
// dialog must still leave 1344 stored, not 480.
TEST(CabinetDefaults, OpensWithTheBaseCabinetAndSwitchesToTheWallCabinet) {
  dlgCabs f;
  f.dialogs.expect("CabinetDefault", plat::DialogScript()
                                         .inspect([&](HWND dlg) {
                                           EXPECT_EQ(dlgCabs::value(dlg, 104), 576);
                                           EXPECT_EQ(dlgCabs::value(dlg, 105), 384);
                                           EXPECT_EQ(dlgCabs::value(dlg, 106), 384);
                                           EXPECT_EQ(dlgCabs::value(dlg, 107), 0);
                                           EXPECT_FALSE(dlgCabs::enabled(dlg, 107));
                                           EXPECT_EQ(dlgCabs::value(dlg, 108), 16);
                                           EXPECT_EQ(dlgCabs::value(dlg, 109), 24);
                                           EXPECT_EQ(dlgCabs::value(dlg, 110), 16);
                                           EXPECT_EQ(dlgCabs::value(dlg, 111), 144);
                                           EXPECT_EQ(dlgCabs::value(dlg, 112), 48);
                                         })
                                         .pick(102, 2)
                                         .inspect([&](HWND dlg) {
                                           EXPECT_EQ(dlgCabs::value(dlg, 104), 480) << "84 less 54";
                                           EXPECT_EQ(dlgCabs::value(dlg, 107), 864);
                                           EXPECT_TRUE(dlgCabs::enabled(dlg, 107));
                                         })
                                         .click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "CabinetDefault", nullptr, CABDEFAULTDLG), 1);
  EXPECT_EQ(f.p.cabDefaults->height[2], 1344);
  EXPECT_EQ(f.p.cabDefaults->wallBottom, 864);
  EXPECT_TRUE(f.boxes.shown().empty()) << "nothing typed, nothing asked";
}

// Typed values are inches. 150 is cut to 120 and stored as 1920 sixteenths; 20 in field 108 is cut
// to 10 and stored as 160. minWidth is kept in whole inches, so 9 1/2 becomes 9.
TEST(CabinetDefaults, ValuesAreHeldToTheirRanges) {
  dlgCabs f;
  f.dialogs.expect("CabinetDefault",
                   plat::DialogScript().type(105, "150").type(111, "9 1/2").focus(112).type(108, "20").focus(104).click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "CabinetDefault", nullptr, CABDEFAULTDLG), 1);
  EXPECT_EQ(f.p.cabDefaults->width[0], 120 * 16);
  EXPECT_EQ(f.p.cabDefaults->minWidth, 9);
  EXPECT_EQ(f.p.cabDefaults->panelGap, 160);
  EXPECT_EQ(f.dialogs.shown()[0].atEnd.at(111).text.find("1/2"), std::string::npos) << "shown as whole inches";
}

TEST(CabinetDefaults, SwitchingTypeAfterTypingAsksOnce) {
  dlgCabs f;
  // This answer refuses the first switch: the combo box goes back to entry 0 and the typed 30
  // inches (480) stay. The second pick goes through without the question being put again.
  f.boxes.answer(IDCANCEL);
  f.dialogs.expect("CabinetDefault", plat::DialogScript()
                                         .type(105, "30")
                                         .pick(102, 1)
                                         .inspect([&](HWND dlg) {
                                           EXPECT_EQ(SendDlgItemMessage(dlg, 102, CB_GETCURSEL, 0, 0), 0);
                                           EXPECT_EQ(dlgCabs::value(dlg, 105), 480) << "the typed width stays";
                                         })
                                         .pick(102, 1)
                                         .inspect([&](HWND dlg) {
                                           EXPECT_EQ(SendDlgItemMessage(dlg, 102, CB_GETCURSEL, 0, 0), 1);
                                           EXPECT_EQ(dlgCabs::value(dlg, 104), 1344);
                                         })
                                         .click(IDCANCEL));
  EXPECT_EQ(DialogBox(nullptr, "CabinetDefault", nullptr, CABDEFAULTDLG), 0);
  int asked = 0;
  for (const auto& b : f.boxes.shown()) asked += b.caption.find("15904") != std::string::npos;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.p.cabDefaults->width[0], 384) << "Cancel writes nothing";
}

// Going back to the base cabinet drops the wall cabinet's edited field 107 without message 15904.
// The typed 50 inches would have been stored as 800.
TEST(CabinetDefaults, OnlyFloorToBottomTypedSwitchesWithoutAsking) {
  dlgCabs f;
  f.dialogs.expect("CabinetDefault", plat::DialogScript().pick(102, 2).type(107, "50").focus(104).pick(102, 0).click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "CabinetDefault", nullptr, CABDEFAULTDLG), 1);
  EXPECT_FALSE(f.shown(15904));
  EXPECT_EQ(f.p.cabDefaults->wallBottom, 864) << "the edit was dropped with the type";
}

// The cabinet spans 66 to 90, with one end on a wall face. 100 inches is cut to the 64 between the
// faces, and as the end at 66 cannot move out, the centre goes to 66 + 32 = 98. A height of 200
// inches is cut to 120 (1920), and a bottom of 125 inches (2000) to 1900.
TEST(CabinetSpec, SizesAreHeldToTheirLimitsAndTheRoomAround) {
  dlgCabs f;
  f.stroke(0, 0, 300, 0);
  f.stroke(63, 0, 63, -200);
  f.stroke(133, 0, 133, -200);
  // 64 inches of room between the side walls' faces (66 to 130), a 24-inch cabinet at the left.
  cabinet* c = f.cab(78, -3, 24, 24, 36);
  f.dialogs.expect("CabinetSpec", plat::DialogScript()
                                      .type(105, "100")
                                      .focus(104)
                                      .inspect([&](HWND dlg) { EXPECT_EQ(dlgCabs::value(dlg, 105), 64 * 16); })
                                      .type(104, "200")
                                      .focus(107)
                                      .type(107, "125")
                                      .focus(104)
                                      .click(IDOK));
  EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 1);
  EXPECT_EQ(c->width, 64);
  EXPECT_NEAR(c->location::x, 98, 1e-9) << "moved away from the end that had no room";
  EXPECT_EQ(c->bottomHeight, 1900);
  // Raising the bottom carries the top along, so the height survives and the top ends at 3820.
  EXPECT_EQ(c->topHeight - c->bottomHeight, 1920);
}

// Check box 114 changes its meaning with the back link, the type and cornerSize. A wall cabinet
// (type 2) against a wall has no use for it and hides it. The corner cabinet also has its width
// field 105 locked.
TEST(CabinetSpec, CheckBoxMeaningFollowsTheCabinet) {
  const struct {
    bool back;
    int type;
    int corner;
    const char* text;  // null: hidden
  } cases[] = {{false, 0, 0, "Doors on back"}, {true, 0, 0, "Roll out shelves"}, {true, 2, 0, nullptr}, {true, 0, 24, "Lazy susan"}};
  for (const auto& k : cases) {
    dlgCabs f;
    wall* w = f.stroke(0, 0, 300, 0);
    cabinet* c = f.cab(100, -3, 36, 36, k.type == 2 ? 84 : 36, 270, k.type);
    c->cornerSize = static_cast<BYTE>(k.corner);
    if (k.back) c->connect[2] = w;
    f.dialogs.expect("CabinetSpec", plat::DialogScript()
                                        .inspect([&](HWND dlg) {
                                          if (k.text) {
                                            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, 114))) << k.text;
                                            EXPECT_EQ(dlgCabs::text(dlg, 114), k.text);
                                          } else {
                                            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, 114)));
                                          }
                                          EXPECT_EQ(dlgCabs::enabled(dlg, 105), k.corner == 0);
                                        })
                                        .click(IDCANCEL));
    EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 0);
    // The link was set by hand on the cabinet alone, so it is taken off before the fixture goes.
    c->connect[2] = nullptr;
  }
}

// Item 0 runs from 536 down to 424 and item 1 from there to 0. A press well inside an item selects
// it; one close to an edge gives a place to insert instead: 530 yields -1, above the first item,
// and 420 yields 0, below item 0. selItem -1 means no item and insertAt -2 no place, as for 560,
// above the top item.
TEST(CabinetSpec, PressesPickItemsAndPlacesBetweenThem) {
  dlgCabs f;
  cabinet* c = f.cab(100, -50, 24, 24, 36);
  cabToolFixture::front(c, {{5, 536}, {9, 424}});
  // pickFrontAt works on these globals, set by hand because no dialog is open. They are put back
  // at the end, or cabinetDlg would outlive the fixture's cabinet.
  cabinetDlg = c;
  itemMode = 0;
  const struct {
    int h;
    int sel, ins;
  } cases[] = {{500, 0, -2}, {530, -1, -1}, {560, -1, -2}, {300, 1, -2}, {420, -1, 0}, {600, -1, -2}, {-5, -1, -2}};
  for (const auto& k : cases) {
    pickFrontAt(k.h);
    EXPECT_EQ(selItem, k.sel) << k.h;
    EXPECT_EQ(insertAt, k.ins) << k.h;
  }
  itemMode = 1;
  pickFrontAt(300);
  EXPECT_EQ(selItem, -1) << "no front editing in the library-item dialog";
  cabinetDlg = nullptr;
  itemMode = 0;
}

// Deleting the appliance changes the cabinet while the dialog is still open, and the item is held
// aside in holdForDelete. Cancel must hand back the same object with the old front; OK must leave
// nothing held.
TEST(CabinetSpec, DeletingTheApplianceThenCancelPutsTheItemBack) {
  for (bool ok : {false, true}) {
    dlgCabs f;
    cabinet* c = f.cab(100, -50, 30, 24, 84, 270, 1);
    fixtHeader* oven = cabToolFixture::item(12, 24, 22, 24, 0x800);
    c->fixture = oven;
    cabToolFixture::front(c, {{9, 1328}, {15, 1056}, {2, 600}});
    const auto before = cabToolFixture::items(c);
    f.dialogs.expect("CabinetSpec", plat::DialogScript()
                                        .inspect([&](HWND dlg) {
                                          // As a press on the appliance in the preview picks it.
                                          pickFrontAt(900);
                                          // The appliance item reaches from 1056 down to 600, so
                                          // 900 falls inside it. Button 113 is enabled by hand
                                          // because pickFrontAt is called directly, not through a
                                          // mouse press.
                                          ASSERT_EQ(selItem, 1);
                                          EnableWindow(GetDlgItem(dlg, 113), TRUE);
                                        })
                                        .pick(102, 10)
                                        .click(113)
                                        .inspect([&](HWND) { EXPECT_EQ(c->fixture, nullptr); })
                                        .click(ok ? IDOK : IDCANCEL));
    EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), ok ? 1 : 0) << f.dialogs.shown()[0].problem;
    for (auto& b : f.boxes.shown()) ADD_FAILURE() << b.caption << " " << b.text;
    if (ok) {
      EXPECT_EQ(c->fixture, nullptr);
      EXPECT_EQ(holdForDelete, nullptr);
    } else {
      EXPECT_EQ(c->fixture, oven);
      EXPECT_EQ(cabToolFixture::items(c), before);
    }
  }
}

// If the typed values stayed, the width would be 36, the bottom 96 and the top 416. The focus
// leaves the last typed field before Cancel, so the restore is tested after the entries have been
// taken up.
TEST(CabinetSpec, CancelRestoresSizesFrontAndScales) {
  dlgCabs f;
  f.p.planFlags |= 0x0004;
  cabinet* c = f.cab(100, -80, 30, 24, 36);
  cabToolFixture::front(c, {{5, 536}, {11, 440}});
  const auto before = cabToolFixture::items(c);
  f.dialogs.expect("CabinetSpec", plat::DialogScript()
                                      .type(105, "36")
                                      .type(104, "20")
                                      .type(107, "6")
                                      .focus(104)
                                      .pick(101, 0)
                                      .click(IDCANCEL));
  EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 0);
  EXPECT_EQ(c->width, 30);
  EXPECT_EQ(c->topHeight, 576);
  EXPECT_EQ(c->bottomHeight, 0);
  EXPECT_EQ(cabToolFixture::items(c), before);
}

// 300 lies between 424 and 200, so item 1 is current when field 103 is typed in. Leaving the field
// with text that gives no height must not resize the item.
TEST(CabinetSpec, UnreadableItemHeightChangesNothing) {
  dlgCabs f;
  cabinet* c = f.cab(100, -50, 24, 24, 36);
  cabToolFixture::front(c, {{5, 536}, {9, 424}, {2, 200}});
  const auto before = cabToolFixture::items(c);
  f.dialogs.expect("CabinetSpec", plat::DialogScript()
                                      .inspect([&](HWND) { pickFrontAt(300); })
                                      .type(103, "D")
                                      .focus(104)
                                      .type(103, "abc")
                                      .focus(104)
                                      .click(IDCANCEL));
  DoCabDlg(nullptr, nullptr, c);
  EXPECT_EQ(cabToolFixture::items(c), before);
}

TEST(CabinetSpec, RefusedOnTheFoundationFloor) {
  dlgCabs f;
  cabinet* c = f.cab(100, -50, 24, 24, 36);
  // Being non-null is what counts here. No foundation object stands behind this address, so it is
  // cleared again before f is torn down.
  f.p.foundSetup = reinterpret_cast<foundation*>(&f);
  EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 0);
  EXPECT_TRUE(f.shown(31009));
  f.p.foundSetup = nullptr;
}

// The item's own size is 38.5 by 29 by 20 inches, and the xScale of 1.5 is what reset (116) has to
// undo. The width comes out in whole inches: 38.5 gives 39, shown as 624. Reset works with the
// resize option off too, when field 105 itself is locked.
TEST(ItemSpec, SizesFollowTheResizeOptionAndResetGivesTheItemsOwnSize) {
  for (bool option : {false, true}) {
    dlgCabs f;
    if (option) f.p.planFlags |= 0x0004;
    else f.p.planFlags &= ~0x0004;
    cabinet* c = f.cab(100, -50, 40, 30, 40);
    c->fixture = cabToolFixture::item(101, 38.5, 29, 20);
    c->fixture->xScale = 1.5f;
    f.dialogs.expect("ItemSpec", plat::DialogScript()
                                     .inspect([&](HWND dlg) {
                                       EXPECT_EQ(dlgCabs::enabled(dlg, 105), option);
                                       EXPECT_TRUE(dlgCabs::enabled(dlg, 107));
                                     })
                                     .click(116)
                                     .inspect([&](HWND dlg) {
                                       EXPECT_EQ(dlgCabs::value(dlg, 105), 39 * 16);
                                       EXPECT_EQ(dlgCabs::value(dlg, 104), 20 * 16);
                                     })
                                     .click(IDOK));
    EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 1);
    EXPECT_EQ(c->width, 39);
    EXPECT_NEAR(c->vGetlength(), 29, 1e-9);
    EXPECT_EQ(c->topHeight, 320);
    EXPECT_FLOAT_EQ(c->fixture->xScale, 1.0f);
  }
}

// The defaults dialog opens from inside the cabinet dialog, so both scripts are queued before
// DoCabDlg starts. Confirmed defaults are not taken back by the outer Cancel, hence its new text,
// yet the outer dialog still returns 0.
TEST(CabinetSpec, DefaultsConfirmedFromTheCabinetDialogMakeCancelAClose) {
  dlgCabs f;
  cabinet* c = f.cab(100, -50, 24, 24, 36);
  f.dialogs.expect("CabinetSpec", plat::DialogScript()
                                      .click(117)
                                      .inspect([&](HWND dlg) { EXPECT_EQ(dlgCabs::text(dlg, IDCANCEL), "Close"); })
                                      .click(IDCANCEL));
  f.dialogs.expect("CabinetDefault", plat::DialogScript().type(105, "30").focus(106).click(IDOK));
  EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 0);
  EXPECT_EQ(f.p.cabDefaults->width[0], 480) << "the defaults stay written";
  EXPECT_EQ(c->width, 24);
}
