// The wall stroke tool: angle and length snapping, the band in not-xor, the tool-bar text, and a short release that selects instead.
#include <gtest/gtest.h>

#include <string>

#include "plan/editw.h"
#include "plan/editwall.h"
#include "shell/toolbar.h"
#include "toolfixture.h"

namespace {

struct WallStroke : ::testing::Test, toolFixture {
  // One stroke of the tool in mode 360, driven press, moves, release.
  lobject* drag(double x0, double y0, double x1, double y1, int mode = 360) {
    editW* t = editW::startEdit(mode);
    EXPECT_EQ(t->initEdit(win, 0, at(x0, y0)), t);
    t->execEdit(win, at((x0 + x1) / 2, (y0 + y1) / 2));
    t->execEdit(win, at(x1, y1));
    t->finishEdit(win);
    lobject* made = t->getObject();
    cHeapDelete(t);
    return made;
  }
};

TEST_F(WallStroke, ADragAt37DegreesMakesAWallAt30WithAWholeInchLength) {
  const double len = 60.3;
  const double a = 37.0 * 3.14159265358979 / 180.0;
  lobject* o = drag(20, 20, 20 + len * std::cos(a), 20 + len * std::sin(a));
  ASSERT_NE(o, nullptr);
  wall* w = static_cast<wall*>(o);
  EXPECT_NEAR(w->angleDeg(), 30.0, 1e-6);
  EXPECT_NE(w->getAngle(), 0);
  EXPECT_NEAR(w->vGetlength(), std::round(w->vGetlength()), 1e-6);
  EXPECT_GT(w->vGetlength(), 50.0);
  EXPECT_EQ(faults(), "");
}

TEST_F(WallStroke, TheBandIsErasedPixelForPixel) {
  const auto before = image();
  editW* t = editW::startEdit(360);
  t->initEdit(win, 0, at(20, 20));
  t->execEdit(win, at(70, 40));
  EXPECT_NE(image(), before);  // the band is on screen
  t->execEdit(win, at(90, 90));
  const auto shown = image();
  // Back onto the press point: the last band stays.
  t->execEdit(win, at(20, 20));
  EXPECT_EQ(image(), shown);
  t->finishEdit(win);
  cHeapDelete(t);
  EXPECT_EQ(image(), before);
}

TEST_F(WallStroke, TheToolBarShowsLengthAndDirection) {
  editW* t = editW::startEdit(360);
  t->initEdit(win, 0, at(20, 20));
  t->execEdit(win, at(20 + 48, 20));
  const std::string text = padText();
  EXPECT_EQ(text.rfind("4'", 0), 0u) << text;
  EXPECT_NE(text.find('0'), std::string::npos) << text;
  t->finishEdit(win);
  cHeapDelete(t);
}

TEST_F(WallStroke, KindFlagsOfTheModes) {
  const struct {
    int mode, flags;
  } cases[] = {{360, 0}, {363, 0x05}, {364, 0x0E}, {365, 0x44}, {366, 0x0C}, {459, 0}};
  for (const auto& c : cases) {
    editW* t = editW::startEdit(c.mode);
    EXPECT_EQ(t->newFlags, c.flags) << c.mode;
    EXPECT_EQ(t->which(), 52);
    cHeapDelete(t);
  }
}

TEST_F(WallStroke, DimensionModeDrawsALineWhateverTheThickness) {
  g.wallThickness = 12.0;
  editW* t = editW::startEdit(459);
  t->initEdit(win, 0, at(20, 20));
  t->execEdit(win, at(80, 20));
  EXPECT_EQ(t->band.bandX, 0);
  EXPECT_EQ(t->band.bandY, 0);
  t->band.draw(win);
  cHeapDelete(t);
  editW* w = editW::startEdit(360);
  w->initEdit(win, 0, at(20, 20));
  w->execEdit(win, at(80, 20));
  EXPECT_EQ(w->band.bandY, 12);  // half of 12 inches at two pixels to the inch
  w->band.draw(win);
  cHeapDelete(w);
}

// A release near the press selects the wall under it; farther makes a wall or nothing.
TEST_F(WallStroke, AShortReleaseSelectsTheWallUnderThePress) {
  stroke(10, 60, 130, 60, 4);
  const struct {
    double dx, dy;
    bool selects;
  } cases[] = {{0, 0, true}, {4, 3, true}, {7, 0, true}, {4, 4, false}, {8, 0, false}};
  for (const auto& c : cases) {
    const int before = wallCount();
    editW* t = editW::startEdit(360);
    t->initEdit(win, 0, at(70, 60));
    t->execEdit(win, at(70 + c.dx, 60 + c.dy));
    t->finishEdit(win);
    const bool made = t->getObject() != nullptr;
    cHeapDelete(t);
    EXPECT_EQ(eState != nullptr, c.selects) << c.dx << "," << c.dy;
    if (eState) {
      EXPECT_EQ(eState->which(), 55);
      EXPECT_EQ(eState->getObject(), wallAt(70, 60));
      EXPECT_FALSE(made);
      cHeapDelete(eState);
      eState = nullptr;
    }
    if (!c.selects && !made) {
      EXPECT_EQ(wallCount(), before);
    }
  }
}

TEST_F(WallStroke, AnEightInchDragInTheOpenMakesAWall) {
  p.minWallLength = 0;  // the plan's shortest wall would refuse it
  EXPECT_NE(drag(20, 20, 28, 20), nullptr);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(drag(50, 20, 54, 23), nullptr);
  EXPECT_EQ(eState, nullptr);  // nothing under the press to select
  EXPECT_EQ(wallCount(), 1);
}

// Drags the end handle of a 120-inch wall to x and returns the tool-bar text while dragging.
std::string extendTo(toolFixture& f, double toX) {
  wall* w = f.stroke(10, 60, 130, 60, 4);
  EXPECT_NE(w, nullptr);
  location q(70, 60);
  editWall* t = editWall::startEdit(q, 360);
  EXPECT_NE(t, nullptr);
  if (!t) return "";
  t->armed = 1;
  eState = t;
  EXPECT_EQ(editPress(f.win, 0, f.at(130, 60)), t);
  editMove(f.win, f.at(toX, 60));
  const std::string text = padText();
  editRelease(f.win);
  return text;
}

TEST_F(WallStroke, ExtendingASelectedWallAlongItselfShowsTheWholeLength) {
  const std::string text = extendTo(*this, 154);
  EXPECT_EQ(text.rfind("12'", 0), 0u) << text;
  EXPECT_NEAR(wallAt(140, 60)->vGetlength(), 144, 1e-6);
  EXPECT_EQ(faults(), "");
}

TEST_F(WallStroke, GoingBackOverTheWallShowsWhatRemains) {
  const std::string text = extendTo(*this, 106);
  EXPECT_EQ(text.rfind("8'", 0), 0u) << text;
}

}  // namespace
