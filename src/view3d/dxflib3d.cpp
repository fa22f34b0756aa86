// Compiling a folder of DXF files of 3DFACE entities into a 3D symbol library.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/filedlg.h"
#include "geometry/graphics.h"
#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "platform/bytes.h"
#include "platform/window.h"
#include "platform/winconst.h"
#include "view3d/surface.h"
#include "view3d/symlib3d.h"

namespace {

// Turns each DXF text file of a folder into one symbol of a library: a header, a run of face
// records and a two-byte end record. dxfWriteLib picks the library, and with it the folder;
// dxfWriteFolder reserves a directory and calls dxfTranslate for each file it can open. That
// function gathers faces through loadDXFFace, links neighbours in dxfHorizon, flattens warped
// faces in dxfFinalFix and then writes the records. Faces and normals travel in two parallel
// vectors, so one index must mean the same face in both. Directory and headers are first written
// as zeros and overwritten once their contents are known.
constexpr int kLineRoom = 80;  // a DXF line is read to 79 characters
// The most faces of one DXF file that are kept: those beyond are counted but never written, so
// linking them would only leave links to faces the library does not hold.
constexpr int kMaxFacesKept = lib3d::kMaxFacesWritten;
// Corners farther out than this (inches) are not a piece of furniture but a damaged file; it
// also keeps the height in sixteenths within 16 bits.
constexpr double kMaxDxfCoord = 2047.0;

// The scratch record the normals are computed in, made for one translation.
surface* gSurfNorm = nullptr;

// Counts a line only when it was really read, so an error report gives the number of the last line
// read.
char* nextLine(pictIO& dxf, char* line, int& lineCount) {
  char* got = dxf.readText(line, kLineRoom);
  if (got) ++lineCount;
  return got;
}

// A DXF group code: an integer after leading blanks, -1 for a line that does not begin with a
// digit, 0 for an empty line.
long groupCode(char* line) { return icn(line); }

// The inserts are strings that each end in a zero, with one more zero closing the list: name, 0,
// line number, 0, 0. The length-aware std::string is what allows the zeros inside.
void reportDxf(int message, const pictIO& dxf, int lineCount) {
  const std::string name = getFileName(dxf.pathName.c_str());
  const std::string lines = std::to_string(lineCount);
  std::string inserts = name;
  inserts.push_back('\0');
  inserts += lines;
  inserts.push_back('\0');
  inserts.push_back('\0');
  userErr2(message, inserts.data(), kInsertList);
}

void reportOpenFailure(const std::string& file) {
  std::string inserts = file;
  inserts.push_back('\0');
  inserts += "0";
  inserts.push_back('\0');
  inserts.push_back('\0');
  userErr2(29101, inserts.data(), kInsertList);
}

}  // namespace

void infoHeader::putImage(std::uint8_t* out) const {
  std::memset(out, 0, lib3d::kHeaderBytes);
  plat::storeLE<uint16>(out, static_cast<uint16>(size));
  plat::storeLE<uint16>(out + 2, static_cast<uint16>(faceCount));
  plat::storeLE<uint16>(out + 4, static_cast<uint16>(height));
}

// Reads into locals and assigns only after every check, so a rejected record leaves the object as
// it was.
bool infoHeader::getImage(const std::uint8_t* rec, int len) {
  if (!rec || len != lib3d::kHeaderBytes) return false;
  plat::ByteReader r(rec, static_cast<std::size_t>(len));
  int16 s = 0, n = 0, h = 0;
  if (!r.getI16(0, s) || !r.getI16(2, n) || !r.getI16(4, h)) return false;
  if (s != lib3d::kHeaderBytes || n < 0 || h < 0) return false;
  size = s;
  faceCount = n;
  height = h;
  return true;
}

// Ten fixed bytes, then twelve per corner and two per neighbour: a triangle's last neighbour ends
// at byte 52, a quadrilateral's at 66. Byte 9 stays zero from the memset. getImage reads the same
// offsets, so the two must change together.
void faceInfo::putImage(std::uint8_t* out) const {
  const int n = vertexCount;
  std::memset(out, 0, static_cast<std::size_t>(lib3d::faceBytes(n)));
  plat::storeLE<uint16>(out, static_cast<uint16>(lib3d::faceBytes(n)));
  plat::storeLE<uint16>(out + 2, static_cast<uint16>(n));
  plat::storeLE<uint16>(out + 4, edgeFlags);
  out[6] = layer;
  out[7] = 1;
  out[8] = axisCode;
  std::uint8_t* p = out + 10;
  for (int i = 0; i < n; ++i) {
    for (float v : {vertices[i].x, vertices[i].y, vertices[i].z}) {
      std::uint32_t u;
      // The float's bit pattern is copied to an integer so that its bytes can be stored low byte
      // first on any machine.
      std::memcpy(&u, &v, 4);
      plat::storeLE<std::uint32_t>(p, u);
      p += 4;
    }
  }
  for (int i = 0; i < n; ++i, p += 2) plat::storeLE<uint16>(p, static_cast<uint16>(neighbours[i]));
}

bool faceInfo::getImage(const std::uint8_t* rec, int len) {
  if (!rec || len < lib3d::faceBytes(3)) return false;
  plat::ByteReader r(rec, static_cast<std::size_t>(len));
  int16 s = 0, n = 0;
  uint16 flags = 0;
  std::uint8_t lay = 0, axis = 0;
  if (!r.getI16(0, s) || !r.getI16(2, n) || !r.getU16(4, flags) || !r.getU8(6, lay) || !r.getU8(8, axis))
    return false;
  // The corner count must be checked before the loop below, which uses it to index arrays of
  // kMaxCorners. The stored size, the size that follows from the count and the length handed in
  // must all agree.
  if (n < 3 || n > lib3d::kMaxCorners || s != lib3d::faceBytes(n) || s != len) return false;
  location3 v[lib3d::kMaxCorners];
  int16 nb[lib3d::kMaxCorners];
  for (int i = 0; i < n; ++i) {
    float c[3];
    for (int k = 0; k < 3; ++k) {
      if (!r.getF32(static_cast<std::size_t>(10 + 12 * i + 4 * k), c[k])) return false;
      if (!std::isfinite(c[k]) || std::fabs(c[k]) > lib3d::kMaxCoord) return false;
    }
    v[i] = location3(c[0], c[1], c[2]);
    if (!r.getI16(static_cast<std::size_t>(10 + 12 * n + 2 * i), nb[i]) || nb[i] < -1) return false;
  }
  size = s;
  vertexCount = n;
  edgeFlags = flags;
  layer = lay;
  one = 1;
  axisCode = axis;
  // Slots past the last corner are reset too, so that a triangle read into an object that held a
  // larger face keeps none of its corners or links.
  for (int i = 0; i < lib3d::kMaxCorners; ++i) {
    vertices[i] = i < n ? v[i] : location3();
    neighbours[i] = i < n ? nb[i] : int16(-1);
  }
  return true;
}

int writeDXFFace(pictIO& lib, const faceInfo* f) {
  std::uint8_t rec[lib3d::faceBytes(lib3d::kMaxCorners)];
  f->putImage(rec);
  return lib.write(reinterpret_cast<const char*>(rec), lib3d::faceBytes(f->vertexCount)) < 0 ? -1 : 0;
}

// Reads one face up to the next group code 0. Returns 0 when the face was added, -1 when it was
// dropped as having too few corners or no area, and a message number when the whole file must be
// given up. gSurfNorm must exist before the call.
int loadDXFFace(pictIO& dxf, char* line, std::vector<faceInfo>& faces, std::vector<faceNormal>& normals,
                int& lineCount, float& maxZ) {
  faces.emplace_back();
  normals.emplace_back();
  faceInfo& f = faces.back();
  faceNormal& fn = normals.back();
  int coords = 0;
  float c[lib3d::kMaxCorners * 3] = {};
  for (;;) {
    if (!nextLine(dxf, line, lineCount)) return 29106;
    const long code = groupCode(line);
    if (code < 0) return 29105;
    if (code < 1) break;  // the line stays for the caller's next pass
    char value[kLineRoom];
    if (!nextLine(dxf, value, lineCount)) return 29106;
    if (code >= 10 && code <= 39) {
      // The code itself is not looked at: coordinates fill corner after corner as they come.
      const double v = icnfExp(value);
      if (!std::isfinite(v) || std::fabs(v) > kMaxDxfCoord) return 29107;
      // Coordinates beyond the room in c are counted but not stored; the count is cut back to
      // kMaxCorners below.
      if (coords < lib3d::kMaxCorners * 3) c[coords] = static_cast<float>(v);
      ++coords;
    } else if (code == 70) {
      // A value of 5 (binary 0101) hides edges 0 and 2, and its inverse within four bits is 10
      // (1010): edges 1 and 3 are drawn.
      f.edgeFlags = static_cast<uint16>(~icn(value) & 15);  // a DXF bit set hides the edge
    } else if (code == 8) {
      f.layer = static_cast<BYTE>(icn(value) & 0xFF);
    }
  }
  // Seven values leave a corner unfinished and fail the file, while six make two whole corners and
  // only drop the face.
  if (coords % 3 != 0 && coords < lib3d::kMaxCorners * 3) return 29101;
  const int n = std::min(coords / 3, lib3d::kMaxCorners);
  f.vertexCount = static_cast<int16>(n);
  f.size = static_cast<int16>(lib3d::faceBytes(n));
  for (int i = 0; i < n; ++i) f.vertices[i] = location3(c[3 * i], c[3 * i + 1], c[3 * i + 2]);
  // Both vectors lose their last entry together, which keeps their indices in step.
  auto drop = [&]() {
    faces.pop_back();
    normals.pop_back();
    return -1;
  };
  if (n < 3) return drop();

  maxZ = 0;
  for (int i = 0; i < n; ++i) maxZ = std::max(maxZ, f.vertices[i].z);

  // The corner at the end of the shortest edge, walking from the closing edge on; the first of
  // equal lengths wins.
  float shortest = 32766.0f;
  int fix = 0;
  // Here edge k ends at corner k, so k = 0 is the closing edge. If corner 3 of a quadrilateral
  // repeats corner 2, the edge ending at 3 has length 0, fix becomes 3 and the normal comes from
  // corners 0, 1 and 2.
  for (int k = 0; k < n; ++k) {
    const int from = (k + n - 1) % n;
    const float d = f.vertices[from].DistToLoc(f.vertices[k]);
    if (d < shortest) {
      shortest = d;
      fix = k;
    }
  }
  fn.fixVertex = static_cast<int16>(fix);

  // A triangle stored with a repeated corner, or a slightly warped quadrilateral, takes the
  // normal of its other three corners.
  location3* sv = gSurfNorm->modelVerts();
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (n < 4 || i != fix) sv[m++] = f.vertices[i];
  // The record has room for ten corners; its count is lowered so that getNormal sees just those
  // filled in, then put back.
  gSurfNorm->vertexCount = static_cast<int16>(m);
  const vector3 raw = getNormal(gSurfNorm);
  gSurfNorm->vertexCount = 10;
  // The length has to be tested before scaling to a unit: corners on one line give a raw normal
  // near zero, which has no direction.
  if (raw.vGetlength() < lib3d::kDegenerate) return drop();
  fn.normal = raw.unitVector();
  fn.normal.normalize();

  const float comp[3] = {fn.normal.x, fn.normal.y, fn.normal.z};
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(comp[i]) > std::fabs(comp[axis])) axis = i;
  static constexpr BYTE positive[3] = {0, 2, 8}, negative[3] = {1, 3, 9};
  // The code names the axis the normal leans to most, and its sign. A normal of (0.1, -0.9, 0.4)
  // picks y and gives 3. On a tie the earlier axis stays, since the comparison is strict.
  f.axisCode = comp[axis] > 0 ? positive[axis] : negative[axis];
  return 0;
}

// Called when corner av of a meets corner bv of b. Two edges leave each corner, so four pairings
// are tried, and an edge is shared when the far corners meet as well. Edge k runs from corner k to
// the next: at corner 0 of a quadrilateral the edges are 3 and 0, with far corners 3 and 1.
void dxfCloseVerts(faceInfo* a, int ai, int av, faceInfo* b, int bi, int bv, std::vector<faceNormal>& normals) {
  const int na = a->vertexCount, nb = b->vertexCount;
  // Each face's two edges at the shared corner: the edge number and its far corner.
  const int aEdge[2] = {(av + na - 1) % na, av}, aFar[2] = {(av + na - 1) % na, (av + 1) % na};
  const int bEdge[2] = {(bv + nb - 1) % nb, bv}, bFar[2] = {(bv + nb - 1) % nb, (bv + 1) % nb};
  const vector3& normA = normals[static_cast<std::size_t>(ai)].normal;
  const vector3& normB = normals[static_cast<std::size_t>(bi)].normal;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      if (a->vertices[aFar[i]].RoughDist(b->vertices[bFar[j]]) >= lib3d::kMatchDist) continue;
      const int ea = aEdge[i], eb = bEdge[j];
      const uint16 bitA = static_cast<uint16>(1u << ea), bitB = static_cast<uint16>(1u << eb);
      // An edge drawn on one face becomes drawn on the other. Only an edge hidden on both can be
      // linked, and then only if the faces meet at an angle; between coplanar faces it just stays
      // hidden. Since both slots must still be -1, a third face on the same edge gets no link to
      // it.
      if (a->edgeFlags & bitA) {
        b->edgeFlags |= bitB;
      } else if (b->edgeFlags & bitB) {
        a->edgeFlags |= bitA;
      } else if (normA.vGetlength() > lib3d::kDegenerate && normA.dotCos(normB) < lib3d::kCoplanarCos &&
                 a->neighbours[ea] == -1 && b->neighbours[eb] == -1) {
        a->neighbours[ea] = static_cast<int16>(bi);
        b->neighbours[eb] = static_cast<int16>(ai);
        a->edgeFlags |= lib3d::kEdgeLinked;
        b->edgeFlags |= lib3d::kEdgeLinked;
      }
    }
  }
}

// Compares each face with the earlier ones, so every pair is taken once. A triangle's edge 2 is
// met from corner 0 and again from corner 2; the second meeting finds the link already made and
// changes nothing.
void dxfHorizon(std::vector<faceInfo>& faces, std::vector<faceNormal>& normals) {
  const int count = static_cast<int>(faces.size());
  for (int ai = 1; ai < count; ++ai) {
    faceInfo* a = &faces[static_cast<std::size_t>(ai)];
    // Every edge of a face of three or four corners touches corner 0 or 2.
    for (int av = 0; av < a->vertexCount; av += 2) {
      for (int bi = 0; bi < ai; ++bi) {
        faceInfo* b = &faces[static_cast<std::size_t>(bi)];
        // With all four edge bits set on both faces there is nothing to pass on and no hidden edge
        // to link.
        if ((a->edgeFlags & 15) == 15 && (b->edgeFlags & 15) == 15) continue;
        for (int bv = 0; bv < b->vertexCount; ++bv)
          if (a->vertices[av].RoughDist(b->vertices[bv]) < lib3d::kMatchDist)
            dxfCloseVerts(a, ai, av, b, bi, bv, normals);
      }
    }
  }
}

void dxfFinalFix(std::vector<faceInfo>& faces, std::vector<faceNormal>& normals) {
  for (std::size_t i = 0; i < faces.size(); ++i) {
    faceInfo& f = faces[i];
    const faceNormal& fn = normals[i];
    if (fn.normal.vGetlength() < lib3d::kDegenerate) continue;
    const vector3 u = fn.normal.unitVector();
    // The reference point must be a corner other than the one being moved.
    const location3& on = f.vertices[fn.fixVertex == 0 ? 1 : 0];
    location3& p = f.vertices[fn.fixVertex];
    const float d = u.x * (p.x - on.x) + u.y * (p.y - on.y) + u.z * (p.z - on.z);
    if (std::fabs(d) > lib3d::kPlanarTol) {
      p.x -= u.x * d;
      p.y -= u.y * d;
      p.z -= u.z * d;
    }
  }
}

// Expects lib to stand just behind the header's placeholder. Returns 0, or 1 after a reported
// failure; then no face is written and the header says zero faces, so the symbol remains as an
// empty one.
int dxfTranslate(pictIO& dxf, pictIO& lib, infoHeader& header) {
  std::vector<faceInfo> faces;
  std::vector<faceNormal> normals;
  faces.reserve(200);
  normals.reserve(200);
  gSurfNorm = newSurf(10, false);
  int lineCount = 0, counted = 0, failure = 0;
  float maxHeight = 0;
  char line[kLineRoom];
  if (!gSurfNorm) failure = 3009;
  else if (!nextLine(dxf, line, lineCount)) failure = 29106;
  while (!failure) {
    if (groupCode(line) < 0) {
      failure = 29105;
      break;
    }
    char value[kLineRoom];
    if (!nextLine(dxf, value, lineCount)) {
      failure = 29106;
      break;
    }
    // The file must end with this word: running out of lines before it counts as a failure.
    if (std::strcmp(value, "EOF") == 0) break;
    if (std::strcmp(value, "3DFACE") == 0) {
      float maxZ = 0;
      const int r = loadDXFFace(dxf, line, faces, normals, lineCount, maxZ);
      if (r > 0) {
        failure = r;
        break;
      }
      if (r == 0) {
        // The count stops at the largest value the header's signed 16-bit field can hold.
        counted = std::min(counted + 1, 32767);
        maxHeight = std::max(maxHeight, maxZ);
        if (static_cast<int>(faces.size()) > kMaxFacesKept) {
          faces.pop_back();
          normals.pop_back();
        }
      }
      continue;  // the group code that ended the face is in line
    }
    if (!nextLine(dxf, line, lineCount)) failure = 29106;
  }

  header.size = lib3d::kHeaderBytes;
  int result = 0;
  if (failure) {
    if (failure == 3009) memError(0);
    else reportDxf(failure, dxf, lineCount);
    header.faceCount = 0;
    header.height = 0;
    result = 1;
  } else {
    // Linking comes first because it matches corners by distance, and flattening can move a corner
    // away from its partner on the next face.
    dxfHorizon(faces, normals);
    dxfFinalFix(faces, normals);
    long expected = lib.rtell();
    for (std::size_t i = 0; i < faces.size() && i < static_cast<std::size_t>(lib3d::kMaxFacesWritten); ++i) {
      if (lib.rtell() != expected) error(101);
      // A failed write only ends the loop; dxfWriteFolder asks the library about write failures
      // once, at its end.
      if (writeDXFFace(lib, &faces[i]) < 0) break;
      expected += faces[i].size;
    }
    header.faceCount = static_cast<int16>(counted);
    // Height is kept in sixteenths: 30 inches become 480, and the largest coordinate let through,
    // 2047, gives 32752.
    header.height = static_cast<int16>(std::min(32767.0f, maxHeight * 16));
  }
  freeSurf(gSurfNorm);
  gSurfNorm = nullptr;
  return result;
}

namespace {

// The DXF files of a folder, by name, normal files only.
std::vector<std::string> dxfFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    const std::string f = it->path().filename().string();
    // A name needs at least one character before the four of the extension.
    if (f.size() < 5) continue;
    std::string ext = f.substr(f.size() - 4);
    for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext == ".DXF") out.push_back(f);
  }
  // The folder listing's order is whatever the file system gives; a sorted one builds the same
  // library from the same folder every time.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// The folder must be empty or end in a slash, as file names are appended directly. Returns 0, or
// -1 when a write failed.
int dxfWriteFolder(pictIO& lib, const std::string& folder, std::vector<std::string>* names) {
  std::uint8_t dir[lib3d::kDirectoryBytes] = {};
  // Reserves the directory's space at the front, so that the symbol offsets taken below already
  // count it.
  lib.write(reinterpret_cast<const char*>(dir), 1024);
  lib.write(reinterpret_cast<const char*>(dir + 1024), 1024);
  const std::vector<std::string> files = dxfFiles(folder);
  int n = 0;
  bool tooMany = false;
  for (const std::string& file : files) {
    if (n >= lib3d::kMaxSymbols) {
      tooMany = true;
      break;
    }
    pictIO dxf;
    if (dxf.open((folder + file).c_str(), 0, 0) < 0) {
      reportOpenFailure(file);
      continue;
    }
    // Entry 0 holds the symbol count, so symbols start at entry 1. A file that could not be opened
    // uses up no entry.
    const int entry = n + 1;
    std::uint8_t* e = dir + lib3d::kEntryBytes * entry;
    // A symbol is looked up by its upper-cased name, so it is stored upper-cased.
    std::string base = file.substr(0, std::min<std::size_t>(file.find('.'), 8));
    for (char& ch : base) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The name fills up to eight bytes ahead of the offset: a shorter one is followed by zeros,
    // one of eight has no terminator.
    std::memcpy(e, base.data(), base.size());
    const long offset = lib.rtell();
    plat::storeLE<std::uint32_t>(e + 8, static_cast<std::uint32_t>(offset));
    std::uint8_t head[lib3d::kHeaderBytes] = {};
    lib.write(reinterpret_cast<const char*>(head), lib3d::kHeaderBytes);
    infoHeader header;
    dxfTranslate(dxf, lib, header);
    dxf.close();
    // A face record begins with its size, so a zero word in that place closes the list.
    const char endRecord[2] = {0, 0};
    lib.write(endRecord, 2);
    // The end position is kept because the header is rewritten in place, and the next symbol must
    // be appended here again.
    const long after = lib.rtell();
    lib.lseek(offset, 0);
    header.putImage(head);
    lib.write(reinterpret_cast<const char*>(head), lib3d::kHeaderBytes);
    lib.lseek(after, 0);
    if (names) names->push_back(base);
    ++n;
  }
  // Entry n + 1 keeps its zero word: the directory was zeroed.
  plat::storeLE<uint16>(dir, static_cast<uint16>(n));
  lib.lseek(0, 0);
  lib.write(reinterpret_cast<const char*>(dir), 1024);
  lib.write(reinterpret_cast<const char*>(dir + 1024), 1024);
  // The library is still complete for the files taken, which are the first ones by name.
  if (tooMany) userErr2(29108, std::to_string(lib3d::kMaxSymbols).c_str());
  if (lib.writeFailed()) {
    userErr2(29109, getFileName(lib.pathName.c_str()));
    return -1;
  }
  return 0;
}

// The folder the chosen library lies in is also the one searched for DXF files.
void dxfWriteLib() {
  static const fileType types[] = {{"3D Lib Files (*.3DL)", "*.3DL"}, {"", ""}};
  pictIO lib;
  lib.pathName = "*.3DL";
  HWND owner = cG ? cG->hwndFrame : nullptr;
  if (MyOpen(owner, lib, types, "Write 3D Library", 4, 0) != 0) return;
  HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  std::string folder = lib.pathName;
  const std::size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  dxfWriteFolder(lib, folder);
  SetCursor(before);
  lib.close();
}
