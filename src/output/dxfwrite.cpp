#include "output/dxfwrite.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/alist.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/filedlg.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "items/service.h"
#include "output/dxffixture.h"
#include "plan/plan.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

constexpr int kWriteFailed = 29401;  // the file could not be written completely

// The plan's drawing skips what lies outside the box that the device rectangle
// (-32766, -32766, 32766, 32766) covers through the view. Zoomed in far, that box would be a
// small part of the floor; drawing through a view of at most this many device units an inch,
// kept centred on the window, covers some 3000 inches each way at any zoom.
constexpr double kMaxExportScale = 10.0;

const fileType kDxfTypes[] = {{"DXF Files (*.DXF)", "*.DXF"}, {"", nullptr}};

void put(pictIO& stream, const std::string& text) { stream.write(text.c_str()); }

// The floors written and their plans: with allFloors every floor of the house in memory, else
// the current plan alone under its own floor.
struct exported {
  int floor;
  plan* p;
};
std::vector<exported> exportedFloors(int allFloors) {
  std::vector<exported> out;
  plan* here = currentPlan();
  if (allFloors && cM) {
    for (int f = 0; f < 5; ++f)
      if (plan* p = dynamic_cast<plan*>(houseFloorPlan(cM, f))) out.push_back({f, p});
  }
  if (out.empty() && here) out.push_back({dxfPlanFloor(here), here});
  return out;
}

void entities(pictIO& stream, int allFloors) {
  put(stream, "  0\nSECTION\n  2\nENTITIES\n");
  genTrans* const windowView = conv;
  devTrans view;
  if (windowView) view.assign(windowView);
  const double scale = std::fabs(view.devOvrLog());
  if (dynamic_cast<devTrans*>(windowView) && scale > kMaxExportScale) {
    const int cx = view.devWidth / 2, cy = view.devHeight / 2;
    const double f = kMaxExportScale / scale;
    view.translate(-cx, -cy);
    view.setScale(f, f);
    view.translate(cx, cy);
  }
  masterPlan* const keep = cPlan;
  for (const exported& e : exportedFloors(allFloors)) {
    cPlan = e.p;
    if (dynamic_cast<devTrans*>(windowView)) conv = &view;
    setDXFLayerNames(e.floor);
    RECT all{-32766, -32766, 32766, 32766};
    // The plan's groups are numbered as the layers are, so the group being drawn is the layer.
    dxfLayer = 0;
    e.p->drawPlan(nullptr, all, dxfLayer, 0);
    conv = windowView;
  }
  cPlan = keep;
  put(stream, "  0\nENDSEC\n  0\nEOF\n");
}

}  // namespace

void setDXFLayerNames(int floor) {
  if (floor < 0 || floor > 4) floor = 1;
  for (int i = 1; i <= 8; ++i) dxfLayerNames[i][2] = static_cast<char>('0' + floor);
}

int dxfPlanFloor(const plan* p) {
  if (!p || p->fileName.size() <= 2) return 1;
  const char d = p->fileName.back();
  return d >= '0' && d <= '4' ? d - '0' : 1;
}

void dxfHeader(pictIO& stream) {
  put(stream, "  0\nSECTION\n  2\nHEADER\n");
  put(stream, "  9\n$ACADVER\n  1\nAC1006\n");
  tagFRECT f{0, 0, 0, 0};
  if (conv && wAp && wAp->hWnd) {
    RECT client;
    GetClientRect(wAp->hWnd, &client);
    conv->RectTofRect(f, client);
  }
  // The client area's lower-left and upper-right corners.
  put(stream, "  9\n$EXTMIN\n 10\n" + dxfNum(f.left) + "\n 20\n" + dxfNum(f.bottom) + "\n");
  put(stream, "  9\n$EXTMAX\n 10\n" + dxfNum(f.right) + "\n 20\n" + dxfNum(f.top) + "\n");
  put(stream, "  9\n$ANGDIR\n 70\n   0\n  9\n$LUNITS\n 70\n   2\n");
  put(stream, "  0\nENDSEC\n");
}

void dxfTables(pictIO& stream, int allFloors) {
  put(stream, "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n   2\n");
  put(stream, "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n64\n  3\nsolid line\n");
  put(stream, " 72\n65\n 73\n0\n 40\n0.\n");
  put(stream, "  0\nLTYPE\n  2\nDASHED\n 70\n64\n  3\ndashed line\n");
  put(stream, " 72\n65\n 73\n1\n 40\n2.\n 49\n1.\n");
  put(stream, "  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n 70\n   15\n");
  for (const exported& e : exportedFloors(allFloors)) {
    setDXFLayerNames(e.floor);
    for (int i = 1; i <= 8; ++i)
      put(stream, std::string("  0\nLAYER\n  2\n") + dxfLayerNames[i] + "\n 70\n64\n 62\n   7\n  6\nCONTINUOUS\n");
  }
  put(stream, "  0\nENDTAB\n  0\nENDSEC\n");
}

// The blocks go through the open DXF stream, as the items' drawing inside them does.
void dxfBlock2(pictIO& stream) {
  (void)stream;
  plan* p = currentPlan();
  if (!p) return;
  alistScan cs(p->cabList);
  while (lobject* o = cs.next()) {
    cabinet* c = dynamic_cast<cabinet*>(o);
    if (!c || !c->fixture) continue;
    // Every item is offered, however many: the block table writes each symbol's block once.
    const int keep = setDXF(!c->fixture->isFurniture() ? 2 : 7);
    DXFblock(c->fixture);
    setDXF(keep);
  }
}

void dxfBlock3(pictIO& stream) {
  (void)stream;
  const int keep = setDXF(4);
  for (fixtHeader* symbol : service::servArray)
    if (symbol) DXFblock(symbol);
  setDXF(keep);
}

void dxfBlocks(pictIO& stream, int allFloors) {
  put(stream, "  0\nSECTION\n  2\nBLOCKS\n");
  masterPlan* const keep = cPlan;
  for (const exported& e : exportedFloors(allFloors)) {
    cPlan = e.p;
    setDXFLayerNames(e.floor);
    dxfBlock2(stream);
  }
  cPlan = keep;
  dxfBlock3(stream);
  put(stream, "  0\nENDSEC\n");
}

int dxfWriteFile(pictIO& stream, int allFloors) {
  pictIO* const keepOut = dxfOut;
  const int keepLayer = dxfLayer;
  dxfOut = &stream;
  dxfLayer = 0;
  // The inserts of the entities name the blocks that the table gave their items.
  dxfBlocksBegin();
  dxfHeader(stream);
  dxfTables(stream, allFloors);
  dxfBlocks(stream, allFloors);
  entities(stream, allFloors);
  dxfBlocksEnd();
  dxfOut = keepOut;
  dxfLayer = keepLayer;
  return stream.writeFailed() ? -1 : 0;
}

void dxfWrite(HWND window, int allFloors) {
  if (!currentPlan()) return;
  pictIO chooser;
  chooser.pathName = "*.DXF";
  if (MyOpen(window, chooser, kDxfTypes, "Write DXF File", 5, 0) != 0 || chooser.pathName.empty()) return;
  const std::string path = chooser.pathName;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const int r = saveFileReplacing(
      path, true, true, [&](pictIO& io) { return dxfWriteFile(io, allFloors); }, kWriteFailed);
  SetCursor(old);
  if (r == -2)
    OkMsgBox(window, nullptr, "Cannot open file %s", path.c_str());
  else if (r != 0)
    userErr2(kWriteFailed, path.c_str());
}
