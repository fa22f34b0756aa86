// The change hook of plan items: which edits count as changes of the plan, and the repaint kinds.
#include <gtest/gtest.h>

#include "geometry/classcode.h"
#include "geometry/lobject.h"
#include "plan/plan.h"
#include "shell/globals.h"

namespace {

// An item of any class code, for the hook alone.
struct anyItem : lobject {
  explicit anyItem(int16 c) : code(c) {}
  int16 code;
  int16 which() const override { return code; }
};

TEST(Update3D, OnlyItemsOfTheModelCountAsChangesWhenTheirEditEnds) {
  const struct {
    int16 code;
    int kind;
    int added;
  } cases[] = {
      {cc::wall, 2, 1},     {cc::wall, 1, 0},      {cc::wall, -1, 0},    {cc::wall, 100, 0},
      {cc::cabinet, 2, 1},  {cc::dimenLine, 2, 0}, {cc::textObj, 2, 0},  {cc::textArrow, 2, 0},
      {cc::callout, 2, 0},  {cc::whatch, 2, 0},    {cc::line, 2, 0},     {cc::point, 2, 0},
      {cc::camera, 2, 0},   {cc::stairCase, 2, 1},
  };
  plan p(20, 5, 5, 5);
  masterPlan* saved = cPlan;
  cPlan = &p;
  for (const auto& c : cases) {
    anyItem item(c.code);
    const int before = p.changeCount;
    p.update3D(&item, c.kind, 0);
    EXPECT_EQ(p.changeCount - before, c.added) << "class " << c.code << " kind " << c.kind;
  }
  // An edit noted before the change and closed with no item counts once.
  anyItem w(cc::wall);
  p.update3D(&w, 1, 0);
  EXPECT_EQ(p.pending3D().size(), 1u);
  const int before = p.changeCount;
  p.update3D(nullptr, 2, 0);
  EXPECT_EQ(p.changeCount, before + 1);
  EXPECT_TRUE(p.pending3D().empty());
  cPlan = saved;
}

}  // namespace
