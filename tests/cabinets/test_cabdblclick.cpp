// Opening a selected cabinet's dialog by a double click takes the cabinet's selection outline off
// the window with its handles, so that closing the dialog leaves the window as it was.
#include <gtest/gtest.h>

#include <vector>

#include "../plan/toolfixture.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "cabinets/cabfront.h"
#include "plan/planalloc.h"
#include "platform/dialog.h"

namespace {

// A plan window in base-cabinet mode with one 24-inch cabinet whose back runs along y = 100.
struct shownCab : toolFixture {
  cabinet* c = nullptr;
  shownCab() {
    if (!p.cabDefaults) p.cabDefaults = new cabDefaultBlock;
    p.setCabDefaults();
    slots[0].displayed |= 0x20;
    cState = 330;
    c = cHeapNew(new cabinet(location(70, 100), 24, 24, 36), 9001);
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    c->defaultFront();
  }
};

}  // namespace

TEST(CabDblClick, CancellingTheDialogLeavesNoOutlineBehind) {
  shownCab f;
  plat::ScriptedDialogs dialogs;
  cabinet* c = f.c;
  const std::vector<COLORREF> before = f.image();
  location mid(70, 88);
  int result = 0;
  cabMove* t = cabMove::startEdit(mid, 330, nullptr, result);
  ASSERT_NE(t, nullptr);
  t->armed = 1;
  EXPECT_NE(f.image(), before) << "the selected cabinet shows its handles and outline";
  dialogs.expect("CabinetSpec", plat::DialogScript().click(IDCANCEL));
  eState = t;
  editDblClick(f.win);
  EXPECT_EQ(eState, nullptr);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(c->dragMark, 0);
  EXPECT_EQ(f.image(), before);
}

TEST(CabDblClick, TheDialogHasTheMouseEvenWithTheCursorOnAHandle) {
  shownCab f;
  plat::ScriptedDialogs dialogs;
  location mid(70, 88);
  int result = 0;
  cabMove* t = cabMove::startEdit(mid, 330, nullptr, result);
  ASSERT_NE(t, nullptr);
  t->armed = 1;
  // The cursor rests on the body handle, where the double click is made.
  const LPARAM on = f.at(70, 88);
  t->cursorCheck(f.win, LOWORD(on), HIWORD(on));
  ASSERT_EQ(t->captured, 1);
  ASSERT_EQ(GetCapture(), f.win);
  HWND heldBy = f.win;
  dialogs.expect("CabinetSpec", plat::DialogScript().inspect([&](HWND) { heldBy = GetCapture(); }).click(IDCANCEL));
  eState = t;
  editDblClick(f.win);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(heldBy, nullptr) << "presses in the dialog's preview reach it";
  EXPECT_EQ(GetCapture(), nullptr);
}
