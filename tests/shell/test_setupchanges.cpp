// Plan Setup and Dimensions Setup on a plan that has just been saved: a confirmed change leaves the
// plan marked changed, so closing it asks whether to save; confirming the same values or cancelling
// does not.
#include <functional>
#include <string>

#include "platform/dialog.h"
#include "shell/setupdlg.h"
#include "shellfixture.h"

namespace {

// Each test walks a table of cases over the one plan in slot 0. A case zeroes changeCount, queues
// scripted answers for the dialog, sends the menu command and then checks whether the count has
// left zero. The script must be queued before the command, because the dialog is expected to have
// been shown by the time command() returns. The plan outlives a case, so edited settings are
// copied first and put back last.
struct SetupChanges : shellFixture {};

struct Case {
  const char* what;
  // A function rather than a ready script, so that each case builds its own when the loop reaches
  // it.
  std::function<plat::DialogScript()> script;
  bool changed;
};

TEST_F(SetupChanges, AConfirmedPlanSetupChangeMarksThePlanChanged) {
  const Case cases[] = {
      {"undo option", [] { return plat::DialogScript().click(101).click(IDOK); }, true},
      {"minimum length", [] { return plat::DialogScript().type(111, "30").click(IDOK); }, true},
      {"arrow scroll", [] { return plat::DialogScript().type(112, "24").click(IDOK); }, true},
      {"a thickness", [] { return plat::DialogScript().type(121, "3 1/2").click(IDOK); }, true},
      {"nothing changed", [] { return plat::DialogScript().click(IDOK); }, false},
      {"cancelled", [] { return plat::DialogScript().type(111, "30").click(IDCANCEL); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan* p = planOf(0);
    ASSERT_NE(p, nullptr);
    // Zero stands for a plan with nothing to save; only zero or nonzero is tested later, so the
    // size of a step doesn't matter.
    p->changeCount = 0;
    const int16 minLength = p->minWallLength, scroll = p->scrollStep, thick = p->nominalThick[1];
    const uint16 flags = p->planFlags;
    plat::ScriptedDialogs dialogs;
    dialogs.expect("GenSetup", c.script());
    command(511);
    // A failed ASSERT leaves the whole test, skipping the restore and the remaining cases.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].problem, "");
    EXPECT_EQ(p->changeCount != 0, c.changed);
    // Put the settings back so that each case starts from the same plan.
    p->minWallLength = static_cast<BYTE>(minLength);
    p->scrollStep = scroll;
    p->nominalThick[1] = thick;
    p->planFlags = flags;
  }
}

TEST_F(SetupChanges, AConfirmedDimensionSettingChangeMarksThePlanChanged) {
  const Case cases[] = {
      {"number height", [] { return plat::DialogScript().type(123, "9").click(IDOK); }, true},
      {"line separation", [] { return plat::DialogScript().type(129, "30").click(IDOK); }, true},
      {"snap unit", [] { return plat::DialogScript().click(115).click(IDOK); }, true},
      {"nothing changed", [] { return plat::DialogScript().click(IDOK); }, false},
      {"cancelled", [] { return plat::DialogScript().type(123, "9").click(IDCANCEL); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan* p = planOf(0);
    ASSERT_NE(p, nullptr);
    p->changeCount = 0;
    const int16 height = p->dimNumHeight, separation = p->lineSeparation, unit = p->snapUnit;
    plat::ScriptedDialogs dialogs;
    dialogs.expect("DimSetup", c.script());
    command(510);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].problem, "");
    EXPECT_EQ(p->changeCount != 0, c.changed);
    // Without this the 9 from "number height" would remain, and "cancelled", which types 9 too,
    // would pass even if Cancel stored its value.
    p->dimNumHeight = height;
    p->lineSeparation = separation;
    p->snapUnit = unit;
  }
}

}  // namespace
