// An edit of one item rebuilds what its look depends on: the cabinets fitted against an edited
// cabinet (whose end faces come and go with it) and the parts of a staircase that survive the
// deletion of one of its flights or landings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "cab3dfixture.h"
#include "stair3dfixture.h"

namespace {

// The box faces of a cabinet in the model, by side (0 and 1 the ends, 2 the back, 3 the front).
std::set<int> boxSidesOf(plan3D& m, const cabinet* c) {
  std::set<int> sides;
  for (surface* s : surfacesOf(m))
    if (s->ownerNo == c->listIndex && s->partCode == 31 && s->subIndex <= 3 && std::abs(unitNormalOf(s).z) < 1e-3)
      sides.insert(s->subIndex);
  return sides;
}

float topOf(plan3D& m, int owner) {
  float z = -1e9f;
  for (surface* s : surfacesOf(m))
    if (s->ownerNo == owner && s->partCode >= 1 && s->partCode <= 37)
      for (int i = 0; i < vertexCountOf(s); ++i) z = std::max(z, vertexOf(s, i).z);
  return z;
}

int ownedBy(plan3D& m, int owner, int lo, int hi) {
  int n = 0;
  for (surface* s : surfacesOf(m)) n += s->ownerNo == owner && s->partCode >= lo && s->partCode <= hi;
  return n;
}

// Three base cabinets in a row along the first standard direction, a and b fitted end to end,
// c standing apart; built into the plan's shared model.
struct cabRun : cab3DFixture {
  cabinet *a, *b, *c;
  plan3D* m = nullptr;
  cabRun() {
    const int code = angleX::angOrder[0];
    const double ux = angleX::unitX(code), uy = angleX::unitY(code);
    at = [=](double x) { return location(x * ux, x * uy); };
    const int into = vector(ux, uy, 1.0, code).unitVectLeft().angle;
    a = cab(at(45), into, 30, 24, 36);
    b = cab(at(75), into, 30, 24, 36);
    c = cab(at(200), into, 30, 24, 36);
    a->connect[0] = b, a->connectSide[0] = rightSide;
    b->connect[1] = a, b->connectSide[1] = leftSide;
    m = new plan3D(&p, 0);
    p.mainViewAll(0);
  }
  ~cabRun() {
    EXPECT_EQ(modelCheck::check(*m), "");
    delete m;
  }
  std::function<location(double)> at;
};

TEST(UpdateLinks3D, MovingACabinetOutOfARunGivesBothTheirEndFacesBack) {
  cabRun f;
  ASSERT_EQ(boxSidesOf(*f.m, f.a), (std::set<int>{1, 2, 3})) << "the covered end is left out";
  ASSERT_EQ(boxSidesOf(*f.m, f.b), (std::set<int>{0, 2, 3}));
  f.p.update3D(f.a, 1, 1);
  f.a->disconnect(0);
  f.a->location::operator=(f.at(-60));
  f.p.update3D(f.a, 2, 1);
  EXPECT_EQ(boxSidesOf(*f.m, f.a), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(boxSidesOf(*f.m, f.b), (std::set<int>{0, 1, 2, 3})) << "the neighbour left behind is closed";
}

TEST(UpdateLinks3D, DeletingACabinetOfARunClosesItsNeighboursEnd) {
  cabRun f;
  const int gone = f.a->listIndex;
  f.p.update3D(f.a, 1, 1);
  cHeapDelete(f.a);
  f.p.update3D(nullptr, 2, 1);
  EXPECT_EQ(ownedBy(*f.m, gone, 1, 37), 0);
  EXPECT_EQ(boxSidesOf(*f.m, f.b), (std::set<int>{0, 1, 2, 3}));
}

TEST(UpdateLinks3D, DeletingTwoCabinetsLinkedToEachOtherInOneEditLeavesNoTraceOfEither) {
  cabRun f;
  const int na = f.a->listIndex, nb = f.b->listIndex;
  f.p.update3D(f.a, 1, 1);  // each queues the other, which the edit then deletes
  f.p.update3D(f.b, 1, 1);
  cHeapDelete(f.a);
  cHeapDelete(f.b);
  f.p.update3D(nullptr, 2, 1);
  EXPECT_EQ(ownedBy(*f.m, na, 1, 37), 0);
  EXPECT_EQ(ownedBy(*f.m, nb, 1, 37), 0);
  EXPECT_EQ(boxSidesOf(*f.m, f.c), (std::set<int>{0, 1, 2, 3}));
}

TEST(UpdateLinks3D, ACabinetPlacedAgainstAnotherTakesAwayTheEndFaceInsideTheRun) {
  cabRun f;
  // c is placed against b's free end.
  f.c->location::operator=(f.at(105));
  f.c->connect[1] = f.b, f.c->connectSide[1] = leftSide;
  f.b->connect[0] = f.c, f.b->connectSide[0] = rightSide;
  f.p.update3D(f.c, 2, 1);
  EXPECT_EQ(boxSidesOf(*f.m, f.b), (std::set<int>{2, 3})) << "both ends of the middle cabinet are covered";
  EXPECT_EQ(boxSidesOf(*f.m, f.c), (std::set<int>{0, 2, 3}));
}

TEST(UpdateLinks3D, EveryKindOfEditRebuildsTheCabinetsLinkedToTheEditedOneAndNoOthers) {
  // The neighbours' heights are changed behind the model's back: only a rebuild shows them.
  const struct {
    const char* link;
    int kind;
  } cases[] = {{"end", 0}, {"end", 1}, {"end", 2}, {"corner", 0}, {"corner", 1}, {"corner", 2}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.link) + " kind " + std::to_string(t.kind));
    cabRun f;
    if (std::string(t.link) == "corner") {
      f.a->disconnect(0);
      f.a->cornerCab[1] = f.b, f.b->cornerCab[0] = f.a;
      f.p.update3D(nullptr, 100, 1);
      f.m->regen(0);
    }
    f.b->topHeight = f.c->topHeight = 40 * 16;
    f.p.update3D(f.a, t.kind, 1);
    f.p.update3D(nullptr, 2, 1);
    EXPECT_NEAR(topOf(*f.m, f.b->listIndex), 40, 1e-3) << "the linked cabinet is rebuilt";
    EXPECT_NEAR(topOf(*f.m, f.c->listIndex), 36, 1e-3) << "a cabinet apart is left as it was";
  }
}

// A straight staircase along x: flight, landing, flight, ... (count parts), each flight 100
// inches, each landing 36 inches square.
stairCase* straightRun(stair3DFixture& f, int count) {
  f.s = nullptr;
  double x = 0;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      f.addFlight({x, 0.0}, {x + 100, 0.0});
      x += 100;
    } else {
      f.addLanding({{x, -18.0}, {x, 18.0}, {x + 36, 18.0}, {x + 36, -18.0}}, 0, 2);
      x += 36;
    }
  }
  return f.s;
}

// The stair surfaces of the model by owner and part code.
std::map<int, std::map<int, int>> stairSurfaces(plan3D& m) {
  std::map<int, std::map<int, int>> n;
  for (surface* s : surfacesOf(m))
    if (s->partCode >= 52 && s->partCode <= 58) ++n[s->ownerNo][s->partCode];
  return n;
}

TEST(UpdateLinks3D, DeletingAPartOfAStaircaseKeepsWhatIsLeftOfItInTheModel) {
  const struct {
    int parts, deleted, staircasesLeft;
  } cases[] = {
      {3, 0, 1},  // the first flight takes the landing along; the last flight stays
      {3, 2, 1},  // likewise from the top
      {3, 1, 2},  // a landing splits the staircase in two
      {5, 2, 2},  // the middle flight takes both landings; the first and last flights stay
      {5, 1, 2},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.parts) + " parts, part " + std::to_string(t.deleted) + " deleted");
    stair3DFixture f;
    stairCase* s = straightRun(f, t.parts);
    plan3D* m = new plan3D(&f.p, 0);
    f.p.mainViewAll(0);
    ASSERT_EQ(stairSurfaces(*m).size(), 1u);
    box2* part = s->part(t.deleted);
    f.p.update3D(part, 1, 1);
    cHeapDelete(part);
    f.p.update3D(nullptr, 2, 1);
    ASSERT_EQ(f.stairCount(), t.staircasesLeft);
    // The model holds each staircase left exactly as a build of it alone makes it.
    plan3D fresh(&f.p, 1);
    for (pnode* n = f.p.stairList.get(); n; n = n->next) static_cast<stairCase*>(n->item)->makeStair3D(&fresh, nullptr);
    const auto want = stairSurfaces(fresh);
    EXPECT_EQ(want.size(), static_cast<std::size_t>(t.staircasesLeft));
    EXPECT_EQ(stairSurfaces(*m), want);
    m->setup();
    EXPECT_EQ(modelCheck::check(*m), "");
    fresh.setup();
    delete m;
    buildPlan3D = &f.model;
  }
}

}  // namespace
