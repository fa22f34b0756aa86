/*
 * Turns plan positions into vertical lines of points and joins pairs of these lines into polygons
 * of the model in buildPlan3D. The height and label globals must be set first; getWallLocLine then
 * makes a line at each cut, and two neighbouring lines go to createWallSurf for a strip of wall or
 * to openingSurfaces for the panels round an opening. The flags put on the points while a line is
 * made decide later which upright edges are drawn and which panels exist.
 */
#include "view3d/walllines.h"

#include <algorithm>

#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "items/door.h"
#include "items/opening.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"

int16 gWallNo = 0;
int16 gSideNo = 0;
int16 gRoomInd = 255;
int16 gWallBot = 0;
int16 gCeiling = 0;
int16 gBase = 0;
int16 gTrimNo = 0;
int16 gTrimType = 40;

// With gWallBot 0 and gCeiling 96, an opening from 30 to 80 gives points at 0, 30, 80 and 96, and
// only the edge from 30 to 80 is drawn. With the sill at 0 its point is left out, and without an
// opening one drawn edge joins bottom and top.
void getWallLocLine(const location& at, opening* o, whichSide side, wallLines* line, int& count) {
  int head = 0, sill = 0;
  if (o) {
    head = o->top;
    sill = o->bottom;
    const int c = o->which();
    if ((c == cc::bayWindow || c == cc::bowWindow) && o->side == side) {
      // The bay's own face is cut round its seat and head board, not round the window alone.
      head = std::min(head + 6, static_cast<int>(gCeiling));
      // A sill at 30 drops to 18; one at 10 stops at gWallBot, which leaves no panel below it.
      sill = std::max(sill - 12, static_cast<int>(gWallBot));
    }
  }
  const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
  int n = 0;
  line[n] = wallLines{location3(x, y, gWallBot), 0};
  if (o && sill > gWallBot) {
    line[n].flags |= wallLines::belowSill;
    line[++n] = wallLines{location3(x, y, static_cast<float>(sill + gBase)), 0};
  }
  line[n].flags |= wallLines::drawUp;
  if (o && head < gCeiling) line[++n] = wallLines{location3(x, y, static_cast<float>(head + gBase)), wallLines::atHead};
  line[++n] = wallLines{location3(x, y, gCeiling), 0};
  count = n + 1;
}

void getWallLocLineS(const location& at, opening* o, whichSide side, wallLines* line, int& count, int top,
                     int bottom) {
  getWallLocLine(at, o, side, line, count);
  // Only the end points move. The sill and head were tested against gWallBot and gCeiling, so the
  // new heights must still enclose them.
  line[count - 1].loc.z = static_cast<float>(top);
  line[0].loc.z = static_cast<float>(bottom);
}

surface* createWallSurf(wallLines* a, int na, wallLines* b, int nb, whichEnd order) {
  if (order == endEnd) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  if (na < 2 || nb < 2 || na > wallLines::maxPoints || nb > wallLines::maxPoints) return nullptr;
  location3 v[2 * wallLines::maxPoints];
  int16 drawn[2 * wallLines::maxPoints] = {};
  int k = 0;
  // Top of a, down b, across the bottom, up a: edge k runs from vertex k to vertex k + 1.
  drawn[k] = 1;
  v[k++] = a[na - 1].loc;
  for (int j = nb - 1; j >= 1; --j) {
    // This edge goes down from b[j] to b[j - 1], so the flag of its lower point decides, as on the
    // a side.
    drawn[k] = (b[j - 1].flags & wallLines::drawUp) ? 1 : 0;
    v[k++] = b[j].loc;
  }
  drawn[k] = 1;
  v[k++] = b[0].loc;
  // The top of a is already vertex 0, so the loop stops below it and the last edge closes the
  // polygon.
  for (int i = 0; i <= na - 2; ++i) {
    drawn[k] = (a[i].flags & wallLines::drawUp) ? 1 : 0;
    v[k++] = a[i].loc;
  }
  if (k != na + nb) error(12);
  surface* s = plan3D::makeGenSurf(buildPlan3D, v, drawn, k, 0);
  if (!s) return nullptr;
  s->ownerNo = gWallNo;
  s->partCode = 50;
  s->subIndex = static_cast<uint8_t>(gRoomInd);
  s->edgeBits |= kEdgeWallFace;
  if (gSideNo == 0) s->edgeBits |= kEdgeWallSide0;
  if (gSideNo == 1) s->edgeBits |= kEdgeWallSide1;
  return s;
}

namespace {

// Stamps a panel of an opening: a wall face keeps its room, any other part names the opening.
void typePanel(surface* s, int partCode) {
  s->partCode = static_cast<uint8_t>(partCode);
  if (partCode != 50) s->subIndex = static_cast<uint8_t>(gTrimNo);
}

// The stool covers the sill line of a trimmed door or window: it is not drawn there.
bool sillLineCovered(opening* o) {
  if (!debugVal[2] || o->foundMark == 255 || o->which() >= cc::bayWindow) return false;
  return !(o->which() == cc::door && static_cast<door*>(o)->doorKind == door::garage);
}

}  // namespace

surface* openingSurfaces(opening* o, wallLines* a, wallLines* b, whichEnd order, int partCode) {
  surface* last = nullptr;
  int head = 1;
  if (a[0].flags & wallLines::belowSill) {
    if (surface* s = createWallSurf(a, 2, b, 2, order)) {
      typePanel(s, partCode);
      // Bit 0 is for edge 0, the panel's top edge and so the sill line, whichever way the two
      // lines were exchanged.
      if (o && sillLineCovered(o)) s->edgeBits &= static_cast<uint16>(~1u);
      last = s;
    }
    head = 2;
  }
  // The head is point 2 after a sill and point 1 without one. If the opening reaches the ceiling,
  // that point is the top, which has no atHead flag, and no panel is made.
  if (a[head].flags & wallLines::atHead) {
    if (surface* s = createWallSurf(a + head, 2, b + head, 2, order)) {
      typePanel(s, partCode);
      last = s;
    }
  }
  return last;
}

surface* makeHorizSurface(const location* points, float z, int count, int reverse) {
  constexpr int maxPoints = 80;
  if (count > maxPoints) {
    error(1121);
    return nullptr;
  }
  if (count < 3) return nullptr;
  location3 v[maxPoints];
  int16 drawn[maxPoints];
  for (int i = 0; i < count; ++i) {
    v[i] = location3(points[i], z);
    drawn[i] = 1;
  }
  return plan3D::makeGenSurf(buildPlan3D, v, drawn, count, reverse);
}
