// The display list in painter's order: far before near wherever two polygons overlap on the
// screen, crossing polygons and cycles cut, back faces dropped, shared edges hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "scene3d.h"

namespace {

using scene3dTest::expectDisplayListSound;
using scene3dTest::modelArea;
using scene3dTest::painterFaults;
using scene3dTest::scene3d;

surface* square(scene3d& t, float x, float y, float z, float size, int code = 36) {
  return t.add({{x, y, z}, {x + size, y, z}, {x + size, y + size, z}, {x, y + size, z}}, code);
}

TEST(DepthOrder, OverlappingPolygonsAreDrawnFarBeforeNear) {
  scene3d t;  // looking straight down: higher is nearer
  // A ramp rising from z 0 to 30 over x 0 to 100, and a small square at z 5 under its high end:
  // nearest depth alone would draw the ramp first and let the square paint over it.
  surface* ramp = t.add({{0, 0, 0}, {100, 0, 30}, {100, 40, 30}, {0, 40, 0}});
  surface* low = square(t, 80, 10, 5, 15);
  // A stack of three squares given nearest first.
  surface* top = square(t, 200, 0, 20, 30);
  surface* mid = square(t, 210, 5, 10, 30);
  surface* bottom = square(t, 220, 10, 0, 30);
  t.load();
  ASSERT_EQ(t.order(), 1);
  const auto d = t.drawn();
  ASSERT_EQ(d.size(), 5u);
  auto pos = [&](const surface* s) { return std::find(d.begin(), d.end(), s) - d.begin(); };
  EXPECT_LT(pos(low), pos(ramp));
  EXPECT_LT(pos(bottom), pos(mid));
  EXPECT_LT(pos(mid), pos(top));
  EXPECT_EQ(painterFaults(d), 0);
}

TEST(DepthOrder, TwoPolygonsThatCrossAreCutOnceIntoPiecesThatMakeUpTheOriginal) {
  scene3d t(20.0f, 60.0f);
  // Two slabs tilted opposite ways through each other, like an X seen from the side.
  surface* a = t.add({{0, 0, 0}, {40, 0, 20}, {40, 30, 20}, {0, 30, 0}});
  surface* b = t.add({{0, 5, 20}, {40, 5, 0}, {40, 25, 0}, {0, 25, 20}});
  const double areaA = modelArea(a), areaB = modelArea(b);
  t.load();
  ASSERT_EQ(t.order(), 1);
  const auto d = t.drawn();
  EXPECT_EQ(d.size(), 3u);  // one of the two cut in two
  double sumA = 0, sumB = 0;
  for (const surface* s : d) {
    const int16 origin = surfOrigin(s);
    EXPECT_TRUE(origin == a->listIndex || origin == b->listIndex);
    (origin == a->listIndex ? sumA : sumB) += modelArea(s);
  }
  EXPECT_NEAR(sumA, areaA, 1e-2);
  EXPECT_NEAR(sumB, areaB, 1e-2);
  EXPECT_EQ(painterFaults(d), 0);
  expectDisplayListSound(t);
}

TEST(DepthOrder, NeverSplitKeepsCrossingPolygonsWhole) {
  scene3d t(20.0f, 60.0f);
  t.add({{0, 0, 0}, {40, 0, 20}, {40, 30, 20}, {0, 30, 0}});
  t.add({{0, 5, 20}, {40, 5, 0}, {40, 25, 0}, {0, 25, 20}});
  debugVal[11] = 1;
  t.load();
  ASSERT_EQ(t.order(), 1);
  EXPECT_EQ(t.drawn().size(), 2u);
}

// Three blades of a pinwheel, each rising across its 140 degrees so that it lies over the next
// blade where they overlap and under the one before: no order of the three whole blades is
// right, and of each two, only one crosses the other's plane.
void pinwheel(scene3d& t, int trimBlade) {
  const float pi = 3.14159265f;
  for (int k = 0; k < 3; ++k) {
    const float a0 = k * 2 * pi / 3, a1 = a0 + 140 * pi / 180, am = (a0 + a1) / 2;
    t.add({{20 * std::cos(am), 20 * std::sin(am), 2},
           {100 * std::cos(a0), 100 * std::sin(a0), 0},
           {100 * std::cos(a1), 100 * std::sin(a1), 10}},
          k == trimBlade ? 40 : 36);
  }
}

TEST(DepthOrder, ACycleOfThreeIsBrokenByCuttingOneOfThem) {
  scene3d t;
  pinwheel(t, -1);
  t.load();
  // Whole, the three sticks cannot be painted right.
  {
    std::vector<surface*> whole = t.drawn();
    std::sort(whole.begin(), whole.end());
    do EXPECT_GT(painterFaults(whole), 0);
    while (std::next_permutation(whole.begin(), whole.end()));
  }
  ASSERT_EQ(t.order(), 1);
  const auto d = t.drawn();
  EXPECT_GT(d.size(), 3u);
  EXPECT_EQ(painterFaults(d), 0);
  expectDisplayListSound(t);
}

TEST(DepthOrder, ACycleIsBrokenThroughTheTrimPolygon) {
  // Blades 1 and 2 are moved ahead on the way round the cycle, each found crossing the plane of
  // the one it passed; without trim the last of them would be cut.
  for (int trim = 1; trim < 3; ++trim) {
    SCOPED_TRACE(trim);
    scene3d t;
    pinwheel(t, trim);
    t.load();
    ASSERT_EQ(t.order(), 1);
    const auto d = t.drawn();
    int trimPieces = 0;
    for (const surface* s : d)
      if ((s->surfFlags & kSurfSplitPiece) && s->partCode == 40) ++trimPieces;
    EXPECT_GT(trimPieces, 0);
    EXPECT_EQ(painterFaults(d), 0);
  }
}

TEST(DepthOrder, BackFacesLeaveTheListUnlessOutlinedOrWallFacesOfAFlatView) {
  scene3d t;
  surface* front = square(t, 0, 0, 0, 10);
  surface* back = t.add({{20, 0, 0}, {20, 10, 0}, {30, 10, 0}, {30, 0, 0}});
  surface* outlined = t.add({{40, 0, 0}, {40, 10, 0}, {50, 10, 0}, {50, 0, 0}});
  outlined->colorByte = 254;
  surface* wallFace = t.add({{60, 0, 0}, {60, 10, 0}, {70, 10, 0}, {70, 0, 0}}, 50);
  wallFace->edgeBits |= kEdgeWallFace;
  t.load();
  ASSERT_EQ(t.order(), 1);
  const auto d = t.drawn();
  EXPECT_EQ(std::count(d.begin(), d.end(), front), 1);
  EXPECT_EQ(std::count(d.begin(), d.end(), back), 0);
  EXPECT_EQ(std::count(d.begin(), d.end(), outlined), 1);
  EXPECT_EQ(std::count(d.begin(), d.end(), wallFace), 1);
  // With perspective a back-facing wall face goes too.
  t.view.perspective = 1;
  t.load();
  orderTab(t.scene);
  EXPECT_EQ(t.drawn().size(), 2u);
  t.view.perspective = 0;
}

TEST(DepthOrder, TheSharedEdgeOfTwoWallsHidesOnlyWhenBothFaceTheViewerSteeply) {
  const struct {
    float tilt;  // degrees the second wall turns away from the first
    bool hidden;
  } cases[] = {{0.0f, true}, {20.0f, true}, {89.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    scene3d t;
    surface* a = square(t, -10, 0, 0, 10);
    const float r = c.tilt * 3.14159265f / 180, dx = 10 * std::cos(r), dz = -10 * std::sin(r);
    surface* b = t.add({{0, 0, 0}, {dx, 0, dz}, {dx, 10, dz}, {0, 10, 0}});
    t.model().fixVisEdge();
    ASSERT_GE(t.model().edgePairCapacity, 2);
    t.model().edgePairs[0] = {a->listIndex, 1};  // a's edge at x = 0
    t.model().edgePairs[1] = {b->listIndex, 3};  // b's edge at x = 0
    t.model().edgePairCount = 2;
    t.load();
    suppressEdges(t.model());
    EXPECT_EQ((a->edgeBits & 0x2) == 0, c.hidden);
    EXPECT_EQ((b->edgeBits & 0x8) == 0, c.hidden);
    EXPECT_EQ(a->edgeBits & 0x5, 0x5);  // other edges untouched
  }
}

TEST(DepthOrder, BoxOrderAlongTheModelAxes) {
  scene3d t;  // looking down: the view vector is +z
  surface* low = square(t, 0, 0, 0, 10);
  surface* high = square(t, 0, 0, 10, 10);
  surface* beside = square(t, 20, 0, 5, 10);
  surface* overlapping = t.add({{5, 5, -5}, {15, 5, 15}, {15, 8, 15}, {5, 8, -5}});
  EXPECT_EQ(logOrder(low, high), 0);
  EXPECT_EQ(logOrder(high, low), 1);
  EXPECT_EQ(logOrder(low, overlapping), 3);
  // Apart along x, which the view looks across: undecided.
  EXPECT_EQ(logOrder(low, beside), 2);
  // Perspective decides by the eye: from below, the high square is behind.
  t.view.perspective = 1;
  t.view.eye = location3(5, 5, -100);
  EXPECT_EQ(logOrder(low, high), 1);
  t.view.eye = location3(5, 5, 100);
  EXPECT_EQ(logOrder(low, high), 0);
  t.view.perspective = 0;
}

// The bounds by which the pair search passes entries over keep every entry that the box order
// goes on to test, from every direction, seen flat or from an eye among the boxes, with
// tolerances either way; and they pass over many of the others.
TEST(DepthOrder, TheModelBoundsKeepEveryPairTheBoxOrderTestsFurther) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(-400, 400), size(0, 200);
  int tested = 0, passed = 0;
  for (int dir = 0; dir < 24; ++dir)
    for (const int tolerance : {0, 3, -5, 40})
      for (const bool persp : {false, true}) {
        SCOPED_TRACE(testing::Message() << "direction " << dir << ", tolerance " << tolerance << ", perspective " << persp);
        scene3d t(15.0f * dir, 10.0f + 7.0f * (dir % 5));
        debugVal[10] = static_cast<int16>(tolerance);
        t.view.perspective = persp;
        // Model boxes are in eighths of the eye's units.
        t.view.eye = location3(coord(rng) / 8.0f, coord(rng) / 8.0f, coord(rng) / 8.0f);
        std::vector<surface*> boxes;
        for (int k = 0; k < 40; ++k) {
          surface* s = newSurf(3, false);
          for (int c = 0; c < 3; ++c) {
            s->logMin[c] = static_cast<int16>(coord(rng));
            s->logMax[c] = static_cast<int16>(s->logMin[c] + (k % 7 ? size(rng) : 0));
          }
          boxes.push_back(s);
        }
        for (const surface* a : boxes) {
          const modelBounds bounds = logOrderBounds(a);
          for (const surface* b : boxes) {
            if (a == b) continue;
            const int order = logOrder(a, b);
            const bool keeps = bounds.keeps(modelBoxOf(b));
            if (order == 1 || order == 3) {
              ++tested;
              ASSERT_TRUE(keeps) << "the box order " << order << " goes on with a pair the bounds pass over";
            } else if (!keeps) {
              ++passed;
            }
          }
        }
        for (surface* s : boxes) freeSurf(s);
      }
  EXPECT_GT(tested, 10000);
  EXPECT_GT(passed, tested) << "the bounds pass over few of the pairs the box order passes over";
}

TEST(DepthOrder, RandomScenesKeepEveryPieceOnceAndInPaintersOrder) {
  std::mt19937 rng(4711);
  std::uniform_real_distribution<float> pos(-60, 60), size(5, 40), tilt(-1, 1);
  for (int dir = 0; dir < 24; ++dir) {
    SCOPED_TRACE(dir);
    scene3d t(15.0f * dir, 50.0f);
    for (int q = 0; q < 12; ++q) {
      const float x = pos(rng), y = pos(rng), z = pos(rng) / 3, w = size(rng), h = size(rng);
      const float sx = tilt(rng), sy = tilt(rng);  // slopes of the plane
      auto at = [&](float px, float py) { return location3(px, py, z + sx * (px - x) + sy * (py - y)); };
      t.add({at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h)}, q % 5 == 0 ? 40 : 36);
    }
    t.load();
    ASSERT_EQ(t.order(), 1);
    expectDisplayListSound(t);
    // Ordering again what is ordered keeps the list sound.
    ASSERT_EQ(fineOrder(t.scene), 1);
    expectDisplayListSound(t);
  }
}

// Everything the ordering leaves in the display list that drawing reads, entry by entry.
std::string listSignature(scene3d& t) {
  std::ostringstream out;
  for (const surface* s : t.drawn()) {
    out << s->listIndex << '/' << s->ownerNo << '/' << int(s->surfFlags) << '/' << s->edgeBits << '/'
        << int(s->colorByte) << ':';
    for (int k = 0; k < s->vertexCount; ++k)
      out << ' ' << s->devVerts()[k].x << ',' << s->devVerts()[k].y << ',' << s->devVerts()[k].z;
    out << '\n';
  }
  return out.str();
}

// Random slabs, many tilted through each other, a few long ones across most of the scene so
// that moves reach far down the list; ordered with the pair search given.
std::string orderRandomScene(unsigned seed, int dir, pairSearch search, int& result, int& pieces) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-150, 150), size(5, 50), tilt(-1.5f, 1.5f), unit(0, 1);
  scene3d t(15.0f * dir, 20.0f + 5.0f * (dir % 9));
  for (int q = 0; q < 70; ++q) {
    const bool longOne = q % 17 == 0;
    const float x = pos(rng), y = pos(rng), z = pos(rng) / 3;
    const float w = longOne ? 250 : size(rng), h = longOne ? 12 : size(rng);
    const float sx = tilt(rng), sy = unit(rng) < 0.3f ? 0.0f : tilt(rng);
    auto at = [&](float px, float py) { return location3(px, py, z + sx * (px - x) + sy * (py - y)); };
    t.add({at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h)}, q % 4 == 0 ? 40 : q % 7 == 0 ? 60 : 36);
  }
  t.load();
  suppressEdges(t.model());
  orderTab(t.scene);
  result = fineOrder(t.scene, search);
  pieces = 0;
  for (const surface* s : t.drawn()) pieces += (s->surfFlags & kSurfSplitPiece) ? 1 : 0;
  expectDisplayListSound(t);
  return listSignature(t);
}

TEST(DepthOrder, EverySearchGivesTheOrderAndTheCutsOfTheWalkOverEveryEntry) {
  const struct {
    const char* what;
    int entry, value;
  } tunings[] = {
      {"the defaults", 0, 1},
      {"no depth tolerance", 0, 0},
      {"a depth tolerance of 40", 0, 40},
      {"a negative depth tolerance", 0, -8},
      {"restart after the moves", 16, 1},
  };
  int cut = 0;
  for (const auto& tuning : tunings)
    for (int dir = 0; dir < 24; ++dir)
      for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(testing::Message() << tuning.what << ", direction " << dir << ", seed " << seed);
        int walkResult = 0, walkPieces = 0;
        debugValDefaults();
        debugVal[tuning.entry] = static_cast<int16>(tuning.value);
        const std::string walk =
            orderRandomScene(seed * 31 + dir, dir, pairSearch::entryByEntry, walkResult, walkPieces);
        cut += walkPieces > 0 ? 1 : 0;
        const struct {
          const char* what;
          pairSearch search;
          int budget;
        } searches[] = {
            {"the walk by runs", pairSearch::walk, 0},
            {"the grid throughout", pairSearch::screenGrid, 0},
            {"the grid after a short walk", pairSearch::automatic, 2},
            {"the grid after a long walk", pairSearch::automatic, 20},
        };
        for (const auto& s : searches) {
          SCOPED_TRACE(s.what);
          int result = 0, pieces = 0;
          debugValDefaults();
          debugVal[tuning.entry] = static_cast<int16>(tuning.value);
          const int budget = orderWalkBudget;
          orderWalkBudget = s.budget;
          const std::string got = orderRandomScene(seed * 31 + dir, dir, s.search, result, pieces);
          orderWalkBudget = budget;
          EXPECT_EQ(result, walkResult);
          EXPECT_EQ(pieces, walkPieces);
          ASSERT_EQ(got, walk);
        }
      }
  debugValDefaults();
  EXPECT_GT(cut, 300) << "most scenes must cut polygons, or the comparison shows little";
}

// Two quads of a roof meeting at the ridge, each knowing the other as its neighbour there.
void roof(scene3d& t, float farSlope, surface*& nearSide, surface*& farSide) {
  nearSide = t.add({{0, 0, 0}, {20, 0, 10}, {20, 30, 10}, {0, 30, 0}});
  farSide = t.add({{20, 0, 10}, {20 + 20 * farSlope, 0, 10 - 10 * farSlope},
                   {20 + 20 * farSlope, 30, 10 - 10 * farSlope}, {20, 30, 10}});
  for (surface* s : {nearSide, farSide}) {
    s->surfFlags |= kSurfNeighbours;
    for (int e = 0; e < 4; ++e) s->neighbours()[e] = -1;
  }
  nearSide->neighbours()[1] = farSide->listIndex;  // the ridge, from (20, 0) to (20, 30)
  farSide->neighbours()[3] = nearSide->listIndex;
}

TEST(DepthOrder, AnEdgeBetweenNeighboursIsDrawnOnlyOnTheHorizon) {
  const struct {
    const char* what;
    float v;         // view tilt
    bool ridge;      // the ridge edge of the side that faces the viewer is drawn
  } cases[] = {
      {"both sides face the viewer", 0.0f, false},
      {"one side turns away", 70.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene3d t(90.0f, c.v);
    surface *nearSide, *farSide;
    roof(t, 1.0f, nearSide, farSide);
    t.load();
    ASSERT_EQ(t.order(), 1);
    ASSERT_GT(farSide->devNormal[2], 0);
    EXPECT_EQ(nearSide->devNormal[2] < 0, c.ridge);
    EXPECT_EQ((farSide->edgeBits & 0x8) != 0, c.ridge);
    EXPECT_EQ(farSide->edgeBits & 0x7, 0x7);  // edges without a neighbour keep their bits
  }
}

TEST(DepthOrder, RandomShelvesAreDrawnInPaintersOrderFromEveryDirection) {
  // Level boards at different heights never cross, so every overlap has one right order.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> pos(-50, 50), size(10, 60);
  for (int dir = 0; dir < 24; ++dir) {
    SCOPED_TRACE(dir);
    scene3d t(15.0f * dir, 55.0f);
    for (int q = 0; q < 10; ++q) {
      const float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng), z = 4.0f * q;
      t.add({{x, y, z}, {x + w, y, z}, {x + w, y + h, z}, {x, y + h, z}});
    }
    t.load();
    ASSERT_EQ(t.order(), 1);
    EXPECT_EQ(t.drawn().size(), 10u);
    EXPECT_EQ(painterFaults(t.drawn()), 0);
    expectDisplayListSound(t);
  }
}

}  // namespace
