/*
 * Projects polygons into the view being drawn and cuts one polygon by the plane of another.
 * splitSurface takes two crossings from getSplitLocs and calls halfSurface twice with the ends
 * exchanged, so that both pieces share the cut. The cutting works on model vertices; depth-order
 * pieces are then projected by transSurface, which needs conv3D, while clip pieces leave that to
 * the caller. The pieces are new records in no list, and s itself is left unchanged.
 */
#include "view3d/surfsplit.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "view3d/surface.h"
#include "view3d/setup3d.h"
#include "geometry/devtrans3.h"
#include "view3d/viewscene.h"

namespace {

int16 toDev16(float v) {
  if (!(v == v)) return 0;  // NaN
  if (v > 32767.0f) return 32767;
  if (v < -32767.0f) return -32767;
  return static_cast<int16>(v);  // toward zero
}

float dot3(const vector3& n, const location3& p) { return n.x * p.x + n.y * p.y + n.z * p.z; }

location3 along(const location3& a, const location3& b, float f) {
  return location3(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z));
}

// The raw Newell normal as stored (components times length).
vector3 rawNormal(const surface* s) {
  vector3 n = getNormal(const_cast<surface*>(s));
  float l = n.length;
  return vector3(n.x * l, n.y * l, n.z * l);
}

// The drawn flag belongs to the edge that leaves p, as bit i of edgeBits does for vertex i.
struct pieceVertex {
  location3 p;
  bool drawn;
};

// The first of two crossings: the point, or the end vertex of its edge when the cut passes
// within the snap distance of it.
location3 crossingPoint(const surface* s, int edge, float f, bool& snapped) {
  const int n = s->vertexCount;
  const location3& a = s->modelVerts()[edge];
  const location3& b = s->modelVerts()[(edge + 1) % n];
  // Only the far end attracts the cut: on an edge 10 long, f = 0.996 leaves 0.04 and moves to b,
  // while 0.99 leaves 0.1 and stays.
  snapped = a.RoughDist(b) * (1.0f - f) < kVertexSnap;
  return snapped ? b : along(a, b, f);
}

}  // namespace

int16 surfOrigin(const surface* s) {
  return (s->surfFlags & (kSurfClipPiece | kSurfSplitPiece)) ? s->ownerNo : s->listIndex;
}

void transSurface(surface* s) {
  if (!conv3D) {  // no view is being drawn: nothing to map onto, but never stale coordinates
    for (int i = 0; i < s->vertexCount; ++i) s->devVerts()[i] = devVert{};
    s->devStamp = 0;
    surfaceSetup(s);
    return;
  }
  const float k = conv3D->subPixel > 0 ? conv3D->subPixel : 1;
  devVert* dv = s->devVerts();
  for (int i = 0; i < s->vertexCount; ++i) {
    float depth = 0.0f;
    const location p = conv3D->toDev(s->modelVerts()[i], depth);
    dv[i].x = toDev16(float(p.x) * k);
    dv[i].y = toDev16(float(p.y) * k);
    dv[i].z = toDev16(depth * k);
  }
  s->devStamp = conv3D->takeStamp();
  surfaceSetup(s);
}

int getSplitLocs(const surface* s, const surface* t, int16* edges, float* fractions) {
  const vector3 nt = rawNormal(t);
  const float d = dot3(nt, t->modelVerts()[0]);
  const int n = s->vertexCount;
  int count = 0;
  float firstDenom = 0.0f;
  for (int k = 0; k < n; ++k) {
    const location3& a = s->modelVerts()[k];
    const location3& b = s->modelVerts()[(k + 1) % n];
    const float denom = nt.x * (b.x - a.x) + nt.y * (b.y - a.y) + nt.z * (b.z - a.z);
    if (std::fabs(denom) <= kCrossingTolerance) continue;
    const float f = (d - dot3(nt, a)) / denom;
    // A vertex exactly on the plane counts once, for the edge ending there (f = 1) and not for the
    // one starting there (f = 0). The negated form also rejects NaN.
    if (!(f > 0.0f && f <= 1.0f)) continue;
    if (count < 2) {
      edges[count] = static_cast<int16>(k);
      fractions[count] = f;
    }
    if (count == 0) firstDenom = denom;
    ++count;
  }
  // A positive denom means the edge runs toward t's normal, so a negative first one is s leaving
  // the front; swapping makes edges[0] the entry.
  if (count == 2 && firstDenom < 0.0f) {
    std::swap(edges[0], edges[1]);
    std::swap(fractions[0], fractions[1]);
  }
  return count;
}

surface* halfSurface(const surface* s, int fromEdge, int toEdge, float fromFraction,
                     float toFraction, const location3* otherCut, int mode) {
  const int n = s->vertexCount;
  // Equal edges would send the walk below round the whole polygon.
  if (n < 3 || fromEdge == toEdge || fromEdge < 0 || toEdge < 0 || fromEdge >= n || toEdge >= n)
    return nullptr;
  auto bit = [s](int e) { return e < 12 && (s->edgeBits & (1u << e)) != 0; };

  std::vector<pieceVertex> out;
  out.reserve(static_cast<std::size_t>(n) + 4);
  bool snapStart = false, snapEnd = false;
  const location3 p1 = crossingPoint(s, fromEdge, fromFraction, snapStart);
  const location3 p2 = crossingPoint(s, toEdge, toFraction, snapEnd);
  if (!snapStart) out.push_back({p1, bit(fromEdge)});
  // On a four-cornered s with edges 0 and 2 this collects corners 1 and 2 between the cuts; the
  // call with the edges exchanged collects 3 and 0.
  for (int v = (fromEdge + 1) % n;; v = (v + 1) % n) {
    out.push_back({s->modelVerts()[v], bit(v)});
    if (v == toEdge) break;
  }
  // The cut runs back from p2 to p1 and is not drawn, except where the other surface meets this
  // one: the part of the cut between the other's crossings of this plane.
  out.push_back({p2, false});
  if (otherCut) {
    const float cx = p1.x - p2.x, cy = p1.y - p2.y, cz = p1.z - p2.z;
    const float cc = cx * cx + cy * cy + cz * cz;
    if (cc > 1e-12f) {
      auto param = [&](const location3& q) {
        return ((q.x - p2.x) * cx + (q.y - p2.y) * cy + (q.z - p2.z) * cz) / cc;
      };
      // Positions along the cut, 0 at p2 and 1 at p1. Crossings at 0.3 and 0.7 add two vertices,
      // giving three stretches of which the middle is drawn; a range wholly outside 0 to 1 ends
      // with ub below ua and adds nothing.
      float ua = param(otherCut[0]), ub = param(otherCut[1]);
      if (ua > ub) std::swap(ua, ub);
      if (ua < 0.0f) ua = 0.0f;
      if (ub > 1.0f) ub = 1.0f;
      constexpr float eps = 1e-4f;
      if (ub - ua > eps) {
        if (ua <= eps)
          out.back().drawn = true;
        else
          out.push_back({along(p2, p1, ua), true});
        if (ub < 1.0f - eps) out.push_back({along(p2, p1, ub), false});
      }
    }
  }
  // Points that the snapping made coincide with their neighbour are one vertex.
  std::vector<pieceVertex> kept;
  kept.reserve(out.size());
  for (const pieceVertex& v : out) {
    if (!kept.empty() && kept.back().p.RoughDist(v.p) < 1e-5f) {
      // The merged vertex takes the later flag, since the edge that now leaves it is the later
      // one's.
      kept.back().drawn = v.drawn;
      continue;
    }
    kept.push_back(v);
  }
  while (kept.size() > 1 && kept.back().p.RoughDist(kept.front().p) < 1e-5f) kept.pop_back();
  if (kept.size() <= 2) return nullptr;

  surface* piece = newSurf(static_cast<int>(kept.size()), false);
  if (!piece) return nullptr;
  uint16 bits = s->edgeBits & 0xF000;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    piece->modelVerts()[static_cast<int>(i)] = kept[i].p;
    if (i < 12 && kept[i].drawn) bits |= static_cast<uint16>(1u << i);
  }
  piece->edgeBits = bits;
  piece->partCode = s->partCode;
  piece->subIndex = s->subIndex;
  piece->colorByte = s->colorByte;
  for (int c = 0; c < 3; ++c) piece->devNormal[c] = s->devNormal[c];
  piece->planeConst = s->planeConst;
  piece->ownerNo = surfOrigin(s);
  piece->listIndex = vScene ? vScene->nextPieceNo++ : -1;
  // Must be set before transSurface, which ends in surfaceSetup: the split flag there preserves
  // the normal just copied, while a clip piece has its normal worked out afresh when it is set up.
  piece->surfFlags = mode == kSplitClip ? kSurfClipPiece : kSurfSplitPiece;
  logExtSurface(piece);
  if (mode != kSplitClip) transSurface(piece);
  if (debugVal[12]) piece->colorByte = 1;
  if (mode == kSplitCrossing && debugVal[6] != 0 && conv3D) {
    // A sliver: so thin for its outline that it would only leave specks on the screen.
    const double k = conv3D->subPixel;
    // With a tuning value of 10 and 4 sub-pixels, a strip 400 by 2 has area 800 and perimeter 804;
    // 800 / 10 * 4 = 320 is below 804, so it is dropped. A tuning value of 0 turns the test off.
    if (std::fabs(surfArea(piece) / debugVal[6]) * k < surfPerimeter(piece)) {
      freeSurf(piece);
      return nullptr;
    }
  }
  return piece;
}

int splitSurface(const surface* s, const surface* t, int mutual, surface*& first,
                 surface*& second, int mode) {
  first = second = nullptr;
  int16 e[2];
  float f[2];
  // A concave s can be crossed more than twice; it is then left whole.
  if (getSplitLocs(s, t, e, f) != 2) return 0;
  location3 cut[2];
  const location3* other = nullptr;
  if (mutual) {
    int16 te[2];
    float tf[2];
    if (getSplitLocs(t, s, te, tf) == 2) {
      const int tn = t->vertexCount;
      for (int i = 0; i < 2; ++i)
        cut[i] = along(t->modelVerts()[te[i]], t->modelVerts()[(te[i] + 1) % tn], tf[i]);
      other = cut;
    }
  }
  first = halfSurface(s, e[0], e[1], f[0], f[1], other, mode);
  // Exchanging the ends collects the remaining corners of s, so this piece is the part behind the
  // plane.
  second = first ? halfSurface(s, e[1], e[0], f[1], f[0], other, mode) : nullptr;
  if (!first || !second) {
    if (first) freeSurf(first);
    first = second = nullptr;
    return 0;
  }
  return 1;
}

double surfArea(const surface* s) {
  const int n = s->vertexCount;
  double a = 0;
  for (int i = 0; i < n; ++i) {
    const devVert& p = s->devVerts()[i];
    const devVert& q = s->devVerts()[(i + 1) % n];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return a / 2;
}

double surfPerimeter(const surface* s) {
  const int n = s->vertexCount;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const devVert& p = s->devVerts()[i];
    const devVert& q = s->devVerts()[(i + 1) % n];
    const double dx = std::abs(q.x - p.x), dy = std::abs(q.y - p.y);
    // Needs no square root: sides 3 and 4 give 7 - 12/7 = 5.29 against a true 5, and a level or
    // upright edge is exact. The test keeps coincident vertices from dividing by zero.
    if (dx + dy > 0) sum += dx + dy - dx * dy / (dx + dy);
  }
  return sum;
}
