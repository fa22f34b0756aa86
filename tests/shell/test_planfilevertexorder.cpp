// Vertex numbers in plan files: a wall that names one vertex twice is refused, and a file whose
// numbers are not those a walk of its walls gives (written in another order) opens with its
// vertices numbered as the walk meets them.
#include <algorithm>
#include <cstring>

#include "geometry/devtrans.h"
#include "planfiles.h"
#include "plan/vertex.h"
#include "plan/wall.h"
#include "shell/planfile.h"

namespace {

int le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }
void put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

struct VertexOrderTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  VertexOrderTest() {
    cPlan = &p;
    p.setMin();
    // Two walls apart and a third teeing into the first: six vertices, one wall with three.
    stroke(0, 0, 240, 0);
    stroke(0, 200, 240, 200);
    stroke(120, 0, 120, -150);
    const std::string f = path("ORDER.PL1");
    EXPECT_EQ(savePlanFile(p, f, 0, false), 0);
    saved = bytes(f);
    for (std::size_t at = 0; at + 4 <= saved.size() && le16(saved, at) > 0; at += static_cast<std::size_t>(le16(saved, at)))
      records.push_back(at);
  }
  ~VertexOrderTest() override {
    cPlan = &p;
    p.clear();
  }
  std::vector<std::uint8_t> saved;
  std::vector<std::size_t> records;  // where each record of the plan section starts

  std::vector<std::size_t> ofCode(int code) const {
    std::vector<std::size_t> out;
    for (std::size_t at : records)
      if (le16(saved, at + 2) == code) out.push_back(at);
    return out;
  }
  plan* open(const std::vector<std::uint8_t>& data) {
    const std::string f = path("CHANGED.PL1");
    put(f, data);
    devTrans view(300, 400, 300, 400);
    return readPlanFile(f, &view, nullptr, 0);
  }
  void close(plan* q) {
    cPlan = q;
    delete q;
    cPlan = &p;
  }
};

TEST_F(VertexOrderTest, AWallThatNamesOneVertexTwiceIsRefused) {
  const std::vector<std::size_t> walls = ofCode(6);
  ASSERT_FALSE(walls.empty());
  bool changed = false;
  for (std::size_t w : walls) {
    const std::size_t first = w + 104;
    if (le16(saved, first + 4) == 0) continue;  // the wall with a tee point: three numbers
    auto data = saved;
    put16(data, first + 4, le16(saved, first));  // its third vertex is its first again
    plan* q = open(data);
    EXPECT_EQ(q, nullptr);
    if (q) close(q);
    changed = true;
  }
  EXPECT_TRUE(changed);
}

TEST_F(VertexOrderTest, NumbersOfAnotherOrderAreMadeThoseOfAWalkOfTheWalls) {
  const std::vector<std::size_t> verts = ofCode(4), walls = ofCode(6);
  ASSERT_EQ(verts.size(), 6u);
  ASSERT_EQ(walls.size(), 3u);
  struct change {
    const char* what;
    std::vector<std::uint8_t> data;
  };
  std::vector<change> cases;
  {
    // The first and last vertex records trade places (and numbers in the walls' lists).
    auto data = saved;
    const int n = static_cast<int>(verts.size());
    std::swap_ranges(data.begin() + static_cast<long>(verts.front() + 6), data.begin() + static_cast<long>(verts.front() + 22),
                     data.begin() + static_cast<long>(verts.back() + 6));
    for (std::size_t w : walls)
      for (std::size_t at = w + 104; le16(data, at) != 0; at += 2) {
        const int v = le16(data, at);
        put16(data, at, v == 1 ? n : v == n ? 1 : v);
      }
    cases.push_back({"vertex records traded", data});
  }
  {
    // The last two wall records trade places: the walls come out of the order of their numbers.
    auto data = saved;
    const std::size_t a = walls[1], b = walls[2], lenA = static_cast<std::size_t>(le16(saved, a)),
                      lenB = static_cast<std::size_t>(le16(saved, b));
    ASSERT_EQ(a + lenA, b);
    std::vector<std::uint8_t> both(saved.begin() + static_cast<long>(b), saved.begin() + static_cast<long>(b + lenB));
    both.insert(both.end(), saved.begin() + static_cast<long>(a), saved.begin() + static_cast<long>(a + lenA));
    std::copy(both.begin(), both.end(), data.begin() + static_cast<long>(a));
    cases.push_back({"wall records traded", data});
  }
  for (const change& c : cases) {
    plan* q = open(c.data);
    ASSERT_NE(q, nullptr) << c.what;
    std::vector<vertex*> walk;
    alistScan ws(q->wallArray);
    while (lobject* o = ws.next()) {
      plistScan vs(static_cast<wall*>(o)->vertList);
      while (lobject* v = vs.next())
        if (std::find(walk.begin(), walk.end(), v) == walk.end()) walk.push_back(static_cast<vertex*>(v));
    }
    EXPECT_EQ(q->vertCount, 6) << c.what;
    EXPECT_EQ(walk.size(), 6u) << c.what;
    for (std::size_t i = 0; i < walk.size(); ++i) EXPECT_EQ(walk[i]->vertNo, static_cast<int>(i)) << c.what;
    // Saved again, it is the plan first saved.
    const std::string again = path("AGAIN.PL1");
    cPlan = q;
    EXPECT_EQ(savePlanFile(*q, again, 0, false), 0) << c.what;
    cPlan = &p;
    EXPECT_EQ(bytes(again), saved) << c.what;
    close(q);
  }
}

}  // namespace
