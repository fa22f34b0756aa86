// Painting a scene: the working transforms of the draw, the load, the depth order, then the
// polygons back to front (or the visible lines on a pen plotter).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/winconst.h"
#include "plan/plan.h"
#include "plan/planpalette.h"
#include "shell/shelllink.h"
#include "view3d/depthorder.h"
#include "view3d/hiddenline.h"
#include "view3d/plan3d.h"
#include "view3d/scenedraw.h"
#include "view3d/sceneload.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

constexpr int kDevLimit = 16000;  // the largest device coordinate ordering may meet

bool printing() { return cG && cG->printMode != 0; }

// The sub-pixel factor for a window whose extent is m pixels, lowered until no translation of
// the view matrix leaves 16-bit device range.
int subPixelFor(long m, const transform3& matrix) {
  const int cap = debugVal[5] > 0 ? debugVal[5] : 1024;
  double k = m > 0 ? double(kDevLimit / m) : double(cap);
  k = std::min<double>(k, cap);
  for (int i = 0; i < 3; ++i) {
    const double term = std::fabs(double(matrix.matrix[i][3]));
    if (term * k > kDevLimit) k = kDevLimit / term;
  }
  return std::max(1, int(std::trunc(k + 0.1)));
}

}  // namespace

int drawSubPixel(long m, const transform3& matrix) { return subPixelFor(m, matrix); }

void setWorkingTransforms(devTrans3& t) {
  const float k = float(std::max<int>(t.subPixel, 1));
  transShift = t.toDevT;
  transShift.perspective = 0;
  transShift.settrans(3, k, 0.0f, 0.0f);
  transNonPer = transShift;
  viewPtDev = transNonPer * t.eye;
  if (t.perspective) {
    transform3 p;
    p.identity();
    p.matrix[0][2] = t.persCoef[0];
    p.matrix[1][2] = t.persCoef[1];
    p.matrix[3][2] = t.persCoef[3] / k;
    p.perspective = 1;
    transShift = p * transNonPer;
    transShift.perspective = 1;
  }
}

void viewScene::drawPlan(HDC hdc, RECT& r, int& stage, int all) {
  (void)all;
  stage = 0;
  devTrans3* t = getDevTrans();
  if (!t && conv && conv->which() == cc::devTrans3) t = static_cast<devTrans3*>(conv);
  if (!t) t = conv3D;
  if (!t || !sceneModel) return;
  vScene = this;
  conv3D = t;
  if (t->stamp == 0) {
    RECT e = r;
    if (!printing()) setRect(e);
    long m = long(e.right) - e.left;
    for (long c : {long(r.left), long(r.top), long(r.right), long(r.bottom)}) m = std::max(m, std::labs(c));
    const int k = subPixelFor(m, t->toDevT);
    if (k != t->subPixel) {
      t->subPixel = static_cast<int16>(k);
      // Coordinates cached under another factor must not be taken for this one.
      t->prevStamp = 0;
    }
  }
  setWorkingTransforms(*t);
  if (!loadDevice(r)) return;
  suppressEdges(*sceneModel);
  orderTab(*this);
  fineOrder(*this);
  if (!hdc) return;
  if (cG && (cG->printMode & 8)) {
    std::vector<plotLines> lines = getPlotterLines(*this);
    drawPlotterLines(hdc, lines.data(), int(lines.size()));
    return;
  }
  drawPlan2(hdc);
}

namespace {

// The surface's points in device pixels, appended to `out`.
void appendPoints(const surface* s, std::vector<POINT>& out) {
  const int k = conv3D ? std::max<int>(conv3D->subPixel, 1) : 1;
  for (int i = 0; i < s->vertexCount; ++i) out.push_back(POINT{s->devVerts()[i].x / k, s->devVerts()[i].y / k});
}

// Whether the surface is filled with the dc's current brush rather than a colour of its own.
bool currentBrush(const surface* s, const viewScene* scene) {
  return s->colorByte == 255 || !scene || !scene->shaded || (cG && cG->printMode == 1);
}

// The widest pen a surface is drawn with: the two-pixel pen of floors and ceilings.
constexpr int kSurfacePenReach = 2;
constexpr std::size_t kFewSurfaces = 64;

}  // namespace

void viewScene::drawPlan2(HDC hdc) {
  // Surfaces that the fills of nearer ones hide whole are left out: in back to front order every
  // pixel of them would be painted over. Kept from frame to frame for their room.
  static std::vector<surface*> list;
  static std::vector<POINT> pts;
  static std::vector<int> counts;
  static std::vector<BYTE> solid, hidden;
  list.clear(), pts.clear(), counts.clear(), solid.clear();
  surfScan d(displayList);
  while (surface* s = d.next()) {
    list.push_back(s);
    const std::size_t before = pts.size();
    if (s->vertexCount > 0) appendPoints(s, pts);
    counts.push_back(static_cast<int>(pts.size() - before));
    solid.push_back(s->colorByte != 254 && !currentBrush(s, vScene));
  }
  hidden.assign(list.size(), 0);
  // A camera inside the house sees its walls hide most of the rooms behind them. From above (an
  // overview) or square on (an elevation) little is hidden, and the search for it costs more than
  // it saves; so does a short list.
  if (list.size() >= kFewSurfaces && conv3D && conv3D->perspective)
    HiddenPolygons(hdc, pts.data(), counts.data(), static_cast<int>(list.size()), solid.data(), kSurfacePenReach,
                   hidden.data());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!hidden[i]) drawSurf(hdc, list[i]);
}

void drawSurf(HDC hdc, surface* s) {
  if (!hdc || !s || s->vertexCount < 1) return;
  const int n = s->vertexCount;
  static std::vector<POINT> pts;   // kept from surface to surface for its room
  pts.clear();
  appendPoints(s, pts);
  const viewScene* scene = vScene;
  if (s->colorByte != 254) {
    const bool piece = (s->surfFlags & (kSurfClipPiece | kSurfSplitPiece)) != 0;
    const bool noOutline = debugVal[3] == 0 || (debugVal[3] == 1 && piece);
    const bool meta = cG && cG->metaOutput;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HGDIOBJ stockPen = nullptr;
    if (currentBrush(s, scene)) {
      stockPen = GetStockObject(noOutline ? NULL_PEN : WHITE_PEN);
    } else if (printing() || meta || debugVal[15]) {
      plan* p = scene->scenePlan;
      const COLORREF c = p ? paletteColor(*p, s->colorByte) : RGB(0, 0, 0);
      brush = CreateSolidBrush(c);
      if (noOutline) stockPen = GetStockObject(NULL_PEN);
      else pen = CreatePen(PS_SOLID, 1, c);
    } else {
      const COLORREF c = PALETTEINDEX(s->colorByte);
      brush = CreateSolidBrush(c);
      // Floors and ceilings are cut into pieces, one often ending in the middle of another's
      // edge, so their shared edges meet only to the sub-pixel; a pen of their own colour two
      // pixels wide closes the seams that the fills alone leave, on any screen.
      const bool floorPen = s->partCode >= 60 && s->partCode <= 63;
      if (noOutline && !floorPen) stockPen = GetStockObject(NULL_PEN);
      else pen = CreatePen(PS_SOLID, floorPen ? 2 : 1, c);
    }
    const int saved = meta ? SaveDC(hdc) : 0;
    HGDIOBJ oldPen = SelectObject(hdc, pen ? static_cast<HGDIOBJ>(pen) : stockPen);
    HGDIOBJ oldBrush = brush ? SelectObject(hdc, brush) : nullptr;
    Polygon(hdc, pts.data(), n);
    if (oldPen) SelectObject(hdc, oldPen);
    if (oldBrush) SelectObject(hdc, oldBrush);
    if (saved) RestoreDC(hdc, saved);
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
  unsigned drawn = s->edgeBits;
  if (scene && (static_cast<uint16>(scene->displayed) & 0x40) && !printing() && (s->partCode == 31 || s->partCode == 33) &&
      s->subIndex <= 3)
    drawn = 0xFF;
  int cur = n - 1;
  MoveTo(hdc, pts[cur].x, pts[cur].y);
  for (int j = 0; j < n; ++j) {
    const int next = (cur + 1) % n;
    if (cur > 11 || (drawn & (1u << cur))) {
      LineTo(hdc, pts[next].x, pts[next].y);
      SetPixel(hdc, pts[next].x, pts[next].y, RGB(0, 0, 0));
    } else {
      MoveTo(hdc, pts[next].x, pts[next].y);
    }
    cur = next;
  }
}

void DoElevPaint(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  const int slot = wANumber(w);
  viewScene* scene = wA && slot >= 0 && slot < kWindowSlots ? dynamic_cast<viewScene*>(wA[slot].mPlan) : nullptr;
  const RECT& r = ps.rcPaint;
  if (dc && scene && r.right > r.left && r.bottom > r.top) {
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HPALETTE oldPal = nullptr;
    if (scene->shaded) {
      ++paintCount3D;
      getPlanPal(w);
      if (plan* p = scene->scenePlan; p && p->hPalette) {
        oldPal = SelectPalette(dc, p->hPalette, FALSE);
        RealizePalette(dc);
      }
    }
    RECT area = r;
    int stage = 0;
    scene->drawPlan(dc, area, stage, 1);
    wA[slot].rectPending = 0;
    SetCursor(before);
    if (oldPal) SelectPalette(dc, oldPal, FALSE);
  }
  EndPaint(w, &ps);
}
