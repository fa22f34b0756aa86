#pragma once
// Windows metafiles recorded from a device context. CreateMetaFile gives a context that draws
// nothing: each drawing call goes into the metafile as its record, preceded by the records that
// make the metafile's pen, brush, font and drawing state those of the context at that moment.
// CloseMetaFile writes the file: the 18-byte metafile header, the records and the end record,
// every field little-endian and every size in 16-bit words.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

struct MetaFileRec;
using HMETAFILE = MetaFileRec*;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// A metafile context writing to path (which is created now and written when it is closed); null
// when the file cannot be made.
HDC CreateMetaFile(const char* path);
// Ends the recording and writes the file; null when writing failed (the context is gone either way).
HMETAFILE CloseMetaFile(HDC dc);
// Releases the handle; the file stays.
BOOL DeleteMetaFile(HMETAFILE mf);
// Recorded on a metafile context; other contexts draw in device units and ignore them.
int SetMapMode(HDC dc, int mode);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetWindowExt(HDC dc, int x, int y);

// Makes a new empty file in the temporary folder whose name starts with prefix and puts its path
// into out (size bytes); returns nonzero, or 0 when no file could be made.
UINT GetTempFileName(const char* prefix, char* out, int size);

namespace plat {

// Metafile record functions written by the recorder.
namespace wmf {
constexpr std::uint16_t EOF_ = 0x0000;
constexpr std::uint16_t SETBKMODE = 0x0102;
constexpr std::uint16_t SETMAPMODE = 0x0103;
constexpr std::uint16_t SETROP2 = 0x0104;
constexpr std::uint16_t SETPOLYFILLMODE = 0x0106;
constexpr std::uint16_t SELECTOBJECT = 0x012D;
constexpr std::uint16_t SETTEXTALIGN = 0x012E;
constexpr std::uint16_t DELETEOBJECT = 0x01F0;
constexpr std::uint16_t SETBKCOLOR = 0x0201;
constexpr std::uint16_t SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t SETWINDOWORG = 0x020B;
constexpr std::uint16_t SETWINDOWEXT = 0x020C;
constexpr std::uint16_t LINETO = 0x0213;
constexpr std::uint16_t MOVETO = 0x0214;
constexpr std::uint16_t CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t POLYGON = 0x0324;
constexpr std::uint16_t POLYLINE = 0x0325;
constexpr std::uint16_t ELLIPSE = 0x0418;
constexpr std::uint16_t INTERSECTCLIPRECT = 0x0416;
constexpr std::uint16_t RECTANGLE = 0x041B;
constexpr std::uint16_t SETPIXEL = 0x041F;
constexpr std::uint16_t TEXTOUT = 0x0521;
constexpr std::uint16_t PATBLT = 0x061D;
constexpr std::uint16_t ARC = 0x0817;
}  // namespace wmf

// Turns a context's calls into metafile records. One per metafile context. Once the context is
// clipped (IntersectClipRect, written as its record) every figure is cut to the clip's box, so
// that no record reaches outside it: a reader that ignores the clip draws what the box holds.
// Lines and polylines are cut where they leave the box; a polygon, rectangle or ellipse that
// crosses its edge becomes its fill cut to the box (without a pen) and its outline cut as lines;
// an arc that crosses it, the cut line of its points. Text whose start lies outside, pixels and
// figures wholly outside are left out.
class WmfWriter {
 public:
  // A drawing call of the context (as the drawing layer records it): op's name, its integer
  // arguments and its text.
  void put(HDC dc, const char* op, const int* args, std::size_t n, const std::string& text);
  void mapMode(int mode) { record(wmf::SETMAPMODE, {u(mode)}); }
  void windowOrg(int x, int y) { record(wmf::SETWINDOWORG, {u(y), u(x)}); }
  void windowExt(int x, int y) { record(wmf::SETWINDOWEXT, {u(y), u(x)}); }
  // The whole metafile: header, records, end record.
  std::vector<std::uint8_t> bytes() const;
  std::size_t recordCount() const { return count_; }

 private:
  static std::uint16_t u(int v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
  void record(std::uint16_t fn, std::initializer_list<std::uint16_t> params);
  void record(std::uint16_t fn, const std::vector<std::uint16_t>& params);
  int newSlot();
  void replace(int& slot, std::uint16_t createFn, const std::vector<std::uint16_t>& params);
  void syncPen(HDC dc);
  void syncPen(HDC dc, const LOGPEN& p);
  // The clip's box, inclusive, when the context is clipped.
  bool clipBox(HDC dc);
  bool inBox(int x, int y) const { return x >= box_[0] && x <= box_[2] && y >= box_[1] && y <= box_[3]; }
  void lineTo(HDC dc, int x0, int y0, int x1, int y1);
  void cutPolyline(HDC dc, const std::vector<std::pair<double, double>>& pts, bool closed);
  void cutPolygon(HDC dc, const std::vector<std::pair<double, double>>& pts);
  void syncBrush(HDC dc);
  void syncFont(HDC dc);
  void syncState(HDC dc, bool text);

  std::vector<std::uint16_t> words_;   // the records as written
  std::uint32_t maxRecord_ = 3;        // the end record is the smallest
  std::size_t count_ = 0;
  std::vector<bool> slots_;            // the metafile's object table: which entries are in use
  int penSlot_ = -1, brushSlot_ = -1, fontSlot_ = -1;
  std::vector<std::uint16_t> pen_, brush_, font_;   // what the selected objects were made from
  // The playback state as the records so far leave it (a metafile starts with these).
  int rop_ = R2_COPYPEN, bkMode_ = OPAQUE, fillMode_ = ALTERNATE;
  unsigned align_ = 0;
  COLORREF text_ = RGB(0, 0, 0), bk_ = RGB(255, 255, 255);
  int box_[4] = {0, 0, 0, 0};          // left, top, right, bottom of the clip, inclusive
  int atX_ = 0, atY_ = 0;              // the position the records so far leave
};

}  // namespace plat
