/*
 * Places, moves, resizes and swings the openings of a wall with the mouse. startEdit looks for an
 * opening under the pointer and builds a tool for it, or leaves the bare segment in gSegment,
 * where create places a new opening through subWall::newOpening. initEdit then fixes the start
 * value and limits of the grabbed handle, execEdit applies each mouse position, and finishEdit
 * settles the door's kind, the list order and the rebuild flags. imageShown tells whether the
 * inverted image is on the screen; drawing and erasing must stay paired with it, or traces are
 * left behind.
 */
#include "items/editopening.h"

#include <algorithm>
#include <cmath>

#include "CADN/cadstyledlg.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/vector.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/opening.h"
#include "items/openingdlg.h"
#include "items/pier.h"
#include "items/whatch.h"
#include "plan/dimenline.h"
#include "plan/forcedlg.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

// What startEdit found for create: the segment and the bay or bow window that holds it.
subWall* gSegment = nullptr;
// Set together with gSegment when that is an empty segment of a bay; createOn hands it to the new
// tool as bayOwner.
opening* gBay = nullptr;

// Null when the current conversion is not the flat plan one; callers then give up or skip their
// drawing.
devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }

// Tells the commands that put something on a wall from selecting and the like. The first test
// relies on the command numbers from stdDoor to bow11 being one run.
bool isPlacing(int mode) {
  return (mode >= cmd::stdDoor && mode <= cmd::bow11) || mode == cmd::roundPier || mode == cmd::squarePad ||
         mode == cmd::hatchWalls || mode == cmd::fireplace;
}
// A paste waits while pasteState holds a door or window command and there is an item to copy.
// create and newOpening negate pasteState once the paste is used or refused.
bool pasteArmed() { return cG && cmd::isDoorOrWindow(cG->pasteState) && cG->pasteItem; }

location devPoint(LPARAM position) {
  const POINT p = editGen::unpack(position);
  return location(static_cast<double>(p.x), static_cast<double>(p.y));
}

// Collects in out the dimension lines that already measure the opening. They belong to the plan,
// so the tool may move them but must not delete them.
bool measured(HWND w, opening* o, plist& out) { return dimenLine::findDimen(w, o, out) != 0; }

// Temporary lines from the opening to the nearest walls square to its wall, one each side.
void tempDimens(editOpening& t) {
  opening* o = t.item;
  if (!o || !o->owner) return;
  const subWall& w = *o->owner;
  dimenLine::moveDimen(w.locAlong(o->pos, startEnd), w.unitVectLeft(), o, t.dimens);
  // From here on the tool owns the lines in dimens and must delete them itself.
  t.ownsDimens = 1;
}

}  // namespace

subWall* openingSegment() { return gSegment; }

// lo and hi bound the stretch along the wall that the item may use, and every later limit is built
// from them. The item's editState leaves 0 here and returns to it in the destructor or at the end
// of an edit.
editOpening::editOpening(subWall* w, opening* o, double lo, double hi)
    : editGen(), wall(w), item(o), freeLow(lo), freeHigh(hi) {
  imageShown = 0;
  bayOwner = nullptr;
  snapOn = 0;
  if (o) {
    startExt = o->getExt(otherSide(o->side));
    o->editState = 2;
  }
}

editOpening::~editOpening() {
  if (item) {
    item->editState = 0;
    // What the tool drew over the item (its image, its handles) goes with a repaint of the item,
    // which also shows it idle again.
    if (wA && wAp && wAp - wA == slot && wAp->hWnd && view()) {
      RECT r;
      item->setRect(r);
      // The handles are centred on the item's edge and stick out of its rectangle, so the repaint
      // is widened by their size and hit tolerance.
      const int pad = handleSize + hitTol + 2;
      r.left -= pad, r.top -= pad, r.right += pad, r.bottom += pad;
      InvalidateRect(wAp->hWnd, &r, TRUE);
    }
  }
  // Temporary lines are deleted; lines found by measured are only dropped from the list.
  if (ownsDimens)
    dimens.deleteList();
  else
    dimens.clearList();
}

int16 editOpening::which() const { return cc::editOpening; }
void editOpening::memCheck() { memCheckBlock(this, sizeof(editOpening)); }
lobject* editOpening::getObject() { return item; }

// Removes the item and leaves the tool without one, so callers must test item afterwards. A window
// inside a bay is never freed here: its width becomes 0, which the rest of the code reads as an
// empty segment that can be filled again.
void editOpening::deleteObject() {
  if (!item) return;
  opening* o = item;
  if (o->owner && o->owner->owner) {
    // A window of a bay belongs to its segment: deleting it leaves the segment empty.
    o->width = 0;
    o->owner->subFlags = static_cast<int16>(o->owner->subFlags & ~1);
    item = nullptr;
    return;
  }
  // The tool lets go before the item is freed, so its destructor cannot reach a dead object.
  item = nullptr;
  cHeapDelete(o);
}

// Handles 0 and 1 are the ends, 2 the centre, 3 the tip of the hinged leaf and 4 the tip of the
// second leaf. initEdit2D and execEdit2D choose their action by these numbers, so the order must
// not change.
void editOpening::makeHandles() {
  devTrans* t = view();
  if (!t || !item || !wall) return;
  // Leaf handles exist only while bit 0x10 shows the doors; otherwise there would be no drawn leaf
  // to grab.
  const bool doors = wAp && (wAp->displayed & 0x10);
  int n = 3;
  door* d = item->which() == cc::door ? static_cast<door*>(item) : nullptr;
  if (d && doors && d->doorKind == door::hinged) n = 4;
  if (d && doors && d->doorKind == door::twoLeaves) n = 5;
  editHandle* hs = editGen::makeHandles(n);
  location pts[5];
  const double f[3] = {-1, 1, 0};
  // With pos 50 and width 32 the ends lie at 34 and 66 along the wall.
  for (int i = 0; i < 3; ++i) pts[i] = wall->locAlong(item->pos + f[i] * item->width / 2, startEnd);
  if (item->which() == cc::bayWindow || item->which() == cc::bowWindow) {
    const vector r = wall->unitVectRight();
    // The centre handle of a bay or bow sits on its front, depth inches out from the wall; side 0
    // lies opposite to the right-hand vector, hence the sign.
    const double k = item->side == 0 ? -item->depth : item->depth;
    pts[2] = location(pts[2].x + r.x * k, pts[2].y + r.y * k);
  }
  if (n > 3) {
    // Two leaves share the opening, so each is half as long.
    const double L = d->doorKind == door::twoLeaves ? item->width / 2 : item->width;
    const vector v = d->leafDir();
    const location& h = pts[d->hinge];
    pts[3] = location(h.x + v.x * L, h.y + v.y * L);
    if (n == 5) {
      const vector u = wall->unitVector();
      // The second leaf mirrors the first: taking away twice the part along the wall turns that
      // part round. With the wall along (1, 0), a leaf at (0.6, 0.8) gives (-0.6, 0.8).
      const double a = v.x * u.x + v.y * u.y;
      const location& o = pts[1 - d->hinge];
      pts[4] = location(o.x + (v.x - 2 * a * u.x) * L, o.y + (v.y - 2 * a * u.y) * L);
    }
  }
  const vector dir = wall->unitVector();
  for (int i = 0; i < n; ++i) {
    const location q = t->toDev(pts[i]);
    hs[i].x = static_cast<int16>(std::trunc(q.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(q.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    if (i < 3) {
      hs[i].kind = 1;
      hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(&dir, 1));
      hs[i].help = i == 2 ? 132 : 131;
    } else {
      hs[i].kind = 2;
      hs[i].cursor = 9;
      hs[i].help = 139;
    }
  }
  int size = static_cast<int>(std::trunc(3.5 * t->toDevT.sx));
  // dd is the larger x or y distance in pixels between the end handles. Size 5 with dd 20 shrinks
  // to 20 / 5 = 4 so that the three handles stay apart; with dd 40 the size stays and the
  // tolerance grows to 7; with dd 25 both stay 5.
  const int dd = std::max(std::abs(hs[0].x - hs[1].x), std::abs(hs[0].y - hs[1].y));
  int tol = size;
  if (4 * size + 2 > dd) {
    size = std::max(dd / 5, 1);
    tol = size;
  } else if (6 * size < dd) {
    tol = size + 2;
  }
  handleSize = static_cast<int16>(size);
  hitTol = static_cast<int16>(tol);
}

// Returns a tool when an opening is hit. Null with refused 1 means a message was already given,
// and null with -1 means a paste was aimed at an existing opening. Null with 0 means no opening:
// gSegment then holds the segment for create, or null when there is no usable one.
editOpening* editOpening::startEdit(location& p, int mode, int& refused) {
  refused = 0;
  plan* pl = currentPlan();
  if (!pl) return nullptr;
  const double thick = cG ? cG->wallThickness : 4.0;
  // How far from the wall a press still counts. With 4-inch walls that is 5 inches, or 8 for a
  // fireplace; a smaller snapDist tightens the first but not the second.
  double r = mode == cmd::fireplace ? thick + 4 : thick + 1;
  if (mode != cmd::fireplace && pl->snapDist > 0) r = std::min(r, pl->snapDist);
  ::wall* walls[2] = {nullptr, nullptr};
  double dists[2] = {0, 0}, alongs[2] = {0, 0};
  int n = plan::findWall2(p, walls, dists, alongs, r);
  bool beamHit = false;
  if (n == 0) {
    // A second search, with a negative radius, runs only when the first finds nothing. What it
    // finds counts as a beam: openings on it can be edited, but of new things it takes only piers.
    n = plan::findWall2(p, walls, dists, alongs, -r);
    beamHit = n > 0;
  }
  // Pier and hatch commands look only for their own kind. The other commands get 0 and pass over
  // both kinds, since these may lie across other openings.
  const int filter = (mode == cmd::roundPier || mode == cmd::squarePad) ? cc::pierO
                     : mode == cmd::hatchWalls                          ? cc::whatch
                                                                        : 0;
  auto passes = [&](opening* c) {
    if (!c) return false;
    const int k = c->which();
    return filter == 0 ? (k != cc::pierO && k != cc::whatch) : k == filter;
  };
  opening* cand = nullptr;
  subWall* on = nullptr;
  for (int i = 0; i < n && !cand; ++i) {
    opening* c = nullptr;
    walls[i]->findOpening(p, c, filter);
    // Bay and bow windows are edited through their own segments: the wall goes with the bay, so
    // that the segments are searched next.
    if (c && (c->which() == cc::bayWindow || c->which() == cc::bowWindow)) {
      for (int j = i; j + 1 < n; ++j) {
        walls[j] = walls[j + 1];
        dists[j] = dists[j + 1];
        alongs[j] = alongs[j + 1];
      }
      // The next wall has moved into this slot, so the index steps back to test it. When no wall
      // is left, n is 0 and the bay search below starts.
      --n;
      --i;
      continue;
    }
    if (passes(c)) {
      cand = c;
      on = walls[i];
    }
  }
  opening* bayFound = nullptr;
  if (!cand && n == 0 && mode != cmd::hatchWalls) {
    // 0 to 2 name a segment of the bay; 3 stands for none of them, and then the bay as a whole is
    // taken.
    int part = 3;
    double dist = 0;
    ::wall* bw = pl->findBayWall(p, bayFound, part, dist, r);
    if (bw && bayFound && bayFound->which() == cc::bayWindow) {
      auto* bay = static_cast<bayWindow*>(bayFound);
      if (mode == cmd::stdWindow && part >= 0 && part < 3) {
        // A width of 0.1 inch or less is how an emptied segment's window is kept.
        if (bay->bayWinds[part].width > 0.1) {
          cand = &bay->bayWinds[part];
          on = &bay->bayWalls[part];
        } else {
          // An empty segment: the window command places into it.
          gSegment = &bay->bayWalls[part];
          gBay = bay;
          return nullptr;
        }
      } else if (mode != cmd::roundPier && mode != cmd::squarePad) {
        cand = bay;
        on = bw;
      }
    } else if (bw && bayFound && bayFound->which() == cc::bowWindow && mode == cmd::stdWindow) {
      // The window command edits the window that every segment of the bow shows.
      auto* bow = static_cast<bowWindow*>(bayFound);
      cand = &bow->bowWind;
      on = &bow->bowWall;
    } else if (bw && bayFound && mode != cmd::roundPier && mode != cmd::squarePad) {
      cand = bayFound;
      on = bw;
    }
  }
  if (cand) {
    const int k = cand->which();
    // A fireplace command may edit only a fireplace, and the other placing commands must not take
    // hold of one.
    if (isPlacing(mode) && mode == cmd::fireplace && k != cc::firePlaceO) {
      userErr(28021);
      refused = 1;
      return nullptr;
    }
    if (isPlacing(mode) && mode != cmd::fireplace && k == cc::firePlaceO) {
      userErr(28022);
      refused = 1;
      return nullptr;
    }
    double lo = 0, hi = 0;
    if (k == cc::whatch && on->which() == cc::wall) {
      // A hatch may be dragged 6 inches over its neighbours, to merge with them.
      whatch* nb[2];
      static_cast<::wall*>(on)->checkHOpening(static_cast<whatch*>(cand), cand->pos, 0.0, lo, hi, nb);
      lo -= 6.0;
      hi += 6.0;
    } else {
      // lo and hi become the ends of the free stretch around the opening, which limit the drags
      // that follow.
      on->checkOpening(cand, cand->pos, lo, hi, 0);
    }
    editOpening* t = cHeapNew(new editOpening(on, cand, lo, hi), 64);
    t->mode = static_cast<int16>(mode);
    if (on->owner) t->bayOwner = static_cast<opening*>(on->owner);
    t->pressPoint = p;
    // A paste needs a bare stretch of wall. The tool is given up before anything is drawn, and
    // create reports the refusal.
    if (pasteArmed()) {
      cHeapDelete(t);
      refused = -1;
      return nullptr;
    }
    const HWND w = currentWindow();
    // The second argument of tdraw follows one pattern: -1 for the first image of an existing
    // item, 0 for later images, 1 to erase before the next move and 2 when the image goes for
    // good.
    if (w) cand->tdraw(w, -1);
    t->makeHandles();
    if (w) {
      t->drawHandles(w, 2);
      t->handlesShown = 1;
    }
    // Temporary lines are made only when the plan has no dimension of its own that measures the
    // opening.
    if (k != cc::whatch && !measured(w, cand, t->dimens)) tempDimens(*t);
    t->imageShown = 1;
    return t;
  }
  // No bay is involved from here on, and a bay left from an earlier press must not become the
  // owner of a new opening.
  gBay = nullptr;
  const bool piers = mode == cmd::roundPier || mode == cmd::squarePad;
  if (n == 0 || (beamHit && !piers)) {
    gSegment = nullptr;
    if (piers)
      userErr(28028);
    else if (mode == cmd::hatchWalls)
      userErr(28025);
    else if (isPlacing(mode) && mode != cmd::fireplace)
      userErr(28026);
    return nullptr;
  }
  // Two walls within reach make it unclear which one is meant, so nothing is placed.
  if (n == 2) {
    gSegment = nullptr;
    if (piers)
      userErr(28030);
    else if (mode == cmd::hatchWalls)
      userErr(28031);
    else if (mode != cmd::selectItems && mode != cmd::stdWall && mode != cmd::dimension)
      userErr(28029);
    return nullptr;
  }
  gSegment = walls[0];
  return nullptr;
}

// With a paste armed, startEdit runs first to see whether the spot is taken, which also sets
// gSegment afresh. A taken spot ends the paste.
editOpening* editOpening::create(location& p, int mode) {
  if (pasteArmed()) {
    int refused = 0;
    if (editOpening* t = startEdit(p, mode, refused)) cHeapDelete(t);
    if (refused == -1) {
      userErr(28041);
      cG->pasteState = static_cast<int16>(-cG->pasteState);
      return nullptr;
    }
  }
  return createOn(gSegment, p, mode);
}

// Places the opening on seg and returns the tool that drags it. Null means that nothing was added;
// newOpening has then already freed what it made.
editOpening* editOpening::createOn(subWall* seg, location& p, int mode) {
  if (!seg) return nullptr;
  editOpening* tool = nullptr;
  opening* o = seg->newOpening(p, mode, tool);
  if (!o || !tool) return nullptr;
  // A bay or bow segment's window is reused: it is in its list already.
  if (seg->openList.position(o) < 0) seg->openAdd(o);
  if (seg->which() == cc::wall) static_cast<::wall*>(seg)->regen = 1;
  tool->bayOwner = gBay;
  tool->mode = static_cast<int16>(mode);
  return tool;
}

// Makes the opening for mode on this segment, with the tool that will drag it. On a wall a new
// object is built, and the constructors report a refusal by a width near 0, so one check further
// down frees every failed one. On a bay segment the emptied window is filled again. The caller
// adds the result to openList.
opening* subWall::newOpening(const location& p, int mode, editOpening*& tool) {
  tool = nullptr;
  plan* pl = currentPlan();
  double x = distAlong(startEnd, p);
  if (pl && pl->snapUnit > 0) {
    // snapUnit is in sixteenths: 8 gives k = 2, steps of half an inch, and x = 10.3 becomes
    // floor(21.1) / 2 = 10.5.
    const double k = 16.0 / pl->snapUnit;
    x = std::floor(x * k + 0.5) / k;
  }
  const bool pasting = pasteArmed();
  opening* model = pasting ? static_cast<opening*>(cG->pasteItem) : nullptr;
  double lo = 0, hi = vGetlength();
  int face = 0;
  if (mode != cmd::hatchWalls) {
    if (!checkOpening(nullptr, x, lo, hi, mode)) return nullptr;
    // A pasted opening keeps its width, so the whole of it must fit; a new one can adapt and needs
    // only 6 inches.
    if (pasting && model->width > hi - lo) {
      userErr(28009);
      cG->pasteState = static_cast<int16>(-cG->pasteState);
      return nullptr;
    }
    if (!pasting && hi - lo < 6.0) return nullptr;
    if (which() == cc::wall) face = static_cast<::wall*>(this)->checkOpenSide(x, mode);
  }
  opening* o = nullptr;
  if (which() == cc::wall) {
    if (mode >= cmd::stdDoor && mode <= cmd::garageDoors) {
      if (pasting && model->which() == cc::door) {
        door* d = cHeapNew(new door(), 65);
        d->copyDoor(*static_cast<door*>(model));
        // The copy carries the place, wall and edit state of its model, so these are all set anew.
        d->pos = x;
        d->side = static_cast<int16>(face);
        d->owner = this;
        d->editState = 0;
        cG->pasteState = static_cast<int16>(-cG->pasteState);
        // The copy lands where a new door of its kind would: an interior wall takes no garage door.
        if (const int refusal = d->refusalFor(d->doorKind, hi - lo)) {
          userErr(refusal);
          // Width 0 sends the copy to the check below, which frees it like any other refused
          // opening.
          d->width = 0;
        }
        o = d;
      } else {
        o = cHeapNew(new door(x, hi - lo, static_cast<whichSide>(face), this, mode), 66);
      }
    } else if (mode == cmd::stdWindow) {
      if (pasting && model->which() == cc::nwindow) {
        nwindow* w = cHeapNew(new nwindow(), 67);
        *w = *static_cast<nwindow*>(model);
        w->pos = x;
        w->side = static_cast<int16>(face);
        w->owner = this;
        w->editState = 0;
        cG->pasteState = static_cast<int16>(-cG->pasteState);
        o = w;
      } else {
        o = cHeapNew(new nwindow(x, hi - lo, static_cast<whichSide>(face), this), 68);
      }
    } else if (mode == cmd::bayWindow || mode == cmd::boxWindow) {
      bayWindow* b = cHeapNew(new bayWindow(x, hi - lo, static_cast<whichSide>(face), this), 71);
      if (mode == cmd::boxWindow && b->width > 0.1) {
        // A box window is a bay with its sides square to the wall. setup has to run again because
        // the constructor worked with the bay's own angle and depth.
        b->cosAngle = 0.0;
        b->depth = 18.0;
        b->setup();
      }
      o = b;
    } else if (mode >= cmd::bow5 && mode <= cmd::bow11) {
      // Neighbouring command numbers give arguments 2 apart, so renumbering the bow commands would
      // change the bows they make.
      o = cHeapNew(new bowWindow(x, hi - lo, static_cast<whichSide>(face), this, 2 * mode - 683), 72);
    } else if (mode == cmd::roundPier || mode == cmd::squarePad) {
      const foundation* fs = pl ? pl->foundSetup : nullptr;
      // A pier is 12 inches wide without a foundation setup; with one, it takes the footing width
      // for foundType 0 and the pier diameter otherwise.
      const double d = !fs ? 12.0 : fs->foundType == 0 ? fs->footingWidth : fs->pierDiameter;
      auto* pr = cHeapNew(new pierO(x, d, static_cast<whichSide>(face), this), 75);
      pr->pierKind = static_cast<BYTE>(fs ? (mode == cmd::roundPier ? 1 : 2) : (mode == cmd::roundPier ? 8 : 12));
      // Pillars and posts stand on the centre line; foundation piers follow what is above them.
      pr->depth = 0;
      pr->adjust();
      o = pr;
    } else if (mode == cmd::hatchWalls) {
      o = cHeapNew(new whatch(x, hi - lo, leftSide, this), 77);
      // The constructor may have shifted the hatch; the clamp at the end needs its real centre.
      x = o->pos;
      if (wAp && o->width > 0.1) wAp->displayed |= 0x4000;
    } else if (mode == cmd::fireplace) {
      const whichSide click = DistToLoc(p) > 0 ? rightSide : leftSide;
      o = cHeapNew(new firePlaceO(x, hi - lo, static_cast<whichSide>(face), this, click), 73);
    } else {
      if (!(mode >= cmd::bayWindow && mode <= cmd::bow11) && mode != cmd::roundPier && mode != cmd::squarePad &&
          mode != cmd::hatchWalls && mode != cmd::fireplace)
        error(12344);
      return nullptr;
    }
    // A pier keeps its size: one wider than the free stretch would overlap its neighbours.
    if (o && o->which() == cc::pierO && o->width > hi - lo + 1e-6) o->width = 0;
    // The new opening is not in openList yet, so its owner is cleared before it is freed.
    if (!o || o->width < 6.0) {
      if (o) {
        o->owner = nullptr;
        cHeapDelete(o);
      }
      return nullptr;
    }
  } else if (which() == cc::subWall) {
    if (mode != cmd::stdWindow) return nullptr;
    // The segment's single window serves again, and only when it is empty; one still in place is
    // not overwritten.
    o = openList.get() ? static_cast<opening*>(openList.get()->item) : nullptr;
    if (!o || o->width > 0.1) return nullptr;
    x = o->pos;
    // Room is left at both ends for half the wall's thickness and the trim: a segment of 40 with 2
    // and 3 gives 40 - 2 * 5 = 30.
    o->width = vGetlength() - 2 * (halfthick() + o->getTrimWidth());
    o->adjust();
    if (pl && pl->foundSetup) {
      o->foundMark = 255;
      subFlags = static_cast<int16>(subFlags & ~1);
    } else {
      subFlags = static_cast<int16>(subFlags | 1);
    }
  } else {
    error(12346);
    return nullptr;
  }
  // An opening put too near an end of the stretch is pushed back in: at x = 10 with width 36 and
  // lo = 0 it would begin at -8, so its centre moves 8 to 18.
  const double w = o->width;
  if (x - w / 2 < lo)
    o->pos += lo - (x - w / 2);
  else if (x + w / 2 > hi)
    o->pos -= (x + w / 2) - hi;
  tool = cHeapNew(new editOpening(this, o, lo, hi), 69);
  tool->creating = 1;
  // The new opening hangs on the mouse by its centre until the button is released.
  tool->currHandle = 2;
  const vector dir = unitVector();
  if (cG) {
    const int c = graphics::arrowCur(&dir, 1);
    if (c >= 0 && c < graphics::kCursors) SetCursor(cG->cursors[c]);
  }
  return o;
}

// Starts the drag and returns this, or null when there is nothing to drag. The press is kept in
// wall terms, along and across, so that later moves are plain differences.
editGen* editOpening::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* t = view();
  if (!t || !item || !wall) return nullptr;
  startPt = devPoint(position);
  pressPoint = t->toLog(startPt);
  currentPoint = pressPoint;
  if (!creating && handlesShown) drawHandles(w, 1);
  handlesShown = 0;
  if (currHandle < 0) {
    // A press on a dimension number instead of a handle asks for a typed distance. dimenSide tells
    // which line it was and is negated when that line runs against the wall; the centre limits are
    // then used for the move.
    if (dimenLine* d = findDimenNum()) {
      if (!d->sameAngleAs(wall->unitVector(), 0.0001)) dimenSide = static_cast<int16>(-dimenSide);
      currHandle = 2;
    }
  }
  if (currHandle < 0) {
    if (imageShown) item->tdraw(w, 2);
    imageShown = 0;
    // Nothing was grabbed, so the image and the lines go. dimens is cleared only when the tool
    // owned them.
    dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
    if (ownsDimens) dimens.clearList();
    return nullptr;
  }
  grabbed = currHandle;
  if ((grabbed == 0 || grabbed == 1) && cG) SetCursor(cG->cursors[0]);
  pressAlong = wall->distAlong(startEnd, pressPoint);
  pressAcross = wall->DistToLoc(pressPoint);
  if (initEdit2D()) {
    if (imageShown && item) item->tdraw(w, 2);
    imageShown = 0;
    return nullptr;
  }
  if (!item) return nullptr;
  if (!creating && wall->owner) wall->subFlags = static_cast<int16>(wall->subFlags & ~1);
  if (creating && grabbed == 2 && item->which() != cc::whatch && !wall->owner && !measured(w, item, dimens))
    tempDimens(*this);
  execEdit(w, position);
  // The speed is applied after the first execEdit because magnifyMove works from the current
  // point.
  if (plan* p = currentPlan())
    if (p->moveSpeed != 1) magnifyMove(p->moveSpeed);
  return this;
}

// Sets startValue, lowLimit and highLimit, in inches along the wall, for the grabbed handle.
// Returns 1 when the drag is refused, and a new door that was refused is then already deleted.
int editOpening::initEdit2D() {
  if (!item) return 1;
  const double h = item->width / 2;
  plan* p = currentPlan();
  door* d = item->which() == cc::door ? static_cast<door*>(item) : nullptr;
  // A pocket door also needs wall for its pocket. pocketAdjust may move, narrow or turn the door
  // to find it, so the old values are kept, and its slack and growth take the place of the plain
  // free stretch as limits.
  if (d && d->doorKind == door::pocket && grabbed <= 2) {
    double slack[2] = {0, 0}, growth = 0;
    const double keepPos = d->pos, keepWidth = d->width;
    const int16 keepHinge = d->hinge;
    const int failed = d->pocketAdjust(freeLow, freeHigh, slack, growth);
    if (failed || (creating && d->width < 24)) {
      userErr2(28015);
      if (creating) {
        deleteObject();
        return 1;
      }
      // An existing door stays as it was: the drag is refused, nothing is lost.
      d->pos = keepPos;
      d->width = keepWidth;
      d->hinge = keepHinge;
      return 1;
    }
    const double hh = d->width / 2;
    if (grabbed == 2) {
      startValue = d->pos;
      lowLimit = d->pos - slack[0];
      highLimit = d->pos + slack[1];
    } else if (grabbed == 1) {
      startValue = d->pos + hh;
      lowLimit = d->pos;
      highLimit = startValue + growth;
    } else {
      startValue = d->pos - hh;
      lowLimit = startValue - growth;
      highLimit = d->pos;
    }
  } else if (grabbed == 2) {
    startValue = item->pos;
    // In a stretch from 0 to 120, an opening 36 wide can have its centre from 18 to 102.
    lowLimit = freeLow + h;
    highLimit = freeHigh - h;
  } else if (grabbed >= 3 && d) {
    // Handle 4 turns about the end without the hinge mark. pressPoint moves onto the pivot, since
    // execEdit2D measures the leaf's angle from it.
    const int end = grabbed == 4 ? 1 - d->hinge : d->hinge;
    pressPoint = wall->locAlong(end == 1 ? item->pos + h : item->pos - h, startEnd);
  } else {
    // An end handle changes the width evenly about the centre, so the nearer limit decides. With
    // pos 50, width 30 and a stretch from 0 to 90 the gaps are 25 and 35: the right end can go
    // from 65 to 90.
    const double g = std::min(freeHigh - (item->pos + h), (item->pos - h) - freeLow);
    if (grabbed == 1) {
      startValue = item->pos + h;
      lowLimit = item->pos;
      highLimit = startValue + std::max(g, 0.0);
    } else {
      startValue = item->pos - h;
      lowLimit = startValue - std::max(g, 0.0);
      highLimit = item->pos;
    }
  }
  // With no room at all the handle is pinned where it is, which also keeps the low limit from
  // passing the high one, as std::clamp requires.
  if (lowLimit > highLimit) lowLimit = highLimit = startValue;
  // What a drag square to the wall changes: the height of a window, or the depth of a bay, bow or
  // fireplace.
  startHeight = item->which() == cc::nwindow ? item->top - item->bottom : 0.0;
  if (item->which() == cc::bayWindow || item->which() == cc::bowWindow || item->which() == cc::firePlaceO)
    startHeight = item->depth;
  const int k = item->which();
  snapOn = 0;
  // Centre moves always snap, end handles only for some kinds. The range test relies on the order
  // of the class codes from bayWindow to pierO.
  if (p && p->snapUnit > 0 && (grabbed == 2 || (k >= cc::bayWindow && k <= cc::pierO) || k == cc::whatch)) {
    snapOn = 1;
    snapSteps = 16.0 / p->snapUnit;
  }
  return 0;
}

void editOpening::execEdit(HWND w, LPARAM position) {
  // With a dimension number pressed the mouse moves nothing; finishEdit asks for the distance.
  if (dimenSide != 0 || !item || !wall) return;
  devTrans* t = view();
  if (!t) return;
  currPt = devPoint(position);
  currentPoint = t->toLog(currPt);
  double along = (wall->distAlong(startEnd, currentPoint) - pressAlong) / magnify;
  double across = (wall->DistToLoc(currentPoint) - pressAcross) / magnify;
  // Turned round for side 0, so that pulling away from the wall counts as positive on either face.
  if (item->side == 0 || (item->side > 1 && item->depthSide() == 0)) across = -across;
  const bool first = !imageShown;
  if (imageShown) item->tdraw(w, 1);
  const double before = item->pos;
  execEdit2D(along, across);
  // The dimension lines are shifted by the distance just moved, not by the whole drag, so they
  // keep up from one call to the next.
  if (item->editState == 1 && item->pos != before) {
    const vector u = wall->unitVector();
    dimenLine::fixDimen(vector(u.x, u.y, item->pos - before, wall->getAngle()), dimens);
  }
  item->tdraw(w, first && !creating ? -1 : 0);
  imageShown = 1;
}

// Applies the drag to the item, always from the values at the press and not from the last step, so
// going back with the mouse undoes the change.
void editOpening::execEdit2D(double along, double across) {
  if (!item || !wall) return;
  auto snap = [&](double v) { return std::floor(v * snapSteps + 0.5) / snapSteps; };
  if (grabbed <= 2) {
    double v = std::clamp(startValue + along, lowLimit, highLimit);
    if (grabbed == 2) {
      double extent = startHeight;
      // The larger part of the drag decides: along the wall moves the opening, square to it
      // changes height or depth. Each case puts the other value back to its start.
      if (std::fabs(across) < std::fabs(along)) {
        if (snapOn) {
          if (item->side == 1) {
            const double len = wall->vGetlength();
            // On side 1 the steps count from the wall's other end: with length 100.25 and 1-inch
            // steps, 40.1 is 60.15 from that end, becomes 60 and gives 40.25.
            v = len - snap(len - v);
          } else {
            v = snap(v);
          }
          // Rounding can step over a limit by part of a unit.
          v = std::clamp(v, lowLimit, highLimit);
        }
        item->pos = v;
        item->editState = 1;
      } else {
        item->pos = startValue;
        extent = startHeight + across;
        if (snapOn) extent = snap(extent);
        item->editState = 2;
      }
      item->setDepth(extent);
    } else {
      // The width is twice the distance from the fixed centre to the handle. When the drag goes
      // mainly across the wall the starting width is used, since that gesture chooses a hinge in
      // finishEdit.
      double wd = std::fabs(across) < std::fabs(along) ? 2 * std::fabs(v - item->pos)
                                                       : 2 * std::fabs(startValue - item->pos);
      if (snapOn) wd = snap(wd);
      // Snapping rounds; the width stays within the limits that the handle was given.
      wd = std::min(wd, 2 * std::max(std::fabs(highLimit - item->pos), std::fabs(lowLimit - item->pos)));
      wd = std::min(wd, 288.0);
      const double oldWidth = item->width;
      item->setWidth(wd);
      // A bay keeps a front of 12 inches, a bow 10 inches a segment: when that width no longer
      // fits its stretch, it stays.
      if ((item->which() == cc::bayWindow || item->which() == cc::bowWindow) &&
          (item->pos - item->width / 2 < freeLow - 1e-9 || item->pos + item->width / 2 > freeHigh + 1e-9)) {
        // A bow placed narrower than its own minimum keeps that width: setWidth would raise it.
        if (item->which() == cc::bowWindow) {
          item->width = oldWidth;
          item->adjust();
        } else {
          item->setWidth(oldWidth);
        }
      }
      item->editState = 2;
    }
    return;
  }
  if (item->which() != cc::door) return;
  door* d = static_cast<door*>(item);
  location to = currentPoint;
  int a = angleX::stdAngle(pressPoint, to);
  // The second leaf is the mirror image of the first, so its angle is reflected about the wall's
  // perpendicular; swingAngle always describes the leaf at the hinged end.
  if (grabbed == 4 && a != 0) a = angleX::reflect(wall->perpen(), a);
  if (a == 0) return;
  d->swingAngle = static_cast<int16>(a);
  const vector v(a);
  const double cross = wall->vGetx() * v.y - wall->vGety() * v.x;
  const double dot = wall->vGetx() * v.x + wall->vGety() * v.y;
  // The sign of the cross product tells on which face the leaf lies. A leaf in line with the wall
  // lies on neither, and swing keeps its last value.
  if (std::fabs(cross) > 1e-9) d->swing = cross > 0 ? 0 : 1;
  (void)dot;
  d->editState = 3;
}

// Makes the item move n times slower than the mouse from now on, moving the press point so that it
// does not jump. With the mouse at 30, the press at 10 and magnify 1, n = 4 puts the press at 30 -
// 4 * 20 = -50, and (30 + 50) / 4 is still 20.
void editOpening::magnifyMove(int n) {
  if (n == 0 || !wall) return;
  const double cAlong = wall->distAlong(startEnd, currentPoint), cAcross = wall->DistToLoc(currentPoint);
  pressAlong = cAlong - n * (cAlong - pressAlong) / magnify;
  pressAcross = cAcross - n * (cAcross - pressAcross) / magnify;
  magnify = n;
}

void editOpening::forceOpenProc() {
  if (!item || !wall) return;
  // The distances the opening can still move toward each end, given to the dialog as its range.
  const double down = std::max(startValue - lowLimit, 0.0), up = std::max(highLimit - startValue, 0.0);
  if (runForceDialog(this, down, up) != 1) return;
  const double move = forceValue;
  if (move == 0.0) return;
  const double before = item->pos;
  // Measured from the position at the press and held to the same limits as a drag.
  item->pos = std::clamp(startValue + move, lowLimit, highLimit);
  const vector u = wall->unitVector();
  dimenLine::fixDimen(vector(u.x, u.y, item->pos - before, wall->getAngle()), dimens);
}

// Ends the edit. The item may be deleted on the way, when it was squeezed to nothing, so the later
// steps test item again.
void editOpening::finishEdit(HWND w) {
  if (!item || !wall) return;
  if (w && imageShown) item->tdraw(w, 2);
  imageShown = 0;
  double dragX = currentPoint.x - pressPoint.x, dragY = currentPoint.y - pressPoint.y;
  if (dimenSide != 0) {
    forceOpenProc();
    // A typed move runs along the wall. Taking the wall's own direction as the drag keeps it from
    // being read as a pull across, which would set a hinge.
    dragX = wall->vGetx(), dragY = wall->vGety();
  }
  item->editState = 0;
  plan* p = currentPlan();
  door* d = item->which() == cc::door ? static_cast<door*>(item) : nullptr;
  if (d && d->doorKind == door::pocket) {
    double slack[2], growth;
    const double keepPos = d->pos, keepWidth = d->width;
    // The door is fitted once more at its final place; when that fails it keeps the position and
    // width it was dragged to.
    if (d->pocketAdjust(freeLow, freeHigh, slack, growth)) {
      d->pos = keepPos;
      d->width = keepWidth;
    }
  }
  if (w) {
    dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
    if (ownsDimens) dimens.clearList();
    ownsDimens = 0;
  }
  if (d && grabbed >= 3) {
    // A leaf turned flat across its own opening makes a doorway. From end 0 that is the wall's own
    // direction, from end 1 the opposite one, hence the negative code.
    const int code = wall->getAngle();
    if (code != 0 && ((d->swingAngle == code && d->hinge == 0) || (d->swingAngle == -code && d->hinge == 1)))
      d->doorKind = door::doorway;
  } else {
    const double len = std::hypot(dragX, dragY);
    const double c = len > 0 ? std::fabs((dragX * wall->vGetx() + dragY * wall->vGety()) / len) : 1.0;
    if (c > 0.7 && (grabbed == 0 || grabbed == 1)) {
      if (item->width > 0.1) {
        if (d && (d->doorKind == door::hinged || d->doorKind == door::twoLeaves)) {
          // The new width may call for different hinging, so it is worked out again from a
          // doorway, and the leaf's angle is then put back.
          const int16 keepAngle = d->swingAngle;
          d->doorKind = door::doorway;
          d->hingeSet(2, d->swing);
          d->swingAngle = keepAngle;
        }
      } else if (wall->which() == cc::wall) {
        // Dragging an end onto the centre is a way to delete the opening. In a bay the object
        // stays, as the segment needs it.
        deleteObject();
      }
    } else if (c <= 0.7 && p && len > 2 * p->snapDist) {
      // A pull across the wall, longer than twice snapDist so that a shaky click does not count,
      // hinges the door at the grabbed handle and opens it toward the mouse. Doors are switched on
      // so that the result can be seen.
      if (wAp) wAp->displayed |= 0x10;
      if (d) {
        const BYTE flags = wall->which() == cc::wall ? static_cast<::wall*>(wall)->wallFlags : 0;
        if (flags & 0x43)
          userErr(28008);
        else
          d->hingeSet(grabbed, wall->DistToLoc(currentPoint) > 0 ? 1 : 0);
      }
    }
  }
  // Openings of different stretches (piers, hatches and the rest) slide past each other: the list
  // stays in order of position.
  auto reorder = [this]() {
    // The item may have been deleted by the resize above.
    if (!item || !item->owner) return;
    subWall* s = item->owner;
    s->openList.pRem(item);
    s->openAdd(item);
  };
  reorder();
  if (item && (item->which() == cc::whatch || item->which() == cc::pierO)) {
    // A hatch cut back to its wall's end moves its centre.
    item->adjust();
    reorder();
  }
  // A hatch squeezed to 6 inches or less goes, as it does when its wall shrinks.
  if (item && item->which() == cc::whatch && item->width <= 6.0 && wall->which() == cc::wall) deleteObject();
  // A changed bay, or a changed window within one, has its windows fitted to their segments again.
  if (item) {
    if (item->which() == cc::bayWindow)
      static_cast<bayWindow*>(item)->adjustWind();
    else if (wall->owner && wall->owner->which() == cc::bayWindow)
      static_cast<bayWindow*>(wall->owner)->adjustWind();
  }
  if (wall->which() == cc::wall) static_cast<::wall*>(wall)->regen = 1;
  // For a window in a bay, the wall that carries the bay is rebuilt, not just the segment.
  if (wall->owner && wall->owner->which() == cc::bayWindow) {
    if (opening* b = static_cast<opening*>(wall->owner); b->owner && b->owner->which() == cc::wall)
      static_cast<::wall*>(b->owner)->regen = 1;
  }
  if (d && wAp) wAp->displayed |= 0x10;
}

namespace {

// A hatch keeps its pattern in foundMark and its colour in trimColor; the dialog offers the
// window's wall-hatching colour as the default.
void hatchDialog(HWND w, opening* o) {
  BYTE pattern = o->foundMark, colour = o->trimColor;
  const BYTE byDefault = wAp ? wAp->colorIndex[12] : 255;
  // Nothing is stored unless the dialog was accepted.
  if (!DoHatchDlg(w, pattern, colour, byDefault)) return;
  o->foundMark = pattern;
  o->trimColor = colour;
  if (plan* p = currentPlan()) {
    p->update3D(o, 1, 0);
    p->update3D(o, 2, 0);
  }
}

}  // namespace

// Clears the tool's image, lines and capture from the screen and then opens the dialog for the
// item. All of this must come first, since the dialog may change the item's shape, and an inverted
// image is erased only by drawing the same shape again.
void editOpening::dblClick(HWND w) {
  if (item && imageShown && w) item->tdraw(w, 2);
  imageShown = 0;
  dimenLine::eraseDimen(static_cast<boolean>(ownsDimens != 0), dimens);
  if (ownsDimens) dimens.clearList();
  ownsDimens = 0;
  handlesShown = 0;  // the shell took them off
  // The mouse is the dialog's now: a capture kept for the handles would send it the release.
  if (captured) {
    captured = 0;
    ReleaseCapture();
  }
  if (!item) return;
  opening* o = item;
  // The dialog edits an idle item; this tool lets go of it first.
  o->editState = 0;
  HINSTANCE inst = cG ? cG->hInstance : nullptr;
  // A bay or bow has no dialog here and gives a message; a pier matches no case and nothing
  // happens.
  const int k = o->which();
  if (k == cc::door)
    DoDoorDlg(inst, w, static_cast<door*>(o));
  else if (k == cc::nwindow)
    DoWindowDlg(inst, w, static_cast<nwindow*>(o));
  else if (k == cc::firePlaceO)
    DoFireDlg(inst, w, static_cast<firePlaceO*>(o));
  else if (k == cc::whatch)
    hatchDialog(w, o);
  else if (k == cc::bayWindow || k == cc::bowWindow)
    userErr2(28035);
}

void editOpening::tmpDraw(HWND w, int how) {
  // Not-xor: the image comes back after a paint and goes at an abort by the same call.
  if (!item) return;
  if (imageShown) item->tdraw(w, how <= 0 ? 0 : how);
  // Lines the plan does not show by itself are drawn by the tool, so they have to be repeated
  // along with the image.
  dimenLine::drawUnshown(w, dimens);
}
