#include "output/dxffixture.h"

#include <string>

#include "CADN/fixtheader.h"
#include "geometry/drawprim.h"
#include "geometry/location.h"

void dxfBlockName(const fixtHeader* item, char out[9]) {
  int i = 0;
  for (; item && i < 8 && item->name[i]; ++i) out[i] = item->name[i];
  out[i] = 0;
}

void DXFfixture(const fixtHeader* item, const location& at, double angle) {
  if (!dxfOut || !item) return;
  char name[9];
  dxfBlockName(item, name);
  dxfPut(std::string("  0\nINSERT\n  8\n") + dxfLayerName() + "\n  2\n" + name + "\n 10\n" + dxfNum(at.x) + "\n 20\n" +
         dxfNum(at.y) + "\n 50\n" + dxfNum(angle) + "\n");
}

void DXFblock(fixtHeader* item) {
  if (!dxfOut || !item) return;
  char name[9];
  dxfBlockName(item, name);
  dxfPut(std::string("  0\nBLOCK\n  8\n") + dxfLayerName() + "\n  2\n" + name + "\n 70\n64\n 10\n0.0\n 20\n0.0\n");
  item->draw(nullptr, 0);
  dxfPut("  0\nENDBLK\n");
}
