// Which way the faces of a staircase and of railing posts are wound: each is seen from outside the
// solid it bounds, as the renderer draws it.
#include "build3dfixture.h"
#include "stair3dfixture.h"
#include "view3d/railing3d.h"

namespace {

// Converts a point in the flight's own terms, x up the flight and y to its left, into model
// coordinates, so one set of numbers serves every direction; z passes through unchanged.
location3 inPlan(const stairSection* f, double x, double y, double z) {
  const vector u = f->unitVector(), l = f->unitVectLeft();
  return location3(static_cast<float>(f->location::x + u.x * x + l.x * y),
                   static_cast<float>(f->location::y + u.y * x + l.y * y), static_cast<float>(z));
}

}  // namespace

TEST(StairFacing, TreadsAreSeenFromAboveAndRisersFromTheFrontAtEveryDirection) {
  // Five directions sample the circle: k = 0, 5, 10, 15 and 20 give 0, 75, 150, 225 and 300
  // degrees.
  for (int k = 0; k < 24; k += 5) {
    stair3DFixture x;
    stairSection* f = x.addFlight(turned(0, 0, k * 15, 40, 30), turned(100, 0, k * 15, 40, 30));
    x.holdOutline();
    for (int i = 0; i < f->treads; ++i) {
      SCOPED_TRACE(k * 100 + i);
      const int before = x.model.lastIndex();
      f->step(i)->makeStep3D(&x.model);
      // The tread's top and front line in inches: for i = 3, H is 34 and x0 is 30.
      const double H = 8.5 * (i + 1), x0 = 10.0 * i;
      int treads = 0, risers = 0;
      for (int j = before + 1; j <= x.model.lastIndex(); ++j) {
        const surface* s = x.model.at(j);
        if (!s) continue;
        if (s->partCode == stairPartTread) {
          // The slab from the nosing to the tread's back, an inch thick.
          ++treads;
          // With its nosing the slab reaches from x0 - 1 to x0 + 10, so x0 + 4.5 and H - 0.5 mark
          // its middle.
          EXPECT_TRUE(modelCheck::facesOutOf(s, inPlan(f, x0 + 4.5, 0, H - 0.5))) << "tread face " << j - before;
        }
        // Stringer sides and soffits carry the riser's part code too, so only the first such
        // surface, the riser itself, is tested.
        if (s->partCode == stairPartRiser && risers++ == 0)
          EXPECT_TRUE(modelCheck::seenFrom(s, inPlan(f, x0 - 30, 0, H - 4))) << "the riser from below the flight";
      }
      EXPECT_EQ(treads, 6);
    }
  }
}

TEST(StairFacing, RailingPostsAreSeenFromEverySide) {
  build3DFixture f;
  pvector axis(location(10, 20), vector(1, 0, 1.0, 0));
  for (int sides : {4, 8, 20}) {
    // The height is in sixteenths: 800 is 50 inches, which puts the test point's z of 25 halfway
    // up the post.
    simplePillar(axis, 800, 0, 32, 32, sides, 1);
    for (const surface* s : f.all()) {
      EXPECT_TRUE(modelCheck::facesOutOf(s, location3(10, 20, 25))) << sides;
    }
    f.model.clear3D(0);
  }
  pvector base(location(0, 0), vector(0, 1, 1.0, 0));
  halfPillar(base, 544, 0, 32, 32, 1);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 4u);
  for (const surface* s : m) EXPECT_TRUE(modelCheck::facesOutOf(s, location3(0, 1, 17)));
}

TEST(StairFacing, ALandingsSlabAndSkirtAreSeenFromOutside) {
  for (double deg : {0.0, 135.0, 285.0}) {
    SCOPED_TRACE(deg);
    stair3DFixture x;
    auto at = [&](double a, double b) { return turned(a, b, deg, 30, -60); };
    x.addFlight(at(0, 0), at(100, 0));
    landing* l = x.addLanding({at(100, -18), at(100, 18), at(136, 18), at(136, -18)}, 0, 2);
    x.addFlight(at(136, 0), at(236, 0));
    x.holdOutline();
    l->makeLanding3D(&x.model, nullptr);
    const std::vector<surface*> m = x.all();
    // The loops below rely on this order: surfaces 0 to 5 are the slab, 6 to 10 the skirt.
    ASSERT_EQ(m.size(), 13u);
    // D is the skirt's lower edge, one riser and one tread thickness below the landing's top.
    const double top = l->topHeight / 16.0, D = top - x.s->riserHeight - x.s->treadThick / 16.0;
    const location c = at(118, 0);
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(modelCheck::facesOutOf(m[i], location3(c, static_cast<float>(top - 0.5)))) << "slab face " << i;
    for (int i = 6; i < 11; ++i)
      EXPECT_TRUE(modelCheck::facesOutOf(m[i], location3(c, static_cast<float>((top - 1 + D) / 2)))) << "skirt face " << i;
  }
}
