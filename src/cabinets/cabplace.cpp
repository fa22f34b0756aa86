// Placing cabinets and library items: a press on an existing item selects it or drops the held
// library item into it; a press elsewhere makes a new item and fits it into the room at once.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "CADN/fixtheader.h"
#include "cabinets/cabfront.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "cabinets/fireplacec.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

using namespace frontEdit;

namespace {

// Null when there is no active window; callers then skip the drawing but still finish the edit.
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }

// The held library item counts in the library modes unless a cabinet paste waits, and whenever
// a paste of another kind than a cabinet or a fireplace is armed.
fixtHeader* heldItem(int mode, fixtHeader** held) {
  if (!held || !*held) return nullptr;
  const int paste = cG ? cG->pasteState : 0;
  // In the fixtures mode a paste state of 0 gives the held item, while states 330 to 333 and 476
  // give null in each mode.
  if (((mode == cmd::fixtures || mode == cmd::furniture) && paste < 330) || (paste > 333 && paste != 476)) return *held;
  return nullptr;
}

const cabDefaultBlock* defaults() {
  plan* p = currentPlan();
  return p ? p->cabDefaults : nullptr;
}

// An item can be pressed only where the plan window draws it. A cabinet carrying a built-in sink
// or appliance counts as a cabinet; a free-standing fireplace is drawn whatever the window shows.
bool hidden(const cabinet* c) {
  // With no window to ask, each display bit counts as set and nothing is hidden.
  const unsigned shown = wAp ? wAp->displayed : 0xFFFFu;
  if (c->which() == cc::firePlaceC) return false;
  if (!c->fixture) return !(shown & 0x20);
  if (c->fixture->isFurniture()) return !(shown & 0x100);
  return !(shown & (freeStanding(c->fixture) ? 0x80 : 0x20));
}

// The message of a held item dropped onto cabinet c, 0 when it may go in; 4: c is too small.
int dropRefusal(cabinet* c, fixtHeader* item) {
  if (freeStanding(c->fixture)) return 16016;
  if (freeStanding(item)) return item->isFurniture() ? 16010 : 16001;
  if (c->type == 2) return 16013;
  if ((item->flags & 0x400) && c->type != 0) return 16011;
  // The name test is case-sensitive and looks at the first three letters; such an item needs a
  // cabinet with a corner size.
  const bool cornerSink = item->type == 1 && std::strncmp(item->name, "Crn", 3) == 0;
  if (cornerSink && !c->cornerSize) return 16018;
  if ((item->flags & 0x800) && item->type != 14 && c->type != 1) return 16017;
  if (c->special & 7) return 16012;
  return 0;
}

}  // namespace

cabMove* cabMove::startEdit(location& at, int mode, fixtHeader** held, int& result) {
  result = 0;
  fixtHeader* item = heldItem(mode, held);
  // A held library item is treated as a base cabinet from here on, which also settles the type
  // that findCab searches with.
  if (item) mode = cmd::baseCabinet;
  double along = 0, across = 0;
  cabinet* c = cabinet::findCab(at, mode - 330, along, across);
  const plan* p = currentPlan();
  const double reach = p ? p->snapDist / 2 : 6;
  // The press must be within half the snap distance in both directions. Otherwise result stays 0
  // with no tool, so the caller can tell this from a refusal.
  if (!c || std::max(along, across) >= reach) return nullptr;
  if (mode == cmd::freeFireplace && c->which() != cc::firePlaceC) {
    userErr2(16005);
    result = 1;
    return nullptr;
  }
  if (hidden(c)) {
    // With an item in hand a hidden cabinet is treated as not found, so result stays 0.
    if (!item) result = -1;
    return nullptr;
  }
  HWND w = currentWindow();
  if (item) {
    int message = dropRefusal(c, item);
    // Replacing a fixture asks first, and a nonzero answer stops here, before the cabinet has been
    // changed.
    if (!message && c->fixture && userErr(16900)) {
      result = 1;
      return nullptr;
    }
    // The cabinet must be strictly larger than the item: an item 24 wide does not go into a width
    // of 24. The cabinet is selected all the same, with its tool returned alongside result 4.
    if (!message && !(c->width > item->width && c->vGetlength() > item->depth)) {
      userErr2(16004);
      result = 4;
      cabMove* t = cHeapNew(new cabMove(c), 5802);
      t->makeHandles();
      if (w) {
        t->drawHandles(w, 2);
        t->tmpDraw(w, 0);
      }
      return t;
    }
    if (message) {
      userErr2(message);
      result = 1;
      return nullptr;
    }
    // From here the cabinet may change, as sinkOK can rewrite its front; it shows its own message
    // when it refuses.
    if (!sinkOK(c, item)) {
      result = 1;
      return nullptr;
    }
    plan* pl = currentPlan();
    // The two update3D calls enclose the exchange, 1 before the old fixture goes and 2 once the
    // new one is in.
    if (pl) pl->update3D(c, 1, 0);
    if (c->fixture) {
      // The old fixture's flags are needed here, so this must run before it is deleted. The front
      // was still cut for that appliance when sinkOK first ran, so it is reset and sinkOK applied
      // again.
      if ((c->fixture->flags & 0x800) && (item->flags & 0x400)) {
        c->defaultFront();
        sinkOK(c, item);
      }
      cHeapDelete(c->fixture);
      c->fixture = nullptr;
    }
    // The held pointer is left alone, so the same item can be dropped into further cabinets.
    c->fixture = item->copyFixt();
    if (pl) pl->update3D(c, 2, 0);
    invalRect(nullptr, TRUE);
    result = -1;
    return nullptr;
  }
  cabMove* t = cHeapNew(new cabMove(c), 5803);
  t->makeHandles();
  if (w) {
    t->drawHandles(w, 2);
    t->tmpDraw(w, 0);
  }
  return t;
}

int sinkOK(cabinet* c, fixtHeader* item) {
  const int n = count(c);
  // For item types 1 to 3 the whole front is checked before anything is written, so a refusal
  // leaves it untouched. The top item may be any kind but 3; those below must be kind 2, 4 or at
  // least 8.
  if (item->type >= 1 && item->type <= 3) {
    for (int i = 0; i < n; ++i) {
      const int k = kindOf(c->front[i]);
      const bool ok = i == 0 ? k != 3 : (k >= 8 || k == 4 || k == 2);
      if (!ok) {
        userErr2(16014);
        return 0;
      }
    }
    // A top item of kind 5 or 6 becomes kind 4 at the same height.
    if (n > 0 && (kindOf(c->front[0]) == 5 || kindOf(c->front[0]) == 6)) c->front[0] = make(4, topOf(c->front[0]));
    return 1;
  }
  if (item->flags & 0x800) {
    c->defaultFront();
    const cabDefaultBlock* d = defaults();
    const int gap = d ? d->panelGap : 16, counter = d ? d->counterThick : 24;
    // The usable top of the front lies below the panel gap and, on type 0, the counter. A
    // topHeight of 576 with the fallback values gives 576 - 16 - 24 = 536.
    const int h = c->topHeight - gap - (c->type == 0 ? counter : 0);
    int m = count(c);
    int index = 0, top = h;
    // On a tall front with two or more items the top one stays and the appliance goes in second,
    // at 1056; otherwise it becomes the first item.
    if (!(h <= 1120 || m < 2)) index = 1, top = 1056;
    // Items shift from the last one backward so none is overwritten before it is moved. The limit
    // of 6 keeps the writes within slots 0 to 6; a seventh item is lost.
    for (int i = std::min(m, 6) - 1; i >= index; --i) c->front[i + 1] = c->front[i];
    c->front[index] = make(15, top);
    setCount(c, std::min(m + 1, 7));
    frontDelCovered(c, index, h - 384);
    return 1;
  }
  return 1;
}

void frontDelCovered(cabinet* c, int index, int bottom) {
  int n = count(c);
  if (index < 0 || index >= n) return;
  const int F = floorLine(c);
  // The items just below the appliance that reach into its space go; those wholly below stay.
  int firstKept = index + 1;
  while (firstKept < n) {
    // An item's lower edge is the top of the next one, or the floor line for the last.
    const int lower = firstKept + 1 < n ? topOf(c->front[firstKept + 1]) : F;
    // The first item reaching more than 32 (2 inches) below the opening ends the removal. With
    // bottom = 152, one ending at 130 goes and one ending at 64 stays. If the floor line is not
    // below bottom, everything under the appliance goes.
    if (lower < bottom - 32 && F < bottom) break;
    ++firstKept;
  }
  const int dropped = firstKept - (index + 1);
  for (int i = firstKept; i < n; ++i) c->front[i - dropped] = c->front[i];
  n -= dropped;
  // The first item kept is pulled to the appliance's lower edge, unless it is already within 10 of
  // it.
  if (index + 1 < n && std::abs(topOf(c->front[index + 1]) - bottom) > 10)
    c->front[index + 1] = make(kindOf(c->front[index + 1]), bottom);
  // A last item whose top is under 32 is turned into kind 2.
  if (n > 0 && topOf(c->front[n - 1]) < 32) c->front[n - 1] = make(2, topOf(c->front[n - 1]));
  setCount(c, n);
}

cabMove* cabMove::create(location& at, int mode, fixtHeader** held) {
  fixtHeader* item = heldItem(mode, held);
  if (item) mode = cmd::baseCabinet;
  if (mode == cmd::freeFireplace) {
    cabMove* tool = nullptr;
    if (!firePlaceC::create(at, 48, &tool) || !tool) return nullptr;
    if (HWND w = currentWindow()) tool->tmpDraw(w, 0);
    return tool;
  }
  if (mode < cmd::baseCabinet || mode > cmd::shelfRod) return nullptr;
  int width = 24, depth = 24, height = 36;
  if (item) {
    if (!freeStanding(item)) {
      userErr(16002);
      return nullptr;
    }
    // Adding 0.9 before truncating rounds up to whole inches: 24.5 becomes 25, while 24.0 stays
    // 24.
    width = static_cast<int>(item->width + 0.9);
    depth = static_cast<int>(item->depth + 0.9);
    height = 84;
  } else if (mode == cmd::shelfRod) {
    width = 24, depth = 12, height = 70;
  } else if (const cabDefaultBlock* d = defaults()) {
    // The defaults are stored in sixteenths per cabinet type, so 576 gives 36.
    const int t = mode - 330;
    width = d->width[t] / 16;
    depth = d->depth[t] / 16;
    height = d->height[t] / 16;
  }
  cabMove* tool = nullptr;
  cabinet* c = createCabinet(at, mode - 330, width, depth, height, &tool, item);
  if (!c || !tool) return nullptr;
  if (item) {
    // Fitting may have narrowed or shortened the box below what the item needs. The tool refers to
    // the cabinet, so it is deleted first.
    if (c->width < item->width || c->vGetlength() < item->depth - 0.1) {
      cHeapDelete(tool);
      cHeapDelete(c);
      userErr(16003);
      return nullptr;
    }
    c->fixture = item->copyFixt();
  }
  if (HWND w = currentWindow()) tool->tmpDraw(w, 0);
  return tool;
}

cabinet* createCabinet(location& at, int type, int width, int depth, int height, cabMove** tool, fixtHeader* held) {
  *tool = nullptr;
  cabinet* c = nullptr;
  const cabDefaultBlock* d = defaults();
  if (cG && cmd::isCabinet(cG->pasteState) && cG->pasteItem &&
      cG->pasteItem->which() == cc::cabinet) {
    // Negating the state uses up the armed paste but keeps its number; heldItem then sees a value
    // below 330 and no longer a cabinet paste.
    cG->pasteState = static_cast<int16>(-cG->pasteState);
    c = static_cast<cabinet*>(cG->pasteItem)->copyCab();
    if (!c) return nullptr;
    c->location::x = at.x;
    c->location::y = at.y;
    *tool = initSetup(c, 100, held, c->width);
  } else {
    c = cHeapNew(new cabinet(at, width, depth, height), 5804);
    if (!c) return nullptr;
    *tool = initSetup(c, type, held, d ? d->minWidth : 9);
    c->frontInfo = static_cast<BYTE>(c->frontInfo & 0xF0);
    c->defaultFront();
    c->faceStyle = d ? d->faceStyle : 0;
    c->labelPosition();
  }
  // A failed fit shows as width 0 with no tool. The tool has already been deleted by initSetup,
  // while the cabinet is released here.
  if (c->width < 1 || !*tool) {
    if (*tool) cHeapDelete(*tool);
    *tool = nullptr;
    cHeapDelete(c);
    return nullptr;
  }
  return c;
}

// Works in stages: put the back to a close wall or take a direction from what is near, let the
// tool measure the room, turn to an open side or make a corner cabinet, then push and shrink away
// overlaps. Later stages update the tool's dist by hand as the box moves, so any change to
// position or size must be matched there. For a paste createCabinet passes the full width as
// minWidth, so a copy is refused rather than narrowed.
cabMove* initSetup(cabinet* c, int type, fixtHeader* held, int minWidth) {
  plan* p = currentPlan();
  const cabDefaultBlock* defs = p ? p->cabDefaults : nullptr;
  const location P = *c;
  const bool paste = type == 100;
  const int dI = static_cast<int>(c->vGetlength() + 0.01);
  const int extra = paste ? 0 : 12;
  const bool itemPlaced = freeStanding(held) || (paste && freeStanding(c->fixture));
  const int failure = c->which() == cc::firePlaceC ? 16006 : itemPlaced ? 16009 : 16007;
  if (!paste) {
    c->type = static_cast<int16>(type);
    if (type == 2) c->bottomHeight = defs ? defs->wallBottom : 864;
    else if (type == 3) c->bottomHeight = c->topHeight;
    else c->bottomHeight = 0;
  }
  double d = 32766;
  location q = P;
  wall* W = p ? p->closestWall(q, d, 0) : nullptr;
  auto fromWall = [&](vector& dir) {
    // The direction points from the wall toward the side the press was on. W must not be null when
    // this is called.
    dir = W->unitVectRight();
    if (d < 0) dir = -dir;
  };
  vector dir(0.0, -1.0, 1.0, -2);
  if (W && std::fabs(d) <= 12) {
    const int face = d > 0 ? 1 : 0;
    fromWall(dir);
    const vector right = W->unitVectRight();
    // Going back by the signed distance d gives the point on the wall's reference line; the half
    // thickness then brings the cabinet's back onto the near face. With d = 10 and half = 3 the
    // back ends up 3 from the line, on the side of the press.
    const location foot(P.x - right.x * d, P.y - right.y * d);
    const double half = W->halfthick(face);
    c->location::x = foot.x + dir.x * half;
    c->location::y = foot.y + dir.y * half;
    dir.length = dI;
    static_cast<vector&>(*c) = dir;
    // The link is made at both ends, in the cabinet's back entry and in the wall's own record.
    c->connect[2] = W;
    c->connectSide[2] = static_cast<whichSide>(face);
    W->addCab(c, face);
  } else {
    double along = 0, across = 0;
    cabinet* near = cabinet::findCab(q, c->type, along, across);
    const double m = near ? std::min(along, across) : 32766;
    if (W && std::fabs(d) < 30 && m > 30) fromWall(dir);
    else if (m < 30 && near) dir = near->unitVector();
    dir.length = dI;
    static_cast<vector&>(*c) = dir;
    // A cabinet's location is the middle of its back, so it steps back half the depth to centre
    // the body on the press.
    c->location::x = P.x - dir.x * dI / 2.0;
    c->location::y = P.y - dir.y * dI / 2.0;
  }
  cabMove* t = cHeapNew(new cabMove(c), 5805);
  if (!t) return nullptr;
  // The two distances across one direction add up to the gap less the box's size: a width of 24 in
  // a gap of 20 gives -4. No shift can cure that, so the box is turned once to try the other way.
  if (t->dist[0] + t->dist[1] < 0 || t->dist[2] + t->dist[3] < 0) t->rotate(rightSide);
  t->creating = 1;
  // With undo on the plan was saved before the item was made; the press that drags it saves
  // nothing more, so that Undo takes the new item away.
  t->noUndo = p && (p->planFlags & 0x0002) ? 1 : 0;
  t->startPt = P;
  t->currPt = P;
  auto fail = [&](int message) {
    // Width 0 is the sign of failure createCabinet looks for. The cabinet itself is left for the
    // caller to delete.
    userErr(message);
    cHeapDelete(t);
    c->width = 0;
    return static_cast<cabMove*>(nullptr);
  };
  bool open[4];
  for (int s = 0; s < 4; ++s) open[s] = t->dist[s] >= 0;
  const double reach = p ? p->snapDist / 2 : 6;
  if (c->type != 3 && c->which() == cc::cabinet && !held && W) {
    for (int e = 0; e < 2; ++e) {
      lobject* n = t->nb[e];
      if (!(t->dist[e] < reach) || !n || n->which() != cc::wall) continue;
      auto* side = static_cast<wall*>(n);
      const vector wd = side->unitVector(), ww = W->unitVector();
      // A corner needs a side wall at right angles to W. The distance to the press is truncated
      // first, so 9.8 still passes as 9.
      if (std::fabs(wd.x * ww.x + wd.y * ww.y) > 0.0001) continue;
      if (std::fabs(static_cast<int>(side->DistToLoc(P))) > 9) continue;
      if (c->cornerSize) {
        c->cornerSize = 0;
        // For a new cabinet this means side walls at both ends, so no corner can be made. Clearing
        // open brings the count of free sides to 0 below, and the fit fails.
        for (bool& o : open) o = false;
        break;
      }
      if (e == 1) {
        t->rotate(leftSide);
        // Turning changes which neighbour belongs to which side, so open has to be read again.
        for (int s = 0; s < 4; ++s) open[s] = t->dist[s] >= 0;
      }
      if (!paste) c->cornerSize = static_cast<BYTE>(std::clamp(dI, 1, 255));
    }
  }
  const int step = defs && defs->widthStep >= 16 ? defs->widthStep / 16 : 1;
  if (c->cornerSize) {
    const vector u = c->unitVector();
    if (t->dist[2] < 0) {
      const double f = -t->dist[2];
      c->location::x += u.x * f;
      c->location::y += u.y * f;
      t->dist[3] -= f;
      t->dist[2] = 0;
    }
    const double depth = c->vGetlength();
    // A corner cabinet becomes square, with the extra added for new ones: depth 24 and width 18
    // give g = 18, so both end up 36. Shifting right by half of g keeps the left end in place, and
    // the growth comes off the room on the right and in front.
    const int g = static_cast<int>(depth - c->width + extra);
    const vector right = c->unitVectRight();
    c->location::x += right.x * g / 2.0;
    c->location::y += right.y * g / 2.0;
    c->setCDepth(depth + extra);
    c->width = static_cast<int16>(c->width + g);
    t->dist[1] -= g;
    t->dist[3] -= extra;
  } else {
    int free = 0, only = -1;
    for (int s = 0; s < 4; ++s)
      if (open[s]) ++free, only = s;
    if (free == 0) return fail(failure);
    int turn = only;
    // With several open sides, one with a wall within 8 behind it is preferred, trying the front
    // first. Next comes a side that lines the item up with an adjoining cabinet, and failing both,
    // the highest-numbered open side.
    if (free > 1) {
      turn = -1;
      for (int s = 3; s >= 0 && turn < 0; --s) {
        const int o = otherSide(s);
        if (open[s] && t->dist[o] < 8 && t->nb[o] && t->nb[o]->which() == cc::wall) turn = s;
      }
      static constexpr int adjacent[4][2] = {{2, 3}, {3, 2}, {1, 0}, {0, 1}};
      for (int s = 0; s < 4 && turn < 0; ++s) {
        if (!open[s]) continue;
        for (int k = 0; k < 2; ++k) {
          const int a = adjacent[s][k];
          lobject* n = t->nb[a];
          // The neighbour must show the end that continues the run: for s = 3, a cabinet on the
          // left shows its right side and one on the right its left side.
          if (t->dist[a] < 8 && n && n->which() == cc::cabinet && t->nbSide[a] == (k == 0 ? rightSide : leftSide)) {
            turn = s;
            break;
          }
        }
      }
      if (turn < 0) turn = only;
    }
    t->rotate(static_cast<whichSide>(turn));
  }
  for (int i = 0; i < 4; ++i) {
    if (t->dist[i] >= 0) continue;
    const int o = otherSide(i);
    const vector away = c->throughSide(static_cast<whichSide>(o));
    // An overlap is first met by sliding into the room opposite. With -4 on this side and 3
    // opposite, m = 3 leaves -1 and 0, and the remaining 1 has to come off the size.
    const double m = std::min(-t->dist[i], std::max(t->dist[o], 0.0));
    c->location::x += away.x * m;
    c->location::y += away.y * m;
    t->dist[i] += m;
    t->dist[o] -= m;
    if (t->dist[i] >= 0) continue;
    if (c->cornerSize) return fail(16008);
    const double over = -t->dist[i];
    if (i <= 1) {
      // Half the remaining overlap moves the centre, so losing the whole of it in width leaves the
      // opposite end where it was.
      c->location::x += away.x * over / 2;
      c->location::y += away.y * over / 2;
      const int narrowed = static_cast<int>(std::floor(c->width - over + 0.0001));
      t->dist[i] = 0;
      if (narrowed < minWidth) return fail(failure);
      // Widths go in steps up from the minimum: with minWidth 9 and step 3, 23 becomes 9 + 12 =
      // 21. The 2 left over is shared, 1 at each end.
      const int w = minWidth + (narrowed - minWidth) / step * step;
      // The narrowed cabinet stays in the middle of the room it was given.
      const double slack = c->width - over - w;
      t->dist[i] += slack / 2;
      t->dist[o] += slack / 2;
      c->setWidth(w);
    } else {
      // A back or a front that overlaps takes the overlap off the depth.
      const double D = c->vGetlength() - over;
      // Moving the back forward by the overlap keeps the front in place as the depth shrinks. For
      // a front overlap the back stays put.
      if (i == 2) {
        c->location::x += away.x * over;
        c->location::y += away.y * over;
      }
      t->dist[i] = 0;
      // A fireplace keeps the depth its firebox needs; a cabinet may go down to 6 inches.
      double least = 6, unused0 = 0, unused1 = 0;
      if (c->which() == cc::firePlaceC) c->getDepthVals(unused0, least, unused1);
      if (D < least) return fail(failure);
      c->setCDepth(D);
    }
  }
  // The cabinet joins the plan's list only after the failure exits, and only if it is not there
  // already.
  if (p && c->listIndex < 0) c->listIndex = static_cast<int16>(p->cabList.pAdd(c));
  for (int s = 0; s < 4; ++s) {
    if (!t->ghosts[s]) continue;
    // The ghosts were made with the tool, before the fitting, so they are brought to the final
    // place and width for a drag to start from.
    static_cast<pvector&>(*t->ghosts[s]) = static_cast<const pvector&>(*c);
    t->ghosts[s]->width = c->width;
    t->ghostBase[s] = *c;
  }
  return t;
}
