#include "view3d/bay3d.h"

#include <algorithm>
#include <vector>

#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "view3d/doorwin3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

location plus(const location& p, const vector& v, double k = 1.0) { return location(p.x + v.x * k, p.y + v.y * k); }

// The unit's head and sill on face s: its own face is cut round the seat and head boards.
struct unitHeights {
  int head = 0;
  int sill = 0;
};

unitHeights heightsOn(const opening* o, whichSide s) {
  unitHeights h{o->top, o->bottom};
  if (s == o->side) {
    h.head = std::min(h.head + 6, static_cast<int>(gCeiling));
    h.sill = std::max(h.sill - 12, gBase - 12);
  }
  if (o->top >= gCeiling) h.head = gCeiling;
  return h;
}

// Wall lines run between the unit's sill and head, so an opening's sill or head that lies on
// either of them makes no empty panel: the line's limits are the unit's for the call.
struct lineLimits {
  int16 bot, top;
  lineLimits(const unitHeights& h) : bot(gWallBot), top(gCeiling) {
    gWallBot = static_cast<int16>(h.sill);
    gCeiling = static_cast<int16>(h.head);
  }
  ~lineLimits() {
    gWallBot = bot;
    gCeiling = top;
  }
  lineLimits(const lineLimits&) = delete;
  lineLimits& operator=(const lineLimits&) = delete;
};

struct line {
  wallLines pts[wallLines::maxPoints];
  int n = 0;
};

line lineAt(const location& at, opening* o, whichSide side, const unitHeights& h) {
  line l;
  lineLimits limits(h);
  getWallLocLineS(at, o, side, l.pts, l.n, h.head, h.sill);
  return l;
}

// As a wall's own face is wound: seen from its face side, whichever way the segment runs.
whichEnd windingOf(int faceSide) { return otherEnd(faceSide); }

// The seat at the sill and the head board at the head through the unit's corners on face s.
void seatAndHead(const opening* unit, const location* corners, int count, whichSide s, const unitHeights& h,
                 uint16 openEdge) {
  auto label = [&](surface* f, int code) {
    f->partCode = static_cast<BYTE>(code);
    f->ownerNo = gWallNo;
    f->subIndex = static_cast<BYTE>(gTrimNo);
  };
  if (unit->foundMark != 255) {
    if (surface* seat = makeHorizSurface(corners, static_cast<float>(h.sill), count, 0)) {
      label(seat, 62);
      if (h.sill == 0) seat->edgeBits &= static_cast<uint16>(~openEdge);
    }
  }
  if (s != unit->side || h.head < gCeiling) {
    if (surface* head = makeHorizSurface(corners, static_cast<float>(h.head), count, 1)) {
      label(head, 63);
      if (h.head == gCeiling) head->edgeBits &= static_cast<uint16>(~openEdge);
    }
  }
}

}  // namespace

void createBaySurf(bayWindow* bay, whichSide s) {
  if (!bay || !bay->owner) return;
  gTrimNo = static_cast<int16>(std::max(0, bay->owner->getOpen().position(bay)));
  const unitHeights h = heightsOn(bay, s);
  location ends[3][2];
  bool framed[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    subWall& seg = bay->bayWalls[i];
    const int fs = i == 1 ? 1 - s : s;
    const whichSide face = static_cast<whichSide>(fs);
    const int e1 = i < 2 ? i : 0, e2 = i < 2 ? i : 1;
    ends[i][0] = plus(seg.getLoc(startEnd), bay->getWCorner(e1, s));
    ends[i][1] = plus(seg.getLoc(endEnd), bay->getWCorner(e2, s));
    line a = lineAt(ends[i][0], nullptr, face, h), b = lineAt(ends[i][1], nullptr, face, h);
    nwindow& win = bay->bayWinds[i];
    const whichEnd order = windingOf(fs);
    if (win.width <= 0.1) {
      createWallSurf(a.pts, a.n, b.pts, b.n, order);
      continue;
    }
    framed[i] = true;
    const vector r = seg.unitVectRight();
    const double g = seg.shalfthick(fs);
    line j0 = lineAt(plus(seg.locAlong(win.pos - win.width / 2, startEnd), r, g), &win, face, h);
    line j1 = lineAt(plus(seg.locAlong(win.pos + win.width / 2, startEnd), r, g), &win, face, h);
    createWallSurf(a.pts, a.n, j0.pts, j0.n, order);
    openingSurfaces(&win, j0.pts, j1.pts, order, 43);
    createWallSurf(j1.pts, j1.n, b.pts, b.n, order);
  }
  const int p = s == 1 ? 0 : 1, q = 1 - p;
  const location corners[4] = {ends[p][0], ends[p][1], ends[q][1], ends[q][0]};
  seatAndHead(bay, corners, 4, s, h, 0x8);

  const int16 side = gSideNo;
  gSideNo = 2;
  const bool joined = bayCasingJoined(bay, s, &gtrimTab);
  if (joined) makeBayTrim(s, &gtrimTab, bay);
  for (int i = 0; i < 3; ++i) {
    if (!framed[i]) continue;
    nwindow* win = &bay->bayWinds[i];
    const whichSide face = static_cast<whichSide>(i == 1 ? 1 - s : s);
    if (!joined) makeTrim(face, &gtrimTab, win, 1);
    if (s == 0) {
      fixCaseThickness(&gcaseTab, win, buildPlan3D);
      makeTrim(face, &gcaseTab, win, 1);
      makeGenWindow(win);
    }
  }
  gSideNo = side;
}

void createBowSurf(bowWindow* bow, whichSide s) {
  if (!bow || !bow->owner) return;
  gTrimNo = static_cast<int16>(std::max(0, bow->owner->getOpen().position(bow)));
  const unitHeights h = heightsOn(bow, s);
  const bool found = bow->foundMark == 255;
  const int last = std::max(0, bow->segments - (found ? 1 : 0));
  const int k0 = s == bow->side ? 0 : 1;  // corner [0] lies on the bow's own face
  const whichEnd order = windingOf(s);
  constexpr int maxCorners = 80;
  location corners[maxCorners];
  int nc = 0;
  std::vector<pvector> sections;
  location prevB;
  surface* prev = nullptr;
  // The pairs name edges by their place round the polygons, which the face's winding decides:
  // a piece's far side and the next panels' near side are its edges for that winding.
  auto pair = [&](surface* f) {
    if (f && prev) buildPlan3D->edgeVisible(prev, f, order);
    if (f) prev = f;
  };
  // A section's piece is cut where the panels beside it end, so that each panel shares a whole
  // edge with it; its sides stay drawn all the way up, as an uncut piece's are.
  auto pieceLine = [&](const location& at) {
    line l = lineAt(at, found ? nullptr : &bow->bowWind, s, h);
    for (int i = 0; i + 1 < l.n; ++i) l.pts[i].flags |= wallLines::drawUp;
    return l;
  };
  for (int k = 0; k <= last; ++k) {
    location a[2], b[2];
    if (bow->getBowLocs(a, b, k) && bow->bowWind.owner) sections.push_back(*bow->bowWind.owner);
    line la = pieceLine(a[k0]), lb = pieceLine(b[k0]);
    if (k > 0 && !found) {
      line lp = lineAt(prevB, &bow->bowWind, s, h), lq = lineAt(a[k0], &bow->bowWind, s, h);
      pair(openingSurfaces(&bow->bowWind, lp.pts, lq.pts, order, 44));
    }
    pair(createWallSurf(la.pts, la.n, lb.pts, lb.n, order));
    if (nc + 2 <= maxCorners) {
      corners[nc++] = a[k0];
      corners[nc++] = b[k0];
    }
    prevB = b[k0];
  }
  // The corners walk out along the face and back along the main wall: the seat's first edge is
  // the one along the wall.
  if (nc >= 3) {
    std::rotate(corners, corners + nc - 1, corners + nc);
    if (s != bow->side) {
      // The other face winds the other way round, still starting along the wall.
      std::swap(corners[0], corners[1]);
      std::reverse(corners + 2, corners + nc);
    }
    seatAndHead(bow, corners, nc, s, h, 0x1);
  }
  if (found || bow->bowWind.width <= 0.1) return;
  if (static_cast<int>(sections.size()) == bow->segments) {
    const int16 keep = gSideNo;
    gSideNo = 2;
    makeBowTrim(s, &gtrimTab, bow, sections.data());
    gSideNo = keep;
  }
  if (s != 0) return;
  // The one window stands for each section's: the walk lays its segment along each section in
  // turn, where it gets its lining and sashes, and gives it back its own segment at the end.
  const int16 side = gSideNo;
  gSideNo = 2;
  fixCaseThickness(&gcaseTab, &bow->bowWind, buildPlan3D);
  for (int k = 0; k <= last; ++k) {
    location a[2], b[2];
    if (!bow->getBowLocs(a, b, k)) break;
    makeTrim(s, &gcaseTab, &bow->bowWind, 1);
    makeGenWindow(&bow->bowWind);
  }
  gSideNo = side;
}
