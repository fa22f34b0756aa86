// Bay and bow windows standing out of a wall face in the 3D model: the wall pieces of their own
// segments, the panels at their windows, the seat and the head board, on walls of every standard
// direction, the model checked after each build.
#include <gtest/gtest.h>

#include <map>

#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/wall.h"
#include "view3d/bay3d.h"
#include "view3d/trim3d.h"

namespace {

// Tallies the surfaces by part code. A code that no surface carries gets no entry, so callers test
// count() before at(), which throws on a missing key.
std::map<int, int> codesOf(const std::vector<surface*>& m) {
  std::map<int, int> c;
  for (const surface* s : m) ++c[s->partCode];
  return c;
}

// Gives the first match in list order, or null when no surface has the code. The ceiling test
// below relies on that null.
const surface* firstOf(const std::vector<surface*>& m, int code) {
  for (const surface* s : m)
    if (s->partCode == code) return s;
  return nullptr;
}

// The heights are compared per direction code so that a failure names the wall's direction.
// ASSERT_NE needs a void function and leaves only this helper: the calling test runs on after a
// null surface.
void expectLevel(const surface* s, float z, const char* what, int code) {
  ASSERT_NE(s, nullptr) << what << " at code " << code;
  for (float h : heightsOf(s)) EXPECT_FLOAT_EQ(h, z) << what << " at code " << code;
}

}  // namespace

// Runs 24 directions by 2 faces, 48 builds in all, each in a fresh fixture so that the counts by
// code start from an empty model.
TEST(Bay3D, PiecesSeatHeadAndWindowsOnBothFacesAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    for (int face = 0; face < 2; ++face) {
      build3DFixture f;
      wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
      ASSERT_NE(w, nullptr);
      auto* bay = new bayWindow(100, 60, leftSide, w);
      ASSERT_GT(bay->width, 0.1);
      bay->top = 80, bay->bottom = 20;
      // The windows take the same 20 to 80 as the unit; the panel counts below depend on the two
      // agreeing.
      for (nwindow& win : bay->bayWinds) win.top = 80, win.bottom = 20;
      w->openAdd(bay);
      fixTrimWidth(&gtrimTab, &bay->bayWinds[2], &f.model);
      // A window of 0.1 or less counts as absent, so the expected numbers follow the windows the
      // unit really has.
      int framed = 0;
      for (nwindow& win : bay->bayWinds) framed += win.width > 0.1 ? 1 : 0;
      createBaySurf(bay, static_cast<whichSide>(face));
      const std::vector<surface*> m = f.all();
      const std::map<int, int> c = codesOf(m);
      // A segment with a window gives two wall pieces, one without gives a single piece: three
      // windows make 3 + 3 = 6.
      EXPECT_EQ(c.count(50) ? c.at(50) : 0, 3 + framed) << "code " << code << " face " << face;
      // Inside, the window fills the unit from seat to head: no empty panels there.
      EXPECT_EQ(c.count(43) ? c.at(43) : 0, face == 0 ? 2 * framed : 0) << "a panel below and above each window";
      EXPECT_EQ(c.count(62) ? c.at(62) : 0, 1);
      EXPECT_EQ(c.count(63) ? c.at(63) : 0, 1);
      // The bay's own face is cut round the boards: 12 below the sill, 6 above the head.
      expectLevel(firstOf(m, 62), face == 0 ? 8.0f : 20.0f, "seat", code);
      // On face 0 the head lies at 80 + 6 = 86, and the seat above at 20 - 12 = 8; on face 1 both
      // keep the unit's own 80 and 20.
      expectLevel(firstOf(m, 63), face == 0 ? 86.0f : 80.0f, "head", code);
      EXPECT_EQ(firstOf(m, 62)->subIndex, bay->owner->getOpen().position(bay));
      EXPECT_EQ(firstOf(m, 62)->ownerNo, 7);
      // The 2 stands for the seat and the head, so at least one further surface must exist.
      if (face == 0) EXPECT_GT(m.size(), c.at(50) + c.at(43) + 2u) << "trim and sashes on face 0";
      f.model.setup();
      EXPECT_EQ(modelCheck::check(f.model), "") << "code " << code;
    }
  }
}

TEST(Bay3D, HeadAtTheCeilingGivesNoHeadOnTheBaysOwnFace) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  auto* bay = new bayWindow(100, 60, leftSide, w);
  bay->top = 96;
  w->openAdd(bay);
  createBaySurf(bay, leftSide);
  EXPECT_EQ(firstOf(f.all(), 63), nullptr);
}

TEST(Bay3D, MissingSideWindowGivesAPlainPiece) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  auto* bay = new bayWindow(100, 60, leftSide, w);
  bay->top = 80, bay->bottom = 20;
  for (nwindow& win : bay->bayWinds) win.top = 80, win.bottom = 20;
  w->openAdd(bay);
  bay->bayWinds[0].width = 0;
  createBaySurf(bay, rightSide);
  // The vector is a temporary, but its pointers are to the model's records, which outlive it.
  EXPECT_EQ(firstOf(f.all(), 63)->vertexCount, 4);
  const std::map<int, int> c = codesOf(f.all());
  // The segment without a window gives one piece and the other two give two each, 5 in all.
  EXPECT_EQ(c.at(50), 1 + 2 * 2);
  EXPECT_EQ(c.count(43), 0u);
}

TEST(Bow3D, SectionsGivePanelsOfTheirOwnCodeSeatAndHeadAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    for (int face = 0; face < 2; ++face) {
      build3DFixture f;
      wall* w = f.stroke(0, 0, 240 * angleX::unitX(code), 240 * angleX::unitY(code));
      ASSERT_NE(w, nullptr);
      auto* bow = new bowWindow(120, 100, leftSide, w, 5);
      ASSERT_GT(bow->width, 0.1);
      bow->top = 80, bow->bottom = 20;
      bow->bowWind.top = 80, bow->bowWind.bottom = 20;
      w->openAdd(bow);
      createBowSurf(bow, static_cast<whichSide>(face));
      const std::vector<surface*> m = f.all();
      const std::map<int, int> c = codesOf(m);
      EXPECT_EQ(c.count(44) ? c.at(44) : 0, face == 0 ? 2 * 5 : 0) << "code " << code << " face " << face;
      // Five sections have four joints between them and two ends, hence 6.
      EXPECT_EQ(c.count(50) ? c.at(50) : 0, 6) << "a piece at each end and between sections";
      EXPECT_EQ(c.count(62) ? c.at(62) : 0, 1);
      EXPECT_EQ(c.count(63) ? c.at(63) : 0, 1);
      expectLevel(firstOf(m, 62), face == 0 ? 8.0f : 20.0f, "seat", code);
      expectLevel(firstOf(m, 63), face == 0 ? 86.0f : 80.0f, "head", code);
      EXPECT_EQ(vertexCountOf(firstOf(m, 62)), 12);
      // 18 is what the checks above account for: 10 panels, 6 wall pieces, the seat and the head.
      if (face == 0) EXPECT_GT(m.size(), 18u) << "lining and sashes of each section";
      // One bowWind serves all five sections, so its owner must be bowWall again once the build is
      // over.
      EXPECT_EQ(bow->bowWind.owner, &bow->bowWall) << "the window is given back its own segment";
      f.model.setup();
      EXPECT_EQ(modelCheck::check(f.model), "") << "code " << code;
    }
  }
}
