// The Help button of "Set Dimension Line" shows the dialog's help topic.
#include "shellfixture.h"

#include "platform/dialog.h"
#include "platform/winhelp.h"
#include "plan/editwall.h"

// The dialog procedure of "Set Dimension Line", which the wall tool keeps to itself.
BOOL FORCEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

using ForceHelp = shellFixture;

// A tool that is no wall tool: the dialog then takes its limits from the tool's owner.
struct anyTool : editGen {
  editGen* initEdit(HWND, int, LPARAM) override { return nullptr; }
  void execEdit(HWND, LPARAM) override {}
  void finishEdit(HWND) override {}
  void dblClick(HWND) override {}
  lobject* getObject() override { return nullptr; }
  void memCheck() override {}
  int16 which() const override { return 54; }
};

TEST_F(ForceHelp, TheHelpButtonShowsTheDialogsTopic) {
  anyTool tool;
  editGen* keep = gEdWall;
  gEdWall = &tool;
  plat::RecordedHelp help;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ForceWall", plat::DialogScript().click(10).escape());
  DialogBox(cG->hInstance, "ForceWall", wA[0].hWnd, FORCEDLGPROC);
  gEdWall = keep;
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  ASSERT_EQ(help.requests().size(), 1u);
  EXPECT_EQ(help.requests()[0].command, HELP_CONTEXT);
  EXPECT_EQ(help.requests()[0].context, 48);
}

}  // namespace
