// The hidden-line output of a scene: walks its ordered display list and draws the result.
#include <algorithm>
#include <cstdio>

#include "geometry/devtrans3.h"
#include "geometry/drawprim.h"
#include "geometry/messages.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"
#include "view3d/hiddenline.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

// The vertices are handed on as a flat run of int16 triples, which the assertion on the size of
// devVert guards; of the normal only the sign of z is passed on.
void edgeCheck(plotLines* pieces, int i, int& count, const surface* polygon, int k) {
  const int nz = polygon->devNormal[2];
  static_assert(sizeof(devVert) == 3 * sizeof(int16), "device vertices are x, y, z triples");
  edgeCheckOutline(pieces, i, count, reinterpret_cast<const int16*>(polygon->devVerts()), polygon->vertexCount,
                   nz > 0 ? 1 : nz < 0 ? -1 : 0, k);
}

std::vector<plotLines> getPlotterLines(viewScene& scene) {
  const surfList& l = scene.displayList;
  const int highest = l.lastIndex();
  int limit = 2 * highest > kMinPlotLines ? 2 * highest : kMinPlotLines;
  if (limit > kMaxPlotLines) limit = kMaxPlotLines;
  std::vector<plotLines> lines;
  lines.reserve(static_cast<std::size_t>(limit));
  const int k = conv3D && conv3D->subPixel > 0 ? conv3D->subPixel : 1;
  plotLines pieces[kMaxEdgePieces];
  for (int idx = highest, done = 0; idx >= 0; --idx, ++done) {
    if (done > 0 && done % 100 == 0) {
      char text[40];
      std::snprintf(text, sizeof text, "Lay: %d/%d", done, highest);
      showTextPad(text);
    }
    const surface* s = l.at(idx);
    if (!s || s->colorByte == 254) continue;
    const int n = s->vertexCount;
    for (int e = 0; e < n; ++e) {
      // With edgeBits 5 only edges 0 and 2 of the first twelve are drawn; edges from 12 on are not
      // looked up and are drawn regardless.
      if (e < 12 && !(s->edgeBits & (1u << e))) continue;
      const devVert& a = s->devVerts()[e];
      const devVert& b = s->devVerts()[(e + 1) % n];
      pieces[0] = {a.x, a.y, b.x, b.y};
      int count = 1;
      const int minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
      const int minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
      // Polygons later in the display list cover earlier ones, so the edge is cut against each
      // later polygon whose device box meets its own, until no piece is left.
      for (int q = idx + 1; q <= highest && count > 0; ++q) {
        const surface* t = l.at(q);
        if (!t || t->colorByte == 254) continue;
        if (t->devMax[0] < minX || t->devMin[0] > maxX || t->devMax[1] < minY ||
            t->devMin[1] > maxY)
          continue;
        // The bound is taken before the pass: pieces added while cutting against this polygon are
        // not cut against it again, only against the ones after it.
        for (int p = 0, cut = count; p < cut; ++p) edgeCheck(pieces, p, count, t, k);
        dropShortPieces(pieces, count);
      }
      // Reaching the limit ends the output with the lines gathered so far. As the walk starts at
      // the end of the list, the polygons left out are the earliest in it.
      if (static_cast<int>(lines.size()) + count >= limit) {
        error(773);
        return lines;
      }
      lines.insert(lines.end(), pieces, pieces + count);
    }
  }
  return lines;
}

// Integer division drops the fraction toward zero: at 4 sub-pixels to the pixel, 10 becomes 2 and
// -3 becomes 0.
void drawPlotterLines(HDC dc, const plotLines* lines, int count) {
  const int k = conv3D && conv3D->subPixel > 0 ? conv3D->subPixel : 1;
  for (int i = 0; i < count; ++i) {
    MoveToEx(dc, lines[i].x1 / k, lines[i].y1 / k, nullptr);
    LineTo(dc, lines[i].x2 / k, lines[i].y2 / k);
  }
}

void drawPlotterLines2(HDC dc, const plotLines* lines, int count, const devTrans3& view,
                       double scale, int x, int y) {
  // With scale 0.5 and 4 sub-pixels f is 0.125, so 800 lands 100 from the origin. The offset is
  // made whole before the origin is added, so its rounding does not depend on where the snapshot
  // is placed.
  const double f = scale / (view.subPixel > 0 ? view.subPixel : 1);
  // A snapshot drawn at a scale far past the device (a damaged layout, a deep zoom) must not
  // wrap round to the other side.
  const auto at = [f](int origin, int16 v) { return devTrunc(origin + double(devTrunc(f * v))); };
  for (int i = 0; i < count; ++i) {
    MoveToEx(dc, at(x, lines[i].x1), at(y, lines[i].y1), nullptr);
    LineTo(dc, at(x, lines[i].x2), at(y, lines[i].y2));
  }
}
