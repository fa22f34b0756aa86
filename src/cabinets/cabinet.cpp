/*
 * Keeps a cabinet's ties to the plan's list, its neighbours and its library item in step, and
 * works out its sides from its line. The line runs from the middle of the back to the middle of
 * the front, with half the width on either hand; sides 0 to 3 are left, right, back and front.
 * Side links are held at both ends, a wall's end being its list for that face, so unlinking clears
 * the far end along with the near one. The destructor depends on this, and copies start without
 * links.
 */
#include "cabinets/cabinet.h"

#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "resources/commandids.h"

// Size, type and front are not set by setup(); copyBodyTo or getImage fills them in.
cabinet::cabinet() { setup(); }

cabinet::cabinet(const location& at, int w, int d, int height) {
  setlocation(at);
  static_cast<vector&>(*this) = vector(0.0, -1.0, static_cast<double>(d), -2);
  setup();
  width = static_cast<int16>(w);
  // The height comes in inches and is kept in sixteenths: 36 becomes 576.
  topHeight = static_cast<int16>(height * 16);
  bottomHeight = 0;
}

// The slot is emptied by number only if it really holds this cabinet, so another one at that index
// stays listed. Neighbours are then unlinked so that none keeps a pointer to freed memory. The
// fixture is owned and goes last.
cabinet::~cabinet() {
  if (listIndex >= 0) {
    if (plan* p = currentPlan()) {
      if (p->cabList.at(listIndex) == this)
        p->cabList.pRemNo(listIndex);
      else
        p->cabList.pRem(this);
    }
  }
  for (int s = 0; s < 4; ++s) disconnect(s);
  unlinkCorners();
  if (fixture) {
    fixtHeader* f = fixture;
    fixture = nullptr;
    cHeapDelete(f);
  }
}

void cabinet::setup() {
  listIndex = -1;
  dragMark = 0;
  fixture = nullptr;
  cornerSize = 0;
  frontInfo = 0;
  faceStyle = 0;
  labelPos = 0;
  special = 0;
  for (BYTE& c : colors) c = 255;
  for (int s = 0; s < 4; ++s) connect[s] = nullptr;
  cornerCab[0] = cornerCab[1] = nullptr;
}

int16 cabinet::which() const { return cc::cabinet; }

void cabinet::memCheck() { memCheckBlock(this, sizeof(cabinet)); }

void cabinet::setFrontCount(int n) {
  n = std::clamp(n, 0, cabFront::maxItems);
  frontInfo = static_cast<BYTE>((frontInfo & ~fiCountMask) | n);
}

void cabinet::disconnect(int s) {
  if (s < 0 || s > 3) return;
  lobject* n = connect[s];
  if (!n) return;
  const int code = n->which();
  const int their = connectSide[s];
  if (code == cc::cabinet || code == cc::stairs || code == cc::firePlaceC) {
    cabinet* c = static_cast<cabinet*>(n);
    // Cleared only if it still points back here, so a neighbour since joined to something else
    // keeps that link.
    if (their >= 0 && their < 4 && c->connect[their] == this) c->connect[their] = nullptr;
  } else if (code == cc::wall || code == cc::curveWall) {
    // The face must be picked as fix() picks it, 1 for rightSide and 0 otherwise, or the wall
    // would keep a pointer to this cabinet.
    static_cast<wall*>(n)->cabs[their == rightSide ? 1 : 0].pRem(this);
  }
  connect[s] = nullptr;
}

void cabinet::disconnect(lobject* item) {
  // Every side, not only the first: an item going away must leave no side pointing at it.
  for (int s = 0; s < 4; ++s)
    if (connect[s] == item) disconnect(s);
}

void cabinet::unlinkCorners() {
  for (int e = 0; e < 2; ++e) {
    cabinet* c = cornerCab[e];
    if (!c) continue;
    // The far corner is not recorded, so both are searched.
    for (int k = 0; k < 2; ++k)
      if (c->cornerCab[k] == this) c->cornerCab[k] = nullptr;
    cornerCab[e] = nullptr;
  }
}

// Links, list index and fixture are not copied: neighbours would not return the links, and the
// slot belongs to the original.
void cabinet::copyBodyTo(cabinet& c) const {
  static_cast<pvector&>(c) = static_cast<const pvector&>(*this);
  c.type = type;
  c.width = width;
  c.bottomHeight = bottomHeight;
  c.topHeight = topHeight;
  std::copy(std::begin(front), std::end(front), c.front);
  c.frontInfo = frontInfo;
  c.faceStyle = faceStyle;
  c.labelPos = labelPos;
  c.special = special;
  c.cornerSize = cornerSize;
  std::copy(std::begin(colors), std::end(colors), c.colors);
}

cabinet* cabinet::copyCab() const {
  cabinet* c = cHeapNew(new cabinet(), 33);
  copyBodyTo(*c);
  // The destructor deletes the fixture, so the copy must not share the pointer.
  if (fixture) c->fixture = fixture->copyFixt();
  return c;
}

// The copy is held by cG->pasteItem and freed when the next copy replaces it, so a caller must not
// delete the returned pointer.
lobject* cabinet::copyItem() {
  cabinet* c = copyCab();
  if (!cG) {
    cHeapDelete(c);
    return nullptr;
  }
  if (cG->pasteItem) {
    lobject* old = cG->pasteItem;
    cG->pasteItem = nullptr;
    cHeapDelete(old);
  }
  cG->pasteItem = c;
  cG->pasteState = static_cast<int16>(-(cmd::baseCabinet + std::clamp<int>(type, 0, 3)));
  return c;
}

// ---- Sides ----

vector cabinet::throughSide(int s) const {
  switch (s) {
    case 0: return unitVectLeft();
    case 1: return unitVectRight();
    case 2: return -unitVector();
    default: return unitVector();
  }
}

// The sides run one way round the outline: 0 from back left to front left, 3 on to front right, 1
// to back right and 2 to back left again; swap reverses the ends. Unlike getSide, this takes no
// account of cornerSize.
void cabinet::getEnds(int s, location* ends, int swap) const {
  const location p0 = getLoc(startEnd), p1 = getLoc(endEnd);
  vector h = unitVectLeft();
  h.setlength(width / 2.0);
  location a, b;
  switch (s) {
    case 0: a = p0 + h, b = p1 + h; break;
    case 1: a = p1 - h, b = p0 - h; break;
    case 2: a = p0 - h, b = p0 + h; break;
    default: a = p1 + h, b = p1 - h; break;
  }
  ends[swap ? 1 : 0] = a;
  ends[swap ? 0 : 1] = b;
}

pvector cabinet::getSide(int s) const {
  const location p0 = getLoc(startEnd), p1 = getLoc(endEnd);
  const vector u = unitVector(), l = unitVectLeft(), r = unitVectRight();
  const double hw = width / 2.0;
  vector h = l;
  h.setlength(hw);
  switch (s) {
    case 0: return pvector(p0 + h, vector(u.x, u.y, length, u.angle));
    case 1:
      // With a cornerSize the right side covers only that much from the back, and the front only
      // that much from the left: 24 on a 36 by 36 cabinet leaves out a 12 by 12 corner at the
      // front right.
      if (cornerSize) {
        vector d = u;
        d.setlength(cornerSize);
        return pvector(p0 - h + d, vector(-u.x, -u.y, cornerSize, -u.angle));
      }
      return pvector(p1 - h, vector(-u.x, -u.y, length, -u.angle));
    case 2: return pvector(p0 - h, vector(l.x, l.y, width, l.angle));
    default: return pvector(p1 + h, vector(r.x, r.y, cornerSize ? cornerSize : width, r.angle));
  }
}

double cabinet::wallGap(int s) const {
  return s == 2 && fixture && fixture->isFurniture() ? 1.125 : 0.0;
}

bool cabinet::standsOnFace(int s, const wall& w, int k, double& out, double& along) const {
  const pvector side = getSide(s);
  const location mid = side.locAlong(side.length / 2, startEnd);
  const double off = w.DistToLoc(mid) - w.shalfthick(k);
  // The sign is turned for face 0 so that out grows away from the wall on both faces. A plain side
  // passes from -1 to 1, a furniture back up to 2.125. Both results are set even when the answer
  // is false.
  out = k != 0 ? off : -off;
  along = w.distAlong(startEnd, mid);
  // A furniture back that touches the face stands on it as well.
  return out >= -1.0 && out <= wallGap(s) + 1.0 && along >= -1.0 && along <= w.vGetlength() + 1.0;
}

void cabinet::showCircle(HDC hdc) { genShowCircle(hdc, centre(), 0.6 * std::max<double>(width, length)); }

// A cabinet already on this face is not entered twice, so one removal in disconnect() matches it.
void wall::addCab(cabinet* c, int side) {
  plist& l = cabs[side ? 1 : 0];
  if (l.position(c) < 0) l.pAddEnd(c);
}
