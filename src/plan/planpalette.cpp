/*
 * Keeps a plan's colours in a block laid out as a Windows logical palette: a four-byte header,
 * then four bytes for each entry. Data flows from the plan's paletteRGB and shadeSteps into the
 * block and localSeg through initColors, and back through setBackColors. In between, edits change
 * only the block and localSeg. localSeg is one global array, so filling any plan's block replaces
 * the factors that setShades works with.
 */
#include "plan/planpalette.h"

#include <algorithm>
#include <cstring>

#include "geometry/heapcheck.h"
#include "plan/plan.h"

BYTE gReserved = 1;
BYTE localSeg[kShadedColors] = {};

namespace {

constexpr std::size_t kHeader = 4;

BYTE* entryAt(BYTE* block, int i) { return block + kHeader + 4 * static_cast<std::size_t>(i); }

// Fills the block only when it is missing, so entries edited since then survive; setupColors
// itself always refills.
BYTE* block(plan& p) {
  if (!p.logPalette) setupColors(p);
  return p.logPalette;
}

// Capped at 31, the factor takes at most 217/255 off a channel, in shade 7.
int factor(int c) { return std::min<int>(localSeg[c], 31); }

}  // namespace

int colorEntry(int c) { return c < kShadedColors ? 8 * c : c + 196; }

// With base 200, s 31 and i 7 the drop is 43400 / 255 = 170, leaving 30.
int shadeChannel(int base, int s, int i) {
  const int v = base - base * s * i / 255;
  return v > 0 ? v : 0;
}

int brightness(int r, int g, int b) { return std::max({r, g, b}); }

void setupColors(plan& p) {
  if (!p.logPalette) {
    // The plan frees it through the heap checker, so it is registered there.
    p.logPalette = cHeapNewArray<BYTE>(kPaletteBlockSize, 7101);
    if (!p.logPalette) return;
    // Version 0x0300 with the low byte first, then the entry count as a 16-bit number.
    p.logPalette[0] = 0x00;
    p.logPalette[1] = 0x03;
    p.logPalette[2] = static_cast<BYTE>(kPaletteEntries & 0xFF);
    p.logPalette[3] = static_cast<BYTE>(kPaletteEntries >> 8);
  }
  initColors(p);
}

void initColors(plan& p) {
  if (!p.logPalette) return;
  for (int c = 0; c < kPlanColors; ++c) {
    BYTE* e = entryAt(p.logPalette, colorEntry(c));
    e[0] = p.paletteRGB[3 * c];
    e[1] = p.paletteRGB[3 * c + 1];
    e[2] = p.paletteRGB[3 * c + 2];
    e[3] = gReserved;
    if (c < kShadedColors) {
      // Both the base entry and the factor must be in place before setShades, which reads them.
      localSeg[c] = p.shadeSteps[c];
      setShades(p, c);
    }
  }
}

int setShades(plan& p, int c) {
  BYTE* b = block(p);
  BYTE* base = entryAt(b, colorEntry(c));
  if (c < kShadedColors) {
    for (int i = 1; i < 8; ++i) {
      BYTE* e = entryAt(b, 8 * c + i);
      for (int k = 0; k < 3; ++k) e[k] = static_cast<BYTE>(shadeChannel(base[k], factor(c), i));
      e[3] = gReserved;
    }
  }
  return brightness(base[0], base[1], base[2]);
}

void setBackColors(plan& p) {
  BYTE* b = block(p);
  for (int c = 0; c < kPlanColors; ++c) {
    const BYTE* e = entryAt(b, colorEntry(c));
    // Three bytes only: the flag byte has no place in paletteRGB.
    std::memcpy(p.paletteRGB + 3 * c, e, 3);
    if (c < kShadedColors) p.shadeSteps[c] = localSeg[c];
  }
}

PALETTEENTRY paletteEntry(plan& p, int i) {
  PALETTEENTRY out;
  if (i < 0 || i >= kPaletteEntries) return out;
  const BYTE* e = entryAt(block(p), i);
  out.peRed = e[0];
  out.peGreen = e[1];
  out.peBlue = e[2];
  out.peFlags = e[3];
  return out;
}

void setPaletteEntry(plan& p, int i, const PALETTEENTRY& e) {
  if (i < 0 || i >= kPaletteEntries) return;
  BYTE* d = entryAt(block(p), i);
  d[0] = e.peRed;
  d[1] = e.peGreen;
  d[2] = e.peBlue;
  d[3] = e.peFlags;
}

COLORREF paletteColor(plan& p, int i) {
  const PALETTEENTRY e = paletteEntry(p, i);
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

void pushColorEntries(plan& p, int c) {
  if (!p.hPalette || c < 0 || c >= kPlanColors) return;
  const int first = colorEntry(c), n = c < kShadedColors ? 8 : 1;
  PALETTEENTRY e[8];
  for (int i = 0; i < n; ++i) e[i] = paletteEntry(p, first + i);
  SetPaletteEntries(p.hPalette, static_cast<UINT>(first), static_cast<UINT>(n), e);
}

void copyPlanColors(const plan& from, plan& to) {
  std::memcpy(to.paletteRGB, from.paletteRGB, sizeof to.paletteRGB);
  std::memcpy(to.shadeSteps, from.shadeSteps, sizeof to.shadeSteps);
  std::memcpy(to.itemColors, from.itemColors, sizeof to.itemColors);
  // Without a block nothing is refreshed here, as the first use builds it from the copied colours.
  if (to.logPalette) initColors(to);
}
