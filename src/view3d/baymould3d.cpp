#include "view3d/baymould3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/classcode.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/roomentry.h"
#include "view3d/mould3d.h"
#include "view3d/plan3d.h"
#include "view3d/walllines.h"

namespace {

vector3 flat(double x, double y) {
  const double l = std::sqrt(x * x + y * y);
  return l > 0 ? vector3(static_cast<float>(x / l), static_cast<float>(y / l), 0.0f)
               : vector3(0.0f, 0.0f, 0.0f);
}
vector3 dirOf(const vector& v, double sign = 1.0) { return flat(v.x * sign, v.y * sign); }
vector3 between(const location3& a, const location3& b) { return flat(b.x - a.x, b.y - a.y); }
vector3 reversed(const vector3& v) { return vector3(-v.x, -v.y, -v.z); }
// The right-hand normal of a horizontal run, towards the room.
vector3 rightOf(const vector3& v) { return vector3(v.y, -v.x, 0.0f); }
bool zero(const vector3& v) { return v.x == 0.0f && v.y == 0.0f; }

location3 at(const location& p, const vector& offset, double z) {
  return location3(static_cast<float>(p.x + offset.x * offset.length), static_cast<float>(p.y + offset.y * offset.length),
                   static_cast<float>(z));
}
location3 moved(const location3& p, const vector3& d, double k) {
  return location3(static_cast<float>(p.x + d.x * k), static_cast<float>(p.y + d.y * k), p.z);
}

// The jamb of a side window nearer the main wall, on face f of its segment (the segment's own
// left or right), at height z.
location3 jambOnFace(const subWall& seg, const nwindow& win, int f, double z) {
  const location p = seg.locAlong(win.pos - win.width / 2, startEnd);
  const vector out = f == 0 ? seg.unitVectLeft() : seg.unitVectRight();
  const double h = seg.halfthick(f);
  return location3(static_cast<float>(p.x + out.x * h), static_cast<float>(p.y + out.y * h), static_cast<float>(z));
}

// The casing width of the unit's windows in sixteenths, the plan's default standing for 255.
int casingOf(const nwindow& w) { return w.getTrimWidth16(planBeingBuilt()); }

// The moulding's height lies within the casing of the unit's windows.
bool crosses(const nwindow& w, double z) {
  const int zz = static_cast<int>((z - gBase) * 16);
  const int c = casingOf(w);
  return w.bottom * 16 - c < zz && zz < w.top * 16 + c;
}

// Handed from the run that ends at a bow to the run that starts after it along the same face.
struct bowHandOver {
  const bowWindow* bow = nullptr;
  double z = 0;
  location3 point;
  vector3 dir;
};
bowHandOver& lastBow() {
  static bowHandOver h;
  return h;
}

bool isUnit(const layOutStruct* s, int code) {
  return s && s->kind == 1 && s->item && static_cast<const lobject*>(s->item)->which() == code;
}

}  // namespace

void bayWindow::bayMoulding(const trimPattern* profile, int n, double z) {
  if (!owner) return;
  const whichSide b = otherSide(side);
  const int i = b == 1 ? 0 : 1, j = 1 - i;
  const vector ci = getWCorner(i, b), cj = getWCorner(j, b);
  const location3 P[4] = {at(bayWalls[i].getLoc(startEnd), ci, z), at(bayWalls[i].getLoc(endEnd), ci, z),
                          at(bayWalls[j].getLoc(endEnd), cj, z), at(bayWalls[j].getLoc(startEnd), cj, z)};
  const vector3 F = dirOf(bayWalls[2].unitVector(), b == 0 ? -1.0 : 1.0);
  const vector3 D[5] = {F, dirOf(bayWalls[i].unitVector()), F, dirOf(bayWalls[j].unitVector(), -1.0), F};
  if (crosses(bayWinds[0], z)) {
    // Cut back to where the side windows' casings begin, one casing width before each window's
    // jamb on the room face; nothing runs across the front.
    const double w = casingOf(bayWinds[0]) / 16.0;
    const location3 P1 = moved(jambOnFace(bayWalls[i], bayWinds[i], i == 1 ? 1 - b : b, z), D[1], -w);
    const location3 P2 = moved(jambOnFace(bayWalls[j], bayWinds[j], j == 1 ? 1 - b : b, z), D[3], w);
    mouldSweep(profile, n, P[0], D[0], D[1], 1, P1, D[1], D[1], 0, rightOf(D[1]), 0x30);
    mouldSweep(profile, n, P2, D[3], D[3], 0, P[3], D[3], D[4], 1, rightOf(D[3]), 0x30);
    return;
  }
  for (int k = 0; k < 3; ++k)
    mouldSweep(profile, n, P[k], D[k], D[k + 1], 1, P[k + 1], D[k + 1], D[k + 2], 1, rightOf(D[k + 1]), 0x30);
}

void bowWindow::bowMoulding(const trimPattern* profile, int n, double z, location3* ends, vector3* endDirs) {
  std::vector<location3> Q;
  if (owner) {
    const int last = std::max(0, segments - (foundMark == 255 ? 1 : 0));
    for (int k = 0; k <= last; ++k) {
      location a[2], b[2];
      getBowLocs(a, b, k);
      Q.push_back(location3(a[1], static_cast<float>(z)));
      Q.push_back(location3(b[1], static_cast<float>(z)));
    }
  }
  const int N = static_cast<int>(Q.size());
  if (N < 2) {
    const location p = owner ? owner->locAlong(pos, startEnd) : location();
    ends[0] = ends[1] = location3(p, static_cast<float>(z));
    endDirs[0] = endDirs[1] = owner ? dirOf(owner->unitVector(), side == 1 ? -1.0 : 1.0) : vector3(1, 0, 0);
    return;
  }
  if (side != 0) std::reverse(Q.begin(), Q.end());
  const vector3 M = dirOf(owner->unitVector(), side == 1 ? -1.0 : 1.0);
  // u[k] runs from Q[k] to Q[k + 1]; where two corners coincide the direction before carries on.
  std::vector<vector3> u(N - 1);
  for (int k = 0; k + 1 < N; ++k) {
    u[k] = between(Q[k], Q[k + 1]);
    if (zero(u[k])) u[k] = k > 0 ? u[k - 1] : M;
  }
  ends[0] = Q[0];
  ends[1] = Q[N - 1];
  if (crosses(bowWind, z)) {
    const double w = casingOf(bowWind) / 16.0;
    const location3 Q1 = moved(Q[1], u[0], -w), Qm = moved(Q[N - 2], u[N - 2], w);
    mouldSweep(profile, n, Q[0], M, u[0], 1, Q1, u[0], u[0], 0, rightOf(u[0]), 0x30);
    mouldSweep(profile, n, Qm, u[N - 2], u[N - 2], 0, Q[N - 1], u[N - 2], M, 1, rightOf(u[N - 2]), 0x30);
    endDirs[0] = between(Q[0], Q1);
    endDirs[1] = between(Qm, Q[N - 1]);
  } else {
    for (int k = 1; k < N; ++k) {
      const vector3 in = k == 1 ? M : u[k - 2];
      const vector3 out = k + 1 < N ? u[k] : M;
      const int edge = k == 1 ? 0x10 : k == N - 1 ? 0x20 : 0;
      mouldSweep(profile, n, Q[k - 1], in, u[k - 1], 1, Q[k], u[k - 1], out, 1, rightOf(u[k - 1]), edge);
    }
    endDirs[0] = between(Q[0], Q[1]);
    endDirs[1] = between(Q[N - 2], Q[N - 1]);
  }
  if (zero(endDirs[0])) endDirs[0] = u[0];
  if (zero(endDirs[1])) endDirs[1] = u[N - 2];
}

bool mouldRoundsUnit(const roomentry& e, const layOutStruct* s) {
  if (!isUnit(s, cc::bayWindow) && !isUnit(s, cc::bowWindow)) return false;
  // The room opens into the unit when it lies on the face across from the unit's own side: an
  // entry of side value s faces the wall's side otherEnd(s).
  return static_cast<const opening*>(s->item)->side == e.side;
}

void mouldStartAfterUnit(const roomentry& e, const layOutStruct& s, const trimPattern* profile, int n, double z,
                         location3& point, vector3& in) {
  const int t = otherEnd(e.side);
  if (isUnit(&s, cc::bayWindow)) {
    auto* bay = static_cast<bayWindow*>(s.item);
    point = at(bay->bayWalls[t].getLoc(startEnd), bay->getWCorner(t, static_cast<whichSide>(t)), z);
    in = dirOf(bay->bayWalls[t].unitVector(), -1.0);
    return;
  }
  auto* bow = static_cast<bowWindow*>(s.item);
  bowHandOver& h = lastBow();
  if (h.bow != bow || h.z != z) {
    // The run before the bow was too short to be made: the bow's moulding is made here.
    location3 ends[2];
    vector3 dirs[2];
    bow->bowMoulding(profile, n, z, ends, dirs);
    h = {bow, z, ends[1], dirs[1]};
  }
  point = h.point;
  in = h.dir;
}

void mouldEndAtUnit(const roomentry& e, const layOutStruct& s, const trimPattern* profile, int n, double z,
                    location3& point, vector3& out) {
  const int side = e.side, t = otherEnd(side);
  if (isUnit(&s, cc::bayWindow)) {
    auto* bay = static_cast<bayWindow*>(s.item);
    bay->bayMoulding(profile, n, z);
    point = at(bay->bayWalls[side].getLoc(startEnd), bay->getWCorner(side, static_cast<whichSide>(t)), z);
    out = dirOf(bay->bayWalls[side].unitVector());
    return;
  }
  auto* bow = static_cast<bowWindow*>(s.item);
  location3 ends[2];
  vector3 dirs[2];
  bow->bowMoulding(profile, n, z, ends, dirs);
  point = ends[0];
  out = dirs[0];
  lastBow() = {bow, z, ends[1], dirs[1]};
}
