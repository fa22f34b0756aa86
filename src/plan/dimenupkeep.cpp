// Keeping dimension lines tied to the walls and openings they measure: strokes that make or cut
// lines, updates after items moved, were replaced or deleted, and the lines shown during a drag.
#include <algorithm>
#include <cmath>
#include <vector>

#include "items/opening.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }
bool isPlanWindow() { return wAp && wAp->kind == 1; }
// Relies on the opening class codes forming one unbroken run from door to pierO; a new opening
// class must be numbered inside it.
bool isOpeningCode(int c) { return c >= cc::door && c <= cc::pierO; }

void show(dimenLine* l, boolean mode) {
  if (HWND w = currentWindow()) l->wdraw(w, mode);
}

// The lines of a plan, copied so that the list may change while they are worked on.
std::vector<dimenLine*> linesOf(plan* pl) {
  // Only the pointers are copied. A caller may delete the line it is working on, but must not
  // touch that entry again.
  std::vector<dimenLine*> v;
  if (!pl) return v;
  for (pnode* n = pl->dimenList.get(); n; n = n->next) v.push_back(static_cast<dimenLine*>(n->item));
  return v;
}

}  // namespace

// ---- strokes ----

dimenLine* dimenLine::pullDimenLine(const location& a, const location& b, int code) {
  // A stroke along an existing line cuts the sections it covers; any other stroke tries to make a
  // new manual line. The result is null after a cut as well as after a failure, so null does not
  // mean that nothing changed.
  plan* pl = currentPlan();
  if (!pl) return nullptr;
  double limit = pl->snapDist;
  dimenLine* chosen = nullptr;
  double cs[2] = {0.0, 0.0};
  for (dimenLine* L : linesOf(pl)) {
    if (L->numMarks < 2) continue;
    if (std::abs(static_cast<int>(L->angle)) != std::abs(code)) continue;
    if (std::fabs(L->DistToLoc(a)) > limit) continue;
    if (!L->shownInCurrent()) continue;
    // When the stroke runs against the line, its two ends are swapped, so that s[0] and s[1]
    // follow the line's own direction and can be compared with its marks.
    const int k = L->angle == code ? 0 : 1;
    double s[2];
    s[k] = L->distAlong(startEnd, a);
    s[1 - k] = L->distAlong(startEnd, b);
    const double p0 = L->marks[0].pos, p1 = L->marks[L->numMarks - 1].pos;
    // g is how far the stroke sticks out past the line's two end marks, and it must stay under a
    // quarter of their span. With marks from 0 to 120 and a stroke from -10 to 50, g is 10, below
    // 30, so the line qualifies.
    const double g = std::max(p0 - s[0], 0.0) + std::max(s[1] - p1, 0.0);
    if (!(g < 0.25 * (p1 - p0))) continue;
    // A later line replaces this one only when the stroke starts within this overhang of it.
    chosen = L;
    cs[0] = s[0];
    cs[1] = s[1];
    limit = g;
  }
  if (chosen) {
    dimenLine* C = chosen;
    show(C, bFalse);
    pl->update3D(C, -1, 0);
    // Sections are tried from the far end, because delSection cuts this line back to mark n and
    // leaves the lower indexes valid. Doing so also means that a run of covered sections yields
    // one split line for the tail, not one for each section.
    for (int n = C->numMarks - 2; n >= 0; --n) {
      if (n + 1 >= C->numMarks) continue;
      const double pn = C->marks[n].pos, pn1 = C->marks[n + 1].pos;
      const double u = std::max(cs[0] - pn, 0.0) + std::max(pn1 - cs[1], 0.0);
      // u is the part of the section the stroke leaves uncovered; the section goes when that is
      // under a quarter of it. For a section from 40 to 80 and a stroke from 45 to 200, u is 5,
      // below 10, so it is cut.
      if (0.25 * (pn1 - pn) > u) {
        if (dimenLine* split = C->delSection(n)) show(split, bTrue);
      }
    }
    if (C->numMarks >= 2)
      show(C, bTrue);
    else
      cHeapDelete(C);
    return nullptr;
  }
  if (room::invalidFlag) pl->updateRooms(0);
  const int mode = (wAp && (wAp->options & 0x80)) ? 1 : 0;
  dimenLine* L = cHeapNew(new dimenLine(a, b, pl->manualReach, code, mode), 31);
  // The constructor puts the line into dimenList only when it finds marks, so a line absent from
  // the list is still ours to delete.
  if (L->numMarks < 2 || pl->dimenList.position(L) < 0) {
    cHeapDelete(L);
    return nullptr;
  }
  if (L->shownInCurrent()) {
    show(L, bTrue);
  } else if (isPlanWindow()) {
    // The window hides manual lines, so their display flag is turned on; otherwise the line just
    // made would not be seen.
    wAp->displayed |= 0x1;
    if (HWND w = currentWindow()) {
      if (HDC dc = GetDC(w)) {
        RECT rc;
        GetClientRect(w, &rc);
        // Exterior lines the window shows are on the screen already: drawn again (not-xor)
        // they would go off it. Only the manual lines, hidden until now, are drawn.
        pl->dispAllDimen(dc, rc, 1, 0);
        ReleaseDC(w, dc);
      }
    }
  }
  return L;
}

// Removes the stretch between marks n and n + 1. An end section only shortens this line; an inner
// one leaves marks 0 to n here and moves the rest to a new line, which is returned for the caller
// to draw.
dimenLine* dimenLine::delSection(int n) {
  const int m = numMarks;
  if (n < 0 || n > m - 2) return nullptr;
  // Dropping the first mark does not move the line's start: the remaining positions still count
  // from the old one, so marks[0].pos may be above 0 until fixLength runs.
  if (n == 0) {
    for (int i = 1; i < m; ++i) marks[i - 1] = marks[i];
    numMarks = static_cast<int16>(m - 1);
    return nullptr;
  }
  dimenLine* split = nullptr;
  if (n < m - 2) {
    const double c = marks[n + 1].pos;
    const location a(location::x + vector::x * c, location::y + vector::y * c);
    const double e = marks[m - 1].pos;
    const location b(location::x + vector::x * e, location::y + vector::y * e);
    split = cHeapNew(new dimenLine(a, b, angle), 32);
    // With marks at 0, 40, 80, 120 and 200 and n = 1, k is 3: the new line starts at the old 80
    // and holds 0, 40 and 120, while this one keeps 0 and 40.
    const int k = m - n - 1;
    dimenMark* arr = cHeapNew(new dimenMark[k], 33);
    for (int i = 0; i < k; ++i) {
      arr[i] = marks[n + 1 + i];
      arr[i].pos = static_cast<float>(arr[i].pos - c);
    }
    split->setMarks(arr, k);
    split->kind = kind;
    split->reach = reach;
    if (plan* pl = currentPlan()) pl->dimenList.pAddStart(split);
  }
  numMarks = static_cast<int16>(n + 1);
  return split;
}

void dimenLine::delMark(int n) {
  // The last remaining mark is never removed. A caller that loops on deletion must compare
  // numMarks before and after, or it could loop forever.
  if (n < 0 || n >= numMarks || numMarks <= 1) return;
  for (int i = n + 1; i < numMarks; ++i) marks[i - 1] = marks[i];
  --numMarks;
}

// ---- following items ----

void dimenLine::updateDimenLine() {
  // Measures every mark again from its item's present place, then trims extensions against
  // parallel lines and moves the start to the first mark. A curved wall's mark gets a new
  // extension only; its position stays.
  int i = 0;
  while (i < numMarks) {
    dimenMark& m = marks[i];
    lobject* item = m.item;
    if (!item) {
      ++i;
      continue;
    }
    m.extension = setMark(item);
    const int c = item->which();
    if (isOpeningCode(c)) {
      const opening* o = static_cast<const opening*>(item);
      if (o->owner) m.pos = static_cast<float>(distAlong(startEnd, o->owner->locAlong(o->pos, startEnd)));
    } else if (c == cc::wall) {
      wall* w = static_cast<wall*>(item);
      if (m.markKind >= 4) {
        vertex* v = w->vert(m.markKind - 4);
        if (m.markKind - 4 < w->numVerts() && v) {
          m.pos = static_cast<float>(distAlong(startEnd, *v));
        } else {
          // The wall no longer has this vertex, so the mark has nothing to measure. If delMark
          // refuses because it is the only one, the loop steps on with the mark unchanged.
          const int before = numMarks;
          delMark(i);
          // The next mark has slid into this slot: look at it before moving on.
          if (numMarks < before) continue;
        }
      } else {
        m.faceOffset = setExt(w, m.markKind);
        int parallel = 0;
        const location x = cross(*w, parallel);
        // A wall now parallel to the line has no crossing point, so the mark keeps its last
        // position.
        if (!parallel) m.pos = static_cast<float>(distAlong(startEnd, x));
      }
    }
    ++i;
  }
  fixMarks(bFalse);
  fixLength();
}

// Shortens extensions where two parallel lines measure the same item from the same side, so that
// the farther line's extension stops at the nearer line. With stopAtSelf, only lines ahead of this
// one in the plan's list are compared.
void dimenLine::fixMarks(boolean stopAtSelf) {
  plan* pl = currentPlan();
  if (!pl) return;
  for (dimenLine* L : linesOf(pl)) {
    if (std::abs(static_cast<int>(L->angle)) != std::abs(static_cast<int>(angle))) continue;
    if (L == this) {
      if (stopAtSelf) return;
      continue;
    }
    // A line running the opposite way has left and right exchanged, so its extensions change sign
    // before they are compared with ours.
    const int sigma = L->angle == -angle ? -1 : 1;
    const int l = static_cast<int>(std::trunc(DistToLoc(L->getLoc(startEnd))));
    for (int i = 0; i < numMarks; ++i) {
      dimenMark& m = marks[i];
      if (!m.item) continue;
      const int c = m.item->which();
      if (c != cc::wall && c != cc::curveWall) continue;
      for (int j = 0; j < L->numMarks; ++j) {
        dimenMark& n = L->marks[j];
        if (n.item != m.item || n.markKind != m.markKind) continue;
        if (!((m.extension > 0 && sigma * n.extension > 0) || (m.extension < 0 && sigma * n.extension < 0))) continue;
        // The mark to trim is on the line farther from the item. If m.extension is 60 and L lies
        // at l = 24 on the same side, L is in between and m is cut to 24; if L lies on the other
        // side, its own mark is the one cut.
        dimenMark& t = ((l > 0 && m.extension > 0) || (l < 0 && m.extension < 0)) ? m : n;
        if (std::abs(t.extension) > std::abs(l)) t.extension = static_cast<int16>(t.extension < 0 ? -std::abs(l) : std::abs(l));
      }
    }
  }
}

// Makes the first mark the line's start without moving any mark on the plan: marks at 12 and 50
// become 0 and 38, the start moves 12 along the line, and length becomes 38. Shifts up to 0.1 inch
// are ignored.
void dimenLine::fixLength() {
  if (numMarks <= 0) return;
  const double p0 = marks[0].pos;
  if (std::fabs(p0) > 0.1) {
    location::x += vector::x * p0;
    location::y += vector::y * p0;
    for (int i = 0; i < numMarks; ++i) marks[i].pos = static_cast<float>(marks[i].pos - p0);
  }
  length = marks[numMarks - 1].pos;
}

// Returns 1 when the line is no longer worth keeping (under two marks, or a span of an inch or
// less), 2 when it was changed and needs repainting, and 0 when it was left alone.
int dimenLine::checkDimen() {
  if (numMarks < 2 || std::fabs(marks[numMarks - 1].pos - marks[0].pos) <= 1.0) return 1;
  int result = 0;
  // A drag has carried the marks past each other, so the line is turned round. Positions, face
  // offsets and extensions all change sign with the direction, which keeps every measured point
  // where it was on the plan.
  if (marks[numMarks - 1].pos < marks[0].pos && length > 0) {
    length = -length;
    vector::x = -vector::x;
    vector::y = -vector::y;
    angle = static_cast<int16>(-angle);
    for (int i = 0; i < numMarks; ++i) {
      marks[i].pos = -marks[i].pos;
      marks[i].faceOffset = static_cast<int16>(-marks[i].faceOffset);
      marks[i].extension = static_cast<int16>(-marks[i].extension);
    }
    result = 2;
  }
  int kept = 1;
  for (int i = 1; i < numMarks; ++i) {
    // Taken as a copy because the swap below writes marks[kept], which is this same slot while
    // nothing has been dropped. Marks at 0, 30 and 20 come out as 0, 20 and 30.
    dimenMark cur = marks[i];
    dimenMark& last = marks[kept - 1];
    if (std::fabs(cur.pos - last.pos) < 1.0) {
      result = 2;
      continue;
    }
    if (cur.pos < last.pos) {
      marks[kept] = last;
      last = cur;
      result = 2;
    } else {
      marks[kept] = cur;
    }
    ++kept;
  }
  numMarks = static_cast<int16>(kept);
  if (numMarks < 2) return 1;
  if (result == 2) fixLength();
  return result;
}

void dimenLine::checkAllDimen(plist& lines) {
  plistScan s(lines);
  while (lobject* o = s.next()) {
    dimenLine* L = static_cast<dimenLine*>(o);
    const int r = L->checkDimen();
    if (r == 1) {
      s.deleteItem();
    } else if (r == 2 && isPlanWindow()) {
      RECT rc;
      L->setRect(rc);
      invalRect(&rc, 1);
    }
  }
}

// ---- items that go or are replaced ----

void dimenLine::delDimen(lobject* item) { delDimen(currentWindow(), item); }

void dimenLine::delDimen(HWND w, lobject* item) {
  if (!item) return;
  plan* pl = currentPlan();
  if (!pl) return;
  for (dimenLine* L : linesOf(pl)) {
    int i = 0;
    while (i < L->numMarks) {
      if (L->marks[i].item != item) {
        ++i;
        continue;
      }
      // A manual line may shrink to two marks, but the others must keep at least three; a line
      // that would fall below that is deleted whole.
      if (L->numMarks > 3 || (L->numMarks == 3 && L->kind == 1)) {
        const bool shown = w && L->shownInCurrent();
        // The line is taken off the screen while its marks are still those it was drawn with,
        // since drawing inverts and only the same picture cancels itself.
        if (shown) L->wdraw(w, bFalse);
        L->delMark(i);
        if (shown) L->wdraw(w, bTrue);
        continue;  // the next mark now sits at i
      }
      cHeapDelete(L);
      break;
    }
  }
}

void wall::dimenTransFrom(wall* old, plist* lines) {
  plan* pl = currentPlan();
  if (!pl || !old) return;
  for (dimenLine* L : linesOf(pl)) {
    bool touched = false;
    for (int i = 0; i < L->numMarks; ++i) {
      if (L->marks[i].item == old) {
        L->marks[i].item = this;
        touched = true;
      }
    }
    if (!touched) continue;
    int count = 0, lastIdx = -1;
    for (int i = 0; i < L->numMarks; ++i) {
      // If the line measured both walls, it now measures this one twice. Vertex marks (4 and up)
      // are separate points of the wall and do not count as duplicates.
      if (L->marks[i].item == this && L->marks[i].markKind < 4) {
        ++count;
        lastIdx = i;
      }
    }
    if (count <= 1) continue;
    if (L->numMarks > 2) {
      L->delMark(lastIdx);
    } else {
      // The caller's list may hold this line too, so it is taken out there before the line is
      // deleted.
      if (lines) lines->pRem(L);
      cHeapDelete(L);
    }
  }
}

void plan::parallelDimenFix() {
  masterPlan* saved = cPlan;
  // The update below looks up parallel lines through the current plan, so this plan has to be the
  // current one until the loop ends.
  cPlan = this;
  for (dimenLine* L : linesOf(this)) {
    bool hit = false;
    for (int i = 0; i < L->numMarks && !hit; ++i) {
      const dimenMark& m = L->marks[i];
      hit = m.markKind >= 4 && m.item && m.item->which() == cc::wall && static_cast<wall*>(m.item)->regen;
    }
    if (!hit) continue;
    const bool shown = L->shownInCurrent();
    if (shown) show(L, bFalse);
    L->updateDimenLine();
    update3D(L, 2, 0);
    if (shown) show(L, bTrue);
  }
  cPlan = saved;
}

// ---- every window ----

void dimenLine::updateAllDimens(lobject* item, int always) {
  windArray* savedSlot = wAp;
  genTrans* savedConv = conv;
  masterPlan* savedPlan = cPlan;
  plan* pl = currentPlan();
  if (!pl) return;
  const bool currentIsPlanWindow = isPlanWindow();
  int planWindows = 0;
  for (int s = 0; wA && s < kWindowSlots; ++s)
    if (wA[s].hWnd && wA[s].kind == 1 && wA[s].mPlan == pl) ++planWindows;
  // The current window is skipped unless always is set, so with no other window on this plan there
  // is nothing to do.
  if (currentIsPlanWindow && planWindows <= 1 && !always) return;

  plist lines;
  bool collected = false;
  int firstSlot = -1;
  for (int s = 0; wA && s < kWindowSlots; ++s) {
    windArray& slot = wA[s];
    if (!slot.hWnd || slot.kind != 1 || slot.mPlan != pl) continue;
    if (&slot == savedSlot && !always) continue;
    // Drawing and the display flags depend on these three globals, so they are switched together
    // for each window and restored after the loop.
    wAp = &slot;
    conv = slot.conv;
    cPlan = slot.mPlan;
    if (!collected) {
      findDimen(nullptr, item, lines);
      collected = true;
      firstSlot = s;
    }
    for (pnode* n = lines.get(); n; n = n->next) {
      dimenLine* L = static_cast<dimenLine*>(n->item);
      // findDimen leaves the item's mark selected, which would limit drawing to its neighbourhood;
      // clearing it makes the whole line count.
      L->selMark = -1;
      // The marks are measured again once only, at the first window visited; later windows just
      // get the line's rectangle added for repainting. When the current window shows a plan and
      // always is not set, no marks are recomputed.
      if (s == firstSlot && (!currentIsPlanWindow || always)) {
        const bool shown = L->shownInCurrent();
        if (shown) L->wdraw(slot.hWnd, bFalse);
        L->updateDimenLine();
        if (shown) L->wdraw(slot.hWnd, bTrue);
      } else if (L->shownInCurrent()) {
        RECT rc;
        L->setRect(rc);
        addRect(rc);
      }
    }
  }
  wAp = savedSlot;
  conv = savedConv;
  cPlan = savedPlan;
  // No window shows the plan, so the lines are updated without drawing.
  if (!collected && !currentIsPlanWindow) {
    findDimen(nullptr, item, lines);
    for (pnode* n = lines.get(); n; n = n->next) {
      dimenLine* L = static_cast<dimenLine*>(n->item);
      L->selMark = -1;
      L->updateDimenLine();
    }
  }
  lines.clearList();
}

// ---- drags ----

int dimenLine::findDimen(HWND w, lobject* item, plist& out) {
  plan* pl = currentPlan();
  if (!pl || !item) return 0;
  int found = 0;
  for (dimenLine* L : linesOf(pl)) {
    for (int i = 0; i < L->numMarks; ++i) {
      const dimenMark& m = L->marks[i];
      if (m.item != item) continue;
      // A wall's mark is taken only on lines at right angles to the wall.
      if (item->which() == cc::wall &&
          std::abs(static_cast<int>(static_cast<wall*>(item)->getAngle())) != std::abs(L->perpen()))
        continue;
      // The whole line goes up, as a repaint draws it (the tool's tmpDraw) and as eraseDimen takes
      // it off; a drag then redraws only the sections next to the moving mark.
      L->selMark = -1;
      if (w && isPlanWindow() && !L->shownInCurrent()) L->wdraw(w, bTrue);
      // The starting position is kept so that fixDimen can place the mark from the whole move, not
      // by adding up steps.
      L->selPos = m.pos;
      L->selMark = static_cast<int16>(i);
      out.pAddStart(L);
      found = 1;
      break;
    }
  }
  return found;
}

// Builds the line shown while an item without one is dragged. It runs at right angles to dir,
// through p, between the nearest walls parallel to dir on either side. Returns 0, leaving no line
// behind, when no such walls exist or the item gets no mark.
int dimenLine::moveDimen(const location& p, const vector& dir, lobject* item, plist& out) {
  plan* pl = currentPlan();
  const int k = std::abs(static_cast<int>(dir.getAngle()));
  if (!pl || k == 0) return 0;
  const pvector search(p, dir.unitVector());
  const pvector across(p, dir.unitVectLeft());
  wall* best[2] = {nullptr, nullptr};
  double bestDist[2] = {32766.0, 32766.0};
  wall* onLine = nullptr;
  // The first pass ignores walls flagged wfNoLocate; the second admits them, and runs only if the
  // first found no wall on either side and had skipped such a wall.
  for (int pass = 0; pass < 2; ++pass) {
    bool passedNoLocate = false;
    for (pnode* n = pl->wallList.get(); n; n = n->next) {
      lobject* o = n->item;
      if (o == item || o->which() != cc::wall) continue;
      wall* w = static_cast<wall*>(o);
      if (std::abs(static_cast<int>(w->getAngle())) != k) continue;
      if (pass == 0 && (w->wallFlags & wfNoLocate)) {
        passedNoLocate = true;
        continue;
      }
      const double d = search.DistToLoc(w->getLoc(startEnd));
      int side;
      double dist;
      if (d > 0.0001) {
        side = 1, dist = d;
      } else if (d < -0.0001) {
        side = 0, dist = -d;
      } else {
        onLine = w;
        continue;
      }
      if (dist < bestDist[side] && w->CloseToLoc(p) != 3) {
        bestDist[side] = dist;
        best[side] = w;
      }
    }
    if (best[0] || best[1]) break;
    if (pass == 0 && passedNoLocate) continue;
    return 0;
  }
  // A wall lying on the search line itself belongs to neither side, so it serves only to fill a
  // side left empty.
  if (onLine) {
    if (!best[0])
      best[0] = onLine;
    else if (!best[1])
      best[1] = onLine;
  }
  location E[2];
  for (int s = 0; s < 2; ++s) {
    E[s] = p;
    if (best[s]) {
      int parallel = 0;
      const location c = across.cross(*best[s], parallel);
      if (!parallel) E[s] = c;
    }
  }
  double e = 6.0;
  int mode = 0;
  if (isOpeningCode(item ? item->which() : -1)) {
    const opening* op = static_cast<const opening*>(item);
    mode = 2;
    // An opening's line is set off beside its wall, and the reach is 2 more than that offset so
    // that it still extends back to the wall. For side 1 and depth 24, the line is shifted 42 to
    // the right with a reach of 44.
    e = 18.0 + ((op->side == 0 || op->side == 1) ? op->depth : 0.0);
    if (op->owner) {
      const vector shift = op->side == 0 ? op->owner->unitVectLeft() : op->owner->unitVectRight();
      for (location& q : E) q = location(q.x + shift.x * e, q.y + shift.y * e);
    }
    e += 2.0;
  }
  vector probe(dir.getAngle());
  dimenLine* L = cHeapNew(new dimenLine(E[0], E[1], e, -probe.perpen(), mode), 36);
  int idx = -1;
  for (int i = 0; i < L->numMarks; ++i)
    if (L->marks[i].item == item) {
      idx = i;
      break;
    }
  if (L->numMarks < 2 || idx < 0) {
    cHeapDelete(L);
    return 0;
  }
  out.pAddStart(L);
  show(L, bTrue);
  L->selPos = L->marks[idx].pos;
  L->selMark = static_cast<int16>(idx);
  return 1;
}

void dimenLine::fixDimen(const vector& move, plist& lines) {
  for (pnode* n = lines.get(); n; n = n->next) {
    dimenLine* L = static_cast<dimenLine*>(n->item);
    show(L, bFalse);
    // move is the whole displacement since the drag began. With selPos 60 and a move of 12 against
    // the line's direction, the mark goes to 48.
    double d = std::fabs(move.length);
    if (L->angle != move.getAngle()) d = -d;
    if (L->selMark >= 0 && L->selMark < L->numMarks) L->marks[L->selMark].pos = static_cast<float>(L->selPos + d);
    show(L, bTrue);
  }
}

void dimenLine::drawUnshown(HWND w, plist& lines) {
  const unsigned flags = wAp ? wAp->displayed : 0u;
  for (pnode* n = lines.get(); n; n = n->next) {
    dimenLine* L = static_cast<dimenLine*>(n->item);
    if ((L->kind == 0 || L->kind == 1) && (flags & dimenShowFlag(L->kind))) continue;
    // The selection is lifted so that the line is drawn whole, then put back because the drag
    // still needs it.
    const int16 keep = L->selMark;
    L->selMark = -1;
    L->wdraw(w, bTrue);
    L->selMark = keep;
  }
}

void dimenLine::eraseDimen(boolean del, plist& lines) {
  for (pnode* n = lines.get(); n; n = n->next) {
    dimenLine* L = static_cast<dimenLine*>(n->item);
    L->selMark = -1;
    // Only lines the window does not normally show are taken off, and this comes before fixLength,
    // which changes the numbers they were drawn from.
    if (!L->shownInCurrent()) show(L, bFalse);
    if (!del) L->fixLength();
  }
  // With del set, the lines themselves are destroyed, not just the list, so it must not be passed
  // for lines the plan should keep.
  if (del) lines.deleteList();
}
