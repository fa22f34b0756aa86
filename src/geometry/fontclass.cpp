/*
 * Sets up a device context for plan text while an object lives, and draws dimension numbers from
 * glyphs rendered beforehand. The constructor turns plan height and scale into a font, or takes it
 * from a two-entry cache, then selects pen, raster mode, alignment and font; the destructor undoes
 * this. Text along either axis also gets a strip of twelve glyphs, built by fontBitMap and copied
 * by fontTextOut, which draws nothing until such a strip exists. The cache, the mode flags and the
 * width table are static, so every object shares them.
 */
#include "geometry/fontclass.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/vector.h"
#include "shell/shelllink.h"

int16 fontclass::dimSizeMin = 16;
int16 fontclass::metaFileActive = 0;
int16 fontclass::printActive = 0;
int16 fontclass::printCharSet = 0;
// All zero until fontCalc has run, and txtWidth returns 0 while it is so.
int16 fontclass::charWid[256] = {};

namespace {

constexpr char kGlyphs[] = "0123456789'\"";
constexpr int kGlyphCount = 12;
// Entry 0 serves angle codes 1 and -1, entry 1 serves codes 2 and -2; other directions are not
// cached.
fontclass::CacheEntry cache[2];
// Cached fonts replaced while an outer fontclass still had them selected; deleted once free.
std::vector<HFONT> retired;

void retire(HFONT f) {
  if (f && !DeleteObject(f)) retired.push_back(f);
}
// DeleteObject fails while a font is still selected somewhere, so such a font stays in the list
// for the next attempt.
void deleteRetired() {
  std::erase_if(retired, [](HFONT f) { return DeleteObject(f) != 0; });
}

bool printing() { return cG && cG->printMode != 0; }

int glyphIndex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '\'') return 10;
  return 11;   // anything else shows as the inch mark
}

}  // namespace

const fontclass::CacheEntry& fontclass::cacheEntry(int k) { return cache[k & 1]; }

fontclass::fontclass(HDC dc, const char* face, int penStyle, unsigned long colour, int ropWanted,
                     const vector* direction, double height, double scale)
    : hdc(dc) {
  const COLORREF c = static_cast<COLORREF>(colour & 0xFFFFFFFFul);
  // Paired with the RestoreDC in the destructor, so metaFileActive must not change while the
  // object lives.
  if (hdc && metaFileActive) SaveDC(hdc);
  const char* useFace = printCharSet == 255 ? "Modern" : (face ? face : "Arial");
  bool rebuildStrip = false;
  int code = 0, g = 0;
  if (direction) {
    code = direction->angle != 0 ? direction->angle : angleX::closeAngle(direction, 0.01);
    g = code < 0 ? -code : code;
    // Without a context, or at another angle, there is no entry; the object then owns its font and
    // the destructor deletes it.
    CacheEntry* e = (g == 1 || g == 2) && hdc ? &cache[g - 1] : nullptr;
    // The face and character set belong to the key, as dimension numbers and text of one size
    // may use different faces; so does printing, which never enlarges small text.
    if (e && e->fontFont && e->fontSizeCheck == height && e->lastScale == scale &&
        e->lastDimSizeMin == dimSizeMin && e->face == useFace && e->charSet == printCharSet &&
        e->printing == printing()) {
      hFont = e->fontFont;
      logfont.lfHeight = e->lfHeight;
      logfont.lfWidth = e->lfWidth;
      logfont.lfEscapement = logfont.lfOrientation = e->escapement;
      halfHeight = e->halfHeight;
      lineStep = e->lineStep;
      cached = 1;
      // The font does not depend on colour but the strip does, so a hit in another colour keeps
      // the font and only redraws the strip.
      rebuildStrip = e->gfontColor != c;
    } else {
      vector along = *direction;
      along.angle = static_cast<int16>(code);
      logfont.lfEscapement = static_cast<int16>(angleX::fontAngle(along));
      logfont.lfClipPrecision = CLIP_STROKE_PRECIS;
      logfont.lfQuality = DRAFT_QUALITY;
      double v = scale * std::fabs(height) * 1.55;
      if (printCharSet == 255) v *= 0.865;
      double w = v * 6 / 10;
      if (angleX::isAspect) {
        w *= angleX::aspLength(along);
        v *= angleX::aspLength(along.unitVectLeft());
      }
      if (hdc && height > 0) {
        // The least size applies to height and width together. With dimSizeMin 16, code 0, height
        // 6 and scale 1, and no aspect or character set correction, v is 9.3 and w 5.58; their sum
        // 14.88 is under 22, so v grows to 13.75 and lfHeight becomes 13.
        const double m = dimSizeMin * ((code == 0 || g > 6) ? 1.375 : 1.0);
        if (v + w < m && !printing() && v + w > 0) {
          const double f = m / (v + w);
          v *= f;
          w *= f;
        }
      }
      logfont.lfOrientation = logfont.lfEscapement;
      logfont.lfCharSet = static_cast<BYTE>(printCharSet);
      std::strncpy(logfont.lfFaceName, useFace, LF_FACESIZE - 1);
      logfont.lfOutPrecision = printCharSet == 255 ? OUT_STROKE_PRECIS : OUT_TT_PRECIS;
      // Capped before the cast because lfHeight is kept to 16 bits. Anything below 2 becomes 1,
      // since a height of 0 would make GDI choose its default size.
      const double t = std::trunc(std::fmin(v, 32767.0));
      logfont.lfHeight = static_cast<int16>(t < 2 ? 1 : t);
      // Width 0 leaves the proportions to the font mapper; w serves the least-size test and is
      // kept in the cache entry.
      logfont.lfWidth = 0;
      hFont = CreateFontIndirect(&logfont);
      // Worked back from the whole device height, so the plan sizes follow any enlargement and
      // rounding: lfHeight 31 at scale 2 gives 31 / 6.2 = 5 inches and a lineStep of 8.335.
      halfHeight = scale != 0 ? logfont.lfHeight / (scale * 3.1) : 0.0;
      lineStep = halfHeight * 1.667;
      // Takes out the 0.865 applied to v above, so the plan sizes are not reduced with the font.
      if (printCharSet == 255) {
        halfHeight /= 0.865;
        lineStep /= 0.865;
      }
      if (e) {
        retire(e->fontFont);
        e->fontFont = hFont;
        e->fontSizeCheck = height;
        e->lastScale = scale;
        e->lastDimSizeMin = dimSizeMin;
        e->face = useFace;
        e->charSet = printCharSet;
        e->printing = printing();
        e->lfHeight = logfont.lfHeight;
        e->lfWidth = static_cast<int16>(w);
        e->escapement = logfont.lfEscapement;
        // Stored before the sign for reversed text is applied, so one entry can serve both ways
        // along its axis.
        e->halfHeight = halfHeight;
        e->lineStep = lineStep;
        cached = 1;
        rebuildStrip = true;
      }
    }
    // Codes 2 and -2 decide by themselves. Otherwise text runs forward when it points right, or
    // when it is within 0.001 of vertical and points up: (-0.0005, 1) is forward, (-1, 0) is
    // reversed.
    const bool forward =
        code == 2 || (code != -2 && (direction->x > 0.001 || (direction->x >= -0.001 && direction->y > 0)));
    reversed = forward ? 0 : 1;
    if (reversed) halfHeight = -halfHeight;
  } else {
    logfont.lfHeight = 0;
  }

  if (!hdc) return;
  // During not-xor drawing the pen and raster mode already in the context are kept, except for a
  // metafile or a reference floor.
  if (metaFileActive || GetROP2(hdc) != R2_NOTXORPEN || (cG && cG->refDrawing)) {
    hPen = CreatePen(penStyle, 1, c);
    if (!hPen) error(2301);   // drawing goes on with the pen already there
    if (hPen) {
      oldPen = SelectObject(hdc, hPen);
      penMade = 1;
    }
    if (!metaFileActive) {
      rop = static_cast<int16>(ropWanted);
      // A negative ropWanted leaves the raster mode alone, and the destructor makes the same test
      // before restoring it.
      if (rop >= 0) oldRop = static_cast<int16>(SetROP2(hdc, rop));
    }
  }
  if (hFont) {
    if (rebuildStrip && (g == 1 || g == 2) && height > 0 && !metaFileActive && !printing())
      fontBitMap(hdc, g - 1, c, penStyle);
    SetTextColor(hdc, c);
    // With TA_UPDATECP, TextOut ignores its coordinates and starts at the current position, so
    // callers place text with MoveTo.
    oldAlign = static_cast<int16>(SetTextAlign(hdc, TA_UPDATECP));
    oldFont = SelectObject(hdc, hFont);
  }
}

// Fonts and pens can be deleted only when no context holds them, so they are deselected first, by
// RestoreDC for a metafile and one by one otherwise. The retired fonts are tried after that, as
// this object may have been the last to hold one.
fontclass::~fontclass() {
  if (hdc && metaFileActive) RestoreDC(hdc, -1);
  if (hFont) {
    if (hdc && !metaFileActive) {
      SelectObject(hdc, oldFont);
      SetTextAlign(hdc, oldAlign);
    }
    if (!cached) DeleteObject(hFont);
  }
  deleteRetired();
  if (penMade) {
    if (!metaFileActive) SelectObject(hdc, oldPen);
    DeleteObject(hPen);
  }
  if (hdc && !metaFileActive && rop >= 0) SetROP2(hdc, oldRop);
}

double fontclass::txtWidth(const char* s) const {
  long sum = 0;
  // Unsigned, so codes above 127 index the table instead of running before it.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); p && *p; ++p) sum += charWid[*p];
  // The table was measured with a font of nominal height 25, whose half is 12.5. A character 20
  // wide there comes to 20 * 5 / 12.5 = 8 inches at a halfHeight of 5. The absolute value keeps
  // reversed text from getting a negative width.
  return sum * std::fabs(halfHeight) / 12.5;
}

// Measures all 256 codes with the reference font. The negative height skips both the least size
// and the strip, while its absolute value sets the font size. If the window gives no context, the
// screen's is used and released under the same null owner.
void fontclass::fontCalc(HWND w, const char* face) {
  HDC dc = GetDC(w);
  HWND owner = w;
  if (!dc) {
    dc = GetDC(nullptr);
    owner = nullptr;
  }
  {
    const vector east(1.0, 0.0, 1.0, 1);
    fontclass f(dc, face, PS_SOLID, 0, R2_COPYPEN, &east, -25, 1);
    for (int i = 0; i < 256; ++i) {
      const char ch = static_cast<char>(i);
      charWid[i] = static_cast<int16>(LOWORD(GetTextExtent(dc, &ch, 1)));
    }
  }
  // The inner block has ended by now, so the font is out of dc before dc is released.
  ReleaseDC(owner, dc);
}

// Measures the glyphs first and redraws the strip only when its offsets, thickness, colour or
// style differ from the stored ones. The entry's font must already exist.
void fontclass::fontBitMap(HDC hdc, int k, unsigned long colour, int style) {
  CacheEntry& e = cache[k & 1];
  if (!e.fontFont) return;
  const COLORREF c = static_cast<COLORREF>(colour & 0xFFFFFFFFul);
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ oldFont = SelectObject(mem, e.fontFont);
  int adv[kGlyphCount];
  int thick = 0, sum = 0;
  const DWORD whole = GetTextExtent(mem, kGlyphs, kGlyphCount);
  // For the vertical font the run of text may be reported in either word of the extent, so the
  // larger one is taken as its length.
  const bool alongX = k == 0 || LOWORD(whole) >= HIWORD(whole);
  for (int i = 0; i < kGlyphCount; ++i) {
    const DWORD ex = GetTextExtent(mem, kGlyphs + i, 1);
    adv[i] = alongX ? LOWORD(ex) : HIWORD(ex);
    thick = alongX ? HIWORD(ex) : LOWORD(ex);
    sum += adv[i];
  }
  int iw[13];
  // Thirteen offsets bound twelve glyphs. With advances of 8, the horizontal strip has 0, 8, ...
  // 96; the vertical one is filled from the bottom, 95, 87, ... -1, so glyph 0 takes rows 88 to
  // 95.
  iw[0] = k == 0 ? 0 : sum - 1;
  for (int i = 0; i < kGlyphCount; ++i) iw[i + 1] = k == 0 ? iw[i] + adv[i] : iw[i] - adv[i];
  const bool same = e.gfontBits && e.gfontCH == thick && e.gfontColor == c && e.gfontStyle == style &&
                    std::memcmp(iw, e.gfontIW, sizeof iw) == 0;
  if (!same && sum > 0 && thick > 0) {
    // The strip's own context lets go of the old strip, so it can be deleted.
    if (e.stripDC && e.stripDefault) SelectObject(e.stripDC, e.stripDefault);
    // Makes fontTextOut select the new strip even if its handle has the same value as the old one.
    e.stripSelected = nullptr;
    if (e.gfontBits) DeleteObject(e.gfontBits);
    // Made compatible with hdc, not mem: a new memory context holds a monochrome bitmap, and a
    // strip matching it would lose the colour.
    e.gfontBits = k == 0 ? CreateCompatibleBitmap(hdc, sum, thick) : CreateCompatibleBitmap(hdc, thick, sum);
    HGDIOBJ oldBits = SelectObject(mem, e.gfontBits);
    // White leaves the destination of an XNOR blit alone, so only the glyphs show.
    RECT all{0, 0, k == 0 ? sum : thick, k == 0 ? thick : sum};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(mem, c);
    SetBkMode(mem, TRANSPARENT);
    SetTextAlign(mem, TA_TOP | TA_LEFT);
    for (int i = 0; i < kGlyphCount; ++i) {
      if (k == 0)
        TextOut(mem, iw[i], 0, kGlyphs + i, 1);
      else
        TextOut(mem, 0, iw[i] + 1, kGlyphs + i, 1);   // upward from below the glyph's cell
    }
    // A bitmap can be selected in only one context at a time, so it must leave mem before
    // fontTextOut can select it.
    SelectObject(mem, oldBits);
    std::memcpy(e.gfontIW, iw, sizeof iw);
    e.gfontCH = thick;
    e.gfontColor = c;
    e.gfontStyle = style;
  }
  SelectObject(mem, oldFont);
  DeleteDC(mem);
}

void fontclass::fontTextOut(HDC hdc, const location& p, const char* s, int n, int code) {
  const int k = (code < 0 ? -code : code) - 1;
  if (k < 0 || k > 1 || !s) return;
  CacheEntry& e = cache[k];
  if (!e.gfontBits || e.gfontStyle == -1) return;
  // The strip stays selected in a context of its own between calls: text drawn on every repaint
  // then makes no context per call.
  if (!e.stripDC) {
    e.stripDC = CreateCompatibleDC(hdc);
    e.stripDefault = nullptr;
  }
  if (!e.stripDC) return;
  HDC mem = e.stripDC;
  if (e.stripSelected != e.gfontBits) {
    HGDIOBJ was = SelectObject(mem, e.gfontBits);
    if (!was) return;
    // The first bitmap displaced is the context's own; fontBitMap puts it back to release a strip
    // before deleting it.
    if (!e.stripDefault) e.stripDefault = was;
    e.stripSelected = e.gfontBits;
  }
  int x = devFloor(p.x), y = devFloor(p.y);
  for (int i = 0; i < n && s[i]; ++i) {
    const int j = glyphIndex(static_cast<unsigned char>(s[i]));
    if (k == 0) {
      const int w = e.gfontIW[j + 1] - e.gfontIW[j];
      BitBlt(hdc, x, y, w, e.gfontCH, mem, e.gfontIW[j], 0, SRCXNOR);
      x += w;
    } else {
      // Upward text moves y up before the copy, because a blit fills downward from its top row.
      // With advances of 8, the digit 3 lies between offsets 71 and 63, so 8 rows are copied from
      // row 64.
      const int h = e.gfontIW[j] - e.gfontIW[j + 1];
      y -= h;
      BitBlt(hdc, x, y, e.gfontCH, h, mem, 0, e.gfontIW[j + 1] + 1, SRCXNOR);
    }
  }
}

// Centres the text by its estimated width: 24 inches at a factor of 2 is 48 units, so x is 24 left
// of the point. On screen it uses the horizontal strip whatever this object's direction. When
// printing or writing a metafile it relies on the alignment set by the constructor, so dc must be
// the context the object was made with.
void fontclass::drawNum3(HDC dc, POINT at, const char* s) {
  const double b = txtWidth(s) * (conv ? conv->devOvrLog() : 1.0);
  const int y = at.y - devTxtHeight() / 2;
  const int x = static_cast<int>(at.x - b / 2);
  if (printing() || metaFileActive) {
    MoveTo(dc, x, y);
    TextOut(dc, 0, 0, s, static_cast<int>(std::strlen(s)));
  } else {
    fontTextOut(dc, location(x, y), s, static_cast<int>(std::strlen(s)), 1);
  }
}

void fontclass::delFonts() {
  deleteRetired();
  for (CacheEntry& e : cache) {
    retire(e.fontFont);
    // The context goes first, since a strip still selected in it could not be deleted.
    if (e.stripDC) DeleteDC(e.stripDC);
    if (e.gfontBits) DeleteObject(e.gfontBits);
    // A blank entry matches no request, so the next text along that axis makes its font and strip
    // anew.
    e = CacheEntry{};
  }
}
