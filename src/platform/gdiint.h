#pragma once
// The records behind device-context and drawing-object handles, shared by the files of the
// drawing layer.
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdirecord.h"
#include "platform/metafile.h"

struct GdiObjectRec {
  enum Kind { Pen, Brush, Font, Bitmap, Palette } kind;
  bool stock = false;
  int holders = 0;     // contexts and saved states that have it selected
  LOGPEN pen;
  LOGBRUSH brush;
  LOGFONT font;
  QImage image;        // a bitmap's pixels
  std::vector<PALETTEENTRY> entries;
  // The Qt font a LOGFONT resolves to, made on first use.
  bool fontReady = false;
  QFont qfont;

  // A deleted record kept for reuse keeps a small bitmap's pixels (a new bitmap of the same size
  // takes them) and nothing else.
  void retire() {
    QImage keep = image.width() * image.height() <= 1 << 16 ? std::move(image) : QImage();
    *this = GdiObjectRec{};
    image = std::move(keep);
  }
};

namespace plat::gdi {

struct State {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;   // memory contexts only
  HPALETTE palette = nullptr;
  int rop = R2_COPYPEN;
  COLORREF text = RGB(0, 0, 0);
  COLORREF bk = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = 0;
  int fillMode = ALTERNATE;
  POINT cp;
  bool clipped = false;
  std::vector<QRect> clip;    // when clipped: the visible device rectangles
};

}  // namespace plat::gdi

class QPainter;
class QRegion;

namespace plat::gdi {

// A printer page as vectors: the figures drawn on a printer context, each kept as the painting it
// becomes, until the page is sent and they are painted on the printer in page pixels. Kept, not
// painted at once, as the printer's painter starts only once the page's copies are known.
struct VectorPage {
  std::vector<std::function<void(QPainter&)>> ops;
  // The clip of the figures last kept, shared by the figures that follow under it.
  std::vector<QRect> lastClip;
  bool lastClipped = false;
  std::shared_ptr<QRegion> region;
  // Paints the page's figures, in order, on a painter whose units are page pixels.
  void paint(QPainter& p) const;
};

}  // namespace plat::gdi

struct DCRec {
  enum Kind { Window, Image, Memory, Recording, Screen } kind = Image;
  HWND window = nullptr;
  QImage* image = nullptr;    // Window and Image contexts
  int width = 0, height = 0;  // Recording and Screen contexts
  int technology = DT_RASDISPLAY;
  plat::gdi::State st;
  std::vector<plat::gdi::State> saved;
  plat::GdiRecorder* rec = nullptr;
  plat::WmfWriter* meta = nullptr;   // metafile contexts: where their calls are written
  std::string metaPath;
  int dpiX = 96, dpiY = 96;          // printer contexts differ from the screen
  int colours = 256;                 // NUMCOLORS
  void* job = nullptr;               // printer contexts of a job: the job
  plat::gdi::VectorPage* vector = nullptr;   // printer contexts of a job: the page's figures
  void (*jobFree)(void*) = nullptr;  // ends a job whose context is deleted
  void retire() { *this = DCRec{}; }
};

namespace plat::gdi {

bool validDC(HDC dc);
bool validObject(HGDIOBJ obj);
QImage* surface(HDC dc);
// The colour a COLORREF stands for in this context (palette indices through its palette).
COLORREF resolve(HDC dc, COLORREF c);
// Clip rectangles to draw through (the whole surface when unclipped); valid until the context's
// clip next changes.
const std::vector<QRect>& drawClip(HDC dc);
// Records a call when the context records; nothing is built when it does not.
void record(HDC dc, const char* op, std::initializer_list<int> args, std::string_view text = {});
void record(HDC dc, const char* op, const int* args, std::size_t n, std::string_view text = {});
bool fits16(int v);
// Whether every coordinate fits the 16-bit device space.
inline bool allFit(std::initializer_list<int> v) {
  for (int x : v)
    if (!fits16(x)) return false;
  return true;
}

// The Qt font of a font object, resolved from its LOGFONT.
const QFont& qtFont(GdiObjectRec* font);

// The figures of a printer context as vectors (when it has a vector page), in device units with
// the context's pen, brush, colours and clip. A raster operation other than a copy is taken
// against white paper: the colour it gives there is painted.
namespace vec {
void lines(HDC dc, const QPoint* pts, std::size_t n, bool closed);
void polygon(HDC dc, const QPoint* pts, std::size_t n);
void rectangle(HDC dc, int l, int t, int r, int b);
// The ellipse in [l, r) x [t, b); an arc of it from a0 over sweep degrees, counter-clockwise as
// seen, when sweep is given.
void ellipse(HDC dc, int l, int t, int r, int b, bool fill, double a0 = 0, double sweep = 0);
void fill(HDC dc, int l, int t, int r, int b, HBRUSH brush);
void pattern(HDC dc, int x, int y, int w, int h, unsigned op);
void pixel(HDC dc, int x, int y, COLORREF c);
// A text in the context's font at (x, y), turned by deg, its baseline start at `at` and its cell
// (filled when the background is opaque) in the text's own frame.
void text(HDC dc, int x, int y, double deg, QPointF at, QRectF cell, const QString& s);
void image(HDC dc, int x, int y, int w, int h, const QImage& src, int sx, int sy, unsigned op);
}  // namespace vec

}  // namespace plat::gdi
