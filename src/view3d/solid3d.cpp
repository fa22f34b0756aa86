/*
 * Keeps solids as numbered vertices, edges and faces, generates cylinders, and draws, picks and
 * dimensions the result. Links are item numbers looked up through the owning space, so an object
 * must be added before others link to it. A solid is built in the order vertices, edges, wings,
 * faces, because a face finds its edges by walking the wings. Drawing and picking first set the
 * faces' visibility states from the view, then choose edges by those states. Vertices cache device
 * coordinates under the transform's redraw counter, whose wrap is reported back here to clear old
 * stamps.
 */
#include "view3d/solid3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geometry/devtrans3.h"
#include "geometry/dimennum.h"
#include "geometry/filedlg.h"
#include "geometry/messages.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

threeSpace* c3d = nullptr;

namespace {

// Bounds the walks round a vertex or a face, so a ring of wings that never closes cannot loop
// forever.
constexpr int kMaxFaceEdges = 100;
// Two edges count as opposite when their directions are within about one degree of antiparallel;
// the cosine of 179 degrees is about -0.99985.
constexpr float kOppositeCos = -0.99984f;

// The stamp a drawing pass gives device coordinates: the transform's redraw counter.
BYTE stampOf(const devTrans3& t) { return static_cast<BYTE>(t.drawCounter & 0xFF); }

// Clamps before rounding so the result fits an int16: 40000 gives 32767, -40000 gives -32767, and
// infinity or NaN gives 32767.
int16 clamp16(float v) {
  return std::isfinite(v) ? static_cast<int16>(std::lround(std::clamp(v, -32767.0f, 32767.0f))) : int16(32767);
}

// The redraw counter wrapped: stamps handed out before may come round again.
void counterWrapped(int first, int count) {
  if (c3d) c3d->initDraw(first, count);
}

}  // namespace

int16 cadObject3::which() const { return 75; }
void cadObject3::draw3(HDC, tagRECT&) {}

int16 vertex3::which() const { return 76; }

void vertex3::getDevCoords(devTrans3& t) {
  const BYTE st = stampOf(t);
  // Stamp 0 means not computed, so a pass whose counter has a low byte of 0, such as 256,
  // recomputes the vertex on each call.
  if (devStamp == st && st != 0) return;
  float depth = 0;
  const location d = t.toDev(*this, depth);
  devX = clamp16(static_cast<float>(d.x));
  devY = clamp16(static_cast<float>(d.y));
  devZ = clamp16(depth);
  devStamp = st;
}

// Steps forward from firstEdge until it comes round again. A broken ring ends the count with the
// edges seen so far, and one that never returns stops at 101.
int vertex3::numEdges() const {
  edge* first = space ? space->itemAs<edge>(firstEdge) : nullptr;
  if (!first) return 0;
  int n = 0;
  whichEnd end = startEnd;
  edge* e = first;
  do {
    ++n;
    e = nextEdge(e, 1, end);
  } while (e && e != first && n <= kMaxFaceEdges);
  return n;
}

edge* vertex3::nextEdge(edge* e, int n, whichEnd& end) const {
  // Around a vertex, forward goes from an edge to the next one of the face on its side 0 at
  // this end when the edge leaves here, of the face on side 1 when it arrives.
  for (int step = 0; e && step < std::abs(n); ++step) {
    // An edge that does not start at this vertex is taken to end here, so e must be one of the
    // edges that meet here.
    const int here = e->verts[0] == number ? 0 : 1;
    const int side = n > 0 ? (here == 0 ? 0 : 1) : (here == 0 ? 1 : 0);
    e = e->wingAt(side, here);
  }
  if (e) end = e->verts[0] == number ? startEnd : endEnd;
  return e;
}

face* vertex3::nextFace(edge* e, int n) const {
  if (n == 0) {
    error(1009);
    return nullptr;
  }
  whichEnd end = startEnd;
  // The face wanted is the one just forward of an edge. Forward, that edge is e itself whatever
  // the size of n; backward, it is the edge reached after stepping back.
  edge* a = n > 0 ? e : nextEdge(e, n, end);
  if (!a) return nullptr;
  const int here = a->verts[0] == number ? 0 : 1;
  return a->faceAt(here == 0 ? 0 : 1);
}

// Copies the vertices' numbers, not pointers, so both must already be in the space; a vertex not
// yet added would leave -1 here.
edge::edge(vertex3* a, vertex3* b) {
  verts[0] = a ? a->number : int16(-1);
  verts[1] = b ? b->number : int16(-1);
}

int16 edge::which() const { return 77; }
// Gives null when this edge is in no space, when the number is -1 or its slot is empty, and when
// the item there is not a vertex.
vertex3* edge::vert(int end) const { return space ? space->itemAs<vertex3>(verts[end & 1]) : nullptr; }
face* edge::faceAt(int side) const { return space ? space->itemAs<face>(faces[side & 1]) : nullptr; }
edge* edge::wingAt(int side, int end) const { return space ? space->itemAs<edge>(wings[side & 1][end & 1]) : nullptr; }

edge* edge::getNext(int side, int& nextSide) const {
  // Side 0 runs from end 0 to end 1, so its next edge is at end 1; side 1 runs back.
  edge* n = wingAt(side, side == 0 ? 1 : 0);
  if (!n) return nullptr;
  // The shared vertex settles the side: a next edge that starts there is followed on its side 0,
  // one that ends there on its side 1.
  const int16 at = verts[side == 0 ? 1 : 0];
  nextSide = n->verts[0] == at ? 0 : 1;
  return n;
}

edge* edge::getNext(const face* f, int& nextSide) const {
  // A face that is not on side 0, null included, is taken to be on side 1.
  const int side = f && faces[0] == f->number ? 0 : 1;
  return getNext(side, nextSide);
}

// Writes both wings in one call so the two edges always name each other. Both need their numbers
// first.
void edge::connect(int side, int end, edge* other, int otherSide, int otherEnd) {
  if (!other) return;
  wings[side & 1][end & 1] = other->number;
  other->wings[otherSide & 1][otherEnd & 1] = number;
}

vector3 edge::edgeVector(int end) const {
  vertex3* a = vert(end);
  vertex3* b = vert(1 - end);
  if (!a || !b) return vector3(0, 0, 0);
  return vector3(static_cast<const location3&>(*a), static_cast<const location3&>(*b));
}

location3 edge::getLoc(int end) const {
  vertex3* v = vert(end);
  return v ? static_cast<const location3&>(*v) : location3();
}

// Compares directions as the face's loop runs, so the far side of a rectangle gives a cosine of
// -1. If several edges pass kOppositeCos, as in a stepped outline, the farthest wins; if none
// does, the lowest cosine wins, so a triangle still gets an answer.
edge* edge::opposite(int side) const {
  face* f = faceAt(side);
  if (!f) return nullptr;
  const vector3 mine = edgeVector(side == 0 ? 0 : 1);
  edge* best = nullptr;
  edge* farthest = nullptr;
  float bestCos = 2, farDist = -1;
  int s = side;
  const edge* e = this;
  for (int i = 0; i < f->edgeCount; ++i) {
    int ns = 0;
    e = e->getNext(s, ns);
    s = ns;
    if (!e || e == this) break;
    const vector3 theirs = e->edgeVector(s == 0 ? 0 : 1);
    const float c = mine.dotCos(theirs);
    if (c < bestCos) {
      bestCos = c;
      best = const_cast<edge*>(e);
    }
    if (c < kOppositeCos) {
      const location3 a = getLoc(0), b = e->getLoc(0);
      const float d = mine.lineToLoc(b, a).vGetlength();
      if (d > farDist) {
        farDist = d;
        farthest = const_cast<edge*>(e);
      }
    }
  }
  return farthest ? farthest : best;
}

face::face(threeSpace& s, edge* e, int side) {
  // Numbered first, since the walk writes this number into the edges and setup finds the edges
  // through the space.
  s.add(this);
  firstEdge = e ? e->number : int16(-1);
  edge* cur = e;
  int sd = side;
  int n = 0;
  while (cur) {
    cur->faces[sd] = number;
    ++n;
    int ns = 0;
    edge* next = cur->getNext(sd, ns);
    // The loop is closed only when both edge and side match, because a face can border the same
    // edge on both its sides.
    if (next == e && ns == side) break;
    if (n >= kMaxFaceEdges) {
      error(1001);
      break;
    }
    cur = next;
    sd = ns;
  }
  edgeCount = static_cast<BYTE>(std::min(n, 255));
  firstSide = static_cast<BYTE>(side);
  setup();
}

int16 face::which() const { return 78; }

edge* face::getEdge(int& side) const {
  edge* e = space ? space->itemAs<edge>(firstEdge) : nullptr;
  side = firstSide;
  return e;
}

// The normal is the cross product of the first two edges in loop order, so the loop's direction
// decides which way the face points, and those two edges must not lie in one line. With normal
// (0,0,1) and a vertex at z = 5, planeConst is 5, and DistToLoc gives 2 for a point at z = 7.
void face::setup() {
  int side = 0;
  edge* a = getEdge(side);
  if (!a) return;
  int ns = 0;
  edge* b = a->getNext(side, ns);
  if (!b) return;
  const vector3 u = a->edgeVector(side == 0 ? 0 : 1), v = b->edgeVector(ns == 0 ? 0 : 1);
  normal = u.crossProd(v).unitVector();
  normal.normalize();
  const location3 p = a->getLoc(0);
  planeConst = normal.x * p.x + normal.y * p.y + normal.z * p.z;
}

float face::DistToLoc(const location3& p) const {
  normal.normalize();
  return normal.x * p.x + normal.y * p.y + normal.z * p.z - planeConst;
}

void face::setWillDraw(devTrans3& t) {
  vector3 n = t.toDevT * normal;
  n.normalize();
  const float z = n.z;
  // For example, a z of 0.5 gives 3, 0.02 gives 2, 0 and -0.01 give 1, and -0.5 gives 0. Only 2
  // and 3 are drawn.
  state = z > 0.0001f ? (z >= 0.03f ? 3 : 2) : (z > -0.03f ? 1 : 0);
}

int face::getFacePolygon(devTrans3& t, std::vector<POINT>& out) const {
  out.clear();
  int side = 0;
  const edge* e = getEdge(side);
  for (int i = 0; e && i < edgeCount; ++i) {
    // Takes the vertex where the loop enters the edge, so each corner comes out once although two
    // edges of the loop share it.
    vertex3* v = e->vert(side == 0 ? 0 : 1);
    if (v) {
      v->getDevCoords(t);
      out.push_back(POINT{v->devX, v->devY});
    }
    int ns = 0;
    e = e->getNext(side, ns);
    side = ns;
  }
  return static_cast<int>(out.size());
}

// The point is inside when it lies on the same side of every polygon edge, tested by the sign of a
// cross product. Either winding will do, but a polygon with a hollow would give wrong answers.
bool face::inConvexFace(devTrans3& t, const POINT& p) const {
  std::vector<POINT> poly;
  const int n = getFacePolygon(t, poly);
  if (n < 3) return false;
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const POINT& a = poly[i];
    const POINT& b = poly[(i + 1) % n];
    const long c = long(b.x - a.x) * (p.y - a.y) - long(b.y - a.y) * (p.x - a.x);
    // A point on the line of an edge does not decide anything, so points on the outline count as
    // inside.
    if (c == 0) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;  // a face seen edge-on has no inside
}

void face::drawEdges(HDC hdc, devTrans3& t) {
  int side = 0;
  edge* e = getEdge(side);
  for (int i = 0; e && i < edgeCount; ++i) {
    // Reads the neighbour's state as well, so setWillDraw must have run on all faces of the solid
    // for this view.
    face* other = e->faceAt(1);
    // An edge between two drawn faces is drawn once, by the face on its side 1.
    if (side == 1 || !other || !other->willDraw()) {
      vertex3* a = e->vert(0);
      vertex3* b = e->vert(1);
      if (a && b) {
        a->getDevCoords(t);
        b->getDevCoords(t);
        MoveTo(hdc, a->devX, a->devY);
        LineTo(hdc, b->devX, b->devY);
        e->drawn = 1;
      }
    }
    int ns = 0;
    e = e->getNext(side, ns);
    side = ns;
  }
}

// Enters the solid in both the item list and the solids list. The face slots stay -1, which faceAt
// reads as null, until the builder fills them.
solid::solid(threeSpace& s, const location3& at, int faceCount) : position(at) {
  s.add(this);
  faceNos.assign(static_cast<std::size_t>(std::max(faceCount, 0)), -1);
  solidIndex = static_cast<int16>(s.solids.size());
  s.solids.push_back(this);
}

// Frees the whole solid in stages: collect the parts while their links still resolve, warn the
// dimension lines, empty the item slots, then delete.
solid::~solid() {
  if (!space) return;
  auto it = std::find(space->solids.begin(), space->solids.end(), this);
  if (it == space->solids.end()) error(1000);
  else space->solids.erase(it);
  // Every edge and vertex of its faces goes with them, each once.
  std::vector<cadObject3*> parts;
  for (int16 fn : faceNos) {
    face* f = space->itemAs<face>(fn);
    if (!f) continue;
    int side = 0;
    edge* e = f->getEdge(side);
    for (int n = 0; e && n < f->edgeCount; ++n) {
      if (n >= 98) {
        error(1004);
        break;
      }
      // Neighbouring faces share edges and vertices, so each is looked up before it is listed; a
      // second entry would be deleted twice.
      for (cadObject3* o : {static_cast<cadObject3*>(e), static_cast<cadObject3*>(e->vert(0)),
                            static_cast<cadObject3*>(e->vert(1))})
        if (o && std::find(parts.begin(), parts.end(), o) == parts.end()) parts.push_back(o);
      int ns = 0;
      e = e->getNext(side, ns);
      side = ns;
    }
    parts.push_back(f);
  }
  // Comes before any removal because a dimension line that survives is measured again from its
  // other edges, which may belong to this same solid.
  for (cadObject3* o : parts)
    if (auto* e = dynamic_cast<edge*>(o)) space->edgeGoing(e);
  for (cadObject3* o : parts) space->remove(o);
  for (cadObject3* o : parts) delete o;
  space->remove(this);
}

int16 solid::which() const { return 79; }

face* solid::faceAt(int i) const {
  if (!space || i < 0 || i >= static_cast<int>(faceNos.size())) return nullptr;
  return space->itemAs<face>(faceNos[static_cast<std::size_t>(i)]);
}

solid* solid::createCyl(threeSpace& s, const location3& baseIn, const vector3& axis, float radius, int sides) {
  // The negated test also turns away a NaN radius, which would pass a plain radius <= 0.
  if (sides < 3 || sides > 96 || !(radius > 0) || !std::isfinite(radius)) return nullptr;
  const float step = 2 * 3.14159265f / static_cast<float>(sides);
  location3 base = baseIn;
  if (s.snapStep > 0) {
    // The extreme coordinate of the section goes onto the snap grid, the base moving with it.
    const float g = s.snapStep / 16.0f;
    // With snapStep 8 the grid g is 0.5; a base of 1.1 and radius 2 reach 3.1, which snaps to 3.0,
    // so the base moves to 1.0.
    auto snap = [&](float& c) {
      const float extreme = c + radius;
      const float snapped = std::copysign(std::round(std::fabs(extreme) / g) * g, extreme);
      c += snapped - extreme;
    };
    snap(base.y);
    // With the axis along z, face 0 is centred on the y direction, so base.y + radius is a true
    // extreme for any number of sides. A face is centred on x as well only when sides divides by
    // 4.
    if (sides % 4 == 0) snap(base.x);
  }
  // The radius reaches the middle of a side face, so the corners lie farther out: four sides and
  // radius 1 put them at 1 / cos 45 degrees, about 1.414.
  const float corner = radius / std::cos(step / 2);
  const vector3 up = axis;
  vector3 ax = axis.unitVector();
  std::vector<vertex3*> bottom, top;
  std::vector<edge*> vertical, low, high;
  for (int k = 0; k < sides; ++k) {
    // Starting half a step back puts corners 0 and 1 either side of the starting direction, so
    // side face 0 is centred on it.
    vector3 r = vector3(0, corner, 0).rotVect(ax, -step / 2 + step * static_cast<float>(k));
    auto* b = new vertex3(base + r);
    s.add(b);
    auto* t = new vertex3(location3(base + r) + up);
    s.add(t);
    bottom.push_back(b);
    top.push_back(t);
    auto* v = new edge(b, t);
    s.add(v);
    vertical.push_back(v);
    b->firstEdge = v->number;
    t->firstEdge = v->number;
  }
  for (int k = 0; k < sides; ++k) {
    const int n = (k + 1) % sides;
    auto* lo = new edge(bottom[k], bottom[n]);
    s.add(lo);
    low.push_back(lo);
    auto* hi = new edge(top[k], top[n]);
    s.add(hi);
    high.push_back(hi);
  }
  // Side face k runs low k forward, vertical k+1 forward, high k back, vertical k back; the
  // bottom runs the low edges back, the top the high edges forward.
  for (int k = 0; k < sides; ++k) {
    const int n = (k + 1) % sides, p = (k + sides - 1) % sides;
    // Six links a side fill the twelve wings of its three edges. All must be set before the first
    // face is made, or its walk would stop short.
    low[k]->connect(0, 1, vertical[n], 0, 0);
    vertical[n]->connect(0, 1, high[k], 1, 1);
    high[k]->connect(1, 0, vertical[k], 1, 1);
    vertical[k]->connect(1, 0, low[k], 0, 0);
    low[k]->connect(1, 0, low[p], 1, 1);
    high[k]->connect(0, 1, high[n], 0, 0);
  }
  // Made before the faces so they can record its number as owner. Slots 0 to sides - 1 hold the
  // side faces, then come the bottom and the top.
  auto* sol = new solid(s, base, sides + 2);
  for (int k = 0; k < sides; ++k) {
    auto* f = new face(s, low[k], 0);
    f->owner = sol->number;
    sol->faceNos[static_cast<std::size_t>(k)] = f->number;
  }
  auto* fb = new face(s, low[0], 1);
  auto* ft = new face(s, high[0], 0);
  fb->owner = ft->owner = sol->number;
  sol->faceNos[static_cast<std::size_t>(sides)] = fb->number;
  sol->faceNos[static_cast<std::size_t>(sides + 1)] = ft->number;
  // The bottom face comes first because refDirections reverses its normal, which then points along
  // the axis; side face 1 supplies the crosswise direction.
  sol->refFaces[0] = static_cast<int16>(sides);
  sol->refFaces[1] = 1;
  return sol;
}

// Leaves out untouched when either reference face cannot be found, so the caller should fill it
// beforehand.
void solid::refDirections(vector3 out[3]) const {
  face* a = faceAt(refFaces[0]);
  face* b = faceAt(refFaces[1]);
  if (!a || !b) return;
  out[0] = -a->normal.unitVector();
  out[1] = b->normal.perpTo(out[0]).unitVector();
  out[2] = out[0].crossProd(out[1]).unitVector();
}

void solid::draw3(HDC hdc, tagRECT& clip) {
  devTrans3* t = space ? space->view : nullptr;
  if (!t) return;
  // All states are set before any edge is drawn, since drawEdges leaves a shared edge to the
  // neighbour when that one is drawn too.
  for (std::size_t i = 0; i < faceNos.size(); ++i)
    if (face* f = faceAt(static_cast<int>(i))) f->setWillDraw(*t);
  std::vector<POINT> poly;
  for (std::size_t i = 0; i < faceNos.size(); ++i) {
    face* f = faceAt(static_cast<int>(i));
    if (!f || !f->willDraw()) continue;
    if (f->getFacePolygon(*t, poly) == 0) continue;
    RECT r;
    setRectPolygon(r, poly.data(), static_cast<int>(poly.size()));
    // The strict tests suit rectangles whose right and bottom lie one past the last point:
    // touching is not overlapping, and a polygon of no width still covers one pixel.
    f->onScreen = r.left < clip.right && clip.left < r.right && r.top < clip.bottom && clip.top < r.bottom;
    if (f->onScreen) f->drawEdges(hdc, *t);
  }
}

// The hook is shared by all transforms and reaches the space through c3d, which the destructor
// clears so that it cannot lead to a freed space.
threeSpace::threeSpace() { devTrans3::counterWrapped = &counterWrapped; }

// Solids go first: each erases itself from solids, which ends the loop, and empties its parts'
// slots, so the second loop frees only what no solid took with it.
threeSpace::~threeSpace() {
  while (!solids.empty()) delete solids.back();
  for (cadObject3* o : items) delete o;
  items.clear();
  if (c3d == this) c3d = nullptr;
}

int16 threeSpace::which() const { return 83; }

// The number is the index in items, so the list must never be reordered or closed up. The space
// then owns the object and frees it at the end unless it is removed.
int threeSpace::add(cadObject3* o) {
  o->space = this;
  o->number = static_cast<int16>(items.size());
  items.push_back(o);
  return o->number;
}

// Empties the slot instead of erasing it, which would shift the numbers of later items. An object
// that is not in its own slot is left alone.
void threeSpace::remove(cadObject3* o) {
  if (o && o->number >= 0 && o->number < static_cast<int>(items.size()) && items[o->number] == o)
    items[o->number] = nullptr;
}

cadObject3* threeSpace::item(int n) const {
  return n >= 0 && n < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(n)] : nullptr;
}

// Covers the projected vertices of the whole space, hidden ones included; the rectangle stays all
// zero without a view or vertices.
void threeSpace::setRect(RECT& r) {
  r = RECT{0, 0, 0, 0};
  if (!view) return;
  bool any = false;
  std::vector<POINT> pts;
  for (cadObject3* o : items)
    if (auto* v = dynamic_cast<vertex3*>(o)) {
      v->getDevCoords(*view);
      pts.push_back(POINT{v->devX, v->devY});
      any = true;
    }
  if (any) setRectPolygon(r, pts.data(), static_cast<int>(pts.size()));
}

void threeSpace::drawPlan(HDC hdc, RECT& r, int&, int) {
  // Solids come first so that the dimension lines are drawn over them.
  for (solid* s : solids) s->draw3(hdc, r);
  for (cadObject3* o : items)
    if (auto* d = dynamic_cast<dimenLine3*>(o)) d->draw3(hdc, r);
}

void threeSpace::edgeGoing(const edge* e) {
  for (cadObject3*& o : items) {
    auto* d = dynamic_cast<dimenLine3*>(o);
    if (d && d->delDimen(e)) {
      // The slot is emptied before the delete, and the list keeps its length, so the loop's
      // reference stays valid.
      o = nullptr;
      delete d;
    }
  }
}

void threeSpace::setTitle() {
  if (wAp && wAp->hWnd) SetWindowText(wAp->hWnd, getFileName(fileName.c_str()));
}

void threeSpace::initDraw(int first, int count) {
  // Both ends are left out: first 10 and count 5 clear stamps 11 to 14.
  auto between = [&](BYTE s) { return s > first && s < first + count; };
  for (cadObject3* o : items) {
    if (auto* v = dynamic_cast<vertex3*>(o)) {
      if (between(v->devStamp)) v->devStamp = 0;
    } else if (auto* f = dynamic_cast<face*>(o)) {
      if (between(f->devStamp)) f->devStamp = 0;
    } else if (auto* d = dynamic_cast<dimenLine3*>(o)) {
      if (between(d->devStamp)) d->devStamp = 0;
    }
  }
}

// Measures one edge against the best pick so far and replaces it only when strictly nearer, so on
// a tie the earlier edge stays. Face states must be current for this view.
void locateEdge(edge* e, devTrans3& t, const POINT& at, edgePick& pick) {
  face* f0 = e->faceAt(0);
  face* f1 = e->faceAt(1);
  const int s0 = f0 ? f0->state : 0, s1 = f1 ? f1->state : 0;
  // Passes an edge with at least one drawn face or with two edge-on faces (1 + 1). A missing face
  // counts as facing away.
  if (s0 + s1 < 2) return;
  vertex3* a = e->vert(0);
  vertex3* b = e->vert(1);
  if (!a || !b) return;
  a->getDevCoords(t);
  b->getDevCoords(t);
  const float ax = a->devX, ay = a->devY, bx = b->devX, by = b->devY;
  const float px = static_cast<float>(at.x), py = static_cast<float>(at.y);
  const float dx = bx - ax, dy = by - ay;
  auto take = [&](float d, face* f) {
    pick.best = d;
    pick.hit = e;
    pick.hitFace = f;
  };
  // Takes the face turned more toward the viewer, side 0 on a tie. The sum test above makes sure
  // the face chosen exists.
  auto facing = [&]() { return s0 >= s1 ? f0 : f1; };
  // A short edge, or one whose faces are both edge-on, is picked as a point.
  if (std::fabs(dx) + std::fabs(dy) < 7) {
    const float mx = (ax + bx) / 2, my = (ay + by) / 2;
    const float d = std::fabs(px - mx) + std::fabs(py - my);
    if (std::fabs(px - mx) <= 3 && std::fabs(py - my) <= 3 && d < pick.best) take(d, facing());
    return;
  }
  if (s0 == 1 && s1 == 1) {
    const float da = std::fabs(px - ax) + std::fabs(py - ay), db = std::fabs(px - bx) + std::fabs(py - by);
    const float cx = da <= db ? ax : bx, cy = da <= db ? ay : by;
    const float d = std::min(da, db);
    if (std::fabs(px - cx) <= 3 && std::fabs(py - cy) <= 3 && d < pick.best) take(d, facing());
    return;
  }
  // Cannot be zero here, because edges with |dx| + |dy| under 7 have already returned.
  const float len = std::sqrt(dx * dx + dy * dy);
  const float along = ((px - ax) * dx + (py - ay) * dy) / len;
  const float dist = std::fabs((px - ax) * dy - (py - ay) * dx) / len;
  // The pick reaches 3 pixels past either end of the edge, measured along it.
  if (dist >= pick.best || along < -3 || along > len + 3) return;
  const POINT p{at.x, at.y};
  face* inside = f0 && f0->inConvexFace(t, p) ? f0 : f1 && f1->inConvexFace(t, p) ? f1 : nullptr;
  // Farther than 3 pixels off, the edge is taken only from within one of its drawn faces, so a
  // point in the middle of a face finds its nearest edge. A pick already made near an end is not
  // displaced this way.
  if (dist > 3) {
    if (!pick.nearEnd && inside && inside->willDraw()) take(dist, inside);
    return;
  }
  // On a 40 pixel edge, 2 pixels along is near an end and 20 is not. Under 16 pixels the end zones
  // would cover too much of the edge, so none count.
  if ((along > 3 && along < len - 3) || len < 16) {
    take(dist, inside ? inside : facing());
    pick.nearEnd = false;
  } else {
    take(dist, inside ? inside : facing());
    pick.nearEnd = true;
  }
}

// Refreshes all face states, then runs every edge through locateEdge. Pass a fresh pick, since an
// old best distance would shut out farther edges. A refusal returns null but leaves pick.hit set.
face* threeSpace::pickEdge(const POINT& at, int mode, edgePick& pick) {
  if (!view) return nullptr;
  for (solid* s : solids)
    for (std::size_t i = 0; i < s->faceNos.size(); ++i)
      if (face* f = s->faceAt(static_cast<int>(i))) f->setWillDraw(*view);
  for (cadObject3* o : items)
    if (auto* e = dynamic_cast<edge*>(o)) locateEdge(e, *view, at, pick);
  if (!pick.hit) return nullptr;
  if (mode == -2) {
    if (pick.nearEnd) {
      userErr(1012, nullptr);
      return nullptr;
    }
    face* f0 = pick.hit->faceAt(0);
    face* f1 = pick.hit->faceAt(1);
    // Right on an edge between two fully facing faces the choice of face is unclear. Beyond 3
    // pixels the point was found inside one of them, so that face stands.
    if (pick.best <= 3 && f0 && f1 && f0->state == 3 && f1->state == 3) {
      userErr(1013, nullptr);
      return nullptr;
    }
  }
  return pick.hitFace;
}

// A single point (5,7) gives left 5, top 7, right 6, bottom 8, so no polygon with points has an
// empty rectangle.
void setRectPolygon(RECT& r, const POINT* points, int count) {
  if (count <= 0) {
    r = RECT{0, 0, 0, 0};
    return;
  }
  r = RECT{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    r.left = std::min<int>(r.left, points[i].x);
    r.top = std::min<int>(r.top, points[i].y);
    r.right = std::max<int>(r.right, points[i].x);
    r.bottom = std::max<int>(r.bottom, points[i].y);
  }
  ++r.right;
  ++r.bottom;
}

int16 dimenLine3::which() const { return 81; }

// Skips null edges. The line must already be in a space, or adjust returns at once and the marks
// stay unmeasured at 0.
void dimenLine3::dimenLoad(edge** edges, int count, const location3& start, const vector3& dir, const vector3& offset) {
  marks.clear();
  for (int i = 0; i < count; ++i)
    if (edges[i]) marks.push_back(mark{edges[i]->number, 0, 0});
  line.start = start;
  line.dir = dir;
  offsetDir = offset;
  adjust();
}

// Distances of 6, 2 and 9 sort to 2, 6, 9; the start then moves 2 along the line, the marks become
// 0, 4, 7, and the line's length becomes 7. A mark whose edge is gone keeps its former distance.
void dimenLine3::adjust() {
  if (!space) return;
  const vector3 along = line.dir.unitVector();
  for (mark& m : marks) {
    edge* e = space->itemAs<edge>(m.edgeNo);
    if (!e) continue;
    const location3 p = e->getLoc(0);
    m.dist = along.diffAlong(line.start, p);
    m.offset = static_cast<int16>(std::clamp(std::lround(offsetDir.diffAlong(line.start, p) * 16), -32767L, 32767L));
  }
  std::stable_sort(marks.begin(), marks.end(), [](const mark& a, const mark& b) { return a.dist < b.dist; });
  if (marks.empty()) return;
  const float first = marks.front().dist;
  line.start = line.locAlong(first);
  for (mark& m : marks) m.dist -= first;
  line.dir = vector3(along.x, along.y, along.z, marks.back().dist);
}

bool dimenLine3::delDimen(const edge* e) {
  if (!e) return false;
  const auto before = marks.size();
  marks.erase(std::remove_if(marks.begin(), marks.end(), [&](const mark& m) { return m.edgeNo == e->number; }),
              marks.end());
  // No mark named this edge, so the line stays as it is and need not be measured again.
  if (marks.size() == before) return false;
  // The count is from before the removal: of two marks only one is left, which measures nothing.
  // The caller then deletes the line, so adjusting it would be wasted.
  if (before <= 2) return true;
  adjust();
  return false;
}

// Drops the sign and leaves fractions unreduced: -5.3 gives 5" 2/8, since 0.3 * 8 = 2.4 rounds to
// 2. A remainder under 1/16 rounds to no eighths, so 4.05 gives 4".
std::string dimen3Text(float inches) {
  const float v = std::fabs(inches);
  long whole = static_cast<long>(v);
  float rest = v - static_cast<float>(whole);
  long eighths = std::lround(rest * 8);
  // Carries a full eight into the inches: 2.97 leaves 7.76 eighths, which rounds to 8 and gives 3"
  // instead of 2" 8/8.
  if (eighths == 8) {
    ++whole;
    eighths = 0;
    rest = 0;
  }
  std::string t = std::to_string(whole) + "\"";
  if (rest > 1.0f / 32 && eighths > 0) t += " " + std::to_string(eighths) + "/8";
  return t;
}

void dimenLine3::draw3(HDC hdc, tagRECT&) {
  devTrans3* t = space ? space->view : nullptr;
  if (!t || marks.size() < 2) return;
  LOGFONT lf;
  lf.lfHeight = static_cast<int16>(printOrMeta() ? 13 : 10);
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(hdc, font);
  const vector3 off = offsetDir.unitVector();
  auto devAt = [&](const mark& m) {
    location3 p = line.locAlong(m.dist);
    // Stored in sixteenths, so 24 moves the mark 1.5 along the offset direction. Each mark has its
    // own offset, so the drawn line may bend.
    p += off * (m.offset / 16.0f);
    float z;
    const location d = t->toDev(p, z);
    return POINT{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))};
  };
  POINT prev = devAt(marks.front());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const POINT p = devAt(marks[i]);
    MoveTo(hdc, p.x, p.y - 4);
    // LineTo leaves out its end point, so the tick covers 4 pixels on each side of the mark.
    LineTo(hdc, p.x, p.y + 5);
    if (i > 0) {
      MoveTo(hdc, prev.x, prev.y);
      LineTo(hdc, p.x, p.y);
      const std::string text = dimen3Text(marks[i].dist - marks[i - 1].dist);
      TextOut(hdc, (prev.x + p.x) / 2, (prev.y + p.y) / 2 - 12, text.c_str(), static_cast<int>(text.size()));
    }
    prev = p;
  }
  // The old font goes back first because GDI must not delete a font still selected into a device
  // context.
  SelectObject(hdc, old);
  DeleteObject(font);
  devStamp = static_cast<BYTE>(t->drawCounter & 0xFF);
}
