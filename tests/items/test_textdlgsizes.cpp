// The text dialog's character height: plan sizes in a plan window, page sizes in the print
// layout, and the callout dialog keeping plan sizes there.
#include <gtest/gtest.h>

#include <string>

#include "../plan/planfixture.h"
#include "items/edittext.h"
#include "platform/dialog.h"
#include "shell/globals.h"
#include "shell/windarray.h"

namespace {

// Slot 0 stands for a plan window and slot 2, named by printWindNo, for the print layout; a test
// chooses between them through wAp. The globals point into this object while it lives, so the
// destructor must restore them.
struct sizeFixture : planFixture {
  plat::ScriptedDialogs dialogs;
  windArray slots[kWindowSlots];
  windArray* savedA = wA;
  windArray* savedP = wAp;
  int16 savedLayout = printWindNo;

  sizeFixture() {
    wA = slots;
    // Every slot shares the one plan, so changing wAp changes the kind of window but not the plan
    // behind it.
    for (windArray& s : slots) s.mPlan = &p;
    slots[0].kind = 1;
    wAp = &slots[0];
    printWindNo = 2;
  }
  ~sizeFixture() {
    wA = savedA;
    wAp = savedP;
    printWindNo = savedLayout;
  }

  // The script has to be queued before DoTextDlg runs, since the dialog takes its input from
  // there. Moving the focus to field 102 makes the height field lose it before OK is clicked.
  float typed(const std::string& height) {
    dialogs.expect("TextEntry", plat::DialogScript().type(101, height).focus(102).click(IDOK));
    float size = 4.0f;
    std::string text = "Note";
    int arrow = 0;
    EXPECT_EQ(DoTextDlg(nullptr, nullptr, size, text, arrow), 1);
    return size;
  }
};

}  // namespace

// Heights are held to 2 through 120 in a plan window and 0.05 through 4 in the print layout. The
// same 0.5 therefore becomes 2 in slot 0 and stays 0.5 in slot 2.
TEST(TextDialogSizes, PlanWindowsAndThePrintLayoutHaveTheirOwnLimits) {
  sizeFixture f;
  struct Case {
    int slot;
    const char* typed;
    float kept;
  } cases[] = {
      {0, "150", 120.0f}, {0, "1", 2.0f},   {0, "0.5", 2.0f},  {0, "6", 6.0f},
      {2, "10", 4.0f},    {2, "0.01", 0.05f}, {2, "0.5", 0.5f}, {2, "150", 4.0f},
  };
  for (const Case& c : cases) {
    wAp = &f.slots[c.slot];
    EXPECT_FLOAT_EQ(f.typed(c.typed), c.kept) << "slot " << c.slot << " typed " << c.typed;
  }
  for (const auto& d : f.dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
}

// The field is read after the focus has left it and before OK, so the clamping must already show
// there. The size starts at 1 so that the final 4 can only come from the limit.
TEST(TextDialogSizes, TheClampedHeightIsShownInTheField) {
  sizeFixture f;
  wAp = &f.slots[2];
  std::string shown;
  f.dialogs.expect("TextEntry", plat::DialogScript()
                                    .type(101, "10")
                                    .focus(102)
                                    .inspect([&](HWND dlg) {
                                      char buf[40] = {};
                                      GetDlgItemText(dlg, 101, buf, sizeof buf);
                                      shown = buf;
                                    })
                                    .click(IDOK));
  float size = 1.0f;
  std::string text = "Page note";
  int arrow = 0;
  ASSERT_EQ(DoTextDlg(nullptr, nullptr, size, text, arrow), 1);
  EXPECT_FLOAT_EQ(size, 4.0f);
  EXPECT_NE(shown.find('4'), std::string::npos) << shown;
}

TEST(TextDialogSizes, ACalloutInThePrintLayoutKeepsPlanSizes) {
  sizeFixture f;
  wAp = &f.slots[2];
  // The focus is not moved here, so the limit must also be applied on OK. A height of 1 would be
  // within the page limits; getting 2 shows that the plan's lower limit is used.
  f.dialogs.expect("CalloutEntry", plat::DialogScript().type(101, "1").click(IDOK));
  float size = 4.0f;
  char text[16] = "A/1";
  int kind = -1;
  ASSERT_EQ(DoCalloutDlg(nullptr, nullptr, size, text, kind), 1);
  EXPECT_FLOAT_EQ(size, 2.0f);
}
