/*
 * Exports the boxed part of a plan or 3D view as a Windows metafile with a placeable header.
 * metaWrite asks for the file and the size, draws through a temporary copy of the window's
 * transformation into a temporary metafile, and restores the window's state; metaHeader then
 * writes header and records to the chosen file. The size dialog and metaWrite share metaWidth,
 * metaRatio and thickWallLineM, so the ratio must be set before the dialog opens.
 * installOutputTools connects the export and the layout box functions to the hooks through which
 * other modules call them.
 */
#include "output/metaexport.h"
#include "output/printlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "CADN/modclass.h"
#include "CADN/picture.h"
#include "CADN/pullrect.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/filedlg.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/bytes.h"
#include "platform/dialog.h"
#include "platform/metafile.h"
#include "shell/shelllink.h"
#include "view3d/viewscene.h"

// Picture width in inches; the dialog sets it back to 6 each time it opens.
double metaWidth = 6.0;
// Height over width of the box; the dialog derives one size field from the other with it.
double metaRatio = 1.0;
// Kept from one export to the next, within 0 to 20; 0 leaves the wall pen width alone.
int16 thickWallLineM = 0;

namespace {

enum { kWidth = 101, kHeight = 102, kWallPen = 103, kHelp = 10 };
constexpr int kWriteFailed = 12110;
constexpr int kTooTall = 12111;

bool dlgBusy = false;
// Index 0 is the width, 1 the height. sizeLeft does nothing for a field whose flag is not set, so
// passing through an untouched field rewrites nothing.
bool changed[2] = {false, false};

double readField(HWND dlg, int id) {
  char buf[40];
  GetDlgItemText(dlg, id, buf, sizeof buf);
  return icnf(buf);
}

void showField(HWND dlg, int id, double v) {
  char buf[40];
  cscf(v + 1e-08, buf);
  SetDlgItemText(dlg, id, buf);
}

// A changed size field that is left: its value kept within 0.5 to 10 inches, the other follows.
void sizeLeft(HWND dlg, int id) {
  // Only the field that was typed in is limited. With a ratio of 0.75, a width of 8 shows a height
  // of 6, but a height of 12 becomes 10 and shows a width of 13.33, which OK later cuts to 10.
  const int k = id == kWidth ? 0 : 1;
  if (!changed[k]) return;
  changed[k] = false;
  const double typed = readField(dlg, id), v = std::clamp(typed, 0.5, 10.0);
  if (v != typed) showField(dlg, id, v);
  if (id == kWidth) {
    metaWidth = v;
    showField(dlg, kHeight, v * metaRatio);
  } else if (metaRatio > 0) {
    metaWidth = v / metaRatio;
    showField(dlg, kWidth, metaWidth);
  }
}

}  // namespace

BOOL METASIZEDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  return whileNotBusy(dlgBusy, [&] {
    BOOL r = FALSE;
    if (msg == WM_INITDIALOG) {
      metaWidth = 6.0;
      changed[0] = changed[1] = false;
      showField(dlg, kWidth, metaWidth);
      showField(dlg, kHeight, metaWidth * metaRatio);
      if (thickWallLineM != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", thickWallLineM);
        SetDlgItemText(dlg, kWallPen, buf);
      }
      // Setting these fields told the dialog they changed; nothing was typed yet.
      changed[0] = changed[1] = false;
      SendDlgItemMessage(dlg, kWidth, EM_SETSEL, 0, MAKELONG(0, 32767));
      SetFocus(GetDlgItem(dlg, kWidth));
      // FALSE tells Windows that the focus was set here; TRUE would let it move the focus to its
      // default control.
      r = FALSE;
    } else if (msg == WM_COMMAND) {
      const int id = static_cast<int>(wp), code = HIWORD(lp);
      r = TRUE;
      switch (id) {
        case kWidth:
        case kHeight:
          if (code == EN_CHANGE) changed[id == kWidth ? 0 : 1] = true;
          else if (code == EN_KILLFOCUS) sizeLeft(dlg, id);
          break;
        case IDOK: {
          // Enter ends the dialog without leaving the field: what was typed last counts.
          sizeLeft(dlg, kWidth);
          sizeLeft(dlg, kHeight);
          // The final width is held to 1 to 10 inches, tighter than the fields. The height isn't
          // limited here, so metaWrite checks it after scaling.
          metaWidth = std::clamp(readField(dlg, kWidth), 1.0, 10.0);
          char buf[16];
          GetDlgItemText(dlg, kWallPen, buf, sizeof buf);
          const long pen = icn(buf);
          thickWallLineM = static_cast<int16>(std::clamp<long>(pen < 0 ? 0 : pen, 0, 20));
          EndDialog(dlg, 1);
          break;
        }
        case IDCANCEL: EndDialog(dlg, 0); break;
        case kHelp: helpFcn(helpDialog, 18); break;
        default: r = FALSE; break;
      }
    }
    return r;
  });
}

int DoMetaDlg(HINSTANCE inst, HWND owner) {
  return helpedDialog(inst, "MetaSize", owner, METASIZEDLG, 18) == 1 ? 1 : 0;
}

// Width and height are in thousandths of an inch, matching the 1000 units per inch stored below,
// and must fit in 16 bits.
std::vector<std::uint8_t> placeableHeader(int width, int height) {
  plat::ByteWriter w(22);
  w.putU32(0, 0x9AC6CDD7u);
  w.putU16(4, 0);                      // handle
  w.putI16(6, 0);                      // left
  w.putI16(8, 0);                      // top
  w.putI16(10, width);                 // right
  w.putI16(12, height);                // bottom
  w.putU16(14, 1000);                  // units per inch
  w.putU32(16, 0);                     // reserved
  // The checksum is the XOR of the ten 16-bit words before it, low byte first, so each other field
  // must already be in place.
  unsigned sum = 0;
  for (std::size_t off = 0; off < 20; off += 2) sum ^= w.data()[off] | (w.data()[off + 1] << 8);
  w.putU16(20, sum);
  return w.take();
}

// Uses up the temporary file: it is removed on success and on failure alike. Only the path is
// taken from stream, and the result is 0 or -1.
int metaHeader(const char* temporaryName, pictIO& stream, int width, int height) {
  const std::string path = stream.pathName;
  std::ifstream in(temporaryName, std::ios::binary);
  int r = -1;
  if (in) {
    const std::vector<std::uint8_t> header = placeableHeader(width, height);
    const int wrote = saveFileReplacing(
        path, false, false,
        [&](pictIO& out) {
          if (out.write(reinterpret_cast<const char*>(header.data()), static_cast<int>(header.size())) < 0) return -1;
          char buf[pictIO::kMaxWrite];
          while (in) {
            // The last, shorter block sets the end and fail states together, so its bytes are
            // written by gcount before the loop tests the stream again. Afterwards eof tells a
            // finished copy from a read error.
            in.read(buf, sizeof buf);
            const auto n = static_cast<int>(in.gcount());
            if (n > 0 && out.write(buf, n) < 0) return -1;
          }
          return in.eof() ? 0 : -1;
        },
        kWriteFailed);
    if (wrote == -2) OkMsgBox(cG ? cG->hwndFrame : nullptr, nullptr, "Cannot open file %s", path.c_str());
    r = wrote == 0 ? 0 : -1;
  } else {
    OkMsgBox(cG ? cG->hwndFrame : nullptr, nullptr, "Cannot open file %s", temporaryName);
  }
  // Closed before the removal, because Windows does not delete a file that is still open this way.
  in.close();
  std::remove(temporaryName);
  return r;
}

void metaWrite(HWND window, masterPlan* mp, RECT box) {
  auto* scene = dynamic_cast<viewScene*>(mp);
  auto* p = scene ? scene->scenePlan : dynamic_cast<plan*>(mp);
  windArray* slot = wAp;
  genTrans* own = slot ? slot->conv : nullptr;
  // A scene needs a slot of kind 3 with a devTrans3, a plan one of kind 1 with a devTrans; any
  // mismatch ends the export before anything is asked or changed.
  if (!p || !own || !cG || slot->kind != (scene ? 3 : 1)) return;
  auto* own3 = own->which() == cc::devTrans3 ? static_cast<devTrans3*>(own) : nullptr;
  if (scene ? !own3 : !dynamic_cast<devTrans*>(own)) return;
  const int bw = box.right - box.left, bh = box.bottom - box.top;
  const double scale = own->devOvrLog();
  // Refuses an empty box or one narrower than 12 model units: at a scale of 0.5, a box 5 device
  // units wide covers only 10.
  if (bw <= 0 || bh <= 0 || scale <= 0 || bw / scale < 12) return;

  pictIO stream;
  stream.pathName = "*.WMF";
  static const fileType types[] = {{"Metafiles (*.WMF)", "*.WMF"}, {"", ""}};
  if (MyOpen(window, stream, types, "Write Windows Metafile", 5, 0) != 0) return;
  metaRatio = static_cast<double>(bh) / bw;
  if (!DoMetaDlg(cG->hInstance, window)) return;
  // Thousandths of an inch, as the header declares. A width of 10 with a ratio of 4 would make the
  // picture 40000 high, beyond a signed 16-bit size.
  const int width = static_cast<int>(metaWidth * 1000);
  const double tall = width * metaRatio;
  // The header and the records hold 16-bit sizes: a picture taller than that is refused, not wrapped.
  if (!(tall < 32768)) {
    userErr2(kTooTall);
    return;
  }
  const int height = static_cast<int>(tall);

  devTrans3* view3 = scene ? cHeapNew(new devTrans3, 24) : nullptr;
  genTrans* view = view3 ? static_cast<genTrans*>(view3) : cHeapNew(new devTrans, 24);
  // Works on a copy, so the window's own transformation stays as it is. The box's corner moves to
  // the origin and the box becomes the device area before setDev brings it to the picture's size.
  view->assign(own);
  view->translate(-box.left, -box.top);
  view->devWidth = bw;
  view->devHeight = bh;
  view->setDev(width, height);
  if (view3) {
    if (view3->perspective) view3->setDevPers();
    // The picture maps the model afresh; the window's cached device points are not its own.
    view3->resetCounts();
  }

  char temp[1024];
  if (!GetTempFileName("WMF", temp, sizeof temp)) {
    cHeapDelete(view);
    OkMsgBox(window, nullptr, "Cannot open file %s", "(temporary file)");
    return;
  }
  HDC dc = CreateMetaFile(temp);
  if (!dc) {
    std::remove(temp);
    cHeapDelete(view);
    OkMsgBox(window, nullptr, "Cannot open file %s", temp);
    return;
  }
  // Drawing finds the transformation through the slot and the global conv, so both point to the
  // copy until the drawing is done.
  slot->conv = view;
  conv = view;
  cG->metaFileActivate(2);
  if (thickWallLineM != 0) cG->wallPenWidth = thickWallLineM;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExt(dc, width, height);
  SetWindowOrg(dc, 0, 0);
  // Readers draw whatever the records hold: the picture is cut to the box, as the window shows it.
  IntersectClipRect(dc, 0, 0, width, height);
  RECT area{0, 0, width, height};
  int stage = 0;
  mp->drawPlan(dc, area, stage, 0);
  // Drawn after the plan, so the picture lies on top of it; scenes leave it out.
  if (!scene && (slot->options & 0x1000u))
    if (picture* pic = getCadPtr()) pic->drawPict(dc, area, 0);
  cG->metaFileActivate(0);
  // Every pointer to the copy must be gone before it is deleted. The global conv is put back only
  // if this slot is still the current one, and conv3D only if it was left pointing to the copy.
  slot->conv = own;
  if (wAp == slot) conv = own;
  if (view3 && conv3D == view3) conv3D = own3;
  cG->wallPenWidth = 0;
  cHeapDelete(view);
  HMETAFILE mf = CloseMetaFile(dc);
  if (mf) {
    // This frees the handle only; the metafile on disk remains for metaHeader to copy and remove.
    DeleteMetaFile(mf);
    metaHeader(temp, stream, width, height);
  } else {
    std::remove(temp);
    userErr2(kWriteFailed);
  }
  SetCursor(old);
}

// Must run before the hooks are used. The export hook reads cPlan when it is called, not when it
// is installed. The three modClass hooks cast unchecked, so their callers must pass a layoutBox,
// while keptInFile tests the class first and keeps all other objects.
void installOutputTools() {
  editPullRect::metaExport = [](HWND w, RECT& r) { metaWrite(w, cPlan, r); };
  picture::readLayoutBox = [](pictIO& io, const std::uint8_t* rec, int len) -> cadObjectC* {
    return layoutBox::read(io, rec, len);
  };
  modClass::layoutShows3D = [](cadObjectC* f) { return static_cast<layoutBox*>(f)->shows3D(); };
  modClass::layoutScaleView = [](cadObjectC* f, double c) { static_cast<layoutBox*>(f)->scaleView(c); };
  modClass::layoutShiftView = [](cadObjectC* f, int dx, int dy) { static_cast<layoutBox*>(f)->shiftView(dx, dy); };
  picture::keptInFile = [](cadObjectC* f) {
    return f->which() != cc::layoutBox || static_cast<layoutBox*>(f)->keptInFile();
  };
}
