// The fireplace dialog: fields into the record within their limits and each other, the wall's
// free stretch, the firebox side, Cancel and the foundation floor.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "items/fireplace.h"
#include "items/openingdlg.h"
#include "openingcheck.h"
#include "plan/foundation.h"
#include "platform/dialog.h"

namespace {

struct fireDlgFixture : planFixture {
  plat::ScriptedDialogs dialogs;
  wall* w = nullptr;
  firePlaceO* f = nullptr;
  fireDlgFixture() {
    w = stroke(0, 0, 300, 0, 4.5);
    f = new firePlaceO(100, 200, leftSide, w, rightSide);
    w->openAdd(f);
  }
};

}  // namespace

TEST(FireDialog, FieldsKeepTheirLimitsAndEachOther) {
  fireDlgFixture t;
  // A window 2 inches clear of a fireplace 48 wide at 100 leaves it room up to 120.
  openingCheck::addWindow(t.w, 120 + 2 + 9, 18);
  t.dialogs.expect("FireSpec", plat::DialogScript()
                                   .type(105, "50")
                                   .focus(104)
                                   .type(101, "20'")
                                   .focus(102)
                                   .type(106, "40")
                                   .focus(107)
                                   .type(107, "-3")
                                   .focus(100)
                                   .click(IDOK));
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, t.f), 1);
  ASSERT_EQ(t.dialogs.pending(), 0);
  EXPECT_EQ(t.dialogs.shown()[0].problem, "");
  EXPECT_EQ(t.f->fire.fireboxWidth, 42) << "a firebox of 50 in a fireplace 48 wide is width - 6";
  // The free stretch: from the wall's start clearance to the window less the spacing.
  EXPECT_LE(t.f->pos + t.f->width / 2, 120.0 + 1e-9);
  EXPECT_GE(t.f->pos - t.f->width / 2, 0.0);
  EXPECT_EQ(t.f->width, t.f->fire.fireWidth);
  EXPECT_EQ(t.f->fire.fireboxDepth, 28) << "the depth of 31 keeps 3 inches behind the firebox";
  EXPECT_EQ(t.f->fire.fireboxDepth + t.f->fire.backDepth, 31);
  EXPECT_EQ(openingCheck::check(t.p), "");
}

TEST(FireDialog, OffsetSideCancelAndFoundation) {
  fireDlgFixture t;
  t.f->fire.fireboxOffset = -6;
  t.dialogs.expect("FireSpec", plat::DialogScript().type(100, "200").focus(101).click(132).click(IDCANCEL));
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, t.f), 0);
  const auto& shown = t.dialogs.shown()[0];
  EXPECT_TRUE(shown.atStart.at(131).check);
  EXPECT_EQ(shown.atStart.at(107).text.find("6"), 0u);
  EXPECT_EQ(t.f->fire.fireboxOffset, -6);
  EXPECT_EQ(t.f->fire.fireHeight, 48);
  EXPECT_EQ(t.f->top, 48);
  t.p.foundSetup = new foundation;
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, t.f), 0);
  EXPECT_TRUE(t.shown(31009));
}
