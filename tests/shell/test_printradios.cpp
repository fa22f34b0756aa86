// The Print dialog's two choices are separate: what to print ("Current Screen" or "Entire
// Plan/View") and the size ("Full Page" or to scale); picking one never clears the other, so a
// fitted print stays fitted.
#include "output/printplan.h"
#include "platform/dialog.h"
#include "pdffixture.h"

namespace {

struct PrintRadios : pdfPrintFixture {
  PrintRadios() : pdfPrintFixture("vandotes_print_radios.pdf") {}
};

// Compares with BST_CHECKED, so only a button that is really checked counts.
bool checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

TEST_F(PrintRadios, whatToPrintAndTheSizeAreChosenApart) {
  stroke(0, 0, 0, 240, 0);
  stroke(0, 240, 0, 240, 144);
  // The dialog starts from these globals: 0 and 0 bring it up with 102 (Entire Plan/View) and 105
  // (Full Page) checked.
  printScale = 0;
  printScreen = 0;
  plat::ScriptedDialogs dialogs;
  bool seen = false;
  dialogs.expect("PrintSetup", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     EXPECT_TRUE(checked(d, 102));
                                     EXPECT_TRUE(checked(d, 105));
                                   })
                                   .click(101)
                                   .inspect([](HWND d) {
                                     // 101 and 102 form one group, 105 and 106 the other, so this
                                     // click may clear 102 only.
                                     EXPECT_TRUE(checked(d, 101));
                                     EXPECT_FALSE(checked(d, 102));
                                     EXPECT_TRUE(checked(d, 105)) << "Full Page stays chosen";
                                     EXPECT_FALSE(checked(d, 106));
                                   })
                                   .click(106)
                                   .inspect([&seen](HWND d) {
                                     // The same check the other way round: a change of size must
                                     // leave 101 alone.
                                     EXPECT_TRUE(checked(d, 101)) << "Current Screen stays chosen";
                                     EXPECT_TRUE(checked(d, 106));
                                     EXPECT_FALSE(checked(d, 105));
                                     // Set in the last inspection, so the test cannot pass with
                                     // these checks never run.
                                     seen = true;
                                   })
                                   .click(105)
                                   .click(IDOK));
  command(109);
  ASSERT_TRUE(seen);
  EXPECT_EQ(printScreen, 1);
  // 106 was picked in between, but the later click on 105 decides, so the scale is 0 again after
  // OK.
  EXPECT_EQ(printScale, 0) << "printed fitted to the page, as chosen";
  EXPECT_EQ(pages.size(), 1u);
  // The global outlives this test, so the choice of Current Screen is undone.
  printScreen = 0;
}

}  // namespace
