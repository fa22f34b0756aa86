/*
 * Lets the user pick, drag, resize, retype and create the texts, arrow texts, room labels and
 * callouts of a plan. editRoot::startEdit finds what lies under the point and builds editText or
 * editCallout for it; initEdit starts a drag, execEdit follows the mouse and finishEdit stores the
 * result, and an accepted dblClick dialog goes through finishEdit too. One and the same draw call
 * puts the temporary image up and takes it down, so calls must pair, with position and fields
 * unchanged in between. activeHandle holds the grabbed handle's tag, or 8 after a dialog.
 */
#include "items/edittext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/anglex.h"
#include "geometry/drawprim.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "items/callout.h"
#include "items/textobj.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
// Device units per plan unit. The fallback of 1 keeps the divisions by it valid when there is no
// view.
double scale() {
  devTrans* t = view();
  return t ? t->toDevT.sx : 1.0;
}
void countChange() {
  if (plan* p = currentPlan()) ++p->changeCount;
}
HINSTANCE instance() { return cG ? cG->hInstance : nullptr; }

// A text longer than its record may hold is cut, and the user told.
void capText(std::string& s, bool arrow) {
  const std::size_t most = arrow ? textObj::kMaxArrowLength : textObj::kMaxLength;
  if (s.size() <= most) return;
  s.resize(most);
  userErr(11631);
}

// The laid-out block: its width closes in on the widest line, its height counts the lines.
void layOut(textObj& t) {
  tagFRECT r;
  t.setUpRect(r);
  t.width = static_cast<float>(r.right - r.left);
  // The first pass yields the width really used; the second measures again at that width, so the
  // height fits the final line breaks.
  t.setUpRect(r);
  t.height = static_cast<float>(r.top - r.bottom);
}

void repaint(const RECT& oldRect, const RECT& now) {
  invalAllRect(&oldRect, FALSE);
  invalAllRect(&now, TRUE);
}

// Bits of wAp->displayed. findText skips a kind whose bit is off, and editText::create turns the
// text bit on.
constexpr unsigned kShowLabels = 0x4, kShowText = 0x8;

}  // namespace

// ---- editRoot ----

location editRoot::planPointOf(LPARAM position) {
  devTrans* t = view();
  const POINT p = unpack(position);
  const location d(static_cast<double>(p.x), static_cast<double>(p.y));
  // Without a view the device point comes back unchanged.
  return t ? t->toLog(d) : d;
}

void editRoot::tdraw(HWND w, const location& at) {
  HDC dc = GetDC(w);
  if (!dc) return;
  tdrawh(dc, at);
  ReleaseDC(w, dc);
}

void editRoot::tmpDraw(HWND w, int how) {
  (void)how;
  tdraw(w, drawLoc);
}

// Null when the window is of another kind, there is no plan, or nothing lies under p. r is set
// when the hit is a room's label and goes to editText, which then treats the text as belonging to
// that room.
editRoot* editRoot::startEdit(HWND w, location& p) {
  if (!wAp || wAp->kind != 1 || !currentPlan()) return nullptr;
  room* r = nullptr;
  lobject* o = editText::findText(p, &r);
  if (!o) return nullptr;
  editRoot* t = o->which() == cc::callout
                    ? static_cast<editRoot*>(cHeapNew(new editCallout(static_cast<callout*>(o)), 2306))
                    : static_cast<editRoot*>(cHeapNew(new editText(static_cast<textObj*>(o), r), 2307));
  t->makeHandles();
  if (w) {
    t->drawHandles(w, 2);
    t->tdraw(w, t->drawLoc);
  }
  return t;
}

// ---- Finding ----

lobject* editText::findText(const location& p, room** r) {
  if (r) *r = nullptr;
  plan* pl = currentPlan();
  if (!pl || !wAp) return nullptr;
  auto inBlock = [&](const textObj& t) {
    // x is the middle of the block and y its top, with y growing upward. At x 100, y 50, width 40
    // and height 10 the hit area is 80 to 120 by 40 to 50, edges excluded.
    return t.x - t.width / 2.0 < p.x && p.x < t.x + t.width / 2.0 && t.y - t.height < p.y && p.y < t.y;
  };
  // Texts are searched before labels, and the first hit in list order wins.
  if (wAp->displayed & kShowText) {
    for (pnode* n = pl->textList.get(); n; n = n->next) {
      lobject* o = n->item;
      if (o->which() == cc::callout) {
        const callout* c = static_cast<const callout*>(o);
        // The hit area is the square around the circle, so its corners count too.
        if (std::fabs(p.x - c->x) < c->radius && std::fabs(p.y - c->y) < c->radius) return o;
        continue;
      }
      const textObj* t = static_cast<const textObj*>(o);
      if (inBlock(*t)) return o;
      if (o->which() != cc::textArrow) continue;
      const textArrow* a = static_cast<const textArrow*>(o);
      // The sum of both differences makes a diamond around the arrowhead that grows with the text
      // size.
      if (std::fabs(p.x - a->tip.x) + std::fabs(p.y - a->tip.y) < a->size) return o;
      if (!a->straight) {
        if (std::fabs(p.x - a->bend.x) + std::fabs(p.y - a->bend.y) < a->size) return o;
      } else {
        // Near the middle of a straight leader.
        const location s = a->getStartLoc();
        const double dx = a->tip.x - s.x, dy = a->tip.y - s.y, len = std::hypot(dx, dy);
        if (len > 0) {
          // Projects the point onto the leader. On one 100 long, a hit must lie between 30 and 70
          // along it and closer to the line than the text size, which leaves the ends to the block
          // and the arrowhead.
          const double along = ((p.x - s.x) * dx + (p.y - s.y) * dy) / len;
          const double across = std::fabs((p.x - s.x) * dy - (p.y - s.y) * dx) / len;
          if (across < a->size && along > 0.3 * len && along < 0.7 * len) return o;
        }
      }
    }
  }
  if (wAp->displayed & kShowLabels) {
    alistScan rs(pl->roomList);
    while (lobject* o = rs.next()) {
      room* rm = static_cast<room*>(o);
      if (rm->label && inBlock(*rm->label)) {
        if (r) *r = rm;
        return rm->label;
      }
    }
  }
  return nullptr;
}

// ---- The text tool ----

editText::editText(textObj* t, room* r) {
  item = t;
  labelRoom = r;
  drawLoc = *t;
  activeHandle = -1;
  RECT rc{0, 0, 0, 0};
  t->setRect(rc);
  oldRect = rc;
  int W = rc.right - rc.left;
  // Takes an eleventh off the rectangle's width, so 110 becomes 100.
  W -= W / 11;
  // The lower bound of 1 matters because execEdit divides by boxWidth; the upper one keeps the
  // value within int16.
  startWidth = boxWidth = static_cast<int16>(std::clamp(W, 1, 32000));
  boxHeight = static_cast<int16>(std::clamp<LONG>(rc.bottom - rc.top, 0, 32000));
  // The area stays fixed while a side is dragged, so a narrower outline gets taller, roughly as
  // the text will when it wraps.
  boxArea = static_cast<int32>(startWidth) * boxHeight;
  // Never 0: the dragged box's height is its area over its width.
  const double m = std::trunc(t->size * 5.0 * scale());
  minWidth = static_cast<int16>(std::isfinite(m) ? std::clamp(m, 1.0, 32000.0) : 1.0);
  // For a label the rectangle to repaint is the room's, not just the text's.
  if (labelRoom) labelRoom->setRect(oldRect);
}

editText::~editText() = default;

textObj* editText::text() const { return static_cast<textObj*>(item); }

int16 editText::which() const { return cc::editText; }

void editText::memCheck() { memCheckBlock(this, sizeof(editText)); }

lobject* editText::getObject() { return item; }

void editText::deleteObject() {
  if (!item) return;
  // The room must drop its pointer before the text is freed, or it would keep pointing at deleted
  // memory.
  if (labelRoom && labelRoom->label == item) labelRoom->label = nullptr;
  textObj* t = text();
  item = nullptr;
  cHeapDelete(t);
}

// Handles 0 and 1 sit at the left and right edges and change the width; 2 in the middle moves the
// block. An arrow text adds 3 at the arrowhead and 4 at the bend.
void editText::makeHandles() {
  textObj* t = text();
  devTrans* v = view();
  if (!t || !v) return;
  const int s = static_cast<int>(std::trunc(2.5 * v->toDevT.sx));
  handleSize = hitTol = static_cast<int16>(std::max(s, 1));
  const bool arrow = t->which() == cc::textArrow;
  editHandle* h = editGen::makeHandles(arrow ? 5 : 3);
  const location P = v->toDev(*t);
  const int x0 = static_cast<int>(std::trunc(P.x - boxWidth / 2)), yc = static_cast<int>(std::trunc(P.y + boxHeight / 2));
  const int xs[3] = {x0, x0 + boxWidth, x0 + boxWidth / 2};
  for (int i = 0; i < 3; ++i) {
    h[i].x = static_cast<int16>(xs[i]);
    h[i].y = static_cast<int16>(yc);
    h[i].tag = static_cast<int16>(i);
    h[i].help = i < 2 ? 172 : 171;
    h[i].cursor = i < 2 ? 4 : 7;
  }
  if (arrow) {
    const textArrow* a = static_cast<const textArrow*>(t);
    const location tp = v->toDev(location(a->tip)), bp = v->toDev(location(a->bend));
    h[3] = editHandle{static_cast<int16>(std::trunc(tp.x)), static_cast<int16>(std::trunc(tp.y)), 3, 175, 1, 7};
    h[4] = editHandle{static_cast<int16>(std::trunc(bp.x)), static_cast<int16>(std::trunc(bp.y)), 4, 176, 1, 7};
  }
  const int D = std::max(std::abs(h[1].x - h[0].x), std::abs(h[1].y - h[0].y));
  // Keeps the handles from running together on a small block. With size 5 and edges 20 apart, 22
  // exceeds 20 and the size drops to 4; with edges more than 30 apart the size stays 5 and the hit
  // tolerance grows to 7.
  if (4 * handleSize + 2 > D) {
    handleSize = hitTol = static_cast<int16>(std::max(1, D / 5));
  } else if (6 * handleSize < D) {
    hitTol = static_cast<int16>(handleSize + 2);
  }
}

void editText::tdrawh(HDC hdc, const location& at) {
  devTrans* v = view();
  if (!v || !hdc || !cG) return;
  // During a move drawLoc is the mouse point, and moveOffset leads from there to the block's own
  // position.
  const location Q = v->toDev(at + moveOffset);
  const int x = static_cast<int>(std::trunc(Q.x - boxWidth / 2)), y = static_cast<int>(std::trunc(Q.y));
  cG->penManage(hdc, cG->tempPenStyle, cG->tempPenColor, 100);
  MoveTo(hdc, x, y);
  LineTo(hdc, x + boxWidth, y);
  LineTo(hdc, x + boxWidth, y + boxHeight);
  LineTo(hdc, x, y + boxHeight);
  LineTo(hdc, x, y);
  cG->penManage(hdc, 0, 0, -1);
}

editGen* editText::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  drawHandles(w, 1);
  textObj* t = text();
  if (!t || currHandle < 0 || currHandle >= numHandles) {
    // A press off the handles ends the edit, so the outline that startEdit drew is taken down.
    tdraw(w, drawLoc);
    return nullptr;
  }
  activeHandle = handles[currHandle].tag;
  const location p = planPointOf(position);
  if (activeHandle == 3 || activeHandle == 4) {
    textArrow* a = static_cast<textArrow*>(t);
    tdraw(w, drawLoc);
    drawLoc = p;
    // The arrow is taken down in its old shape before straight changes, then put up as a temporary
    // image. arrowShown_ records that this image is on screen.
    a->tdrawArrow(w, 0);
    if (activeHandle == 4) a->straight = 0;
    a->tdrawArrow(w, 1);
    arrowShown_ = true;
  } else if (activeHandle == 2) {
    drawLoc = p;
    // With the block at (100, 50) and the press at (100, 45) the offset is (0, 5). drawLoc plus
    // offset is still the old position, so the next draw hits the outline already on screen.
    moveOffset = location(*t) - p;
  }
  pressLoc = p;
  return this;
}

void editText::execEdit(HWND w, LPARAM position) {
  textObj* t = text();
  if (!t || activeHandle < 0) return;
  const location m = planPointOf(position);
  if (activeHandle == 3 || activeHandle == 4) {
    textArrow* a = static_cast<textArrow*>(t);
    // Must run before the tip or bend changes, because the old image is removed by drawing it
    // again with the same values.
    if (arrowShown_) a->tdrawArrow(w, 1);
    const floatLoc f{static_cast<float>(m.x), static_cast<float>(m.y)};
    if (activeHandle == 3) {
      a->tip = f;
      if (a->straight) {
        const location s = a->getStartLoc();
        // A straight leader keeps its bend halfway between its start and the tip.
        a->bend = floatLoc{static_cast<float>((s.x + a->tip.x) / 2), static_cast<float>((s.y + a->tip.y) / 2)};
      }
    } else {
      a->bend = f;
    }
    a->tdrawArrow(w, 1);
    arrowShown_ = true;
  } else if (activeHandle == 2) {
    tdraw(w, drawLoc);
    tdraw(w, m);
    drawLoc = m;
  } else if (activeHandle == 0 || activeHandle == 1) {
    tdraw(w, drawLoc);
    // The left handle counts leftward movement as growth. The change is doubled because the block
    // stays centred: from 100 wide, a pull of 10 gives 120.
    double e = (m.x - pressLoc.x) * scale();
    if (activeHandle == 0) e = -e;
    const double wanted = startWidth + 2 * e;
    boxWidth = static_cast<int16>(std::trunc(std::clamp(minWidth > wanted ? minWidth : wanted, 1.0, 32000.0)));
    // With a start of 100 by 30 the area is 3000, so a width of 120 gives a height of 25.
    boxHeight = static_cast<int16>(std::min<int32>(boxArea / boxWidth, 32000));
    tdraw(w, drawLoc);
  }
}

// An object can't change its class, so a new one takes over the fields and the old one is deleted.
// Pointers to the old text are dead afterwards, and callers must fetch text() again.
void editText::convert(bool toArrow) {
  textObj* old = text();
  plan* p = currentPlan();
  if (!old || !p) return;
  textObj* n = toArrow ? cHeapNew(new textArrow(), 2308) : cHeapNew(new textObj(), 2308);
  old->copyFieldsTo(*n);
  p->textList.pAddStart(n);
  item = n;
  cHeapDelete(old);
}

void editText::finishEdit(HWND w) {
  textObj* t = text();
  if (!t) return;
  const bool arrow = t->which() == cc::textArrow;
  const bool blockEdit = activeHandle == 0 || activeHandle == 1 || activeHandle == 2 || activeHandle == 8;
  if (arrow) {
    textArrow* a = static_cast<textArrow*>(t);
    if (arrowShown_) {
      a->tdrawArrow(w, 1);
      arrowShown_ = false;
    } else if (blockEdit) {
      // A change to the block can shift where the leader starts, so the arrow comes down before
      // the block changes and is drawn anew at the end.
      a->tdrawArrow(w, 0);
    }
  }
  if (blockEdit) {
    tdraw(w, drawLoc);
    if (activeHandle == 2) t->setlocation(drawLoc + moveOffset);
    // The dragged width is only a limit: layOut then narrows the block to its widest line and
    // recomputes the height.
    if (activeHandle != 2) t->width = static_cast<float>(boxWidth / scale());
    layOut(*t);
    moveOffset = vector(0.0, 0.0, 0.0, 0);
    drawLoc = *t;
    RECT now = oldRect;
    if (labelRoom) labelRoom->setRect(now);
    else t->setRect(now);
    repaint(oldRect, now);
    oldRect = now;
  }
  if (t->which() == cc::textArrow) {
    textArrow* a = static_cast<textArrow*>(t);
    const bool inside = std::fabs(a->tip.x - a->x) <= a->width / 2.0 && a->y - a->tip.y >= 0 && a->y - a->tip.y <= a->height;
    // Labels are left out because convert puts the new text in the plan's list, while a label
    // hangs on its room.
    if (inside && !labelRoom) {
      // The arrowhead dropped on its own block: the arrow goes.
      RECT now = oldRect;
      convert(false);
      text()->setRect(now);
      invalAllRect(&now, TRUE);
    } else {
      const location s = a->getStartLoc();
      if (!a->straight) {
        const double ax = a->bend.x - s.x, ay = a->bend.y - s.y, bx = a->tip.x - a->bend.x, by = a->tip.y - a->bend.y;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        // The cross product over both lengths is the sine of the angle between the two legs, so a
        // bend of less than about 6 degrees snaps straight. A leg of zero length has no angle and
        // counts as straight as well.
        if (la > 0 && lb > 0 && std::fabs((ax * by - ay * bx) / (la * lb)) < 0.1) a->straight = 1;
        if (la == 0 || lb == 0) a->straight = 1;
      }
      if (a->straight) {
        const location s2 = a->getStartLoc();
        a->bend = floatLoc{static_cast<float>((s2.x + a->tip.x) / 2), static_cast<float>((s2.y + a->tip.y) / 2)};
      }
      a->tdrawArrow(w, 0);
    }
  }
  countChange();
}

void editText::dblClick(HWND w) {
  textObj* t = text();
  if (!t) return;
  int arrow = t->which() == cc::textArrow ? 1 : 0;
  if (arrow) static_cast<textArrow*>(t)->tdrawArrow(w, 0);
  tdraw(w, drawLoc);
  const float oldSize = t->size;
  // The value -1 stands for a label, for which neither conversion below applies.
  if (labelRoom) arrow = -1;
  float size = t->size;
  std::string s = t->text;
  if (!DoTextDlg(instance(), w, size, s, arrow)) {
    // On cancel the arrow taken down before the dialog goes back up.
    if (t->which() == cc::textArrow) static_cast<textArrow*>(t)->tdrawArrow(w, 0);
    return;
  }
  // Clearing the text is the way to delete it from the dialog.
  if (s.empty()) {
    invalAllRect(&oldRect, TRUE);
    deleteObject();
    countChange();
    return;
  }
  capText(s, arrow == 1);
  t->setText(s);
  t->size = size;
  plan* p = currentPlan();
  bool listed = false;
  // Conversion puts its result in the plan's list, so it is limited to texts already found there.
  for (pnode* n = p ? p->textList.get() : nullptr; n && !listed; n = n->next) listed = n->item == t;
  if (arrow == 1 && t->which() == cc::textObj && listed) {
    convert(true);
    t = text();
    static_cast<textArrow*>(t)->initArrow();
  } else if (arrow == 0 && t->which() == cc::textArrow && listed) {
    convert(false);
    t = text();
  }
  // The box grows with the letters: 200 wide at size 6 becomes 300 at size 9. An old size of 0
  // would divide by zero and is skipped.
  if (oldSize > 0) boxWidth = static_cast<int16>(std::clamp(std::trunc(static_cast<double>(boxWidth) * size / oldSize), 1.0, 32000.0));
  activeHandle = 8;
  // finishEdit begins by taking the outline and the arrow down, so both must be on screen before
  // it runs.
  tdraw(w, drawLoc);
  if (t->which() == cc::textArrow) static_cast<textArrow*>(t)->tdrawArrow(w, 0);
  finishEdit(w);
}

void editText::create(HWND w, const location& p) {
  plan* pl = currentPlan();
  if (!pl) return;
  textObj* t = nullptr;
  if (cG && cG->pasteState == cmd::text && cG->pasteItem) {
    // The negated state keeps the next click from pasting again.
    cG->pasteState = -cmd::text;
    t = cHeapNew(new textObj(), 2309);
    static_cast<textObj*>(cG->pasteItem)->copyFieldsTo(*t);
    t->setlocation(p);
    pl->textList.pAddStart(t);
  } else {
    float size = pl->textSize > 0 ? pl->textSize : 6.0f;
    std::string s;
    int arrow = 0;
    // Cancel and an empty text both leave the plan as it was.
    if (!DoTextDlg(instance(), w, size, s, arrow) || s.empty()) return;
    capText(s, arrow == 1);
    t = arrow == 1 ? cHeapNew(new textArrow(p, s, size), 2309) : cHeapNew(new textObj(p, s, size), 2309);
    // A pasted text brings its width and height along; a new one has to be measured here.
    layOut(*t);
  }
  RECT r{0, 0, 0, 0};
  t->setRect(r);
  if (t->which() == cc::textArrow) static_cast<textArrow*>(t)->initArrow();
  ++pl->changeCount;
  // If texts were hidden, the new one switches them on, and everything is repainted instead of one
  // rectangle.
  if (wAp && !(wAp->displayed & kShowText)) {
    wAp->displayed |= kShowText;
    invalAllRect(nullptr, TRUE);
    return;
  }
  // The leader lies outside the block's rectangle: the whole text is repainted with it.
  if (t->which() == cc::textArrow) {
    if (devTrans* v = view()) {
      const textArrow* a = static_cast<const textArrow*>(t);
      const location tp = v->toDev(location(a->tip));
      r.left = std::min<LONG>(r.left, static_cast<LONG>(tp.x) - 20);
    }
  }
  invalAllRect(&r, TRUE);
}

// ---- The callout tool ----

editCallout::editCallout(callout* c) {
  item = c;
  drawLoc = *c;
  RECT r{0, 0, 0, 0};
  c->setRect(r);
  oldRect = r;
}

editCallout::~editCallout() = default;

callout* editCallout::co() const { return static_cast<callout*>(item); }

int16 editCallout::which() const { return cc::editCallout; }

void editCallout::memCheck() { memCheckBlock(this, sizeof(editCallout)); }

lobject* editCallout::getObject() { return item; }

void editCallout::deleteObject() {
  if (!item) return;
  callout* c = co();
  item = nullptr;
  cHeapDelete(c);
}

void editCallout::makeHandles() {
  callout* c = co();
  devTrans* v = view();
  if (!c || !v) return;
  const int s = static_cast<int>(std::trunc(2.5 * v->toDevT.sx));
  handleSize = hitTol = static_cast<int16>(std::max(s, 1));
  // Handle 0 is the centre and handle k belongs to arrows[k - 1], so there is one handle more than
  // arrows. They stand three radii out, except the first of a section callout, which stands at the
  // stored line length.
  const int n = c->arrowCount();
  editHandle* h = editGen::makeHandles(n + 1);
  const location P = v->toDev(*c);
  h[0] = editHandle{static_cast<int16>(std::trunc(P.x)), static_cast<int16>(std::trunc(P.y)), 0, 181, 1, 7};
  for (int k = 1; k <= n; ++k) {
    const int code = c->arrows[k - 1];
    const double d = (k == 1 && callout::sectioned(c->shape)) ? c->sectionData[0] : 3.0 * c->radius;
    const location q = v->toDev(location(c->x + angleX::unitX(code) * d, c->y + angleX::unitY(code) * d));
    h[k] = editHandle{static_cast<int16>(std::trunc(q.x)), static_cast<int16>(std::trunc(q.y)), static_cast<int16>(k), 182,
                      1, static_cast<BYTE>(graphics::arrowCur(code, 3))};
  }
  const double D = 3 * c->radius * v->toDevT.sx;
  // Same spacing rule as for texts, measured from centre to arrow handle. Radius 6 at scale 2
  // gives 36, so size 5 stays and the tolerance becomes 7.
  if (4 * handleSize + 2 > D) {
    handleSize = hitTol = static_cast<int16>(std::max(1.0, std::trunc(D / 5)));
  } else if (6 * handleSize < D) {
    hitTol = static_cast<int16>(handleSize + 2);
  }
}

void editCallout::tdrawh(HDC hdc, const location& at) {
  (void)at;
  callout* c = co();
  if (!c || !hdc || !cG) return;
  // The callout draws itself, so the image depends on its fields and not on at. Each change to
  // position or arrows must therefore stand between a draw that removes the old image and one that
  // shows the new.
  c->tempDraw = 1;
  cG->penManage(hdc, cG->tempPenStyle, cG->tempPenColor, 100);
  c->draw(hdc);
  cG->penManage(hdc, 0, 0, -1);
  c->tempDraw = 0;
}

editGen* editCallout::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  drawHandles(w, 1);
  callout* c = co();
  if (!c) return nullptr;
  location p = planPointOf(position);
  if (currHandle < 0 || currHandle >= numHandles) {
    const double d = p.DistToLoc(*c);
    tdraw(w, drawLoc);
    // Handles number one more than arrows, so up to 5 handles leave space for a fifth arrow and
    // the closing 0 in the sixth slot. A section callout accepts one more arrow when it has
    // exactly its line.
    const bool room = numHandles <= 5 &&
                      (c->shape == 0 || (callout::sectioned(c->shape) && numHandles == 2));
    // A press between one and two radii from the centre pulls out a new arrow; elsewhere it ends
    // the edit.
    if (!(c->radius < d && d < 2 * c->radius && room)) return nullptr;
    const int m = numHandles;
    const int code = angleX::stdAngle(*c, p);
    // A code of 0 marks the end of the arrow list, so a direction without a code can't be stored.
    if (code == 0) return nullptr;
    // With two arrows there are 3 handles: the new code goes to arrows[2], the closing 0 to
    // arrows[3], and handle 3 becomes the one being dragged.
    c->arrows[m - 1] = static_cast<int16>(code);
    c->arrows[m] = 0;
    activeHandle = static_cast<int16>(m);
    ++numHandles;
    tdraw(w, drawLoc);
  } else {
    activeHandle = handles[currHandle].tag;
  }
  // The section line comes down for the drag; finishEdit draws it again.
  c->tdrawSectionLine(w);
  pressLoc = drawLoc = p;
  moveOffset = location(*c) - p;
  return this;
}

void editCallout::execEdit(HWND w, LPARAM position) {
  callout* c = co();
  if (!c || activeHandle < 0) return;
  tdraw(w, drawLoc);
  drawLoc = planPointOf(position);
  if (activeHandle >= 1 && activeHandle <= 5) {
    const int code = angleX::stdAngle(*c, drawLoc);
    // Where the mouse gives no usable direction, the arrow keeps its last one.
    if (code != 0) c->arrows[activeHandle - 1] = static_cast<int16>(code);
    if (callout::sectioned(c->shape) && activeHandle == 1)
      c->sectionData[0] = static_cast<BYTE>(std::trunc(std::min(drawLoc.DistToLoc(*c), 255.0)));
  } else if (activeHandle == 0) {
    c->setlocation(drawLoc);
  }
  tdraw(w, drawLoc);
}

void editCallout::finishEdit(HWND w) {
  callout* c = co();
  if (!c) return;
  tdraw(w, drawLoc);
  const int n = c->arrowCount();
  const int k = activeHandle;
  if (k >= 1 && k <= n) {
    // An arrow dropped inside the circle is removed. On a plain callout, so is one that ends up in
    // the same direction as another.
    bool remove = drawLoc.DistToLoc(*c) < c->radius;
    if (!callout::sectioned(c->shape))
      for (int i = 0; i < n && !remove; ++i) remove = i != k - 1 && c->arrows[i] == c->arrows[k - 1];
    if (remove) {
      // Closes the gap so that the list still ends at its first 0: removing the second of a, b, c
      // leaves a, c.
      for (int i = k - 1; i < 5; ++i) c->arrows[i] = c->arrows[i + 1];
      c->arrows[5] = 0;
      if (k == 1 && callout::sectioned(c->shape)) {
        // Without its line the section callout is a plain circle or hexagon.
        c->shape = c->shape == 1 ? 0 : 13;
      }
    }
  }
  if (callout::sectioned(c->shape)) {
    c->tdrawSectionLine(w);
    if (c->arrows[0] != 0 && c->arrows[1] != 0) {
      // The second arrow of a section callout must stand square to the line. The dot product tells
      // which of the two perpendiculars it leaned to, and a negated code is the opposite
      // direction: 0.7 keeps perp, -0.3 takes -perp.
      const int perp = angleX::perpAng(c->arrows[0]);
      const double dot = angleX::unitX(perp) * angleX::unitX(c->arrows[1]) + angleX::unitY(perp) * angleX::unitY(c->arrows[1]);
      c->arrows[1] = static_cast<int16>(dot > 0 ? perp : -perp);
    }
  }
  RECT now{0, 0, 0, 0};
  c->setRect(now);
  repaint(oldRect, now);
  oldRect = now;
  countChange();
}

void editCallout::dblClick(HWND w) {
  callout* c = co();
  if (!c) return;
  tdraw(w, drawLoc);
  // The dialog edits the rows as two strings: the '/' between them becomes a zero.
  if (char* slash = std::strchr(c->text, '/')) {
    *slash = 0;
  } else {
    const std::size_t n = std::strlen(c->text);
    // A text without '/' gets an empty second row, so the dialog doesn't read leftover bytes
    // behind the first.
    if (n + 1 < sizeof c->text) c->text[n + 1] = 0;
  }
  int kind = c->shape;
  float size = c->size;
  const int ok = DoCalloutDlg(instance(), w, size, c->text, kind);
  // Whatever the dialog did, the field is one string again.
  const std::size_t top = std::strlen(c->text);
  // After a cancel the zero turns back into the slash if a second row follows, so A and 12 become
  // A/12 again.
  if (top + 1 < sizeof c->text && c->text[top + 1] != 0 && !ok) c->text[top] = '/';
  c->text[15] = 0;
  if (!ok) return;
  // The line is taken down in its old form before setup runs; finishEdit draws it again.
  c->tdrawSectionLine(w);
  if (c->text[0]) {
    c->size = size;
    c->setup();
    // No callout has 8 arrows, so finishEdit skips the arrow removal and goes on to redraw and
    // count the change.
    activeHandle = 8;
    tdraw(w, drawLoc);
    finishEdit(w);
  } else {
    invalAllRect(&oldRect, TRUE);
    deleteObject();
    countChange();
  }
}

void editCallout::create(HWND w, const location& p) {
  plan* pl = currentPlan();
  if (!pl) return;
  callout* c = nullptr;
  if (cG && cG->pasteState == cmd::callout && cG->pasteItem) {
    cG->pasteState = -cmd::callout;
    c = cHeapNew(new callout(), 2310);
    static_cast<callout*>(cG->pasteItem)->copyFieldsTo(*c);
    c->setlocation(p);
    c->tempDraw = 0;
    pl->textList.pAddStart(c);
  } else {
    float size = pl->textSize > 0 ? pl->textSize : 6.0f;
    char text[16] = {};
    int kind = -1;
    if (!DoCalloutDlg(instance(), w, size, text, kind) || !text[0]) return;
    c = cHeapNew(new callout(p, text, size), 2310);
    // An unknown kind, such as the starting -1, becomes the plain shape 0.
    c->shape = static_cast<BYTE>(callout::knownShape(kind) ? kind : 0);
    if (callout::sectioned(c->shape)) {
      double dist = 0;
      location at = p;
      int code = -1;
      int len = 48;
      if (wall* wl = pl->closestWall(at, dist, 0)) {
        // A wall of no standard direction takes the standard direction nearest its perpendicular;
        // a code of 0 would end the arrow list.
        const vector left = wl->unitVectLeft();
        // stdAngle takes its direction from two points, so the second lies one step to the wall's
        // left of p.
        location toward(p.x + left.x, p.y + left.y);
        code = angleX::stdAngle(p, toward);
        if (code == 0) code = -1;
        // The sign of the distance tells the wall's side. At 0 or below the direction is reversed
        // and the distance made positive.
        if (!(dist > 0)) {
          code = -code;
          dist = -dist;
        }
        // The line reaches 12 past the wall: a distance of 40 gives 52. The cap at 255 is there
        // because the length is stored in one byte.
        len = static_cast<int>(std::min(std::trunc(dist) + 12, 255.0));
      }
      c->sectionData[0] = static_cast<BYTE>(len);
      c->arrows[0] = static_cast<int16>(code);
      c->arrows[1] = 0;
    }
  }
  if (w) c->tdrawSectionLine(w);
  ++pl->changeCount;
  RECT r{0, 0, 0, 0};
  c->setRect(r);
  invalAllRect(&r, TRUE);
}
