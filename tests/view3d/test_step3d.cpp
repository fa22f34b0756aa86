// The treads of a flight in 3D: slabs with their nosing, risers and carriages, stringer sides,
// soffits, top caps and support walls, for the style options and for flights against walls.
#include <map>

#include "stair3dfixture.h"

namespace {

// A surface's vertices in a flight's own terms: x up the flight from its bottom, y across it to
// the left of its centre line, z as built.
struct localPt {
  double x, y, z;
};

std::vector<localPt> local(const surface* s, const stairSection* f) {
  const vector u = f->unitVector(), l = f->unitVectLeft();
  std::vector<localPt> out;
  for (int i = 0; i < s->vertexCount; ++i) {
    const location3 v = vertexOf(s, i);
    const double dx = v.x - f->location::x, dy = v.y - f->location::y;
    out.push_back({dx * u.x + dy * u.y, dx * l.x + dy * l.y, v.z});
  }
  return out;
}

void expectLocal(const surface* s, const stairSection* f, const std::vector<localPt>& want, const std::string& what) {
  ASSERT_NE(s, nullptr) << what;
  const std::vector<localPt> got = local(s, f);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " vertex " << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-3) << what << " vertex " << i;
  }
}

// The surfaces each tread adds, by part code.
struct treadSurfaces {
  std::vector<surface*> all;
  std::map<int, std::vector<surface*>> byPart;
};

// Builds every tread of f one by one, as the driver does, with the outline held.
std::vector<treadSurfaces> buildTreads(stair3DFixture& fx, stairSection* f) {
  std::vector<treadSurfaces> out;
  for (int k = 0; k < f->treads; ++k) {
    const int before = fx.model.lastIndex();
    f->step(k)->makeStep3D(&fx.model);
    treadSurfaces t;
    for (int i = before + 1; i <= fx.model.lastIndex(); ++i)
      if (surface* x = fx.model.at(i)) {
        t.all.push_back(x);
        t.byPart[x->partCode].push_back(x);
      }
    out.push_back(t);
  }
  return out;
}

int count(const treadSurfaces& t, int part) {
  auto it = t.byPart.find(part);
  return it == t.byPart.end() ? 0 : static_cast<int>(it->second.size());
}

// A 36-inch flight 100 inches long: ten 10-inch treads of 8.5-inch risers from the floor.
struct oneFlight : stair3DFixture {
  stairSection* f;
  explicit oneFlight(double deg = 0) {
    f = addFlight(turned(0, 0, deg, 40, 30), turned(100, 0, deg, 40, 30));
    holdOutline();
  }
};

}  // namespace

TEST(StairSteps, TheFixtureFlightHasTenTreadsOfEightAndAHalfInchRisers) {
  oneFlight x;
  ASSERT_EQ(x.f->treads, 10);
  EXPECT_DOUBLE_EQ(x.s->riserHeight, 8.5);
  EXPECT_EQ(x.f->step(0)->height, 136);
  EXPECT_EQ(x.s->treadThick, 16);
  EXPECT_EQ(x.s->sideInset, 16);
  EXPECT_EQ(x.s->nosing, 1);
}

TEST(StairSteps, AnOpenFlightAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const double deg = k * 15;
    oneFlight x(deg);
    std::vector<treadSurfaces> t = buildTreads(x, x.f);
    ASSERT_EQ(t.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      const std::string at = "tread " + std::to_string(i) + " at " + std::to_string(k * 15);
      EXPECT_EQ(count(t[i], stairPartTread), 6) << at << ": four edges, top and underside";
      // The stringers and soffit: tread 0 and, with the large base, tread 1 are solid blocks.
      const int sides = 2, soffit = i == 0 ? 0 : 1, caps = i == 9 ? 2 : 0;
      EXPECT_EQ(count(t[i], stairPartRiser), 1 + sides + soffit + caps) << at;
      EXPECT_EQ(count(t[i], stairPartSupport), i >= 2 ? 2 : 0) << at;
      for (surface* s : t[i].all) {
        EXPECT_EQ(s->ownerNo, x.s->stairNo) << at;
        EXPECT_EQ(s->subIndex, 0) << at;
      }
      // The slab's top overhangs the riser line and both open sides by the inch of nosing.
      const double H = 8.5 * (i + 1), x0 = 10.0 * i;
      const surface* top = t[i].byPart[stairPartTread][4];
      expectLocal(top, x.f, {{x0 + 10, 19, H}, {x0 + 10, -19, H}, {x0 - 1, -19, H}, {x0 - 1, 19, H}}, at + " top");
      // The riser runs across under the front edge, from the tread's underside to the tread below.
      expectLocal(t[i].byPart[stairPartRiser][0], x.f,
                  {{x0, 18, H - 8.5}, {x0, 18, H - 1}, {x0, -18, H - 1}, {x0, -18, H - 8.5}}, at + " riser");
    }
  }
}

TEST(StairSteps, StringerSidesFollowTheFootTheSlopeAndTheTop) {
  oneFlight x;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  const std::vector<surface*>& foot = t[0].byPart[stairPartRiser];
  // Tread 0: a solid block down to the flight's base, its back edge not drawn.
  expectLocal(foot[1], x.f, {{10, 18, 7.5}, {0, 18, 7.5}, {0, 18, 0}, {10, 18, 0}}, "tread 0 side 0");
  EXPECT_EQ(foot[1]->edgeBits & 0xF, 0x7);
  // Tread 1 with the large base: solid as well, with the vertical back drawn as its soffit.
  const std::vector<surface*>& big = t[1].byPart[stairPartRiser];
  expectLocal(big[1], x.f, {{20, 18, 16}, {10, 18, 16}, {10, 18, 7.5}, {10, 18, 0}, {20, 18, 0}, {20, 18, 8.5}},
              "tread 1 side 0");
  EXPECT_EQ(big[1]->edgeBits & 0x3F, 0x1B);
  expectLocal(big[3], x.f, {{20, 18, 8.5}, {20, 18, 0}, {20, -18, 0}, {20, -18, 8.5}}, "tread 1 back");
  EXPECT_EQ(big[3]->edgeBits & 0xF, 0xF);
  // A middle tread: the lower edge one riser below the tread line, at the flight's slope.
  const std::vector<surface*>& mid = t[4].byPart[stairPartRiser];
  expectLocal(mid[1], x.f, {{50, 18, 41.5}, {40, 18, 41.5}, {40, 18, 33}, {40, 18, 25.5}, {50, 18, 34}},
              "tread 4 side 0");
  EXPECT_EQ(mid[1]->edgeBits & 0x1F, 0x0B);
  expectLocal(mid[3], x.f, {{50, 18, 34}, {40, 18, 25.5}, {40, -18, 25.5}, {50, -18, 34}}, "tread 4 soffit");
  EXPECT_EQ(mid[3]->edgeBits & 0xF, 0x5);
  // The top tread: the stringer ends in a vertical cut, closed by a cap S - 1/8 deep.
  const std::vector<surface*>& top = t[9].byPart[stairPartRiser];
  expectLocal(top[2], x.f, {{100, 18, 84}, {100, 18, 76.5}, {100.875, 18, 76.5}, {100.875, 18, 84}}, "top cap");
  EXPECT_EQ(top[2]->edgeBits & 0xF, 0x6);
  EXPECT_EQ(top.back()->edgeBits & 0xF, 0xD) << "the top soffit's back edge is drawn";
}

TEST(StairSteps, SupportWallsStandInsideTheOpenSides) {
  oneFlight x;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  // S inside the side, 1/8 below the stringer, 1/8 above the base.
  expectLocal(t[4].byPart[stairPartSupport][0], x.f,
              {{50, 17, 33.875}, {40, 17, 25.375}, {40, 17, 0.125}, {50, 17, 0.125}}, "tread 4 side 0");
  EXPECT_EQ(t[4].byPart[stairPartSupport][0]->edgeBits & 0xF, 0x5);
  // The first support wall keeps its foot and draws it; the last one reaches on past the top
  // line and draws its end.
  const surface* first = t[2].byPart[stairPartSupport][0];
  EXPECT_EQ(first->edgeBits & 0xF, 0x7);
  expectLocal(first, x.f, {{30, 17, 16.875}, {20, 17, 8.375}, {20, 17, 0.125}, {30, 17, 0.125}}, "tread 2");
  const surface* last = t[9].byPart[stairPartSupport][0];
  EXPECT_EQ(last->edgeBits & 0xF, 0xD);
  expectLocal(last, x.f, {{100.875, 17, 76.375 + 0.85}, {90, 17, 67.875}, {90, 17, 0.125}, {100.875, 17, 0.125}},
              "tread 9");
}

TEST(StairSteps, AFlightBetweenTwoWallsHasTreadsAndRisersOnly) {
  oneFlight x;
  for (int k = 0; k <= x.f->treads; ++k) x.f->step(k)->wallAt[0] = x.f->step(k)->wallAt[1] = 3;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(t[i].all.size(), 7u) << i;
    EXPECT_EQ(count(t[i], stairPartRiser), 1) << i;
    const double x0 = 10.0 * i, H = 8.5 * (i + 1);
    expectLocal(t[i].byPart[stairPartTread][4], x.f,
                {{x0 + 10, 18, H}, {x0 + 10, -18, H}, {x0 - 1, -18, H}, {x0 - 1, 18, H}}, "no overhang");
  }
}

TEST(StairSteps, OneWalledSideGetsNoStringerWallOrOverhang) {
  oneFlight x;
  for (int k = 0; k <= x.f->treads; ++k) x.f->step(k)->wallAt[1] = 3;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  EXPECT_EQ(count(t[5], stairPartRiser), 3) << "riser, the side-0 stringer and the soffit";
  EXPECT_EQ(count(t[5], stairPartSupport), 1);
  expectLocal(t[5].byPart[stairPartTread][4], x.f, {{60, 19, 51}, {60, -18, 51}, {49, -18, 51}, {49, 19, 51}},
              "overhang on side 0 only");
}

TEST(StairSteps, OpenRisersMakeThreeCarriages) {
  oneFlight x;
  x.s->style[1] = 1;
  x.s->treadThick = 25;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  const std::vector<surface*>& r = t[5].byPart[stairPartRiser];
  // Each carriage: its front, two sides and its soffit; two support walls under each.
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(count(t[5], stairPartSupport), 6);
  // Centred 2 inches, (W + 2) / 2 and W from end 0 (y = 18 is end 0).
  const double centres[3] = {2, 19, 36};
  for (int c = 0; c < 3; ++c) {
    const double y0 = 18 - (centres[c] - 0.75), y1 = 18 - (centres[c] + 0.75);
    const double H = 51, T = 25 / 16.0;
    expectLocal(r[4 * c], x.f, {{50, y0, 42.5}, {50, y0, H - T}, {50, y1, H - T}, {50, y1, 42.5}},
                "carriage " + std::to_string(c));
  }
}

TEST(StairSteps, OpenUnderneathRunsTheStringersOnToTheTopTread) {
  oneFlight x;
  x.s->style[0] = 1;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  for (const treadSurfaces& tr : t) EXPECT_EQ(count(tr, stairPartSupport), 0);
  const std::vector<surface*>& top = t[9].byPart[stairPartRiser];
  ASSERT_EQ(top.size(), 4u) << "riser, two sides, soffit: no caps";
  // The lower edge climbs from (90, D) at the slope until it meets the top tread's underside.
  const double H = 85, T = 1, ext = 10 * (8.5 - T) / 8.5;
  expectLocal(top[1], x.f, {{100, 18, H - T}, {90, 18, H - T}, {90, 18, 76.5 - T}, {90, 18, 68}, {100 + ext, 18, H - T}},
              "top side 0");
}

TEST(StairSteps, SmallStringerBaseStartsTheSlopeAtTreadOne) {
  oneFlight x;
  x.s->style[2] = 0;
  std::vector<treadSurfaces> t = buildTreads(x, x.f);
  EXPECT_EQ(count(t[1], stairPartSupport), 2);
  EXPECT_EQ(t[1].byPart[stairPartRiser][1]->vertexCount, 5);
  EXPECT_EQ(t[1].byPart[stairPartRiser][3]->edgeBits & 0xF, 0x7) << "the soffit's front edge is drawn";
  EXPECT_EQ(t[1].byPart[stairPartSupport][0]->edgeBits & 0xF, 0x7) << "the first support wall draws its foot";
}

TEST(StairSteps, AFlightOfOneTreadIsBothFootAndTop) {
  stair3DFixture x;
  stairSection* f = x.addFlight({0.0, 0.0}, {10.0, 0.0});
  x.holdOutline();
  ASSERT_EQ(f->treads, 1);
  std::vector<treadSurfaces> t = buildTreads(x, f);
  // Slab, riser, two solid sides and their top caps; no soffit and no support wall.
  EXPECT_EQ(count(t[0], stairPartTread), 6);
  EXPECT_EQ(count(t[0], stairPartRiser), 5);
  EXPECT_EQ(count(t[0], stairPartSupport), 0);
}

TEST(StairSteps, AFlightRunningOnIntoALandingKeepsItsStringerGoing) {
  // The first flight's side 1 runs on along the landing's south edge; its side 0 turns.
  stair3DFixture x;
  stairSection* a = x.addFlight({0.0, 0.0}, {100.0, 0.0});
  x.addLanding({{100.0, -18.0}, {100.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, 1);
  stairSection* b = x.addFlight({118.0, 18.0}, {118.0, 118.0});
  x.holdOutline();
  std::vector<treadSurfaces> t = buildTreads(x, a);
  const std::vector<surface*>& top = t.back().byPart[stairPartRiser];
  // Riser, side 0, its cap, side 1, soffit.
  ASSERT_EQ(top.size(), 5u);
  const double H = a->step(9)->height / 16.0;
  EXPECT_NEAR(local(top[1], a)[4].x, 100, 1e-3) << "side 0 ends at the top line";
  EXPECT_NEAR(local(top[1], a)[4].z, a->step(8)->height / 16.0, 1e-3);
  EXPECT_NEAR(local(top[3], a)[4].z, H - 1, 1e-3) << "side 1 runs on under the top tread";
  const surface* wall1 = t.back().byPart[stairPartSupport][1];
  EXPECT_EQ(wall1->edgeBits & 0x8, 0) << "its support wall's end goes on into the landing's";
  // The upper flight's foot is not the staircase's: tread 0 has the sloped stringer.
  std::vector<treadSurfaces> u = buildTreads(x, b);
  EXPECT_EQ(u[0].byPart[stairPartRiser][1]->vertexCount, 5);
  EXPECT_EQ(u[0].byPart[stairPartRiser][1]->edgeBits & 0x1F, 0x0F) << "its front edge is drawn down to D";
  EXPECT_EQ(count(u[0], stairPartSupport), 2);
}

TEST(StairSteps, TheLargeBaseBlockKeepsItsShapeAtTheTopOfATwoTreadFlight) {
  stair3DFixture x;
  stairSection* f = x.addFlight({0.0, 0.0}, {20.0, 0.0});
  x.s->style[0] = 1;  // open underneath: a sloped stringer would run on to the top tread
  x.holdOutline();
  ASSERT_EQ(f->treads, 2);
  std::vector<treadSurfaces> t = buildTreads(x, f);
  const double H = f->step(1)->height / 16.0, L = f->step(0)->height / 16.0, D = L - x.s->riserHeight;
  expectLocal(t[1].byPart[stairPartRiser][1], f,
              {{20, 18, H - 1}, {10, 18, H - 1}, {10, 18, L - 1}, {10, 18, D}, {20, 18, D}, {20, 18, L}},
              "tread 1 side 0");
}

TEST(StairSteps, EachTreadCarriesItsRailingOverTheOpenSides) {
  const struct {
    bool railing;
    int walledEnd;  // -1 none
  } cases[] = {{true, -1}, {true, 1}, {false, -1}};
  for (const auto& c : cases) {
    oneFlight x;
    x.s->style[3] = c.railing ? 1 : 0;
    if (c.walledEnd >= 0)
      for (int k = 0; k <= x.f->treads; ++k) x.f->step(k)->wallAt[c.walledEnd] = 3;
    std::vector<treadSurfaces> t = buildTreads(x, x.f);
    const int sides = !c.railing ? 0 : c.walledEnd >= 0 ? 1 : 2;
    for (int i = 0; i < 10; ++i) {
      // Two 1-inch balusters of four faces each per side; the rail's faces and its end caps.
      EXPECT_EQ(count(t[i], stairPartBaluster), 8 * sides) << i;
      EXPECT_EQ(count(t[i], stairPartRailing) > 0, sides > 0) << i;
      for (surface* s : t[i].all) EXPECT_EQ(s->ownerNo, x.s->stairNo);
    }
  }
}
