// The electrical section of plan files: a section composed byte by byte from the record layout
// reads into rings and lists and writes back the same bytes; old files get their ring heads;
// damaged sections are refused; every item is written.
#include <cmath>
#include <limits>

#include "geometry/pictio.h"
#include "items/service.h"
#include "layoutfile.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// One item record of the electrical section, as the layout gives it.
layoutRecord item(int type, int side, float along, float offset, int height, int wallRef, int first, int head,
                  int angle = -2, int state = 0, int mark = 0, int reserved = 0) {
  layoutRecord r(34);
  r.i16(2, 21).i16(6, type).u8(8, state).u8(9, mark).i16(10, side).f32(12, along).f32(16, offset);
  r.i16(20, height).i32(22, wallRef).i32(26, first).u8(30, reserved).u8(31, head).i16(32, angle);
  return r;
}

struct ServFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  layoutPlan layout;
  ServFileTest() { cPlan = &p; }
  ~ServFileTest() override { cPlan = &p; }

  // The layout's plan with the given electrical item records in place of an empty section.
  std::vector<std::uint8_t> withItems(const std::vector<layoutRecord>& items, int version = 108) {
    std::vector<std::uint8_t> b = layout.file();
    b.resize(b.size() - 2);
    for (const layoutRecord& r : items) b.insert(b.end(), r.b.begin(), r.b.end());
    b.push_back(0);
    b.push_back(0);
    b[16] = static_cast<std::uint8_t>(version);
    return b;
  }
  plan* readBytes(const std::vector<std::uint8_t>& data) {
    const std::string f = path("HOUSE.PL1");
    put(f, data);
    boxes.clear();
    return readPlanFile(f, nullptr, nullptr, 0);
  }
  void drop(plan* q) {
    cPlan = q;
    delete q;
    cPlan = &p;
  }
  static std::vector<service*> itemsOf(plan* q) {
    std::vector<service*> out;
    alistScan ws(q->wallArray);
    while (lobject* o = ws.next())
      for (pnode* n = static_cast<wall*>(o)->servList.get(); n; n = n->next) out.push_back(static_cast<service*>(n->item));
    for (pnode* n = q->servList.get(); n; n = n->next) out.push_back(static_cast<service*>(n->item));
    return out;
  }
};

TEST_F(ServFileTest, ASwitchRingAndAFreeLightReadBackExactlyAndWriteTheSameBytes) {
  const std::vector<layoutRecord> golden = {
      item(4, 0, 30.5f, 0, 48, 1, 1, 1),             // the switch on wall 0, head of the ring
      item(3, 1, 100, 0, 72, 2, 0, 0, -2, 0, 1, 7),  // a light on wall 1, appliance mark and reserved byte
      item(3, 0, 60, 0, 72, 3, 0, 0),                // a light on wall 2
      item(3, 0, 120.25f, 90.75f, 96, 0, 1, 1, 5),   // a free light facing code 5
  };
  const std::vector<std::uint8_t> original = withItems(golden);
  plan* q = readBytes(original);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(boxes.shown().empty());
  const std::vector<service*> all = itemsOf(q);
  ASSERT_EQ(all.size(), 4u);
  service* sw = all[0];
  EXPECT_EQ(sw->type, 4);
  EXPECT_EQ(sw->wall, q->wallArray.at(0));
  EXPECT_FLOAT_EQ(sw->along, 30.5f);
  EXPECT_EQ(sw->height, 48);
  EXPECT_EQ(sw->ringHead, 1);
  EXPECT_EQ(sw->next, all[1]);
  EXPECT_EQ(all[1]->next, all[2]);
  EXPECT_EQ(all[2]->next, sw);
  EXPECT_EQ(all[1]->side, 1);
  EXPECT_EQ(all[1]->applianceMark, 1);
  EXPECT_EQ(all[1]->reserved, 7);
  service* freeLight = all[3];
  EXPECT_EQ(freeLight->wall, nullptr);
  EXPECT_FLOAT_EQ(freeLight->along, 120.25f);
  EXPECT_FLOAT_EQ(freeLight->offset, 90.75f);
  EXPECT_EQ(freeLight->angle, 5);
  EXPECT_EQ(freeLight->next, freeLight);
  EXPECT_EQ(checkRings(q), "");

  masterPlan* keep = cPlan;
  cPlan = q;
  const std::string out = path("BACK.PL1");
  ASSERT_EQ(savePlanFile(*q, out, 0, false), 0);
  cPlan = keep;
  const std::vector<std::uint8_t> back = bytes(out);
  // The section is the file's tail: the symbol array, four items and the end mark.
  const std::size_t section = 6 + 4 * 34 + 2;
  ASSERT_GE(back.size(), section);
  const std::vector<std::uint8_t> want(original.end() - section, original.end());
  const std::vector<std::uint8_t> got(back.end() - section, back.end());
  EXPECT_EQ(got, want);
  drop(q);
}

TEST_F(ServFileTest, OldFilesGetTheirRingHeadsAndEveryRingExactlyOne) {
  struct row {
    const char* what;
    int version;
    std::vector<layoutRecord> recs;
    std::vector<int> heads;  // in list order of the read plan
  };
  const std::vector<row> rows = {
      {"switch, light, light in version 104", 104,
       {item(4, 0, 30, 0, 48, 1, 1, 0), item(3, 0, 60, 0, 72, 2, 0, 0), item(3, 0, 90, 0, 72, 3, 0, 0)},
       {1, 0, 0}},
      {"two lights in version 104", 104, {item(3, 0, 30, 0, 72, 1, 1, 0), item(3, 0, 60, 0, 72, 2, 0, 0)}, {0, 1}},
      {"a ring with no head in version 108", 108,
       {item(3, 0, 30, 0, 72, 1, 1, 0), item(3, 0, 60, 0, 72, 2, 0, 0)},
       {1, 0}},
      {"a ring of two heads in version 108", 108,
       {item(3, 0, 30, 0, 72, 1, 1, 1), item(3, 0, 60, 0, 72, 2, 0, 1)},
       {1, 0}},
  };
  for (const row& r : rows) {
    // The item records alone, read into the layout's plan as the section's reader meets them.
    plan* q = readBytes(withItems({}));
    ASSERT_NE(q, nullptr) << r.what;
    std::vector<std::uint8_t> sec;
    for (const layoutRecord& rec : r.recs) sec.insert(sec.end(), rec.b.begin(), rec.b.end());
    sec.push_back(0);
    sec.push_back(0);
    const std::string f = path("SECTION");
    put(f, sec);
    pictIO io;
    ASSERT_GE(io.open(f.c_str(), 0, 0), 0);
    std::string why;
    ASSERT_TRUE(service::readAll(io, q, r.version, why)) << r.what << ": " << why;
    const std::vector<service*> all = itemsOf(q);
    ASSERT_EQ(all.size(), r.heads.size()) << r.what;
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->ringHead, r.heads[i]) << r.what << " " << i;
    EXPECT_EQ(checkRings(q), "") << r.what;
    drop(q);
  }
}

TEST_F(ServFileTest, AFirstRecordWithoutItsFlagAndADroppedItemStillSeparateTheRings) {
  // The type-7 item starts the second ring; dropping it must not splice that ring into the first.
  plan* q = readBytes(withItems({item(3, 0, 30, 0, 72, 1, 0, 1), item(7, 0, 60, 0, 72, 2, 1, 1),
                                 item(3, 0, 90, 0, 72, 3, 0, 1), item(3, 0, 20, 0, 72, 4, 0, 0)}));
  ASSERT_NE(q, nullptr);
  const std::vector<service*> all = itemsOf(q);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->next, all[0]);
  EXPECT_EQ(all[1]->next, all[2]);
  EXPECT_EQ(all[2]->next, all[1]);
  EXPECT_EQ(checkRings(q), "");
  drop(q);
}

TEST_F(ServFileTest, DamagedSectionsAreRefusedWithoutACrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* what;
    layoutRecord rec;
  };
  std::vector<row> rows = {
      {"type 70", item(70, 0, 30, 0, 48, 1, 1, 1)},
      {"negative type", item(-3, 0, 30, 0, 48, 1, 1, 1)},
      {"wall 5 of 4", item(1, 0, 30, 0, 12, 5, 1, 1)},
      {"negative wall", item(1, 0, 30, 0, 12, -1, 1, 1)},
      {"NaN place", item(1, 0, nan, 0, 12, 1, 1, 1)},
      {"huge place", item(3, 0, 0, 3e30f, 12, 0, 1, 1)},
      {"unknown direction", item(3, 0, 0, 0, 96, 0, 1, 1, 300)},
  };
  {
    layoutRecord shortRec(20);
    shortRec.i16(2, 21);
    rows.push_back({"record of 20 bytes", shortRec});
    layoutRecord other(34);
    other.i16(2, 9);
    rows.push_back({"a door's class", other});
  }
  for (const row& r : rows) {
    plan* q = readBytes(withItems({item(4, 0, 30, 0, 48, 1, 1, 1), r.rec}));
    EXPECT_EQ(q, nullptr) << r.what;
    EXPECT_EQ(cPlan, &p) << r.what;
    if (q) drop(q);
  }
  // Random bytes in the items never crash the reader and never leave a broken ring.
  std::uint32_t seed = 12345;
  auto rnd = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 200; ++round) {
    std::vector<layoutRecord> recs = {item(4, 0, 30, 0, 48, 1, 1, 1), item(3, 0, 60, 0, 72, 2, 0, 0),
                                      item(3, 0, 60, 0, 72, 0, 1, 1)};
    for (int k = 0; k < 3; ++k) {
      layoutRecord& r = recs[rnd() % recs.size()];
      r.b[4 + rnd() % 30] = static_cast<std::uint8_t>(rnd() >> 24);
    }
    plan* q = readBytes(withItems(recs));
    if (q) {
      EXPECT_EQ(checkRings(q), "") << round;
      drop(q);
    }
  }
}

TEST_F(ServFileTest, EveryItemIsWrittenWhateverItsHeightAndHowManyThereAre) {
  plan* q = readBytes(withItems({}));
  ASSERT_NE(q, nullptr);
  cPlan = q;
  wall* w = static_cast<wall*>(q->wallArray.at(0));
  for (int i = 0; i < 230; ++i) new service(1, w, 1 + i * 0.5, leftSide, i == 3 ? -4 : 12);
  const std::string out = path("MANY.PL1");
  ASSERT_EQ(savePlanFile(*q, out, 0, false), 0);
  cPlan = &p;
  drop(q);
  plan* back = readBytes(bytes(out));
  ASSERT_NE(back, nullptr);
  const std::vector<service*> all = itemsOf(back);
  EXPECT_EQ(all.size(), 230u);
  int negative = 0;
  for (service* s : all) negative += s->height == -4;
  EXPECT_EQ(negative, 1);
  drop(back);
}

}  // namespace
