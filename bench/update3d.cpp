// Keeping the 3D model up to date on grids of rooms with a door and a window per room: moving one
// wall while an overview shows the model, against building the whole model from nothing in the
// same run. The ratio is what counts on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "gridplan.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "plan/wall.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

namespace {

using clock3d = std::chrono::steady_clock;

double msSince(clock3d::time_point t0) {
  return std::chrono::duration<double, std::milli>(clock3d::now() - t0).count();
}

// The grid of n x n rooms with a door in the walls along x and a window in those along y, once
// per room's length, and its shared model built and coloured with an overview showing it.
struct gridModel {
  plan p{200, 60, 20, 20};
  masterPlan* saved = cPlan;
  plan3D* model = nullptr;
  viewScene* overview = nullptr;
  wall* moved = nullptr;

  explicit gridModel(int n) {
    cPlan = &p;
    p.setMin();
    gridBench::buildGrid(p, n);
    plistScan ws(p.wallList);
    while (lobject* o = ws.next()) {
      if (o->which() != cc::wall) continue;
      auto* w = static_cast<wall*>(o);
      const bool alongX = std::fabs(w->vector::y) < 1e-6;
      for (int k = 0; k < n; ++k) {
        const double at = k * gridBench::kRoom + gridBench::kRoom / 2;
        if (at + 24 > w->vGetlength()) break;
        if (alongX) {
          auto* d = new door();
          d->pos = at, d->width = 32, d->bottom = 0, d->top = 80, d->doorKind = door::hinged;
          w->openAdd(d);
        } else {
          auto* win = new nwindow();
          win->pos = at, win->width = 36, win->bottom = 36, win->top = 80;
          w->openAdd(win);
        }
      }
      // A wall along x in the middle of the grid is the one moved.
      if (alongX && std::fabs(w->location::y - (n / 2) * gridBench::kRoom) < 1e-6) moved = w;
    }
    p.makeAllRooms(nullptr);
    model = new plan3D(&p, 0);
    overview = new viewScene(&p, 0);
    overview->shaded = 1;
    p.mainViewAll(0);
    model->shadeAllSurfaces(0);
  }
  ~gridModel() {
    delete overview;
    delete model;
    p.clear();
    cPlan = saved;
  }

  // The whole model from nothing, coloured, as a regeneration of everything gives it.
  double rebuild() {
    const auto t0 = clock3d::now();
    model->regen(0);
    return msSince(t0);
  }
  // The edit of the moved wall as a drag reports it to the model: noted, changed, completed.
  double moveWall(int step) {
    const auto t0 = clock3d::now();
    p.update3D(moved, 1, 1);
    moved->changeThickness(step % 2 ? 8 : 6);
    p.update3D(moved, 2, 1);
    return msSince(t0);
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Per run: the median of several wall moves and of several whole builds of the same model.
void BM_MoveOneWallAgainstWholeBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  gridModel g(n);
  if (!g.moved) {
    state.SkipWithError("no wall to move");
    return;
  }
  double moveMs = 0, buildMs = 0;
  for (auto _ : state) {
    std::vector<double> moves, builds;
    for (int i = 0; i < 9; ++i) {
      moves.push_back(g.moveWall(i));
      builds.push_back(g.rebuild());
    }
    moveMs += median(moves);
    buildMs += median(builds);
  }
  state.counters["surfaces"] = g.model->numNodes();
  state.counters["move ms"] = moveMs / state.iterations();
  state.counters["build ms"] = buildMs / state.iterations();
  state.counters["move/build"] = moveMs / buildMs;
}

// A build that fills the model: the 40 x 40 grid holds more than the list takes, the 20 x 20 grid
// about as much, so once the model is full the larger plan should cost no more to build.
void BM_BuildPastTheLimit(benchmark::State& state) {
  plat::ScriptedMessageBoxes boxes;  // the incomplete model is reported; nobody answers here
  gridModel small(20), large(40);
  double smallMs = 0, largeMs = 0;
  for (auto _ : state) {
    std::vector<double> a, b;
    for (int i = 0; i < 3; ++i) {
      a.push_back(small.rebuild());
      b.push_back(large.rebuild());
    }
    smallMs += median(a);
    largeMs += median(b);
  }
  state.counters["surfaces 20x20"] = small.model->numNodes();
  state.counters["surfaces 40x40"] = large.model->numNodes();
  state.counters["20x20 ms"] = smallMs / state.iterations();
  state.counters["40x40 ms"] = largeMs / state.iterations();
  state.counters["40x40/20x20"] = largeMs / smallMs;
}

}  // namespace

BENCHMARK(BM_MoveOneWallAgainstWholeBuild)->Arg(5)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPastTheLimit)->Iterations(2)->Unit(benchmark::kMillisecond);
