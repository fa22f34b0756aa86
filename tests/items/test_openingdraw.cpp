// The plan symbols of doors and windows: which kinds draw swings, panels and tracks, in walls of
// standard directions and of none. The temporary dimensions and size labels of openings while
// they are placed or edited: which phases draw them, by kind, with the window's automatic
// dimensions and opening sizes on or off, and how a slide in progress ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "../plan/dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "platform/gdirecord.h"

namespace {

// A plan window of 400 x 300 pixels showing plan x 0..400 and y -300..0, doors shown.
struct drawFixture : dimenFixture {
  devTrans view{400, 300, 400, 300};
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  genTrans* savedConv = conv;
  drawFixture() {
    conv = &view;
    slots[0].conv = &view;
    slots[0].displayed = 0x10;
  }
  ~drawFixture() {
    DeleteDC(dc);
    conv = savedConv;
  }
  int count(const char* op) const { return static_cast<int>(rec.named(op).size()); }
};

}  // namespace

TEST(DoorSymbol, EachKindDrawsItsOwnParts) {
  struct Case {
    int16 kind;
    double width;
    int arcs;
    int leastLines;
  };
  // Jambs (2) and the outside face (1) come with every door; the kinds add their parts.
  const Case cases[] = {{door::doorway, 36, 0, 3},   {door::hinged, 36, 1, 6},  {door::twoLeaves, 60, 2, 9},
                        {door::sliding, 60, 0, 10},  {door::pocket, 30, 0, 7},  {door::bifold, 36, 0, 11},
                        {door::garage, 96, 0, 7}};
  for (const Case& c : cases) {
    drawFixture f;
    wall* w = f.plain(20, -150, 380, -150, 6.0);
    door* d = new door();
    d->pos = 180, d->width = c.width, d->side = 1, d->swing = 0, d->doorKind = c.kind, d->thickness = 28;
    d->top = 80;
    w->openAdd(d);
    if (c.kind == door::hinged || c.kind == door::twoLeaves) {
      d->doorKind = door::doorway;
      d->hingeSet(2, 0);
      ASSERT_EQ(d->doorKind, c.kind);
    }
    d->draw(f.dc);
    EXPECT_EQ(f.count("Arc"), c.arcs) << "kind " << c.kind;
    EXPECT_GE(f.count("LineTo"), c.leastLines) << "kind " << c.kind;
    for (const plat::GdiCall& call : f.rec.calls)
      for (int a : call.args) EXPECT_LT(std::abs(a), 100000) << "kind " << c.kind << " " << call.str();
    delete w;
  }
}

TEST(DoorSymbol, TheLeafOfADoorInAWallOfNoStandardDirectionStandsSquareToIt) {
  drawFixture f;
  wall* w = f.plain(20, -200, 300, -130, 6.0);
  ASSERT_EQ(w->getAngle(), 0);
  door* d = new door();
  d->pos = 150, d->width = 36, d->side = 4, d->thickness = 22;
  w->openAdd(d);
  d->hingeSet(2, 0);
  ASSERT_EQ(d->doorKind, door::hinged);
  EXPECT_EQ(d->swingAngle, 0) << "no angle code names the wall's normal";
  d->draw(f.dc);
  ASSERT_EQ(f.count("Arc"), 1);
  // The leaf's far end: 36 inches from the hinge along the wall's left normal.
  const location hinge = w->locAlong(d->pos - 18, startEnd);
  const vector n = w->unitVectLeft();
  const location tip = f.view.toDev(location(hinge.x + n.x * (36 + w->halfthick()), hinge.y + n.y * (36 + w->halfthick())));
  bool reached = false;
  for (const plat::GdiCall& call : f.rec.named("LineTo"))
    if (std::abs(call.args[0] - tip.x) <= 2 && std::abs(call.args[1] - tip.y) <= 2) reached = true;
  EXPECT_TRUE(reached);
  delete w;
}

TEST(WindowSymbol, AFoundationWindowIsCrossedAndAPlainOneGlazed) {
  drawFixture f;
  wall* w = f.plain(20, -150, 380, -150, 6.0);
  nwindow* n = new nwindow();
  n->pos = 180, n->width = 36;
  w->openAdd(n);
  n->draw(f.dc);
  const int plain = f.count("LineTo");
  EXPECT_EQ(plain, 5) << "four sides and one glass line at a scale of 1 pixel an inch";
  f.rec.clear();
  f.view.setScale(3, 3);
  n->draw(f.dc);
  EXPECT_EQ(f.count("LineTo"), 6) << "two glass lines above 2 pixels an inch";
  f.view.setScale(1, 1);
  f.rec.clear();
  n->foundMark = 255;
  n->draw(f.dc);
  EXPECT_EQ(f.count("LineTo"), 6) << "four sides and two diagonals";
  delete w;
}

namespace {

// An exterior wall across the window, with trim for the bay and bow windows' segments.
struct dimensFixture : drawFixture {
  wall* w = nullptr;
  dimensFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(20, -150, 380, -150, 6.0);
  }
};

// What drawDimen draws for each window setting (automatic dimensions, opening sizes), one line
// each: for the edit states 0, 1 and 2 the phases -1, 0, 1 and 2, each '.' where nothing is drawn
// and otherwise a letter that names the drawing (the same letter, the same calls); last, whether a
// slide (state 1) ended in phase 2.
std::string table(const std::function<opening*(dimensFixture&)>& make) {
  std::string out;
  std::map<std::string, char> letters;
  for (int flags = 0; flags < 4; ++flags) {
    out += (flags & 1) ? "auto on,  " : "auto off, ";
    out += (flags & 2) ? "sizes on: " : "sizes off:";
    bool ended = false;
    for (int state = 0; state < 3; ++state) {
      out += ' ';
      for (int phase = -1; phase <= 2; ++phase) {
        dimensFixture f;
        opening* o = make(f);
        f.slots[0].displayed = (flags & 1) ? 0x2 : 0;
        f.slots[0].options = (flags & 2) ? 0x4 : 0;
        o->editState = static_cast<BYTE>(state);
        f.rec.clear();
        o->drawDimen(f.dc, phase);
        std::string all;
        for (const plat::GdiCall& c : f.rec.calls) all += c.str() + "\n";
        if (all.empty())
          out += '.';
        else
          out += letters.emplace(all, static_cast<char>('a' + letters.size())).first->second;
        if (state == 1 && phase == 2) ended = o->editState == 0;
        o->editState = 0;
      }
    }
    out += ended ? " ends\n" : " holds\n";
  }
  return out;
}

opening* inWall(dimensFixture& f, opening* o) {
  f.w->openAdd(o);
  return o;
}

template <class T>
opening* sized(dimensFixture& f, int side) {
  T* o = new T();
  o->pos = 180, o->width = 36, o->side = static_cast<int16>(side), o->top = 80, o->bottom = 40;
  return inWall(f, o);
}

}  // namespace

// Bay and bow windows draw their own dimensions as automatic ones and their windows' size labels
// below them; a label or dimension shown with the plan is left out of the first and last images.
// A bay moves its front dimension out of the way of the labels where sizes are shown.
TEST(OpeningDimens, BayAndBowWindowsDrawTheirOwnAsAutomaticDimensionsAndTheirWindowsLabels) {
  EXPECT_EQ(table([](dimensFixture& f) { return inWall(f, new bayWindow(180, 60, leftSide, f.w)); }),
            "auto off, sizes off: .... .... aaaa ends\n"
            "auto on,  sizes off: .aa. ...a .aa. ends\n"
            "auto off, sizes on:  .bb. ...b cddc ends\n"
            "auto on,  sizes on:  .dd. ...d .dd. ends\n");
  EXPECT_EQ(table([](dimensFixture& f) { return inWall(f, new bowWindow(180, 80, leftSide, f.w, 5)); }),
            "auto off, sizes off: .... .... aaaa ends\n"
            "auto on,  sizes off: .aa. ...a .aa. ends\n"
            "auto off, sizes on:  .bb. ...b acca ends\n"
            "auto on,  sizes on:  .cc. ...c .cc. ends\n");
}

TEST(OpeningDimens, AFireplaceDrawsAsAutomaticDimensionsWhateverTheSizes) {
  EXPECT_EQ(table([](dimensFixture& f) { return inWall(f, new firePlaceO(180, 200, leftSide, f.w, rightSide)); }),
            "auto off, sizes off: .... .... aaaa ends\n"
            "auto on,  sizes off: .aa. ...a .aa. ends\n"
            "auto off, sizes on:  .... .... aaaa ends\n"
            "auto on,  sizes on:  .aa. ...a .aa. ends\n");
}

// A window's label, and a door's in an outside wall, are a part of the plan where sizes are
// shown; an interior door's label stands on the wall line when idle and beside it while edited,
// so its first and last images draw it in both places. A door slides without a label, to the
// end, where sizes are not shown.
TEST(OpeningDimens, DoorsAndWindowsDrawTheirSizeLabels) {
  struct Case {
    const char* what;
    opening* (*make)(dimensFixture&);
    const char* expected;
  };
  const Case cases[] = {
      {"window outside", [](dimensFixture& f) { return sized<nwindow>(f, 1); },
       "auto off, sizes off: .... .... aaaa ends\n"
       "auto on,  sizes off: .... .... aaaa ends\n"
       "auto off, sizes on:  .aa. ...a .aa. ends\n"
       "auto on,  sizes on:  .aa. ...a .aa. ends\n"},
      {"window inside", [](dimensFixture& f) { return sized<nwindow>(f, 4); },
       "auto off, sizes off: .... .... aaaa ends\n"
       "auto on,  sizes off: .... .... aaaa ends\n"
       "auto off, sizes on:  .aa. ...a .aa. ends\n"
       "auto on,  sizes on:  .aa. ...a .aa. ends\n"},
      {"door outside", [](dimensFixture& f) { return sized<door>(f, 1); },
       "auto off, sizes off: .... .... aaaa holds\n"
       "auto on,  sizes off: .... .... aaaa holds\n"
       "auto off, sizes on:  .aa. ...a .aa. ends\n"
       "auto on,  sizes on:  .aa. ...a .aa. ends\n"},
      {"door inside", [](dimensFixture& f) { return sized<door>(f, 4); },
       "auto off, sizes off: .... .... aaaa holds\n"
       "auto on,  sizes off: .... .... aaaa holds\n"
       "auto off, sizes on:  bccb ...c daad ends\n"
       "auto on,  sizes on:  bccb ...c daad ends\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(table(c.make), c.expected) << c.what;
}
