// Door leaves, thresholds and window sashes in 3D, on walls of every standard direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "modelcheck.h"
#include "plan/wall.h"
#include "view3d/doorwin3d.h"

namespace {

// Projects p onto the wall's direction, measured from the wall's start. The direction is a unit
// vector, so the result is a length: the middle of an opening placed at 100 gives 100 whichever
// way the wall runs.
double alongOf(const wall* w, const location3& p) {
  return (p.x - w->location::x) * w->vector::x + (p.y - w->location::y) * w->vector::y;
}
// Takes the component of p along the wall's left-hand normal (-y, x). Zero is the wall's centre
// line, so the faces of the 6 in walls in these tests lie at 3 on the left and -3 on the right.
double acrossOf(const wall* w, const location3& p) {
  return -(p.x - w->location::x) * w->vector::y + (p.y - w->location::y) * w->vector::x;
}

// Bounds in the wall's own frame: lo and hi along it, alo and ahi across it, zlo and zhi in
// height. They start inverted so that the first vertex sets all six; with no vertices they stay
// inverted, which is why callers leave empty models before measuring.
struct extent {
  double lo = 1e9, hi = -1e9, zlo = 1e9, zhi = -1e9, alo = 1e9, ahi = -1e9;
};

// Measures surfaces from up to but not including to, so that one sash can be measured apart from
// the rest, as 0 to 14 and then 14 to 27.
extent extentOf(const wall* w, const std::vector<surface*>& m, std::size_t from, std::size_t to) {
  extent e;
  for (std::size_t i = from; i < to; ++i)
    for (int v = 0; v < m[i]->vertexCount; ++v) {
      const location3 p = vertexOf(m[i], v);
      e.lo = std::min(e.lo, alongOf(w, p)), e.hi = std::max(e.hi, alongOf(w, p));
      e.alo = std::min(e.alo, acrossOf(w, p)), e.ahi = std::max(e.ahi, acrossOf(w, p));
      // The explicit double is needed because the bound is a double and p.z a float, and std::min
      // takes both arguments as one type.
      e.zlo = std::min<double>(e.zlo, p.z), e.zhi = std::max<double>(e.zhi, p.z);
    }
  return e;
}

// Averages the corners, which gives the centre of a rectangle. The surface must have at least one
// vertex, since the sum is divided by their number.
location3 middleOf(const surface* s) {
  double x = 0, y = 0, z = 0;
  for (int v = 0; v < s->vertexCount; ++v) x += vertexOf(s, v).x, y += vertexOf(s, v).y, z += vertexOf(s, v).z;
  const double n = s->vertexCount;
  return location3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

int countCode(const std::vector<surface*>& m, int code) {
  return static_cast<int>(std::count_if(m.begin(), m.end(), [&](surface* s) { return s->partCode == code; }));
}

}  // namespace

// Builds each kind of door on walls in 24 directions and measures the result in the wall's frame,
// so one set of expected numbers serves every direction. The surface counts add up by leaf: an
// open slab shows five faces, so two open leaves give 10, and a glazed frame with closed sections
// has 17, so two give 34.
TEST(Doors3D, EachKindGivesItsLeavesInTheOpeningAtEveryDirection) {
  struct Case {
    int kind;
    double width;
    bool closed;
    int style;
    std::size_t surfaces;
  } cases[] = {
      {door::hinged, 36, true, 1, 2},      // front and back only
      {door::hinged, 36, false, 1, 5},     // with top, hinge-end and far-end faces
      {door::twoLeaves, 72, false, 1, 10},
      {door::bifold, 30, true, 1, 4},      // two 15 in leaves
      {door::bifold, 36, true, 1, 8},      // four 9 in leaves
      {door::pocket, 48, true, 1, 4},      // two 24 in leaves
      {door::pocket, 46, true, 1, 2},
      {door::pocket, 48, false, 1, 8},     // two 1 in slivers
      {door::sliding, 60, false, 1, 8},
      {door::sliding, 60, true, 10, 34},   // two glazed frames with closed sections
      {door::hinged, 36, true, 10, 13},    // a glazed frame
      {door::pocket, 48, false, 10, 8},    // slivers are always slabs
      {door::doorway, 36, true, 1, 0},
      {door::garage, 96, true, 1, 0},
  };
  for (const Case& c : cases)
    for (int k = 0; k < 24; ++k) {
      const int code = angleX::angOrder[k];
      build3DFixture f;
      wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
      ASSERT_NE(w, nullptr);
      // The opening is centred 100 along the 200 long wall, so a 36 in door spans 82 to 118.
      door* d = build3DFixture::doorIn(w, 100, c.width, c.kind);
      d->side = 4;  // interior: no threshold
      // The bottom is off zero so that the height checks show the leaf starting at the door's own
      // bottom and not at the floor.
      d->top = 82, d->bottom = 2;
      d->doorStyle = static_cast<BYTE>(c.style);
      d->doorFlags = c.closed ? 1 : 0;
      d->thickness = 28;
      makeDoor(d);
      const std::vector<surface*> m = f.all();
      const std::string what = "kind " + std::to_string(c.kind) + " width " + std::to_string(c.width) +
                               " code " + std::to_string(code);
      // The count is asserted before anything else because the labels and extents below mean
      // little for the wrong set of surfaces.
      ASSERT_EQ(m.size(), c.surfaces) << what;
      for (surface* s : m) {
        EXPECT_EQ(s->ownerNo, 7) << what;
        EXPECT_EQ(s->subIndex, 2) << what;
        // Leaves carry code 42. The only other code allowed is 41, and only together with colour
        // 254, which marks the glass of a framed leaf.
        EXPECT_TRUE(s->partCode == 42 || (s->partCode == 41 && s->colorByte == 254)) << what;
      }
      // A doorway and a garage door build nothing here, and the extent of nothing is still
      // inverted, so the checks below would not hold for it.
      if (m.empty()) continue;
      const extent e = extentOf(w, m, 0, m.size());
      EXPECT_NEAR(e.zlo, 2, 1e-3) << what;
      EXPECT_NEAR(e.zhi, 82, 1e-3) << what;
      // Only closed leaves are held to the opening and the wall's thickness, since an open hinged
      // leaf stands out from the wall. The heights above apply to both.
      if (c.closed) {
        // Closed leaves stay in the opening and inside the wall.
        EXPECT_GE(e.lo, 100 - c.width / 2 - 1e-3) << what;
        EXPECT_LE(e.hi, 100 + c.width / 2 + 1e-3) << what;
        EXPECT_GE(e.alo, -3 - 1e-3) << what;
        EXPECT_LE(e.ahi, 3 + 1e-3) << what;
        if (c.style == 1) {
          EXPECT_NEAR(e.hi - e.lo, c.width, 1e-3) << what << ": the leaves fill the opening";
        }
      }
    }
}

// Uses a 72 in double door centred at 100, so the hinge corners are at 64 and 136 and each leaf is
// 36 in long. All four pairs of hinge and swing are tried, because they decide which face the
// leaves stand on and which way their corners run.
TEST(Doors3D, AnOpenHingedLeafStandsAtItsAngleFromTheHingeCorner) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    for (int hinge = 0; hinge < 2; ++hinge)
      for (int swing = 0; swing < 2; ++swing) {
        build3DFixture f;
        wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
        door* d = build3DFixture::doorIn(w, 100, 72, door::twoLeaves);
        d->side = 4, d->hinge = static_cast<int16>(hinge), d->swing = static_cast<int16>(swing);
        makeDoor(d);
        const std::vector<surface*> m = f.all();
        ASSERT_EQ(m.size(), 10u);
        // Each leaf's face: one end at a corner of the swing face, 36 in out along the swing side.
        const double face = swing == 0 ? 3 : -3;
        for (int leaf = 0; leaf < 2; ++leaf) {
          // Each open leaf takes five consecutive surfaces with its front face first, so the
          // fronts are at 0 and 5.
          const surface* s = m[leaf * 5];
          const location3 a = vertexOf(s, 0), b = vertexOf(s, 1);
          // Which of the first two vertices is at the hinge varies with the case, so it is found
          // by its distance across the wall. The reference binds to a or b itself and not to a
          // copy, which lets the next line compare addresses to pick the other end.
          const location3& atWall = std::abs(acrossOf(w, a) - face) < 1e-3 ? a : b;
          const location3& out = &atWall == &a ? b : a;
          EXPECT_NEAR(acrossOf(w, atWall), face, 1e-3) << code << " " << hinge << swing;
          const double corner = alongOf(w, atWall);
          EXPECT_TRUE(std::abs(corner - 64) < 1e-3 || std::abs(corner - 136) < 1e-3) << corner;
          EXPECT_NEAR(std::hypot(out.x - atWall.x, out.y - atWall.y), 36, 1e-3);
          EXPECT_NEAR(alongOf(w, out), corner, 1e-3) << "at the wall's perpendicular";
          EXPECT_NEAR(std::abs(acrossOf(w, out) - face), 36, 1e-3);
          // Multiplying by face makes one test serve both sides. For swing 1 the free end is at
          // -39, and (-39 + 3) * -3 = 108 is positive just as it is for swing 0.
          EXPECT_GT((acrossOf(w, out) - face) * face, 0) << "on the swing side";
        }
        // Positions mirrored about the centre at 100 add up to 200, here 64 + 136. Two leaves hung
        // on the same corner would give 128 or 272 and pass the corner check above.
        EXPECT_NEAR(alongOf(w, vertexOf(m[0], 0)) + alongOf(w, vertexOf(m[5], 0)), 200, 1e-3)
            << "the leaves are mirror images";
      }
  }
}

// A threshold in code 40 is two surfaces, a top and a front. The sliding door has none in code 40
// but nine surfaces in code 42, one more than the eight of its two open leaves.
TEST(Doors3D, ThresholdsOnOutsideDoorwaysHingedAndSlidingDoorsOnly) {
  struct Case {
    int kind, side, code40, code42;
  } cases[] = {
      {door::doorway, 0, 2, 0}, {door::doorway, 1, 2, 0}, {door::doorway, 4, 0, 0}, {door::hinged, 0, 2, 5},
      {door::sliding, 1, 0, 9}, {door::garage, 0, 0, 0},  {door::bifold, 0, 0, 8},
  };
  for (const Case& c : cases)
    for (int k = 0; k < 24; k += 5) {
      const int code = angleX::angOrder[k];
      build3DFixture f;
      wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
      door* d = build3DFixture::doorIn(w, 100, 36, c.kind);
      d->side = static_cast<int16>(c.side);
      makeDoor(d);
      const std::vector<surface*> m = f.all();
      EXPECT_EQ(countCode(m, 40), c.code40) << c.kind << " " << c.side;
      EXPECT_EQ(countCode(m, 42), c.code42) << c.kind << " " << c.side;
      for (surface* s : m) {
        // Picks out the threshold's top by height alone, whatever its code. The exact comparison
        // works because 0.25 has an exact float value.
        if (heightsOf(s) != std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}) continue;
        // The top spans the opening and runs from the inside face to 2 in beyond the outside one.
        const extent e = extentOf(w, {s}, 0, 1);
        EXPECT_NEAR(e.lo, 82, 1e-3);
        EXPECT_NEAR(e.hi, 118, 1e-3);
        // Side 0 puts the outside on the wall's left, where distances across are positive, and
        // side 1 on its right.
        const double outside = c.side == 0 ? 1 : -1;
        // The outer edge is 3 in of half wall plus 2 in beyond it. For an outside on the right the
        // signs turn round, so -e.alo is the outer edge and -e.ahi the inner one, and the same 5
        // and -3 apply.
        EXPECT_NEAR(outside > 0 ? e.ahi : -e.alo, 5, 1e-3) << c.kind << " " << c.side;
        EXPECT_NEAR(outside > 0 ? e.alo : -e.ahi, -3, 1e-3);
        const location3 g = middleOf(s);
        EXPECT_TRUE(modelCheck::seenFrom(s, location3(g.x, g.y, g.z + 50))) << "the top is seen from above";
      }
      // The front face, 1 in high along the outer edge, is seen from outside, away from the wall.
      int fronts = 0;
      for (surface* s : m) {
        const std::vector<float> z = heightsOf(s);
        // The front drops 1 in from the top at 0.25, so two of its corners are at -0.75. Nothing
        // else in code 40 has exactly two there.
        if (s->partCode != 40 || std::count(z.begin(), z.end(), -0.75f) != 2) continue;
        ++fronts;
        const extent e = extentOf(w, {s}, 0, 1);
        const double outside = c.side == 0 ? 1 : -1;
        EXPECT_NEAR(e.alo, e.ahi, 1e-3);
        EXPECT_NEAR(e.alo * outside, 5, 1e-3);
        const location3 g = middleOf(s);
        // Moves 50 in from the face along the wall's left normal, or against it when the outside
        // is on the right, keeping the height so that the eye looks straight at the face.
        const location3 eye(static_cast<float>(g.x - w->vector::y * outside * 50),
                            static_cast<float>(g.y + w->vector::x * outside * 50), g.z);
        EXPECT_TRUE(modelCheck::seenFrom(s, eye)) << c.kind << " " << c.side << " " << code;
      }
      // There is one front for each pair of code 40 surfaces, and none where no threshold in that
      // code is due.
      EXPECT_EQ(fronts, c.code40 / 2);
    }
}

// The front face is there for every style, and each of the five low bits of the style adds one
// more face. Style 27 is binary 11011, four bits, hence five surfaces; 0x1F has all five and gives
// six.
TEST(Doors3D, ASlabsEdgeFacesFollowItsStyleWord) {
  struct Case {
    int style;
    std::size_t surfaces;
  } cases[] = {{0, 1}, {16, 2}, {27, 5}, {19, 4}, {0x1F, 6}};
  for (const Case& c : cases) {
    build3DFixture f;
    // The leaf starts at (10, 10) and runs 30 in along +y, so its left is -x.
    pvector leaf(location(10, 10), vector(0.0, 1.0, 30.0, 0));
    makeSlabDoor(leaf, 2.0, 80, 0, c.style, 5, 44, 6);
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), c.surfaces) << c.style;
    for (surface* s : m) {
      EXPECT_EQ(s->partCode, 44);
      EXPECT_EQ(s->ownerNo, 5);
      EXPECT_EQ(s->subIndex, 6);
      // Each polygon is seen from outside the slab, whose middle is 0.8 in to the leaf's left.
      EXPECT_TRUE(modelCheck::facesOutOf(s, location3(9.2f, 25, 40))) << c.style;
    }
    // Bit 0x10 asks for the back face, which is added last and so is found at the end of the list.
    // With a thickness of 2 it lies 1.6 in behind the front.
    if (c.style & 0x10) {
      // The back face lies 0.8 of the thickness behind the front, on the leaf's left.
      const location3 b = vertexOf(m.back(), 0);
      EXPECT_NEAR(b.x, 10 - 1.6, 1e-4);
    }
  }
}

// Building a framed door works through the global trim type and number, so both are given known
// values first and must hold them again afterwards. The wall number is not put back: it is left at
// the caller's owner, 11.
TEST(Doors3D, AFramedCabinetDoorKeepsTheCallersLabelsAndPutsTheTypeBack) {
  build3DFixture f;
  gTrimType = 40, gTrimNo = 2;
  pvector leaf(location(0, 0), vector(1.0, 0.0, 20.0, 0));
  makeFrameDoor(leaf, 0.75, 30, 0, 2, 2, 0x2, 11, 31, 4);  // "s": a panel, sections closed
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 17u);
  for (surface* s : m) {
    EXPECT_EQ(s->ownerNo, 11);
    EXPECT_EQ(s->subIndex, 4);
  }
  EXPECT_EQ(m.back()->partCode, 35) << "a panel infill";
  EXPECT_EQ(countCode(m, 31), 16);
  EXPECT_EQ(gTrimType, 40);
  EXPECT_EQ(gTrimNo, 2);
  EXPECT_EQ(gWallNo, 11);
  // There is no wall to measure against. The leaf runs along +x from the origin, so x stands for
  // along and y for across.
  const extent e = [&] {
    extent x;
    for (surface* s : m)
      for (int v = 0; v < s->vertexCount; ++v) {
        const location3 p = vertexOf(s, v);
        x.lo = std::min<double>(x.lo, p.x), x.hi = std::max<double>(x.hi, p.x);
        x.zlo = std::min<double>(x.zlo, p.z), x.zhi = std::max<double>(x.zhi, p.z);
        x.alo = std::min<double>(x.alo, p.y), x.ahi = std::max<double>(x.ahi, p.y);
      }
    return x;
  }();
  EXPECT_NEAR(e.lo, 0, 1e-4);
  EXPECT_NEAR(e.hi, 20, 1e-4);
  EXPECT_NEAR(e.zlo, 0, 1e-4);
  EXPECT_NEAR(e.zhi, 30, 1e-4);
  // Only the difference is checked, so the test does not say to which side of the leaf's line the
  // thickness goes.
  EXPECT_NEAR(e.ahi - e.alo, 0.75, 1e-4);
}

// Each case lists the surfaces of its sashes in the order they are built. The totals alone would
// not show where one sash ends, and the list is used again below to find the glass of each.
TEST(Windows3D, EachKindGivesItsSashesInTheOpeningAtEveryDirection) {
  struct Case {
    int kind, split;
    std::vector<int> sashes;  // surfaces of each sash in order
  } cases[] = {
      {4, 0, {13}},           {10, 0, {13}},          {7, 0, {14, 13}},      {23, 0, {14, 13}},
      {29, 12, {14, 13}},     {11, 0, {13, 13}},      {16, 0, {17, 17}},     {17, 20, {17, 17}},
      {12, 0, {17, 17, 17}},  {18, 0, {17, 17, 17}},  {24, 0, {13, 13, 13}}, {30, 20, {13, 13, 13}},
      {1, 0, {}},
  };
  for (const Case& c : cases)
    for (int k = 0; k < 24; ++k) {
      const int code = angleX::angOrder[k];
      for (int side : {0, 1}) {
        build3DFixture f;
        wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
        // The window is centred at 100, 48 in wide and from 20 to 80 high, which gives the bounds
        // 76 to 124 checked below.
        nwindow* o = build3DFixture::window(w, 100, 48, 20, 80);
        o->side = static_cast<int16>(side);
        o->windType = static_cast<BYTE>(c.kind);
        o->frameDepth = 24, o->frameWidth = 32, o->frameBottom = 48;
        o->movableSize = static_cast<BYTE>(c.split);
        makeGenWindow(o);
        const std::vector<surface*> m = f.all();
        std::size_t total = 0;
        for (int n : c.sashes) total += n;
        const std::string what = "kind " + std::to_string(c.kind) + " code " + std::to_string(code);
        ASSERT_EQ(m.size(), total) << what;
        EXPECT_EQ(gTrimType, 40) << "the trim type is put back";
        for (surface* s : m) {
          EXPECT_EQ(s->partCode, 41) << what;
          EXPECT_EQ(s->ownerNo, 7);
          EXPECT_EQ(s->subIndex, 2);
        }
        // Kind 1 has no sashes, so there is nothing to measure.
        if (m.empty()) continue;
        const extent e = extentOf(w, m, 0, m.size());
        EXPECT_NEAR(e.lo, 76, 1e-3) << what;
        EXPECT_NEAR(e.hi, 124, 1e-3) << what;
        EXPECT_NEAR(e.zlo, 20, 1e-3) << what;
        EXPECT_NEAR(e.zhi, 80, 1e-3) << what;
        EXPECT_GE(e.alo, -3 - 1e-3) << what << ": inside the wall";
        EXPECT_LE(e.ahi, 3 + 1e-3) << what;
        // The glass of each sash is an outline only.
        std::size_t at = 0;
        for (int n : c.sashes) {
          // The running total ends just past the current sash, and its glass is the surface before
          // that. For sashes of 14 and 13 the glass is at 13 and 26.
          at += n;
          EXPECT_EQ(m[at - 1]->colorByte, 254) << what;
          // The low four bits are the edges of a four-cornered polygon, so none of the glass's own
          // edges is drawn.
          EXPECT_EQ(m[at - 1]->edgeBits & 0xF, 0);
        }
      }
    }
}

// The opening is 60 high and a frame width of 32 comes out as 2 in, so each sash is (60 + 2) / 2 =
// 31 in high and they share the heights from 49 to 51.
TEST(Windows3D, ADoubleHungWindowsSashesOverlapByOneStile) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  nwindow* o = build3DFixture::window(w, 100, 36, 20, 80);
  o->windType = 7, o->frameDepth = 24, o->frameWidth = 32, o->frameBottom = 32;
  makeGenWindow(o);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 27u);
  const extent lower = extentOf(w, m, 0, 14), upper = extentOf(w, m, 14, 27);
  EXPECT_NEAR(lower.zlo, 20, 1e-3);
  EXPECT_NEAR(lower.zhi, 20 + 31, 1e-3);
  EXPECT_NEAR(upper.zlo, 20 + 29, 1e-3);
  EXPECT_NEAR(upper.zhi, 80, 1e-3);
  // At the same scale a frame depth of 24 is 1.5 in; 1.4 leaves room for rounding.
  EXPECT_GT(std::abs(lower.alo - upper.alo), 1.4) << "the lower sash sits a frame depth further in";
}

// Kind 4 gives 13 surfaces elsewhere, so an empty model here comes from the switch and not from
// the kind of window.
TEST(Windows3D, NoSashesWhileTrimBuildingIsOff) {
  build3DFixture f;
  debugVal[2] = 0;
  wall* w = f.stroke(0, 0, 200, 0);
  nwindow* o = build3DFixture::window(w, 100, 36, 20, 80);
  o->windType = 4;
  makeGenWindow(o);
  EXPECT_TRUE(f.all().empty());
}

// Fixes the order in which a frame's 13 surfaces are built: bottom rail, stile at the base, far
// stile and top rail, each as front, inner edge and back, with the infill last at 12. The indices
// below rest on that order.
TEST(Frames3D, RailsAndStilesAreSeenFromOutsideTheirMembers) {
  build3DFixture f;
  location3 base(0, 0, 10);
  vector3 normal(0.0f, 1.0f, 0.0f, 1.0f);  // the width then runs along -x
  makeFrame(base, normal, 40, 30, 2, 3, 4, 0x10);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 13u);
  // Scales the normal to length 1, so that components can be compared with 1 and -1 whatever the
  // size of the face.
  auto n = [&](int i) {
    const vector3 v = getNormal(m[i]);
    const double l = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    return std::vector<double>{v.x / l, v.y / l, v.z / l};
  };
  // A face's normal points into its member. The bottom rail: front, top (towards the opening), back.
  EXPECT_NEAR(n(0)[1], 1, 1e-5);
  EXPECT_NEAR(n(1)[2], -1, 1e-5);
  EXPECT_NEAR(n(2)[1], -1, 1e-5);
  // The stile at the base (x = 0 to -3) faces the opening with its inner edge; the far one too.
  EXPECT_NEAR(n(3)[1], 1, 1e-5);
  // The inner edge of this stile is at x = -3 with the stile towards x = 0, so a normal into the
  // member points along +x. The far stile is the mirror image.
  EXPECT_NEAR(n(4)[0], 1, 1e-5);
  EXPECT_NEAR(n(7)[0], -1, 1e-5);
  // The top rail's inner edge faces down.
  EXPECT_NEAR(n(10)[2], 1, 1e-5);
  // From the front both the rails' fronts and the infill are seen, and from behind neither.
  const location3 front(-15, -60, 30), behind(-15, 60, 30);
  for (int i : {0, 12}) {
    EXPECT_TRUE(modelCheck::seenFrom(m[i], front)) << i;
    EXPECT_FALSE(modelCheck::seenFrom(m[i], behind)) << i;
  }
  EXPECT_TRUE(modelCheck::seenFrom(m[2], behind)) << "the bottom rail's back";
  const extent e = [&] {
    extent x;
    for (surface* s : m)
      for (int v = 0; v < s->vertexCount; ++v) {
        x.lo = std::min<double>(x.lo, vertexOf(s, v).x), x.hi = std::max<double>(x.hi, vertexOf(s, v).x);
        x.zlo = std::min<double>(x.zlo, vertexOf(s, v).z), x.zhi = std::max<double>(x.zhi, vertexOf(s, v).z);
      }
    return x;
  }();
  EXPECT_NEAR(e.lo, -30, 1e-4);
  EXPECT_NEAR(e.hi, 0, 1e-4);
  EXPECT_NEAR(e.zlo, 10, 1e-4);
  EXPECT_NEAR(e.zhi, 50, 1e-4);
  // The glass sits at half the depth inside the rails and stiles.
  EXPECT_EQ(heightsOf(m[12]), (std::vector<float>{14, 14, 47, 47}));
  EXPECT_NEAR(vertexOf(m[12], 0).y, 1, 1e-5);
}

TEST(Windows3D, ASashsRailsAndStilesAreSeenFromOutsideAtEveryDirection) {
  for (int k = 0; k < 24; k += 5) {
    const int code = angleX::angOrder[k];
    for (int side : {0, 1}) {
      SCOPED_TRACE(code * 10 + side);
      build3DFixture f;
      wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
      nwindow* o = build3DFixture::window(w, 100, 48, 20, 80);
      o->side = static_cast<int16>(side);
      o->windType = 4;
      o->frameDepth = 24, o->frameWidth = 32, o->frameBottom = 48;
      makeGenWindow(o);
      const std::vector<surface*> m = f.all();
      ASSERT_EQ(m.size(), 13u);
      // The bottom rail (front, top, back), then each stile (front, inner edge, back) and the top
      // rail: each face's normal points into its member, whose middle is that of its corners.
      for (int member = 0; member < 4; ++member) {
        // Averages the twelve corners of the member's three faces. The inner edge pulls the point
        // towards the opening, but front and back count twice as much, so it stays inside the
        // member: for a stile from 0 to 3 it falls at 2.
        double x = 0, y = 0, z = 0;
        int n = 0;
        for (int i = 3 * member; i < 3 * member + 3; ++i)
          for (int v = 0; v < m[i]->vertexCount; ++v, ++n)
            x += vertexOf(m[i], v).x, y += vertexOf(m[i], v).y, z += vertexOf(m[i], v).z;
        const location3 mid(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
        for (int i = 3 * member; i < 3 * member + 3; ++i)
          EXPECT_TRUE(modelCheck::facesOutOf(m[i], mid)) << "member " << member << " face " << i;
      }
    }
  }
}

// Tries both hinges and both swings, since a mirrored leaf whose corners kept their order would
// show its faces from the inside.
TEST(Doors3D, AnOpenLeafIsSeenFromOutsideOnEveryFaceAndEdge) {
  for (int k = 0; k < 24; k += 7)
    for (int hinge : {0, 1})
      for (int swing : {0, 1}) {
        SCOPED_TRACE(std::to_string(k) + " " + std::to_string(hinge) + std::to_string(swing));
        const int code = angleX::angOrder[k];
        build3DFixture f;
        wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
        door* d = build3DFixture::doorIn(w, 100, 36, door::hinged);
        d->side = 4;
        d->thickness = 28;
        d->hinge = static_cast<int16>(hinge);
        d->swing = static_cast<int16>(swing);
        makeDoor(d);
        std::vector<surface*> leaf;
        double x = 0, y = 0, z = 0;
        int n = 0;
        for (surface* s : f.all())
          if (s->partCode == 42) {
            leaf.push_back(s);
            for (int v = 0; v < s->vertexCount; ++v, ++n)
              x += vertexOf(s, v).x, y += vertexOf(s, v).y, z += vertexOf(s, v).z;
          }
        ASSERT_EQ(leaf.size(), 5u) << "front, top, far end, hinge end and back";
        // The bottom face is not built, so the mean of the corners lies above the leaf's middle,
        // at 0.6 of its height. That is still inside, which is all the check needs.
        const location3 mid(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
        for (const surface* s : leaf) EXPECT_TRUE(modelCheck::facesOutOf(s, mid));
      }
}
