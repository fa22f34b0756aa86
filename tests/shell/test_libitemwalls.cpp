// Library items placed against walls by the placement tool, at every standard direction and on
// both faces of a wall, reopen from the plan file with their wall links, without a message.
#include <cmath>
#include <sstream>
#include <strings.h>

#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "geometry/heapcheck.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// The named item of a shipped library (0 fixtures, 1 furniture), or null.
fixtHeader* shipped(int kind, const char* name) {
  if (setupLibrary(kind) != 1) return nullptr;
  fixtHeader* found = nullptr;
  bool items = true;
  const int cats = openLib->setupNextLevel(0, 0, items);
  for (int cat = 0; cat < cats && !found; ++cat) {
    char text[23];
    long at = 0;
    if (!openLib->getEntry(1, cat, at, text)) continue;
    const int n = openLib->setupNextLevel(1, cat, items);
    for (int i = 0; i < n && !found; ++i) {
      fixtHeader* f = openLib->storeFixt(2, i, kind);
      if (f && strcasecmp(f->name, name) == 0) found = f;
      else if (f) cHeapDelete(f);
    }
  }
  closeLibrary();
  return found;
}

// Each cabinet's wall links as text: side, wall number and face.
std::string wallLinks(plan& p) {
  std::ostringstream o;
  for (int i = 0; i <= p.cabList.lastSlot(); ++i) {
    const auto* c = static_cast<const cabinet*>(p.cabList.at(i));
    if (!c) continue;
    o << i << (c->fixture ? c->fixture->name : "?") << ':';
    for (int s = 0; s < 4; ++s)
      if (c->connect[s] && c->connect[s]->which() == cc::wall)
        o << " s" << s << "=w" << static_cast<const wall*>(c->connect[s])->wallNo << '/' << c->connectSide[s];
    o << '\n';
  }
  return o.str();
}

struct LibItemWalls : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  LibItemWalls() {
    cPlan = &p;
    p.setMin();
    p.setCabDefaults();
  }
  ~LibItemWalls() override {
    cPlan = &p;
    p.clear();
  }
  // A press with the item held in its library's mode, released where it was made.
  cabinet* place(fixtHeader* item, const location& where) {
    location at = where;
    fixtHeader* held = item;
    cabMove* t = cabMove::create(at, item->type >= fixtHeader::furnitureType ? 458 : 455, &held);
    if (!t) return nullptr;
    cabinet* c = t->cab;
    const LPARAM lp = MAKELPARAM(0, 0);
    t->armed = 1;
    t->initEdit(nullptr, 0, lp);
    t->finishEdit(nullptr);
    cHeapDelete(t);
    return c;
  }
};

TEST_F(LibItemWalls, ItemsAgainstWallsAtEveryDirectionReopenWithTheirLinks) {
  // Furniture (whose back stands off the wall) and fixtures, of several shapes.
  const struct {
    int kind;
    const char* name;
  } kinds[] = {{1, "BED_QN"}, {1, "DESK"}, {1, "SOFA"}, {0, "TUB"}, {0, "WASHER"}, {0, "TOILET"}};
  std::vector<fixtHeader*> items;
  for (const auto& k : kinds) {
    items.push_back(shipped(k.kind, k.name));
    ASSERT_NE(items.back(), nullptr) << k.name;
  }
  for (int dir = 0; dir < 24; ++dir) {
    p.clear();
    p.setMin();
    if (!p.cabDefaults) p.cabDefaults = cHeapNew(new cabDefaultBlock, 22);
    p.setCabDefaults();
    // A room of 240 by 200 inches turned by the direction, and the walls' faces both ways: the
    // first two items stand inside the room, the others outside it.
    const double a = dir * M_PI / 12, cs = std::cos(a), sn = std::sin(a);
    auto turned = [&](double x, double y) { return location(x * cs - y * sn, x * sn + y * cs); };
    const location corner[4] = {turned(0, 0), turned(240, 0), turned(240, 200), turned(0, 200)};
    for (int i = 0; i < 4; ++i) {
      const location &s = corner[i], &e = corner[(i + 1) % 4];
      ASSERT_NE(stroke(s.x, s.y, e.x, e.y), nullptr) << dir;
    }
    // Each press a few inches from a wall's face, near its middle or by a corner.
    const struct {
      double x, y;
    } presses[] = {{120, 8}, {20, 192}, {232, 100}, {-8, 60}, {120, -8}, {248, 170}};
    for (std::size_t i = 0; i < items.size(); ++i) {
      const location at = turned(presses[i].x, presses[i].y);
      ASSERT_NE(place(items[i], at), nullptr) << dir << ' ' << items[i]->name;
    }
    const std::string before = wallLinks(p);
    // The test holds only when the items did go against their walls.
    for (std::size_t i = 0; i < items.size(); ++i)
      ASSERT_NE(before.find(std::string(items[i]->name) + ": s"), std::string::npos) << dir << '\n' << before;
    EXPECT_EQ(cabinetFaults(p), "") << dir;
    const std::string f = path("ITEMS.PL1");
    ASSERT_EQ(savePlanFile(p, f, 0, false), 0) << dir;
    plan* q = readPlanFile(f, nullptr, nullptr, 0);
    ASSERT_NE(q, nullptr) << dir;
    EXPECT_TRUE(boxes.shown().empty()) << dir << ": " << boxes.shown()[0].text;
    EXPECT_FALSE(q->readPartial) << dir;
    EXPECT_EQ(wallLinks(*q), before) << dir;
    cPlan = q;
    EXPECT_EQ(cabinetFaults(*q), "") << dir;
    delete q;
    cPlan = &p;
    if (::testing::Test::HasFailure()) break;
  }
  for (fixtHeader* f : items) cHeapDelete(f);
}

}  // namespace
