#include "platform/metafile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/gdiint.h"

struct MetaFileRec {
  std::string path;
};

namespace plat {

namespace {
std::uint16_t lo(COLORREF c) { return static_cast<std::uint16_t>(c & 0xFFFF); }
std::uint16_t hi(COLORREF c) { return static_cast<std::uint16_t>((c >> 16) & 0xFFFF); }
std::uint16_t bytePair(int a, int b) { return static_cast<std::uint16_t>((a & 0xFF) | ((b & 0xFF) << 8)); }
}  // namespace

void WmfWriter::record(std::uint16_t fn, std::initializer_list<std::uint16_t> params) {
  record(fn, std::vector<std::uint16_t>(params));
}

void WmfWriter::record(std::uint16_t fn, const std::vector<std::uint16_t>& params) {
  const std::uint32_t size = static_cast<std::uint32_t>(3 + params.size());
  words_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
  words_.push_back(static_cast<std::uint16_t>(size >> 16));
  words_.push_back(fn);
  words_.insert(words_.end(), params.begin(), params.end());
  maxRecord_ = std::max(maxRecord_, size);
  ++count_;
}

int WmfWriter::newSlot() {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i]) {
      slots_[i] = true;
      return static_cast<int>(i);
    }
  slots_.push_back(true);
  return static_cast<int>(slots_.size() - 1);
}

// The new object is made and selected before the old one is deleted, so that playback never
// deletes a selected object.
void WmfWriter::replace(int& slot, std::uint16_t createFn, const std::vector<std::uint16_t>& params) {
  const int made = newSlot();
  record(createFn, params);
  record(wmf::SELECTOBJECT, {u(made)});
  if (slot >= 0) {
    record(wmf::DELETEOBJECT, {u(slot)});
    slots_[static_cast<std::size_t>(slot)] = false;
  }
  slot = made;
}

void WmfWriter::syncPen(HDC dc) {
  LOGPEN p = dc->st.pen ? dc->st.pen->pen : LOGPEN{};
  const COLORREF c = gdi::resolve(dc, p.lopnColor);
  const std::vector<std::uint16_t> params{u(static_cast<int>(p.lopnStyle)), u(p.lopnWidth.x), 0, lo(c), hi(c)};
  if (penSlot_ >= 0 && params == pen_) return;
  pen_ = params;
  replace(penSlot_, wmf::CREATEPENINDIRECT, params);
}

void WmfWriter::syncBrush(HDC dc) {
  LOGBRUSH b = dc->st.brush ? dc->st.brush->brush : LOGBRUSH{};
  const COLORREF c = gdi::resolve(dc, b.lbColor);
  const std::vector<std::uint16_t> params{u(static_cast<int>(b.lbStyle)), lo(c), hi(c), u(b.lbHatch)};
  if (brushSlot_ >= 0 && params == brush_) return;
  brush_ = params;
  replace(brushSlot_, wmf::CREATEBRUSHINDIRECT, params);
}

void WmfWriter::syncFont(HDC dc) {
  const LOGFONT f = dc->st.font ? dc->st.font->font : LOGFONT{};
  std::vector<std::uint16_t> params{u(f.lfHeight), u(f.lfWidth), u(f.lfEscapement), u(f.lfOrientation),
                                    u(f.lfWeight), bytePair(f.lfItalic, f.lfUnderline),
                                    bytePair(f.lfStrikeOut, f.lfCharSet), bytePair(f.lfOutPrecision, f.lfClipPrecision),
                                    bytePair(f.lfQuality, f.lfPitchAndFamily)};
  // The face name as a 32-byte zero-ended field.
  char face[LF_FACESIZE] = {};
  std::memcpy(face, f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE - 1));
  for (int i = 0; i < LF_FACESIZE; i += 2) params.push_back(bytePair(face[i], face[i + 1]));
  if (fontSlot_ >= 0 && params == font_) return;
  font_ = params;
  replace(fontSlot_, wmf::CREATEFONTINDIRECT, params);
}

void WmfWriter::syncState(HDC dc, bool text) {
  const auto& st = dc->st;
  if (st.rop != rop_) record(wmf::SETROP2, {u(rop_ = st.rop)});
  if (st.bkMode != bkMode_) record(wmf::SETBKMODE, {u(bkMode_ = st.bkMode)});
  const COLORREF bk = gdi::resolve(dc, st.bk);
  if (bk != bk_) record(wmf::SETBKCOLOR, {lo(bk_ = bk), hi(bk)});
  if (!text) {
    if (st.fillMode != fillMode_) record(wmf::SETPOLYFILLMODE, {u(fillMode_ = st.fillMode)});
    return;
  }
  const COLORREF tc = gdi::resolve(dc, st.text);
  if (tc != text_) record(wmf::SETTEXTCOLOR, {lo(text_ = tc), hi(tc)});
  if (st.align != align_) record(wmf::SETTEXTALIGN, {u(static_cast<int>(align_ = st.align))});
}

void WmfWriter::put(HDC dc, const char* opName, const int* a, std::size_t n, const std::string& text) {
  const std::string_view op(opName);
  auto need = [&](std::size_t k) { return n >= k; };
  // Points as the records keep them: x then y for lists, y before x for single points.
  if (op == "MoveTo" && need(2)) {
    record(wmf::MOVETO, {u(a[1]), u(a[0])});
  } else if (op == "LineTo" && need(2)) {
    syncPen(dc);
    syncState(dc, false);
    record(wmf::LINETO, {u(a[1]), u(a[0])});
  } else if ((op == "Polyline" || op == "Polygon") && n >= 4 && n % 2 == 0) {
    const bool filled = op == "Polygon";
    syncPen(dc);
    if (filled) syncBrush(dc);
    syncState(dc, false);
    std::vector<std::uint16_t> params{u(static_cast<int>(n / 2))};
    for (std::size_t i = 0; i < n; ++i) params.push_back(u(a[i]));
    record(filled ? wmf::POLYGON : wmf::POLYLINE, params);
  } else if ((op == "Rectangle" || op == "Ellipse") && need(4)) {
    syncPen(dc);
    syncBrush(dc);
    syncState(dc, false);
    record(op == "Rectangle" ? wmf::RECTANGLE : wmf::ELLIPSE, {u(a[3]), u(a[2]), u(a[1]), u(a[0])});
  } else if (op == "Arc" && need(8)) {
    syncPen(dc);
    syncState(dc, false);
    record(wmf::ARC, {u(a[7]), u(a[6]), u(a[5]), u(a[4]), u(a[3]), u(a[2]), u(a[1]), u(a[0])});
  } else if (op == "FillRect" && need(4)) {
    // The brush that fills is the one the call names; the next figure selects its own again.
    syncBrush(dc);
    const auto rop = static_cast<std::uint32_t>(PATCOPY);
    record(wmf::PATBLT, {lo(rop), hi(rop), u(a[3] - a[1]), u(a[2] - a[0]), u(a[1]), u(a[0])});
  } else if (op == "PatBlt" && need(5)) {
    syncBrush(dc);
    const auto rop = static_cast<std::uint32_t>(a[4]);
    record(wmf::PATBLT, {lo(rop), hi(rop), u(a[3]), u(a[2]), u(a[1]), u(a[0])});
  } else if (op == "SetPixel" && need(3)) {
    const COLORREF c = gdi::resolve(dc, static_cast<COLORREF>(a[2]));
    record(wmf::SETPIXEL, {lo(c), hi(c), u(a[1]), u(a[0])});
  } else if (op == "TextOut" && need(2)) {
    syncFont(dc);
    syncState(dc, true);
    std::vector<std::uint16_t> params{u(static_cast<int>(text.size()))};
    for (std::size_t i = 0; i < text.size(); i += 2)
      params.push_back(bytePair(text[i], i + 1 < text.size() ? text[i + 1] : 0));
    params.push_back(u(a[1]));
    params.push_back(u(a[0]));
    record(wmf::TEXTOUT, params);
  }
  // SaveDC, RestoreDC and SetROP2 change only the context's state, which each figure's records
  // bring the metafile to; the drawing sets no clipping on a metafile, whose bounds clip it.
}

std::vector<std::uint8_t> WmfWriter::bytes() const {
  const std::uint32_t total = static_cast<std::uint32_t>(9 + words_.size() + 3);
  std::vector<std::uint8_t> out;
  out.reserve(total * 2);
  auto w16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto w32 = [&](std::uint32_t v) {
    w16(static_cast<std::uint16_t>(v & 0xFFFF));
    w16(static_cast<std::uint16_t>(v >> 16));
  };
  w16(2);        // a metafile recorded into a file
  w16(9);        // header size in words
  w16(0x0300);   // version
  w32(total);
  w16(static_cast<std::uint16_t>(slots_.size()));
  w32(maxRecord_);
  w16(0);
  for (std::uint16_t v : words_) w16(v);
  w32(3);
  w16(wmf::EOF_);
  return out;
}

}  // namespace plat

using plat::gdi::validDC;

HDC CreateMetaFile(const char* path) {
  if (!path || !*path) return nullptr;
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
  f.close();
  // A recording context that draws nothing; its size is the largest a metafile's coordinates take.
  HDC dc = plat::createRecordingDC(nullptr, 32767, 32767, DT_METAFILE);
  dc->meta = new plat::WmfWriter;
  dc->metaPath = path;
  return dc;
}

HMETAFILE CloseMetaFile(HDC dc) {
  if (!validDC(dc) || !dc->meta) return nullptr;
  const std::vector<std::uint8_t> data = dc->meta->bytes();
  const std::string path = dc->metaPath;
  delete dc->meta;
  dc->meta = nullptr;
  DeleteDC(dc);
  QFile f(QString::fromLocal8Bit(path.c_str()));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
  const qint64 n = f.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
  if (n != static_cast<qint64>(data.size()) || !f.flush()) return nullptr;
  f.close();
  if (f.error() != QFileDevice::NoError) return nullptr;
  auto* mf = new MetaFileRec;
  mf->path = path;
  return mf;
}

BOOL DeleteMetaFile(HMETAFILE mf) {
  if (!mf) return FALSE;
  delete mf;
  return TRUE;
}

int SetMapMode(HDC dc, int mode) {
  if (!validDC(dc)) return 0;
  if (dc->meta) dc->meta->mapMode(mode);
  return MM_TEXT;
}

DWORD SetWindowOrg(HDC dc, int x, int y) {
  if (!validDC(dc)) return 0;
  if (dc->meta) dc->meta->windowOrg(x, y);
  return 0;
}

DWORD SetWindowExt(HDC dc, int x, int y) {
  if (!validDC(dc)) return 0;
  if (dc->meta) dc->meta->windowExt(x, y);
  return MAKELONG(1, 1);
}

UINT GetTempFileName(const char* prefix, char* out, int size) {
  if (!out || size <= 0) return 0;
  out[0] = 0;
  QTemporaryFile f(QDir::tempPath() + "/" + QString::fromLatin1(prefix ? prefix : "TMP") + "XXXXXX.TMP");
  f.setAutoRemove(false);
  if (!f.open()) return 0;
  const QByteArray name = f.fileName().toLocal8Bit();
  f.close();
  if (name.size() >= size) {
    QFile::remove(f.fileName());
    return 0;
  }
  std::memcpy(out, name.constData(), static_cast<std::size_t>(name.size()) + 1);
  return 1;
}
