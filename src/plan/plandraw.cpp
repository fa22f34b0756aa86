// Drawing a plan: every item inside the painted area, group by group in a fixed order.
#include <algorithm>
#include <cmath>

#include "CADN/editgen.h"
#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "items/door.h"
#include "items/opening.h"
#include "items/service.h"
#include "items/textobj.h"
#include "plan/dimenline.h"
#include "plan/editroom.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "shell/shelllink.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"

// Draws the plan items that fall in the painted rectangle and works out the extent of the whole
// plan. setHiLow turns a rectangle into the four shared bounds below, and isIn tests segments
// against them, so a pass has to set the bounds before it tests anything. drawPlan sets them once
// for walls, electrical items and cabinets, and dispAllDimen later replaces them with wider ones.
// The stage argument tells the caller which group is being drawn. setRect does not use the bounds;
// it gathers boxes and stores the result in conv->devExtent and the caller's rectangle.
double lowX = 0.0, hiX = 0.0, lowY = 0.0, hiY = 0.0;

// The margin is in plan units and is added after conversion. Without conv, the rectangle is taken
// to be in plan units already.
void setHiLow(const RECT& rc, double margin) {
  tagFRECT f;
  if (conv) {
    RECT r = rc;
    conv->RectTofRect(f, r);
  } else {
    f = {static_cast<double>(rc.left), static_cast<double>(rc.top), static_cast<double>(rc.right),
         static_cast<double>(rc.bottom)};
  }
  // Conversion can turn an axis around, so the edges are sorted: left 100 and right 50 with margin
  // 37 give 13 to 137.
  lowX = std::min(f.left, f.right) - margin;
  hiX = std::max(f.left, f.right) + margin;
  lowY = std::min(f.top, f.bottom) - margin;
  hiY = std::max(f.top, f.bottom) + margin;
}

bool isIn(const pvector* p) {
  const double x0 = p->location::x, y0 = p->location::y;
  const double x1 = p->eGetx(), y1 = p->eGety();
  // The sign is dropped so both directions along an axis are handled alike; code 1 has a constant
  // y and code 2 a constant x.
  const int code = std::abs(static_cast<int>(p->getAngle()));
  if (code == 1) {
    if (y0 < lowY || y0 > hiY) return false;
    return !((x0 < lowX && x1 < lowX) || (x0 > hiX && x1 > hiX));
  }
  if (code == 2 && (x0 < lowX || x0 > hiX)) return false;
  // Rejects a segment just when both ends lie beyond the same bound. With bounds 0 to 100, a
  // slanted one from (-50, 90) to (10, 160) misses the corner yet is accepted: the test may draw
  // too much, but does not drop a segment that crosses the area.
  if (y0 < lowY && y1 < lowY) return false;
  if (y0 > hiY && y1 > hiY) return false;
  if (x0 < lowX && x1 < lowX) return false;
  if (x0 > hiX && x1 > hiX) return false;
  return true;
}

void plan::dispAllDimen(HDC hdc, RECT& rc, int manual, int automatic) {
  setHiLow(rc, 56);
  for (pnode* n = dimenList.get(); n; n = n->next) {
    dimenLine* L = static_cast<dimenLine*>(n->item);
    // Lines of kind 0 follow the automatic switch and all other kinds the manual one.
    if (L->kind == 0 ? !automatic : !manual) continue;
    bool in = isIn(L);
    for (int i = 0; !in && i < L->numMarks; ++i) {
      const dimenMark& m = L->marks[i];
      // The bounds are 56 wider than the painted area, so an extension of 36 or less from a line
      // outside them cannot reach it. Longer ones are tested as segments of their own.
      if (std::abs(m.extension) <= 36) continue;
      const location at = L->locAlong(m.at(), startEnd);
      const vector r = L->unitVectRight();
      const pvector ext(at, location(at.x + r.x * m.extension, at.y + r.y * m.extension), 0);
      in = isIn(&ext);
    }
    if (!in) continue;
    const int16 sel = L->selMark;
    // The selected mark is cleared while drawing, so the line paints as unselected, and is put
    // back afterwards.
    L->selMark = -1;
    L->draw(hdc);
    L->selMark = sel;
  }
}

namespace {

unsigned shown() { return wAp ? wAp->displayed : 0u; }
unsigned windOptions() { return wAp ? wAp->options : 0u; }

// An opening deep enough to reach out of the box of its wall may make the wall visible.
bool openingReachesIn(const wall* w, const opening* o, bool autoDims, int dimNumHeight) {
  const bool garage = o->which() == cc::door && static_cast<const door*>(o)->doorKind == door::garage;
  if (!(o->depth > 16.0 || garage)) return false;
  // Estimates how far the opening and its dimensions stand out from the wall. drawPlan's bounds
  // already allow 37 around the wall, so a reach of 34 or less needs no further test.
  double k = o->depth + 6.0;
  if (autoDims) k += 3.0 * dimNumHeight;
  if (k <= 34.0) return false;
  const double before = autoDims ? 30.0 : 0.0;
  const double span = o->width + (autoDims ? 60.0 : 0.0);
  // The probe runs parallel to the wall along the opening's width, with 30 more at both ends when
  // dimensions are shown.
  const location c = w->locAlong(o->pos - o->width / 2 - before, startEnd);
  const vector r = o->side == 0 ? w->unitVectLeft() : w->unitVectRight();
  auto test = [&](double off) {
    const location a(c.x + r.x * off, c.y + r.y * off);
    const pvector probe(a, vector(w->vGetx(), w->vGety(), span, w->getAngle()));
    return isIn(&probe);
  };
  // For a depth of 46 without dimensions, k is 52 and the probe lies 18 out from the wall; the
  // margin of the bounds covers the rest.
  if (test(k - 34.0)) return true;
  if (garage) {
    // A garage door also reaches into the side given by its swing, by its top height: a top of 84
    // is probed at 50.
    const vector r2 = static_cast<const door*>(o)->swing == 0 ? w->unitVectLeft() : w->unitVectRight();
    const double off = o->top - 34.0;
    const location a(c.x + r2.x * off, c.y + r2.y * off);
    const pvector probe(a, vector(w->vGetx(), w->vGety(), span, w->getAngle()));
    if (isIn(&probe)) return true;
  }
  return false;
}

}  // namespace

void plan::drawPlan(HDC hdc, RECT& rc, int& stage, int all) {
  // These bounds serve the tests up to the dimensions, including those in dispAllCabs, which keeps
  // them when called with inWindow set.
  setHiLow(rc, 37);
  if (changeCount == -1) return;
  const unsigned disp = shown();
  const bool autoDims = (disp & 0x2) != 0;
  const bool electrical = (disp & 0x200) != 0;
  stage = 1;
  alistScan ws(wallArray);
  while (lobject* o = ws.next()) {
    const int code = o->which();
    if (code != cc::wall && code != cc::curveWall) continue;
    wall* w = static_cast<wall*>(o);
    bool visible = isIn(w);
    opening* bow = nullptr;
    // Goes through the whole list even when the wall is visible, because the bow window is needed
    // below if the wall turns out not to be.
    for (pnode* n = w->openList.get(); n; n = n->next) {
      opening* op = static_cast<opening*>(n->item);
      if (op->which() == cc::bowWindow) bow = op;
      if (!visible && openingReachesIn(w, op, autoDims, dimNumHeight)) visible = true;
    }
    if (visible) {
      w->draw(hdc);
    } else if (bow && autoDims) {
      // The wall itself is outside, but the bow window's dimensions may still reach the painted
      // area.
      bow->drawDimen(hdc, 0);
    } else if (code == cc::curveWall) {
      // isIn tests the straight line between the wall's ends, which the curve leaves, so the
      // wall's device rectangle is compared with the painted one as well.
      RECT r;
      w->setRect(r);
      if (r.left < rc.right && rc.left < r.right && r.top < rc.bottom && rc.top < r.bottom) w->draw(hdc);
    }
    if (electrical && (visible || all) && w->servList.get()) {
      stage = 4;
      for (pnode* n = w->servList.get(); n; n = n->next) n->item->draw(hdc);
      stage = 1;
    }
  }
  if (foundSetup && foundSetup->foundType == 0) drawFootings(hdc, foundSetup->footingWidth);
  if (electrical) {
    stage = 4;
    for (pnode* n = servList.get(); n; n = n->next) {
      const location at = static_cast<service*>(n->item)->servPosition();
      if (all || (at.x >= lowX && at.x <= hiX && at.y >= lowY && at.y <= hiY)) n->item->draw(hdc);
    }
  }
  dispAllCabs(hdc, (disp & 0x20) != 0, (disp & 0x80) != 0, (disp & 0x100) != 0, 1, stage);
  stage = 5;
  if (disp & 0x4) {
    alistScan rs(roomList);
    while (lobject* o = rs.next())
      // The room draws its label and, as the window asks, the area or sizes under it.
      if (room* r = dynamic_cast<room*>(o); r && r->label) r->draw(hdc);
  }
  stage = 6;
  if (disp & 0x8) {
    for (pnode* n = textList.get(); n; n = n->next) n->item->draw(hdc);
  }
  stage = 1;
  {
    // Stairs draw with the pen they are handed. The reference floor is drawn in its own colour
    // throughout, so there they are handed a pen of it, not whatever the working floor left.
    HPEN refPen = hdc && cG && cG->refDrawing ? CreatePen(PS_SOLID, 0, getColor(0)) : nullptr;
    HGDIOBJ oldPen = refPen ? SelectObject(hdc, refPen) : nullptr;
    alistScan ps(stairParts);
    while (lobject* o = ps.next()) o->draw(hdc);
    for (pnode* n = stairList.get(); n; n = n->next) n->item->draw(hdc);
    if (refPen) {
      // The old pen has to go back first, since a GDI pen must not be deleted while it is selected
      // into a device context.
      SelectObject(hdc, oldPen);
      DeleteObject(refPen);
    }
  }
  if (disp & 0x3) {
    stage = 3;
    // This call replaces the shared bounds with wider ones, so anything tested against the margin
    // of 37 has to be drawn before it.
    dispAllDimen(hdc, rc, (disp & 0x1) != 0, autoDims);
  }
  if (!all && model3D)
    for (camera* c : model3D->cameras)
      if (c && c->drawn == 1) c->draw(hdc);
  if (cG && cG->markedItem) cG->markedItem->showCircle(hdc);
  shellLink::drawReference(hdc, rc);
  editGen* t = eState ? eState : eMove;
  // The pointer difference gives the index of this window in wA, so handles appear just in the
  // window where the edit is going on.
  if (t && wA && wAp && t->slot == wAp - wA && hdc) {
    t->paintHandles(hdc);
    // Toggling the room's perimeter through the whole window would take it away outside the
    // repainted part.
    if (t->which() == cc::editRoom2) static_cast<editRoom2*>(t)->paintPerimeter(hdc);
    else t->tmpDraw(wAp->hWnd, 0);
  }
}

void plan::dispAllCabs(HDC hdc, int showCabs, int showFixtures, int showFurniture, int inWindow, int& stage) {
  // Outside a window repaint nobody has set the bounds for this call, so they are taken from the
  // whole client area.
  if (!inWindow && wAp && wAp->hWnd) {
    RECT rc;
    GetClientRect(wAp->hWnd, &rc);
    setHiLow(rc, 27);
  }
  alistScan cs(cabList);
  while (lobject* o = cs.next()) {
    cabinet* c = dynamic_cast<cabinet*>(o);
    const fixtHeader* h = c ? c->fixture : nullptr;
    bool take;
    // Furniture is tested first; a fixture with either of the 0xC00 bits set falls through and is
    // shown or hidden with the cabinets.
    if (h && h->isFurniture()) {
      take = showFurniture != 0;
      stage = 7;
    } else if (h && !(h->flags & 0xC00)) {
      take = showFixtures != 0;
      stage = 2;
    } else {
      // In a window a fireplace is drawn even when cabinets are switched off.
      take = showCabs != 0 || (o->which() == cc::firePlaceC && inWindow);
      stage = 2;
    }
    if (!take) continue;
    bool in = true;
    if (c) {
      in = isIn(c);
      // A wide item can reach the area although its own segment does not, so a second segment is
      // tested from the middle of its left side across the full width. For a width of 60 it starts
      // 30 left of the centre.
      if (!in && c->width >= 47) {
        const location mid = c->centre();
        const vector left = c->unitVectLeft();
        const location a(mid.x + left.x * c->width / 2.0, mid.y + left.y * c->width / 2.0);
        const vector right = c->unitVectRight();
        const pvector across(a, vector(right.x, right.y, c->width, right.getAngle()));
        in = isIn(&across);
      }
    }
    if (!in) continue;
    const BYTE mark = c ? c->dragMark : 0;
    // Cleared during the draw and restored after it, so the drag mark does not affect the
    // painting.
    if (c) c->dragMark = 0;
    o->draw(hdc);
    if (c) c->dragMark = mark;
  }
  stage = 1;
}

namespace {
// The box of one point, which pvSetFRect grows to hold a segment (from an empty box it would also
// hold the plan origin).
tagFRECT pointBox(const location& p) { return tagFRECT{p.x, p.y, p.x, p.y}; }
}  // namespace

void plan::setRect(RECT& rc) {
  const unsigned disp = shown();
  tagFRECT box;
  bool haveBox = false, exterior = false;
  // Accepts boxes with their edges in either order. The first one is taken whole, because the
  // empty starting box would otherwise pull in the plan origin.
  auto merge = [&](const tagFRECT& f) {
    const double l = std::min(f.left, f.right), r = std::max(f.left, f.right);
    const double b = std::min(f.top, f.bottom), t = std::max(f.top, f.bottom);
    if (!haveBox) {
      box = {l, t, r, b};
      haveBox = true;
      return;
    }
    box.left = std::min(box.left, l);
    box.right = std::max(box.right, r);
    box.bottom = std::min(box.bottom, b);
    box.top = std::max(box.top, t);
  };
  if (disp & 0x2) {
    for (pnode* n = dimenList.get(); n; n = n->next) {
      dimenLine* L = static_cast<dimenLine*>(n->item);
      // One automatic dimension line is enough to skip the walls below: the box then rests on the
      // dimension lines.
      if (L->kind == 0) exterior = true;
      tagFRECT f = pointBox(L->getLoc(startEnd));
      L->pvSetFRect(f);
      merge(f);
    }
  }
  if (!exterior) {
    alistScan ws(wallArray);
    while (lobject* o = ws.next()) {
      if (o->which() != cc::wall && o->which() != cc::curveWall) continue;
      wall* w = static_cast<wall*>(o);
      tagFRECT f = pointBox(w->getLoc(startEnd));
      w->pvSetFRect(f);
      merge(f);
      const int code = std::abs(static_cast<int>(w->getAngle()));
      for (pnode* n = w->openList.get(); n; n = n->next) {
        const opening* op = static_cast<const opening*>(n->item);
        if (op->depth <= 6.0 || op->side > 1) continue;
        const vector side = op->side == 0 ? w->unitVectLeft() : w->unitVectRight();
        // Measured from the wall's start, not from the opening, so just the coordinate across the
        // wall is used below. Walls at other angles leave the box unchanged.
        const location p(w->location::x + side.x * op->depth, w->location::y + side.y * op->depth);
        tagFRECT g = box;
        if (code == 1) g.top = std::max(g.top, p.y), g.bottom = std::min(g.bottom, p.y);
        else if (code == 2) g.left = std::min(g.left, p.x), g.right = std::max(g.right, p.x);
        merge(g);
      }
    }
  }
  // What is placed in device units (text, labels, the CAD drawing) is gathered apart and joined
  // to the padded plan box afterwards.
  RECT dev{32766, 32766, -32766, -32766};
  bool haveDev = false;
  auto mergeDev = [&](const RECT& r) {
    // Items are handed an inside-out rectangle; one that leaves it so has nothing to show and is
    // ignored.
    if (r.left > r.right || r.top > r.bottom) return;
    dev.left = std::min(dev.left, r.left);
    dev.top = std::min(dev.top, r.top);
    dev.right = std::max(dev.right, r.right);
    dev.bottom = std::max(dev.bottom, r.bottom);
    haveDev = true;
  };
  if (disp & 0x8) {
    for (pnode* n = textList.get(); n; n = n->next) {
      RECT r{32766, 32766, -32766, -32766};
      n->item->setRect(r);
      mergeDev(r);
    }
  }
  if (disp & 0x4) {
    alistScan rs(roomList);
    while (lobject* o = rs.next()) {
      room* rm = dynamic_cast<room*>(o);
      if (!rm || !rm->isOutline() || !rm->label) continue;
      RECT r{32766, 32766, -32766, -32766};
      rm->setRect(r);
      mergeDev(r);
    }
  }
  if (windOptions() & 0x1000) {
    RECT r{};
    if (cadPict && cadLinkRect(cadPict, r)) mergeDev(r);
  }
  // Without a transform the plan box cannot be converted, so the caller's rectangle stays as it
  // was.
  if (!conv) return;
  if (haveBox) {
    double pad;
    if (exterior)
      pad = dimNumHeight + 3.0;
    else if (foundSetup && foundSetup->foundType == 0)
      pad = std::trunc(0.7 * foundSetup->footingWidth);
    else
      pad = (windOptions() & 0x4) ? 10.0 + dimNumHeight : 8.0;
    box.left -= pad, box.right += pad, box.bottom -= pad, box.top += pad;
    // Left and top get the padding a second time: with dimNumHeight 9 the pad is 12, and these two
    // edges move out by 24.
    if (exterior && (windOptions() & 0x2)) box.left -= pad, box.top += pad;
    tagRECT out;
    conv->fRectToRect(out, box);
    // Sorted again, as the conversion may swap top and bottom; the merge with the device rectangle
    // below needs left <= right and top <= bottom.
    conv->devExtent = {std::min(out.left, out.right), std::min(out.top, out.bottom), std::max(out.left, out.right),
                       std::max(out.top, out.bottom)};
    if (haveDev) {
      tagLRECT& e = conv->devExtent;
      e = {std::min<int32>(e.left, dev.left), std::min<int32>(e.top, dev.top), std::max<int32>(e.right, dev.right),
           std::max<int32>(e.bottom, dev.bottom)};
    }
  } else if (haveDev) {
    conv->devExtent = {dev.left, dev.top, dev.right, dev.bottom};
  } else {
    // Nothing to show: the view keeps its extent and the caller its rectangle.
    return;
  }
  const tagLRECT& e = conv->devExtent;
  rc = RECT{static_cast<LONG>(e.left), static_cast<LONG>(e.top), static_cast<LONG>(e.right), static_cast<LONG>(e.bottom)};
}
