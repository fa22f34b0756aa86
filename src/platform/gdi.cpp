/*
 * Keeps the device contexts and drawing objects behind the handles, with the state a context draws
 * under and its clip. A handle is a pointer to a record in one of two registries, so a call can
 * check it by lookup before following it. Each state, current or saved, counts as a holder of the
 * pen, brush, font, bitmap and palette in it, and an object with holders cannot be deleted. Clips
 * are lists of rectangles cut against each other, with a flag that tells no clip from an empty
 * one. Several state and clip calls go through record() before they take effect, which feeds an
 * attached recorder or metafile.
 */
#include "platform/gdi.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <set>

#include "platform/gdiimage.h"
#include "platform/gdiint.h"
#include "platform/raster.h"
#include "platform/restypes.h"
#include "platform/windowimpl.h"

using plat::gdi::State;
namespace vec = plat::gdi::vec;
namespace raster = plat::raster;

namespace {

// Live handles, kept sorted, and records freed for reuse: making and deleting a context or a pen
// for one drawing call, as the drawing code does all the time, then costs no heap allocation.
template <class T>
struct Registry {
  // Ordered by address: has(), make() and free() all search by halves, so an entry added out of
  // order would make live handles look dead.
  std::vector<T*> live;
  std::vector<T*> spare;
  mutable const T* last = nullptr;   // the last one asked after, as calls come in runs on one
  // Compares the pointer's value and does not follow it, so a stale or foreign handle can be asked
  // about.
  bool has(const T* p) const {
    // Until something is found `last` is null and a null p would match here, which is why validDC
    // and validObject test for null first.
    if (p == last) return true;
    if (!std::binary_search(live.begin(), live.end(), p)) return false;
    last = p;
    return true;
  }
  // A spare record that `fits` when there is one, else any spare, else a new one.
  template <class Fits>
  T* make(Fits fits) {
    // The one that fits goes to the end of the spares, where make() takes it.
    if (auto it = std::find_if(spare.rbegin(), spare.rend(), fits); it != spare.rend())
      std::rotate(std::next(it).base(), it.base(), spare.end());
    // With spares A, B, C where B fits, the rotate leaves A, C, B and make() pops B. With no fit
    // the order stays and the caller gets whatever is last, so it must check again what it was
    // given.
    return make();
  }
  // The last spare record, else a new one: no search, for the records made and deleted per figure.
  // A spare was retired when it was freed, so it is taken as it is.
  T* make() {
    T* p;
    if (spare.empty()) {
      p = new T;
    } else {
      p = spare.back();
      spare.pop_back();
    }
    // Inserting at the upper bound keeps `live` sorted without sorting it again.
    live.insert(std::upper_bound(live.begin(), live.end(), p), p);
    return p;
  }
  // The record must be live: lower_bound gives the place where p would stand, so for an unknown p
  // the erase would remove a neighbour or run off the end. DeleteDC and DeleteObject check the
  // handle first.
  void free(T* p) {
    live.erase(std::lower_bound(live.begin(), live.end(), p));
    // Otherwise has() would go on answering true for the freed record by its shortcut.
    if (last == p) last = nullptr;
    // A few dozen kept are enough for drawing's short-lived objects; the rest go back to the heap.
    if (spare.size() < 64) {
      // Retired now rather than on reuse, since make() hands spares out as they are.
      p->retire();
      spare.push_back(p);
    } else {
      delete p;
    }
  }
};
// Made once and kept to the end, so the records they hold stay theirs (and reachable) at exit.
Registry<DCRec>& liveDCs() {
  static auto* r = new Registry<DCRec>;
  return *r;
}
Registry<GdiObjectRec>& liveObjects() {
  static auto* r = new Registry<GdiObjectRec>;
  return *r;
}
// Empty until setWindowImageSource() fills it; while it is empty GetDC takes the window's backing
// image.
std::function<QImage*(HWND)>& windowImages() {
  static std::function<QImage*(HWND)> f;
  return f;
}

// Gives a live record of the given kind with no holders added. When `pixels` is set the image may
// still show a deleted bitmap's picture, so the caller has to fill it.
HGDIOBJ newObject(GdiObjectRec::Kind kind, QSize pixels = QSize()) {
  // A bitmap takes, when it can, the pixels of a deleted one of its size.
  GdiObjectRec* o = pixels.isEmpty() ? liveObjects().make()
                                      : liveObjects().make([&](const GdiObjectRec* r) { return r->image.size() == pixels; });
  // The record may be any spare, so an image of another size is let go here; for pens, brushes and
  // the rest, which pass no size, it is dropped in every case.
  if (o->image.size() != pixels || pixels.isEmpty()) o->image = QImage();
  o->kind = kind;
  return o;
}

// Stock objects live for the program's run; DeleteObject leaves them alone.
HGDIOBJ stock(int index) {
  // Filled on first request, so the same index gives the same handle from then on. Index -1 is the
  // 1 x 1 white bitmap that newDC() puts into memory contexts.
  static HGDIOBJ table[17] = {};
  static HGDIOBJ bitmap1x1 = nullptr;
  if (index == -1) {
    if (!bitmap1x1) {
      bitmap1x1 = newObject(GdiObjectRec::Bitmap);
      // The mark does two things: DeleteObject refuses the bitmap, and SelectObject lets many
      // memory contexts hold it at once.
      bitmap1x1->stock = true;
      bitmap1x1->image = QImage(1, 1, QImage::Format_RGB32);
      bitmap1x1->image.fill(0xFFFFFFFFu);
    }
    return bitmap1x1;
  }
  if (index < 0 || index > 16) return nullptr;
  if (table[index]) return table[index];
  HGDIOBJ o = nullptr;
  // Both helpers assign the outer `o`, so the common end of the function can mark it as stock and
  // store it.
  auto brush = [&](UINT style, COLORREF c) {
    o = newObject(GdiObjectRec::Brush);
    o->brush.lbStyle = style;
    o->brush.lbColor = c;
  };
  auto pen = [&](int style, COLORREF c) {
    o = newObject(GdiObjectRec::Pen);
    o->pen.lopnStyle = style;
    o->pen.lopnWidth.x = 1;
    o->pen.lopnColor = c;
  };
  switch (index) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case SYSTEM_FONT:
      o = newObject(GdiObjectRec::Font);
      o->font.lfHeight = 16;
      o->font.lfWeight = FW_BOLD;
      std::strcpy(o->font.lfFaceName, "System");
      break;
    case DEFAULT_PALETTE: {
      o = newObject(GdiObjectRec::Palette);
      static const BYTE rgb[16][3] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
                                      {0, 0, 128},   {128, 0, 128},   {0, 128, 128}, {192, 192, 192},
                                      {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                      {0, 0, 255},   {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
      for (auto& c : rgb) o->entries.push_back({c[0], c[1], c[2], 0});
      break;
    }
    // Indices within the table but without a case, such as 9 to 12, give null and leave their slot
    // empty.
    default: return nullptr;
  }
  o->stock = true;
  table[index] = o;
  return o;
}

// The count is of uses, not contexts: a pen that is current and also in two saved states of one
// context has three holders.
void hold(HGDIOBJ o) {
  if (o) ++o->holders;
}
// Stops at zero, so an extra drop cannot turn the count negative.
void drop(HGDIOBJ o) {
  if (o && o->holders > 0) --o->holders;
}
// Must be matched by dropState() for every copy of a State that goes away, or its objects could
// not be deleted again.
void holdState(const State& s) {
  for (HGDIOBJ o : {s.pen, s.brush, s.font, s.bitmap, s.palette}) hold(o);
}
void dropState(const State& s) {
  for (HGDIOBJ o : {s.pen, s.brush, s.font, s.bitmap, s.palette}) drop(o);
}

// Starts the context with the stock objects, and with the 1 x 1 bitmap if it is a memory context,
// so those slots are filled before the first SelectObject. The holds come last, once every slot is
// set.
HDC newDC(DCRec::Kind kind) {
  DCRec* dc = liveDCs().make();
  dc->kind = kind;
  dc->st.pen = stock(BLACK_PEN);
  dc->st.brush = stock(WHITE_BRUSH);
  dc->st.font = stock(SYSTEM_FONT);
  dc->st.palette = stock(DEFAULT_PALETTE);
  if (kind == DCRec::Memory) dc->st.bitmap = stock(-1);
  holdState(dc->st);
  return dc;
}

// The cast gives null when there is no application object or it is not a GUI one; then, or without
// a primary screen, 1024 x 768 stands in.
QSize screenSize() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = app->primaryScreen()) return s->size();
  return {1024, 768};
}

// The image decides when there is one, so a memory context changes size with its selected bitmap.
// A recording context has none and answers with the width and height it was created with.
QSize dcSize(HDC dc) {
  if (QImage* img = plat::gdi::surface(dc)) return img->size();
  if (dc->kind == DCRec::Screen) return screenSize();
  return {dc->width, dc->height};
}

// Clip rectangles are [left, right) x [top, bottom) in device units.
QRect devRect(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

// The whole 16-bit coordinate range, -32768 to 32767 on both axes, used as the clip of a context
// that has none.
const QRect& unlimited() {
  static const QRect r = devRect(-32768, -32768, 32768, 32768);
  return r;
}

// Counts the clip rectangles that touch the surface, not those in the list: with two of which one
// lies wholly outside, the answer is SIMPLEREGION. Two that touch the surface give COMPLEXREGION
// even if they adjoin.
int regionKind(HDC dc) {
  const auto rects = plat::gdi::drawClip(dc);
  QSize size = dcSize(dc);
  int n = 0;
  for (const QRect& r : rects)
    if (!r.intersected(QRect(QPoint(0, 0), size)).isEmpty()) ++n;
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

namespace plat::gdi {

bool validDC(HDC dc) { return dc && liveDCs().has(dc); }
bool validObject(HGDIOBJ obj) { return obj && liveObjects().has(obj); }
bool fits16(int v) { return v >= -32768 && v <= 32767; }

// The caller must have checked dc. Screen and recording contexts have no pixels and give null.
QImage* surface(HDC dc) {
  switch (dc->kind) {
    case DCRec::Window:
    case DCRec::Image: return dc->image;
    // Points into the selected bitmap's record, so the result is out of date once another bitmap
    // is selected.
    case DCRec::Memory: return dc->st.bitmap ? &dc->st.bitmap->image : nullptr;
    default: return nullptr;
  }
}

// A plain colour just loses its high byte. A palette index is looked up in the selected palette at
// the time of the call, and one past the end gives black: index 16 does so with the 16 entries of
// the default palette.
COLORREF resolve(HDC dc, COLORREF c) {
  if (!isPaletteIndex(c)) return c & 0x00FFFFFFu;
  const unsigned i = c & 0xFFFF;
  HPALETTE p = dc->st.palette;
  if (!p || i >= p->entries.size()) return RGB(0, 0, 0);
  const auto& e = p->entries[i];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

// Returns a reference to the context's own list when it is clipped, so a caller changing the clip
// must build the new list apart. An empty list with `clipped` set means nothing is visible, which
// is why the flag is needed.
const std::vector<QRect>& drawClip(HDC dc) {
  static const std::vector<QRect> whole{unlimited()};
  return dc->st.clipped ? dc->st.clip : whole;
}

// Leaves early when nobody listens, before the other overload makes a string of the text.
void record(HDC dc, const char* op, std::initializer_list<int> args, std::string_view text) {
  if (dc->rec || dc->meta) record(dc, op, args.begin(), args.size(), text);
}

// The recorder's entry copies the pen, brush and raster operation, so it outlives the objects.
// Callers here record before they change the state: the entry for SetROP2 still shows the old
// operation.
void record(HDC dc, const char* op, const int* args, std::size_t n, std::string_view text) {
  if (dc->meta) dc->meta->put(dc, op, args, n, std::string(text));
  if (!dc->rec) return;
  GdiCall c;
  c.op = op;
  c.args.assign(args, args + n);
  c.text = std::string(text);
  if (dc->st.pen) c.pen = dc->st.pen->pen;
  if (dc->st.brush) c.brush = dc->st.brush->brush;
  c.rop = dc->st.rop;
  dc->rec->calls.push_back(std::move(c));
}

}  // namespace plat::gdi

using plat::gdi::allFit;
using plat::gdi::drawClip;
using plat::gdi::record;
using plat::gdi::surface;
using plat::gdi::validDC;
using plat::gdi::validObject;

namespace plat {

// The context keeps the pointer and does not own the image, which must outlive it. A null image
// gives a null context.
HDC createImageDC(QImage* image, const RECT* clip) {
  if (!image) return nullptr;
  // Converts the caller's image in place, so pixel addresses taken from it earlier no longer hold.
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32)
    *image = image->convertToFormat(QImage::Format_RGB32);
  HDC dc = newDC(DCRec::Image);
  dc->image = image;
  if (clip) {
    dc->st.clipped = true;
    dc->st.clip = {devRect(clip->left, clip->top, clip->right, clip->bottom)};
  }
  return dc;
}

void setWindowImageSource(std::function<QImage*(HWND)> source) { windowImages() = std::move(source); }

// Null for a bad handle, and also for a valid context without pixels, such as a recording one.
QImage* dcImage(HDC dc) { return validDC(dc) ? surface(dc) : nullptr; }
QImage* bitmapImage(HBITMAP bm) {
  return validObject(bm) && bm->kind == GdiObjectRec::Bitmap ? &bm->image : nullptr;
}

// No surface is attached; GetDeviceCaps and the clip calls work from the size given here. The
// recorder stays the caller's and must outlive the context or be detached.
HDC createRecordingDC(GdiRecorder* rec, int width, int height, int technology) {
  HDC dc = newDC(DCRec::Recording);
  dc->rec = rec;
  dc->width = width;
  dc->height = height;
  dc->technology = technology;
  return dc;
}

// Returns the recorder that was attached before, so the caller can put it back; a null `rec`
// detaches. Null comes back both for a bad context and when none was attached.
GdiRecorder* attachRecorder(HDC dc, GdiRecorder* rec) {
  if (!validDC(dc)) return nullptr;
  std::swap(dc->rec, rec);
  return rec;
}

// A move with a thin black pen, a white brush and R2_COPYPEN reads: MoveTo(3,4) pen(0,1,000000)
// brush(0,ffffff,0) rop 13.
std::string GdiCall::str() const {
  std::string s = op + "(";
  for (std::size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + std::to_string(args[i]);
  if (!text.empty()) s += (args.empty() ? "\"" : ",\"") + text + "\"";
  // With every number at its longest the tail comes to 93 characters and the closing zero, so it
  // is not cut.
  char tail[96];
  std::snprintf(tail, sizeof tail, ") pen(%u,%d,%06x) brush(%u,%06x,%d) rop %d", pen.lopnStyle, pen.lopnWidth.x,
                pen.lopnColor, brush.lbStyle, brush.lbColor, brush.lbHatch, rop);
  return s + tail;
}

std::vector<GdiCall> GdiRecorder::named(const std::string& op) const {
  std::vector<GdiCall> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

}  // namespace plat

// ---- contexts

HDC GetDC(HWND w) {
  // Each call makes a fresh context with default state, so each needs its own ReleaseDC.
  if (!w) return newDC(DCRec::Screen);
  QImage* img = windowImages() ? windowImages()(w) : plat::backingImage(w);
  if (!img) return nullptr;
  HDC dc = plat::createImageDC(img);
  // Made as an image context and then relabelled; surface() treats both kinds alike.
  dc->kind = DCRec::Window;
  dc->window = w;
  return dc;
}

// The context is deleted, not kept for the window: colours, clip and selections set on it are
// gone.
int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HDC CreateCompatibleDC(HDC) { return newDC(DCRec::Memory); }

// The metafile and the job belong to the context and go with it; the recorder does not. The holds
// of the current and all saved states are dropped while the record can still be read, before
// free() retires it.
BOOL DeleteDC(HDC dc) {
  if (!validDC(dc)) return FALSE;
  delete dc->meta;
  if (dc->job && dc->jobFree) dc->jobFree(dc->job);
  dropState(dc->st);
  for (const State& s : dc->saved) dropState(s);
  liveDCs().free(dc);
  return TRUE;
}

// The returned level is the depth after the push, 1 for the first save. The copy takes holds of
// its own, so objects in it survive being deselected.
int SaveDC(HDC dc) {
  if (!validDC(dc)) return 0;
  record(dc, "SaveDC", {});
  dc->saved.push_back(dc->st);
  holdState(dc->st);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  if (!validDC(dc)) return FALSE;
  const int n = static_cast<int>(dc->saved.size());
  // Counts back from the top: with three states saved, -1 becomes 3 and -2 becomes 2. The recorded
  // level is the resolved one.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return FALSE;
  record(dc, "RestoreDC", {level});
  // Levels above the wanted one are thrown away, holds included; after restoring level 2, one
  // saved state is left.
  while (static_cast<int>(dc->saved.size()) > level) {
    dropState(dc->saved.back());
    dc->saved.pop_back();
  }
  // The current state is about to be overwritten, so its holds have to be given up first.
  dropState(dc->st);
  dc->st = dc->saved.back();   // its holds pass to the current state
  dc->saved.pop_back();
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!validDC(dc)) return 0;
  const QSize size = dcSize(dc);
  switch (index) {
    case DRIVERVERSION: return 0x300;
    case TECHNOLOGY: return dc->technology;
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    // Pixels to millimetres at 25.4 to the inch, in whole numbers: 960 pixels at 96 dpi give 960 *
    // 254 / 960 = 254. Fractions are cut off.
    case HORZSIZE: return size.width() * 254 / (10 * dc->dpiX);
    case VERTSIZE: return size.height() * 254 / (10 * dc->dpiY);
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return dc->colours;
    case ASPECTX:
    case ASPECTY: return 10;
    case ASPECTXY: return 14;
    case RASTERCAPS: return RC_BITBLT;
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}

// ---- objects

HPEN CreatePen(int style, int width, COLORREF colour) {
  // An unknown style becomes a solid pen rather than a failure, and a negative width becomes 0.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  HGDIOBJ o = newObject(GdiObjectRec::Pen);
  o->pen.lopnStyle = style;
  o->pen.lopnWidth.x = std::max(0, width);
  o->pen.lopnColor = colour;
  return o;
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  return lp ? CreatePen(lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  HGDIOBJ o = newObject(GdiObjectRec::Brush);
  o->brush.lbStyle = BS_SOLID;
  o->brush.lbColor = colour;
  return o;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
  // Checked before newObject(), so a bad hatch leaves no record behind.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  HGDIOBJ o = newObject(GdiObjectRec::Brush);
  o->brush.lbStyle = BS_HATCHED;
  o->brush.lbColor = colour;
  o->brush.lbHatch = hatch;
  return o;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  if (lb->lbStyle == BS_HATCHED) return CreateHatchBrush(lb->lbHatch, lb->lbColor);
  if (lb->lbStyle == BS_NULL) {
    HGDIOBJ o = newObject(GdiObjectRec::Brush);
    o->brush.lbStyle = BS_NULL;
    return o;
  }
  // Any style other than hatched or null ends up as a solid brush of the given colour.
  return CreateSolidBrush(lb->lbColor);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  HGDIOBJ o = newObject(GdiObjectRec::Font);
  o->font = *lf;
  // The caller's name may fill the whole field; this ends it after at most 31 characters.
  o->font.lfFaceName[LF_FACESIZE - 1] = 0;
  return o;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  HGDIOBJ o = newObject(GdiObjectRec::Bitmap, QSize(width, height));
  // Matching size does not prove the format, so a reused image is checked for both.
  if (o->image.size() != QSize(width, height) || o->image.format() != QImage::Format_RGB32)
    o->image = QImage(width, height, QImage::Format_RGB32);
  // Qt gives a null image when it cannot get the memory; the new record is then handed back so
  // that it does not stay live.
  if (o->image.isNull()) {
    DeleteObject(o);
    return nullptr;
  }
  // Reused pixels still hold the old picture and new ones are not set, so both start as opaque
  // black.
  o->image.fill(0xFF000000u);
  return o;
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
  const res::BitmapTemplate* t = res::findBitmap(name);
  // The loops below index the pixels without a check, so their number must be exactly width times
  // height; it is multiplied as size_t to keep large sizes from overflowing an int.
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->pixels.size() != static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height))
    return nullptr;
  HGDIOBJ o = newObject(GdiObjectRec::Bitmap);
  o->image = QImage(t->width, t->height, QImage::Format_RGB32);
  for (int y = 0; y < t->height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(o->image.scanLine(y));
    for (int x = 0; x < t->width; ++x) row[x] = 0xFF000000u | t->pixels[static_cast<std::size_t>(y) * t->width + x];
  }
  return o;
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp) return nullptr;
  HGDIOBJ o = newObject(GdiObjectRec::Palette);
  // A null table gives a palette with no entries, whatever count is stated.
  for (WORD i = 0; i < lp->palNumEntries && lp->palPalEntry; ++i) o->entries.push_back(lp->palPalEntry[i]);
  return o;
}

HGDIOBJ GetStockObject(int index) { return stock(index); }

// Returns the object it replaced, which the caller usually selects again later so that its own can
// be deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  if (!validDC(dc) || !validObject(obj)) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (obj->kind) {
    case GdiObjectRec::Pen: slot = &dc->st.pen; break;
    case GdiObjectRec::Brush: slot = &dc->st.brush; break;
    case GdiObjectRec::Font: slot = &dc->st.font; break;
    // Two cases pass the holder test: the bitmap already current in this context, and a stock
    // bitmap. Holds from saved states count against any other.
    case GdiObjectRec::Bitmap:
      // A bitmap goes into one memory context at a time.
      if (dc->kind != DCRec::Memory || (obj->holders > 0 && obj != dc->st.bitmap && !obj->stock)) return nullptr;
      slot = &dc->st.bitmap;
      break;
    case GdiObjectRec::Palette: return SelectPalette(dc, obj, FALSE);
  }
  HGDIOBJ old = *slot;
  hold(obj);
  drop(old);
  *slot = obj;
  return old;
}

// Saved states count as users too: a pen replaced after SaveDC cannot be deleted until that state
// is restored or dropped.
BOOL DeleteObject(HGDIOBJ obj) {
  if (!validObject(obj) || obj->stock) return FALSE;
  // Deleting what a context still uses would leave it drawing with a dangling object.
  if (obj->holders > 0) return FALSE;
  liveObjects().free(obj);
  return TRUE;
}

int GetObject(HGDIOBJ obj, int size, void* out) {
  if (!validObject(obj) || !out) return 0;
  auto copy = [&](const void* src, int n) {
    // Copies no more than the caller's buffer takes and returns the bytes copied: a bitmap asked
    // with a size of 4 gives its width alone.
    n = std::min(n, size);
    std::memcpy(out, src, n);
    return n;
  };
  switch (obj->kind) {
    case GdiObjectRec::Pen: return copy(&obj->pen, sizeof(LOGPEN));
    case GdiObjectRec::Brush: return copy(&obj->brush, sizeof(LOGBRUSH));
    case GdiObjectRec::Font: return copy(&obj->font, sizeof(LOGFONT));
    case GdiObjectRec::Bitmap: {
      const SIZE s{obj->image.width(), obj->image.height()};
      return copy(&s, sizeof(SIZE));
    }
    case GdiObjectRec::Palette: {
      const WORD n = static_cast<WORD>(obj->entries.size());
      return copy(&n, sizeof(WORD));
    }
  }
  return 0;
}

// The last argument has no effect here.
HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL) {
  if (!validDC(dc) || !validObject(pal) || pal->kind != GdiObjectRec::Palette) return nullptr;
  HPALETTE old = dc->st.palette;
  hold(pal);
  drop(old);
  dc->st.palette = pal;
  return old;
}

// Maps nothing; it reports the number of entries in the selected palette.
UINT RealizePalette(HDC dc) {
  return validDC(dc) && dc->st.palette ? static_cast<UINT>(dc->st.palette->entries.size()) : 0;
}

UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries) {
  if (!validObject(pal) || pal->kind != GdiObjectRec::Palette || !entries) return 0;
  UINT n = 0;
  // Stops at the palette's end and does not grow it: five entries from 14 on in a palette of 16
  // write two and return 2.
  for (; n < count && start + n < pal->entries.size(); ++n) pal->entries[start + n] = entries[n];
  return n;
}

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* entries) {
  if (!validObject(pal) || pal->kind != GdiObjectRec::Palette) return 0;
  // Without a buffer the call asks for the size, whatever `start` and `count` say.
  if (!entries) return static_cast<UINT>(pal->entries.size());
  UINT n = 0;
  for (; n < count && start + n < pal->entries.size(); ++n) entries[n] = pal->entries[start + n];
  return n;
}

// ---- state

int SetROP2(HDC dc, int rop) {
  // Valid operations run from 1 to 16, so a returned 0 is a plain failure.
  if (!validDC(dc) || rop < R2_BLACK || rop > R2_WHITE) return 0;
  record(dc, "SetROP2", {rop});
  std::swap(dc->st.rop, rop);
  return rop;
}
int GetROP2(HDC dc) { return validDC(dc) ? dc->st.rop : 0; }

namespace {
// Sets one field of the context's state and returns what it was (0 for a bad context or value).
template <class T>
T setField(HDC dc, T State::*field, T v, bool ok = true) {
  // For the colours 0 is also black, so a failed call looks the same as one that replaced black.
  if (!validDC(dc) || !ok) return 0;
  std::swap(dc->st.*field, v);
  return v;
}
template <class T>
T getField(HDC dc, T State::*field) {
  return validDC(dc) ? dc->st.*field : 0;
}
}  // namespace

// The colour is kept as given, palette index included, and the getter returns it unresolved.
COLORREF SetTextColor(HDC dc, COLORREF c) { return setField(dc, &State::text, c); }
COLORREF GetTextColor(HDC dc) { return getField(dc, &State::text); }
COLORREF SetBkColor(HDC dc, COLORREF c) { return setField(dc, &State::bk, c); }
COLORREF GetBkColor(HDC dc) { return getField(dc, &State::bk); }
int SetBkMode(HDC dc, int mode) { return setField(dc, &State::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE); }
int GetBkMode(HDC dc) { return getField(dc, &State::bkMode); }
UINT SetTextAlign(HDC dc, UINT align) { return setField(dc, &State::align, align); }
UINT GetTextAlign(HDC dc) { return getField(dc, &State::align); }
int SetPolyFillMode(HDC dc, int mode) {
  return setField(dc, &State::fillMode, mode, mode == ALTERNATE || mode == WINDING);
}

DWORD MoveTo(HDC dc, int x, int y) {
  POINT old;
  if (!MoveToEx(dc, x, y, &old)) return 0;
  // Packs the old position as (3,4) to 0x00040003. A move away from (0,0) also returns 0, so
  // MoveToEx is the one that tells failure apart.
  return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
  // A coordinate outside 16 bits fails before anything is recorded, and the position stays.
  if (!validDC(dc) || !allFit({x, y})) return FALSE;
  record(dc, "MoveTo", {x, y});
  if (old) *old = dc->st.cp;
  dc->st.cp = {x, y};
  return TRUE;
}

DWORD GetCurrentPosition(HDC dc) {
  return validDC(dc) ? static_cast<DWORD>(MAKELONG(dc->st.cp.x, dc->st.cp.y)) : 0;
}
BOOL GetCurrentPositionEx(HDC dc, POINT* p) {
  if (!validDC(dc) || !p) return FALSE;
  *p = dc->st.cp;
  return TRUE;
}

// ---- clipping

int IntersectClipRect(HDC dc, int l, int t, int r, int b) {
  if (!validDC(dc)) return ERROR;
  record(dc, "IntersectClipRect", {l, t, r, b});
  const QRect with = devRect(l, t, r, b);
  std::vector<QRect> next;
  // Trims each rectangle and drops those left empty, so the clip can shrink but not grow.
  for (const QRect& c : drawClip(dc)) {
    QRect k = c.intersected(with);
    if (!k.isEmpty()) next.push_back(k);
  }
  dc->st.clipped = true;
  dc->st.clip = std::move(next);
  return regionKind(dc);
}

// On an unclipped 100 x 100 surface, cutting out 40,0 to 60,100 makes four bands. Those above and
// below lie off the surface, so the left and right ones decide the result: COMPLEXREGION.
int ExcludeClipRect(HDC dc, int l, int t, int r, int b) {
  if (!validDC(dc)) return ERROR;
  record(dc, "ExcludeClipRect", {l, t, r, b});
  const QRect cut = devRect(l, t, r, b);
  std::vector<QRect> next;
  for (const QRect& c : drawClip(dc)) {
    const QRect k = c.intersected(cut);
    // A rectangle the cut misses is kept whole; one it covers fully adds no band and vanishes.
    if (k.isEmpty()) {
      next.push_back(c);
      continue;
    }
    // Up to four bands around the cut: above, below, left and right of it.
    if (k.top() > c.top()) next.push_back(QRect(QPoint(c.left(), c.top()), QPoint(c.right(), k.top() - 1)));
    if (k.bottom() < c.bottom())
      next.push_back(QRect(QPoint(c.left(), k.bottom() + 1), QPoint(c.right(), c.bottom())));
    // The side bands span just the rows of the cut, since the upper and lower ones already take
    // the full width; so the bands do not overlap.
    if (k.left() > c.left()) next.push_back(QRect(QPoint(c.left(), k.top()), QPoint(k.left() - 1, k.bottom())));
    if (k.right() < c.right())
      next.push_back(QRect(QPoint(k.right() + 1, k.top()), QPoint(c.right(), k.bottom())));
  }
  dc->st.clipped = true;
  dc->st.clip = std::move(next);
  return regionKind(dc);
}

// Replaces the clip instead of narrowing it, so it can also widen what is visible.
int SelectClipRect(HDC dc, const RECT* r) {
  if (!validDC(dc)) return ERROR;
  if (!r) {
    record(dc, "SelectClipRect", {});
    dc->st.clipped = false;
    dc->st.clip.clear();
    return regionKind(dc);
  }
  record(dc, "SelectClipRect", {r->left, r->top, r->right, r->bottom});
  dc->st.clipped = true;
  dc->st.clip = {devRect(r->left, r->top, r->right, r->bottom)};
  return regionKind(dc);
}

// The box around all visible parts, which can take in points that are clipped away when the region
// is complex. Qt's right and bottom edges are inclusive, hence the added 1; nothing visible gives
// all zeros.
int GetClipBox(HDC dc, RECT* out) {
  if (!validDC(dc) || !out) return ERROR;
  QRect box;
  const QRect whole(QPoint(0, 0), dcSize(dc));
  for (const QRect& c : drawClip(dc)) box = box.united(c.intersected(whole));
  if (box.isEmpty())
    *out = RECT{0, 0, 0, 0};
  else
    *out = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
  return regionKind(dc);
}

BOOL PtVisible(HDC dc, int x, int y) {
  if (!validDC(dc)) return FALSE;
  // The clip of an unclipped context reaches far beyond the surface, so the surface has to be
  // tested on its own.
  if (!QRect(QPoint(0, 0), dcSize(dc)).contains(x, y)) return FALSE;
  for (const QRect& c : drawClip(dc))
    if (c.contains(x, y)) return TRUE;
  return FALSE;
}
