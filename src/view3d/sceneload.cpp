/*
 * Turns a scene's model surfaces into device coordinates for the view in conv3D and picks those
 * that go on the scene's display list. loadDevice walks the model and sends each surface it can't
 * skip either through the plain transform or, for a camera view, through checkBlocked and
 * transSurfClip; surfTabLoad then decides by part code whether it is listed. Clipping replaces a
 * surface by pieces in the scene's clipList, while per-slot bits in cullBits tell later loads what
 * was hidden or cut in which view. The working transforms, conv3D and vScene are shared state:
 * transNonPer and viewPtDev must fit the current view before transSurfClip runs.
 */
#include "view3d/sceneload.h"

#include <algorithm>
#include <limits>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "items/opening.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/surfsplit.h"
#include "view3d/viewscene.h"

transform3 transShift;
transform3 transNonPer;
location3 viewPtDev;

namespace {

// Owned here: makeClipSurfaces takes the polygons out of the model, so freeSurf on these pointers
// is what releases them. Entry i must stay the same plane as counts[i] in transSurfClip, which
// passes that index on to clipSurface.
surface* clipPolys[kClipPlanes] = {};
// A point well inside the view pyramid: which side of a clip polygon is inside.
location3 insidePoint;

// Camera parameters 3 ("Clip Surfaces within") and 4 ("Remove Wall within"), inches.
// A camera's setting, or the program-wide default of a scene that has no camera.
int camValue(const camera* c, int i) { return c ? c->camParam(i) : camera::defMoveJump[i]; }

// Which side of t's plane p lies on, measured from t's first vertex. Callers compare the sign with
// that of insidePoint, so the direction in which a clip polygon's normal points does not matter.
float modelSide(const surface* t, const location3& p) {
  const vector3 n = getNormal(t);
  const float l = n.length;
  const location3& a = t->modelVerts()[0];
  return l * (n.x * (p.x - a.x) + n.y * (p.y - a.y) + n.z * (p.z - a.z));
}

// The mean of the vertices. The divisor is at least 1, so a surface without vertices gives the
// origin instead of a division by zero.
location3 centroid(const surface* s) {
  location3 c(0, 0, 0);
  const int n = std::max<int>(s->vertexCount, 1);
  for (int i = 0; i < s->vertexCount; ++i) {
    c.x += s->modelVerts()[i].x;
    c.y += s->modelVerts()[i].y;
    c.z += s->modelVerts()[i].z;
  }
  return location3(c.x / n, c.y / n, c.z / n);
}

// Range checks come before the cast because converting an out-of-range float to int16 is
// undefined. NaN fails the comparison with itself and becomes 0.
int16 limit16(float v) {
  if (!(v == v)) return 0;
  if (v > 32767.0f) return 32767;
  if (v < -32767.0f) return -32767;
  return static_cast<int16>(v);
}

}  // namespace

// The low four bits of cullBits mean hidden and the high four mean clipped, one of each per camera
// slot: slot 2 uses 0x04 and 0x40. Other slots get 0, so setting or testing their bit has no
// effect.
unsigned char sceneCullBit(int slot) { return slot >= 0 && slot < kCameraSlots ? static_cast<unsigned char>(1u << slot) : 0; }
unsigned char sceneClipBit(int slot) {
  return slot >= 0 && slot < kCameraSlots ? static_cast<unsigned char>(1u << (slot + 4)) : 0;
}

surface* clipPolygon(int i) { return i >= 0 && i < kClipPlanes ? clipPolys[i] : nullptr; }

// Builds the view pyramid from the eye, with sides that open at 45 degrees in a level view,
// matching the |x| <= w and |y| <= w tests of transSurfClip. With the eye at the origin, a view
// vector of (0, -1, 0) and distance 12, P0 is (0, 12, 0), u is (0, 0, 12) and r is (-12, 0, 0), so
// the near rectangle runs from -12 to 12 in x and z.
void makeClipSurfaces(float nearDist) {
  for (surface*& s : clipPolys) {
    freeSurf(s);
    s = nullptr;
  }
  if (!conv3D || !vScene || !vScene->sceneModel) return;
  const location3 E = conv3D->eye;
  const vector3 V = conv3D->viewVector.unitVector();
  const float vx = V.x, vy = V.y, vz = V.z;
  const location3 P0(E.x - nearDist * vx, E.y - nearDist * vy, E.z - nearDist * vz);
  const float ux = 0, uy = 0, uz = nearDist;
  // r = V x u
  const float rx = vy * uz - vz * uy, ry = vz * ux - vx * uz, rz = vx * uy - vy * ux;
  const location3 pts[8] = {
      {P0.x + rx - ux, P0.y + ry - uy, P0.z + rz - uz}, {P0.x + rx + ux, P0.y + ry + uy, P0.z + rz + uz},
      {P0.x - rx + ux, P0.y - ry + uy, P0.z - rz + uz}, {P0.x - rx - ux, P0.y - ry - uy, P0.z - rz - uz},
      {E.x + rx, E.y + ry, E.z + rz},                   {E.x + ux, E.y + uy, E.z + uz},
      {E.x - rx, E.y - ry, E.z - rz},                   {E.x - ux, E.y - uy, E.z - uz}};
  // Corners 0 to 3 are the near rectangle and 4 to 7 lie around the eye. The first four polygons
  // each join one edge of the rectangle to two eye points, which puts the eye in their plane; the
  // last is the rectangle itself.
  static const int polys[kClipPlanes][4] = {{0, 1, 5, 7}, {7, 5, 2, 3}, {4, 1, 2, 6}, {0, 4, 6, 3}, {0, 1, 2, 3}};
  // Twice the near distance ahead on the view axis, so it is beyond the near rectangle and between
  // the four sides.
  insidePoint = location3(E.x - 2 * nearDist * vx, E.y - 2 * nearDist * vy, E.z - 2 * nearDist * vz);
  plan3D* model = vScene->sceneModel;
  for (int i = 0; i < kClipPlanes; ++i) {
    const location3 v[4] = {pts[polys[i][0]], pts[polys[i][1]], pts[polys[i][2]], pts[polys[i][3]]};
    const int16 flags[4] = {0, 0, 0, 0};
    surface* s = plan3D::makeGenSurf(model, v, flags, 4, 0);
    // Removed from the model at once, or loadDevice's walk would meet the clip polygons as if they
    // were surfaces of the scene.
    if (s) model->pRem(s);
    clipPolys[i] = s;
  }
}

void destClipSurfaces() {
  for (surface*& s : clipPolys) {
    freeSurf(s);
    s = nullptr;
  }
  // State 1 means clipping is still to be done for this view; state 2 lets later loads reuse the
  // pieces and bits it left.
  if (conv3D && conv3D->clipState == 1) conv3D->clipState = 2;
}

// The caller must go on with the returned surface: when s was itself a clip piece and is cut
// again, it has been freed.
surface* clipSurface(surface* s, int plane) {
  surface* t = clipPolygon(plane);
  viewScene* scene = vScene;
  if (!t || !scene || !s) return s;
  int16 edges[2] = {0, 0};
  float f[2] = {0, 0};
  if (getSplitLocs(s, t, edges, f) != 2) return s;
  // The half on the side of the view's inside.
  const bool insideFront = modelSide(t, insidePoint) >= 0;
  // The order of the two crossings selects the half. If the centroid of the first half is not on
  // insidePoint's side, that half is freed and the crossings are swapped to get the other.
  surface* piece = halfSurface(s, edges[0], edges[1], f[0], f[1], nullptr, kSplitClip);
  if (piece && (modelSide(t, centroid(piece)) >= 0) != insideFront) {
    freeSurf(piece);
    piece = halfSurface(s, edges[1], edges[0], f[1], f[0], nullptr, kSplitClip);
  }
  if (!piece) return s;
  piece->surfFlags = static_cast<BYTE>((piece->surfFlags | kSurfClipPiece) & ~kSurfSplitPiece);
  const BYTE cull = sceneCullBit(scene->sceneSlot), clip = sceneClipBit(scene->sceneSlot);
  // The piece takes over the bits for the other scenes, but in this one it must be visible even if
  // s was marked hidden.
  piece->cullBits = static_cast<BYTE>((s->cullBits | clip) & ~cull);
  if (scene->clipList.pAdd(piece) < 0) {
    // No room for another piece: the surface is drawn with the vertices it has.
    freeSurf(piece);
    return s;
  }
  // An earlier piece is just an intermediate result and goes away. A model surface stays, since
  // other scenes use it, and is marked hidden here because its piece is drawn instead.
  if (s->surfFlags & kSurfClipPiece) {
    scene->clipList.pRem(s);
    freeSurf(s);
  } else {
    s->cullBits = static_cast<BYTE>(s->cullBits | cull | clip);
  }
  return piece;
}

// Counts for each plane the vertices beyond it, cuts at the plane with the most, and tests the
// result again until nothing sticks out or the passes run out. Then it projects what is left.
surface* transSurfClip(surface* s, float nearDist) {
  viewScene* scene = vScene;
  if (!s || !conv3D || !scene) return s;
  const BYTE cull = sceneCullBit(scene->sceneSlot), clip = sceneClipBit(scene->sceneSlot);
  const float k = conv3D->subPixel > 0 ? conv3D->subPixel : 1;
  // The near distance in the scaled units of transNonPer, since w below is measured in them.
  const float nearDev = nearDist * transNonPer.sx;
  surface* original = s;
  int clips = 0;
  for (;;) {
    // Marks the device coordinates as out of date until the new ones are stored below.
    s->devStamp = 0;
    s->cullBits = static_cast<BYTE>(s->cullBits | clip);
    int n = s->vertexCount;
    if (n > kMaxClipVerts) {
      error(15558);
      n = kMaxClipVerts;
    }
    int counts[kClipPlanes] = {};
    for (int i = 0; i < n; ++i) {
      const location3 p = transNonPer * s->modelVerts()[i];
      // w is the depth in front of the eye, and the pyramid is as wide as it is deep: a vertex
      // with x = 50 and w = 40 is beyond plane 1.
      const float x = p.x - viewPtDev.x, y = p.y - viewPtDev.y, w = viewPtDev.z - p.z + 1;
      if (w < nearDev) ++counts[4];
      if (x < -w) ++counts[0];
      if (x > w) ++counts[1];
      if (y < -w) ++counts[2];
      if (y > w) ++counts[3];
    }
    bool outside = false, some = false;
    int worst = 0;
    for (int c = 0; c < kClipPlanes; ++c) {
      // All vertices beyond one plane means nothing can be visible. A surface with no vertices
      // also ends here, as 0 equals 0.
      outside = outside || counts[c] == n;
      some = some || counts[c] > 0;
      if (counts[c] > counts[worst]) worst = c;
    }
    if (outside) {
      if (s != original && (s->surfFlags & kSurfClipPiece)) {
        scene->clipList.pRem(s);
        freeSurf(s);
      }
      // The hidden bit goes on the surface passed in, not on s, which may be a piece that was just
      // freed.
      original->cullBits = static_cast<BYTE>(original->cullBits | cull);
      return nullptr;
    }
    // clipSurface returns the same surface when it cannot cut it, so without this limit the loop
    // would not end.
    if (some && clips < kMaxClipPasses) {
      ++clips;
      surface* r = clipSurface(s, worst);
      if (!r) return nullptr;
      s = r;
      continue;
    }
    break;
  }
  // Device vertices, through the perspective.
  const float c = conv3D->perspective ? conv3D->persCoef[3] : 0.0f;
  const float a = conv3D->perspective ? conv3D->persCoef[0] : 0.0f;
  const float b = conv3D->perspective ? conv3D->persCoef[1] : 0.0f;
  devVert* dv = s->devVerts();
  for (int i = 0; i < s->vertexCount; ++i) {
    const location3 p = transNonPer * s->modelVerts()[i];
    // p.z carries the sub-pixel factor k, which is divided out here. With c = 0.001, k = 16 and z
    // = 1600 the divisor is 1.1, which shrinks x and y to about 0.91.
    const float den = 1.0f + c * p.z / k;
    // A divisor near zero gives a huge factor instead of a division by zero; limit16 then holds
    // the results in range.
    const float f = std::fabs(den) < 1e-12f ? 1e12f : 1.0f / den;
    const float x = std::trunc((p.x + a * p.z) * f), y = std::trunc((p.y + b * p.z) * f);
    const float z = p.z * f;
    if (debugVal[8]) {
      if (std::fabs(x) > 32000) error(15555);
      if (std::fabs(y) > 32000) error(15556);
      if (std::fabs(z) > 32767) error(15557);
    }
    dv[i].x = limit16(x);
    dv[i].y = limit16(y);
    dv[i].z = limit16(z);
  }
  s->devStamp = conv3D->takeStamp();
  surfaceSetup(s);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Loading.

namespace {

// Edges that touch count as overlap. The device extents are in sub-pixel units, so r must be
// scaled the same way.
bool overlaps(const surface* s, const RECT& r) {
  return s->devMax[0] >= r.left && s->devMin[0] <= r.right && s->devMax[1] >= r.top && s->devMin[1] <= r.bottom;
}

bool printing() { return cG && cG->printMode != 0; }

// The model surface a piece was cut from (the surface itself when it is no piece).
const surface* modelSurface(const surface* s, const plan3D* m) {
  // ownerNo has two meanings: in a piece it is the index of the model surface, in a model surface
  // the number of its plan item. Code that needs the wall or cabinet must go through here first.
  if (!(s->surfFlags & (kSurfClipPiece | kSurfSplitPiece))) return s;
  return m ? m->at(s->ownerNo) : nullptr;
}

}  // namespace

int viewScene::loadDevice(RECT& rect) {
  devTrans3* t = conv3D;
  plan3D* m = sceneModel;
  if (!t || !m) return 0;
  vScene = this;
  // An area of no width inside the one loaded last for this slot needs no work; 0 tells the caller
  // that nothing was loaded.
  if (rect.right == rect.left && m->lastSlot == sceneSlot && rect.left >= m->lastRect.left &&
      rect.right <= m->lastRect.right && rect.top >= m->lastRect.top && rect.bottom <= m->lastRect.bottom)
    return 0;
  tempclear(0);
  if (m->privateModel && m->modelState == 0 && elevRoom >= 0) {
    // An edit touched what this elevation shows: its room is built again, seen from the eye.
    bool failed = false;
    const double none = std::numeric_limits<double>::quiet_NaN();
    mainView(location(none, none), elevRoom, failed);
    if (shaded) m->shadeAllSurfaces(0);
  }
  m->lastRect = rect;
  m->lastSlot = sceneSlot;
  const BYTE stamp = t->takeStamp();

  const bool camClip = t->clipState != 0 && sceneCullBit(sceneSlot) != 0;
  // A full load reconsiders all surfaces. It is needed when the view changed, when clipping is
  // due, or when the wall flags are new.
  bool full = t->drawCounter != viewCount || t->clipState == 1;
  if (t->drawCounter != viewCount) viewCount = t->drawCounter;
  if (t->clipState == 1) tempclear(1);
  const int wallTop = scenePlan ? scenePlan->wallArray.lastSlot() + 1 : 0;
  // Ten entries beyond the last wall slot: with last slot 24, wallTop is 25 and 35 entries are
  // needed.
  const int need = std::max(wallTop + 20 - 10, 1);
  if (!wallFlags || wallFlagCount < need) {
    cHeapDeleteArray(wallFlags);
    wallFlags = cHeapNewArray<BYTE>(need, 7106);
    wallFlagCount = static_cast<int16>(wallFlags ? need : 0);
    full = true;
  }
  // Clears the side marks that surfTabLoad sets, which hold for one view direction.
  if (full)
    for (int i = 0; i < wallFlagCount; ++i) wallFlags[i] = static_cast<BYTE>(wallFlags[i] & ~0x0E);

  // Piece numbers start above the model's indexes: a last index of 1200 gives 1701. The cap keeps
  // the number within int16.
  nextPieceNo = static_cast<int16>(std::min(m->lastIndex() + 1 + 500, 32767));
  const int k = std::max<int>(t->subPixel, 1);
  const RECT area{rect.left * k, rect.top * k, rect.right * k, rect.bottom * k};
  // The previous area is scaled by its own factor, which may differ from the current one.
  const RECT prev{t->prevRect.left * t->prevSubPixel, t->prevRect.top * t->prevSubPixel,
                  t->prevRect.right * t->prevSubPixel, t->prevRect.bottom * t->prevSubPixel};
  const BYTE cull = sceneCullBit(sceneSlot), clip = sceneClipBit(sceneSlot);
  bool clipReady = false;
  camera* cam = getCamera();

  auto loadOne = [&](surface* s, bool piece) {
    if (!full) {
      // Already transformed for this view and turned away or nearly edge-on, so a partial load
      // passes over it.
      if (s->devStamp == stamp && s->devNormal[2] < 100 && s->colorByte != 254 &&
          !((s->edgeBits & kEdgeWallFace) && !t->perspective))
        return;
      if (t->prevStamp && s->devStamp == t->prevStamp && !overlaps(s, prev)) return;
    }
    // Without camera clipping, for pieces, and for surfaces already clipped in this view, the
    // stored bits decide and a plain transform is enough. The rest go through the clip test.
    if (!camClip || piece || (t->clipState == 2 && (s->cullBits & clip))) {
      if (!piece && (s->cullBits & cull)) return;
      if (s->devStamp != stamp) transSurface(s);
    } else {
      s->devStamp = 0;
      // The hidden bit may come from an earlier view; checkBlocked and transSurfClip decide it
      // again.
      s->cullBits = static_cast<BYTE>(s->cullBits & ~cull);
      // Made once per load, when the first surface needs them. checkBlocked reads the walls found
      // here, so this has to come first.
      if (!clipReady) {
        clipReady = true;
        makeClipSurfaces(float(camValue(cam, 3)));
        getBlockingWall();
      }
      if (checkBlocked(s)) return;
      s = transSurfClip(s, float(camValue(cam, 3)));
      if (!s) return;
    }
    if (overlaps(s, area)) surfTabLoad(s);
  };

  for (int i = 0; i <= m->lastIndex(); ++i)
    if (surface* s = m->at(i)) loadOne(s, false);
  if (full) {
    initSetRect();
  }
  // In state 1 the new pieces were already listed as loadOne met their surfaces, so walking
  // clipList as well would list them twice.
  if (t->clipState == 1) {
    destClipSurfaces();
  } else if (t->clipState == 2 && camClip) {
    // The pieces that earlier clipping made stand for their model surfaces in this view.
    for (int i = 0; i <= clipList.lastIndex(); ++i)
      if (surface* s = clipList.at(i)) loadOne(s, true);
  }
  return 1;
}

void viewScene::surfTabLoad(surface* s) {
  const devTrans3* t = conv3D;
  if (!s || !t) return;
  const int k = std::max<int>(t->subPixel, 1);
  // Half a pixel in sub-pixel units, 8 at a factor of 16.
  const int h = k / 2;
  const surface* origin = modelSurface(s, sceneModel);
  if (!origin) return;
  const int owner = origin->ownerNo;
  const int code = s->partCode;
  const unsigned shown = static_cast<uint16>(displayed);
  const bool print = printing();
  const bool privateModel = sceneModel && sceneModel->privateModel;
  const int nz = s->devNormal[2];
  auto add = [&] { displayList.pAdd(s); };
  auto wallEntry = [&]() -> BYTE* {
    if (!wallFlags || owner < 0 || owner >= wallFlagCount) return nullptr;
    return &wallFlags[owner];
  };
  // Codes 41, 43, 44 (and door leaves once shown): back faces go in perspective or elevations.
  auto asFrame = [&] {
    if (nz < 0 && s->colorByte != 254 && (t->perspective || privateModel)) return;
    add();
  };
  if (code == 40 || code == 45) {
    if (code == 45 && !(shown & 0x400)) return;
    // The marks come from the wall's code 50 faces, so they take effect here when such a face was
    // loaded earlier. Without a mark the tests below decide alone.
    if (const BYTE* f = wallEntry()) {
      if ((*f & 0x08) && (s->edgeBits & kEdgeWallSide1)) return;
      if ((*f & 0x04) && (s->edgeBits & kEdgeWallSide0)) return;
    }
    if (debugVal[2] == 0) return;
    if (!print) {
      const devVert* d = s->devVerts();
      // Opposite corners less than about half a pixel apart both ways: too small to show on
      // screen.
      if (s->vertexCount > 2 && std::abs(d[0].x - d[2].x) <= h && std::abs(d[0].y - d[2].y) <= h) return;
      if (nz < 100) return;
    }
    add();
    return;
  }
  if (code == 42) {
    if (!(shown & 0x10) && !print) return;
    asFrame();
    return;
  }
  if (code == 41 || code == 43 || code == 44) {
    asFrame();
    return;
  }
  if ((code >= 46 && code <= 49) || (code >= 52 && code <= 58)) {
    if (shown & 0x800) add();
    return;
  }
  if (code == 50) {
    BYTE* f = wallEntry();
    if (!f) {
      error(15561);
      return;
    }
    const int sideMark = (s->edgeBits & kEdgeWallSide1) ? 1 : (s->edgeBits & kEdgeWallSide0) ? -1 : 0;
    // The first face with a side decides for the whole wall, before the back-face test below
    // because a face turned away tells as much. A side 1 face with nz 5000 gives 0x04, which drops
    // side 0's parts; with nz -5000 it gives 0x08, which drops side 1's. Nearly edge-on walls get
    // 0x02, which drops neither.
    if (!(*f & 0x0E) && sideMark) {
      if (std::abs(nz) < 100)
        *f = static_cast<BYTE>(*f | 0x02);
      else
        *f = static_cast<BYTE>(*f | (nz * sideMark <= 0 ? 0x08 : 0x04));
    }
    if (nz < 0 && (t->perspective || (privateModel && !print))) return;
    add();
    return;
  }
  if (code >= 60 && code <= 63 && !(shown & 0x4000)) return;
  if (code <= 39 || (code >= 60 && code <= 63)) {
    // With the default of 0 in debugVal[9] this drops faces turned away or edge-on, in print too.
    if (nz <= debugVal[9]) return;
    const bool ok = print || (code >= 1 && code <= 16 ? (shown & 0x80) && (shown & 0x20)
                              : code >= 17 && code <= 24 ? (shown & 0x100) != 0
                              : code >= 30 && code <= 37 ? (shown & 0x20) != 0
                                                         : true);
    if (ok) add();
    return;
  }
  // Other codes are never drawn.
}

// Collects up to three walls that stand close ahead of the camera, in wall list order, for
// checkBlocked to hide.
int viewScene::getBlockingWall() {
  for (wall*& w : blockingWalls) w = nullptr;
  const camera* cam = getCamera();
  if (!cam || !conv3D || !scenePlan || sceneSlot < 0 || sceneSlot >= kCameraSlots) return 0;
  float eyeHeight = 0;
  const location eye = conv3D->eye.getPlanLoc(eyeHeight);
  // The view vector points back toward the viewer: ahead is against it.
  double dx = -conv3D->viewVector.unitVector().x, dy = -conv3D->viewVector.unitVector().y;
  const double dl = std::hypot(dx, dy);
  // A view straight up or down has no direction in the plan, so no wall blocks it.
  if (dl < 1e-9) return 0;
  dx /= dl;
  dy /= dl;
  const double L = camValue(cam, 4);
  int found = 0;
  const alist& walls = scenePlan->wallArray;
  for (int i = 0; i <= walls.lastSlot() && found < 3; ++i) {
    wall* w = dynamic_cast<wall*>(walls.at(i));
    if (!w || w->which() != cc::wall) continue;
    if (w->wallFlags & (wfInvisible | wfBeam | wfRailing)) continue;
    const location a = w->getLoc(startEnd), b = w->getLoc(endEnd);
    const double wx = b.x - a.x, wy = b.y - a.y, wl = std::hypot(wx, wy);
    if (wl < 1e-9) continue;
    // A cosine of 0.8 or more means the wall runs within about 37 degrees of the view direction,
    // so it does not count as standing across it.
    if (std::fabs((wx * dx + wy * dy) / wl) >= 0.8) continue;
    // Distance of the eye from the wall's line.
    const double across = std::fabs((eye.x - a.x) * wy - (eye.y - a.y) * wx) / wl;
    if (across >= L) continue;
    // The view line eye + t d meets the wall line a + u (b - a).
    const double den = dx * wy - dy * wx;
    if (std::fabs(den) < 1e-12) continue;
    const double ex = a.x - eye.x, ey = a.y - eye.y;
    // With the eye at (0, 0), d = (0, 1) and a wall from (-50, 20) to (50, 20), den is -100,
    // tAhead 20 and u 0.5: the view meets the wall's middle 20 inches ahead.
    const double tAhead = (ex * wy - ey * wx) / den;
    const double u = (ex * dy - ey * dx) / den;
    if (!(tAhead > 0 && tAhead < L && u >= 0 && u <= 1)) continue;
    if (!cam->removeOpenWalls) {
      // A wall that the view passes through an opening of stays in the view.
      const double at = u * wl;
      bool throughOpening = false;
      for (int j = 0; j < w->openList.numNodes() && !throughOpening; ++j) {
        const opening* o = dynamic_cast<const opening*>(w->openList.at(j));
        // pos is the middle of the opening: at 60 with width 36 it covers 42 to 78, so a view line
        // crossing at 50 passes through.
        if (o && o->which() < 13 && std::fabs(at - o->pos) <= o->width / 2) throughOpening = true;
      }
      if (throughOpening) continue;
    }
    blockingWalls[found++] = w;
  }
  return found;
}

// Marks s hidden in this slot when it belongs to a blocking wall, or to a cabinet listed on either
// side of one, and returns 1 so that loadOne drops it before clipping.
int viewScene::checkBlocked(surface* s) {
  if (!s || !sceneModel) return 0;
  const surface* origin = modelSurface(s, sceneModel);
  if (!origin) return 0;
  const int code = s->partCode, owner = origin->ownerNo;
  bool blocked = false;
  for (const wall* w : blockingWalls) {
    if (!w) continue;
    if (code >= 40 && code <= 50 && w->wallNo == owner) blocked = true;
    // A cabinet part carries its cabinet's index in the plan's cabinet list.
    if (code >= 1 && code <= 37)
      for (int side = 0; side < 2 && !blocked; ++side)
        for (int j = 0; j < w->cabs[side].numNodes() && !blocked; ++j)
          if (const cabinet* c = dynamic_cast<const cabinet*>(w->cabs[side].at(j)); c && c->listIndex == owner)
            blocked = true;
  }
  if (blocked) s->cullBits = static_cast<BYTE>(s->cullBits | sceneCullBit(sceneSlot));
  return blocked ? 1 : 0;
}
