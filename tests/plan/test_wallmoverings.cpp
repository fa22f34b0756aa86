// The connection rings of a wall's electrical items while the wall is moved: each ring is drawn
// once, whole, when the wall is picked up and again when it is let go, and only where the window
// shows electrical items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "items/service.h"
#include "toolfixture.h"

namespace {

std::vector<std::pair<std::string, int>> drawnItems;  // name, erase flag while drawn

struct ringItem : service {
  std::string name;
  ringItem(const char* n, ::wall* w, float at) : name(n) {
    type = 1;
    along = at;
    servAdd(w);
  }
  void draw(HDC) override { drawnItems.push_back({name, servArcSignal}); }
};

void ring(std::initializer_list<service*> items) {
  std::vector<service*> v(items);
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i]->next = v[(i + 1) % v.size()];
    v[i]->ringHead = i == 0 ? 1 : 0;
  }
}

struct RingDraw : ::testing::Test, toolFixture {
  wall* w = nullptr;
  wall* other = nullptr;
  void SetUp() override {
    w = stroke(0, 60, 120, 60, 4);
    other = stroke(0, 0, 120, 0, 4);
    ASSERT_TRUE(w && other);
    auto* a1 = new ringItem("a1", w, 20);
    auto* a2 = new ringItem("a2", w, 50);
    auto* a3 = new ringItem("a3", other, 80);
    new ringItem("b1", w, 90);  // alone in its ring
    ring({a1, a2, a3});
    slots[0].displayed = 0x200;
    drawnItems.clear();
  }
  int count(int flag) const {
    int n = 0;
    for (const auto& d : drawnItems) n += d.second == flag;
    return n;
  }
};

TEST_F(RingDraw, EveryRingOfTheWallIsDrawnOnceWholeWithTheFlagGiven) {
  drawElectrical(win, w, 1);
  std::vector<std::string> names;
  for (const auto& d : drawnItems) {
    names.push_back(d.first);
    EXPECT_EQ(d.second, 1) << d.first;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a3", "b1"}));
  drawnItems.clear();
  drawElectrical(win, w, 0);
  EXPECT_EQ(count(0), 4);
  EXPECT_EQ(drawnItems.size(), 4u);
  drawnItems.clear();
  slots[0].displayed = 0;
  drawElectrical(win, w, 1);
  EXPECT_TRUE(drawnItems.empty()) << "electrical items hidden";
}

TEST_F(RingDraw, AWallMoveDrawsItsRingsWhenPickedUpAndWhenLetGo) {
  ASSERT_TRUE(dragMiddle(60, 60, 0, 12));
  EXPECT_EQ(count(1), 4) << "at the press";
  EXPECT_GE(count(0), 4) << "at the release";
  EXPECT_EQ(faults(), "");
}

}  // namespace
