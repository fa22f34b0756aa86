// Cabinet records: every field at its offset, links stored as numbers and taken back as
// pointers (corner partners included), library items carried, damaged records refused.
#include <cstring>
#include <functional>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "../cabinets/cablink.h"
#include "geometry/heapcheck.h"
#include "planfiles.h"
#include "platform/bytes.h"
#include "shell/planfile.h"

namespace {

int16 le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }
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
    cPlan = &p;
    p.clear();
  }
  cabinet* add(double x, double y, vector dir, int w, int idx = -1) {
    cabinet* c = cHeapNew(new cabinet(location(x, y), w, 24, 36), 33);
    static_cast<vector&>(*c) = dir;
    c->listIndex = static_cast<int16>(idx >= 0 ? p.cabList.pAddNo(c, idx) : p.cabList.pAdd(c));
    c->defaultFront();
    return c;
  }
  static void link(cabinet* a, int sa, lobject* b, int sb) { linkCabs(a, sa, b, sb); }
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
  void drop(plan* q) {
    cPlan = q;
    delete q;
    cPlan = &p;
  }
  // The offset of the first cabinet record in a saved file.
  static std::size_t firstCab(const std::vector<std::uint8_t>& b) {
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
  c.connectSide[0] = rightSide;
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
  EXPECT_EQ(dy, -1.0);
  EXPECT_EQ(len, 22.0);
  const struct {
    std::size_t at;
    int value;
  } words[] = {{48, -2}, {50, 30}, {52, 577}, {54, 3}, {72, 0}, {88, 0x5000}, {100, 0x5006}, {104, 2}, {110, 4}};
  for (const auto& k : words) EXPECT_EQ(le16(b, k.at), k.value) << k.at;
  const struct {
    std::size_t at;
    int value;
  } bytes[] = {{102, 0xF9}, {103, 0x0A}, {112, 1}, {113, 0x27}, {114, 12}, {115, 0}, {116, 10}, {119, 13}};
  for (const auto& k : bytes) EXPECT_EQ(b[k.at], k.value) << k.at;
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
  cabinet* c = add(50, -303, vector(0, -1, 24, -2), 24);
  link(c, 2, w3, rightSide);
  link(c, 0, five, 1);
  std::vector<std::uint8_t> b;
  plan* q = roundTrip("LINKS.PL1", &b);
  ASSERT_NE(q, nullptr);
  // The sixth cabinet record is c.
  std::size_t at = firstCab(b);
  for (int i = 0; i < 5; ++i) at += static_cast<std::size_t>(le16(b, at));
  ASSERT_EQ(le16(b, at + 110), c->listIndex);
  EXPECT_EQ(le32(b, at + 56), 4 + 10001);
  EXPECT_EQ(le32(b, at + 60), 0);
  EXPECT_EQ(le32(b, at + 64), 3 + 1);
  EXPECT_EQ(le32(b, at + 68), 0);
  EXPECT_EQ(le16(b, at + 72), 1);
  EXPECT_EQ(le16(b, at + 76), 1);
  cabinet* qc = static_cast<cabinet*>(q->cabList.at(c->listIndex));
  ASSERT_NE(qc, nullptr);
  EXPECT_EQ(qc->connect[0], q->cabList.at(4));
  EXPECT_EQ(static_cast<cabinet*>(q->cabList.at(4))->connect[1], qc);
  wall* qw = static_cast<wall*>(q->wallArray.at(3));
  EXPECT_EQ(qc->connect[2], qw);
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
  a->frontInfo = static_cast<BYTE>(0x40 | (a->frontInfo & 0x0F));
  a->colors[2] = 7;
  a->setHeight(600, 8);
  b->type = 2;
  b->setHeight(1344, 864);
  b->dragMark = 3;
  a->cornerCab[1] = b;
  b->cornerCab[0] = a;
  auto* f = new fixtHeader;
  std::strcpy(f->name, "SINK");
  f->width = 30, f->depth = 20, f->height = 9, f->type = 12, f->xScale = 1.25f;
  // One line record and the closing 0.
  plat::ByteWriter d(23);
  d.putI16(0, 21);
  d.putI16(2, 31);
  for (int i = 0; i < 4; ++i) d.putF32(5 + 4 * static_cast<std::size_t>(i), static_cast<float>(i));
  d.putI16(21, 0);
  ASSERT_TRUE(f->setDrawing(d.data().data(), 23));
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
    EXPECT_EQ(k->dragMark, 0);
    EXPECT_EQ(std::memcmp(k->colors, c->colors, 4), 0);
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
  EXPECT_EQ(le16(saved, lib), 89 + 23);
  EXPECT_EQ(le32(saved, lib + 20), static_cast<int32>(lib));
  // Saving what was read gives the same bytes.
  cPlan = q;
  const std::string again = path("AGAIN.PL1");
  ASSERT_EQ(savePlanFile(*q, again, 0, false), 0);
  cPlan = &p;
  const std::vector<std::uint8_t> back = bytes(again);
  ASSERT_EQ(back.size(), saved.size());
  for (std::size_t i = 0; i < back.size(); ++i) ASSERT_EQ(back[i], saved[i]) << i;
  drop(q);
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
  const std::size_t defaults = static_cast<std::size_t>(le16(b, 0));
  ASSERT_EQ(le16(b, defaults), 30);
  b[defaults + 2 + 2] = 8;  // widthStep: half an inch
  q = readBack(b);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->readPartial);
  EXPECT_EQ(q->cabDefaults->widthStep, 48);
  drop(q);
}

}  // namespace
