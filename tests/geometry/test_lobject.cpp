// The item root's defaults, the class-code numbering and the plan point with its small shared types.
#include <gtest/gtest.h>

#include "geometry/location.h"

// Checks the numbers by which item classes are known, the harmless defaults of the root class, and
// the arithmetic of plan points and rectangles. The class table is compared in both directions, by
// name and by number, while the geometry tests use small figures that can be worked out by hand.
// The tests share no state and can run in any order.
TEST(ClassCode, EveryClassAnswersItsNumber) {
  struct Row {
    const char* name;
    int code;
  };
  const Row rows[] = {
      {"lobject", 0},      {"opening", 0},      {"location", 1},     {"vector", 2},        {"pvector", 3},
      {"cadComponent", 3}, {"cadObject", 3},    {"cadObjectC", 3},   {"pvEdge", 3},        {"vertex", 4},
      {"subWall", 5},      {"wall", 6},         {"curveWall", 7},    {"door", 9},          {"nwindow", 10},
      {"bayWindow", 11},   {"bowWindow", 12},   {"firePlaceO", 13},  {"pierO", 14},        {"cabinet", 15},
      {"stairs", 16},      {"firePlaceC", 17},  {"service", 21},     {"room", 23},         {"dimenLine", 24},
      {"dimenLine2", 24},  {"tempDimen", 24},   {"textObj", 25},     {"textArrow", 26},    {"callout", 27},
      {"whatch", 28},      {"foundation", 29},  {"plan", 30},        {"line", 31},         {"arcc", 32},
      {"box", 33},         {"box2", 33},        {"picture", 33},     {"oval", 34},         {"circle", 35},
      {"polyLine", 36},    {"polyVector", 36},  {"northPoint", 37},  {"pictframe", 38},    {"layoutBox", 39},
      {"cirArc", 40},      {"point", 41},       {"camera", 43},      {"stairCase", 44},    {"stepObj", 45},
      {"stairSection", 46}, {"landing", 47},    {"editSurface", 49}, {"editPullLine", 50}, {"editPullRect", 51},
      {"editC", 52},       {"editW", 52},       {"editCir", 53},     {"editConnect", 53},  {"editOpening", 54},
      {"editWall", 55},    {"editDimen", 56},   {"editCurve", 57},   {"cabMove", 58},      {"editService", 59},
      {"editText", 60},    {"editCamera", 61},  {"editSection", 62}, {"editLanding", 63},  {"modClass", 64},
      {"editBox", 64},     {"editPoly", 65},    {"editLabel", 66},   {"editCallout", 70},  {"groupMove", 71},
      {"editRoom2", 72},   {"vector3", 74},     {"pvector3", 74},    {"viewScene", 83},    {"threeSpace", 83},
      {"devTrans", 84},    {"devTrans3", 85},
  };
  // The count ties this table to the real one, so a class added there without a row here fails at
  // once. Several names share a number, for example 3, so a code does not identify a single class.
  ASSERT_EQ(classCodeCount, static_cast<int>(std::size(rows)));
  for (const Row& r : rows) {
    EXPECT_EQ(classCodeOf(r.name), r.code) << r.name;
    EXPECT_TRUE(isClassCode(r.code)) << r.name;
  }
  EXPECT_EQ(classCodeOf("nothing"), -1);
  // These are the gaps inside the numbering, plus one value below it and one far above.
  for (int unused : {8, 18, 19, 20, 22, 42, 48, 67, 68, 69, 73, 75, 82, 86, -1, 1000}) EXPECT_FALSE(isClassCode(unused));
}

TEST(Lobject, RootDefaultsDoNothing) {
  lobject o;
  RECT r{1, 2, 3, 4};
  o.setRect(r);
  EXPECT_EQ(r, (RECT{1, 2, 3, 4}));
  // A value other than 0 is preset so that a write by the default method would show.
  BYTE cat = 7;
  EXPECT_EQ(o.getMatData(nullptr, cat), 0);
  EXPECT_EQ(cat, 7);
  EXPECT_EQ(o.getTypeString(nullptr, 0), 0);
  EXPECT_EQ(o.copyItem(), nullptr);
  o.memCheck();
  EXPECT_EQ(o.which(), 0);
  // The call and the delete both go through a root pointer. which must therefore be virtual to
  // answer 1 instead of the root's 0, and the destructor must be virtual for the delete to be
  // defined.
  lobject* p = new location(1.0, 2.0);
  EXPECT_EQ(p->which(), 1);
  delete p;
}

TEST(Location, Distances) {
  location a(1.0, 2.0), b(4.0, -2.0);
  // The points differ by 3 and 4. The rough distance is their sum, 7, and the true one is 5.
  EXPECT_DOUBLE_EQ(a.RoughDist(b), 7.0);
  EXPECT_DOUBLE_EQ(a.DistToLoc(b), 5.0);
  EXPECT_EQ(a.DistToLoc(a), 0.0);
  location c(1e-200, 0.0), d(0.0, 0.0);  // squared distance underflows to 0
  EXPECT_EQ(c.DistToLoc(d), 0.0);
}

TEST(Location, ReflectAndResize) {
  location c(1.0, 1.0);
  // The point is mirrored through c: x is 2 * 1 - 3 = -1 and y is 2 * 1 + 2 = 4.
  location r = c.reflect(location(3.0, -2.0));
  EXPECT_DOUBLE_EQ(r.x, -1.0);
  EXPECT_DOUBLE_EQ(r.y, 4.0);

  struct Row {
    double f, ex, ey;
  };
  // The offset from c is (4, 2) and is multiplied by the factor. 2 gives (9, 5), 0 collapses the
  // point onto c, and -1 carries it to the far side.
  for (const Row& row : {Row{1.0, 5.0, 3.0}, Row{0.0, 1.0, 1.0}, Row{2.0, 9.0, 5.0}, Row{-1.0, -3.0, -1.0}}) {
    location p(5.0, 3.0);
    p.lResize(c, row.f);
    EXPECT_DOUBLE_EQ(p.x, row.ex) << row.f;
    EXPECT_DOUBLE_EQ(p.y, row.ey) << row.f;
  }
}

TEST(Location, InFrectCountsEdgesAndRejectsUpsideDown) {
  const tagFRECT r{0.0, 10.0, 20.0, 0.0};
  struct Row {
    double x, y;
    int in;
  };
  const Row rows[] = {{5, 5, 1},  {0, 5, 1},  {20, 5, 1},  {5, 0, 1},   {5, 10, 1}, {0, 0, 1},
                      {20, 10, 1}, {-0.001, 5, 0}, {20.001, 5, 0}, {5, 10.001, 0}, {5, -0.001, 0}};
  for (const Row& row : rows) EXPECT_EQ(location(row.x, row.y).isInFrect(r), row.in) << row.x << "," << row.y;
  // Here the smaller y comes first, so no y can satisfy both limits and even a point in the middle
  // is outside.
  const tagFRECT flipped{0.0, 0.0, 20.0, 10.0};
  EXPECT_EQ(location(5.0, 5.0).isInFrect(flipped), 0);
}

TEST(Location, ConstructorsAndFloatPairs) {
  location i(3, -4);
  EXPECT_EQ(i.pGetx(), 3.0);
  EXPECT_EQ(i.pGety(), -4.0);
  floatLoc f;
  fAsign(f, location(0.1, 2.5));
  EXPECT_EQ(f.x, 0.1f);
  EXPECT_EQ(f.y, 2.5f);
  location back(f);
  // 0.1 has no exact float, and widening does not bring the lost digits back, so the comparison is
  // with the widened float. 2.5 is exact and needs no such care.
  EXPECT_EQ(back.x, static_cast<double>(0.1f));
  location q;
  q = f;
  EXPECT_EQ(q.y, 2.5);
  q.setlocation(7.0, 8.0);
  location s;
  s.setlocation(q);
  EXPECT_EQ(s.x, 7.0);
  EXPECT_EQ(s.y, 8.0);
}

TEST(SharedTypes, OtherEndAndOtherSide) {
  EXPECT_EQ(otherEnd(0), 1);
  EXPECT_EQ(otherEnd(1), 0);
  // Sides pair up as 0 with 1 and 2 with 3. Side 4 is its own opposite, and 5 gives 0.
  const int expect[] = {1, 0, 3, 2, 4, 0};
  for (int s = 0; s <= 5; ++s) EXPECT_EQ(otherSide(s), expect[s]) << s;
}
