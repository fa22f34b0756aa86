// Library items: the 89-byte plan-file block, the compiled drawing and how it is drawn, scaled
// and copied. Drawing is observed through the DXF switch, which writes plan coordinates.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "libfixture.h"
#include "output/dxffixture.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "geometry/devtrans.h"
#include "platform/bytes.h"
#include "platform/gdirecord.h"
#include "shell/shelllink.h"
#include "platform/msgbox.h"

namespace {
// What an item's drawing writes as DXF entities: their kinds and numbers in order.
struct dxfCapture {
  libCase lc;
  pictIO out;
  // Read when the object is built, before the constructor body redirects dxfOut, so the earlier
  // target can be put back.
  pictIO* saved = dxfOut;
  dxfCapture() {
    out.open(lc.path("OUT.DXF").c_str(), 4, 0);
    dxfOut = &out;
  }
  ~dxfCapture() { dxfOut = saved; }
  // Ends the capture: dxfOut goes back first so that no later drawing writes to the closed file,
  // and the file is closed before it is read. Drawing has to come before this call.
  std::string text() {
    dxfOut = saved;
    out.close();
    std::ifstream in(lc.path("OUT.DXF"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The value of group code g of the first entity of kind k.
  static double value(const std::string& t, const std::string& kind, const std::string& g, int nth = 0) {
    std::size_t at = 0;
    for (int i = 0; i <= nth; ++i) {
      // Searching from one past the last hit finds the next entity of that kind, so nth counts
      // from 0. The newlines on both sides keep a kind from matching inside a longer word.
      at = t.find("\n" + kind + "\n", at + 1);
      if (at == std::string::npos) return 1e99;
    }
    // The search runs on from the entity's kind to the first matching code line, so g should be a
    // code this entity writes, with its padding as in " 10". A missing one gives 1e99, which fails
    // the comparison. The number starts after g and its two newlines, hence size + 2.
    const std::size_t c = t.find("\n" + g + "\n", at);
    return c == std::string::npos ? 1e99 : std::stod(t.substr(c + g.size() + 2));
  }
  static int count(const std::string& t, const std::string& kind) {
    int n = 0;
    for (std::size_t at = t.find("\n" + kind + "\n"); at != std::string::npos; at = t.find("\n" + kind + "\n", at + 1)) ++n;
    return n;
  }
};

fixtHeader withDrawing(const std::vector<std::uint8_t>& list) {
  fixtHeader f;
  std::vector<std::uint8_t> d = list;
  // Two zero bytes close the list of records, and they count towards the drawing's size.
  d.push_back(0), d.push_back(0);
  EXPECT_TRUE(f.setDrawing(d.data(), static_cast<int>(d.size())));
  return f;
}
}  // namespace

TEST(fixtHeader, theBlockHasItsOffsetsAndComesBackWithItsDrawing) {
  fixtHeader f = withDrawing(libCase::rec(31, {-1, 0, 1, -2}));
  std::strcpy(f.position, "012");
  std::memcpy(f.name, "ABCDEFGH", 8);  // eight characters: no NUL in the field
  f.filePos = 0x12345;
  f.flags = 0x0C20;
  f.depth = 20, f.width = 30;
  f.type = 101;
  std::strcpy(f.descr, "Queen bed");
  f.xScale = 2;
  std::strcpy(f.libName, "FURNLIB");
  f.libKind = 1;
  // A record takes 5 bytes and 4 for each number, so the line with four numbers has 21. With the
  // 89-byte block and the 2 closing bytes the size is 112.
  ASSERT_EQ(f.size, 89 + 21 + 2);
  plat::ByteWriter w(static_cast<std::size_t>(f.size));
  f.putImage(w, 0);
  // putImage fills the block alone; the drawing follows directly at offset 89.
  w.putBytes(89, f.drawing.data(), f.drawing.size());
  const std::vector<std::uint8_t>& b = w.data();
  // Numbers are stored low byte first, so they are put together by shifts and do not depend on the
  // byte order of the machine.
  EXPECT_EQ(b[0] | (b[1] << 8), 112);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[2]), "012");
  // The name fills its 8 bytes with no NUL, so it is compared by length. Reading it back below
  // must still give a terminated string.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[12]), 8), "ABCDEFGH");
  EXPECT_EQ(b[20] | (b[21] << 8) | (b[22] << 16), 0x12345);
  EXPECT_EQ(b[24] | (b[25] << 8), 0x0C20);
  float v = 0;
  std::memcpy(&v, &b[26], 4);
  EXPECT_FLOAT_EQ(v, 20);
  std::memcpy(&v, &b[30], 4);
  EXPECT_FLOAT_EQ(v, 30);
  EXPECT_EQ(b[38], 101);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[39]), "Queen bed");
  EXPECT_EQ(b[59], 0);
  std::memcpy(&v, &b[60], 4);
  // The test does not set the values at 60, 72 and 76; the 36, 1 and 255 expected there are
  // defaults.
  EXPECT_FLOAT_EQ(v, 36);
  std::memcpy(&v, &b[64], 4);
  EXPECT_FLOAT_EQ(v, 2);
  std::memcpy(&v, &b[72], 4);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(b[76], 255);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[80]), "FURNLIB");
  EXPECT_EQ(b[88], 1);
  fixtHeader* r = fixtHeader::fromRecord(b.data(), static_cast<int>(b.size()));
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "ABCDEFGH");
  EXPECT_EQ(r->drawing, f.drawing);
  EXPECT_EQ(r->flags, 0x0C20);
  EXPECT_FLOAT_EQ(r->xScale, 2);
  cHeapDelete(r);
  // Damage: a size that is not the record's, a drawing cut inside a record, a kind past 2.
  std::vector<std::uint8_t> bad = b;
  // The record is 112 bytes long but now claims 100.
  bad[0] = 100;
  EXPECT_EQ(fixtHeader::fromRecord(bad.data(), static_cast<int>(bad.size())), nullptr);
  bad = b;
  bad.resize(b.size() - 3);
  // The size byte is set to the shortened length, 109, so the size agrees and it is the drawing
  // that must be found cut. The missing 3 bytes are the two closing zeros and the last byte of the
  // line's final number.
  bad[0] = static_cast<std::uint8_t>(bad.size());
  EXPECT_EQ(fixtHeader::fromRecord(bad.data(), static_cast<int>(bad.size())), nullptr);
  bad = b;
  bad[88] = 7;
  EXPECT_EQ(fixtHeader::fromRecord(bad.data(), static_cast<int>(bad.size())), nullptr);
}

// Block and drawing together may take 2048 bytes, which leaves 1959 for the drawing. One byte more
// is refused and leaves the header as it was, with no drawing and size 89; exactly 1959 is taken.
TEST(fixtHeader, aDrawingThatWouldOverfillThePlanRecordIsNotTaken) {
  fixtHeader f;
  std::vector<std::uint8_t> d(2048 - 89 + 1, 0);
  EXPECT_FALSE(f.setDrawing(d.data(), static_cast<int>(d.size())));
  EXPECT_TRUE(f.drawing.empty());
  EXPECT_EQ(f.size, 89);
  d.resize(2048 - 89);
  EXPECT_TRUE(f.setDrawing(d.data(), static_cast<int>(d.size())));
  EXPECT_EQ(f.size, 2048);
}

TEST(fixtHeader, anItemWithTooLargeADrawingIsTakenWithoutIt) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  std::vector<std::uint8_t> many;
  // A hundred records of 21 bytes make 2100, more than the 1959 that fit beside the block.
  for (int k = 0; k < 100; ++k) many = libCase::cat({many, libCase::rec(31, {0, 0, float(k), 1})});  // 2100 bytes
  lc.drawing("BIG.CA1", 10, 12, many);
  lc.drawing("SMALL_2.CA1", 10, 12, libCase::rec(35, {0, -5, 0.25f}));
  // The catalogue line for SMALL_2 supplies what is checked below: its description, the marks XX,
  // which come back as flags 3, and 105 as its type. Depth and width come from the drawing file.
  ASSERT_EQ(lc.build("S.BLD", "X CA1\n BIG Big  X  1\n SMALL_2 Small  XX  105\n"), 0);
  readGroup* g = readGroup::create(lc.path("S.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = false;
  // The level has to be set up before storeFixt can fetch its two items by index, BIG at 0 and
  // SMALL_2 at 1.
  ASSERT_EQ(g->setupNextLevel(0, 0, items), 2);
  fixtHeader* big = g->storeFixt(1, 0, 0);
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(big->drawing.empty());
  EXPECT_EQ(big->size, 89);
  EXPECT_STREQ(big->name, "BIG");
  fixtHeader* small = g->storeFixt(1, 1, 1);
  ASSERT_NE(small, nullptr);
  // The circle has three numbers, so its record takes 5 + 12 = 17 bytes.
  EXPECT_EQ(small->size, 89 + 17 + 2);
  EXPECT_STREQ(small->position, "1");
  EXPECT_STREQ(small->descr, "Small");
  EXPECT_EQ(small->flags, 3);
  EXPECT_EQ(small->type, 105);
  EXPECT_FLOAT_EQ(small->depth, 10);
  EXPECT_FLOAT_EQ(small->width, 12);
  EXPECT_STREQ(small->libName, "FURNLIB");
  EXPECT_EQ(small->libKind, 1);
  cHeapDelete(big);
  cHeapDelete(small);
  cHeapDelete(g);
}

// The name field holds eight characters. The long name loses its last four, while AB.CD ends at
// its point well before that limit.
TEST(fixtHeader, aNameOfTwelveCharactersIsCutAtItsPointOrToEight) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("ABCDEFGHIJKL.CA1", 1, 1, {});
  lc.drawing("AB.CD.CA1", 1, 1, {});
  ASSERT_EQ(lc.build("S.BLD", "X CA1\n ABCDEFGHIJKL Long  X  1\n AB.CD Dotted  X  1\n"), 0);
  readGroup* g = readGroup::create(lc.path("S.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = false;
  ASSERT_EQ(g->setupNextLevel(0, 0, items), 2);
  fixtHeader* a = g->storeFixt(1, 0, 0);
  fixtHeader* b = g->storeFixt(1, 1, 0);
  ASSERT_TRUE(a && b);
  EXPECT_STREQ(a->name, "ABCDEFGH");
  EXPECT_STREQ(b->name, "AB");
  cHeapDelete(a);
  cHeapDelete(b);
  cHeapDelete(g);
}

TEST(fixtHeader, typeClassesSidesAndBothDimensions) {
  // The pairs sit at the edges of the ranges: 10 and 18 give class 9, their neighbours 9 and 19
  // give 1, and both 100 and 250 give 17.
  struct { int type, cls; } types[] = {{12, 9}, {10, 9}, {18, 9}, {19, 1}, {9, 1}, {100, 17}, {250, 17}};
  for (auto t : types) {
    fixtHeader f;
    f.type = static_cast<BYTE>(t.type);
    EXPECT_EQ(f.getType(), t.cls) << t.type;
  }
  fixtHeader s;
  // Bit 6 belongs to side 1, so side 0 must stay off.
  s.flags = 1 << 6;
  EXPECT_EQ(s.showSide(0), 0);
  EXPECT_EQ(s.showSide(1), 1);
  // A box of kind 33 that is 10 long and 5 high changes in both dimensions; at 30 long, more than
  // four times its height, it does not, whether it lies along x or y. The two arcs have the same
  // numbers and differ in their kind alone: 32 changes, 40 does not.
  struct { std::vector<std::uint8_t> list; int both; } cases[] = {
      {libCase::rec(33, {0, 0, 10, 1, 5, 0}), 1},
      {libCase::rec(33, {0, 0, 30, 1, 5, 0}), 0},
      {libCase::rec(33, {0, 0, 1, 30, 5, 0}), 0},
      {libCase::rec(32, {0, 0, 2, 0, 1, 0, 1}), 1},
      {libCase::rec(40, {0, 0, 2, 0, 1, 0, 1}), 0},
      {libCase::rec(31, {0, 0, 10, 10}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(withDrawing(c.list).changeBothDimen(), c.both);
}

TEST(fixtHeader, aCopyOwnsItsDrawing) {
  fixtHeader* a = cHeapNew(new fixtHeader(withDrawing(libCase::rec(31, {0, 0, 1, 1}))), 22);
  std::strcpy(a->name, "SINK");
  fixtHeader* b = a->copyFixt();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->drawing.data(), a->drawing.data());
  // Byte 5 is the first one after the record's 5 leading bytes, so this damages the first
  // coordinate of the copy. The original must still equal a freshly built drawing, even after the
  // copy is deleted.
  b->drawing[5] = 0x55;
  cHeapDelete(b);
  EXPECT_EQ(a->drawing, withDrawing(libCase::rec(31, {0, 0, 1, 1})).drawing);
  EXPECT_STREQ(a->name, "SINK");
  cHeapDelete(a);
}

// With x doubled and y kept, the line from 1,0 to 2,-3 must run from x 2 to x 4 and still end at y
// -3. The circle's centre moves from x 1 to 2.
TEST(fixtHeader, scalingFollowsTheRecordKinds) {
  fixtHeader f = withDrawing(libCase::cat({libCase::rec(31, {1, 0, 2, -3}), libCase::rec(35, {1, -1, 2}),
                                           libCase::rec(40, {1, 0, -1, 0, 0, 0, 1}),
                                           libCase::rec(33, {0, -1, 10, -1, 2, 0})}));
  f.xScale = 2;
  dxfCapture cap;
  // Without a device context the drawing is written to dxfOut, so the capture has to exist before
  // this call.
  f.draw(nullptr, 0);
  const std::string t = cap.text();
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 10"), 2);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 11"), 4);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 21"), -3);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "CIRCLE", " 10"), 2);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "CIRCLE", " 40"), 2);  // radius times min(2, 1)
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "ARC", " 40"), 1);     // kind 40 only scales uniformly
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "ARC", " 10"), 0);
  // The box runs along x (w > 4 h): its height scales by y (1), its length by x.
  EXPECT_EQ(dxfCapture::count(t, "LINE"), 1 + 4);
  // The box's sides are the lines after the first one. It starts at 0,-1 with height 2, so the
  // first side goes from y 0 to y -2, and the next ends at x 10 * 2 = 20.
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 20", 1), 0);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 21", 1), -2);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 11", 2), 20);
}

// Here x and y grow alike, so the arc of kind 40 stays a true arc and its radius of 1 becomes 3.
TEST(fixtHeader, uniformScalingScalesFixedArcs) {
  fixtHeader f = withDrawing(libCase::rec(40, {1, 0, -1, 0, 0, 0, 1}));
  f.xScale = f.yScale = 3;
  dxfCapture cap;
  f.draw(nullptr, 0);
  const std::string t = cap.text();
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "ARC", " 40"), 3);
}

TEST(fixtHeader, labelMarkersAreSmallerForItemsThanForPreviews) {
  // Radius 0.25 is a label for both; 0.4 is a circle for the item but a label for the preview.
  const std::vector<std::uint8_t> list = libCase::cat({libCase::rec(35, {0, 0, 0.25f}), libCase::rec(35, {5, 0, 0.4f})});
  fixtHeader f = withDrawing(list);
  std::strcpy(f.name, "WH_1");
  {
    dxfCapture cap;
    f.draw(nullptr, 1);
    const std::string t = cap.text();
    EXPECT_EQ(dxfCapture::count(t, "CIRCLE"), 1);
    EXPECT_DOUBLE_EQ(dxfCapture::value(t, "CIRCLE", " 40"), 0.4);
  }
  libCase lc;
  lc.write("L.BIN", libCase::cat({list, {0, 0}}));
  pictIO s;
  ASSERT_GE(s.open(lc.path("L.BIN").c_str(), 0, 0), 0);
  dxfCapture cap;
  // The preview reads the list from a file and returns 2 for its two records. Neither may come out
  // as a circle.
  EXPECT_EQ(dispLow2(nullptr, s, "WH_1"), 2);
  EXPECT_EQ(dxfCapture::count(cap.text(), "CIRCLE"), 0);
  // WH_1 is cut at its underscore. The long name is cut to 11 characters, which with the NUL just
  // fill the 12 bytes of label, although the length passed is 14.
  char label[12];
  labelText("WH_1", 12, label);
  EXPECT_STREQ(label, "WH");
  labelText("ABCDEFGHIJKLMN", 14, label);
  EXPECT_STREQ(label, "ABCDEFGHIJK");
}

TEST(fixtHeader, placingTurnsTheFrontOntoTheDirection) {
  fixtHeader f = withDrawing(libCase::rec(31, {0, -10, 0, -20}));
  devTrans view;
  genTrans* saved = conv;
  // Drawing converts through the global conv, so a fresh view without scale or shift makes device
  // points equal plan points. It is put back at the end, before the local view goes out of scope.
  conv = &view;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 400);
  struct { double dx, dy; int x0, y0, x1, y1; } cases[] = {
      {0, -1, 100, 90, 100, 80},    // south: as stored
      {1, 0, 110, 100, 120, 100},   // east: a quarter turn counter-clockwise
      {0, 5, 100, 110, 100, 120},   // north, any length of direction
  };
  for (const auto& c : cases) {
    rec.clear();
    // The stored line runs from 0,-10 to 0,-20, in front of the item. Facing east, a quarter turn
    // makes that 10,0 to 20,0, which placed at 100,100 gives 110,100 to 120,100. A pixel of
    // difference is allowed for rounding.
    f.fixtDraw(dc, location(100, 100), vector(c.dx, c.dy, 0), 0);
    const auto moves = rec.named("MoveTo"), lines = rec.named("LineTo");
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(moves[0].args[0], c.x0, 1);
    EXPECT_NEAR(moves[0].args[1], c.y0, 1);
    EXPECT_NEAR(lines[0].args[0], c.x1, 1);
    EXPECT_NEAR(lines[0].args[1], c.y1, 1);
  }
  // The view is as it was.
  EXPECT_DOUBLE_EQ(view.toDevT.matrix[0][0], 1);
  // Placing an item changes the view's matrix for a while; these values show that it was put back,
  // without which the next item would be drawn turned.
  EXPECT_DOUBLE_EQ(view.toDevT.matrix[0][2], 0);
  DeleteDC(dc);
  conv = saved;
}

TEST(fixtHeader, withoutADeviceContextAPlacedItemIsAnInsertOfItsBlock) {
  fixtHeader f = withDrawing(libCase::cat({libCase::rec(31, {-10, 0, 10, 0}), libCase::rec(35, {0, -8, 0.25f})}));
  std::strcpy(f.name, "SINK1");
  // setDXF returns the previous mode, which is put back at the end so that later tests are not
  // affected.
  const int keep = setDXF(2);
  // The angle is that of the direction less 270 degrees: east is 0 - 270 = -270, which is the same
  // as a quarter turn counter-clockwise. South, the stored position, gives -90 - 270 = -360, a
  // full turn.
  struct { double dx, dy, angle; } cases[] = {{0, -1, -360}, {1, 0, -270}, {0, 3, -180}};
  for (const auto& c : cases) {
    dxfCapture cap;
    f.fixtDraw(nullptr, location(100, 50), vector(c.dx, c.dy, 0), 0);
    const std::string t = cap.text();
    EXPECT_EQ(dxfCapture::count(t, "INSERT"), 1);
    // The lines belong in the block definition; writing them here too would draw the item twice.
    EXPECT_EQ(dxfCapture::count(t, "LINE"), 0);
    EXPECT_NE(t.find("INSERT\n  8\nFL1-CAB\n  2\nSINK1\n"), std::string::npos) << t;
    EXPECT_DOUBLE_EQ(dxfCapture::value(t, "INSERT", " 10"), 100);
    EXPECT_DOUBLE_EQ(dxfCapture::value(t, "INSERT", " 20"), 50);
    EXPECT_NEAR(dxfCapture::value(t, "INSERT", " 50"), c.angle, 1e-6);
  }
  // The block holds the drawing about the item's origin, with its label as text.
  dxfCapture cap;
  DXFblock(&f);
  const std::string t = cap.text();
  // rfind from position 0 can match only at the very start, so this requires the text to begin
  // with the block's header.
  EXPECT_EQ(t.rfind("  0\nBLOCK\n  8\nFL1-CAB\n  2\nSINK1\n 70\n64\n 10\n0.0\n 20\n0.0\n", 0), 0u) << t;
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 10"), -10);
  EXPECT_DOUBLE_EQ(dxfCapture::value(t, "LINE", " 11"), 10);
  // The circle of radius 0.25 is a label marker, so it must come out as text with the item's name.
  EXPECT_EQ(dxfCapture::count(t, "TEXT"), 1);
  EXPECT_NE(t.find("\n  1\nSINK1\n"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 11), "  0\nENDBLK\n");
  setDXF(keep);
}
