// Typed dimensions: which number a press picks, and the "Set Dimension Line" dialog moving the wall to the typed distance within its limits.
#include <gtest/gtest.h>

#include "plan/editwall.h"
#include "platform/dialog.h"
#include "toolfixture.h"

namespace {

struct TypedDimension : ::testing::Test, toolFixture {
  plat::ScriptedDialogs dialogs;
  editWall* tool = nullptr;
  dimenLine* line = nullptr;  // the shown line that crosses the three walls
  int mark = -1;              // its mark of the selected wall

  // Three walls 100 long at y = 0, the selected one at `middle`, and one at `top`.
  void setUpWalls(double middle, double top) {
    stroke(0, 0, 100, 0, 4);
    stroke(0, middle, 100, middle, 4);
    stroke(0, top, 100, top, 4);
    location q(50.0, middle);
    tool = editWall::startEdit(q, 359);
    ASSERT_NE(tool, nullptr);
    tool->armed = 1;
    eState = tool;
    for (pnode* n = tool->dimens.get(); n; n = n->next) {
      dimenLine* d = static_cast<dimenLine*>(n->item);
      if (d->numMarks == 3) line = d, mark = d->selMark;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(mark, 1);
  }
  // Where the wall of the line's first mark stands, and which way the line runs from it.
  double firstY() { return static_cast<wall*>(line->marks[0].item)->location::y; }
  double runs(double middle) { return middle > firstY() ? 1.0 : -1.0; }
  // The plan point at a distance along the line from its first mark, and to the side of it.
  location onLine(double along, double aside = 0) {
    const location a = line->locAlong(line->marks[0].at() + along, startEnd);
    const vector r = line->unitVectRight();
    return location(a.x + r.vGetx() * aside, a.y + r.vGety() * aside);
  }
  // Presses on the number at a distance along the line and releases there.
  void pressNumber(double along) {
    const location at0 = onLine(along);
    ASSERT_EQ(editPress(win, 0, at(at0.x, at0.y)), tool);
    editRelease(win);
    tool = nullptr;
  }
  double wallY() {
    for (pnode* n = p.wallList.get(); n; n = n->next) {
      wall* w = static_cast<wall*>(n->item);
      if (w->location::y > 1 && w->location::y < 139) return w->location::y;
    }
    return -1;
  }
};

TEST_F(TypedDimension, APressPicksTheNumberBesideTheWallsMark) {
  // Marks at 0, 100 and 250 along the line, whichever way it runs.
  setUpWalls(150, 250);
  if (firstY() < 1) {
    p.clear();
    eState = nullptr;
    setUpWalls(100, 250);
  }
  const double first = line->marks[1].at() - line->marks[0].at();
  const double second = line->marks[2].at() - line->marks[1].at();
  ASSERT_NEAR(first, 100, 4.1);
  ASSERT_NEAR(second, 150, 4.1);
  const struct {
    double along, aside;
    int side;
    double value;
  } cases[] = {{45, 0, 1, first}, {170, 0, -1, second}, {70, 0, 0, 0}, {45, 7, 0, 0}, {45, 5.9, 1, first}};
  for (const auto& c : cases) {
    tool->dimenSide = 0;
    tool->dimenValue = 0;
    tool->startPt = view.toDev(onLine(c.along, c.aside));
    dimenLine* d = tool->findDimenNum();
    EXPECT_EQ(d != nullptr, c.side != 0) << c.along << " " << c.aside;
    EXPECT_EQ(tool->dimenSide, c.side) << c.along << " " << c.aside;
    EXPECT_NEAR(tool->dimenValue, c.value, 1e-9) << c.along;
  }
}

TEST_F(TypedDimension, ALineWithoutTheWallsMarkIsPassedBy) {
  setUpWalls(100, 250);
  line->selMark = -1;
  tool->startPt = view.toDev(onLine(45));
  EXPECT_EQ(tool->findDimenNum(), nullptr);
  EXPECT_TRUE(shown(213));
  line->selMark = 1;
}

TEST_F(TypedDimension, TheTypedDistanceMovesTheWall) {
  setUpWalls(60, 140);
  const double prev = line->marks[1].at() - line->marks[0].at();
  std::string prevText;
  dialogs.expect("ForceWall", plat::DialogScript()
                                  .inspect([&](HWND d) {
                                    char buf[64];
                                    GetDlgItemText(d, 101, buf, sizeof buf);
                                    prevText = buf;
                                  })
                                  .type(102, "6'")
                                  .click(IDOK));
  const double y0 = firstY(), way = runs(60);  // the shown lines go with the release
  pressNumber(prev / 2);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Set Dimension Line");
  EXPECT_EQ(dialogs.shown()[0].result, 1);
  EXPECT_EQ(prevText, dialogs.shown()[0].atStart.at(102).text);
  EXPECT_NEAR(wallY(), y0 + way * 72, 1e-6) << records();
  EXPECT_EQ(faults(), "");
}

TEST_F(TypedDimension, CancelChangesNothing) {
  setUpWalls(60, 140);
  const std::string before = records();
  dialogs.expect("ForceWall", plat::DialogScript().type(102, "6'").click(IDCANCEL));
  pressNumber(30);
  EXPECT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(records(), before);
}

// Values beyond the limits are brought back to the nearest allowed one at OK: up to 12 inches
// short of the wall at 140, down to 12 short of the wall at 0.
TEST_F(TypedDimension, ValuesBeyondTheLimitsAreClampedAtOk) {
  const struct {
    const char* typed;
    bool large;
  } cases[] = {{"30'", true}, {"0", false}};
  for (const auto& c : cases) {
    p.clear();
    setUpWalls(60, 140);
    const double prev = line->marks[1].at() - line->marks[0].at();
    dialogs.expect("ForceWall", plat::DialogScript().type(102, c.typed).enter());
    const bool fromBottom = firstY() < 1;
    pressNumber(prev / 2);
    // Too large a distance from the first mark's wall takes the wall as far from it as it may
    // go; too small, as near.
    const double farStop = fromBottom ? 128 : 12, nearStop = fromBottom ? 12 : 128;
    EXPECT_NEAR(wallY(), c.large ? farStop : nearStop, 1e-6) << c.typed << "\n" << records();
    const std::string shownAtEnd = dialogs.shown().back().atEnd.at(102).text;
    EXPECT_NE(shownAtEnd, c.typed);
    EXPECT_EQ(faults(), "");
  }
}

}  // namespace
