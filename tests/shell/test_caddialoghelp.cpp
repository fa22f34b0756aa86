// F1 in the CAD dialogs: each dialog names its own help topic while it is on screen, F1 opens
// that topic, and the topic of whatever was open before comes back when the dialog ends.
#include <functional>

#include "CADN/box.h"
#include "CADN/caddialogs.h"
#include "CADN/cadstyledlg.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "platform/dialog.h"
#include "platform/winhelp.h"
#include "shellfixture.h"

namespace {

struct CadDialogHelp : shellFixture {
  picture* pic = nullptr;
  void SetUp() override {
    shellFixture::SetUp();
    command(660);
    pic = planOf(0)->cadPict;
    ASSERT_NE(pic, nullptr);
  }
};

struct DialogCase {
  const char* name;     // the template
  int16 context;        // its help topic
  std::function<int(HWND, cadObjectC*)> open;
};

TEST_F(CadDialogHelp, f1InEachCadDialogOpensThatDialogsTopic) {
  HWND w = wA[0].hWnd;
  pic->placePoint(w, location(0.0, 0.0), 1);
  auto* l = new line(pvector(location(0, 0), location(24, 0), 1));
  auto* b = new box(pvector(location(0, 48), location(24, 48), 1), 12);
  const DialogCase cases[] = {
      {"CadSetup", 65, [](HWND h, cadObjectC*) { return DoCadDlg(h); }},
      {"NewArc", 63, [](HWND h, cadObjectC*) { return DoArcDlg(h); }},
      {"NewLine", 62, [](HWND h, cadObjectC*) { return DoNewCadDlg(h, 202); }},
      {"MovePoint", 62, [](HWND h, cadObjectC*) { return DoNewCadDlg(h, 251); }},
      {"EditCadItem", 67, [](HWND h, cadObjectC* f) { return DoEditCadDlg(h, f); }},
      {"LineStyle", 66, [](HWND h, cadObjectC* f) { return DoLineStyleDlg(h, h, f); }},
      {"CadStyle", 66, [b](HWND h, cadObjectC*) { return DoLineStyleDlg(h, h, b); }},
      {"HatchStyle", 66,
       [](HWND h, cadObjectC*) {
         BYTE pattern = 255, colour = 255;
         return DoHatchDlg(h, pattern, colour, 3);
       }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog that was open before this one keeps its own topic afterwards.
    currentDialog = 12;
    plat::RecordedHelp help;
    int16 during = 0;
    plat::ScriptedDialogs dialogs;
    dialogs.expect(c.name, plat::DialogScript()
                               .inspect([&during](HWND) {
                                 during = currentDialog;
                                 KYBDHOOKPROC(0, VK_F1, 0);
                               })
                               .click(IDCANCEL));
    c.open(w, l);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(during, c.context);
    ASSERT_EQ(help.requests().size(), 1u);
    EXPECT_EQ(help.requests()[0].command, HELP_CONTEXT);
    EXPECT_EQ(help.requests()[0].context, c.context);
    EXPECT_EQ(currentDialog, 12);
  }
  currentDialog = 0;
}

TEST_F(CadDialogHelp, newArcWithoutAReferencePointLeavesTheTopicAlone) {
  // No dialog comes up (message 8001), so no topic is taken.
  currentDialog = 0;
  plat::ScriptedDialogs dialogs;
  EXPECT_EQ(DoArcDlg(wA[0].hWnd), 0);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(currentDialog, 0);
}

}  // namespace
