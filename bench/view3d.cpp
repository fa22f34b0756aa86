// The 3D windows of a grid of rooms with a door and a window each (5 x 5, 10 x 10 and 20 x 20),
// painted into a 1600 x 1200 window image through the program's own pipeline: the model build,
// the load, the sort by nearest depth (orderTab), the pair correction (fineOrder) and the fill of
// the display list (drawPlan2). In the same run, two fills of the same projected polygons to hold
// them against: QPainter filling and edging the display list in the program's order, and a plain
// z-buffer fill of the loaded polygons before any cut; and fineOrder again with the plain walk
// over every later entry, one surface at a time, in place of its own search. Counters: ms of
// each step, the frame (load, order and fill) and the fill as multiples of the two baselines,
// the plain walk as a multiple of fineOrder, and for the overview the growth of fineOrder from
// 5 x 5 to 10 x 10 as a power of the number of surfaces. QPainter draws the picture the program
// draws: floors and ceilings get the two-pixel pen of their own colour that closes the seams
// between their pieces.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "gridplan.h"
#include "plan/planpalette.h"
#include "plan/room.h"
#include "platform/gdi.h"
#include "platform/gdiimage.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/shelllink.h"
#include "shell/windarray.h"
#include "view3d/depthorder.h"
#include "view3d/plan3d.h"
#include "view3d/scenedraw.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200;

// The thread's own processor time: on a shared machine a step that waited for the processor
// would otherwise count the wait.
struct clock3d {
  using time_point = double;  // ms
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
};

double msSince(clock3d::time_point t0) { return clock3d::now() - t0; }

// The globals a window's message sets, put back when the benchmark ends; the message that the
// model is full (20 x 20 rooms pass its limit) answered without a box.
struct keepGlobals {
  plat::ScriptedMessageBoxes boxes;
  masterPlan* plan0 = cPlan;
  windArray* a = wA;
  windArray* ap = wAp;
  genTrans* conv0 = conv;
  viewScene* scene0 = vScene;
  devTrans3* conv3D0 = conv3D;
  ~keepGlobals() {
    cPlan = plan0, wA = a, wAp = ap, conv = conv0, vScene = scene0, conv3D = conv3D0;
  }
};

// The grid plan in a plan window that frames it, with its rooms found and its palette made.
struct gridHouse {
  plan p{2000, 60, 2000, 20};
  windArray win[kWindowSlots];
  double side;
  devTrans planView;

  explicit gridHouse(int n)
      : side(n * gridBench::kRoom), planView(kWidth, kHeight, side + 100, side + 100) {
    planView.translate(20, kHeight - 20);
    win[0].conv = &planView;
    win[0].mPlan = &p;
    win[0].kind = 1;
    win[0].displayed = static_cast<unsigned>(p.getdisplayed());
    current();
    p.setMin();
    gridBench::buildGrid(p, n);
    gridBench::addOpenings(p, n);
    p.updateRooms(1);
    getPlanPal(nullptr);
  }
  ~gridHouse() {
    current();
    p.clear();
  }
  void current() {
    wA = win;
    wAp = &win[0];
    cPlan = &p;
    conv = &planView;
  }
};

// What a pixel of the window image holds for a palette colour of the plan.
QColor qtColour(plan& p, int colorByte) {
  const COLORREF c = paletteColor(p, colorByte);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A polygon of the display list in pixels as drawSurf places it, with its drawn edges.
struct flatPolygon {
  QPolygon outline;
  QColor fill;
  bool filled = true;
  bool floorPen = false;   // floors and ceilings: edged with a pen of their own colour, 2 px wide
  std::vector<QLine> edges;
};

std::vector<flatPolygon> flatten(viewScene& scene, plan& p) {
  const int k = std::max<int>(conv3D->subPixel, 1);
  std::vector<flatPolygon> out;
  surfScan d(scene.displayList);
  while (const surface* s = d.next()) {
    flatPolygon f;
    const int n = s->vertexCount;
    for (int i = 0; i < n; ++i) f.outline << QPoint(s->devVerts()[i].x / k, s->devVerts()[i].y / k);
    f.filled = s->colorByte != 254;
    f.fill = s->colorByte < 254 ? qtColour(p, s->colorByte) : QColor(Qt::white);
    f.floorPen = s->colorByte < 254 && s->partCode >= 60 && s->partCode <= 63;
    for (int i = 0; i < n; ++i)
      if (i > 11 || (s->edgeBits & (1u << i))) f.edges.emplace_back(f.outline[i], f.outline[(i + 1) % n]);
    out.push_back(std::move(f));
  }
  return out;
}

void painterFill(QImage& img, const std::vector<flatPolygon>& polys) {
  QPainter qp(&img);
  qp.setRenderHint(QPainter::Antialiasing, false);
  const QPen edge(Qt::black, 0), none(Qt::NoPen);
  for (const flatPolygon& f : polys) {
    if (f.filled) {
      if (f.floorPen)
        qp.setPen(QPen(f.fill, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      else
        qp.setPen(none);
      qp.setBrush(f.fill);
      qp.drawPolygon(f.outline);
    }
    qp.setPen(edge);
    qp.drawLines(f.edges.data(), static_cast<int>(f.edges.size()));
  }
}

// A loaded polygon for the z-buffer: pixel vertices, its depth plane in pixels, its colour.
struct depthPolygon {
  std::vector<double> x, y;
  double z0 = 0, zx = 0, zy = 0;  // depth at pixel (x, y): z0 + zx x + zy y
  std::uint32_t colour = 0;
};

std::vector<depthPolygon> depthPolygons(viewScene& scene, plan& p) {
  const double k = std::max<int>(conv3D->subPixel, 1);
  std::vector<depthPolygon> out;
  surfScan d(scene.displayList);
  while (const surface* s = d.next()) {
    if (s->devNormal[2] == 0 || s->colorByte == 254) continue;
    depthPolygon q;
    for (int i = 0; i < s->vertexCount; ++i) {
      q.x.push_back(s->devVerts()[i].x / k);
      q.y.push_back(s->devVerts()[i].y / k);
    }
    const double nz = s->devNormal[2];
    q.z0 = s->planeConst / nz, q.zx = -s->devNormal[0] * k / nz, q.zy = -s->devNormal[1] * k / nz;
    q.colour = s->colorByte < 254 ? qtColour(p, s->colorByte).rgb() : 0xFFFFFFFFu;
    out.push_back(std::move(q));
  }
  return out;
}

// Scan lines through pixel centres, spans between crossings taken in pairs, a depth test per
// pixel; larger depth is nearer.
void zBufferFill(QImage& img, std::vector<float>& depth, const std::vector<depthPolygon>& polys) {
  std::fill(depth.begin(), depth.end(), -std::numeric_limits<float>::infinity());
  auto* bits = reinterpret_cast<std::uint32_t*>(img.bits());
  const int stride = img.bytesPerLine() / 4, w = img.width(), h = img.height();
  std::vector<double> cross;
  for (const depthPolygon& q : polys) {
    const int n = static_cast<int>(q.x.size());
    const double yMin = *std::min_element(q.y.begin(), q.y.end()), yMax = *std::max_element(q.y.begin(), q.y.end());
    const int r0 = std::max(0, static_cast<int>(std::ceil(yMin - 0.5))), r1 = std::min(h - 1, static_cast<int>(std::ceil(yMax - 0.5)) - 1);
    for (int r = r0; r <= r1; ++r) {
      const double yc = r + 0.5;
      cross.clear();
      for (int i = 0; i < n; ++i) {
        const double ya = q.y[i], yb = q.y[(i + 1) % n];
        if ((ya <= yc) == (yb <= yc)) continue;
        const double xa = q.x[i], xb = q.x[(i + 1) % n];
        cross.push_back(xa + (yc - ya) * (xb - xa) / (yb - ya));
      }
      std::sort(cross.begin(), cross.end());
      for (std::size_t c = 0; c + 1 < cross.size(); c += 2) {
        const int c0 = std::max(0, static_cast<int>(std::ceil(cross[c] - 0.5)));
        const int c1 = std::min(w, static_cast<int>(std::ceil(cross[c + 1] - 0.5)));
        float z = static_cast<float>(q.z0 + q.zx * (c0 + 0.5) + q.zy * yc);
        const float dz = static_cast<float>(q.zx);
        float* zRow = &depth[static_cast<std::size_t>(r) * w];
        std::uint32_t* row = bits + static_cast<std::size_t>(r) * stride;
        for (int x = c0; x < c1; ++x, z += dz)
          if (z > zRow[x]) zRow[x] = z, row[x] = q.colour;
      }
    }
  }
}

// One 3D window on the house: its scene and view transform, painted into its own image.
struct window3D {
  gridHouse& house;
  std::unique_ptr<viewScene> scene;
  devTrans3 view{static_cast<float>(kWidth), static_cast<float>(kHeight)};
  QImage img{kWidth, kHeight, QImage::Format_RGB32};
  std::vector<float> depth = std::vector<float>(static_cast<std::size_t>(kWidth) * kHeight);
  HDC dc = nullptr;
  RECT all{0, 0, kWidth, kHeight};

  window3D(gridHouse& h, int kind) : house(h), scene(std::make_unique<viewScene>(&h.p, kind)) {
    scene->displayed = static_cast<int16>(static_cast<uint16>(h.win[0].displayed | 0x4C00u));
    scene->shaded = 1;
    dc = plat::createImageDC(&img);
    if (h.p.hPalette) {
      SelectPalette(dc, h.p.hPalette, FALSE);
      RealizePalette(dc);
    }
  }
  ~window3D() {
    current();
    scene.reset();
    DeleteDC(dc);
  }
  void current() {
    house.current();
    vScene = scene.get();
    conv3D = &view;
  }
  // A paint of the whole window, as the window's paint handler asks for it.
  void paint() {
    current();
    img.fill(0xFFFFFFFFu);
    int stage = 0;
    RECT r = all;
    scene->drawPlan(dc, r, stage, 1);
  }
  // The steps of a paint one by one, as drawPlan runs them.
  void load() {
    current();
    setWorkingTransforms(view);
    RECT r = all;
    scene->loadDevice(r);
  }
};

// The overview a plan window opens on the whole grid: from 30 degrees round and 60 down.
void overviewView(window3D& w) {
  const float half = static_cast<float>(w.house.side / 2);
  w.view.makeDevTrans(location3(half, half, 48.0f), 30, 60, 0, 1.8f * half, 1.8f * half);
  w.view.devExtent = tagLRECT{0, 0, w.view.devWidth, w.view.devHeight};
  w.scene->sceneModel->lightVectSet(vector3(0.3f, 1.0f, -1.0f).unitVector());
}

// A camera in the first room looking across the grid along its diagonal.
void cameraView(window3D& w) {
  const pvector line(location(30.0, 30.0), location(90.0, 90.0), 0);
  w.view.perspective = 1;
  w.view.makeDevTransP(line, 48.0f);
  w.view.setDevPers();
  w.view.clipState = 1;
  const vector3& V = w.view.viewVector;
  w.scene->sceneModel->lightVectSet(vector3(-V.x, -V.y, -V.z - 1.0f).unitVector());
}

// An elevation of a wall of a room near the middle, from the room's middle, framed as the
// elevation command frames it.
void elevationView(window3D& w, int n) {
  const double c = (n / 2 + 0.5) * gridBench::kRoom;
  const location eye(c, c);
  location at = eye;
  boolean created = bFalse;
  room* r = w.house.p.setInSide(at, created, 1);
  bool failed = r == nullptr;
  const pvector faced = r ? w.scene->mainView(eye, r->listIndex, failed) : pvector();
  if (failed || faced.length <= 0) return;
  const location mid = faced.locAlong(faced.length / 2, startEnd);
  const int code = faced.angle ? faced.angle : angleX::closeAngle(&faced, 1e-4);
  const int degrees = code ? angleX::diffAngle360(1, code)
                           : static_cast<int>(std::lround(std::atan2(faced.vector::y, faced.vector::x) * 180.0 / M_PI));
  w.view.makeDevTrans(location3(static_cast<float>(mid.x), static_cast<float>(mid.y), 48.0f), degrees, 90, 0,
                      static_cast<float>(faced.length) + 24.0f, 144.0f);
  w.view.eye = location3(static_cast<float>(eye.x), static_cast<float>(eye.y), 48.0f);
}

struct frameTimes {
  double build = 0, load = 0, sort = 0, order = 0, fill = 0, painter = 0, zbuffer = 0, walk = 0;
  double loaded = 0, drawn = 0;
  long frames = 0;
};

// One frame step by step, then the two baselines on its polygons, then the walk on a fresh load.
void measureFrame(window3D& w, frameTimes& f) {
  auto t0 = clock3d::now();
  w.load();
  f.load += msSince(t0);
  t0 = clock3d::now();
  suppressEdges(*w.scene->sceneModel);
  orderTab(*w.scene);
  f.sort += msSince(t0);
  const std::vector<depthPolygon> unsplit = depthPolygons(*w.scene, w.house.p);
  f.loaded += w.scene->displayList.numNodes();
  t0 = clock3d::now();
  fineOrder(*w.scene);
  f.order += msSince(t0);
  f.drawn += w.scene->displayList.numNodes();
  w.img.fill(0xFFFFFFFFu);
  t0 = clock3d::now();
  w.scene->drawPlan2(w.dc);
  f.fill += msSince(t0);
  const std::vector<flatPolygon> ordered = flatten(*w.scene, w.house.p);
  w.img.fill(0xFFFFFFFFu);
  t0 = clock3d::now();
  painterFill(w.img, ordered);
  f.painter += msSince(t0);
  w.img.fill(0xFFFFFFFFu);
  t0 = clock3d::now();
  zBufferFill(w.img, w.depth, unsplit);
  f.zbuffer += msSince(t0);
  w.load();
  suppressEdges(*w.scene->sceneModel);
  orderTab(*w.scene);
  t0 = clock3d::now();
  fineOrder(*w.scene, pairSearch::entryByEntry);
  f.walk += msSince(t0);
  ++f.frames;
}

void report(benchmark::State& state, const frameTimes& f) {
  const double k = f.frames ? 1.0 / f.frames : 0;
  const double frame = (f.load + f.sort + f.order + f.fill) * k;
  state.counters["surfaces loaded"] = f.loaded * k;
  state.counters["entries drawn"] = f.drawn * k;
  if (f.build > 0) state.counters["build ms"] = f.build * k;
  state.counters["load ms"] = f.load * k;
  state.counters["orderTab ms"] = f.sort * k;
  state.counters["fineOrder ms"] = f.order * k;
  state.counters["fill ms"] = f.fill * k;
  state.counters["frame ms"] = frame;
  state.counters["QPainter ms"] = f.painter * k;
  state.counters["z-buffer ms"] = f.zbuffer * k;
  state.counters["frame/QPainter"] = frame / (f.painter * k);
  state.counters["frame/z-buffer"] = frame / (f.zbuffer * k);
  state.counters["fill/QPainter"] = f.fill / f.painter;
  state.counters["fineOrder walk ms"] = f.walk * k;
  state.counters["walk/fineOrder"] = f.walk / f.order;
}

// Opens the window as its command does: the view framed, the model built and coloured, then
// the first paint, which maps every surface.
void open(window3D& w, int n) {
  w.current();
  if (w.scene->kind == 1) {
    elevationView(w, n);
  } else {
    if (w.scene->kind == 2)
      cameraView(w);
    else
      overviewView(w);
    w.house.p.mainViewAll(0);
  }
  w.scene->sceneModel->shadeAllSurfaces(0);
  w.paint();
}

// The overview, its model built again from scratch before each frame.
void BM_Overview(benchmark::State& state) {
  keepGlobals keep;
  const int n = static_cast<int>(state.range(0));
  gridHouse house(n);
  window3D w(house, 0);
  open(w, n);
  plan3D& model = *w.scene->sceneModel;
  frameTimes f;
  for (auto _ : state) {
    w.current();
    auto t0 = clock3d::now();
    model.regen(0);
    f.build += msSince(t0);
    w.paint();  // the frame after a rebuild maps every surface; the frames measured are repaints
    measureFrame(w, f);
  }
  report(state, f);
  state.counters["model surfaces"] = model.numNodes();
}
BENCHMARK(BM_Overview)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Repaints of a camera view (kind 2) or a wall elevation (kind 1).
void BM_Repaints(benchmark::State& state, int kind) {
  keepGlobals keep;
  const int n = static_cast<int>(state.range(0));
  gridHouse house(n);
  window3D w(house, kind);
  open(w, n);
  frameTimes f;
  for (auto _ : state) measureFrame(w, f);
  report(state, f);
}
BENCHMARK_CAPTURE(BM_Repaints, camera, 2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaints, elevation, 1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// fineOrder of the overviews of 5 x 5 and of 10 x 10 rooms in one run: the growth from one to
// the other as a power of the number of surfaces loaded, with its own search and with the plain
// walk.
void BM_OverviewOrderGrowth(benchmark::State& state) {
  keepGlobals keep;
  gridHouse small(5), large(10);
  window3D ws(small, 0), wl(large, 0);
  open(ws, 5);
  open(wl, 10);
  frameTimes fs, fl;
  for (auto _ : state) {
    measureFrame(ws, fs);
    measureFrame(wl, fl);
  }
  const double surfaces = std::log(fl.loaded / fs.loaded);
  state.counters["fineOrder power"] = std::log(fl.order / fs.order) / surfaces;
  state.counters["walk power"] = std::log(fl.walk / fs.walk) / surfaces;
  state.counters["5x5 fineOrder ms"] = fs.order / fs.frames;
  state.counters["10x10 fineOrder ms"] = fl.order / fl.frames;
  state.counters["5x5 walk ms"] = fs.walk / fs.frames;
  state.counters["10x10 walk ms"] = fl.walk / fl.frames;
}
BENCHMARK(BM_OverviewOrderGrowth)->Unit(benchmark::kMillisecond);

}  // namespace
