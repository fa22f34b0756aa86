// The 3D preferences and the table of tuning values, run through their commands under scripts:
// the plan's 3D option bits, the sorting tolerance kept in range, the overlap switch, and fields
// that leave their value alone.
#include <cstring>

#include "platform/dialog.h"
#include "resources/commands.h"
#include "view3d/setup3d.h"
#include "../shell/shellfixture.h"

namespace {

// debugVal is global and outlives a test, so each test starts from the defaults and puts back what
// it found. The values are saved before the defaults overwrite them, and restored only after the
// base fixture has shut down.
struct Setup3D : shellFixture {
  int16 saved[kDebugVals];
  void SetUp() override {
    std::memcpy(saved, debugVal, sizeof saved);
    debugValDefaults();
    shellFixture::SetUp();
  }
  void TearDown() override {
    shellFixture::TearDown();
    std::memcpy(debugVal, saved, sizeof saved);
  }
  // Reads a field while the dialog is still open, so it is called from inside an inspect step.
  static std::string text(HWND d, int id) { return plat::readDialog(d).at(id).text; }
};

TEST_F(Setup3D, TheTuningValuesStartFromTheirDefaults) {
  // Entry 1 is the sorting tolerance, 100 by default, and entry 3 the overlap switch, off by
  // default. Later tests count on both.
  const int16 want[kDebugVals] = {1, 100, 1, 0, 1, 1024, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kDebugVals; ++i) EXPECT_EQ(debugVal[i], want[i]) << i;
}

TEST_F(Setup3D, PreferencesShowAndSetTheOptionBitsAndTheTwoValues) {
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  // Two of the six option bits are set, and the lower ten are left as the plan had them.
  p->planFlags = static_cast<uint16>((p->planFlags & 0x03FF) | 0x0800 | 0x4000);
  debugVal[3] = 1;
  plat::ScriptedDialogs dialogs;
  // Box 101 goes on, 102 off and 106 on, while 105 stays as it was. Moving the focus out of field
  // 111 corrects the typed 10 to 50 at once, before OK is clicked. The click on 120 then unchecks
  // the overlap box.
  dialogs.expect("Setup3D", plat::DialogScript()
                                .inspect([](HWND d) {
                                  const plat::DialogState s = plat::readDialog(d);
                                  // Box 101 + i shows bit 0x0400 << i: 0x0800 checks the box for i
                                  // = 1 and 0x4000 the one for i = 4.
                                  const int want[6] = {0, 1, 0, 0, 1, 0};
                                  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.at(101 + i).check, want[i]) << i;
                                  EXPECT_EQ(s.at(111).text, "100");
                                  EXPECT_EQ(s.at(120).check, 1);
                                })
                                .click(101)
                                .click(102)
                                .click(106)
                                .type(111, "10")
                                .focus(120)
                                .inspect([](HWND d) { EXPECT_EQ(text(d, 111), "50"); })
                                .click(120)
                                .click(IDOK));
  // Taken before the command runs, to compare with afterwards.
  const uint16 low = p->planFlags & 0x03FF;
  command(426);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(dialogs.shown()[0].result, 1);
  // From 0x0800 and 0x4000, the clicks add 0x0400 and 0x8000 and remove 0x0800.
  EXPECT_EQ(p->planFlags & 0xFC00, 0x0400 | 0x4000 | 0x8000);
  EXPECT_EQ(p->planFlags & 0x03FF, low) << "the other option bits stay";
  EXPECT_EQ(debugVal[1], 50);
  EXPECT_EQ(debugVal[3], 0) << "unchecking the overlap box turns it off";
}

TEST_F(Setup3D, TheToleranceIsKeptWithinItsLimitsAndTextThatIsNoNumberChangesNothing) {
  // Numbers outside 50 .. 20000 move to the nearer limit: 30000 becomes 20000 and -5 becomes 50.
  // Letters or an empty field leave the 100 set before each case.
  struct {
    const char* typed;
    int kept;
    bool viaEnter;  // ended with Enter, the focus still in the field
  } cases[] = {{"30000", 20000, false}, {"abc", 100, false}, {"750", 750, true}, {"-5", 50, true}, {"", 100, false}};
  for (const auto& c : cases) {
    // Reset on each pass, because the value accepted in the case before would otherwise remain.
    debugVal[1] = 100;
    plat::ScriptedDialogs dialogs;
    plat::DialogScript s;
    // Enter closes the dialog without the focus leaving the field, so the limits must also be
    // applied on that path.
    s.type(111, c.typed);
    if (c.viaEnter) s.enter();
    else s.click(IDOK);
    dialogs.expect("Setup3D", s);
    command(426);
    ASSERT_EQ(dialogs.shown().size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.shown()[0].problem, "") << c.typed;
    EXPECT_EQ(debugVal[1], c.kept) << c.typed;
  }
}

TEST_F(Setup3D, CancelInPreferencesChangesNothing) {
  plan* p = planOf(0);
  const uint16 flags = p->planFlags;
  plat::ScriptedDialogs dialogs;
  // Changes an option box, the tolerance and the overlap box, so that Cancel has to discard each
  // kind of value.
  dialogs.expect("Setup3D", plat::DialogScript().click(101).type(111, "900").click(120).click(IDCANCEL));
  command(426);
  EXPECT_EQ(dialogs.shown()[0].result, 0);
  EXPECT_EQ(p->planFlags, flags);
  EXPECT_EQ(debugVal[1], 100);
  EXPECT_EQ(debugVal[3], 0);
}

TEST_F(Setup3D, TheTableShowsEveryValueAndTakesTheFieldsThatAreNumbers) {
  // A value other than the default 1024 shows that the table reads the current entries.
  debugVal[5] = 512;
  plat::ScriptedDialogs dialogs;
  // Field 100 + i holds debugVal[i], so 100 .. 119 cover the twenty entries. Each field is taken
  // by itself: the empty 100 and the letter in 108 are passed over, while -3 and 77 are stored. No
  // limits apply to the -3.
  dialogs.expect("DebugSetup", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     const plat::DialogState s = plat::readDialog(d);
                                     EXPECT_EQ(s.at(100).text, "1");
                                     EXPECT_EQ(s.at(105).text, "512");
                                     EXPECT_EQ(s.at(107).text, "24");
                                     EXPECT_EQ(s.at(119).text, "0");
                                   })
                                   .type(100, "")
                                   .type(106, "-3")
                                   .type(108, "x")
                                   .type(119, "77")
                                   .click(IDOK));
  command(425);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(debugVal[0], 1) << "an empty field leaves its entry";
  EXPECT_EQ(debugVal[6], -3);
  EXPECT_EQ(debugVal[8], 0);
  EXPECT_EQ(debugVal[19], 77);
  EXPECT_EQ(debugVal[5], 512);

  plat::ScriptedDialogs again;
  // A valid number followed by Cancel must not reach the table, so entry 1 keeps 100.
  again.expect("DebugSetup", plat::DialogScript().type(101, "5").click(IDCANCEL));
  command(425);
  EXPECT_EQ(debugVal[1], 100);
}

// Asks only whether the command is available; no dialog is opened.
TEST_F(Setup3D, ThePreferencesCommandCanRun) { EXPECT_TRUE(res::commandReady(426)); }

}  // namespace
