// The fireplace dialog on the record of a free-standing fireplace: no wall limits its width,
// every change is handed to the item, Cancel hands back the old record.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "items/fireplace.h"
#include "items/openingdlg.h"
#include "plan/foundation.h"
#include "platform/dialog.h"

TEST(FireDialogFree, TheRecordTakesTheFieldsAndTheItemEachChange) {
  planFixture t;
  plat::ScriptedDialogs dialogs;
  firePlace rec;
  int taken = 0, widthSeen = 0;
  auto take = [&] {
    ++taken;
    widthSeen = rec.fireWidth;
  };
  dialogs.expect("FireSpec", plat::DialogScript().type(101, "20'").focus(102).type(102, "40").focus(100).click(IDOK));
  EXPECT_EQ(DoFireDlgFree(nullptr, nullptr, rec, nullptr, take), 1);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(rec.fireWidth, 240) << "no wall stretch limits a free-standing fireplace";
  EXPECT_EQ(rec.hearthWidth, 48 + 192);
  EXPECT_EQ(rec.fireboxDepth + rec.backDepth, 40);
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(widthSeen, 240);

  const firePlace before = rec;
  dialogs.expect("FireSpec", plat::DialogScript().type(100, "30").focus(101).click(IDCANCEL));
  EXPECT_EQ(DoFireDlgFree(nullptr, nullptr, rec, nullptr, take), 0);
  EXPECT_EQ(rec.fireHeight, before.fireHeight);
  EXPECT_EQ(taken, 4);  // the change, then the old record back

  t.p.foundSetup = new foundation;
  EXPECT_EQ(DoFireDlgFree(nullptr, nullptr, rec, nullptr, take), 0);
  EXPECT_TRUE(t.shown(31009));
}
