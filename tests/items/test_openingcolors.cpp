// Colours chosen in the door and window dialogs stay when the dialog is closed with Cancel
// ("Close"), and then count as a change of the plan like any other edit.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "items/openingdlg.h"
#include "platform/dialog.h"

namespace {

struct colourCase {
  const char* what;
  bool isDoor;
  bool pickColour;  // Color... with a colour typed and OK in the colours dialog
  int button;       // how the opening's dialog ends
  int changes;      // how much the plan's change count grows
};

TEST(OpeningDialogColours, ColoursKeptByCloseCountAsAChange) {
  const colourCase cases[] = {
      {"door, colour, Close", true, true, IDCANCEL, 1},
      {"door, Cancel alone", true, false, IDCANCEL, 0},
      {"door, colour, OK", true, true, IDOK, 1},
      {"window, colour, Close", false, true, IDCANCEL, 1},
      {"window, Cancel alone", false, false, IDCANCEL, 0},
  };
  for (const colourCase& c : cases) {
    planFixture f;
    plat::ScriptedDialogs dialogs;
    wall* w = f.stroke(0, 0, 300, 0);
    opening* o = nullptr;
    if (c.isDoor) {
      o = new door(150, 36, onLine, w, 335);
    } else {
      auto* n = new nwindow();
      n->pos = 150, n->width = 36;
      o = n;
    }
    w->openAdd(o);
    plat::DialogScript script;
    if (c.pickColour) {
      script.click(118);
      dialogs.expect(c.isDoor ? "DoorSpec" : "WindowSpec", script.click(c.button));
      dialogs.expect(c.isDoor ? "DoorColors" : "WindowColors", plat::DialogScript().type(20, "12").click(IDOK));
    } else {
      dialogs.expect(c.isDoor ? "DoorSpec" : "WindowSpec", script.click(c.button));
    }
    const int before = f.p.changeCount;
    if (c.isDoor)
      DoDoorDlg(nullptr, nullptr, static_cast<door*>(o));
    else
      DoWindowDlg(nullptr, nullptr, static_cast<nwindow*>(o));
    EXPECT_EQ(dialogs.pending(), 0) << c.what;
    const BYTE colour = c.isDoor ? static_cast<door*>(o)->doorColor : static_cast<nwindow*>(o)->frameColor;
    EXPECT_EQ(colour, c.pickColour ? 11 : 255) << c.what << ": the colour outlives Cancel";
    EXPECT_EQ(f.p.changeCount - before, c.changes) << c.what;
  }
}

}  // namespace
