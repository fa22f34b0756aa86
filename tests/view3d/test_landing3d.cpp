// Landings in 3D: the slab over the nosing, the skirt under it and the support walls under its
// exposed edges, and a landing counted into the materials list instead.
#include "output/materiallist.h"
#include "stair3dfixture.h"

namespace {

// Two flights 36 wide and a 36-inch square landing between them (edges: 0 west, joined to the
// lower flight; 1 north; 2 east; 3 south), on straight or turning left onto the north edge.
// The whole staircase turned by deg about the origin.
struct withLanding : stair3DFixture {
  stairSection* a = nullptr;
  landing* l = nullptr;
  stairSection* b = nullptr;
  double deg;
  explicit withLanding(bool turnLeft = false, double lowerWidth = 36, double turn = 0) : deg(turn) {
    a = addFlight(at(0, 0), at(100, 0), lowerWidth);
    l = addLanding({at(100, -18), at(100, 18), at(136, 18), at(136, -18)}, 0, turnLeft ? 1 : 2);
    b = turnLeft ? addFlight(at(118, 18), at(118, 118)) : addFlight(at(136, 0), at(236, 0));
  }
  location at(double x, double y) const { return turned(x, y, deg, 30, -60); }
  // Builds the landing with the outline held; the surfaces it added.
  std::vector<surface*> build(materialList* list = nullptr) {
    holdOutline();
    l->makeLanding3D(&model, list);
    return all();
  }
  double top() const { return l->topHeight / 16.0; }
  double D() const { return top() - s->riserHeight - s->treadThick / 16.0; }
};

// The plan points of a surface, turned back into the staircase's own frame.
std::vector<location> planPoints(const surface* x, double deg) {
  std::vector<location> out;
  for (int i = 0; i < x->vertexCount; ++i) {
    const location3 v = vertexOf(x, i);
    out.push_back(turned(v.x - 30, v.y + 60, -deg));
  }
  return out;
}

void expectPoints(const std::vector<location>& got, const std::vector<location>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " point " << i;
  }
}

}  // namespace

TEST(Landing3D, ASquareLandingBetweenFlightsAtSeveralDirections) {
  for (double deg : {0.0, 15.0, 90.0, 135.0, 210.0, 285.0}) {
    withLanding f(false, 36, deg);
    const std::string at = std::to_string(deg);
    const std::vector<surface*> m = f.build();
    // Slab: four edges, underside, top; skirt: four sides and its bottom; walls under the two
    // free edges.
    ASSERT_EQ(m.size(), 13u) << at;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i]->partCode, stairPartTread) << at;
    for (int i = 6; i < 11; ++i) EXPECT_EQ(m[i]->partCode, stairPartRiser) << at;
    for (int i = 11; i < 13; ++i) EXPECT_EQ(m[i]->partCode, stairPartSupport) << at;
    for (surface* x : m) {
      EXPECT_EQ(x->ownerNo, f.s->stairNo);
      EXPECT_EQ(x->subIndex, 0);
    }
    // Every edge is open: the slab stands out an inch all round, in the reverse turn.
    expectPoints(planPoints(m[4], deg), {{99, -19}, {99, 19}, {137, 19}, {137, -19}}, at + " slab top");
    EXPECT_NEAR(vertexOf(m[4], 0).z, f.top(), 1e-4) << at;
    EXPECT_NEAR(vertexOf(m[5], 0).z, f.top() - 1, 1e-4) << "the slab is a tread thick";
    // The skirt runs along the landing's edges one riser deep under the slab.
    expectPoints(planPoints(m[10], deg), {{136, -18}, {136, 18}, {100, 18}, {100, -18}}, at + " skirt bottom");
    EXPECT_NEAR(vertexOf(m[10], 0).z, f.D(), 1e-4) << at;
    // South edge first, then north; an inch inside the edge, from the skirt to the base.
    expectPoints(planPoints(m[11], deg), {{101, -17}, {135, -17}, {135, -17}, {101, -17}}, at + " south wall");
    expectPoints(planPoints(m[12], deg), {{135, 17}, {101, 17}, {101, 17}, {135, 17}}, at + " north wall");
    const double z[4] = {f.D(), f.D(), 0.125, 0.125};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(vertexOf(m[12], i).z, z[i], 1e-4) << at;
    // The walls go on straight into the flights' sides at both ends: no vertical edge drawn.
    EXPECT_EQ(m[11]->edgeBits & 0xF, 0x5) << at;
    EXPECT_EQ(m[12]->edgeBits & 0xF, 0x5) << at;
  }
}

TEST(Landing3D, AQuarterTurnDrawsTheCornerWhereTheOutlineTurns) {
  withLanding f(true);
  const std::vector<surface*> w = [&] {
    f.build();
    return f.withPart(stairPartSupport);
  }();
  // The east and south edges are free: walls under both, the east one first.
  ASSERT_EQ(w.size(), 2u);
  expectPoints(planPoints(w[0], 0), {{101, -17}, {135, -17}, {135, -17}, {101, -17}}, "south");
  expectPoints(planPoints(w[1], 0), {{135, -17}, {135, 17}, {135, 17}, {135, -17}}, "east");
  // South: its start runs on into the lower flight's side, its end turns the corner.
  EXPECT_EQ(w[0]->edgeBits & 0xF, 0x7);
  // East: it starts at the corner and runs on into the upper flight's side.
  EXPECT_EQ(w[1]->edgeBits & 0xF, 0xD);
}

TEST(Landing3D, ANarrowFlightLeavesItsEdgeExposed) {
  const struct {
    double width;
    int walls;
  } cases[] = {{34.5, 3}, {35, 2}, {36, 2}};
  for (const auto& c : cases) {
    withLanding f(false, c.width);
    f.build();
    EXPECT_EQ(f.withPart(stairPartSupport).size(), static_cast<std::size_t>(c.walls)) << c.width;
  }
  withLanding f(false, 30);
  f.build();
  const std::vector<surface*> w = f.withPart(stairPartSupport);
  ASSERT_EQ(w.size(), 3u);
  // The west edge's wall runs its whole length; both its ends turn.
  expectPoints(planPoints(w[2], 0), {{101, 17}, {101, -17}, {101, -17}, {101, 17}}, "west");
  EXPECT_EQ(w[2]->edgeBits & 0xF, 0xF);
}

TEST(Landing3D, AnEdgeAgainstAWallStaysAndIsWalledUnlessTheWallCoversIt) {
  const struct {
    int from, to, walls;
  } cases[] = {{32, 544, 1}, {48, 544, 2}, {32, 520, 2}, {0, 576, 1}};
  for (const auto& c : cases) {
    withLanding f;
    pvEdge* north = f.l->edge(1);
    north->wallNo = 4, north->wallFrom = static_cast<int16>(c.from), north->wallTo = static_cast<int16>(c.to);
    const std::vector<surface*> m = f.build();
    EXPECT_EQ(f.withPart(stairPartSupport).size(), static_cast<std::size_t>(c.walls)) << c.from << "-" << c.to;
    // The slab is flush with the walled edge.
    expectPoints(planPoints(m[4], 0), {{99, -19}, {99, 18}, {137, 18}, {137, -19}}, "slab top");
  }
}

TEST(Landing3D, OpenUnderneathLeavesSlabAndSkirt) {
  withLanding f(false, 30);
  f.s->style[0] = 1;
  const std::vector<surface*> m = f.build();
  EXPECT_EQ(m.size(), 11u);
  EXPECT_EQ(f.withPart(stairPartSupport).size(), 0u);
}

TEST(Landing3D, ExteriorColoursGiveTheSkirtTheRailingsCode) {
  withLanding f;
  f.s->style[5] = 1;
  f.build();
  EXPECT_EQ(f.withPart(stairPartRiser).size(), 0u);
  EXPECT_EQ(f.withPart(stairPartRailing).size(), 5u);
}

TEST(Landing3D, EdgesInLineMeetAtTheirMovedStartsAndLeaveTheJoinUndrawn) {
  stair3DFixture f;
  f.addFlight({0.0, 0.0}, {100.0, 0.0});
  // The north edge in two pieces of one line.
  landing* l = f.addLanding({{100, -18}, {100, 18}, {120, 18}, {136, 18}, {136, -18}}, 0, 3);
  f.addFlight({136.0, 0.0}, {236.0, 0.0});
  f.holdOutline();
  l->makeLanding3D(&f.model, nullptr);
  const std::vector<surface*> m = f.all();
  const surface* top = m[5];
  ASSERT_EQ(top->vertexCount, 5);
  EXPECT_NEAR(vertexOf(top, 2).x, 120, 1e-4) << "the second piece's moved start";
  EXPECT_NEAR(vertexOf(top, 2).y, 19, 1e-4);
  const std::vector<surface*> w = f.withPart(stairPartSupport);
  ASSERT_EQ(w.size(), 3u) << "south, and both pieces of the north edge";
  EXPECT_EQ(w[1]->edgeBits & 0xF, 0x5);
  EXPECT_EQ(w[2]->edgeBits & 0xF, 0x5);
}

TEST(Landing3D, EdgesAnswerForTheSideOfTheOutlineTheyLieOn) {
  withLanding f(true, 30);
  f.holdOutline();
  whichSide side = side2;
  // The stub of the west edge on side 0 shares the edge's end and runs on into the upper
  // flight's side 0; the rest of the edge lies on side 1 and turns off the south edge.
  EXPECT_EQ(f.l->isParallel(endEnd, 0, side), 1);
  EXPECT_EQ(side, leftSide);
  EXPECT_EQ(f.l->isParallel(startEnd, 0, side), 0);
  EXPECT_EQ(side, rightSide);
  // The east edge continues the upper flight's side 1, then turns into the south edge.
  EXPECT_EQ(f.l->isParallel(startEnd, 2, side), 1);
  EXPECT_EQ(side, rightSide);
  EXPECT_EQ(f.l->isParallel(endEnd, 2, side), 0);
  EXPECT_EQ(f.l->isParallel(endEnd, 3, side), 0) << "the stub turns north";
  withLanding g(false);
  g.holdOutline();
  EXPECT_EQ(g.l->isParallel(endEnd, 3, side), 1) << "the south edge runs on into the lower flight's side 1";
  EXPECT_EQ(g.l->isParallel(endEnd, 2, side), 0) << "the upper flight covers the east edge";
  EXPECT_EQ(side, onLine);
  EXPECT_EQ(g.l->isParallel(endEnd, 1, side), 1);
  EXPECT_EQ(g.l->isParallel(startEnd, 1, side), 1);
  EXPECT_EQ(side, leftSide);
  EXPECT_EQ(g.l->isParallel(startEnd, 0, side), 0) << "the edge the lower flight covers";
  EXPECT_EQ(side, onLine);
}

TEST(Landing3D, WithAMaterialsListNothingIsBuilt) {
  withLanding f;
  auto* list = cHeapNew(new materialList, 21);
  list->owner = &f.p;
  f.p.matList = list;
  EXPECT_TRUE(f.build(list).empty());
  const matRecord* joists = list->record(catIntTrim, 0);
  ASSERT_NE(joists, nullptr);
  EXPECT_GT(joists->count, 0);
}
