// The shared model kept up to date: what a wall builds goes and comes back with that wall alone,
// the model does not depend on the window that is current, a full model stops the build, and
// after random edits at every standard direction the model is what a build from nothing gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "CADN/fixtheader.h"
#include "cab3dfixture.h"
#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "items/fireplace.h"
#include "plan/room.h"
#include "../plan/roomcheck.h"
#include "platform/gdi.h"
#include "view3d/buildhooks.h"
#include "view3d/setup3d.h"
#include "view3d/viewscene.h"

namespace {

// Every surface as owner, part, sub-index, colour, edge bits and its vertices to a hundredth of
// an inch, sorted: two models of the same surfaces give the same list whatever their order.
using record = std::tuple<int, int, int, int, int, std::vector<long>>;
std::vector<record> records(plan3D& m) {
  std::vector<record> out;
  for (surface* s : surfacesOf(m))
    out.emplace_back(s->ownerNo, s->partCode, s->subIndex, s->colorByte, s->edgeBits, hundredthsOf(s));
  std::sort(out.begin(), out.end());
  return out;
}

std::map<int, int> codeCounts(plan3D& m) {
  std::map<int, int> n;
  for (surface* s : surfacesOf(m)) ++n[s->partCode];
  return n;
}

// The first difference of two record lists, for a failure message.
std::string firstDifference(const std::vector<record>& a, const std::vector<record>& b) {
  std::map<std::tuple<int, int, int>, int> count;
  for (const record& r : a) ++count[{std::get<0>(r), std::get<1>(r), std::get<2>(r)}];
  for (const record& r : b) --count[{std::get<0>(r), std::get<1>(r), std::get<2>(r)}];
  for (const auto& [key, n] : count)
    if (n)
      return "owner " + std::to_string(std::get<0>(key)) + " code " + std::to_string(std::get<1>(key)) + " sub " +
             std::to_string(std::get<2>(key)) + ": " + std::to_string(n) + " more in the updated model";
  return a == b ? "" : "same owners and codes, other shapes, colours or edges";
}

// A house of four walls 240 x 160 turned to a standard direction: a door in its first wall, a
// fireplace set in its second, a window in its third, and its fourth a railing with the outline
// of the house beyond it (so the railing lays a deck strip). The shared model is built and
// coloured.
struct house : planFixture {
  plan3D* m = nullptr;
  std::vector<wall*> walls;
  door* d = nullptr;
  nwindow* win = nullptr;
  firePlaceO* fire = nullptr;
  location centre;
  double ux = 1, uy = 0;

  explicit house(int code = 0) : ux(angleX::unitX(code)), uy(angleX::unitY(code)) {
    const location c[4] = {at(0, 0), at(240, 0), at(240, 160), at(0, 160)};
    centre = at(120, 80);
    for (int k = 0; k < 4; ++k)
      walls.push_back(stroke(c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y, k == 3 ? 4.0 : 6.0, k == 3 ? wfRailing : 0));
    walls[3]->railStyle = 1;
    d = build3DFixture::doorIn(walls[0], 120, 32);
    fire = new firePlaceO(80, 48, leftSide, walls[1], rightSide);
    walls[1]->openAdd(fire);
    win = build3DFixture::window(walls[2], 100, 36, 36, 80);
    roomPlan::traceWithOutline(p);
    m = new plan3D(&p, 0);
    m->lightVectSet(vector3(0.3f, 0.5f, 0.8f));
    p.mainViewAll(0);
    m->shadeAllSurfaces(0);
  }
  ~house() { delete m; }
  location at(double a, double b) const { return location(a * ux - b * uy, a * uy + b * ux); }

  // An edit as the tools report it: noted before, completed after.
  void edit(lobject* item, const std::function<void()>& change) {
    p.update3D(item, 1, 1);
    change();
    p.update3D(item, 2, 1);
  }
  // The model built again from nothing and coloured.
  std::vector<record> rebuilt() {
    m->regen(0);
    m->shadeAllSurfaces(0);
    return records(*m);
  }
};

}  // namespace

// A wall's build makes its fireplace (code 38) and its railing's deck strip (a floor, code 60,
// numbered by the deck room): each regeneration and each edit of the wall frees them with the
// wall, and a regeneration of floors or cabinets keeps them, since it does not build walls.
TEST(ModelUpkeep, WhatAWallBuildsGoesAndComesBackWithThatWallOnly) {
  house h;
  const std::map<int, int> built = codeCounts(*h.m);
  ASSERT_GT(built.count(38) ? built.at(38) : 0, 0) << "the wall's fireplace is built";
  ASSERT_EQ(built.count(60) ? built.at(60) : 0, 2) << "the room's floor and the railing's deck strip";
  const struct {
    const char* what;
    std::function<void(house&)> act;
  } steps[] = {
      {"walls regenerated", [](house& x) { x.m->regen(1); }},
      {"walls regenerated again", [](house& x) { x.m->regen(1); }},
      {"the railing wall edited", [](house& x) { x.edit(x.walls[3], [] {}); }},
      {"the railing wall edited again", [](house& x) { x.edit(x.walls[3], [] {}); }},
      {"the fireplace edited", [](house& x) { x.edit(x.fire, [] {}); }},
      {"floors regenerated", [](house& x) { x.m->regen(4); }},
      {"cabinets regenerated", [](house& x) { x.m->regen(8); }},
      {"colours changed", [](house& x) { x.m->regen(512); }},
  };
  for (const auto& s : steps) {
    s.act(h);
    EXPECT_EQ(codeCounts(*h.m), built) << s.what;
    ASSERT_EQ(modelCheck::check(*h.m), "") << s.what;
  }
}

namespace {

int symbolCalls = 0;
// One small polygon per library item, as a 3D symbol would add.
int oneSurfaceSymbol(cabinet* c) {
  ++symbolCalls;
  const location3 v[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const int16 e[3] = {1, 1, 1};
  if (surface* s = plan3D::makeGenSurf(buildPlan3D, v, e, 3, 0)) {
    s->partCode = static_cast<BYTE>(c->fixture->getType());
    s->ownerNo = c->listIndex;
  }
  return 0;
}

struct symbolStandIn {
  int (*saved)(cabinet*) = libSymbol3D;
  symbolStandIn() {
    libSymbol3D = oneSurfaceSymbol;
    symbolCalls = 0;
  }
  ~symbolStandIn() { libSymbol3D = saved; }
};

}  // namespace

// Type code 100 is the first of furniture: regenerating furniture makes it again once, and
// regenerating fixtures neither frees nor makes it.
TEST(ModelUpkeep, TheFirstFurnitureTypeIsRegeneratedWithFurnitureOnly) {
  symbolStandIn symbols;
  cab3DFixture f;
  const int types[] = {50, 99, 100, 150};
  for (int i = 0; i < 4; ++i) {
    cabinet* c = f.cab(location(60.0 * i, 0.0), -2, 24, 24, 30);
    c->fixture = cHeapNew(new fixtHeader, 9103);
    c->fixture->type = static_cast<BYTE>(types[i]);
  }
  plan3D* m = new plan3D(&f.p, 0);
  f.p.mainViewAll(0);
  const std::map<int, int> built = codeCounts(*m);
  EXPECT_EQ(built.at(17), 2);
  for (int flags : {0x20, 0x10, 0x30, 0x20}) {
    m->regen(flags);
    EXPECT_EQ(codeCounts(*m), built) << "flags " << flags;
  }
  delete m;
}

// A model already holding all but three surfaces of the list's limit: the build stops at the
// item that found it full, and says once that the model is incomplete.
TEST(ModelUpkeep, AFullModelStopsTheBuildAndSaysSoOnce) {
  symbolStandIn symbols;
  cab3DFixture f;
  for (int i = 0; i < 10; ++i) {
    cabinet* c = f.cab(location(40.0 * i, 0.0), -2, 24, 24, 30);
    c->fixture = cHeapNew(new fixtHeader, 9104);
    c->fixture->type = 50;
  }
  plan3D* m = new plan3D(&f.p, 0);
  const location3 v[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const int16 e[3] = {1, 1, 1};
  while (m->numNodes() < alist::maxSlots - 3) ASSERT_NE(plan3D::makeGenSurf(m, v, e, 3, 0), nullptr);
  f.p.mainViewAll(0x10);
  EXPECT_EQ(symbolCalls, 4) << "three items fit, the fourth finds the model full, the rest are not tried";
  EXPECT_EQ(m->numNodes(), alist::maxSlots);
  EXPECT_EQ(alist::exceedLimit, 0) << "the overflow mark is cleared once reported";
  int told = 0;
  for (const auto& b : f.boxes.shown()) told += b.text.find("30029") != std::string::npos || b.caption.find("30029") != std::string::npos;
  EXPECT_EQ(told, 1);
  delete m;
}

// The plan's defaults reach the builders through the plan being built: the same plan built with
// its plan window current, an overview current or a camera view current gives the same model,
// casings of the default width included.
TEST(ModelUpkeep, TheModelIsTheSameWhicheverWindowIsCurrent) {
  house h;
  h.p.roomDefaults.trimWidth = 56;
  viewScene overview(&h.p, 0), cameraView(&h.p, 2);
  const std::vector<record> inPlan = h.rebuilt();
  int casings = 0;
  for (const record& r : inPlan) casings += std::get<1>(r) == 40;
  EXPECT_GT(casings, 0);
  for (masterPlan* current : {static_cast<masterPlan*>(&overview), static_cast<masterPlan*>(&cameraView)}) {
    cPlan = current;
    const std::vector<record> there = h.rebuilt();
    cPlan = &h.p;
    EXPECT_EQ(firstDifference(there, inPlan), "") << "scene kind " << static_cast<viewScene*>(current)->kind;
  }
}

namespace {

// A camera view of the house from inside, drawn into a bitmap of its own.
struct cameraDrawing {
  viewScene scene;
  devTrans3 view{200, 150};
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(nullptr, 200, 150);

  cameraDrawing(house& h, int code) : scene(&h.p, 2) {
    view.perspective = 1;
    const location eye = h.at(60, 50);
    vector along(code);
    along.setlength(100);
    view.makeDevTransP(pvector(eye, along), 60);
    view.setDevPers();
    scene.shaded = 1;
    scene.displayed = -1;
    SelectObject(dc, bm);
  }
  ~cameraDrawing() {
    scene.clear();
    DeleteDC(dc);
    DeleteObject(bm);
  }
  void draw() {
    conv3D = &view;
    vScene = &scene;
    RECT all{0, 0, 200, 150};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int stage = 1;
    scene.drawPlan(dc, all, stage, 1);
    conv3D = nullptr;
    vScene = nullptr;
  }
};

}  // namespace

TEST(ModelUpkeep, RandomEditsAtEveryDirectionLeaveWhatABuildFromNothingGives) {
  debugValDefaults();
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    house h(code);
    cameraDrawing cams[2] = {{h, code}, {h, angleX::angOrder[(k + 6) % 24]}};
    std::mt19937 rng(4000 + k);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Openings slid along their walls: which, in which wall, from where and how far.
    const struct {
      const char* name;
      opening* o;
      int wall, from, span;
    } slides[] = {{"door", h.d, 0, 40, 160}, {"window", h.win, 2, 40, 160}, {"fireplace", h.fire, 1, 40, 80}};
    std::string trail;
    for (int round = 0; round < 3; ++round) {
      for (int step = 0; step < 6; ++step) {
        switch (const int what = pick(7)) {
          case 0:
          case 1:
          case 2: {
            const auto& s = slides[what];
            trail += std::string(s.name) + "; ";
            h.edit(s.o, [&] {
              s.o->pos = s.from + pick(s.span);
              h.walls[s.wall]->regen = 1;
            });
            break;
          }
          case 3: {
            // A wall made thicker or thinner as a drag ends: its walls now, the floors after.
            wall* w = h.walls[pick(3)];
            trail += "thickness of wall " + std::to_string(w->wallNo) + "; ";
            h.edit(w, [&] { w->changeThickness(4 + pick(8)); });
            h.p.updateRooms(0);
            h.m->regen(4);
            break;
          }
          case 4:
            trail += "railing; ";
            h.edit(h.walls[3], [&] { h.walls[3]->railStyle = static_cast<int16>(1 + pick(2)); });
            break;
          default: {
            // The regenerations the program asks for, and those of each cabinet group.
            static const int kinds[] = {1, 4, 8, 0x10, 0x20, 512};
            const int f = kinds[pick(6)];
            trail += "regenerate " + std::to_string(f) + "; ";
            h.m->regen(f);
            break;
          }
        }
        // Every camera is drawn after every change, as the windows would be.
        for (cameraDrawing& c : cams) c.draw();
        ASSERT_EQ(modelCheck::check(*h.m), "") << "direction " << code << ": " << trail;
      }
      const std::vector<record> updated = records(*h.m);
      const std::vector<record> whole = h.rebuilt();
      EXPECT_EQ(firstDifference(updated, whole), "") << "direction " << code << ": " << trail;
      for (cameraDrawing& c : cams) c.draw();
    }
  }
  debugValDefaults();
}
