#pragma once
// The 3D symbol library: library fixtures, furniture and appliances drawn in 3D by symbols of
// flat faces. A folder of DXF files of 3DFACE entities compiles into one library file, one
// symbol per DXF file named by its base name; the cabinet builder asks here for the symbol of
// each cabinet that carries a library item and gets its faces in the model being built.
//
// The library file, little-endian: a 2048-byte directory of 12-byte entries (entry 0 the symbol
// count, entries 1 to N a name of 8 bytes and the int32 offset of the symbol's header, then an
// entry whose first 4 bytes are 0); from offset 2048 on, per symbol, the 18-byte header, one face
// record per face and an int16 0.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/location3.h"
#include "platform/wintypes.h"

class cabinet;
class fixtHeader;
class pictIO;
class transform;

namespace lib3d {
constexpr int kDirectoryBytes = 2048;
constexpr int kEntryBytes = 12;
constexpr int kMaxSymbols = 169;        // entries 1 to 169, the zero word of entry 170 after them
constexpr int kHeaderBytes = 18;
constexpr int kMaxCorners = 8;          // room of a face record in memory
constexpr int kMaxFacesWritten = 10001;
constexpr int kMaxLinkedFaces = 500;    // linked faces whose links are resolved when reading
constexpr uint16 kEdgeLinked = 0x1000;  // edgeFlags: some edge has a neighbour
constexpr float kMatchDist = 0.1f;      // corners closer than this (sum of differences) meet
constexpr float kCoplanarCos = 0.99984f;
constexpr float kDegenerate = 0.01f;
constexpr float kPlanarTol = 0.0001f;
// A coordinate read from a DXF or library file beyond this many inches is damage.
constexpr float kMaxCoord = 100000.0f;
// The bytes of a face record of n corners.
constexpr int faceBytes(int n) { return 14 * n + 10; }
}  // namespace lib3d

// The header record of one symbol.
struct infoHeader {
  int16 size = lib3d::kHeaderBytes;
  int16 faceCount = 0;  // faces accepted, also those beyond the most that are written
  int16 height = 0;     // the highest corner, sixteenths of an inch, at least 0

  void putImage(std::uint8_t* out) const;  // kHeaderBytes bytes
  // False when the record is not a header: a wrong size, or a count or height below 0.
  bool getImage(const std::uint8_t* rec, int len);
};

// One face: its corners in the DXF file's coordinates and, per edge k (corner k to the next), a
// visible bit and the position of the face across it when the edge is hidden.
struct faceInfo {
  int16 size = 0;  // faceBytes(vertexCount)
  int16 vertexCount = 0;
  uint16 edgeFlags = 15;
  BYTE layer = 1;
  BYTE one = 1;
  BYTE axisCode = 0;  // the cabinet side (0 to 3) the face stands on, 8 top, 9 bottom
  location3 vertices[lib3d::kMaxCorners];
  int16 neighbours[lib3d::kMaxCorners] = {-1, -1, -1, -1, -1, -1, -1, -1};

  // size bytes.
  void putImage(std::uint8_t* out) const;
  // False when the record is damaged: a corner count out of 3 to 8 or not matching its length,
  // a coordinate not finite or out of reach, a neighbour below -1.
  bool getImage(const std::uint8_t* rec, int len);
};

// The face's unit normal, and the corner left out when it was computed.
struct faceNormal {
  int16 fixVertex = 0;
  vector3 normal;
};

// One directory entry.
struct libEntry {
  char name[8] = {};
  int32 offset = 0;
};

// Command "Load 3D Library...": asks for the library file and compiles the DXF files of its folder.
void dxfWriteLib();
// Compiles every DXF file of folder (ending with '/') into the open stream lib; the names of the
// symbols written go to names when given. 0 written, -1 a write failed (reported).
int dxfWriteFolder(pictIO& lib, const std::string& folder, std::vector<std::string>* names = nullptr);
// Reads one DXF file and writes its face records to lib at its position; fills header. 0 done,
// 1 after a failure has been reported (nothing written then).
int dxfTranslate(pictIO& dxf, pictIO& lib, infoHeader& header);
// The group-code and value pairs of one 3DFACE, line holding the group code that ended it on
// return. 0 the face was added to both lists, -1 it was degenerate and dropped, a positive
// value the number of the message to show.
int loadDXFFace(pictIO& dxf, char* line, std::vector<faceInfo>& faces, std::vector<faceNormal>& normals,
                int& lineCount, float& maxZ);
// Writes the face record whole; 0, or -1 when the write failed.
int writeDXFFace(pictIO& lib, const faceInfo* f);
// Links faces across hidden edges between faces that are not coplanar.
void dxfHorizon(std::vector<faceInfo>& faces, std::vector<faceNormal>& normals);
void dxfCloseVerts(faceInfo* a, int ai, int av, faceInfo* b, int bi, int bv, std::vector<faceNormal>& normals);
// Moves the corner left out of each normal onto the plane of the others.
void dxfFinalFix(std::vector<faceInfo>& faces, std::vector<faceNormal>& normals);

// Adds the symbol of a cabinet's library item to buildPlan3D. 0 placed, 1 no symbol.
int dxfReadLib(cabinet* c);
// Opens path and stands the stream at the named symbol's header. The name (at least 8 bytes)
// is upper-cased and zero-padded in place. 0 found, 1 the file cannot be opened, 2 the
// directory is damaged (reported), 3 the name is not in it.
int dxfPositionLib(pictIO& lib, const char* path, char* name);
// Reads the face records up to the end record and adds them to buildPlan3D as surfaces. A
// damaged symbol is reported and adds nothing. Returns the surfaces added, -1 when damaged.
int dxfCopySurfs(pictIO& lib, fixtHeader* item, int owner, int partBase, transform& placement, double baseZ);

// The directory of a library file: false when it is damaged or the file cannot be read.
bool readLibDirectory(pictIO& lib, std::vector<libEntry>& entries);
// The path of the 3D library of a symbol library: program directory, base name, extension by
// kind (0, 1, 2) and detail (".D3A" detailed, ".L3A" plain).
std::string lib3DPath(const char* libBase, int kind, bool detailed);
