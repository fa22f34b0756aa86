// Staircases counted into the materials list by their 3D builder: the treads, risers, stringers
// and railing of a flight, no surface made, and nothing of a staircase outside the area.
#include <gtest/gtest.h>

#include "../cabinets/stairfixture.h"
#include "../view3d/stair3dfixture.h"
#include "cabinets/stairs.h"
#include "geometry/geometry.h"
#include "matfixture.h"
#include "view3d/plan3d.h"

namespace {

// A flight of ten 10-inch treads, 36 in wide, risers of 7.5 in, in a staircase of its own.
stairSection* tenTreads(matFixture& f, double y = 0) {
  stairSection* s = newFlight(f.p, 0, y, 0, 100);
  s->stair->riserHeight = 7.5;
  s->setTreads();
  return s;
}

}  // namespace

TEST(MatStairBuild, AFlightListsTreadsRisersStringerAndRailing) {
  matFixture f;
  stairSection* s = tenTreads(f);
  ASSERT_EQ(s->treads, 10);
  f.list->matBuild(nullptr, 0);
  EXPECT_EQ(buildPlan3D, nullptr);
  EXPECT_EQ(f.lines(catIntTrim), f.sorted({
                                     "16|36x11-1\"|stair tread|10|",    // 36 across, (10 + 1) deep, 1 thick
                                     "16|36x7 1/2\"|riser trim|10|",
                                     "16|10 tread|stair stringer|2|",
                                     "16|2\" wide|int. railing|270|in",  // 2 sides x 10 x 1.35, a tread 27.9
                                     "16|1\" diam|baluster|40|",         // 2 a side a tread
                                 }));
}

TEST(MatStairBuild, StyleOptionsChangeWhatIsListed) {
  struct Case {
    const char* name;
    int openRisers, railing, exterior, railSize;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"no railing", 0, 0, 0, 32,
       {"16|36x11-1\"|stair tread|10|", "16|36x7 1/2\"|riser trim|10|", "16|10 tread|stair stringer|2|"}},
      {"open risers", 1, 0, 0, 32, {"16|36x11-1 9/16\"|stair tread|10|", "16|10 tread|stair stringer|2|"}},
      {"4-inch railing", 0, 1, 0, 64,
       {"16|36x11-1\"|stair tread|10|", "16|36x7 1/2\"|riser trim|10|", "16|10 tread|stair stringer|2|",
        "16|4\" wide|int. railing|270|in", "16|2\" diam|baluster|20|"}},
      {"exterior colours", 0, 0, 1, 32,
       {"25|36x11-1\"|ext. stair tread|10|", "25|36x7 1/2\"|riser trim|10|", "25|10 tread|stair stringer|3|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    matFixture f;
    stairSection* s = tenTreads(f);
    stairCase* st = s->stair;
    st->style[1] = static_cast<BYTE>(c.openRisers);
    st->treadThick = c.openRisers ? 25 : 16;
    st->style[3] = static_cast<BYTE>(c.railing);
    st->style[5] = static_cast<BYTE>(c.exterior);
    st->railSize = static_cast<int16>(c.railSize);
    f.list->matBuild(nullptr, 0);
    std::vector<std::string> got = f.lines(catIntTrim), ext = f.lines(catDecks);
    got.insert(got.end(), ext.begin(), ext.end());
    EXPECT_EQ(f.sorted(got), f.sorted(c.lines));
  }
}

TEST(MatStairBuild, AFlightAgainstAWallHasRailingOnItsOpenSideOnly) {
  matFixture f;
  stairSection* s = tenTreads(f);
  wall* w = f.stroke(-20, -21, 120, -21);
  ASSERT_NE(w, nullptr);
  s->sideWall[1] = w->wallNo;
  s->setTreads();
  f.list->matBuild(nullptr, 0);
  EXPECT_EQ(f.count(catIntTrim, "2\" wide", "int. railing"), 140);  // 10 x (13.5 + 0.9, cut)
  EXPECT_EQ(f.count(catIntTrim, "1\" diam", "baluster"), 20);
}

TEST(MatStairBuild, AnAreaBuildCountsOnlyTheStaircasesInside) {
  matFixture f;
  tenTreads(f, 0);
  tenTreads(f, 200);
  // The area around the first flight's middle, (50, 0), only.
  tagFRECT r{-10, 30, 110, -30};
  pvector box[4];
  frectToPvect(box, r);
  f.list->matBuild(box, 4);
  EXPECT_EQ(f.count(catIntTrim, "10 tread", "stair stringer"), 2);
  EXPECT_EQ(f.count(catIntTrim, "36x11-1\"", "stair tread"), 10);
}

TEST(MatStairBuild, ALandingListsItsFramingFloorAndRailing) {
  stair3DFixture f;
  f.addFlight({0.0, 0.0}, {100.0, 0.0});
  f.addLanding({{100.0, -18.0}, {100.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, 2);
  f.addFlight({136.0, 0.0}, {236.0, 0.0});
  materialList list;
  list.owner = &f.p;
  list.matBuild(nullptr, 0);
  EXPECT_TRUE(f.all().empty());
  auto count = [&](int c, const std::string& size, const std::string& item) {
    for (int i = 0; const matRecord* r = list.record(c, i); ++i)
      if (r->count > 0 && size == r->sizeText && item == r->itemText) return r->count;
    return 0;
  };
  // 36 in square: 1296 sq in, 144 in round.
  EXPECT_EQ(count(catIntTrim, "2x10", "landing joists - fir"), 13);
  EXPECT_EQ(count(catIntTrim, "2x10", "landing rim trim"), 13);
  EXPECT_EQ(count(catFlooring, "", "landing flooring"), 9);
  // Its two free edges, railed 36 in each with a post inside each end; the flights have no shoe.
  EXPECT_EQ(count(catIntTrim, "2\" wide", "railing shoe"), 72);
  EXPECT_EQ(count(catIntTrim, "2\" square", "newel post"), 4);
  EXPECT_EQ(count(catIntTrim, "10 tread", "stair stringer"), 4);
}
