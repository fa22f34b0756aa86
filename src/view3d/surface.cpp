/*
 * Allocates the polygon records of the 3D model, measures them and tells on which side of each
 * other's planes they lie. The accessors find the later arrays from vertexCount, so that count
 * must stay as newSurf set it. Once the model vertices are filled in, logExtSurface takes their
 * bounds; once the device vertices are, surfaceSetup derives the normal and plane constant that
 * the sideOfSurface functions read. Sizes reported to the heap checker come from surfaceBlockSize,
 * not from the bytes really allocated, and memSurfCheck compares against the same formula.
 */
#include "view3d/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "geometry/heapcheck.h"
#include "geometry/messages.h"

namespace {

constexpr int kSurfSite = 7101;

// Where the parts after the fixed part start in the block.
constexpr std::size_t kModelAt = (sizeof(surface) + alignof(location3) - 1) / alignof(location3) * alignof(location3);
std::size_t devAt(int n) { return kModelAt + sizeof(location3) * static_cast<std::size_t>(n); }
std::size_t neighboursAt(int n) { return devAt(n) + sizeof(devVert) * static_cast<std::size_t>(n); }
static_assert(alignof(devVert) <= alignof(location3) && alignof(int16) <= alignof(devVert));

unsigned char* bytes(surface* s) { return reinterpret_cast<unsigned char*>(s); }
const unsigned char* bytes(const surface* s) { return reinterpret_cast<const unsigned char*>(s); }

// A dot product of 16-bit vectors can reach about 3.2e9, beyond int32, so callers sum in 64 bits
// and the result stops at the limit here, keeping its sign instead of wrapping.
int32 narrow32(long long v) {
  return static_cast<int32>(std::clamp<long long>(v, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

int16 eighths(float v) {
  // 10.3 becomes 82 and -10.3 becomes -82. NaN must be caught before the cast, which has no
  // defined result for it.
  const double e = std::trunc(static_cast<double>(v) * 8.0);
  if (!(e == e)) return 0;
  return static_cast<int16>(std::clamp(e, -32767.0, 32767.0));
}

}  // namespace

location3* surface::modelVerts() { return reinterpret_cast<location3*>(bytes(this) + kModelAt); }
const location3* surface::modelVerts() const { return reinterpret_cast<const location3*>(bytes(this) + kModelAt); }
devVert* surface::devVerts() { return reinterpret_cast<devVert*>(bytes(this) + devAt(vertexCount)); }
const devVert* surface::devVerts() const {
  return reinterpret_cast<const devVert*>(bytes(this) + devAt(vertexCount));
}
int16* surface::neighbours() {
  return hasNeighbours() ? reinterpret_cast<int16*>(bytes(this) + neighboursAt(vertexCount)) : nullptr;
}
const int16* surface::neighbours() const {
  return hasNeighbours() ? reinterpret_cast<const int16*>(bytes(this) + neighboursAt(vertexCount)) : nullptr;
}

std::size_t surfaceBytes(int n, bool withNeighbours) {
  const std::size_t k = static_cast<std::size_t>(std::max(n, 0));
  return 48 + 18 * k + (withNeighbours ? 2 * k : 0);
}

// Five vertices take 48 + 90 = 138 bytes, rounded to 140 and recorded as 144; with neighbours 148
// needs no rounding and gives 152.
std::size_t surfaceBlockSize(int n, bool withNeighbours) { return (surfaceBytes(n, withNeighbours) + 3) / 4 * 4 + 4; }

surface* newSurf(int n, bool withNeighbours) {
  if (n < 1 || n > kMaxSurfVerts) return nullptr;
  // The neighbours are always given room, so that a caller that sets the flag later stays inside
  // the block; the accounting follows the Part's record.
  const std::size_t size = neighboursAt(n) + sizeof(int16) * static_cast<std::size_t>(n);
  void* block = ::operator new(size, std::nothrow);
  if (cHeap) cHeap->newcheck(block, kSurfSite, block ? surfaceBlockSize(n, withNeighbours) : 0);
  else if (!block) memError(kSurfSite);
  if (!block) return nullptr;
  surface* s = new (block) surface;
  for (int i = 0; i < 3; ++i) {
    s->devNormal[i] = 0;
    s->devMax[i] = -32766;
    s->devMin[i] = 32766;
    s->logMax[i] = 0;
    s->logMin[i] = 0;
  }
  s->planeConst = 0;
  s->edgeBits = 0;
  s->listIndex = -1;
  s->ownerNo = 0;
  s->partCode = 0;
  s->subIndex = 0;
  s->colorByte = 255;
  s->devStamp = 0;
  s->surfFlags = withNeighbours ? kSurfNeighbours : 0;
  s->cullBits = 0;
  // The count has to be stored before devVerts is called, since that accessor computes its offset
  // from it. The limit of 2000 keeps the cast exact.
  s->vertexCount = static_cast<int16>(n);
  location3* m = s->modelVerts();
  devVert* d = s->devVerts();
  int16* nb = reinterpret_cast<int16*>(bytes(s) + neighboursAt(n));
  for (int i = 0; i < n; ++i) {
    new (m + i) location3();
    new (d + i) devVert();
    nb[i] = -1;
  }
  // From here neighbours() returns null until the caller sets kSurfNeighbours. A caller that asked
  // for them must set it before memSurfCheck runs, which picks the expected size by that flag.
  s->surfFlags = 0;
  return s;
}

void freeSurf(surface* s) {
  if (!s) return;
  cHeapUnregister(s);
  ::operator delete(static_cast<void*>(s));
}

void logExtSurface(surface* s) {
  const location3* v = s->modelVerts();
  for (int k = 0; k < 3; ++k) {
    float lo = v[0].getCoord(k), hi = lo;
    for (int i = 1; i < s->vertexCount; ++i) {
      const float c = v[i].getCoord(k);
      lo = std::min(lo, c);
      hi = std::max(hi, c);
    }
    s->logMin[k] = eighths(lo);
    s->logMax[k] = eighths(hi);
  }
}

int surfaceSetup(surface* s) {
  const int n = s->vertexCount;
  const devVert* d = s->devVerts();
  // A split piece keeps the normal copied from its parent, because its own rounded vertices could
  // tilt the plane; only its plane constant and bounds are renewed below.
  if (!(s->surfFlags & kSurfSplitPiece)) {
    // Wall faces of many vertices are planar and their first four give the plane; floors and
    // ceilings may begin with a short or nearly straight run, so they take every vertex.
    const int used = (s->partCode == 60 || s->partCode == 61) ? n : std::min(n, 4);
    long long sx = 0, sy = 0, sz = 0;
    for (int i = 0; i < used; ++i) {
      const devVert& a = d[i];
      const devVert& b = d[(i + 1) % used];
      sx += static_cast<long long>(a.y - b.y) * (a.z + b.z);
      sy += static_cast<long long>(a.z - b.z) * (a.x + b.x);
      sz += static_cast<long long>(a.x - b.x) * (a.y + b.y);
    }
    long long m = std::max({std::llabs(sx), std::llabs(sy), std::llabs(sz)});
    // Vertices on one point or line give no normal; (0, 0, 1) stands in and is scaled to (0, 0,
    // 32000) below.
    if (m == 0) {
      m = 1;
      sz = 1;
    }
    // Brings the largest component into int16 range: 100000 is divided by 6 to 16666, and 500 is
    // multiplied by 64 to 32000. One factor serves all three, so the direction holds.
    if ((m >> 14) > 0) {
      const long long q = m >> 14;
      sx /= q;
      sy /= q;
      sz /= q;
    } else {
      const long long f = 32000 / m;
      sx *= f;
      sy *= f;
      sz *= f;
    }
    s->devNormal[0] = static_cast<int16>(sx);
    s->devNormal[1] = static_cast<int16>(sy);
    s->devNormal[2] = static_cast<int16>(sz);
  }
  s->planeConst = narrow32(static_cast<long long>(s->devNormal[0]) * d[0].x +
                           static_cast<long long>(s->devNormal[1]) * d[0].y +
                           static_cast<long long>(s->devNormal[2]) * d[0].z);
  for (int k = 0; k < 3; ++k) {
    s->devMax[k] = -32766;
    s->devMin[k] = 32766;
  }
  for (int i = 0; i < n; ++i) {
    const int16 c[3] = {d[i].x, d[i].y, d[i].z};
    for (int k = 0; k < 3; ++k) {
      s->devMax[k] = std::max(s->devMax[k], c[k]);
      s->devMin[k] = std::min(s->devMin[k], c[k]);
    }
  }
  return 1;
}

int32 sideOfSurface(const devVert& p, const surface* t) {
  return narrow32(static_cast<long long>(t->devNormal[0]) * p.x + static_cast<long long>(t->devNormal[1]) * p.y +
                  static_cast<long long>(t->devNormal[2]) * p.z - t->planeConst);
}

int32 sideOfSurface(const surface* s, const surface* t, int32& nearest) {
  const devVert* d = s->devVerts();
  int32 lo = sideOfSurface(d[0], t), hi = lo;
  for (int i = 1; i < s->vertexCount; ++i) {
    const int32 v = sideOfSurface(d[i], t);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // With a normal facing away the signs turn over and the ends trade places: -5 and 20 become -20
  // and 5, so -20 is returned and 5 is nearest. Results of opposite sign mean that s reaches both
  // sides of t's plane.
  if (t->devNormal[2] < 0) {
    const int32 keep = lo;
    lo = -hi;
    hi = -keep;
  }
  if (std::llabs(static_cast<long long>(hi)) >= std::llabs(static_cast<long long>(lo))) {
    nearest = lo;
    return hi;
  }
  nearest = hi;
  return lo;
}

vector3 getNormal(const surface* s) {
  const location3* v = s->modelVerts();
  const int n = s->vertexCount;
  float nx = 0, ny = 0, nz = 0;
  for (int i = 0; i < n; ++i) {
    const location3& a = v[i];
    const location3& b = v[(i + 1) % n];
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  return vector3(nx, ny, nz);
}

void memSurfCheck(const surface* s) {
  if (!s || !cHeap) return;
  const std::size_t recorded = cHeap->sizeOf(s);
  if (recorded == 0) return;  // a block the registry does not know is not judged
  if (s->vertexCount < 1 || surfaceBlockSize(s->vertexCount, s->hasNeighbours()) != recorded) error(11116);
}

void surfList::clearList() {
  for (int i = lastIndex(); i >= 0; --i) alist::pRemNo(i);
}

void surfList::freeAll() {
  for (int i = lastIndex(); i >= 0; --i) {
    surface* s = at(i);
    // The slot is emptied before the record goes, so the list never holds a pointer to freed
    // memory; a hole yields null, which freeSurf accepts.
    alist::pRemNo(i);
    freeSurf(s);
  }
}
