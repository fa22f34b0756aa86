#include "output/dxffixture.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "CADN/fixtheader.h"
#include "geometry/drawprim.h"
#include "geometry/location.h"

namespace {

// The blocks of the file being written. Items are told apart by what their block draws: the same
// name is no proof of the same symbol (the kitchen range and the range outlet, a library item and
// an electrical symbol of one name), and two copies of one item share their block.
struct blockTable {
  bool open = false;
  std::map<std::string, std::string> byDrawing;   // what a block draws -> its name
  std::map<std::string, int> used;                // names given, in capitals: readers match them so
  std::map<const fixtHeader*, std::string> of;    // each item's block
};
blockTable& blocks() {
  static blockTable t;
  return t;
}

// Everything the block's entities and layer come from: the layer, the name (its label), the
// drawing and the scales it is drawn at.
std::string drawnAs(const fixtHeader* item) {
  std::string k = std::to_string(dxfLayer) + '\0';
  k.append(item->name, strnlen(item->name, 8));
  k += '\0';
  k.append(reinterpret_cast<const char*>(item->drawing.data()), item->drawing.size());
  for (float s : {item->xScale, item->yScale}) k.append(reinterpret_cast<const char*>(&s), sizeof s);
  return k;
}

// The item's own name when no block has it yet, else that name with the first free "_2", "_3"...
std::string freeName(const char* base) {
  blockTable& t = blocks();
  auto capitals = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  std::string name = base;
  for (int n = 2; t.used.count(capitals(name)); ++n) name = std::string(base) + "_" + std::to_string(n);
  t.used[capitals(name)] = 1;
  return name;
}

}  // namespace

void dxfBlockName(const fixtHeader* item, char out[9]) {
  int i = 0;
  for (; item && i < 8 && item->name[i]; ++i) out[i] = item->name[i];
  out[i] = 0;
}

void dxfBlocksBegin() {
  blocks() = blockTable{};
  blocks().open = true;
}

void dxfBlocksEnd() { blocks() = blockTable{}; }

void DXFfixture(const fixtHeader* item, const location& at, double angle) {
  if (!dxfOut || !item) return;
  char own[9];
  dxfBlockName(item, own);
  const auto it = blocks().of.find(item);
  const std::string name = it != blocks().of.end() ? it->second : std::string(own);
  dxfPut(std::string("  0\nINSERT\n  8\n") + dxfLayerName() + "\n  2\n" + name + "\n 10\n" + dxfNum(at.x) + "\n 20\n" +
         dxfNum(at.y) + "\n 50\n" + dxfNum(angle) + "\n");
}

void DXFblock(fixtHeader* item) {
  if (!dxfOut || !item) return;
  char own[9];
  dxfBlockName(item, own);
  std::string name = own;
  blockTable& t = blocks();
  if (t.open) {
    const std::string key = drawnAs(item);
    if (const auto same = t.byDrawing.find(key); same != t.byDrawing.end()) {
      t.of[item] = same->second;
      return;
    }
    name = freeName(own);
    t.byDrawing[key] = name;
    t.of[item] = name;
  }
  dxfPut(std::string("  0\nBLOCK\n  8\n") + dxfLayerName() + "\n  2\n" + name + "\n 70\n64\n 10\n0.0\n 20\n0.0\n");
  item->draw(nullptr, 0);
  dxfPut("  0\nENDBLK\n");
}
