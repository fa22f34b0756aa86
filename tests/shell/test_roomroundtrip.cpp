// The area of every room is the same after a save and a reopen as before, for pairs of
// mirror-image rooms drawn stroke by stroke in any order and direction, their rooms brought up
// to date after each stroke as the wall tool does.
#include <algorithm>
#include <array>
#include <random>

#include "planfiles.h"
#include "plan/room.h"
#include "shell/planfile.h"

namespace {

std::vector<double> areasOf(plan& q) {
  std::vector<double> a;
  alistScan rs(q.roomList);
  while (lobject* o = rs.next()) a.push_back(static_cast<room*>(o)->area);
  std::sort(a.begin(), a.end());
  return a;
}

struct RoomRoundTrip : ::testing::Test, planFiles {
  // The room areas of p once it has been saved, read back and its rooms traced again.
  std::vector<double> areasAfterReopen(plan& p) {
    masterPlan* keep = cPlan;
    cPlan = &p;
    EXPECT_EQ(savePlanFile(p, path("TWIN.PL1"), 0, false), 0);
    plan* q = readPlanFile(path("TWIN.PL1"), nullptr, nullptr, 0);
    EXPECT_NE(q, nullptr);
    if (!q) return {};
    cPlan = q;
    q->updateRooms(1);
    const std::vector<double> a = areasOf(*q);
    delete q;
    cPlan = keep;
    return a;
  }
};

TEST_F(RoomRoundTrip, MirrorImageRoomsKeepTheirAreasThroughSaveAndReopen) {
  std::mt19937 random(22878);
  for (int trial = 0; trial < 120; ++trial) {
    plan p(200, 60, 20, 20);
    cPlan = &p;
    // Two rooms side by side, mirror images about the wall at x = 0; sizes in sixteenths.
    const double w = 100 + static_cast<double>(random() % 1600) / 16.0;
    const double h = 100 + static_cast<double>(random() % 1600) / 16.0;
    const double thick = random() % 2 ? 6.0 : 4.5;
    std::vector<std::array<double, 4>> strokes = {
        {-w, 0, w, 0}, {w, 0, w, h}, {w, h, -w, h}, {-w, h, -w, 0}, {0, 0, 0, h}};
    std::shuffle(strokes.begin(), strokes.end(), random);
    for (auto& s : strokes) {
      if (random() % 2) {
        std::swap(s[0], s[2]);
        std::swap(s[1], s[3]);
      }
      stroke(s[0], s[1], s[2], s[3], thick);
      p.updateRooms(0);
    }
    p.updateRooms(1);
    const std::vector<double> before = areasOf(p);
    ASSERT_EQ(before.size(), 3u) << trial;
    EXPECT_NEAR(before[1], before[2], 1e-6) << trial;
    const std::vector<double> after = areasAfterReopen(p);
    ASSERT_EQ(after.size(), before.size()) << trial;
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-6) << trial;
    p.clear();
  }
}

// Naming one of the two rooms changes its class, so the wall between them becomes an outside
// wall of one of them: both areas follow at once, not only when the plan is reopened.
TEST_F(RoomRoundTrip, ANamedRoomAndItsNeighbourShowTheAreasTheyHaveAfterReopening) {
  plan p(200, 60, 20, 20);
  cPlan = &p;
  p.setMin();
  stroke(0, 0, 240, 0);
  stroke(240, 0, 240, 180);
  stroke(240, 180, 0, 180);
  stroke(0, 180, 0, 0);
  stroke(120, 0, 120, 180);
  p.updateRooms(1);
  std::vector<double> before = areasOf(p);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_DOUBLE_EQ(before[1], 22878.0);
  EXPECT_DOUBLE_EQ(before[2], 22878.0);
  alistScan rs(p.roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    if (r->isOutline()) continue;
    r->setType(0, 5);
    break;
  }
  p.updateRooms(0);
  before = areasOf(p);
  EXPECT_NE(before[1], before[2]);
  const std::vector<double> after = areasAfterReopen(p);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-6) << i;
  p.clear();
}

}  // namespace
