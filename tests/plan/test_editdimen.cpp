// The dimension line tool and "DimSetup": selection between the end zones, sideways drags that
// ignore the part along the line, deletion, and the dialog's limits, messages and snap unit.
#include <gtest/gtest.h>

#include "geometry/fontclass.h"
#include "plan/editdimen.h"
#include "platform/dialog.h"
#include "toolfixture.h"

namespace {

// Three walls at x = 0, 60 and 120 are crossed by a manual line at y = 50. The line is drawn from
// x = -5 to 130, yet the tests find it starting at x = 0 with its third mark at 120, so the end
// zones count from the outer walls and not from the drawn ends.
struct DimTool : ::testing::Test, toolFixture {
  wall* w[3] = {};
  dimenLine* l = nullptr;
  void SetUp() override {
    w[0] = vwall(0);
    w[1] = vwall(60);
    w[2] = vwall(120);
    l = manual(-5, 50, 130, 50);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->numMarks, 3);
  }
  // Arming the tool and storing it in eState lets a later editPress reach it. When nothing is
  // selected the result is null and eState stays as it was.
  editDimen* select(double x, double y) {
    location q(x, y);
    editDimen* t = editDimen::startEdit(q, 359);
    if (t) {
      t->armed = 1;
      eState = t;
    }
    return t;
  }
};

TEST_F(DimTool, OnlyPressesBetweenTheEndZonesSelect) {
  // The first three presses vary the distance from the line: 0 and 3 inches select, 8 does not.
  // The others vary the distance from an end: 1 inch from either end is refused, 10 is accepted.
  const struct {
    double x, y;
    bool selects;
  } cases[] = {{60, 50, true}, {60, 53, true}, {60, 58, false}, {1, 50, false}, {119, 50, false}, {10, 50, true}};
  for (const auto& c : cases) {
    editDimen* t = select(c.x, c.y);
    EXPECT_EQ(t != nullptr, c.selects) << c.x << "," << c.y;
    if (t) {
      EXPECT_EQ(t->which(), 56);
      EXPECT_EQ(t->numHandles, 3);
      EXPECT_EQ(t->handles[2].kind, 1);
      EXPECT_EQ(t->handles[0].kind, 10);
      EXPECT_EQ(t->getObject(), l);
      // The deleted tool must not stay in eState when the next case starts.
      cHeapDelete(t);
      eState = nullptr;
    }
  }
}

TEST_F(DimTool, HiddenLinesCannotBeSelected) {
  // Clearing both low bits hides the line. Setting only 0x2 again still leaves bit 0x1 off, which
  // the manual line needs.
  slots[0].displayed &= ~0x3u;
  EXPECT_EQ(select(60, 50), nullptr);
  slots[0].displayed |= 0x2u;  // exterior lines only: the manual line stays out of reach
  EXPECT_EQ(select(60, 50), nullptr);
}

TEST_F(DimTool, DragMovesTheLineAcrossItselfOnly) {
  editDimen* t = select(60, 50);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(editPress(win, 0, at(60, 50)), t);
  editMove(win, at(80, 60));
  // The whole drag is 30 inches along the line and 20 across it, so y goes from 50 to 70 while x
  // stays 0.
  editMove(win, at(90, 70));
  editRelease(win);
  EXPECT_NEAR(l->location::y, 70.0, 0.51);
  EXPECT_NEAR(l->location::x, 0.0, 1e-9) << "the part of the drag along the line does not count";
  ASSERT_EQ(l->numMarks, 3);
  // The moved line still crosses the same walls, so its marks keep their items and positions.
  EXPECT_EQ(l->marks[1].item, w[1]);
  EXPECT_NEAR(l->marks[2].pos, 120.0, 1e-4);
}

TEST_F(DimTool, APressOffTheMiddleHandleLetsGo) {
  editDimen* t = select(60, 50);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(editPress(win, 0, at(20, 80)), nullptr);
  EXPECT_NEAR(l->location::y, 50.0, 1e-9);
}

TEST_F(DimTool, DeleteTakesTheLineOutOfThePlan) {
  editDimen* t = select(60, 50);
  ASSERT_NE(t, nullptr);
  t->deleteObject();
  EXPECT_EQ(t->getObject(), nullptr);
  EXPECT_EQ(lines(), 0);
}

struct DimSetup : ::testing::Test, dimenFixture {};

TEST_F(DimSetup, LimitsMessagesAndOptionsOnOK) {
  plat::ScriptedDialogs dialogs;
  // Bit 0x0001 makes box 107 start checked. The click on 107 then clears it, which is why the
  // exact comparison of the options at the end has no 0x0001.
  slots[0].options = 0x0001;
  p.snapUnit = 16;
  dialogs.expect("DimSetup", plat::DialogScript()
                                 .type(126, "2000")
                                 .type(127, "abc")
                                 .type(128, "4'")
                                 .type(130, "0")
                                 .click(107)
                                 .click(122)
                                 .click(132)
                                 .type(113, "2")
                                 .focus(123)
                                 .click(IDOK));
  EXPECT_EQ(DoDimDlg(nullptr, nullptr), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const auto& d = dialogs.shown()[0];
  EXPECT_EQ(d.caption, "Dimensions  Setup");
  EXPECT_EQ(d.atStart.at(107).check, 1);
  EXPECT_EQ(d.atStart.at(131).check, 1);
  EXPECT_EQ(d.atStart.at(114).check, 1);
  EXPECT_EQ(d.atStart.at(126).text, "192");
  EXPECT_EQ(d.atEnd.at(126).text, "1200") << "a value above the limit is cut to it";
  EXPECT_EQ(d.atEnd.at(127).text, "24") << "letters put back the value before";
  EXPECT_EQ(p.autoReach, 1200);
  EXPECT_EQ(p.manualReach, 24);
  EXPECT_EQ(p.firstLineOffset, 48);
  EXPECT_EQ(p.minDimenArea, 0) << "0 is accepted";
  EXPECT_EQ(slots[0].options, 0x0200u | 0x0800u);
  // The stored unit is 16 times the number typed in field 113: 2 gives 32.
  EXPECT_EQ(p.snapUnit, 32);
}

TEST_F(DimSetup, SnapDistancesFollowTheSnapUnit) {
  plat::ScriptedDialogs dialogs;
  p.snapUnit = 16;
  p.setMin();
  ASSERT_DOUBLE_EQ(p.snapDist, 5.5);
  dialogs.expect("DimSetup", plat::DialogScript().type(113, "6").focus(123).click(IDOK));
  // OK alone must refresh both snap distances, as setMin is not called again here.
  EXPECT_EQ(DoDimDlg(nullptr, nullptr), 1);
  EXPECT_EQ(p.snapUnit, 96);
  EXPECT_DOUBLE_EQ(p.snapDist, 12.0);
  EXPECT_DOUBLE_EQ(p.baseSnapDist, 12.0);
}

TEST_F(DimSetup, UnrestrictedStoresZeroAndInchesBringsBackTheLastValue) {
  plat::ScriptedDialogs dialogs;
  p.snapUnit = 8;
  // Scripts are used up in order, one for each DoDimDlg call.
  dialogs.expect("DimSetup", plat::DialogScript().click(115).click(IDOK));
  dialogs.expect("DimSetup", plat::DialogScript().click(115).click(114).click(IDOK));
  dialogs.expect("DimSetup", plat::DialogScript().type(123, "30").type(124, "50").escape());
  EXPECT_EQ(DoDimDlg(nullptr, nullptr), 1);
  EXPECT_EQ(p.snapUnit, 0);
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(113).enabled, false);
  EXPECT_EQ(DoDimDlg(nullptr, nullptr), 1);
  EXPECT_EQ(dialogs.shown()[1].atStart.at(115).check, 1);
  // The first OK stored 0, so the 8 set at the start does not come back.
  EXPECT_EQ(p.snapUnit, 16) << "the field showed 16 while unrestricted";
  // This is a static shared beyond the plan, so its value is read just before the cancelled dialog
  // and compared after it.
  const int16 keep = fontclass::dimSizeMin;
  EXPECT_EQ(DoDimDlg(nullptr, nullptr), 0);
  EXPECT_EQ(p.dimNumHeight, 5) << "Cancel changes nothing";
  EXPECT_EQ(fontclass::dimSizeMin, keep);
}

}  // namespace
