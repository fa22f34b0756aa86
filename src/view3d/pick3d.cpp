#include "view3d/pick3d.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

// Crossing-number test of a device point against a polygon's device outline. An edge counts when
// its ends lie on different sides of px; a vertex exactly at px keeps the side of the vertex
// before it, so that an outline passing through the point's column is counted once.
bool insideOutline(const surface* s, long px, long py) {
  const devVert* v = const_cast<surface*>(s)->devVerts();
  const int n = s->vertexCount;
  if (n < 3) return false;
  // The side of the last vertex off the point's column is the side the walk starts from.
  int prevSide = -1;
  for (int i = n - 1; i >= 0 && prevSide < 0; --i)
    if (v[i].x != px) prevSide = v[i].x > px ? 1 : 0;
  if (prevSide < 0) return false;  // every vertex in the point's column: no area there
  int crossings = 0;
  for (int i = 0; i < n; ++i) {
    const devVert& a = v[(i + n - 1) % n];
    const devVert& b = v[i];
    const int here = b.x == px ? prevSide : (b.x > px ? 1 : 0);
    if (here != prevSide && a.x != b.x) {
      const long y = a.y + (px - a.x) * static_cast<long>(b.y - a.y) / (b.x - a.x);
      if (y < py) ++crossings;
    }
    prevSide = here;
  }
  return (crossings & 1) != 0;
}

// The scene of the 3D window clicked: the scene drawn last may be another window's, and a pick
// in that one would look for polygons the clicked window never showed.
viewScene* clickedScene(HWND window) {
  if (wA)
    for (int i = 0; i < kWindowSlots; ++i)
      if (wA[i].hWnd && wA[i].hWnd == window && wA[i].kind == 3)
        if (viewScene* s = dynamic_cast<viewScene*>(wA[i].mPlan)) return s;
  if (viewScene* s = dynamic_cast<viewScene*>(cPlan)) return s;
  return vScene;
}

}  // namespace

surface* viewScene::pickSurface(POINT point, int anyFacing) {
  devTrans3* t = getDevTrans();
  conv3D = t;
  const long k = t ? std::max<long>(t->subPixel, 1) : 1;
  const long px = point.x * k, py = point.y * k;
  // A rectangle of no width: the last load is reused when it held the point.
  RECT at{point.x, point.y, point.x, point.y};
  int stage = 0;
  drawPlan(nullptr, at, stage, 0);
  for (int i = displayList.lastIndex(); i >= 0; --i) {
    const surface* s = displayList.at(i);
    if (!s) continue;
    if (px < s->devMin[0] || px > s->devMax[0] || py < s->devMin[1] || py > s->devMax[1]) continue;
    if (!insideOutline(s, px, py)) continue;
    if (anyFacing) return const_cast<surface*>(s);
    const long nx = std::labs(s->devNormal[0]), ny = std::labs(s->devNormal[1]), nz = std::labs(s->devNormal[2]);
    return nx <= 2 * nz && ny <= 2 * nz ? const_cast<surface*>(s) : nullptr;
  }
  return nullptr;
}

int surfaceColorNumber(BYTE colorByte) {
  // An outline-only polygon has no colour, and one not coloured yet (255) none of the plan's:
  // the flat-colour rule would make 255 colour number 59, past the plan's colours.
  if (colorByte >= 254) return -1;
  return colorByte < 224 ? colorByte / 8 : colorByte - 196;
}

void surfColorPick(HWND window, POINT point) {
  vScene = clickedScene(window);
  if (!vScene) return;
  const surface* s = vScene->pickSurface(point, 1);
  if (!s) return;
  const int number = surfaceColorNumber(s->colorByte);
  if (number < 0) return;
  int16 colour = static_cast<int16>(number);
  POINT screen = point;
  ClientToScreen(window, &screen);
  if (!DoColorDlg(cG ? cG->hInstance : nullptr, window, colour, screen.x, screen.y)) return;
  // A palette device shows the changed entry at once; elsewhere the window paints again.
  HDC dc = GetDC(nullptr);
  const bool palette = dc && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
  if (dc) ReleaseDC(nullptr, dc);
  if (!palette) invalRect(nullptr, TRUE);
}
