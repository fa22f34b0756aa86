#pragma once
// A plan's 40 colours as a palette: colours 0 to 27 each own eight entries (the colour and seven
// darker shades that fall off by the colour's contrast factor), colours 28 to 39 one entry each.
// The palette block is made on first need from the plan's colours and lives with the plan; it is
// never written to the plan file.
//
// The plan's colour blocks keep the names of the plan file: `itemColors` (the default colour of
// each item category), `paletteRGB` (red, green, blue of the 40 colours) and `shadeSteps` (the
// contrast factor of colours 0 to 27).
#include <cstddef>

#include "platform/gdi.h"
#include "platform/wintypes.h"

class plan;

constexpr int kPlanColors = 40;
constexpr int kShadedColors = 28;
constexpr int kPaletteEntries = 236;
constexpr std::size_t kPaletteBlockSize = 1032;  // version, count, room for 256 entries
constexpr int kColorCategories = 23;

// The flag every entry of a plan palette carries.
extern BYTE gReserved;
// The working contrast factors of colours 0 to 27 while a colour dialog is open.
extern BYTE localSeg[kShadedColors];

// The palette entry of colour c: 8c for the shaded colours, c + 196 for the others.
int colorEntry(int c);
// One channel of shade i (0 to 7) of a base channel with contrast factor s: never below 0.
int shadeChannel(int base, int s, int i);
// The brightness of a colour: the largest of its channels.
int brightness(int r, int g, int b);

// The plan's palette block, made when it has none, and filled from the plan's colours.
void setupColors(plan& p);
// Fills the block from the plan's colours and contrast factors (the block must exist).
void initColors(plan& p);
// Recomputes the shades of colour c from its entry and its working factor; returns its brightness.
int setShades(plan& p, int c);
// Stores the block's 40 colours and the working factors back into the plan.
void setBackColors(plan& p);

// Entry i of the block (made when missing).
PALETTEENTRY paletteEntry(plan& p, int i);
void setPaletteEntry(plan& p, int i, const PALETTEENTRY& e);
// The colour of entry i as a plain RGB value.
COLORREF paletteColor(plan& p, int i);
// Sets the entries of colour c (8 or 1) from the block into the plan's palette handle, if any.
void pushColorEntries(plan& p, int c);

// Copies the colours, contrast factors and item-category defaults of one plan into another.
void copyPlanColors(const plan& from, plan& to);
