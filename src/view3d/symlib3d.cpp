// Reading the 3D symbol library: finding a library item's symbol and placing its faces at the
// cabinet that carries the item.
#include "view3d/symlib3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "geometry/affine.h"
#include "geometry/filedlg.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "plan/plan.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"
#include "view3d/cabgeom.h"
#include "view3d/plan3d.h"
#include "view3d/walllines.h"

namespace {

constexpr uint16 kCounterItem = 0x400, kBuiltIn = 0x800;
constexpr unsigned kDetailedLibs = 0x10;  // the plan's "Use Detailed 3D Libraries"

void reportDamaged(const pictIO& lib, const char* name) {
  std::string inserts = getFileName(lib.pathName.c_str());
  inserts.push_back('\0');
  inserts.append(name, strnlen(name, 8));
  inserts.push_back('\0');
  inserts.push_back('\0');
  userErr(29114, inserts.data(), kInsertList);
}

// A scale read from a plan: anything not finite or not positive counts as no scaling.
float saneScale(float s) { return std::isfinite(s) && s > 0 && s < 1000 ? s : 1.0f; }

}  // namespace

bool readLibDirectory(pictIO& lib, std::vector<libEntry>& entries) {
  entries.clear();
  const long size = lib.lseek(0, 2);
  lib.lseek(0, 0);
  std::uint8_t dir[lib3d::kDirectoryBytes];
  if (size < lib3d::kDirectoryBytes || lib.read(reinterpret_cast<char*>(dir), lib3d::kDirectoryBytes) != lib3d::kDirectoryBytes)
    return false;
  const int16 count = static_cast<int16>(plat::loadLE<uint16>(dir));
  if (count < 0 || count > lib3d::kMaxSymbols) return false;
  for (int i = 1; i <= count; ++i) {
    libEntry e;
    std::memcpy(e.name, dir + lib3d::kEntryBytes * i, 8);
    e.offset = static_cast<int32>(plat::loadLE<std::uint32_t>(dir + lib3d::kEntryBytes * i + 8));
    // Every symbol holds its header and end record past the directory.
    if (e.offset < lib3d::kDirectoryBytes || e.offset > size - lib3d::kHeaderBytes - 2) return false;
    entries.push_back(e);
  }
  return true;
}

int dxfPositionLib(pictIO& lib, const char* path, char* name) {
  if (lib.open(path, 0, 0) < 0) return 1;
  bool ended = false;
  for (int i = 0; i < 8; ++i) {
    if (name[i] == 0) ended = true;
    if (ended) name[i] = 0;
    else if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
  }
  std::vector<libEntry> entries;
  if (!readLibDirectory(lib, entries)) {
    reportDamaged(lib, name);
    lib.close();
    return 2;
  }
  for (const libEntry& e : entries) {
    if (std::memcmp(e.name, name, 8) != 0) continue;
    lib.lseek(e.offset, 0);
    return 0;
  }
  lib.close();
  return 3;
}

int dxfCopySurfs(pictIO& lib, fixtHeader* item, int owner, int partBase, transform& placement, double baseZ) {
  if (item->zScale < 0.5f) item->zScale = 0.5f;
  const float xs = saneScale(item->xScale), ys = saneScale(item->yScale), zs = saneScale(item->zScale);
  const bool scaled = std::fabs(xs - 1) > 0.01f || std::fabs(ys - 1) > 0.01f || std::fabs(zs - 1) > 0.01f;

  // The whole symbol is read and checked before any of it goes into the model, so a damaged
  // symbol adds nothing rather than part of itself.
  std::vector<faceInfo> faces;
  for (;;) {
    int len = 0;
    const std::uint8_t* rec = lib.readnext(len);
    if (!rec) {
      if (lib.failed()) return -1;  // the stream has said what is wrong
      break;                        // the end record
    }
    faceInfo f;
    if (!f.getImage(rec, len) || static_cast<int>(faces.size()) >= lib3d::kMaxFacesWritten) {
      reportDamaged(lib, item->name);
      return -1;
    }
    faces.push_back(f);
  }

  plan3D* model = buildPlan3D;
  if (!model) return 0;
  struct linkedFace {
    int position;
    int listIndex;
    uint16 done;
  };
  std::vector<linkedFace> linked;
  int added = 0;
  for (std::size_t fi = 0; fi < faces.size(); ++fi) {
    const faceInfo& f = faces[fi];
    const int n = f.vertexCount;
    // Only the faces whose links are resolved carry a neighbour array, so that every record's
    // size says truly whether it has one.
    const bool links = (f.edgeFlags & lib3d::kEdgeLinked) && static_cast<int>(linked.size()) < lib3d::kMaxLinkedFaces;
    surface* s = newSurf(n, links);
    if (!s) break;
    // The library lists a face's corners so that its normal points out of the solid (a top's
    // axis code says so); the model's faces wind the other way, their normal into the solid, so
    // the corners go in the other way round from corner 0: model edge k is the file's edge
    // n - 1 - k.
    const auto fileCorner = [n](int k) { return (n - k) % n; };
    const auto fileEdge = [n](int k) { return n - 1 - k; };
    s->edgeBits = 0;
    for (int k = 0; k < n && k < 4; ++k)
      if (fileEdge(k) < 4 && (f.edgeFlags & (1u << fileEdge(k)))) s->edgeBits |= static_cast<uint16>(1u << k);
    s->ownerNo = static_cast<int16>(owner);
    // Layers 1 to 8 name the item's colours; layer 5 colours like layer 1. Any other layer
    // would reach the part codes of other items and is taken as layer 1.
    const int layer = f.layer >= 1 && f.layer <= 8 ? f.layer : 1;
    s->partCode = static_cast<BYTE>(partBase + layer - 1 - (layer == 5 ? 4 : 0));
    s->subIndex = f.axisCode;
    s->colorByte = 255;
    location3* mv = s->modelVerts();
    for (int i = 0; i < n; ++i) {
      const location3& v = f.vertices[fileCorner(i)];
      const location plan = scaled ? location(v.x * xs, v.y * ys) : location(v.x, v.y);
      const location placed = placement * plan;
      const float z = scaled ? v.z * zs : v.z;
      mv[i] = location3(placed, static_cast<float>(z + baseZ));
    }
    logExtSurface(s);
    const int at = model->pAdd(s);
    if (at < 0) {
      freeSurf(s);
      break;
    }
    s->listIndex = static_cast<int16>(at);
    ++added;
    if (links) {
      s->surfFlags |= kSurfNeighbours;
      int16* nb = s->neighbours();
      for (int i = 0; i < n; ++i) nb[i] = f.neighbours[fileEdge(i)];
      linked.push_back({static_cast<int>(fi), at, 0});
    }
  }

  // Links name faces by their place in the symbol; the model needs list indexes.
  for (std::size_t e = 0; e < linked.size(); ++e) {
    surface* se = model->at(linked[e].listIndex);
    int16* ne = se->neighbours();
    for (int k = 0; k < se->vertexCount; ++k) {
      const int L = ne[k];
      if (L == -1 || (linked[e].done & (1u << k))) continue;
      std::size_t fIx = e + 1;
      while (fIx < linked.size() && linked[fIx].position != L) ++fIx;
      if (fIx >= linked.size()) {
        error(103);
        ne[k] = -1;  // a face position is no list index
        continue;
      }
      ne[k] = static_cast<int16>(linked[fIx].listIndex);
      linked[e].done = static_cast<uint16>(linked[e].done | (1u << k));
      surface* sf = model->at(linked[fIx].listIndex);
      if (!(sf->surfFlags & kSurfNeighbours)) {
        error(105);
        continue;
      }
      int16* nf = sf->neighbours();
      int j = 0;
      while (j < sf->vertexCount && (nf[j] != linked[e].position || (linked[fIx].done & (1u << j)))) ++j;
      if (j >= sf->vertexCount) {
        error(104);
        continue;
      }
      nf[j] = static_cast<int16>(linked[e].listIndex);
      linked[fIx].done = static_cast<uint16>(linked[fIx].done | (1u << j));
    }
  }
  // Links left as face positions (their partner was not placed) would name unrelated surfaces.
  for (const linkedFace& l : linked) {
    surface* s = model->at(l.listIndex);
    int16* nb = s->neighbours();
    for (int k = 0; k < s->vertexCount; ++k)
      if (nb[k] != -1 && !(l.done & (1u << k))) nb[k] = -1;
  }
  return added;
}

std::string lib3DPath(const char* libBase, int kind, bool detailed) {
  static const char* const detailedExt[3] = {".D3A", ".D3F", ".D3S"};
  static const char* const plainExt[3] = {".L3A", ".L3F", ".L3S"};
  if (kind < 0 || kind > 2) kind = 0;
  std::string name(libBase, strnlen(libBase, 8));
  name += detailed ? detailedExt[kind] : plainExt[kind];
  return programFile(name.c_str());
}

int dxfReadLib(cabinet* c) {
  fixtHeader* item = c ? c->fixture : nullptr;
  if (!item || !buildPlan3D) return 1;
  plan* p = buildPlan3D->ownerPlan;
  pictIO lib;
  char name[9] = {};
  auto find = [&](bool detailed) {
    std::memset(name, 0, sizeof name);
    std::memcpy(name, item->name, strnlen(item->name, 8));
    return dxfPositionLib(lib, lib3DPath(item->libName, item->libKind, detailed).c_str(), name) == 0;
  };
  const bool detailed = p && (p->planFlags & kDetailedLibs);
  if (!(detailed && find(true)) && !find(false)) return 1;

  int len = 0;
  infoHeader header;
  const std::uint8_t* headRec = lib.readnext(len);  // len is set by the read
  if (!header.getImage(headRec, len)) {
    if (!lib.failed()) userErr(29113, nullptr);
    return 1;
  }

  const float zScale = saneScale(item->zScale);
  const uint16 flags = item->flags;
  double baseZ = (flags & kCounterItem) ? c->topHeight / 16.0 + 2.0 / 16.0
                 : (flags & kBuiltIn)   ? 0.0
                                        : c->bottomHeight / 16.0;
  baseZ += gBase;
  double distance = 0.125;
  if (flags & kBuiltIn) {
    distance = c->depth();
    const cabDefaultBlock* d = p ? p->cabDefaults : nullptr;
    const int panelSep = d ? d->panelGap : 0;
    const int counter = d && c->type == 0 ? d->counterThick : 0;
    const int toe = c->bottomHeight == 0 ? static_cast<int>(toeHeight * 16 + 0.01) : 0;
    // Front items hold 12-bit heights.
    const int symH = std::clamp(static_cast<int>(header.height * zScale), 0, 0xFFF);
    const int count = std::min(c->frontCount(), cabFront::maxItems);
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i)
      if (cabFront::kind(c->front[i]) == cabFront::appliance) at = i;
    // Without an appliance opening there is nothing to fit: the symbol stands on the floor.
    if (at >= 0) {
      const bool reachesBottom =
          at == count - 1 ||
          (at == count - 2 && (cabFront::kind(c->front[count - 1]) == cabFront::blank ||
                               cabFront::top(c->front[at]) - symH <= 96));
      const int needed = symH + toe + panelSep + counter + (reachesBottom ? panelSep : 0);
      if (c->type != 0 && c->topHeight < needed) {
        const int delta = needed - c->topHeight;
        c->topHeight = static_cast<int16>(std::min(needed, 32767));
        for (int i = 0; i < count; ++i)
          c->front[i] = cabFront::make(cabFront::kind(c->front[i]), cabFront::top(c->front[i]) + delta);
      }
      int room = cabFront::top(c->front[at]) - symH;
      const int gap = reachesBottom ? 0 : 16;
      if (toe + gap > room) {
        c->front[at] = cabFront::make(cabFront::appliance, symH + toe + gap);
        room = cabFront::top(c->front[at]) - symH;
      }
      baseZ = room / 16.0 + gBase;
      if (!reachesBottom) room -= panelSep;
      frontDelCovered(c, at, room);
    } else {
      baseZ = c->bottomHeight / 16.0 + gBase;
    }
  } else if (flags & kCounterItem) {
    double d = (c->depth() - item->depth) / 2;
    if (d > 3) d = 2 * d - 3;  // the item ends 3 in short of the cabinet's front
    distance = d;
  }

  const vector dir = c->unitVector();
  const location at(c->location::x + dir.x * distance, c->location::y + dir.y * distance);
  // Symbols face -y; the rotation turns that onto the cabinet's depth direction.
  transform placement;
  placement.identity();
  placement.settrans(4, -dir.y, dir.x);
  placement.settrans(2, at.x, at.y);

  const int partBase = item->getType();
  if (!(flags & (kCounterItem | kBuiltIn)))
    c->topHeight = static_cast<int16>(std::clamp(static_cast<int>(header.height * zScale + c->bottomHeight), 0, 32767));
  item->height = header.height / 16.0f;
  dxfCopySurfs(lib, item, c->listIndex, partBase, placement, baseZ);
  return 0;
}
