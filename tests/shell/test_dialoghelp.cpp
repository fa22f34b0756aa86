// The Help button of each setup and choice dialog opens that dialog's own topic rather than
// closing the help window.
#include <functional>

#include "shellfixture.h"

#include "geometry/heapcheck.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "plan/editdimen.h"
#include "plan/editroom.h"
#include "plan/foundation.h"
#include "plan/plancheck.h"
#include "plan/room.h"
#include "platform/dialog.h"
#include "platform/winhelp.h"
#include "shell/colordlg.h"
#include "shell/setupdlg.h"
#include "shell/showfloors.h"
#include "view3d/setup3d.h"

namespace {

using DialogHelp = shellFixture;

// Each row pairs a dialog template and the help context expected from it with a function that
// opens the dialog. The test runs every row through a scripted dialog and a help recorder, so a
// new dialog needs only another row.
struct HelpCase {
  const char* name;  // the template
  long context;
  std::function<void(HWND)> open;
};

TEST_F(DialogHelp, EachHelpButtonOpensItsDialogsTopic) {
  // The functions in the table hold references to these objects, so they must live until the loop
  // ends.
  foundation found;
  room r;
  location pos(0.0, 0.0);
  const HelpCase cases[] = {
      {"Setup3D", 45, [](HWND w) { Do3DSetupDlg(nullptr, w); }},
      {"DimSetup", 12, [](HWND w) { DoDimDlg(nullptr, w); }},
      {"PlanCheck", 16, [&pos](HWND w) { DoCheckDlg(nullptr, w, 1, pos, 1, 1); }},
      {"RoomSpec", 34, [&r](HWND w) { DoRoomDlg(nullptr, w, &r); }},
      {"Foundation", 19, [&found](HWND w) { DoFoundDlg(nullptr, w, &found); }},
      {"NewWorking", 21, [](HWND w) { DoMasterDlg2(nullptr, w); }},
      {"GenSetup", 44, [](HWND w) { DoGenSetupDlg(nullptr, w); }},
      {"ShowItemC1", 17, [](HWND w) { DoShowDlg(nullptr, w, cmd::showItems); }},
      {"ShowItemC2", 10, [](HWND w) { DoShowDlg(nullptr, w, cmd::setPlanColors); }},
      {"PlanColors", 8, [](HWND w) { DoPlanColorDlg(nullptr, w); }},
      {"ColorSetup", 25,
       [](HWND w) {
         int16 colour = 0;
         DoColorDlg(nullptr, w, colour, 0, 0);
       }},
      {"ShowMatItems", 47,
       [](HWND w) {
         plan* p = planOf(0);
         // The plan gets an empty material list with its owner set before the dialog opens. This
         // row is last, so no other row runs with that list in place.
         p->matList = cHeapNew(new materialList, 21);
         p->matList->owner = p;
         DoShowMatDlg(nullptr, w);
       }},
  };
  HWND w = wA[0].hWnd;
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both recorders are made afresh for each row, so a count of one refers to this dialog alone.
    plat::RecordedHelp help;
    plat::ScriptedDialogs dialogs;
    // The script must be waiting before the dialog opens. Button 10 has to produce the help
    // request, and Cancel then ends the dialog so that open can return.
    dialogs.expect(c.name, plat::DialogScript().click(10).click(IDCANCEL));
    c.open(w);
    // The sizes are asserted first because the next checks index element 0.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].problem, "");
    ASSERT_EQ(help.requests().size(), 1u);
    EXPECT_EQ(help.requests()[0].command, HELP_CONTEXT);
    EXPECT_EQ(help.requests()[0].context, c.context);
  }
}

}  // namespace
