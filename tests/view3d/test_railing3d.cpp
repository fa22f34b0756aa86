// Railing walls in 3D: the sizes a style gives, how each end of a railing ends, and the rails,
// posts and balusters built along a railing wall at every standard direction.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "view3d/railing3d.h"

namespace {

// Surfaces of the model by part code.
std::map<int, int> byCode(build3DFixture& f) {
  // The map has an entry just for codes that occur, so a test can check with n.size() that no
  // unexpected part was built. Reading a missing code with [] gives 0 but also adds an entry, so
  // size checks have to count the keys read before them.
  std::map<int, int> n;
  for (surface* s : f.all()) ++n[s->partCode];
  return n;
}

// Projects the point on the wall's direction: the offset from the wall's start times its vector.
// With a vector of unit length the result is inches from the start, whatever the wall's direction.
// The wall has both a location and a vector as bases, each with x and y, hence the qualified
// names.
double alongOf(const wall* w, double x, double y) {
  return (x - w->location::x) * w->vector::x + (y - w->location::y) * w->vector::y;
}

// The centres (along the wall) of the pieces of one part code, each piece being `faces` surfaces.
std::vector<double> centresAlong(build3DFixture& f, const wall* w, int code, int faces) {
  // Relies on the builder adding the surfaces of one piece one after another, so that each run of
  // `faces` surfaces with this code is one post or baluster. A wrong `faces` would mix
  // neighbouring pieces and shift the centres.
  std::vector<double> out;
  std::vector<surface*> m;
  for (surface* s : f.all())
    if (s->partCode == code) m.push_back(s);
  // An incomplete group at the end is dropped rather than averaged, so callers also check the
  // number of centres returned.
  for (size_t i = 0; i + faces <= m.size(); i += faces) {
    double sum = 0;
    int n = 0;
    for (int k = 0; k < faces; ++k)
      for (int v = 0; v < vertexCountOf(m[i + k]); ++v, ++n) {
        const location3 p = vertexOf(m[i + k], v);
        sum += alongOf(w, p.x, p.y);
      }
    // The mean over the vertices of the side faces is the piece's axis, because the sides lie
    // evenly around it and each corner is counted equally often.
    out.push_back(sum / n);
  }
  return out;
}

// The model checker's findings; the wall marks follow the walls drawn after the model was made.
std::string faults(build3DFixture& f) {
  // setup() has to come before the check: without it the model's wall marks would still be those
  // from before the test drew its walls.
  f.model.setup();
  return modelCheck::check(f.model);
}

}  // namespace

// Sizes are in sixteenths of an inch, while the half width passed in is in inches. In the plain
// styles postHalf is half * 16, balusterHalf half * 8 and balusterSpacing half * 96: 2.0 gives 32,
// 16 and 192, and 1.5 gives 24, 12 and 144. Two rows have thicker posts (64 and 80) but keep the
// balusters of the 2.0 width. Each railRec lists width, thickness and top, so {64, 32, 576} is a
// rail 4 inches wide and 2 thick with its top at 36 inches.
TEST(RailSetup, StylesGiveTheirRailsPostsAndFlags) {
  struct Case {
    int style;
    double half;
    uint16 flags;
    int postHalf, postSides, balHalf, balSpacing;
    railRec r0, r1, r2, beam;
  };
  const Case cases[] = {
      {1, 2.0, 0x0121, 32, 4, 16, 192, {64, 32, 576}, {64, 16, 16}, {}, {}},
      {1, 1.5, 0x0121, 24, 4, 12, 144, {48, 32, 576}, {48, 16, 16}, {}, {}},
      {0, 2.0, 0x0021, 32, 4, 16, 192, {64, 32, 576}, {64, 16, 16}, {}, {}},
      {2, 2.0, 0x0021, 32, 4, 16, 192, {64, 32, 576}, {64, 32, 288}, {64, 16, 16}, {}},
      {4, 2.0, 0x0060, 32, 4, 16, 192, {64, 24, 570}, {0, 16, 16}, {}, {}},
      {0x41 | 0x08, 2.0, 0x2101, 64, 4, 16, 192, {64, 32, 576}, {64, 16, 16}, {}, {}},
      {0x20, 2.0, 0x0081, 80, 12, 16, 192, {64, 32, 576}, {64, 16, 16}, {}, {}},
      {0x12, 2.0, 0x18A1, 32, 4, 16, 192, {64, 32, 576}, {64, 32, 288}, {64, 16, 16}, {64, 128, 0}},
  };
  for (const Case& c : cases) {
    railSpecify s;
    railSetup(c.style, c.half, s);
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(s.flags, c.flags);
    EXPECT_EQ(s.postHalf, c.postHalf);
    EXPECT_EQ(s.postSides, c.postSides);
    EXPECT_EQ(s.postSpacing, 1920);
    EXPECT_EQ(s.balusterHalf, c.balHalf);
    EXPECT_EQ(s.balusterSpacing, c.balSpacing);
    // The beam is compared as the fourth entry, so a failure reported for "rail 3" concerns the
    // beam.
    const railRec* want[4] = {&c.r0, &c.r1, &c.r2, &c.beam};
    const railRec* got[4] = {&s.rails[0], &s.rails[1], &s.rails[2], &s.beam};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i]->width, want[i]->width) << "rail " << i;
      // A width of 0 means that the style has no such rail, and its other fields are then left
      // unchecked. The second rail of style 4 is such a case.
      if (want[i]->width) {
        EXPECT_EQ(got[i]->thick, want[i]->thick) << "rail " << i;
        EXPECT_EQ(got[i]->top, want[i]->top) << "rail " << i;
      }
    }
  }
  railSpecify s;
  railSetup(0x08, 2.0, s);
  // Style bit 0x08 raises the posts 96 sixteenths, or 6 inches, above the top of the rail at 576:
  // 672 in all, or 42 inches.
  EXPECT_EQ(s.postHeight, 576 + 96);
}

TEST(RailSetup, OddWidthsGiveSizesThatFit) {
  // The fields are small integers, and converting a NaN or a double out of range to an integer is
  // undefined in C++, so these widths must be brought into range before the conversion. Style 0x7F
  // sets the low seven style bits together, so that the branches combine.
  for (double half : {0.0, -3.0, std::nan(""), 1e9, 1e300}) {
    railSpecify s;
    railSetup(0x7F, half, s);
    EXPECT_GE(s.postHalf, 0) << half;
    EXPECT_GE(s.rails[0].width, 0) << half;
    EXPECT_GE(s.balusterHalf, 8) << half;
    EXPECT_GT(s.balusterSpacing, 0) << half;
  }
}

// Builds the same 120 inch railing at each of the 24 standard directions. Counts, positions along
// the wall and heights must not depend on the direction, so one set of expected numbers serves
// them all, and a sign or rounding error in a single direction shows up with its code.
TEST(RailingWall, FreeRailingOfTenFeetAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    build3DFixture f;
    wall* w = f.stroke(0, 0, 120 * angleX::unitX(code), 120 * angleX::unitY(code), 4, wfRailing);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->wallFlags & wfRailing);
    w->railStyle = 1;
    location corners[2][2];
    int codes[2];
    getRailStuff(w, corners, codes);
    EXPECT_EQ(codes[0], freeEnd);
    EXPECT_EQ(codes[1], freeEnd);
    // Starts at -1 so that the 0 expected below proves makeRail wrote the value: an open railing
    // reports no solid height.
    int solid = -1;
    makeRail(w, solid);
    EXPECT_EQ(solid, 0);
    EXPECT_EQ(faults(f), "") << "code " << code;
    std::map<int, int> n = byCode(f);
    // Top rail and shoe: four long faces and two end caps each; two posts of four faces without
    // caps (under the top rail); nine balusters of four faces.
    EXPECT_EQ(n[railPartRail], 12) << "code " << code;
    EXPECT_EQ(n[railPartPost], 8) << "code " << code;
    EXPECT_EQ(n[railPartBaluster], 36) << "code " << code;
    EXPECT_EQ(n.size(), 3u) << "code " << code;
    for (surface* s : f.all()) EXPECT_EQ(s->ownerNo, 7);
    const std::vector<double> posts = centresAlong(f, w, railPartPost, 4);
    ASSERT_EQ(posts.size(), 2u);
    // End posts stand half their width in from the free ends: 32 sixteenths is 2 inches, which
    // gives 2 and 120 - 2 = 118.
    EXPECT_NEAR(posts[0], 2, 1e-3);
    EXPECT_NEAR(posts[1], 118, 1e-3);
    const std::vector<double> bal = centresAlong(f, w, railPartBaluster, 4);
    ASSERT_EQ(bal.size(), 9u);
    // The post centres are 116 inches apart. At a spacing of at most 192 / 16 = 12 inches that
    // takes ten equal gaps of 11.6, hence nine balusters, the first at 13.6 and the last at 106.4.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(bal[i], 2 + 11.6 * (i + 1), 1e-3) << "code " << code;
    // Balusters run from the shoe to under the top rail; posts stop under the top rail.
    for (surface* s : f.all()) {
      if (s->partCode == railPartRail) continue;
      const std::vector<float> z = heightsOf(s);
      const float lo = *std::min_element(z.begin(), z.end()), hi = *std::max_element(z.begin(), z.end());
      // The top rail reaches from 576 down to 576 - 32 = 544, and posts and balusters stop 2
      // sixteenths short of it, at 542. The same gap is kept at the bottom: a post starts at 2, a
      // baluster at 18, which is 2 above the shoe's top at 16.
      EXPECT_NEAR(hi, 542 / 16.0, 1e-4);
      EXPECT_NEAR(lo, s->partCode == railPartPost ? 2 / 16.0 : 18 / 16.0, 1e-4);
    }
    // Each rail, post and baluster is seen from outside: every face's normal points into its piece.
    for (const auto& [part, faces] : {std::pair{railPartRail, 6}, {railPartPost, 4}, {railPartBaluster, 4}}) {
      std::vector<surface*> m;
      for (surface* s : f.all())
        if (s->partCode == part) m.push_back(s);
      for (std::size_t i = 0; i + faces <= m.size(); i += faces) {
        double x = 0, y = 0, z = 0;
        int n = 0;
        for (std::size_t j = i; j < i + faces; ++j)
          for (int v = 0; v < vertexCountOf(m[j]); ++v, ++n)
            x += vertexOf(m[j], v).x, y += vertexOf(m[j], v).y, z += vertexOf(m[j], v).z;
        // The mean of a convex piece's vertices lies inside it, so it can serve as the inner point
        // against which each face's direction is tested. Six faces make a rail here because both
        // its ends are free and capped.
        const location3 mid(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
        for (std::size_t j = i; j < i + faces; ++j)
          EXPECT_TRUE(modelCheck::facesOutOf(m[j], mid)) << "code " << code << " part " << part << " face " << j;
      }
    }
  }
}

// The end post centres are 250 - 4 = 246 inches apart. Posts may stand at most 1920 / 16 = 120
// inches apart, and two bays would be 123 each, so three of 82 are made, with posts at 2, 84, 166
// and 248.
TEST(RailingWall, LongRailingIsDividedIntoEqualBays) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 250, 0, 4, wfRailing);
  ASSERT_NE(w, nullptr);
  w->railStyle = 0;
  int solid = -1;
  makeRail(w, solid);
  const std::vector<double> posts = centresAlong(f, w, railPartPost, 4);
  ASSERT_EQ(posts.size(), 4u);
  const double bay = 246.0 / 3;
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(posts[i], 2 + bay * i, 1e-3);
  // Two rails over three bays, capped only at the free ends.
  EXPECT_EQ(byCode(f)[railPartRail], 2 * (3 * 4 + 2));
}

// Checks how getRailStuff classes an end by what it meets: nothing, one other railing, two others,
// or an ordinary wall. The order of the walls in the shared vertex's list decides which railing
// owns the corner post, so the test reads that order instead of assuming it follows the strokes.
TEST(RailingWall, EndCodesAtCornerTeeAndThirdRailing) {
  build3DFixture f;
  wall* a = f.stroke(0, 0, 120, 0, 4, wfRailing);
  wall* b = f.stroke(120, 0, 120, 120, 4, wfRailing);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  location c[2][2];
  int ca[2], cb[2];
  getRailStuff(a, c, ca);
  getRailStuff(b, c, cb);
  // The railing listed first at the shared vertex places the corner post.
  const bool aFirst = a->vert(1)->wallsHere.position(a) == 0;
  EXPECT_EQ(ca[1], aFirst ? railCornerFirst : railCornerSecond);
  EXPECT_EQ(cb[0], aFirst ? railCornerSecond : railCornerFirst);
  EXPECT_EQ(ca[0], freeEnd);
  // A third railing at the corner, listed third there, ends square with its own post inside.
  wall* c3 = f.stroke(120, 0, 200, -80, 4, wfRailing);
  ASSERT_NE(c3, nullptr);
  vertex* v = a->vert(1);
  ASSERT_EQ(v->wallsHere.numNodes(), 3);
  wall* third = static_cast<wall*>(v->wallsHere.at(2));
  // The vertex may be either end of the third railing, so its end index is looked up before the
  // codes and corners are read.
  const int e3 = third->vert(0) == v ? 0 : 1;
  int cc3[2];
  location sq[2][2];
  getRailStuff(third, sq, cc3);
  EXPECT_EQ(cc3[e3], freeEnd);
  // Both corners of the square end lie at the same distance along the railing, 0 or its full
  // length. A mitred end would put them at different distances.
  for (int s = 0; s < 2; ++s) EXPECT_NEAR(third->distAlong(startEnd, sq[e3][s]), e3 ? third->vGetlength() : 0, 1e-6);

  wall* wl = f.stroke(0, 400, 200, 400, 6);
  wall* t = f.stroke(100, 250, 100, 400, 4, wfRailing);
  ASSERT_NE(wl, nullptr);
  ASSERT_NE(t, nullptr);
  int ct[2];
  getRailStuff(t, c, ct);
  // Finds the end at the wall by its y, since the test does not count on the stroke keeping its
  // drawing direction.
  const int farEnd = t->vert(0)->y > 300 ? 0 : 1;
  EXPECT_EQ(ct[farEnd], atWall);
  EXPECT_EQ(ct[1 - farEnd], freeEnd);
  // The tee's corners lie on the ordinary wall's face.
  for (int s = 0; s < 2; ++s) EXPECT_NEAR(c[farEnd][s].y, 397, 1e-6);
  int solid = 0;
  gWallNo = t->wallNo;
  makeRail(t, solid);
  EXPECT_EQ(faults(f), "");
  EXPECT_GT(byCode(f)[railPartPost], 0);
}

TEST(RailingWall, OddSpacingsEndAndBuildSomethingSane) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 600, 0, 4, wfRailing);
  ASSERT_NE(w, nullptr);
  location c[2][2];
  int codes[2];
  getRailStuff(w, c, codes);
  struct Case {
    int16 postSpacing, balusterSpacing, postHalf;
  };
  // Zero, tiny and negative spacings could divide by zero, loop without end or flood the model
  // with pieces. A spacing of 32000 sixteenths is 2000 inches, far beyond the 600 inch wall, and
  // the last case pairs ordinary spacings with a negative post width.
  for (const Case& k : {Case{0, 0, 32}, Case{1, 1, 32}, Case{-5, -5, 32}, Case{32000, 32000, 32000},
                        Case{1920, 144, -40}}) {
    railSpecify s;
    railSetup(1, 2.0, s);
    // The overrides come after railSetup, which would otherwise replace them. The remaining fields
    // keep the valid values of style 1.
    s.postSpacing = k.postSpacing, s.balusterSpacing = k.balusterSpacing, s.postHalf = k.postHalf;
    // Fresh copies for each case, so that nothing railSection might do to the corners carries over
    // into the next one.
    location st[2] = {c[0][0], c[0][1]}, en[2] = {c[1][0], c[1][1]};
    railSection(w, st, en, en, codes, &s);
    EXPECT_EQ(faults(f), "");
    f.model.clear3D(0);
  }
}

TEST(RailingPosts, PillarSidesAreCappedAndFacesLieAtTheHalfWidth) {
  build3DFixture f;
  pvector axis(location(10, 20), vector(1, 0, 1.0, 0));
  // Asks for 20 sides and gets 16. The last argument adds the cap, which comes after the sides in
  // the list and has one vertex for each side.
  simplePillar(axis, 800, 0, 32, 32, 20, 1);
  std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 17u);  // sixteen sides at most, and the cap
  EXPECT_EQ(vertexCountOf(m[16]), 16);
  for (surface* s : m) EXPECT_EQ(s->partCode, 40);
  f.model.clear3D(0);

  simplePillar(axis, 800, 0, 32, 32, 4, 0);
  m = f.all();
  ASSERT_EQ(m.size(), 4u);
  for (surface* s : m)
    for (int v = 0; v < vertexCountOf(s); ++v) {
      const location3 p = vertexOf(s, v);
      // The half width of 32 sixteenths is measured to the faces, not the corners: the faces lie 2
      // inches from the axis, and so the corners 2 * sqrt(2), about 2.83.
      EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 2 * std::sqrt(2.0), 1e-4);
      // A square post's faces are parallel and square to its vector.
      EXPECT_NEAR(std::fabs(p.x - 10), 2, 1e-4);
      EXPECT_NEAR(std::fabs(p.y - 20), 2, 1e-4);
    }
}

TEST(RailingPosts, HalfPostHasThreeFacesInFrontOfItsBack) {
  build3DFixture f;
  pvector base(location(0, 0), vector(0, 1, 1.0, 0));
  // The base looks north from the origin, so the post fills y from 0 to 2 and x from -2 to 2: full
  // width but half depth. The fourth surface is the cap asked for by the last argument.
  halfPillar(base, 544, 0, 32, 32, 1);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 4u);
  for (surface* s : m)
    for (int v = 0; v < vertexCountOf(s); ++v) {
      const location3 p = vertexOf(s, v);
      EXPECT_GE(p.y, -1e-5);
      EXPECT_LE(p.y, 2 + 1e-5);
      EXPECT_LE(std::fabs(p.x), 2 + 1e-5);
    }
}

TEST(RailingWall, SolidRailingIsItsTopRailOnly) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 120, 0, 4, wfRailing);
  ASSERT_NE(w, nullptr);
  w->railStyle = 4;
  int solid = 0;
  makeRail(w, solid);
  // The value handed back is the underside of the top rail, the height up to which the railing is
  // solid: 570 - 24 = 546.
  EXPECT_EQ(solid, 546);
  const std::map<int, int> n = byCode(f);
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n.at(railPartRail), 6);
  float lo = 1e9f, hi = -1e9f;
  for (surface* s : f.all())
    for (float z : heightsOf(s)) lo = std::min(lo, z), hi = std::max(hi, z);
  EXPECT_NEAR(hi, 570 / 16.0, 1e-4);
  EXPECT_NEAR(lo, 546 / 16.0, 1e-4);
}

TEST(RailingWall, HalfPostAgainstAnOrdinaryWall) {
  build3DFixture f;
  ASSERT_NE(f.stroke(0, 400, 200, 400, 6), nullptr);
  wall* t = f.stroke(100, 250, 100, 400, 4, wfRailing);
  ASSERT_NE(t, nullptr);
  t->railStyle = 1;
  int solid = 0;
  makeRail(t, solid);
  EXPECT_EQ(faults(f), "");
  // 148 in between the free end's post and the wall: one intermediate post. The two full posts
  // have four faces each, the half post against the wall three.
  EXPECT_EQ(byCode(f)[railPartPost], 11);
}

// The opening is centred at 100 and 40 wide, so it covers 80 to 120 along the wall. The rails must
// break there, but the beam at the ceiling must carry on across it.
TEST(RailingWall, BeamRunsAcrossAnOpeningAndPostsStopUnderIt) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    build3DFixture f;
    wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code), 4, wfRailing);
    ASSERT_NE(w, nullptr);
    w->railStyle = 0x10;
    build3DFixture::window(w, 100, 40, 0, 80);
    int solid = 0;
    makeRail(w, solid);
    EXPECT_EQ(faults(f), "") << "code " << code;
    const float ceiling = f.p.roomDefaults.ceilingHeight / 16.0f;
    bool spans = false;
    for (surface* s : f.all()) {
      const std::vector<float> z = heightsOf(s);
      const float hi = *std::max_element(z.begin(), z.end());
      if (s->partCode == railPartPost) {
        // The beam is 128 sixteenths, or 8 inches, deep below the ceiling, and the posts stop 2
        // sixteenths under it, the same gap as under a top rail.
        EXPECT_NEAR(hi, ceiling - 8 - 2 / 16.0, 1e-4) << "code " << code;
      }
      // The beam shares its part code with the rails, so it is told apart by reaching the ceiling.
      if (s->partCode != railPartRail || hi < ceiling - 1e-3) continue;
      double lo = 1e9, up = -1e9;
      for (int v = 0; v < vertexCountOf(s); ++v) {
        const location3 p = vertexOf(s, v);
        lo = std::min(lo, alongOf(w, p.x, p.y)), up = std::max(up, alongOf(w, p.x, p.y));
      }
      // One single face has to cover the whole opening; a beam made of pieces meeting at its edges
      // would fail. End caps have no length along the wall and cannot pass.
      if (lo < 80 && up > 120 - 1e-3) spans = true;
    }
    EXPECT_TRUE(spans) << "code " << code;
  }
}

TEST(RailingWall, NoPieceBetweenAWallAndAnOpeningNextToIt) {
  build3DFixture f;
  ASSERT_NE(f.stroke(0, 400, 200, 400, 6), nullptr);
  wall* t = f.stroke(100, 250, 100, 397.5, 4, wfRailing);
  ASSERT_NE(t, nullptr);
  t->railStyle = 0;
  const bool towardWall = t->vert(1)->y > 300;
  location c[2][2];
  int codes[2];
  getRailStuff(t, c, codes);
  ASSERT_EQ(codes[towardWall ? 1 : 0], atWall);
  const double wallAt = t->distAlong(startEnd, c[towardWall ? 1 : 0][0]);
  // An opening whose edge lies half an inch from the wall's face.
  const double pos = towardWall ? wallAt - 0.5 - 15 : wallAt + 0.5 + 15;
  build3DFixture::window(t, pos, 30, 0, 80);
  int solid = 0;
  makeRail(t, solid);
  EXPECT_EQ(faults(f), "");
  for (surface* s : f.all())
    for (int v = 0; v < vertexCountOf(s); ++v) {
      const location3 p = vertexOf(s, v);
      // The opening's far edge is 0.5 + 30 = 30.5 inches from the face at y = 397, so pieces
      // beyond it pass the limit of 29. A sliver built in the half inch gap would lie within 0.5
      // of the face and fail.
      EXPECT_GT(std::fabs(p.y - 397), 29) << "a piece between the wall and the opening";
    }
}

TEST(RailingWall, DeckRimAlongTheFaceTowardTheOutline) {
  build3DFixture f;
  ASSERT_NE(f.stroke(0, 0, 240, 0, 6), nullptr);
  ASSERT_NE(f.stroke(240, 0, 240, 240, 6), nullptr);
  ASSERT_NE(f.stroke(240, 240, 0, 240, 6), nullptr);
  wall* r = f.stroke(0, 240, 0, 0, 4, wfRailing);
  ASSERT_NE(r, nullptr);
  r->railStyle = 1;
  // Rooms have to be traced once the four sides are closed and before makeRail runs, because the
  // deck and rim depend on the room found on each side of the railing.
  f.p.updateRooms(1);
  room* beyond[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i)
    if (roomentry* e = r->getRoomEntry(i ? startEnd : endEnd, r->vGetlength() / 2)) beyond[i] = e->ownerRoom;
  if (!beyond[0] && !beyond[1]) GTEST_SKIP() << "no rooms traced through the railing";
  int solid = 0;
  makeRail(r, solid);
  EXPECT_EQ(faults(f), "");
  std::map<int, int> n = byCode(f);
  int outlineFaces = 0;
  for (room* b : beyond)
    if (b && (b->roomType == 0 || b->roomType == 7)) ++outlineFaces;
  // Exactly one side must face a room of type 0 or 7. That side gets the single deck surface and
  // the single rim surface expected next; a missing room entry counts for neither.
  EXPECT_EQ(outlineFaces, 1);
  EXPECT_EQ(n[railPartDeck], 1);
  EXPECT_EQ(n[railPartRim], 1);
  for (surface* s : f.all()) {
    if (s->partCode == railPartRim) {
      EXPECT_EQ(s->ownerNo, 7);
      const std::vector<float> z = heightsOf(s);
      EXPECT_FLOAT_EQ(*std::min_element(z.begin(), z.end()), -12);
      EXPECT_FLOAT_EQ(*std::max_element(z.begin(), z.end()), -1.5);
    }
    if (s->partCode == railPartDeck) {
      EXPECT_LT(s->subIndex, 255);
    }
  }
  // Style 5 is style 1 with the solid bit 4 added. The model is cleared first, or the rim of the
  // first build would still be counted.
  r->railStyle = 5;
  f.model.clear3D(0);
  makeRail(r, solid);
  EXPECT_EQ(byCode(f).count(railPartRim), 0u) << "a solid railing has no deck rim";
}

TEST(RailingWall, LandingEdgeRailingTakesTheStairPartCodes) {
  build3DFixture f;
  railSpecify s;
  railSetup(1, 2.0, s);
  // railSection2 works from a bare line and corner points instead of a wall. The line is 60 inches
  // long, less than one post spacing of 120, so just the two end posts are built: 8 faces.
  pvector line(location(0, 0), location(0, 60), 0);
  location st[2] = {location(-2, 0), location(2, 0)}, en[2] = {location(-2, 60), location(2, 60)};
  int codes[2] = {freeEnd, freeEnd};
  railSection2(&line, st, en, en, 0, codes, &s);
  const std::map<int, int> n = byCode(f);
  EXPECT_EQ(n.count(railPartRail), 0u);
  EXPECT_GT(n.at(railPartRail + 10), 0);
  EXPECT_EQ(n.at(railPartPost + 10), 8);
  EXPECT_EQ(n.at(railPartBaluster + 10) % 4, 0);
  s.flags |= exteriorColours;
  f.model.clear3D(0);
  railSection2(&line, st, en, en, 0, codes, &s);
  EXPECT_EQ(byCode(f).count(railPartBaluster + 10), 0u) << "exterior balusters take the rail colour";
}
