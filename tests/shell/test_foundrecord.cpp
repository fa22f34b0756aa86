// The foundation record of the plan file at its offsets, read back byte-equal, and refused when damaged; rooms of unknown name types read unnamed.
#include "geometry/devtrans.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// The low byte comes first, and the cast to int16 brings the sign back: bytes FB FF make 0xFFFB,
// which reads as -5. There is no range check here, so callers keep at + 1 inside the vector.
int16 le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

// Every test starts from one closed room, 240 by 120, drawn into p. cPlan must point at p before
// the strokes, since the drawing, saving and deleting done here all work with the current plan.
struct FoundationRecord : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  FoundationRecord() {
    cPlan = &p;
    p.setMin();
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 120);
    stroke(240, 120, 0, 120);
    stroke(0, 120, 0, 0);
  }
  ~FoundationRecord() override {
    cPlan = &p;
    p.clear();
  }
  // Runs with cPlan set to the plan being saved and puts the old one back afterwards, so a plan
  // that was read back can be saved while p stays current. The tests take 0 as success.
  int save(plan& pl, const std::string& file) {
    masterPlan* keep = cPlan;
    cPlan = &pl;
    const int r = savePlanFile(pl, file, 0, false);
    cPlan = keep;
    return r;
  }
  // Where the record of class `code` starts, or 0.
  static std::size_t recordAt(const std::vector<std::uint8_t>& b, int code) {
    // Each record starts with its length and its class code, so adding the length leads to the
    // next record. A length of zero or less ends the walk, and n bounds it on a damaged file.
    // Offset 0 belongs to the plan header, which is why 0 can stand for "not found".
    std::size_t at = 0;
    for (int n = 0; at + 4 <= b.size() && le16(b, at) > 0 && n < 10000; ++n) {
      if (le16(b, at + 2) == code) return at;
      at += static_cast<std::size_t>(le16(b, at));
    }
    return 0;
  }
  plan* readBack(const std::string& f) {
    devTrans view(300, 400, 300, 400);
    return readPlanFile(f, &view, nullptr, 0);
  }
  // A refused read gives null, which is ignored, so results can be passed here unchecked. A real
  // plan is made current while it is deleted, then p takes over again.
  void drop(plan* q) {
    if (!q) return;
    cPlan = q;
    delete q;
    cPlan = &p;
  }
};

TEST_F(FoundationRecord, StandsAtItsOffsetsAndComesBackByteEqual) {
  p.foundSetup = new foundation;
  foundation& f = *p.foundSetup;
  // The seven values all differ, so two fields stored in each other's place would show up in the
  // offset checks below.
  f.foundType = 1;
  f.wallThickness = 10;
  f.wallHeight = 30;
  f.footingWidth = 20;
  f.pierDiameter = 14;
  f.depth = 100;
  f.maxPierSpacing = 80;
  const std::string f1 = path("F.PL0"), f2 = path("G.PL0");
  ASSERT_EQ(save(p, f1), 0);
  const auto b = bytes(f1);
  const std::size_t at = recordAt(b, 29);
  ASSERT_GT(at, 0u);
  // The length counts itself and the class code: the seven values checked below fill bytes 6 to 19
  // of the 24.
  EXPECT_EQ(le16(b, at), 24);
  EXPECT_EQ(le16(b, at + 6), 10);
  EXPECT_EQ(le16(b, at + 8), 30);
  EXPECT_EQ(le16(b, at + 10), 1);
  EXPECT_EQ(le16(b, at + 12), 20);
  EXPECT_EQ(le16(b, at + 14), 14);
  EXPECT_EQ(le16(b, at + 16), 100);
  EXPECT_EQ(le16(b, at + 18), 80);
  plan* q = readBack(f1);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->foundSetup, nullptr);
  EXPECT_EQ(q->foundSetup->ownerPlan, q);
  EXPECT_EQ(q->foundSetup->maxPierSpacing, 80);
  ASSERT_EQ(save(*q, f2), 0);
  // Comparing whole files also covers the bytes that have no check of their own above.
  EXPECT_EQ(bytes(f2), b);
  drop(q);
}

TEST_F(FoundationRecord, ADamagedRecordRefusesThePlan) {
  p.foundSetup = new foundation;
  const std::string f = path("D.PL0");
  ASSERT_EQ(save(p, f), 0);
  const auto good = bytes(f);
  const std::size_t at = recordAt(good, 29);
  ASSERT_GT(at, 0u);
  // A kind other than footings or piers, sizes beyond every limit, and a short record.
  const std::vector<std::pair<std::size_t, int>> cases = {{10, 7}, {6, 0}, {6, 400}, {8, -5}, {14, 1000}, {18, 32767}};
  for (const auto& [off, value] : cases) {
    // Each case damages a fresh copy in one value only, so a refusal can be put down to that
    // value.
    auto b = good;
    b[at + off] = static_cast<std::uint8_t>(value & 0xFF);
    b[at + off + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    put(f, b);
    plan* q = readBack(f);
    EXPECT_EQ(q, nullptr) << "offset " << off << " value " << value;
    drop(q);
  }
  auto cut = good;
  // The stored length and the real one shrink together, from 24 to 20, so the record after it is
  // still found. What remains to refuse is the shortness of the record itself.
  cut[at] = 20;
  cut.erase(cut.begin() + static_cast<long>(at + 20), cut.begin() + static_cast<long>(at + 24));
  put(f, cut);
  plan* q = readBack(f);
  EXPECT_EQ(q, nullptr);
  drop(q);
}

TEST_F(FoundationRecord, ARoomOfAnUnknownNameTypeIsReadUnnamed) {
  p.updateRooms(1);
  alistScan s(p.roomList);
  while (lobject* o = s.next())
    if (room* r = static_cast<room*>(o); !r->isOutline()) r->roomType = 16;
  const std::string f = path("R.PL1");
  ASSERT_EQ(save(p, f), 0);
  auto b = bytes(f);
  std::size_t at = 0;
  // Looks for a record of class 23 whose byte 12 holds the 16 set above, which ties the damage to
  // the room just changed.
  for (std::size_t k = 0; k + 4 <= b.size() && le16(b, k) > 0; k += static_cast<std::size_t>(le16(b, k)))
    if (le16(b, k + 2) == 23 && b[k + 4 + 8] == 16) at = k;
  ASSERT_GT(at, 0u);
  b[at + 4 + 8] = 200;
  put(f, b);
  plan* q = readBack(f);
  ASSERT_NE(q, nullptr);
  int unnamed = 0;
  alistScan qs(q->roomList);
  while (lobject* o = qs.next())
    if (static_cast<room*>(o)->roomType == room::noName) ++unnamed;
  EXPECT_EQ(unnamed, 1);
  // The plan opens in spite of the bad value, but the replacement is reported and not made
  // silently.
  EXPECT_NE(planReadSkipped().find("room names"), std::string::npos);
  drop(q);
}

}  // namespace

namespace {

TEST_F(FoundationRecord, AKindColourPastTheTableTakesItsDefault) {
  const BYTE wallColour = p.kindColors[3];
  const std::string f = path("C.PL1");
  ASSERT_EQ(save(p, f), 0);
  auto b = bytes(f);
  // Plan byte 254 + k is the colour of kind k; the header holds plan byte k at k + 184.
  b[184 + 254 + 3] = 200;
  // The 7 at byte 443 is a valid colour and has to survive, which shows that only the bad entry is
  // replaced and not the whole table.
  b[184 + 254 + 5] = 7;
  put(f, b);
  plan* q = readBack(f);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->kindColors[3], wallColour);
  EXPECT_EQ(q->kindColors[5], 7);
  EXPECT_NE(planReadSkipped().find("colours"), std::string::npos);
  drop(q);
}

}  // namespace
