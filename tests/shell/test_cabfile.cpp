// Cabinet records: every field at its offset, links stored as numbers and taken back as
// pointers (corner partners included), library items carried, damaged records refused.
#include <cstring>
#include <functional>
#include <random>
#include <sstream>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "../cabinets/cablink.h"
#include "geometry/heapcheck.h"
#include "planfiles.h"
#include "platform/bytes.h"
#include "shell/planfile.h"

namespace {

// Saves plans with cabinets and reads them back, checking single bytes of the records, the links
// rebuilt from stored numbers, and what happens to damaged files. roundTrip writes p and reads the
// file into a second plan, readBack does the same for bytes a test has edited, and drop deletes
// such a plan. The global cPlan has to name the plan being saved, cleared or deleted, so the
// helpers switch it and set it back. Records are found by walking the file, since each begins with
// its own length and then its type. cabinetFaults, empty when the links are sound, is the common
// check at the end.
int16 le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }
// The top byte is made unsigned before the shift, because a byte of 0x80 or more moved up 24 bits
// does not fit a signed int.
int32 le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<int32>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

struct CabFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  CabFileTest() {
    cPlan = &p;
    p.setMin();
  }
  ~CabFileTest() override {
    // A test may have left cPlan at another plan, so it is set again before p is cleared.
    cPlan = &p;
    p.clear();
  }
  // Adds a cabinet to p and returns it; p's list keeps it. The vector dir replaces direction,
  // length and angle code together, so its length takes the place of the depth of 24 given to the
  // constructor. With idx of 0 or more the cabinet goes to that slot, otherwise the list chooses
  // one, and listIndex records the outcome either way.
  cabinet* add(double x, double y, vector dir, int w, int idx = -1) {
    cabinet* c = cHeapNew(new cabinet(location(x, y), w, 24, 36), 33);
    static_cast<vector&>(*c) = dir;
    c->listIndex = static_cast<int16>(idx >= 0 ? p.cabList.pAddNo(c, idx) : p.cabList.pAdd(c));
    c->defaultFront();
    return c;
  }
  static void link(cabinet* a, int sa, lobject* b, int sb) { linkCabs(a, sa, b, sb); }
  // Saves p, optionally hands out the file's bytes, and reads the file into a new plan that the
  // caller has to drop. The result is null when the file is refused, so callers assert before
  // using it. cPlan is p during the save alone and then returns to its former value.
  plan* roundTrip(const std::string& name, std::vector<std::uint8_t>* saved = nullptr) {
    const std::string f = path(name);
    masterPlan* keep = cPlan;
    cPlan = &p;
    EXPECT_EQ(savePlanFile(p, f, 0, false), 0);
    cPlan = keep;
    if (saved) *saved = bytes(f);
    return readPlanFile(f, nullptr, nullptr, 0);
  }
  plan* readBack(const std::vector<std::uint8_t>& b) {
    const std::string f = path("EDIT.PL1");
    put(f, b);
    return readPlanFile(f, nullptr, nullptr, 0);
  }
  // The plan is made current while its destructor runs, and cPlan then goes back to p so that it
  // never points to a deleted plan.
  void drop(plan* q) {
    cPlan = q;
    delete q;
    cPlan = &p;
  }
  // A sink library item whose drawing is one line record and the closing 0.
  static fixtHeader* sink() {
    auto* f = new fixtHeader;
    std::strcpy(f->name, "SINK");
    f->width = 30, f->depth = 20, f->height = 9, f->type = 12;
    // The line record is 21 bytes: 5 before the numbers and four floats of 4 bytes, at 5, 9, 13
    // and 17. The closing 0 takes bytes 21 and 22, which makes 23.
    plat::ByteWriter d(23);
    d.putI16(0, 21);
    d.putI16(2, 31);
    for (int i = 0; i < 4; ++i) d.putF32(5 + 4 * static_cast<std::size_t>(i), static_cast<float>(i));
    d.putI16(21, 0);
    // When the drawing is not accepted the item is freed here and null is returned, so a caller
    // never holds half an item.
    if (!f->setDrawing(d.data().data(), 23)) {
      delete f;
      return nullptr;
    }
    return f;
  }
  // The offset of the first cabinet record in a saved file.
  static std::size_t firstCab(const std::vector<std::uint8_t>& b) {
    // Each step adds the length at the start of the record. A length of 0 or less ends the walk,
    // which also keeps it from standing still. The result 0 means no cabinet was found, as the
    // file opens with a different record.
    for (std::size_t at = 0; at + 4 <= b.size() && le16(b, at) > 0; at += static_cast<std::size_t>(le16(b, at)))
      if (le16(b, at + 2) == 15 && le16(b, at) == 120) return at;
    return 0;
  }
};

TEST(CabRecord, FieldsStandAtTheirOffsets) {
  plan p{200, 60, 20, 20};
  masterPlan* keep = cPlan;
  cPlan = &p;
  cabinet c(location(10.5, -20.25), 30, 22, 36);
  c.topHeight = 577, c.bottomHeight = 3;
  for (int i = 0; i < 7; ++i) c.front[i] = static_cast<uint16>(0x5000 + i);
  c.labelPos = -7, c.special = 0x0A, c.type = 2, c.listIndex = 4, c.faceStyle = 1, c.frontInfo = 0x27;
  c.cornerSize = 12, c.dragMark = 9;
  for (int i = 0; i < 4; ++i) c.colors[i] = static_cast<BYTE>(10 + i);
  // Nothing is linked on side 0, so the record is expected to hold 0 at offset 72 whatever this
  // field says.
  c.connectSide[0] = rightSide;
  // The image is placed after 4 bytes kept for the record's length and type, so every offset below
  // counts from the start of the whole record.
  plat::ByteWriter w(4 + cabinet::imageSize);
  c.putImage(w, 4, &p);
  const std::vector<std::uint8_t>& b = w.data();
  ASSERT_EQ(cabinet::imageSize + 4, 120u);
  plat::ByteReader r(b.data(), b.size());
  double x = 0, y = 0, dx = 0, dy = 0, len = 0;
  ASSERT_TRUE(r.getF64(6, x) && r.getF64(14, y) && r.getF64(24, dx) && r.getF64(32, dy) && r.getF64(40, len));
  EXPECT_EQ(x, 10.5);
  EXPECT_EQ(y, -20.25);
  EXPECT_EQ(dx, 0.0);
  // The constructor was given no direction: a new cabinet points along (0, -1) with angle code -2,
  // and its length is the depth of 22.
  EXPECT_EQ(dy, -1.0);
  EXPECT_EQ(len, 22.0);
  const struct {
    // The seven front words start at 88 and take 2 bytes each, so the last is at 88 + 2 * 6 = 100.
    std::size_t at;
    int value;
  } words[] = {{48, -2}, {50, 30}, {52, 577}, {54, 3}, {72, 0}, {88, 0x5000}, {100, 0x5006}, {104, 2}, {110, 4}};
  for (const auto& k : words) EXPECT_EQ(le16(b, k.at), k.value) << k.at;
  const struct {
    // The label position -7 is one signed byte, 256 - 7 = 0xF9. Offset 115 holds 0 although
    // dragMark was set to 9, because that mark is not saved.
    std::size_t at;
    int value;
  } bytes[] = {{102, 0xF9}, {103, 0x0A}, {112, 1}, {113, 0x27}, {114, 12}, {115, 0}, {116, 10}, {119, 13}};
  for (const auto& k : bytes) EXPECT_EQ(b[k.at], k.value) << k.at;
  // The fields for the four side links, the two corner partners and the library item; 0 stands for
  // none in each.
  for (std::size_t at : {56u, 60u, 64u, 68u, 80u, 84u, 106u}) EXPECT_EQ(le32(b, at), 0) << at;
  cPlan = keep;
}

TEST_F(CabFileTest, LinksAreStoredAsWallAndCabinetNumbers) {
  for (int i = 0; i < 4; ++i) stroke(0, -100.0 * i, 100, -100.0 * i);
  wall* w3 = static_cast<wall*>(p.wallArray.at(3));
  ASSERT_NE(w3, nullptr);
  cabinet* filler[5];
  for (int i = 0; i < 5; ++i) filler[i] = add(500 + 40 * i, 300, vector(0, -1, 24, -2), 24);
  cabinet* five = filler[4];
  ASSERT_EQ(five->listIndex, 4);
  // Wall 3 lies along y = -300 and is 3 inches thick on either side, so y = -303 puts the back of
  // the cabinet on its face.
  cabinet* c = add(50, -303, vector(0, -1, 24, -2), 24);
  link(c, 2, w3, rightSide);
  link(c, 0, five, 1);
  std::vector<std::uint8_t> b;
  plan* q = roundTrip("LINKS.PL1", &b);
  ASSERT_NE(q, nullptr);
  // The sixth cabinet record is c.
  std::size_t at = firstCab(b);
  // The five fillers took slots 0 to 4 and are written first, so five steps lead to the record of
  // c.
  for (int i = 0; i < 5; ++i) at += static_cast<std::size_t>(le16(b, at));
  ASSERT_EQ(le16(b, at + 110), c->listIndex);
  // One number holds either kind of link. A cabinet is stored as its index plus 10001, here 10005,
  // and a wall as its number plus 1, here 4, which leaves 0 free for no link.
  EXPECT_EQ(le32(b, at + 56), 4 + 10001);
  EXPECT_EQ(le32(b, at + 60), 0);
  EXPECT_EQ(le32(b, at + 64), 3 + 1);
  EXPECT_EQ(le32(b, at + 68), 0);
  // Beside each link stands the side of the partner it meets: side 1 of the filler here, and the
  // wall's right face at offset 76.
  EXPECT_EQ(le16(b, at + 72), 1);
  EXPECT_EQ(le16(b, at + 76), 1);
  cabinet* qc = static_cast<cabinet*>(q->cabList.at(c->listIndex));
  ASSERT_NE(qc, nullptr);
  EXPECT_EQ(qc->connect[0], q->cabList.at(4));
  EXPECT_EQ(static_cast<cabinet*>(q->cabList.at(4))->connect[1], qc);
  wall* qw = static_cast<wall*>(q->wallArray.at(3));
  EXPECT_EQ(qc->connect[2], qw);
  // The wall keeps its own list of cabinets for each face, so the link has to be restored at that
  // end as well.
  EXPECT_GE(qw->cabs[1].position(qc), 0);
  EXPECT_FALSE(q->readPartial);
  drop(q);
}

TEST_F(CabFileTest, EveryFieldCornerPartnersAndTheLibraryItemSurviveSaveAndReopen) {
  stroke(0, 0, 240, 0);
  cabinet* a = add(40, -3, vector(0, -1, 24, -2), 36);
  cabinet* b = add(100, -3, vector(0, -1, 24, -2), 24);
  a->cornerSize = 24;
  a->labelPos = -5;
  a->special = 0x09;
  a->faceStyle = 1;
  // The low four bits set by defaultFront are kept, because they hold the number of front items
  // and have to agree with the front.
  a->frontInfo = static_cast<BYTE>(0x40 | (a->frontInfo & 0x0F));
  a->colors[2] = 7;
  a->setHeight(600, 8);
  b->type = 2;
  b->setHeight(1344, 864);
  b->dragMark = 3;
  // Corner partners name each other, one at end 1 and the other at end 0. A partner that is not
  // returned makes the read report damage.
  a->cornerCab[1] = b;
  b->cornerCab[0] = a;
  fixtHeader* f = sink();
  ASSERT_NE(f, nullptr);
  f->xScale = 1.25f;
  b->fixture = f;
  std::vector<std::uint8_t> saved;
  plan* q = roundTrip("ALL.PL1", &saved);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial) << planReadSkipped();
  for (cabinet* c : {a, b}) {
    cabinet* k = static_cast<cabinet*>(q->cabList.at(c->listIndex));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->location::x, c->location::x);
    EXPECT_EQ(k->location::y, c->location::y);
    EXPECT_EQ(k->vector::x, c->vector::x);
    EXPECT_EQ(k->vector::y, c->vector::y);
    EXPECT_EQ(k->length, c->length);
    EXPECT_EQ(k->getAngle(), c->getAngle());
    EXPECT_EQ(k->width, c->width);
    EXPECT_EQ(k->topHeight, c->topHeight);
    EXPECT_EQ(k->bottomHeight, c->bottomHeight);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(k->front[i], c->front[i]) << i;
    EXPECT_EQ(k->labelPos, c->labelPos);
    EXPECT_EQ(k->special, c->special);
    EXPECT_EQ(k->type, c->type);
    EXPECT_EQ(k->faceStyle, c->faceStyle);
    EXPECT_EQ(k->frontInfo, c->frontInfo);
    EXPECT_EQ(k->cornerSize, c->cornerSize);
    // dragMark was 3 on b before the save; it is not carried by the file and comes back as 0.
    EXPECT_EQ(k->dragMark, 0);
    EXPECT_EQ(std::memcmp(k->colors, c->colors, 4), 0);
    // The pointers differ between the plans, so only the presence of an item is compared here; its
    // contents are checked below.
    EXPECT_EQ(k->fixture != nullptr, c->fixture != nullptr);
  }
  cabinet* qa = static_cast<cabinet*>(q->cabList.at(a->listIndex));
  cabinet* qb = static_cast<cabinet*>(q->cabList.at(b->listIndex));
  EXPECT_EQ(qa->cornerCab[1], qb);
  EXPECT_EQ(qb->cornerCab[0], qa);
  ASSERT_NE(qb->fixture, nullptr);
  EXPECT_STREQ(qb->fixture->name, "SINK");
  EXPECT_FLOAT_EQ(qb->fixture->xScale, 1.25f);
  EXPECT_EQ(qb->fixture->drawing.size(), 23u);
  // The library item's record follows its cabinet and holds its own position in the file.
  std::size_t at = firstCab(saved);
  at += static_cast<std::size_t>(le16(saved, at));
  ASSERT_EQ(le16(saved, at + 2), 15);
  const std::size_t lib = at + 120;
  // The record is 89 bytes of fixed fields followed by the 23 bytes of the drawing, 112 in all.
  EXPECT_EQ(le16(saved, lib), 89 + 23);
  // This field is an absolute file offset, so anything that changes the length of an earlier
  // record changes it too.
  EXPECT_EQ(le32(saved, lib + 20), static_cast<int32>(lib));
  // Saving what was read gives the same bytes.
  cPlan = q;
  const std::string again = path("AGAIN.PL1");
  ASSERT_EQ(savePlanFile(*q, again, 0, false), 0);
  cPlan = &p;
  const std::vector<std::uint8_t> back = bytes(again);
  // Equal sizes are asserted first, so the loop can index both files by one counter.
  ASSERT_EQ(back.size(), saved.size());
  for (std::size_t i = 0; i < back.size(); ++i) ASSERT_EQ(back[i], saved[i]) << i;
  drop(q);
}

TEST_F(CabFileTest, ACabinetWhoseIndexIsStaleIsStoredAtItsSlot) {
  stroke(0, 0, 240, 0);
  cabinet* a = add(40, -3, vector(0, -1, 24, -2), 24);
  cabinet* b = add(64, -3, vector(0, -1, 24, -2), 24);
  // Both a side link and a corner link lead to b, so a save that trusted b's own index would write
  // wrong numbers in the record of a as well.
  link(a, 0, b, 1);
  a->cornerCab[1] = b;
  b->cornerCab[0] = a;
  b->listIndex = -1;  // in the list, but its index was never set
  plan* q = roundTrip("STALE.PL1");
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial) << planReadSkipped();
  cabinet* qb = static_cast<cabinet*>(q->cabList.at(1));
  ASSERT_NE(qb, nullptr);
  EXPECT_EQ(qb->listIndex, 1);
  EXPECT_EQ(static_cast<cabinet*>(q->cabList.at(0))->connect[0], qb);
  EXPECT_EQ(qb->cornerCab[0], q->cabList.at(0));
  drop(q);
  // The index is set right again before the fixture clears the plan.
  b->listIndex = 1;
}

// Each damage of a cabinet record: the plan is refused (null) or read with the damage reported.
TEST_F(CabFileTest, DamagedRecordsAreRefusedOrReported) {
  stroke(0, 0, 240, 0);
  cabinet* a = add(40, -3, vector(0, -1, 24, -2), 24);
  cabinet* b = add(64, -3, vector(0, -1, 24, -2), 24);
  link(a, 0, b, 1);
  link(a, 2, static_cast<wall*>(p.wallArray.at(0)), rightSide);
  std::vector<std::uint8_t> good;
  plan* q = roundTrip("GOOD.PL1", &good);
  // The unedited file has to be readable first; otherwise the refusals below would prove nothing
  // about the edits.
  ASSERT_NE(q, nullptr);
  drop(q);
  const std::size_t at = firstCab(good);
  ASSERT_GT(at, 0u);
  auto put16 = [](std::vector<std::uint8_t>& v, std::size_t o, int x) {
    v[o] = static_cast<std::uint8_t>(x & 0xFF);
    v[o + 1] = static_cast<std::uint8_t>((x >> 8) & 0xFF);
  };
  auto put32 = [](std::vector<std::uint8_t>& v, std::size_t o, std::uint32_t x) {
    for (int k = 0; k < 4; ++k) v[o + k] = static_cast<std::uint8_t>((x >> (8 * k)) & 0xFF);
  };
  enum { refused, reported };
  // Offsets from at belong to a, and those from at + 120 to b, whose record comes next. Doubles
  // are changed as two halves: a high half of 0x40000000 over a zero low half is 2.0, too long for
  // a unit direction, and 0x7FF80000 is a NaN. The link 10001 + 40 names cabinet 40 and the link
  // 30 names wall 29; neither exists. Clearing b's side 1 leaves a's link to b without its return.
  const struct {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> edit;
    int outcome;
  } cases[] = {
      {"type 4", [&](auto& v) { put16(v, at + 104, 4); }, refused},
      {"eight front items", [&](auto& v) { v[at + 113] = 8; }, refused},
      {"special end kind 5", [&](auto& v) { v[at + 103] = 5; }, refused},
      {"direction not a unit", [&](auto& v) { put32(v, at + 24, 0); put32(v, at + 28, 0x40000000u); }, refused},
      {"NaN location", [&](auto& v) { put32(v, at + 6, 0); put32(v, at + 10, 0x7FF80000u); }, refused},
      {"negative width", [&](auto& v) { put16(v, at + 50, -3); }, refused},
      {"bottom above top", [&](auto& v) { put16(v, at + 54, 2000); }, refused},
      {"negative index", [&](auto& v) { put16(v, at + 110, -1); }, refused},
      {"two cabinets at one index", [&](auto& v) { put16(v, at + 120 + 110, 0); }, refused},
      {"connect side 7", [&](auto& v) { put16(v, at + 72, 7); }, refused},
      {"negative link", [&](auto& v) { put32(v, at + 56, 0xFFFFFFF0u); }, refused},
      {"a link to no cabinet", [&](auto& v) { put32(v, at + 56, 10001 + 40); }, reported},
      {"a link to no wall", [&](auto& v) { put32(v, at + 64, 30); }, reported},
      {"a one-sided link", [&](auto& v) { put32(v, at + 120 + 60, 0); }, reported},
      {"a corner partner that is not returned", [&](auto& v) { put32(v, at + 80, 2); }, reported},
      {"a library item that is missing", [&](auto& v) { put32(v, at + 120 + 106, 1); }, refused},
  };
  for (const auto& k : cases) {
    std::vector<std::uint8_t> v = good;
    k.edit(v);
    plan* r = readBack(v);
    if (k.outcome == refused) {
      EXPECT_EQ(r, nullptr) << k.what;
    } else {
      ASSERT_NE(r, nullptr) << k.what;
      EXPECT_TRUE(r->readPartial) << k.what;
      // A plan that is read in spite of damage must have had its bad links taken out, so no fault
      // is left in it.
      EXPECT_EQ(cabinetFaults(*r), "") << k.what;
    }
    if (r) drop(r);
  }
}

TEST_F(CabFileTest, DefaultsWithAWidthStepUnderAnInchAreReplacedAndTheReadSaysSo) {
  stroke(0, 0, 240, 0);
  std::vector<std::uint8_t> b;
  plan* q = roundTrip("STEP.PL1", &b);
  ASSERT_NE(q, nullptr);
  drop(q);
  // Offset 0 holds the length of the first record, which is also where the second one, the cabinet
  // defaults, begins.
  const std::size_t defaults = static_cast<std::size_t>(le16(b, 0));
  ASSERT_EQ(le16(b, defaults), 30);
  b[defaults + 2 + 2] = 8;  // widthStep: half an inch
  q = readBack(b);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->readPartial);
  // Widths count sixteen to the inch, so 8 is half an inch and the step put in its place is 3
  // inches.
  EXPECT_EQ(q->cabDefaults->widthStep, 48);
  drop(q);
}

// Random cabinets with random fields, links to walls and each other and corner partners, at
// random indices with holes between them: a save and reopen gives every one back as it was.
TEST_F(CabFileTest, RandomCabinetsComeBackFieldForFieldWithTheirLinks) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    p.clear();
    p.setMin();
    if (!p.cabDefaults) {  // clearing the plan frees its cabinet defaults with the rest
      p.cabDefaults = cHeapNew(new cabDefaultBlock, 22);
      p.setCabDefaults();
    }
    std::mt19937 rng(seed);
    // Both ends of the range can come up, so pick(0, 9) reaches each of the ten cabinets.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 3; ++i) stroke(0, -100.0 * i, 200, -100.0 * i);
    std::vector<cabinet*> cabs;
    for (int i = 0; i < 10; ++i) {
      const double deg = pick(0, 23) * 15.0, r = deg * M_PI / 180;
      vector v(std::cos(r), std::sin(r), 0);
      const int code = angleX::closeAngle(&v, 0.0001);
      // Cabinet i goes to slot 2i or 2i + 1. No slot is used twice, the slots rise with i, and
      // each pair leaves a hole: i = 3 takes 6 or 7.
      cabinet* c = add(pick(0, 200) + 0.25 * pick(0, 3), -pick(0, 250) - 0.5, vector(v.x, v.y, pick(6, 40) + 0.5, code),
                       pick(9, 60), 2 * i + pick(0, 1));
      c->type = static_cast<cabType>(pick(0, 3));
      // The lowest top, 500, is above the highest bottom, 400, so no cabinet has its bottom above
      // its top, which the reader would refuse.
      c->setHeight(pick(500, 1500), pick(0, 400));
      for (uint16& f : c->front) f = static_cast<uint16>(pick(0, 0xFFFF));
      // The item count stays at 7 or less, the number of front words; a count of 8 is refused on
      // reading.
      c->frontInfo = static_cast<BYTE>(pick(0, 7) | (pick(0, 1) * 0x20) | (pick(0, 1) * 0x80));
      c->labelPos = static_cast<int8_t>(pick(-120, 120));
      c->special = static_cast<BYTE>(pick(0, 3) | pick(0, 1) * 8);
      c->faceStyle = static_cast<BYTE>(pick(0, 1));
      c->cornerSize = static_cast<BYTE>(pick(0, 1) * pick(1, 20));
      for (BYTE& k : c->colors) k = static_cast<BYTE>(pick(0, 1) ? 255 : pick(0, 39));
      if (pick(0, 2) == 0) {
        auto* f = new fixtHeader;
        std::snprintf(f->name, sizeof f->name, "I%d", i);
        f->width = static_cast<float>(pick(10, 40)), f->depth = 12, f->height = 30, f->type = static_cast<BYTE>(pick(0, 120));
        f->xScale = 1.5f;
        plat::ByteWriter d(23);
        d.putI16(0, 21);
        d.putI16(2, 31);
        for (int k = 0; k < 4; ++k) d.putF32(5 + 4 * static_cast<std::size_t>(k), static_cast<float>(pick(-9, 9)));
        d.putI16(21, 0);
        f->setDrawing(d.data().data(), 23);
        c->fixture = f;
      }
      cabs.push_back(c);
    }
    // Some backs against a face of a wall: the cabinet is put there first.
    for (int i = 0; i < 3; ++i) {
      cabinet* a = cabs[static_cast<std::size_t>(pick(0, 9))];
      // The same cabinet can be picked twice, and its back may already be on a wall.
      if (a->connect[2]) continue;
      const int k = pick(0, 2), face = pick(0, 1);
      // Wall k lies along y = -100k. Face 1 is 3 inches below that line and the cabinet points
      // down from it; face 0 is 3 above and it points up. For k = 1 and face 1 the back is at y =
      // -103. These moves come before cabinets are linked to each other, so they pull no such link
      // apart.
      a->setlocation(pick(20, 180), -100.0 * k + (face ? -3 : 3));
      static_cast<vector&>(*a) = vector(0, face ? -1 : 1, a->length, face ? -2 : 2);
      link(a, 2, p.wallArray.at(k), face);
    }
    for (int i = 0; i < 12; ++i) {
      cabinet* a = cabs[static_cast<std::size_t>(pick(0, 9))];
      const int sa = pick(0, 3);
      if (a->connect[sa]) continue;
      {
        cabinet* b = cabs[static_cast<std::size_t>(pick(0, 9))];
        const int sb = pick(0, 3);
        // A side takes one link, so a busy side or a cabinet paired with itself is passed over;
        // fewer than twelve links may result.
        if (b != a && !b->connect[sb]) link(a, sa, b, sb);
      }
    }
    for (int i = 0; i < 3; ++i) {
      cabinet* a = cabs[static_cast<std::size_t>(pick(0, 9))];
      cabinet* b = cabs[static_cast<std::size_t>(pick(0, 9))];
      const int ea = pick(0, 1), eb = pick(0, 1);
      if (a != b && !a->cornerCab[ea] && !b->cornerCab[eb]) a->cornerCab[ea] = b, b->cornerCab[eb] = a;
    }
    // The random plan itself has to be sound before the save, so that a later fault can be laid to
    // the file.
    ASSERT_EQ(cabinetFaults(p), "") << seed;
    // Writes a plan as text that can be compared between two plans. Links appear as kind, number
    // and side, because the pointers differ. Byte fields are turned into int, or the stream would
    // print them as characters. dragMark is left out, as it does not survive a save.
    auto state = [](plan& pl) {
      std::ostringstream o;
      // 17 digits are enough to tell any two doubles apart, so equal text means equal values.
      o.precision(17);
      alistScan s(pl.cabList);
      while (lobject* x = s.next()) {
        cabinet* k = static_cast<cabinet*>(x);
        o << k->listIndex << ' ' << k->location::x << ' ' << k->location::y << ' ' << k->vector::x << ' '
          << k->vector::y << ' ' << k->length << ' ' << k->getAngle() << ' ' << k->width << ' ' << k->topHeight << ' '
          << k->bottomHeight << ' ' << int(k->labelPos) << ' ' << int(k->special) << ' ' << k->type << ' '
          << int(k->faceStyle) << ' ' << int(k->frontInfo) << ' ' << int(k->cornerSize);
        for (uint16 f : k->front) o << ' ' << f;
        for (BYTE c : k->colors) o << ' ' << int(c);
        for (int s2 = 0; s2 < 4; ++s2) {
          lobject* n = k->connect[s2];
          o << " c" << s2 << '=';
          if (!n)
            o << '-';
          else if (n->which() == cc::cabinet)
            o << 'k' << static_cast<cabinet*>(n)->listIndex << '/' << k->connectSide[s2];
          else
            o << 'w' << static_cast<wall*>(n)->wallNo << '/' << k->connectSide[s2];
        }
        for (cabinet* m : k->cornerCab) o << " p" << (m ? m->listIndex : -1);
        if (k->fixture) o << " f" << k->fixture->name << ' ' << k->fixture->xScale << ' ' << k->fixture->width;
        o << '\n';
      }
      alistScan ws(pl.wallArray);
      while (lobject* x = ws.next()) {
        wall* w = static_cast<wall*>(x);
        // The count on each face brings the wall's end of the links into the comparison.
        for (int f = 0; f < 2; ++f) o << 'w' << w->wallNo << '/' << f << ':' << w->cabs[f].numNodes() << '\n';
      }
      return o.str();
    };
    const std::string before = state(p);
    plan* q = roundTrip("RANDOM.PL1");
    ASSERT_NE(q, nullptr) << seed;
    EXPECT_FALSE(q->readPartial) << seed << ": " << planReadSkipped();
    cPlan = q;
    EXPECT_EQ(cabinetFaults(*q), "") << seed;
    EXPECT_EQ(state(*q), before) << seed;
    cPlan = &p;
    drop(q);
  }
}

}  // namespace

// Cut anywhere inside the cabinet records or with any of their bytes changed, a file is either
// refused or read with sound links: never a crash, never a link to something freed.
TEST_F(CabFileTest, CutsAndChangedBytesInCabinetRecordsNeverLeaveABrokenPlan) {
  stroke(0, 0, 240, 0);
  cabinet* a = add(40, -3, vector(0, -1, 24, -2), 36);
  cabinet* b = add(100, -3, vector(0, -1, 24, -2), 24);
  link(a, 2, static_cast<wall*>(p.wallArray.at(0)), rightSide);
  link(b, 2, static_cast<wall*>(p.wallArray.at(0)), rightSide);
  a->cornerSize = 24;
  a->cornerCab[1] = b;
  b->cornerCab[0] = a;
  b->fixture = sink();
  ASSERT_NE(b->fixture, nullptr);
  std::vector<std::uint8_t> good;
  plan* q = roundTrip("GOOD.PL1", &good);
  ASSERT_NE(q, nullptr);
  drop(q);
  const std::size_t from = firstCab(good);
  ASSERT_GT(from, 0u);
  // The cabinet records and the library item's record that follows them.
  std::size_t to = from;
  // Three records are stepped over: the two cabinets and the library item of b. The size checks
  // keep the walk inside the file.
  for (int k = 0; k < 3 && to + 2 <= good.size() && le16(good, to) > 0; ++k)
    to += static_cast<std::size_t>(le16(good, to));
  ASSERT_LE(to, good.size());
  auto check = [&](const std::vector<std::uint8_t>& v, const std::string& what) {
    boxes.clear();
    plan* r = readBack(v);
    // A refused file passes. One that is read need not equal the original, as some changed bytes
    // are valid values, but its links have to be sound.
    if (r) {
      EXPECT_EQ(cabinetFaults(*r), "") << what;
      drop(r);
    }
  };
  // Each pass keeps the first at bytes, from a file that ends just before the first cabinet to one
  // that lacks only the last byte of the library item.
  for (std::size_t at = from; at < to; ++at) check({good.begin(), good.begin() + static_cast<long>(at)}, "cut at " + std::to_string(at));
  // The fixed seed gives the same 1500 changes on every run, so a failure can be repeated from the
  // offset and value in its message.
  std::mt19937 rng(7);
  for (int n = 0; n < 1500; ++n) {
    std::vector<std::uint8_t> v = good;
    const std::size_t at = from + rng() % (to - from);
    v[at] = static_cast<std::uint8_t>(rng());
    check(v, "byte " + std::to_string(at) + " = " + std::to_string(v[at]));
  }
}
