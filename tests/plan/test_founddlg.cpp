// "Foundation Setup": the six sizes shown and clamped on Done, unreadable entries keeping their value, Escape changing nothing.
#include <gtest/gtest.h>

#include "plan/foundation.h"
#include "platform/dialog.h"

namespace {

// Runs DoFoundDlg against a script of typed entries and clicks, then checks its result, the
// controls as they stood at start and end, and the fields of the foundation passed in. Done
// returns 1 and writes the entries back; Escape returns 0 and writes nothing.
TEST(FoundationDialog, DoneClampsAndKeepsUnreadableEntries) {
  plat::ScriptedDialogs dialogs;
  foundation f;
  dialogs.expect("Foundation", plat::DialogScript()
                                   .type(101, "30")
                                   .type(102, "abc")
                                   .type(103, "5")
                                   .type(106, "-40")
                                   .type(105, "120")
                                   .click(122)
                                   .click(IDOK));
  EXPECT_EQ(DoFoundDlg(nullptr, nullptr, &f), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const auto& d = dialogs.shown()[0];
  EXPECT_EQ(d.caption, "Foundation Setup");
  EXPECT_EQ(d.atStart.at(101).text, "8");
  EXPECT_EQ(d.atStart.at(121).check, 1);
  EXPECT_EQ(f.wallThickness, 24) << "30 is clamped";
  EXPECT_EQ(f.wallHeight, 24) << "text that is no number keeps the value";
  EXPECT_EQ(f.footingWidth, 12);
  EXPECT_EQ(f.depth, 120);
  EXPECT_EQ(f.maxPierSpacing, 96);
  EXPECT_EQ(f.foundType, 1);
  // Buttons 121 and 122 exclude each other: the click on 122 cleared 121 and gave foundType 1.
  EXPECT_EQ(d.atEnd.at(121).check, 0);
}

TEST(FoundationDialog, EscapeChangesNothing) {
  plat::ScriptedDialogs dialogs;
  foundation f;
  // Starting from type 1 makes the click on 121 a real change, so a leak past Escape would show.
  f.foundType = 1;
  dialogs.expect("Foundation", plat::DialogScript().type(101, "12").click(121).escape());
  EXPECT_EQ(DoFoundDlg(nullptr, nullptr, &f), 0);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(122).check, 1);
  EXPECT_EQ(f.wallThickness, 8);
  EXPECT_EQ(f.foundType, 1);
}

}  // namespace
