// Delete Items: the dialog's scope and category bits, which cabinets and library items each
// category takes, one room against the whole floor, the messages of a click, and room rectangles.
#include <gtest/gtest.h>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "items/service.h"
#include "items/textobj.h"
#include "plan/deleteitems.h"
#include "plan/room.h"
#include "platform/dialog.h"
#include "toolfixture.h"

namespace {

// Runs Delete Items without a user: messages go straight to the dialog procedure, and deletions go
// through deleteItemsAt with a point on the plan. The two halves meet in g.deleteKind (2 for one
// room, 3 for the whole floor, 0 once closed) and g.deleteMask, which the dialog tests read and
// the deletion tests set by hand before each call. Helpers put objects in the plan's lists, and
// the tests then look pointers up by list position, because a deleted object must not be
// dereferenced.
struct DeleteItems : ::testing::Test, toolFixture {
  fixtHeader fixture99, furniture100;
  void SetUp() override {
    p.setDefaults();
    p.setMin();
    fixture99.type = 99;
    furniture100.type = 100;
  }
  void TearDown() override {
    if (g.hDeleteDlg) DestroyWindow(g.hDeleteDlg);
  }
  // The cabinet's point lies half its width in from x, so cab(10, 10, h) is placed at (22, 10).
  // The header is stored as given and may be null; callers pass a copyFixt() rather than the
  // fixture's own member.
  cabinet* cab(double x, double y, fixtHeader* h) {
    auto* c = new cabinet;
    static_cast<pvector&>(*c) = pvector(location(x + 12, y), vector(0, 1, 24, 2));
    c->width = 24;
    c->fixture = h;
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    return c;
  }
  textObj* text(double x, double y) {
    auto* t = new textObj;
    t->setlocation(x, y);
    p.textList.pAddEnd(t);
    return t;
  }
  void click(HWND dlg, int id) { DELDLGPROC(dlg, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  // Calling the procedure directly does not flip the box as a real click would, so the state is
  // changed first. A second call for the same id therefore unchecks it.
  void check(HWND dlg, int id) {
    CheckDlgButton(dlg, id, IsDlgButtonChecked(dlg, id) ? 0u : 1u);
    click(dlg, id);
  }
  // Two rooms side by side: x 0..120 and 120..240, 180 deep.
  void house() {
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    stroke(120, 0, 120, 180, 4);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(faults(), "");
  }
};

TEST_F(DeleteItems, TheDialogSetsScopeAndCategoryBits) {
  HWND dlg = DoDelDlg(nullptr, nullptr);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(g.hDeleteDlg, dlg);
  EXPECT_EQ(g.deleteKind, 2);
  EXPECT_EQ(g.deleteMask, 0);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 103), 1u);
  EXPECT_FALSE(plat::readDialog(dlg).at(111).enabled);
  const struct {
    int id;
    int16 mask;
  } boxes[] = {{107, 1}, {108, 3}, {109, 7}, {110, 15}, {108, 13}};
  for (const auto& b : boxes) {
    check(dlg, b.id);
    EXPECT_EQ(g.deleteMask, b.mask) << b.id;
  }
  click(dlg, 104);
  EXPECT_EQ(g.deleteKind, 3);
  EXPECT_TRUE(plat::readDialog(dlg).at(111).enabled);
  check(dlg, 111);
  EXPECT_EQ(g.deleteMask, 13 | 16);
  click(dlg, 103);
  EXPECT_EQ(g.deleteKind, 2);
  EXPECT_FALSE(plat::readDialog(dlg).at(111).enabled);
  EXPECT_EQ(g.deleteMask, 13 | 16) << "the bit stays while the box is disabled";
  click(dlg, 104);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 111), 1u);

  // Mode 642 must survive this button, whereas the next test closes the window in mode 360 and
  // expects 0.
  g.requestMode = 642;
  click(dlg, 2);
  EXPECT_EQ(g.hDeleteDlg, nullptr);
  EXPECT_EQ(g.deleteKind, 0);
  EXPECT_EQ(g.requestMode, 642) << "Place Outlets stays pending";
}

TEST_F(DeleteItems, ClosingOtherwiseEndsTheRequest) {
  HWND dlg = DoDelDlg(nullptr, nullptr);
  g.requestMode = 360;
  DELDLGPROC(dlg, WM_CLOSE, 0, 0);
  EXPECT_EQ(g.requestMode, 0);
  EXPECT_EQ(g.hDeleteDlg, nullptr);
}

TEST_F(DeleteItems, EachCategoryTakesItsCabinetsAndLibraryItems) {
  const struct {
    int16 mask;
    // A cabinet with no header goes with type 99 under bit 1; type 100 answers to bit 2 alone.
    bool plainGoes, fixtureGoes, furnitureGoes;
  } cases[] = {{1, true, true, false}, {2, false, false, true}, {3, true, true, true}, {4, false, false, false}};
  for (const auto& c : cases) {
    cabinet* plain = cab(10, 10, nullptr);
    cabinet* fx = cab(40, 10, fixture99.copyFixt());
    cabinet* fu = cab(70, 10, furniture100.copyFixt());
    g.deleteMask = c.mask;
    g.deleteKind = 3;
    // With the whole floor in scope the point does not matter, so one far from the cabinets will
    // do.
    location q(500, 500);
    deleteItemsAt(q);
    EXPECT_EQ(p.cabList.position(plain) < 0, c.plainGoes) << c.mask;
    EXPECT_EQ(p.cabList.position(fx) < 0, c.fixtureGoes) << c.mask;
    EXPECT_EQ(p.cabList.position(fu) < 0, c.furnitureGoes) << c.mask;
    // Survivors are removed so that the next mask starts with just its own three cabinets.
    for (cabinet* k : {plain, fx, fu})
      if (p.cabList.position(k) >= 0) cHeapDelete(k);
  }
}

TEST_F(DeleteItems, OneRoomAgainstTheWholeFloor) {
  house();
  textObj* inLeft = text(60, 90);
  textObj* inRight = text(180, 90);
  cabinet* left = cab(20, 20, nullptr);
  cabinet* right = cab(150, 20, nullptr);
  auto* outlet = new service;
  outlet->along = 60;
  outlet->side = 0;
  wall* bottom = wallAt(60, 0);
  ASSERT_NE(bottom, nullptr);
  outlet->servAdd(bottom);
  // The line crosses both rooms, so it belongs to neither alone.
  auto* d = new dimenLine(location(-10, 90), location(250, 90), 24, 1, 0);
  ASSERT_GE(d->numMarks, 2);

  g.deleteMask = delText | delCabinets | delDimensions | delElectrical;
  g.deleteKind = 2;
  location q(60, 90);
  deleteItemsAt(q);
  EXPECT_LT(p.textList.position(inLeft), 0);
  EXPECT_GE(p.textList.position(inRight), 0);
  EXPECT_LT(p.cabList.position(left), 0);
  EXPECT_GE(p.cabList.position(right), 0);
  EXPECT_EQ(bottom->servList.numNodes(), 0) << "the outlet on the room's face";
  EXPECT_EQ(lines(), 1) << "one room's deletion leaves dimension lines alone";
  EXPECT_EQ(faults(), "");

  // Same mask and point: only the scope differs, and now the right room and the dimension line go
  // too.
  g.deleteKind = 3;
  deleteItemsAt(q);
  EXPECT_EQ(p.textList.numNodes(), 0);
  EXPECT_EQ(p.cabList.numNodes(), 0);
  EXPECT_EQ(bottom->servList.numNodes(), 0);
  EXPECT_EQ(lines(), 0);
  EXPECT_EQ(faults(), "");
}

TEST_F(DeleteItems, AClickOutsideEveryRoomOrAfterTheDialogClosedIsReported) {
  house();
  g.deleteMask = delText;
  g.deleteKind = 2;
  location out(500, 500);
  deleteItemsAt(out);
  EXPECT_TRUE(shown(30011));
  g.deleteKind = 0;
  // This point is inside the left room, so only the closed dialog can cause the message.
  location in(60, 90);
  deleteItemsAt(in);
  EXPECT_TRUE(shown(30012));
}

TEST_F(DeleteItems, ARoomInNegativeCoordinatesGetsItsTrueRectangle) {
  // With both axes wholly negative, an extent started from zero would wrongly give right 0 and top
  // 0 instead of -100 and -50.
  stroke(-300, -200, -100, -200);
  stroke(-100, -200, -100, -50);
  stroke(-100, -50, -300, -50);
  stroke(-300, -50, -300, -200);
  p.updateRooms(1);
  location q(-200, -120);
  boolean made = bFalse;
  room* r = p.setInSide(q, made, 0);
  ASSERT_NE(r, nullptr);
  tagFRECT box;
  r->setFRect(box);
  EXPECT_DOUBLE_EQ(box.left, -300);
  EXPECT_DOUBLE_EQ(box.right, -100);
  EXPECT_DOUBLE_EQ(box.top, -50);
  EXPECT_DOUBLE_EQ(box.bottom, -200);
  room empty;
  // The box still holds -300 to -100 here, so the check also fails if setFRect leaves it
  // untouched.
  empty.setFRect(box);
  EXPECT_GT(box.left, box.right) << "no entries: an empty rectangle";
}

}  // namespace
