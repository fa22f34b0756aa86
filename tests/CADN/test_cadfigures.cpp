// The drafting figures one by one: record layouts, pens, temporary outlines, hit tests, snaps and edits of lines, arcs, boxes, circles and ovals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "cadfixture.h"
#include "platform/bytes.h"

namespace {
// Checks the drafting figures without the tools or dialogs: a figure is made on the fixture's
// drawing, written to bytes, drawn, hit, snapped or edited, and its numbers are compared with
// values worked out by hand. imageOf turns a figure into its record; shapeOf, f64At and i16At let
// records be compared whole or field by field. Figures made with a shape enter the current drawing
// by themselves, so cadFixture must exist before them, while default ones stay outside it. Most
// tests use tables of cases with plan coordinates in inches.
constexpr double kPi = std::numbers::pi;

// Works for any class with putImage. The size passed must be the class's own imageSize, as it sets
// how many bytes the writer holds.
template <class T>
std::vector<std::uint8_t> imageOf(const T& f, std::size_t size) {
  plat::ByteWriter w(size);
  f.putImage(w, 0);
  return w.take();
}

// An image with its list slot blanked: a copy read from a file is in no list yet.
std::vector<std::uint8_t> shapeOf(std::vector<std::uint8_t> b) {
  // Bytes 46 and 47 hold listIndex. The vector is taken by value, so the caller's image keeps its
  // slot.
  b[46] = b[47] = 0;
  return b;
}

double f64At(const std::vector<std::uint8_t>& b, std::size_t off) {
  double v;
  // Copied byte by byte because fields lie at offsets such as 2 and 77, where a double could not
  // be read through a pointer.
  std::memcpy(&v, &b[off], 8);
  return v;
}
// Low byte first; the cast restores the sign, so FF FF reads as -1 and not 65535.
int i16At(const std::vector<std::uint8_t>& b, std::size_t off) { return static_cast<int16_t>(b[off] | (b[off + 1] << 8)); }
}  // namespace

TEST(cadRecords, imagesHaveTheStoredSizesAndOffsets) {
  cadFixture fx;
  line* l = fx.addLine(1, 2, 11, 2);
  l->lineColor = 5, l->lineStyle = 2, l->flagWord = 77, l->outSide = 1, l->reversed = 1;
  auto b = imageOf(*l, line::imageSize);
  EXPECT_EQ(b.size(), 59u);
  // A location takes 18 bytes, two in front and then x and y. The vector follows with its own two,
  // so its length is at 36 and its angle at 44, and the figure's own fields start at 46.
  EXPECT_DOUBLE_EQ(f64At(b, 2), 1.0);
  EXPECT_DOUBLE_EQ(f64At(b, 10), 2.0);
  EXPECT_DOUBLE_EQ(f64At(b, 36), 10.0);
  EXPECT_EQ(i16At(b, 44), l->angle);
  EXPECT_EQ(i16At(b, 46), l->listIndex);
  EXPECT_EQ(b[48], 5);
  EXPECT_EQ(b[49], 2);
  EXPECT_EQ(i16At(b, 50), 77);
  EXPECT_EQ(i16At(b, 56), 1);
  EXPECT_EQ(b[58], 1);

  cirArc& a = *fx.arc(cadFixture::seg(1, 0, -1, 0), location(0, 0), rightSide);
  b = imageOf(a, cirArc::imageSize);
  EXPECT_EQ(b.size(), 105u);
  EXPECT_DOUBLE_EQ(f64At(b, 77), 1.0);
  // The second angle: this half circle runs from 0 to pi, with its radius of 1 stored at 77.
  EXPECT_DOUBLE_EQ(f64At(b, 93), kPi);
  EXPECT_EQ(i16At(b, 101), 1);

  arcc d(pvector(location(2, 0), vector(0.0, 1.0, 1.0, 2)), pvector(location(0, 0), vector(0.0, 1.0, 1.0, 2)));
  // Must succeed before the image is taken, since it works out the joint and radii checked below.
  ASSERT_EQ(d.arcSet(), 1);
  b = imageOf(d, arcc::imageSize);
  EXPECT_EQ(b.size(), 175u);
  EXPECT_DOUBLE_EQ(f64At(b, 95 + 2), 1.0);   // joint x
  EXPECT_DOUBLE_EQ(f64At(b, 113), 1.0);      // r1
  EXPECT_DOUBLE_EQ(f64At(b, 129 + 2), 0.0);  // end x
  // The end is a whole pvector at 129: past its location of 18 bytes and two more comes the x of
  // its direction. With 46 bytes in all it closes the record at 175.
  EXPECT_DOUBLE_EQ(f64At(b, 129 + 18 + 2), 0.0);

  box bx(cadFixture::seg(0, 0, 10, 0), 4.0);
  bx.fillPattern = 16;
  b = imageOf(bx, box::imageSize);
  EXPECT_EQ(b.size(), 72u);
  EXPECT_DOUBLE_EQ(f64At(b, 52), 4.0);
  // A corner radius of -1 is the value a box has when none was set.
  EXPECT_DOUBLE_EQ(f64At(b, 60), -1.0);
  EXPECT_EQ(b[70], 16);
  EXPECT_EQ(b[71], 3);

  oval ov(cadFixture::seg(0, 0, 10, 0));
  b = imageOf(ov, oval::imageSize);
  EXPECT_EQ(b.size(), 106u);
  EXPECT_DOUBLE_EQ(f64At(b, 72), 5.0);
  // The oval's record goes on from the box's 72 bytes: two radii of 8 bytes each, then the joint's
  // location, 72 + 16 + 18 = 106.
  EXPECT_DOUBLE_EQ(f64At(b, 88 + 2), ov.joint.x);

  polyLine pl(4);
  pl.outerRadius = 2.5;
  b = imageOf(pl, polyLine::imageSize);
  EXPECT_EQ(b.size(), 102u);
  // The capacity of the member list is stored here, not the number of members in it.
  EXPECT_EQ(i16At(b, 74), pl.members.capacity());
  EXPECT_DOUBLE_EQ(f64At(b, 86), 2.5);
  EXPECT_DOUBLE_EQ(f64At(b, 94), -1.0);

  dimenLine2 dl;
  dl.markCount = 3;
  b = imageOf(dl, dimenLine2::imageSize);
  EXPECT_EQ(b.size(), 75u);
  EXPECT_EQ(i16At(b, 67), 3);

  fx.pic->north = 123456;
  fx.pic->fileName = "house.PL1";
  b = imageOf(*fx.pic, picture::imageSize);
  EXPECT_EQ(b.size(), 236u);
  EXPECT_EQ(i16At(b, 104), 0x1A);
  EXPECT_EQ(i16At(b, 108), fx.pic->figures.capacity());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[134])), "house.PL1");
  // North needs four bytes: 123456 does not fit in 16 bits.
  int32_t north;
  std::memcpy(&north, &b[232], 4);
  EXPECT_EQ(north, 123456);
}

TEST(cadRecords, imagesReadBackIntoEqualFigures) {
  cadFixture fx;
  cirArc& a = *fx.arc(cadFixture::seg(1, 0, -1, 0), location(0, 0), leftSide);
  a.lineColor = 7, a.flagWord = 3, a.startCode = 5;
  cirArc a2;
  auto b = imageOf(a, cirArc::imageSize);
  plat::ByteReader r(b);
  ASSERT_TRUE(a2.getImage(r, 0));
  // Comparing the two images covers every stored field at once; the slots are blanked because a is
  // in the drawing and a2 is not.
  EXPECT_EQ(shapeOf(imageOf(a2, cirArc::imageSize)), shapeOf(b));

  arcc d(pvector(location(2, 0), vector(0.0, 1.0, 1.0, 2)), pvector(location(0, 0), vector(0.0, 1.0, 1.0, 2)));
  d.arcSet();
  arcc d2;
  b = imageOf(d, arcc::imageSize);
  plat::ByteReader rd(b);
  ASSERT_TRUE(d2.getImage(rd, 0));
  EXPECT_EQ(shapeOf(imageOf(d2, arcc::imageSize)), shapeOf(b));

  oval o(cadFixture::seg(0, 0, 10, 0), 6.0);
  o.fillPattern = 2;
  oval o2;
  b = imageOf(o, oval::imageSize);
  plat::ByteReader ro(b);
  ASSERT_TRUE(o2.getImage(ro, 0));
  EXPECT_EQ(shapeOf(imageOf(o2, oval::imageSize)), shapeOf(b));
  // The slot in a list is not taken from a file: it is the list's to give.
  EXPECT_EQ(o2.listIndex, -1);

  // A NaN in an image is damage: refused.
  b = imageOf(o, oval::imageSize);
  const double nan = std::nan("");
  // Spoils one radius in an otherwise good image, so the refusal can only come from that value.
  std::memcpy(&b[oval::endRadiusOffset], &nan, 8);
  plat::ByteReader rn(b);
  oval o4;
  EXPECT_FALSE(o4.getImage(rn, 0));
  // A short image is refused and leaves the figure as it was.
  b.resize(80);
  plat::ByteReader shortR(b);
  oval o3;
  EXPECT_FALSE(o3.getImage(shortR, 0));
  // Only 80 of 106 bytes were left; the radius still at its initial 0 shows that no half-read
  // value was kept.
  EXPECT_DOUBLE_EQ(o3.endRadius, 0.0);
}

TEST(cadBases, newFiguresJoinTheDrawingAndDefaultOnesStayOut) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 5, 0);
  EXPECT_EQ(l->listIndex, 0);
  EXPECT_EQ(fx.pic->figures.at(0), l);
  line loose;
  EXPECT_EQ(loose.listIndex, -1);
  EXPECT_EQ(loose.lineColor, 255);
  EXPECT_EQ(loose.flagWord, 0);
  // which through the vector part answers the figure's class.
  const vector& v = *l;
  // Called through the vector base, it must still reach the line's own which.
  EXPECT_EQ(v.which(), 31);
  cirArc& a = *fx.arc(cadFixture::seg(1, 0, -1, 0), location(0, 0), rightSide);
  const vector& av = a;
  // Half the circumference, pi, rather than the chord of 2: the call through the base reaches the
  // arc's own length.
  EXPECT_NEAR(av.vGetlengthC(), kPi, 1e-9);
  EXPECT_EQ(fx.pic->figures.numNodes(), 2);
}

TEST(cadBases, everyChangeToAFigureCountsAsAChangeOfThePlan) {
  cadFixture fx;
  fx.p.changeCount = 0;
  line* l = fx.addLine(0, 0, 5, 0);
  EXPECT_GT(fx.p.changeCount, 0);
  struct step {
    const char* what;
    std::function<void()> edit;
  };
  // The steps run in this order on the same line, so delete has to stay last: l must not be used
  // after it.
  const step steps[] = {
      {"move", [&] { l->move(vector(1.0, 0.0, 1.0, 1)); }},
      {"moveEnd", [&] { l->moveEnd(endEnd, location(7, 1)); }},
      {"resize", [&] { l->resize(location(0, 0), 2.0); }},
      {"concentric", [&] { l->concentric(1.0); }},
      {"reverse", [&] { l->reverse(); }},
      {"delete", [&] { cadDelete(l); }},
  };
  for (const step& s : steps) {
    // Taken anew for each step, so that a rise from one edit cannot hide another that is not
    // counted.
    const int before = fx.p.changeCount;
    s.edit();
    EXPECT_GT(fx.p.changeCount, before) << s.what;
  }
  // A figure in no drawing (a preview) changes nothing of the plan.
  const int before = fx.p.changeCount;
  line preview;
  preview.move(vector(1.0, 0.0, 1.0, 1));
  EXPECT_EQ(fx.p.changeCount, before);
}

TEST(cadBases, adrawKeepsTheCurrentPenForColourAndStyle255) {
  cadFixture fx;
  HDC dc = GetDC(fx.win);
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, blue);
  line* l = fx.addLine(-5, 0, 5, 0);
  l->adraw(dc);
  // The middle of the window is the plan's (0, 0), on the first line. Its colour is the default
  // 255, so the blue pen selected above must show.
  EXPECT_EQ(GetPixel(dc, 400, 300), RGB(0, 0, 255));
  line* c = fx.addLine(-5, 2, 5, 2);
  c->lineColor = 5;
  const int depth = graphics::penDepth();
  c->adraw(dc);
  // Drawing with a colour of its own must give back the pen it took; otherwise later figures would
  // be drawn with it.
  EXPECT_EQ(graphics::penDepth(), depth);
  // Two inches up at 20 pixels to the inch: 300 - 40 = 260.
  EXPECT_EQ(GetPixel(dc, 400, 260), graphics::getColor(5));
  // The old pen goes back first, as a pen must not be deleted while it is selected into a device
  // context.
  SelectObject(dc, old);
  DeleteObject(blue);
  ReleaseDC(fx.win, dc);
}

TEST(cadBases, tdrawTwiceLeavesTheImageAsItWas) {
  cadFixture fx;
  line* l = fx.addLine(-10, -7, 12, 5);
  cirArc* a = fx.arc(cadFixture::seg(5, 0, -5, 0), location(0, 0), rightSide);
  box* b = new box(cadFixture::seg(-8, -4, 6, -4), 3.0);
  b->fillPattern = 16;
  circle* c = new circle(cadFixture::seg(-3, 3, 3, 3));
  oval* o = new oval(cadFixture::seg(-12, 6, 4, 6), 5.0);
  northPoint* n = new northPoint(cadFixture::seg(10, -10, 10, 0));
  const std::vector<COLORREF> before = fx.image();
  // The first tdraw must change the window and the second must take the outline off again, so each
  // figure starts from the same image. The list names the base type because the pointers differ in
  // class.
  for (cadObjectC* f : std::initializer_list<cadObjectC*>{l, a, b, c, o, n}) {
    f->tdraw(fx.win, 0);
    EXPECT_NE(fx.image(), before) << f->which();
    f->tdraw(fx.win, 0);
    EXPECT_EQ(fx.image(), before) << f->which();
  }
}

// A point to test, the code expected in the whichEnd argument and the signed distance. For a line
// the code is a zone, for a box the number of a side.
struct hitCase {
  double x, y;
  int end;
  double dist;
};

TEST(cadLine, hitZonesAndSigns) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 10, 0);
  // Left of the line's direction is negative, right is positive. Code 0 is near the start, 1 near
  // the end and 2 along the line. Just past an end the overshoot counts, 0.5 for (10.5, 0.2);
  // farther out the code is 3 and the distance runs from the start, 12.
  const hitCase cases[] = {
      {10.5, 0.2, 1, -0.5}, {5, 0.5, 2, -0.5}, {5, -0.5, 2, 0.5}, {12, 0, 3, 12},
      {-0.5, -0.2, 0, 0.5}, {0.2, 0.1, 0, -0.1}, {5, 3, 2, -3},
  };
  for (const hitCase& c : cases) {
    whichEnd e;
    line* part = l;
    const double d = l->DistToLoc(location(c.x, c.y), e, &part);
    EXPECT_EQ(e, c.end) << c.x << "," << c.y;
    EXPECT_NEAR(d, c.dist, 1e-12) << c.x << "," << c.y;
    // part went in as l and must come back null for a plain line.
    EXPECT_EQ(part, nullptr);
  }
  // A line shorter than twice the snap distance: the start wins.
  line* s = fx.addLine(0, 0, 1.5, 0);
  whichEnd e;
  // The point is 0.9 from the start and only 0.6 from the end, yet the start is reported.
  s->DistToLoc(location(0.9, 0.0), e, nullptr);
  EXPECT_EQ(e, startEnd);
}

TEST(cadLine, snapsEndAndAngleKeeping) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 10, 0);
  // Type 1 takes the end hit, or the foot on the line for code 2. Type 5 takes the nearer end,
  // with x = 5, halfway, going to the end. Type 6 also goes to the foot beyond the line, 7 to the
  // middle, and 4 leaves the point alone.
  struct snapCase {
    int type, end;
    double x, y, wx, wy;
  } cases[] = {{1, 0, 3, 1, 0, 0}, {1, 2, 3, 1, 3, 0}, {5, 2, 4, 1, 0, 0}, {5, 2, 5, 1, 10, 0},
               {6, 2, 12, 3, 12, 0}, {7, 2, 1, 1, 5, 0}, {4, 2, 1, 1, 1, 1}};
  for (const snapCase& c : cases) {
    location p(c.x, c.y);
    l->snapLocation(p, static_cast<whichEnd>(c.end), c.type);
    EXPECT_NEAR(p.x, c.wx, 1e-12) << c.type;
    EXPECT_NEAR(p.y, c.wy, 1e-12) << c.type;
  }
  line* d = fx.addLine(0, 0, 10, 10);
  ASSERT_NE(d->angle, 0);
  const int code = d->angle;
  // Moves the end 0.00005 inch across the 45-degree line, little enough to keep the angle code.
  // The later end at (14.01, 14) is about 0.007 off, and the code drops to 0.
  const double off = 0.00005 / std::sqrt(2.0);
  d->moveEnd(endEnd, location(12 + off, 12 - off));
  EXPECT_EQ(d->angle, code);
  d->moveEnd(endEnd, location(14.01, 14.0));
  EXPECT_EQ(d->angle, 0);
}

TEST(cadLine, reversingCarriesTheEndOfItsPoint) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 10, 0);
  point* p = fx.pic->placePoint(fx.win, location(0, 0), 1);
  p->owner = l;
  p->ownerEnd = 0;
  l->reverse();
  // The point stays at (0, 0), but that place is now the line's end, so ownerEnd has to change
  // with it.
  EXPECT_EQ(p->ownerEnd, 1);
  EXPECT_NEAR(l->vgetLoc(endEnd).x, 0.0, 1e-12);
  EXPECT_NEAR(p->x, 0.0, 1e-12);
}

TEST(cadLine, intersections) {
  cadFixture fx;
  line* l = fx.addLine(-10, 0, 10, 0);
  circle* far = new circle(cadFixture::seg(0, 5, 4, 5));
  location at(0, 0);
  int flag = 7;
  // The circle has its centre at (2, 5) and radius 2, so it reaches down to y = 3 only. The flag
  // starts at 7 to show that the call writes it.
  EXPECT_EQ(l->interSection(far, startEnd, at, flag), 0);
  EXPECT_EQ(flag, 0);
  box* b = new box(cadFixture::seg(-4, 0, 4, 0), 2.0);  // sides at x = -4 and 4 cross the line
  EXPECT_EQ(l->interSection(b, endEnd, at, flag), 1);
  EXPECT_NEAR(at.x, 4.0, 1e-9);
  EXPECT_EQ(l->interSection(b, startEnd, at, flag), 1);
  EXPECT_NEAR(at.x, -4.0, 1e-9);
  circle* c = new circle(cadFixture::seg(-2, 0, 2, 0));
  // With code 2 the crossing nearest the given point is chosen: from 1.5 that is 2, not -2.
  at = location(1.5, 0.0);
  EXPECT_EQ(l->interSection(c, static_cast<whichEnd>(2), at, flag), 1);
  EXPECT_NEAR(at.x, 2.0, 1e-9);
  cirArc* upper = fx.arc(cadFixture::seg(3, 1, -3, 1), location(0, 1), rightSide);
  line* v = fx.addLine(1, -5, 1, 10);
  // The full circle would also cross at 1 - sqrt(8), about -1.83, which is nearer the line's start
  // but not on the arc.
  EXPECT_EQ(v->interSection(upper, startEnd, at, flag), 1);
  EXPECT_NEAR(at.y, 1 + std::sqrt(8.0), 1e-9);  // only the crossing on the arc counts
  line* cross = fx.addLine(3, -3, 3, 3);
  EXPECT_EQ(l->interSection(cross, startEnd, at, flag), 1);
  EXPECT_NEAR(at.x, 3.0, 1e-12);
}

TEST(cadArc, setupFromChordAndThirdPoint) {
  cadFixture fx;
  struct arcCase {
    double tx, ty;
    int side;
    // The second arc runs clockwise, so its start is written as 2 pi and its angles fall to pi;
    // with 0 they would rise.
    double a0, a1;
  } cases[] = {{0, 1, 1, 0, kPi}, {0, -1, 0, 2 * kPi, kPi}};
  for (const arcCase& c : cases) {
    cirArc a;
    ASSERT_EQ(a.arcSetup(cadFixture::seg(1, 0, -1, 0), location(c.tx, c.ty), 0), 1);
    EXPECT_NEAR(a.center.x, 0, 1e-9);
    EXPECT_NEAR(a.center.y, 0, 1e-9);
    EXPECT_NEAR(a.radius, 1, 1e-9);
    EXPECT_EQ(a.side, c.side);
    EXPECT_NEAR(a.angles[0], c.a0, 1e-6);
    EXPECT_NEAR(a.angles[1], c.a1, 1e-6);
    EXPECT_NEAR(a.vGetlengthC(), kPi, 1e-6);
  }
  cirArc a;
  // A chord of 0.0005 inch is too short to make an arc.
  EXPECT_EQ(a.arcSetup(cadFixture::seg(0, 0, 0.0005, 0), location(0, 1), 0), 0);
  EXPECT_EQ(a.arcSetup(cadFixture::seg(0, 0, 4, 0), location(2, 0), 0), 0);  // collinear
}

TEST(cadArc, sweepSnapsToTheNearestAllowedAngle) {
  cadFixture fx;
  // The middle of a 100-degree arc over the chord (1, 0)-(-1, 0).
  const double half = 50 * kPi / 180;
  // Half the chord is 1, so the radius is 1 / sin(50), about 1.305, and the arc rises 1.305 -
  // 0.839 = 0.466 above the chord.
  const location t(0.0, 1 / std::sin(half) - 1 / std::tan(half));
  cirArc a;
  ASSERT_EQ(a.arcSetup(cadFixture::seg(1, 0, -1, 0), t, 0), 1);
  EXPECT_NEAR(a.sweep(), 100 * kPi / 180, 1e-9);
  // The last argument 1 turns on the allowed angles: 100 degrees become 90 over the same chord,
  // which gives a radius of 1 / sin(45), the square root of 2.
  ASSERT_EQ(a.arcSetup(cadFixture::seg(1, 0, -1, 0), t, 1), 1);
  EXPECT_NEAR(a.sweep(), kPi / 2, 1e-9);
  EXPECT_NEAR(a.radius, std::sqrt(2.0), 1e-9);
}

TEST(cadArc, reversedArcKeepsItsShapeAndLengths) {
  cadFixture fx;
  cirArc* a = fx.arc(cadFixture::seg(1, 0, -1, 0), location(0, 0), rightSide);
  const location q(0.6, 0.8);
  const double d0 = a->distAlongC(startEnd, q), d1 = a->distAlongC(endEnd, q);
  const double len = a->vGetlengthC();
  const location mid = a->middle();
  a->reverse();
  EXPECT_NEAR(a->vGetlengthC(), len, 1e-9);
  // The ends change places, so the distance once measured from the start must now come from the
  // end.
  EXPECT_NEAR(a->distAlongC(endEnd, q), d0, 1e-9);
  EXPECT_NEAR(a->distAlongC(startEnd, q), d1, 1e-9);
  EXPECT_NEAR(a->middle().DistToLoc(mid), 0.0, 1e-9);
  // Beyond an end: negative from that end, more than the length from the other.
  const location past(1.0, -0.3);
  EXPECT_LT(a->distAlongC(endEnd, past), 0.0);
  EXPECT_GT(a->distAlongC(startEnd, past), len);
}

TEST(cadArc, copyIsASecondArcAndTheFirstStays) {
  cadFixture fx;
  cirArc* a = fx.arc(cadFixture::seg(1, 0, -1, 0), location(0, 0), rightSide);
  cadObjectC* c = a->makeCopy();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->which(), cc::cirArc);
  EXPECT_EQ(fx.count(cc::cirArc), 2);
  EXPECT_NEAR(a->vgetLoc(startEnd).x, 1.0, 1e-12);
  EXPECT_NEAR(static_cast<cirArc*>(c)->radius, 1.0, 1e-12);
}

TEST(cadDoubleArc, halfCircleFromEitherDirection) {
  cadFixture fx;
  // Both vectors point up, away from the line between the two places. The halves meet at (1, 1),
  // so exchanging the ends gives the same half circle.
  const pvector a(location(2, 0), vector(0.0, 1.0, 1.0, 2)), b(location(0, 0), vector(0.0, 1.0, 1.0, 2));
  for (int dir = 0; dir < 2; ++dir) {
    arcc d = dir == 0 ? arcc() : arcc();
    static_cast<pvector&>(d) = dir == 0 ? a : b;
    d.endVect = dir == 0 ? b : a;
    ASSERT_EQ(d.arcSet(), 1) << dir;
    EXPECT_NEAR(d.joint.x, 1, 1e-9);
    EXPECT_NEAR(d.joint.y, 1, 1e-9);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(d.centers[i].x, 1, 1e-9);
      EXPECT_NEAR(d.centers[i].y, 0, 1e-9);
      EXPECT_NEAR(d.radii[i], 1, 1e-9);
    }
  }
  arcc flat;
  static_cast<pvector&>(flat) = pvector(location(0, 0), vector(1.0, 0.0, 1.0, 1));
  flat.endVect = pvector(location(4, 0), vector(0.0, 1.0, 1.0, 2));
  // The start's direction runs straight along the line to the end point, and no double arc is
  // made.
  EXPECT_EQ(flat.arcSet(), 0);
}

TEST(cadBox, sidesHitsAndEdits) {
  cadFixture fx;
  box* b = new box(cadFixture::seg(0, 0, 10, 0), 4.0);
  struct sideCase {
    // Round the box clockwise the sides come in the order 0, 3, 1, 2: top, right, bottom, left.
    // Code that follows the outline cannot simply count up.
    double x0, y0, x1, y1;
  } sides[] = {{0, 2, 10, 2}, {10, -2, 0, -2}, {0, -2, 0, 2}, {10, 2, 10, -2}};
  for (int i = 0; i < 4; ++i) {
    const pvector s = b->getSide(i);
    EXPECT_NEAR(s.getLoc(startEnd).DistToLoc(location(sides[i].x0, sides[i].y0)), 0, 1e-12) << i;
    EXPECT_NEAR(s.getLoc(endEnd).DistToLoc(location(sides[i].x1, sides[i].y1)), 0, 1e-12) << i;
  }
  // Outside is positive, inside negative. (5, 0) is equally far from top and bottom, and side 1 is
  // reported.
  const hitCase hits[] = {{5, 3, 0, 1}, {12, 0, 3, 2}, {5, 0, 1, -2}, {-1, 1, 2, 1}};
  for (const hitCase& h : hits) {
    whichEnd e;
    EXPECT_NEAR(b->DistToLoc(location(h.x, h.y), e, nullptr), h.dist, 1e-12);
    EXPECT_EQ(e, h.end);
  }
  b->reshape(startEnd, 6.0);
  EXPECT_DOUBLE_EQ(b->height, 6.0);
  // The bottom stays at -2, so the added height goes to the top and the box's axis moves up.
  EXPECT_NEAR(b->getSide(1).location::y, -2.0, 1e-12);
  box* c = new box(cadFixture::seg(0, 0, 10, 0), 4.0);
  c->concentric(1.0);
  EXPECT_NEAR(c->location::x, -1.0, 1e-12);
  EXPECT_NEAR(c->length, 12.0, 1e-12);
  EXPECT_NEAR(c->height, 6.0, 1e-12);
  // Every side moved out by 1, but -1 is a mark and not a size, so it stays; the real radius of 2
  // set next does grow to 3.
  EXPECT_DOUBLE_EQ(c->cornerRadius, -1.0);
  c->cornerRadius = 2.0;
  c->concentric(1.0);
  EXPECT_DOUBLE_EQ(c->cornerRadius, 3.0);
  c->fillPattern = 16;
  box* copy = static_cast<box*>(c->makeCopy());
  // The copy takes the corner radius but not the pattern of 16.
  EXPECT_EQ(copy->fillPattern, 255);
  EXPECT_EQ(copy->fillColor, 3);
  EXPECT_DOUBLE_EQ(copy->cornerRadius, 3.0);
}

TEST(cadCircle, hitAndSnaps) {
  cadFixture fx;
  circle* c = new circle(cadFixture::seg(0, 0, 4, 0));
  whichEnd e = static_cast<whichEnd>(3);
  EXPECT_NEAR(c->DistToLoc(location(2, 3), e, nullptr), 1.0, 1e-12);
  // The code goes in as 3 and comes back unchanged: a circle has no ends to report.
  EXPECT_EQ(e, 3);
  struct snapCase {
    int type;
    // Type 5 goes to the nearest of the points at the right angles, 7 to the centre and 6 to the
    // nearest point of the circle.
    double x, y, wx, wy;
  } cases[] = {{5, 2, 2.5, 2, 2}, {7, 2, 2.5, 2, 0}, {5, 5, 0.5, 4, 0}, {6, 2, -3, 2, -2}};
  for (const snapCase& s : cases) {
    location p(s.x, s.y);
    c->snapLocation(p, startEnd, s.type);
    EXPECT_NEAR(p.x, s.wx, 1e-12) << s.type;
    EXPECT_NEAR(p.y, s.wy, 1e-12) << s.type;
  }
}

TEST(cadOval, madeAsACircleAndRecomputedWhenReshaped) {
  cadFixture fx;
  oval* o = new oval(cadFixture::seg(0, 0, 10, 0));
  EXPECT_DOUBLE_EQ(o->endRadius, 5.0);
  EXPECT_DOUBLE_EQ(o->sideRadius, 5.0);
  EXPECT_NEAR(o->joint.DistToLoc(location(5, 0)), 5.0, 1e-6);
  whichEnd e;
  EXPECT_NEAR(o->DistToLoc(location(5, 7), e, nullptr), 2.0, 1e-6);
  o->reshape(startEnd, 6.0);
  EXPECT_DOUBLE_EQ(o->height, 6.0);
  // Half the height is 3. A flatter oval needs ends tighter than that and sides wider, where the
  // circle had 5 for both.
  EXPECT_LT(o->endRadius, 3.0);
  EXPECT_GT(o->sideRadius, 3.0);
  // The joint lies on both circles: the end arc's and the side arc's.
  const location S(o->location::x, o->location::y);
  const location c1 = S + o->unitVector() * o->endRadius;
  EXPECT_NEAR(o->joint.DistToLoc(c1), o->endRadius, 1e-9);
  // The side arc's centre lies sideRadius below the top. As that radius is more than half the
  // height, the factor is negative and the centre falls on the far side of the axis.
  const location q = o->centre() + o->unitVectLeft() * (o->height / 2 - o->sideRadius);
  EXPECT_NEAR(o->joint.DistToLoc(q), o->sideRadius, 1e-9);
  location top(5, 9);
  o->snapLocation(top, startEnd, 6);
  EXPECT_NEAR(o->DistToLoc(top, e, nullptr), 0.0, 1e-9);
}
