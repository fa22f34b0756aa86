// The style dialog on polylines: a closed chain of lines takes a fill as a box does, an open
// chain has no fill controls.
#include <gtest/gtest.h>

#include "CADN/cadstyledlg.h"
#include "platform/dialog.h"
#include "cadfixture.h"

namespace {

struct polyStyle : cadFixture, ::testing::Test {
  plat::ScriptedDialogs dialogs;
};

TEST_F(polyStyle, AClosedPolylineTakesAHatchAndAnOpenOneHasNoFill) {
  struct Case {
    bool closed;
    BYTE pattern;  // what the hatch pick leaves in the polyline
  };
  for (const Case c : {Case{true, 3}, Case{false, 255}}) {
    SCOPED_TRACE(c.closed ? "closed" : "open");
    const double dx = c.closed ? 0.0 : 40.0;
    draw(dx, 0, dx + 8, 0);
    draw(dx + 8, 0, dx + 8, 6);
    cadObjectC* r = draw(dx + 8, 6, dx, 6);
    if (c.closed) r = draw(dx, 6, dx, 0);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->which(), cc::polyLine);
    polyLine* P = static_cast<polyLine*>(r);
    ASSERT_EQ(P->isClosed() != 0, c.closed);

    const BYTE colourBefore = P->fillColor;
    // The open chain's fill controls cannot be used, so its script only presses OK.
    dialogs.expect("CadStyle", c.closed ? plat::DialogScript().click(121).pick(120, 3).pick(101, 5).click(IDOK)
                                        : plat::DialogScript().click(IDOK));
    EXPECT_EQ(DoLineStyleDlg(win, win, P), 1);
    ASSERT_FALSE(dialogs.shown().empty());
    for (int id : {121, 122, 101, 120}) EXPECT_EQ(dialogs.shown().back().atStart.at(id).enabled, c.closed) << id;
    EXPECT_EQ(P->fillPattern, c.pattern);
    EXPECT_EQ(P->fillColor, c.closed ? 5 : colourBefore);
  }
}

}  // namespace
