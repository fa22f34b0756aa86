// Staircases are saved with their flights, landings and landing edges and come back byte for
// byte; damaged stair records are refused without a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "cabinets/stairs.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// p is the current plan while a test builds, since calls such as landing::makeLanding get a point
// but no plan. A test that points cPlan at a plan read back must return it to p before it builds
// again.
struct StairFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  StairFileTest() {
    cPlan = &p;
    p.setMin();
    p.roomDefaults.ceilingHeight = 96 * 16;
  }
  // A failed assertion can end a test while cPlan still points at another plan, so p is made
  // current again before it is cleared.
  ~StairFileTest() override {
    cPlan = &p;
    p.clear();
  }
  // The direction (dx, dy) must have length 1 for the flight to be len long: flight(100, 40, -1,
  // 0, 100) runs from (100, 40) back to (0, 40). Each flight starts out in a staircase of its own,
  // which a landing can then join to another.
  stairSection* flight(double x, double y, double dx, double dy, double len) {
    stairSection* f = new stairSection();
    const location a(x, y), b(x + dx * len, y + dy * len);
    vector v(a, b, 0);
    // Only the base line is assigned, so the other fields keep what the constructor gave them.
    static_cast<pvector&>(*f) = pvector(a, b, angleX::closeAngle(&v, 0.0001));
    f->width = 36;
    putInNewStaircase(f, &p);
    return f;
  }
  // A half-turn staircase (a 6-edge landing) and a straight one of two flights.
  void build() {
    flight(0, 0, 1, 0, 100);
    flight(100, 40, -1, 0, 100);
    // The point lies just past the ends both flights have at x 100, halfway between y 0 and y 40.
    ASSERT_NE(landing::makeLanding(location(110, 20)), nullptr);
    flight(0, 300, 1, 0, 100);
    flight(130, 300, 1, 0, 100);
    ASSERT_NE(landing::makeLanding(location(115, 300)), nullptr);
    stairCase* s = static_cast<stairCase*>(p.stairList.at(0));
    // These three values are looked up again at bytes 61, 74 and 58 of the staircase record.
    s->style[1] = 1, s->colors[2] = 7, s->railSize = 64;
    ASSERT_EQ(stairFaults(p), "");
  }
  // A failed save is reported with EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  std::vector<std::uint8_t> saved(plan& pl, const std::string& name) {
    masterPlan* keep = cPlan;
    cPlan = &pl;
    EXPECT_EQ(savePlanFile(pl, path(name), 0, false), 0);
    cPlan = keep;
    return bytes(path(name));
  }
  // Searches byte by byte for a record's first four bytes, size then code, low byte first: size
  // 114 with code 47 is 72 00 2F 00 in hex. nth is counted down only on a match, as it is tested
  // last. The result is npos when there are too few matches.
  static std::size_t find(const std::vector<std::uint8_t>& b, int size, int code, int nth = 0) {
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
      if (b[i] == (size & 0xFF) && b[i + 1] == (size >> 8) && b[i + 2] == code && b[i + 3] == 0 && nth-- == 0) return i;
    return std::string::npos;
  }
  plan* readBytes(const std::vector<std::uint8_t>& b, const std::string& name) {
    {
      // The inner block closes the stream, so the whole file is on disk before it is read.
      std::ofstream out(path(name), std::ios::binary);
      out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    masterPlan* keep = cPlan;
    plan* q = readPlanFile(path(name), nullptr, nullptr, 0);
    cPlan = keep;
    return q;
  }
  // The plan is current while it is deleted. If it already was current, cPlan is put back to the
  // deleted plan, so the caller must set it to p straight after.
  void drop(plan* q) {
    if (!q) return;
    masterPlan* keep = cPlan;
    cPlan = q;
    delete q;
    cPlan = keep;
  }
  // With VANDOTES_WRITE_CORPUS set, the file goes into the fuzz corpus as well.
  static void toCorpus(const std::vector<std::uint8_t>& b, const std::string& name) {
    const char* dir = std::getenv("VANDOTES_WRITE_CORPUS");
    if (!dir) return;
    std::ofstream out(std::string(dir) + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

}  // namespace

TEST_F(StairFileTest, RecordsHaveTheirSizesAndOffsets) {
  build();
  stairCase* s = static_cast<stairCase*>(p.stairList.at(0));
  auto r = s->record();
  ASSERT_EQ(r.size(), 80u);
  EXPECT_EQ(r[60 + 1], 1) << "open risers at byte 61";
  EXPECT_EQ(r[72 + 2], 7);
  EXPECT_EQ(r[58], 64);
  auto* f = static_cast<stairSection*>(s->part(0));
  auto fr = f->record();
  ASSERT_EQ(fr.size(), 122u);
  EXPECT_EQ(fr[104] | (fr[105] << 8), f->treads);
  auto* l = static_cast<landing*>(s->part(1));
  // The landing's own record is 114 bytes whatever its edge count; the edges follow it as records
  // of their own.
  auto lr = l->record(l->numEdges());
  ASSERT_EQ(lr.size(), 114u);
  EXPECT_EQ(lr[84], l->numEdges()) << "the edge count in the list header";
  EXPECT_EQ(lr[110], l->loEdge);
  EXPECT_EQ(lr[112], l->hiEdge);
}

TEST_F(StairFileTest, WriteReadWriteGivesTheSameBytes) {
  build();
  const auto first = saved(p, "A.PL1");
  const std::size_t land = find(first, 114, 47);
  ASSERT_NE(land, std::string::npos);
  EXPECT_GE(first[land + 84], 5) << "a half landing has 5 or 6 edges";
  plan* q = readBytes(first, "B.PL1");
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_EQ(stairFaults(*q), "");
  EXPECT_EQ(q->stairList.numNodes(), 2);
  const auto second = saved(*q, "C.PL1");
  drop(q);
  cPlan = &p;
  EXPECT_EQ(first, second);
  toCorpus(first, "ok-stairs");
}

TEST_F(StairFileTest, DamagedStairRecordsAreRefused) {
  build();
  const auto good = saved(p, "G.PL1");
  const std::size_t land = find(good, 114, 47);
  // The first staircase: its record, its first flight, then the landing.
  const std::size_t fl = land - 122;
  const std::size_t stair = fl - 80;
  ASSERT_NE(land, std::string::npos);
  ASSERT_EQ(good[stair + 2], 44);
  ASSERT_EQ(good[fl + 2], 46);
  auto i16 = [](std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  auto f64 = [](std::vector<std::uint8_t>& b, std::size_t at, double v) { std::memcpy(&b[at], &v, 8); };
  // Each case spoils one field in a fresh copy. Offset land + 114 is the first edge's record: its
  // size is at 0, its code at 2 and its first double at 6. Code 46 makes that edge claim to be a
  // flight, and 58 is two bytes short of an edge's size.
  const struct {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  } cases[] = {
      {"landing-count-0", [&](auto& b) { i16(b, land + 84, 0); }},
      {"landing-count-1000", [&](auto& b) { i16(b, land + 84, 1000); }},
      {"landing-count-2", [&](auto& b) { i16(b, land + 84, 2); }},
      {"landing-edge-type", [&](auto& b) { i16(b, land + 114 + 2, 46); }},
      {"landing-edge-size", [&](auto& b) { i16(b, land + 114, 58); }},
      {"landing-edge-nan", [&](auto& b) { f64(b, land + 114 + 6, std::nan("")); }},
      {"stair-tread-0", [&](auto& b) { f64(b, stair + 36, 0.0); }},
      {"stair-tread-tiny", [&](auto& b) { f64(b, stair + 36, 1e-9); }},
      {"stair-riser-neg", [&](auto& b) { f64(b, stair + 20, -7.5); }},
      {"stair-rise-nan", [&](auto& b) { f64(b, stair + 44, std::nan("")); }},
      {"flight-nan", [&](auto& b) { f64(b, fl + 6, std::nan("")); }},
      {"flight-long", [&](auto& b) { f64(b, fl + 40, 1e5); }},
      {"flight-down-7", [&](auto& b) { i16(b, fl + 106, 7); }},
  };
  for (auto& c : cases) {
    auto b = good;
    c.damage(b);
    plan* q = readBytes(b, std::string(c.name) + ".PL1");
    // EXPECT lets the remaining cases run, and drop accepts the null of a refused file.
    EXPECT_EQ(q, nullptr) << c.name;
    drop(q);
    toCorpus(b, c.name);
  }
  cPlan = &p;
}

TEST_F(StairFileTest, BadIndicesAndNumbersAreRepaired) {
  build();
  auto b = saved(p, "N.PL1");
  const std::size_t land = find(b, 114, 47);
  // The second staircase starts after the landing, its 60-byte edges and the flight behind them.
  // With 6 edges that is 114 + 360 + 122 = 596 bytes past land.
  const std::size_t s0 = land - 122 - 80, s1 = land + 114 + 60 * b[land + 84] + 122;
  ASSERT_EQ(b[s1 + 2], 44);
  ASSERT_EQ(b[s0 + 2], 44);
  // Both staircases numbered 3, and the landing's edge indices out of range.
  b[s0 + 70] = 3, b[s1 + 70] = 3;
  // The low edge index becomes 99 and the high one 0x7FFF, or 32767, both far beyond the landing's
  // edges.
  b[land + 110] = 99, b[land + 112] = 0xFF, b[land + 113] = 0x7F;
  plan* q = readBytes(b, "M.PL1");
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_EQ(stairFaults(*q), "");
  drop(q);
  cPlan = &p;
  toCorpus(b, "ok-stairs-renumbered");
}

TEST_F(StairFileTest, TheOldStairItemBecomesAStaircaseOfOneFlight) {
  flight(0, 0, 1, 0, 100);
  auto b = saved(p, "O.PL1");
  // After the flight record: an old stair item 120 inches deep and 40 wide, running up y.
  const std::size_t fl = find(b, 122, 46);
  ASSERT_NE(fl, std::string::npos);
  std::vector<std::uint8_t> rec(144, 0);
  plat::ByteWriter w(144);
  w.putI16(0, 144);
  w.putI16(2, 16);
  // The base point is (300, 50), the direction (0, 1) and the length 120.
  w.putF64(6, 300), w.putF64(14, 50), w.putF64(24, 0), w.putF64(32, 1), w.putF64(40, 120);
  w.putI16(48, 0), w.putI16(50, 40);
  rec = w.take();
  b.insert(b.begin() + static_cast<long>(fl + 122), rec.begin(), rec.end());
  b[10] = 1, b[11] = 0;  // the header counts it among the cabinets
  plan* q = readBytes(b, "P.PL1");
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_EQ(stairFaults(*q), "");
  ASSERT_EQ(q->stairList.numNodes(), 2);
  auto* old = static_cast<stairCase*>(q->stairList.at(1));
  auto* f = static_cast<stairSection*>(old->part(0));
  // The depth of 120 inches is divided into 12 treads of 10 inches.
  EXPECT_DOUBLE_EQ(old->stairTread, 10.0);
  EXPECT_DOUBLE_EQ(f->width, 40);
  EXPECT_EQ(f->treads, 12);
  EXPECT_NE(old->stairNo, static_cast<stairCase*>(q->stairList.at(0))->stairNo);
  drop(q);
  cPlan = &p;
}
